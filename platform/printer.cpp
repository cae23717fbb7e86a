#include "platform/printer.h"

#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/painter_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace platform {

QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

bool defaultPrinterSetup(PrinterSetup& setup)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    setup = PrinterSetup{};
    setup.printerName = info.printerName();
    setup.portName = info.location();
    return true;
}

namespace {

/// Makes a QPrinter behave as the setup says.
void configure(QPrinter& printer, const PrinterSetup& setup)
{
    const QPageLayout::Orientation orientation =
        setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (setup.printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(setup.resolution);
        const QPageSize size(QSizeF(setup.paperWidthMm, setup.paperHeightMm), QPageSize::Millimeter,
                             QString(), QPageSize::ExactMatch);
        const QMarginsF margins(setup.marginMm, setup.marginMm, setup.marginMm, setup.marginMm);
        printer.setPageLayout(QPageLayout(size, orientation, margins, QPageLayout::Millimeter));
        printer.setCopyCount(1);
    } else {
        printer.setPrinterName(setup.printerName);
        printer.setPageOrientation(orientation);
        printer.setCopyCount(std::max(1, setup.copies));
    }
}

} // namespace

bool printerSetupDialog(PrinterSetup& setup, const QString& title)
{
    ModalRequest request;
    request.kind = ModalKind::PrinterDialog;
    request.title = title;
    request.object = &setup;
    return runModal(
               request,
               [&]() {
                   QPrinter printer(QPrinter::HighResolution);
                   configure(printer, setup);
                   QPrintDialog dialog(&printer);
                   dialog.setWindowTitle(title);
                   if (dialog.exec() != QDialog::Accepted)
                       return 0;
                   PrinterSetup chosen = setup;
                   if (printer.outputFormat() == QPrinter::PdfFormat) {
                       chosen.printerName.clear();
                       chosen.pdfFile = printer.outputFileName();
                       chosen.portName = chosen.pdfFile;
                   } else {
                       chosen.printerName = printer.printerName();
                       chosen.portName = QPrinterInfo::printerInfo(chosen.printerName).location();
                   }
                   chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
                   chosen.copies = std::max(1, printer.copyCount());
                   setup = chosen;
                   return 1;
               },
               0) == 1;
}

int printerMaxCopies(const PrinterSetup& setup)
{
    if (setup.printerName.isEmpty())
        return 1;
    QPrinter printer(QPrinterInfo::printerInfo(setup.printerName), QPrinter::HighResolution);
    return printer.isValid() && printer.supportsMultipleCopies() ? 127 : 1;
}

class PrintJobImpl {
public:
    PrinterSetup setup;
    QPrinter printer{QPrinter::HighResolution};
    bool valid = false;
    std::unique_ptr<Painter> painter;
    QString partFile; // the PDF being written, renamed to the target at the end
    QString error;
};

PrintJob::PrintJob(const PrinterSetup& setup) : d(std::make_unique<PrintJobImpl>())
{
    d->setup = setup;
    if (setup.printerName.isEmpty() && setup.pdfFile.isEmpty())
        return;
    configure(d->printer, setup);
    d->valid = d->printer.isValid() && d->printer.pageRect(QPrinter::DevicePixel).width() > 0;
}

PrintJob::~PrintJob()
{
    if (d->painter)
        abort();
}

bool PrintJob::isValid() const { return d->valid; }

QString PrintJob::deviceName() const
{
    return d->setup.printerName.isEmpty() ? QStringLiteral("PDF") : d->setup.printerName;
}

int PrintJob::pixelWidth() const { return qRound(d->printer.pageRect(QPrinter::DevicePixel).width()); }
int PrintJob::pixelHeight() const { return qRound(d->printer.pageRect(QPrinter::DevicePixel).height()); }
int PrintJob::mmWidth() const { return qRound(d->printer.pageRect(QPrinter::Millimeter).width()); }
int PrintJob::mmHeight() const { return qRound(d->printer.pageRect(QPrinter::Millimeter).height()); }

double PrintJob::aspect() const
{
    const int y = d->printer.logicalDpiY();
    return y > 0 ? double(d->printer.logicalDpiX()) / y : 1.0;
}

bool PrintJob::begin(const QString& documentName)
{
    if (!d->valid || d->painter)
        return false;
    d->error.clear();
    d->printer.setDocName(documentName);
    if (d->setup.printerName.isEmpty()) {
        // The PDF is written beside its target and takes its place only when
        // the job ends well: an aborted or failed job leaves no file.
        const QFileInfo target(d->setup.pdfFile);
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        part.setAutoRemove(false);
        if (!part.open()) {
            d->error = QStringLiteral("Kann Datei %1 nicht erzeugen !").arg(QDir::toNativeSeparators(d->setup.pdfFile));
            return false;
        }
        d->partFile = part.fileName();
        part.close();
        d->printer.setOutputFileName(d->partFile);
    }
    auto* impl = new PainterImpl;
    if (!impl->painter.begin(&d->printer)) {
        delete impl;
        if (!d->partFile.isEmpty())
            QFile::remove(d->partFile);
        d->partFile.clear();
        d->error = QStringLiteral("Der Druckauftrag kann nicht beginnen.");
        return false;
    }
    d->painter = std::make_unique<Painter>(impl);
    return true;
}

bool PrintJob::newPage()
{
    if (!d->painter)
        return false;
    if (!d->printer.newPage()) {
        d->error = QStringLiteral("Die Seite kann nicht begonnen werden.");
        return false;
    }
    return true;
}

Painter* PrintJob::painter() { return d->painter.get(); }

bool PrintJob::end()
{
    if (!d->painter)
        return false;
    d->painter.reset(); // ends the painter and with it the job
    bool ok = d->printer.printerState() != QPrinter::Error;
    if (!d->partFile.isEmpty()) {
        if (ok && std::rename(QFile::encodeName(d->partFile).constData(),
                              QFile::encodeName(d->setup.pdfFile).constData()) != 0)
            ok = false;
        if (!ok) {
            QFile::remove(d->partFile);
            d->error = QStringLiteral("Fehler beim Schreiben von %1 !").arg(QDir::toNativeSeparators(d->setup.pdfFile));
        }
        d->partFile.clear();
    } else if (!ok) {
        d->error = QStringLiteral("Der Drucker meldet einen Fehler.");
    }
    return ok;
}

void PrintJob::abort()
{
    if (!d->painter)
        return;
    d->printer.abort();
    d->painter.reset();
    if (!d->partFile.isEmpty())
        QFile::remove(d->partFile);
    d->partFile.clear();
}

QString PrintJob::errorText() const { return d->error; }

} // namespace platform
