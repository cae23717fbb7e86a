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
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <cstdio>
#include <sys/stat.h>
#include <utility>

namespace platform
{

namespace
{

/// Hands a finished job (a PDF) to the print system's queue; false with the
/// print system's reason.
bool submit(const QString& queue, const QString& file, const QString& title, int copies, const QString& media,
            QString& reason)
{
    cups_option_t* options = nullptr;
    int count = 0;
    if (copies > 1)
        count = cupsAddOption("copies", QByteArray::number(copies).constData(), count, &options);
    if (!media.isEmpty())
        count = cupsAddOption("media", media.toUtf8().constData(), count, &options);
    const int job = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                  title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0)
        return true;
    reason = QString::fromUtf8(cupsLastErrorString());
    if (reason.isEmpty())
        reason = QStringLiteral("Der Drucker meldet einen Fehler.");
    return false;
}

} // namespace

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

// Print jobs ------------------------------------------------------------------------

// The pages of a job are written as they are drawn into a PDF: the PDF of
// a print without printer is written beside its target and takes its place
// only when the job ended well; a printer's job is written into the
// private temporary folder and handed to the print system whole when it
// ended well. An aborted job leaves nothing on paper and no file.
class PrintJobImpl
{
  public:
    PrinterSetup setup;
    QPrinter printer{QPrinter::HighResolution}; // writes the job's PDF
    bool valid = false;
    QString media;                  // the paper's name for the print system
    std::unique_ptr<Painter> painter;
    PainterImpl* context = nullptr; // owned by painter
    QString partFile;               // the PDF being written
    QString error;

    /// Ends the painter without a job: the part file goes.
    void dropJob()
    {
        if (context && context->painter.isActive()) {
            context->painter.restore(); // the state every page starts from
            context->painter.end();
        }
        painter.reset();
        context = nullptr;
        if (!partFile.isEmpty()) {
            QFile::remove(partFile);
            partFile.clear();
        }
    }
};

PrintJob::PrintJob(const PrinterSetup& setup) : d(std::make_unique<PrintJobImpl>())
{
    d->setup = setup;
    if (setup.printerName.isEmpty()) {
        if (setup.pdfFile.isEmpty())
            return;
        configure(d->printer, setup);
        d->valid = d->printer.isValid() && d->printer.pageRect(QPrinter::DevicePixel).width() > 0;
        return;
    }
    // The printer's own page (its paper, its printable area, its
    // resolution) for a PDF that goes to it.
    const QPrinterInfo info = QPrinterInfo::printerInfo(setup.printerName);
    if (info.isNull())
        return;
    QPrinter native(info, QPrinter::HighResolution);
    configure(native, setup);
    if (!native.isValid() || native.pageRect(QPrinter::DevicePixel).width() <= 0)
        return;
    d->printer.setOutputFormat(QPrinter::PdfFormat);
    d->printer.setResolution(native.resolution());
    d->printer.setPageLayout(native.pageLayout());
    d->media = native.pageLayout().pageSize().key();
    d->valid = d->printer.pageRect(QPrinter::DevicePixel).width() > 0;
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
    const bool pdf = d->setup.printerName.isEmpty();
    // A PDF is written beside its target, a printer's job in the private
    // temporary folder.
    const QFileInfo target(d->setup.pdfFile);
    QTemporaryFile part(pdf ? target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                  QStringLiteral(".XXXXXX")
                            : privateTempFolder() + QStringLiteral("druck.XXXXXX.pdf"));
    part.setAutoRemove(false);
    if (!part.open()) {
        d->error = pdf ? QStringLiteral("Kann Datei %1 nicht erzeugen !").arg(QDir::toNativeSeparators(d->setup.pdfFile))
                       : QStringLiteral("Der Drucker meldet einen Fehler.");
        return false;
    }
    d->partFile = part.fileName();
    // The temporary file is private; the PDF gets the permissions any
    // other file written there would get.
    if (pdf)
        (void)::fchmod(part.handle(), platform::modeForReplacement(d->setup.pdfFile));
    part.close();
    d->printer.setOutputFileName(d->partFile);
    auto* context = new PainterImpl;
    if (!context->painter.begin(&d->printer)) {
        delete context;
        d->error = pdf ? QStringLiteral("Fehler beim Schreiben von %1 !").arg(QDir::toNativeSeparators(d->setup.pdfFile))
                       : QStringLiteral("Der Drucker meldet einen Fehler.");
        d->dropJob();
        return false;
    }
    d->context = context;
    d->painter = std::make_unique<Painter>(context);
    // What can show of a page: the paper, in the painter's pixels (its
    // origin is the printable area's top left). Strokes, fills, texts and
    // pictures wholly outside are left out.
    const QRectF paper = d->printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = d->printer.pageRect(QPrinter::DevicePixel);
    d->context->bounded = true;
    d->context->image = d->context->visible = paper.translated(-page.topLeft()).toAlignedRect();
    d->context->painter.save();
    d->painter->setPen(0, 0);
    return true;
}

bool PrintJob::newPage()
{
    if (!d->painter)
        return false;
    if (!d->printer.newPage()) {
        d->error = QStringLiteral("Der Drucker meldet einen Fehler.");
        return false;
    }
    // A page starts with the painter as begin left it; the drawing
    // context's own record of pen and clip stays as it was.
    d->context->painter.restore();
    d->context->painter.save();
    d->painter->setPen(0, 0);
    return true;
}

Painter* PrintJob::painter() { return d->painter.get(); }

bool PrintJob::end()
{
    if (!d->painter)
        return false;
    d->context->painter.restore();
    bool ok = d->context->painter.end() && d->printer.printerState() != QPrinter::Error;
    d->painter.reset();
    d->context = nullptr;
    const QString partFile = std::exchange(d->partFile, QString());
    if (d->setup.printerName.isEmpty()) {
        if (ok && std::rename(QFile::encodeName(partFile).constData(),
                              QFile::encodeName(d->setup.pdfFile).constData()) != 0)
            ok = false;
        if (!ok) {
            QFile::remove(partFile);
            d->error = QStringLiteral("Fehler beim Schreiben von %1 !").arg(QDir::toNativeSeparators(d->setup.pdfFile));
        }
        return ok;
    }
    QString reason;
    if (!ok)
        reason = QStringLiteral("Der Drucker meldet einen Fehler.");
    else if (!submit(d->setup.printerName, partFile, d->printer.docName(), std::max(1, d->setup.copies), d->media,
                     reason))
        ok = false;
    QFile::remove(partFile);
    if (!ok)
        d->error = reason;
    return ok;
}

void PrintJob::abort() { d->dropJob(); }

QString PrintJob::errorText() const { return d->error; }

} // namespace platform
