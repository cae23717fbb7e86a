#pragma once
// Shared helpers of the output tests: finding builder controls by their
// text, answering the builder dialogs, running the independent PDF and EMF
// tools, and a small scene painted through the kernel on any device.
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/geraet.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textdruck.h"
#include "platform/canvas.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace ausgabetest
{

/// The text printout's worked example page, printed to the PDF file `pdf`
/// on A4 upright without dialogs: 20 lines a page, 2 empty lines above and
/// below, a left margin of 3 blanks, two header texts and the page number
/// as footer (13 text lines a page), pages 1 to 99, size 8, to the printer.
inline void beispielseite(const QString& pdf)
{
    platform::PrinterSetup s; // A4 with 5 mm borders
    s.pdfFile = pdf;
    s.resolution = 300;
    druckerdevnames() = s;
    druckerhochformat = true;
    dateidialogaktiv = false;
    standarddialogaktiv = false;
    ergebnisfenstererlaubt = true;
    druckzeilenproseite = 20;
    druckrandlinks = 3;
    druckrandoben = 2;
    druckrandunten = 2;
    kopffusstexte = {QString(), QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QString(), QString(),
                     QString(), QStringLiteral("Seite #")};
    druckvonseite = 1;
    druckbisseite = 99;
    druckseitenoffset = 0;
    druckschriftgroesse = 8;
    textdruckziel = kTextdruckDrucker;
}

/// The number of the builder control whose text is `text` (0 = none).
inline int nummer(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri == text)
            return i;
    return 0;
}

/// True when a control of the open builder dialog shows `text`.
inline bool zeigt(const QString& text) { return nummer(text) != 0; }

/// Queues a responder for the next builder dialog that runs `wie` on it.
inline void antworten(const std::function<void(platform::TemplateDialog&)>& wie)
{
    platform::queueResponder([wie](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        wie(*static_cast<platform::TemplateDialog*>(r.object));
        return 0;
    });
}

/// Clicks the control with that text.
inline void klicken(platform::TemplateDialog& w, const QString& text)
{
    const int n = nummer(text);
    ASSERT_NE(n, 0) << "no control " << text.toStdString();
    w.click(100 + n);
}

/// Types into the edit that follows the label `label`.
inline void eintippen(platform::TemplateDialog& w, const QString& label, const QString& wert)
{
    const int n = nummer(label);
    ASSERT_NE(n, 0) << "no label " << label.toStdString();
    w.typeText(100 + n + 1, wert);
}

/// A message box a test expects: records its text and presses the button.
inline void meldungerwarten(QStringList& texte, int knopf = 1)
{
    platform::queueResponder([&texte, knopf](platform::ModalRequest& r) {
        texte << r.title + QStringLiteral(": ") + r.text;
        return knopf;
    });
}

/// Runs a tool with an argument vector; empty when it is not installed.
inline std::optional<QByteArray> werkzeug(const QString& programm, const QStringList& argumente)
{
    if (QStandardPaths::findExecutable(programm).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QByteArray("FAILED: ") + p.readAllStandardError();
    return p.readAllStandardOutput();
}

/// The page count pdfinfo reports (-1 when it reports none).
inline int pdfseiten(const QByteArray& info)
{
    for (const QByteArray& zeile : info.split('\n'))
        if (zeile.startsWith("Pages:"))
            return zeile.mid(6).trimmed().toInt();
    return -1;
}

/// A page of a PDF rendered at `dpi` by pdftoppm.
inline bool pdfseite(platform::Canvas& bild, const QString& pdf, int seite, int dpi, const QString& ordner)
{
    const QString stamm = ordner + QStringLiteral("/seite");
    const auto out = werkzeug(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                               QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                               QString::number(seite), QStringLiteral("-singlefile"), pdf, stamm});
    return out && bild.load(stamm + QStringLiteral(".png"));
}

/// A pixel of a page at a position in mm from the page's top left.
inline quint32 pixelmm(const platform::Canvas& bild, double xmm, double ymm, int dpi)
{
    return bild.pixel(int(xmm / 25.4 * dpi), int(ymm / 25.4 * dpi));
}

/// The sheet of the printing tests: breite x hoehe mm, one user unit a
/// millimetre, with coloured squares the tests probe for.
struct Testszene {
    double breite = 400;
    double hoehe = 280;
    int gemalt = 0;                    ///< how often the scene was painted
    std::function<void(int)> waehrend; ///< called after the n-th paint (1-based)

    void operator()(const QString& plotname, bool fett)
    {
        grinit(plotname, ausgabegeraet, fett, 297, hoehe / 297);
        pspace(0, breite / hoehe, 0, 1);
        map(0, breite, 0, hoehe);
        fuellerechteckrgb(255, 0, 0, 0, 10, 10, 60, 60);     // on the first tile
        fuellerechteckrgb(0, 0, 255, 0, 210, 10, 260, 60);   // on the second tile across
        fuellerechteckrgb(0, 160, 0, 0, 350, 200, 390, 250); // near the right edge
        grende();
        ++gemalt;
        if (waehrend)
            waehrend(gemalt);
    }
};

} // namespace ausgabetest
