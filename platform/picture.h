#pragma once
// Pictures placed on the sheet: raster files read by their content through
// Qt's image readers (and the formats they lack through ImageMagick),
// one page of a PDF file rendered at a chosen resolution, enhanced and
// Windows metafiles played back as vector drawings, and the first page of
// a PostScript or EPS file rendered by ghostscript in its sandbox. Every
// loader checks that it opens a regular file of bounded size and caps the
// decoded size, so a document from elsewhere cannot make the program read
// a device or allocate without limit.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace platform
{

class PictureData;

/// What kind of source a loaded picture came from.
enum class PictureKind {
    None,     ///< nothing loaded
    Raster,   ///< a raster file (PNG, JPEG, GIF, BMP, TIFF, WebP, TGA, PCX, PSD, ..., PostScript)
    PdfPage,  ///< one page of a PDF file, rendered to a raster
    Metafile, ///< an enhanced or Windows metafile, kept as a vector drawing
};

/// Largest picture file the loaders open (bytes).
constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;
/// Largest decoded raster (pixels); bigger pictures are refused.
constexpr qint64 kMaxPicturePixels = 100LL * 1000 * 1000;

/// A loaded picture; copies share the decoded data.
class Picture
{
  public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);

    bool isNull() const;
    PictureKind kind() const;
    /// Pixel width and height (for a metafile: its frame in pixels at 96 dpi).
    int width() const;
    int height() const;
    /// The colour of one pixel as 0xRRGGBB (raster and PDF pictures; 0 outside).
    quint32 pixel(int x, int y) const;

    PictureData* data() const { return d.get(); }

  private:
    std::shared_ptr<PictureData> d;
    friend struct PictureLoader;
};

/// Result of a load: the picture, or an empty one with a message.
struct PictureLoad {
    Picture picture; ///< the picture, empty on failure
    QString error;   ///< why it failed (German, for the message box), empty on success
};

/// Reads a raster picture by its content, whatever its extension says (CUT,
/// which carries no signature, by its extension); PostScript and
/// EPS files are rendered (first page) through ghostscript when installed.
PictureLoad loadRasterPicture(const QString& path);
/// Renders page `page` (1-based; a page beyond the last gives an error) of a
/// PDF file at `dpi` dots per inch (0 or less: 300). `pageCount` receives the
/// file's page count (0 when it cannot be opened).
PictureLoad loadPdfPage(const QString& path, int page, int dpi, int* pageCount = nullptr);
/// The page count of a PDF file; 0 when it cannot be opened.
int pdfPageCount(const QString& path);
/// Plays back an enhanced (".emf") or Windows (".wmf") metafile as a vector
/// drawing.
PictureLoad loadMetafilePicture(const QString& path);

/// The page ghostscript renders of a PostScript or EPS file: its size in
/// points and, for an EPS file, the corner of its bounding box.
struct PostScriptPage {
    double width = 0, height = 0; ///< points
    double llx = 0, lly = 0;      ///< lower left corner of the bounding box
    bool eps = false;             ///< the file has a bounding box
};

/// The page of the PostScript or EPS file `bytes` (a DOS EPS binary header
/// points to its PostScript text): its bounding box, else A4. False and
/// `error` when that size is invalid or too large, or when a DOS EPS header
/// points outside the file. Reads the bytes only.
bool postScriptPage(const QByteArray& bytes, PostScriptPage& page, QString& error);

/// True when the file is a regular file the loaders may open (exists, not a
/// folder or device, within the size cap).
bool isLoadablePictureFile(const QString& path, QString* error = nullptr);

} // namespace platform
