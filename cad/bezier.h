#pragma once
// Bezier curves of the drawing objects and the circles drawn as polylines.
//
// Forms 0 and 1 turn the four points into a chain of three cubic segments
// whose control values lie in one shared work array; the plain form 2 is the
// cubic Bezier curve of the four points. Everything runs on the one GUI
// thread, and each conversion is evaluated before the next one starts.
#include "cad/objekt.h"

#include <QtGlobal>

/// Room of the shared work array per coordinate (200 segments).
constexpr int kBezierStuetzwerte = 601;
/// Most points a curve conversion accepts.
constexpr int kMaxBezierPunkte = 66;

/// Plain cubic Bezier point of the four points at t.
void bezierpunkt(const tbezier_mincad& b, double t, double& x, double& y);
/// The smoothed curve of n + 1 points (1 < n <= 66) into the work array.
bool bsplinezubezier(const double* px, const double* py, int n);
/// The curve through n + 1 points within the tolerance into the work array.
bool bezierinterpolieren(const double* px, const double* py, int n, double toleranz);
/// Point of the composite curve in the work array at global t (n segments).
bool bezierkurvenpunkt(int n, double t, double& x, double& y);
/// Point of a Bezier object at t; false (outputs unchanged) when the
/// conversion fails.
bool bezierpunktbeiparameter(const tbezier_mincad& b, double t, double& x, double& y);
/// The polygon drawn for a Bezier object; false when the conversion fails.
bool bezierpolygon(const tbezier_mincad& b, tschraff& py);
/// Area and perimeter of the curve's polygon.
void bezierflaecheumfang(const tbezier_mincad& b, double& flaeche, double& umfang);
/// Hatches the polygon by the hatching kind 1..6 of polygons and curves with
/// the hatching pen set; 0 and symbols outside the symbol list hatch nothing.
void schraffiereflaeche(tschraff& py, quint8 art, const tschraffstrichelung& stil, QChar zeichen, float rmag,
                        qint32 symbolnr, const rstifttype_ext& stift);
/// Draws the curve (fill, hatching, outline, arrows) or only its outline in
/// the current pen.
void zeichnebezier(const tbezier_mincad& b, bool nurumriss);
/// Circle outline through (x2, y2) about (x1, y1), corrected by mx / my.
void zeichnekreislinie(double x2, double y2, double x1, double y1, double mx, double my);
/// zeichnekreislinie for an object whose dash pattern restarts afterwards:
/// a circle of which nothing can show on the screen only moves the current
/// position to its last point.
void zeichnekreisumriss(double x2, double y2, double x1, double y1, double mx, double my);
/// The same circle filled with fill colour 100.
void fuellekreis(double x2, double y2, double x1, double y1, double mx, double my);
/// Radius of that circle in y units; false when mx or my is 0.
bool kreisradius(double x2, double y2, double x1, double y1, double mx, double my, double& r);
