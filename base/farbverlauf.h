#pragma once
// Colour arithmetic in the HSV model: conversion between RGB bytes and hue,
// saturation and value, and the colours of a ramp between two colours. The
// ramps run in ascending hue without wrapping through 360 degrees, so a ramp
// from red to a purplish red walks once round the colour circle.
#include "base/zahlen.h"

/// Hue in degrees (0 to under 360, 0 for greys), saturation and value
/// (0..1) of an RGB colour.
void rgbzuhsv(quint8 r, quint8 g, quint8 b, double& h, double& s, double& v);
/// The RGB colour of hue h (degrees), saturation s and value v; s and v are
/// cut to at most 1. For a hue outside 0 to under 360 the bytes are left
/// unchanged.
void hsvzurgb(double h, double s, double v, quint8& r, quint8& g, quint8& b);
/// Colour i of an n-step ramp (n raised to at least 2) from the first to the
/// second colour: i <= 1 gives the first colour and i >= n the second
/// exactly; the steps between interpolate hue, saturation and value.
void holeverlaufsfarbe(quint8 r1, quint8 g1, quint8 b1, quint8 r2, quint8 g2, quint8 b2, qint32 i, qint32 n,
                       rcolor_ext& farbe);
