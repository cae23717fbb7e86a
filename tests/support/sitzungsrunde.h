#pragma once
// One round of a long working session with the full program, as a user
// goes through it: load the document, paint it, change the sheet format,
// undo, save it under another name, write it as DXF, print it to a PDF file
// and start a new document. A test runs it a few times and checks that the
// rounds leave nothing behind; the long-session benchmark runs it 200 times
// and measures the memory each round keeps. No gtest here: a step that goes
// wrong is named in the returned text.
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/drucken.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QFile>
#include <QString>

namespace sitzung
{

/// The files of a session, in one folder of its own.
struct Dateien {
    QString ordner;   ///< the session's folder, with a slash at its end
    QString dokument; ///< the document loaded at the start of each round
    QString kopie;    ///< where "save as" writes it
    QString dxf;      ///< the DXF output
    QString pdf;      ///< the PDF the print writes

    /// A fresh folder with a copy of `vorlage` (the demo document by default).
    static Dateien anlegen(const QString& vorlage = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"))
    {
        Dateien d;
        d.ordner = platform::newTestFolder();
        d.dokument = d.ordner + QStringLiteral("sitzung.kzq");
        d.kopie = d.ordner + QStringLiteral("kopie.kzq");
        d.dxf = d.ordner + QStringLiteral("blatt.dxf");
        d.pdf = d.ordner + QStringLiteral("blatt.pdf");
        QFile::copy(vorlage, d.dokument);
        return d;
    }
};

/// Queues an answer to the next file dialog: `datei` chosen.
inline void dateiwaehlen(const QString& datei)
{
    platform::queueResponder([datei](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {datei};
        return 1;
    });
}

/// Queues an answer to the next builder dialog: the control whose text,
/// blanks at both ends aside, is `text` is clicked after the control whose
/// text is `vorher` (when one is named).
inline void klicken(const QString& text, const QString& vorher = QString())
{
    platform::queueResponder([text, vorher](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        auto* d = static_cast<platform::TemplateDialog*>(r.object);
        for (const QString& t : {vorher, text}) {
            if (t.isEmpty())
                continue;
            for (int i = 1; i <= mydiajobu->getanza(); ++i)
                if (mydiajobu->control(i).stri.trimmed() == t.trimmed()) {
                    d->click(100 + i);
                    break;
                }
        }
        return 0;
    });
}

/// Runs one round on the program started before; empty when every step did
/// what it should, else what went wrong. Every dialog a step shows is
/// answered; a dialog nobody answered is left queued and reported.
inline QString runde(const Dateien& d)
{
    auto befehl = [](int id) { hclientfenster->sendCommand(id); };
    auto malen = [] {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    };

    // Load.
    dateiwaehlen(d.dokument);
    befehl(102);
    if (keindokument || dokumentname != d.dokument)
        return QStringLiteral("load");
    malen();

    // A change, and its undo.
    klicken(QStringLiteral("&OK"), QStringLiteral("A0-Höhe"));
    befehl(318);
    if (blatthoehe != 841 || datengesichert)
        return QStringLiteral("sheet format");
    malen();
    befehl(201);
    if (blatthoehe == 841)
        return QStringLiteral("undo");
    malen();

    // Save as.
    QFile::remove(d.kopie);
    dateiwaehlen(d.kopie);
    befehl(105);
    if (!QFile::exists(d.kopie) || dokumentname != d.kopie)
        return QStringLiteral("save as");

    // DXF: the target in the output dialog, its settings, the file.
    QFile::remove(d.dxf);
    klicken(QStringLiteral("&DXF-Datei"));
    klicken(QStringLiteral("&OK"));
    dateiwaehlen(d.dxf);
    befehl(110);
    if (!QFile::exists(d.dxf))
        return QStringLiteral("DXF export");

    // Print to a PDF file.
    QFile::remove(d.pdf);
    platform::PrinterSetup pdf;
    pdf.pdfFile = d.pdf;
    pdf.resolution = 100;
    // Paper that takes the whole sheet: one page, not six.
    pdf.paperWidthMm = 600;
    pdf.paperHeightMm = 450;
    druckerdevnames() = pdf;
    klicken(QStringLiteral("&OK"));
    befehl(199);
    druckerdevnames().reset();
    if (!QFile::exists(d.pdf))
        return QStringLiteral("print");

    // A new document.
    befehl(101);
    malen();
    if (platform::pendingResponders() != 0) {
        platform::clearResponders();
        return QStringLiteral("a dialog was not shown");
    }
    return QString();
}

} // namespace sitzung
