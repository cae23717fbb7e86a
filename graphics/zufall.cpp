/*
 * Defines the one seed shared by every caller of nextRandomSeed.
 */
#include "graphics/zufall.h"

quint32 randomSeed = 0;
