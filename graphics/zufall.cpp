#include "graphics/zufall.h"

quint32 randomSeed = 0;

double nextRandom()
{
    randomSeed = randomSeed * 134775813u + 1u;
    return randomSeed / 4294967296.0;
}
