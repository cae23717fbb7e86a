#include "platform/printer.h"

#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/pages_p.h"
#include "platform/painter.h"
#include "platform/painter_p.h"
#include "platform/printer_p.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <cups/cups.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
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

/// Hands the memory freed by a written page (Qt's page stream and its
/// compression buffers, the page's list) back to the system, so that the
/// next page's buffers do not come on top of it.
void giveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// Large blocks (a page's stream as it grows, the compression buffers, the
/// lists of the pages) are mapped each by itself and go back to the system
/// when freed. glibc otherwise raises the size from which it maps blocks
/// after the first large ones are freed, and the next large blocks come from
/// the heap, where the freed ones stay resident beside them.
void keepLargeBlocksApart()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
    const QSizeF paper = info.defaultPageSize().size(QPageSize::Millimeter);
    if (paper.width() > 0 && paper.height() > 0) {
        setup.paperWidthMm = paper.width();
        setup.paperHeightMm = paper.height();
    }
    return true;
}

namespace
{

/// The paper of a setup, upright.
QPageSize paperOf(const PrinterSetup& setup)
{
    const QSizeF mm(std::min(setup.paperWidthMm, setup.paperHeightMm),
                    std::max(setup.paperWidthMm, setup.paperHeightMm));
    // A printer knows its papers by name: a size that is a standard paper
    // is given as that paper.
    const QPageSize::PageSizeId id = QPageSize::id(mm, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    if (id != QPageSize::Custom && !setup.printerName.isEmpty())
        return QPageSize(id);
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QPageLayout::Orientation orientationOf(const PrinterSetup& setup)
{
    return setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

/// Makes a QPrinter behave as the setup says.
void configure(QPrinter& printer, const PrinterSetup& setup)
{
    if (setup.printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(setup.resolution);
        const QMarginsF margins(setup.marginMm, setup.marginMm, setup.marginMm, setup.marginMm);
        printer.setPageLayout(QPageLayout(paperOf(setup), orientationOf(setup), margins, QPageLayout::Millimeter));
        printer.setCopyCount(1);
    } else {
        printer.setPrinterName(setup.printerName);
        printer.setPageSize(paperOf(setup));
        printer.setPageOrientation(orientationOf(setup));
        printer.setCopyCount(std::max(1, setup.copies));
    }
}

} // namespace

// The print set-up form ---------------------------------------------------------

PrinterSetupForm::PrinterSetupForm(const PrinterSetup& setup, const QString& title) : setup_(setup)
{
    setWindowTitle(title);
    auto* form = new QFormLayout;
    printers = new QComboBox(this);
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers->addItem(name, name);
    printers->addItem(dialogText(QStringLiteral("PDF-Datei")), QString());
    const int at = printers->findData(setup.printerName);
    printers->setCurrentIndex(at >= 0 ? at : printers->count() - 1);
    form->addRow(dialogText(QStringLiteral("Drucker")), printers);
    papers = new QComboBox(this);
    form->addRow(dialogText(QStringLiteral("Papierformat")), papers);
    auto* orientation = new QGroupBox(dialogText(QStringLiteral("Ausrichtung")), this);
    upright = new QRadioButton(dialogText(QStringLiteral("Hochformat")), orientation);
    across = new QRadioButton(dialogText(QStringLiteral("Querformat")), orientation);
    (setup.orientation == 2 ? across : upright)->setChecked(true);
    auto* row = new QHBoxLayout(orientation);
    row->addWidget(upright);
    row->addWidget(across);
    buttons = new QDialogButtonBox(this);
    buttons->addButton(dialogText(QStringLiteral("Übernehmen")), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(dialogText(QStringLiteral("Abbrechen")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(orientation);
    all->addWidget(buttons);
    fillPapers(setup.paperWidthMm, setup.paperHeightMm);
    connect(printers, &QComboBox::currentIndexChanged, this, [this] {
        const QSizeF shown = papers->currentData().toSizeF();
        fillPapers(shown.width(), shown.height());
    });
}

void PrinterSetupForm::fillPapers(double widthMm, double heightMm)
{
    const QString name = printers->currentData().toString();
    QList<QPageSize> sizes;
    if (!name.isEmpty())
        sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                         QPageSize::Legal, QPageSize::A2, QPageSize::A1, QPageSize::A0})
            sizes << QPageSize(id);
    papers->clear();
    const QSizeF want(std::min(widthMm, heightMm), std::max(widthMm, heightMm));
    int best = -1;
    for (const QPageSize& size : sizes) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        papers->addItem(size.name(), mm);
        if (best < 0 && std::abs(mm.width() - want.width()) < 1 && std::abs(mm.height() - want.height()) < 1)
            best = papers->count() - 1;
    }
    if (best < 0 && want.width() > 0) {
        // A paper the printer does not list stays the choice until another is chosen.
        papers->addItem(QStringLiteral("%1 x %2 mm").arg(want.width(), 0, 'f', 0).arg(want.height(), 0, 'f', 0),
                        want);
        best = papers->count() - 1;
    }
    papers->setCurrentIndex(std::max(0, best));
}

PrinterSetup PrinterSetupForm::chosen() const
{
    PrinterSetup c = setup_;
    c.printerName = printers->currentData().toString();
    if (c.printerName.isEmpty()) {
        c.portName = c.pdfFile;
    } else {
        c.portName = QPrinterInfo::printerInfo(c.printerName).location();
    }
    const QSizeF mm = papers->currentData().toSizeF();
    if (mm.width() > 0 && mm.height() > 0) {
        c.paperWidthMm = mm.width();
        c.paperHeightMm = mm.height();
    }
    c.orientation = across->isChecked() ? 2 : 1;
    return c;
}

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
                   PrinterSetupForm form(setup, title);
                   if (form.exec() != QDialog::Accepted)
                       return 0;
                   setup = form.chosen();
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
    QString media; // the paper's name for the print system
    std::unique_ptr<Painter> painter;
    PainterImpl* context = nullptr;      // owned by painter
    QRect paper;                         // the paper in the painter's pixels
    std::unique_ptr<PageSplitter> pages; // the pages of the drawing under way
    std::function<bool()> stop;          // the abort poll
    QString partFile;                    // the PDF being written
    QString target;                      // the file the PDF replaces when done
    QString error;

    /// The painter draws straight onto the open page again.
    void endPages()
    {
        if (context) {
            context->pages = nullptr;
            context->image = context->visible = paper;
        }
        pages.reset();
    }

    /// Ends the painter without a job: the part file goes.
    void dropJob()
    {
        endPages();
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
    // A PDF is written beside its target (where a link of its name leads;
    // the link stays), a printer's job in the private temporary folder.
    d->target = pdf ? replacementTarget(d->setup.pdfFile) : QString();
    const QString partTemplate =
        pdf ? replacementTemplate(d->target) : privateTempFolder() + QStringLiteral("druck.XXXXXX.pdf");
    QTemporaryFile part(partTemplate);
    part.setAutoRemove(false);
    if (partTemplate.isEmpty() || !part.open()) {
        d->error = pdf ? QStringLiteral("Kann Datei %1 nicht erzeugen !").arg(QDir::toNativeSeparators(d->setup.pdfFile))
                       : QStringLiteral("Der Drucker meldet einen Fehler.");
        return false;
    }
    d->partFile = part.fileName();
    // The temporary file is private; the PDF gets the permissions any
    // other file written there would get.
    if (pdf)
        (void)::fchmod(part.handle(), platform::modeForReplacement(d->target));
    part.close();
    d->printer.setOutputFileName(d->partFile);
    keepLargeBlocksApart();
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
    d->paper = paper.translated(-page.topLeft()).toAlignedRect();
    d->context->bounded = true;
    d->context->image = d->context->visible = d->paper;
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
    giveBackFreedMemory();
    // A page starts with the painter as begin left it; the drawing
    // context's own record of pen and clip stays as it was.
    d->context->painter.restore();
    d->context->painter.save();
    d->painter->setPen(0, 0);
    return true;
}

void PrintJob::beginPages(const std::vector<PrintPage>& pages)
{
    d->endPages();
    if (!d->painter || pages.empty())
        return;
    // An open side reaches as far as any drawing, and the rectangle's width
    // and height still fit an int (from -2^30 to 2^30 they did not: the
    // clip turned empty and a page open on two opposite sides lost what
    // was drawn without a clip).
    constexpr int kFar = 1 << 28;
    const int w = pixelWidth(), h = pixelHeight();
    std::vector<PageArea> areas;
    areas.reserve(pages.size());
    for (const PrintPage& p : pages) {
        PageArea a;
        a.shift = QPoint(p.shiftX, p.shiftY);
        a.paper = d->paper;
        a.cut = p.left || p.right || p.above || p.below;
        a.cutRect = QRect(QPoint(p.left ? 0 : -kFar, p.above ? 0 : -kFar),
                          QPoint(p.right ? w - 1 : kFar, p.below ? h - 1 : kFar));
        areas.push_back(a);
    }
    d->pages = std::make_unique<PageSplitter>(*d->context, std::move(areas), pageRecordingBudget());
    PainterImpl& c = *d->context;
    c.pages = d->pages.get();
    // What can show: what the pages show together.
    c.image = d->pages->bounds();
    c.visible = c.clipped && c.hasClipRect ? c.image.intersected(c.clipRect) : c.image;
}

int PrintJob::finishPages()
{
    if (!d->pages)
        return 0;
    d->context->pages = nullptr;
    PageTurns turns;
    turns.newPage = [this] { return newPage(); };
    turns.goOn = [this] { return !d->stop || !d->stop(); };
    const int done = d->pages->finish(turns);
    d->endPages();
    return done;
}

void PrintJob::setAbortPoll(std::function<bool()> stop) { d->stop = std::move(stop); }

Painter* PrintJob::painter() { return d->painter.get(); }

bool PrintJob::end()
{
    if (!d->painter)
        return false;
    d->endPages();
    d->context->painter.restore();
    bool ok = d->context->painter.end() && d->printer.printerState() != QPrinter::Error;
    d->painter.reset();
    d->context = nullptr;
    const QString partFile = std::exchange(d->partFile, QString());
    if (d->setup.printerName.isEmpty()) {
        if (ok && std::rename(QFile::encodeName(partFile).constData(),
                              QFile::encodeName(d->target).constData()) != 0)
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
