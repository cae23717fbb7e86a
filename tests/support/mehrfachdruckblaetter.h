#pragma once
// The documents of the multi-file print tests: an A4 sheet frame at 1:100
// with the usual margins, and one saved document in `ordner` (blatt1.kzq,
// blatt2.kzq, ...) for each right margin, so each sheet has its own width.
// Afterwards the current document is one never saved (Noname1.kzq in
// `ordner`), unlike any of them. Empty when a file cannot be written.
#include "app/ausgabebefehle.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"

#include <QFile>
#include <QStringList>

#include <initializer_list>

inline QStringList mehrfachdruckblaetter(const QString& ordner, std::initializer_list<double> rechteraender)
{
    dokumentregisterleeren();
    blattrahmeneintragen();
    keindokument = false;
    datengesichert = true;
    blatthoehe = bezugsblatthoehe = 297;
    blattfaktor = 1;
    blattrandlinks = 25;
    blattrandrechts = blattrandoben = blattrandunten = 8;
    massstabx = 100;
    laengeneinheit = 0;
    QStringList dateien;
    for (const double rand : rechteraender) {
        rechterrand = rand;
        const QString name = ordner + QStringLiteral("blatt%1.kzq").arg(dateien.size() + 1);
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(dokumentbytes()) < 0)
            return {};
        dateien << name;
    }
    rechterrand = 55.5;
    dokumentname = ordner + QStringLiteral("Noname1.kzq");
    return dateien;
}
