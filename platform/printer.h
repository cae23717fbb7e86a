#pragma once
// Printers: the kept printer choice, the print set-up dialog and print jobs.
// A job draws its pages through a Painter in printer pixels, the origin at
// the top left of the printable area; each page goes out as it is drawn.
// Without a printer, a job writes a PDF file (tests always do); the file
// appears only when the job ends well. A printer's job reaches the print
// system whole when it ended well, never in part.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform
{

class Painter;

/// The kept printer choice: what the print set-up dialog edits.
struct PrinterSetup {
    QString printerName;          ///< the printer's device name; empty: a PDF file
    QString portName;             ///< where it prints (its location, or the PDF file)
    int orientation = 1;          ///< 1 upright, 2 landscape
    int copies = 1;               ///< copies of each page
    QString pdfFile;              ///< the PDF file written when printerName is empty
    double paperWidthMm = 210.0;  ///< paper width (upright), the printer's or the PDF page's
    double paperHeightMm = 297.0; ///< paper height (upright)
    double marginMm = 5.0;        ///< unprintable border of the PDF page on every side
    int resolution = 600;         ///< pixels per inch of the PDF page
};

/// The default printer as a setup; false when there is none.
bool defaultPrinterSetup(PrinterSetup& setup);

/// The print set-up dialog (modal runner kind PrinterDialog, the request's
/// object pointing at the PrinterSetup): the printer or a PDF file, the
/// paper and the orientation. True after "Übernehmen" with the choice in
/// `setup`.
bool printerSetupDialog(PrinterSetup& setup, const QString& title);

/// Most copies the printer makes of a job by itself (1 when it cannot).
int printerMaxCopies(const PrinterSetup& setup);

/// A page of a print that draws its sheet once for several pages (the
/// tiles of a sheet larger than the paper): the drawing is made in the
/// pixels of one page, and this page shows it shifted, a pixel of the page
/// being the drawing's pixel less the shift. A side that borders on another
/// page ends what the page shows at its printable area, so that each pixel
/// of the sheet stands on one page only.
struct PrintPage {
    int shiftX = 0, shiftY = 0;                                     ///< the shift, printer pixels
    bool left = false, right = false, above = false, below = false; ///< sides that border on another page
};

class PrintJobImpl;

/// A printer made ready from a setup (a printer device context): its
/// printable area, and a job of pages drawn into it.
class PrintJob
{
  public:
    explicit PrintJob(const PrinterSetup& setup);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    /// The printer can be used.
    bool isValid() const;
    /// The device name shown to the user.
    QString deviceName() const;
    /// Printable area in printer pixels and in whole millimetres.
    int pixelWidth() const;
    int pixelHeight() const;
    int mmWidth() const;
    int mmHeight() const;
    /// Height of a printer pixel over its width (1 for square pixels).
    double aspect() const;

    /// Starts the job under a document name; the first page is open.
    bool begin(const QString& documentName);
    /// Starts the next page (the first page is opened by begin).
    bool newPage();
    /// The coming drawing is one of `pages` (the first of them the page
    /// that is open): the first is drawn as the drawing goes, the others are
    /// kept, as many as memory allows, and drawn by finishPages.
    void beginPages(const std::vector<PrintPage>& pages);
    /// After the drawing: draws the kept pages, each on a new page. The
    /// number of `pages` that are done, from the first; the rest need
    /// another drawing. 0 when the printer failed (errorText) or the abort
    /// poll said stop.
    int finishPages();
    /// Asked now and then while kept pages are drawn; true stops the job's
    /// drawing.
    void setAbortPoll(std::function<bool()> stop);
    /// The context the current page is drawn into (null outside a job).
    Painter* painter();
    /// Ends the job; false when the output could not be completed.
    bool end();
    /// Drops the job: nothing is printed, no file is left.
    void abort();
    /// What went wrong last, for the user.
    QString errorText() const;

  private:
    std::unique_ptr<PrintJobImpl> d;
};

} // namespace platform
