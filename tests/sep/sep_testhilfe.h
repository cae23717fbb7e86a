#pragma once
// Helpers shared by the interpreter tests.
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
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

/// The number (1-based) of the control whose text is `text` (blanks at both
/// ends left aside with `ohneblanks`) in the dialog shown: the record
/// dialog of the HY and BV head-data pages while no builder dialog is open,
/// else the builder's; 0 when there is none. Its command id is 100 + it.
inline int steuerung(const QString& text, bool ohneblanks = false)
{
    const auto gleich = [&](const QString& s) { return ohneblanks ? s.trimmed() == text.trimmed() : s == text; };
    if (!offenerdiajobu && tdialoglaeuft()) {
        for (int i = 1; i <= dialog->anz; ++i)
            if (gleich(dialog->a[size_t(i)].stri))
                return i;
        return 0;
    }
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (gleich(mydiajobu->control(i).stri))
            return i;
    return 0;
}

} // namespace septest
