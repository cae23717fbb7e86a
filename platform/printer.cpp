#include "platform/printer.h"

#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/painter_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>

namespace platform
{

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

namespace
{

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

bool printerSetupDialog(PrinterSetup& setup, const QString& titel)
{
    const QString title = dialogText(titel);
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

// The pages of a job are recorded first and reach the printer only when the
// job ends well: an aborted job leaves nothing on paper (a printer driver
// cannot take back pages it has been given) and no PDF file.
class PrintJobImpl
{
  public:
    PrinterSetup setup;
    QPrinter printer{QPrinter::HighResolution};
    bool valid = false;
    std::unique_ptr<Painter> painter;
    PainterImpl* context = nullptr; // owned by painter
    std::vector<std::unique_ptr<QPicture>> pages;
    QString error;

    void startRecording()
    {
        pages.push_back(std::make_unique<QPicture>());
        context->painter.begin(pages.back().get());
    }
    void dropJob()
    {
        painter.reset();
        context = nullptr;
        pages.clear();
    }
};

PrintJob::PrintJob(const PrinterSetup& setup) : d(std::make_unique<PrintJobImpl>())
{
    d->setup = setup;
    if (setup.printerName.isEmpty() && setup.pdfFile.isEmpty())
        return;
    configure(d->printer, setup);
    d->valid = d->printer.isValid() && d->printer.pageRect(QPrinter::DevicePixel).width() > 0;
}

PrintJob::~PrintJob() { d->dropJob(); }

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
    d->context = new PainterImpl;
    d->startRecording();
    d->painter = std::make_unique<Painter>(d->context);
    return true;
}

bool PrintJob::newPage()
{
    if (!d->painter)
        return false;
    d->context->painter.end();
    d->startRecording();
    d->painter->setPen(0, 0);
    return true;
}

Painter* PrintJob::painter() { return d->painter.get(); }

bool PrintJob::end()
{
    if (!d->painter)
        return false;
    d->context->painter.end();
    QString partFile;
    if (d->setup.printerName.isEmpty()) {
        // The PDF is written beside its target and takes its place only when
        // it is complete.
        const QFileInfo target(d->setup.pdfFile);
        QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        part.setAutoRemove(false);
        if (!part.open()) {
            d->error = QStringLiteral("Kann Datei %1 nicht erzeugen !")
                           .arg(QDir::toNativeSeparators(d->setup.pdfFile));
            d->dropJob();
            return false;
        }
        partFile = part.fileName();
        // The temporary file is private; the PDF gets the permissions any
        // other file written there would get.
        (void)::fchmod(part.handle(), platform::modeForReplacement(d->setup.pdfFile));
        part.close();
        d->printer.setOutputFileName(partFile);
    }
    bool ok = false;
    {
        QPainter out;
        if (out.begin(&d->printer)) {
            ok = true;
            for (size_t i = 0; i < d->pages.size() && ok; ++i) {
                if (i > 0)
                    ok = d->printer.newPage();
                // A picture is played back scaled from its own resolution to
                // the printer's; the pages were drawn in printer pixels already.
                const QPicture& page = *d->pages[i];
                out.save();
                out.scale(double(page.logicalDpiX()) / d->printer.logicalDpiX(),
                          double(page.logicalDpiY()) / d->printer.logicalDpiY());
                out.drawPicture(0, 0, page);
                out.restore();
            }
            ok = out.end() && ok;
        }
    }
    ok = ok && d->printer.printerState() != QPrinter::Error;
    d->dropJob();
    if (!partFile.isEmpty()) {
        if (ok && std::rename(QFile::encodeName(partFile).constData(),
                              QFile::encodeName(d->setup.pdfFile).constData()) != 0)
            ok = false;
        if (!ok) {
            QFile::remove(partFile);
            d->error = QStringLiteral("Fehler beim Schreiben von %1 !")
                           .arg(QDir::toNativeSeparators(d->setup.pdfFile));
        }
    } else if (!ok) {
        d->error = QStringLiteral("Der Drucker meldet einen Fehler.");
    }
    return ok;
}

void PrintJob::abort() { d->dropJob(); }

QString PrintJob::errorText() const { return d->error; }

} // namespace platform
