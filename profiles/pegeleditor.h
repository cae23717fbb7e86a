#pragma once
// The gauge editors: the menu "Editor Mehrfachpegel" (choose, create,
// duplicate, delete), the basic-data dialog and the layer editor of one part.
#include <QString>

class tpegel;
struct rausbauwerte;

/// The gauge editor menu; with direkt gauge nr is opened at once.
void editormehrfachpegel(int nr, bool direkt);
/// The basic-data dialog "Mehrfachpegel" of a gauge.
void grunddatenausbau(tpegel& g);
/// The layer editor of one part from layer anfsch; bezeichnung titles it.
void editiausbau(tpegel& g, rausbauwerte& t, int anfsch, const QString& bezeichnung);
