#pragma once
// Helpers shared by the interpreter tests.
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace septest
{

inline QString datenpfad(const char* name)
{
    return QStringLiteral(QUOR_SOURCE_DIR "/data/") + QString::fromLatin1(name);
}

inline QString fixturpfad(const char* name)
{
    return QStringLiteral(QUOR_TEST_DATA_DIR "/sep/") + QString::fromLatin1(name);
}

inline QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// An interpreter with the shipped German catalogue and its own assignment
/// table at the defaults.
struct Interpreter {
    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    TQuorSepTexte zuordnung;
    explicit Interpreter(const char* katalog = "SEPKURZ.TXT")
    {
        const SepDateiErgebnis e = s->ladenaus(datenpfad(katalog));
        EXPECT_TRUE(e.ok) << e.meldung.toStdString();
        s->zuordnung = [this](int r, int p) { return zuordnung.gettextnr(r, p); };
    }
    tsep* operator->() { return s.get(); }
};

inline std::string str(const QString& s) { return s.toStdString(); }

} // namespace septest
