#pragma once
// The picture object: one picture file (a raster picture, an enhanced
// metafile or one page of a PDF file) placed in a rectangle of the drawing,
// with its frame and transparency. It loads the file, keeps its place and
// size, writes and reads its block in text files and draws itself on every
// output device of the plotting kernel: stretched into its rectangle on the
// screen and the printer, as a picture record on the file devices.
//
// Pictures named by a document are looked up by their plain file name in the
// document's folder, never at a path the document dictates.
#include <QString>
#include <QtGlobal>

#include <functional>

#include "platform/picture.h"

class TextFileReader;
class TextFileWriter;

// Whether PDF pages and DXF/DWG drawings can be placed is read from the
// picture-format switches of the application (pictureFormats()).
/// Extension (with the dot) of the file ladedatei loaded last.
extern QString letztebildendung;
/// Frame switch given to new pictures (5/6).
extern qint32 standardmitrahmen;
/// Transparency switch given to new pictures (5/6).
extern qint32 standardtransparent;
/// Width given to new pictures, user units.
extern double standardbildbreite;

/// Resolution at which PDF pages are rendered when none is asked for.
constexpr int kPdfStandardDpi = 300;

/// A picture placed on the drawing.
class tbittmap
{
  public:
    /// An empty picture; its file dialog starts in the current folder + name.
    explicit tbittmap(const QString& name);
    virtual ~tbittmap() = default;

    virtual double getrx() const { return rx; }
    virtual double getry() const { return ry; }
    /// Corners of the rectangle turned by winkel about its centre.
    virtual double getx1() const;
    virtual double gety2() const;
    virtual double getx2() const;
    virtual double gety1() const;
    virtual void putrx(double v) { rx = v; }
    virtual void putry(double v) { ry = v; }
    virtual void putrb(double v) { rb = v; }
    virtual void putrh(double v) { rh = v; }
    virtual double getrb() const { return rb; }
    virtual double getrh() const { return rh; }
    virtual qint32 geturbreite() const { return breite; }
    virtual qint32 geturhoehe() const { return hoehe; }
    virtual double getwinkel() const { return winkel; }
    virtual void putwinkel(double w) { winkel = w; }
    virtual QString getdateiname() const { return dateiname; }
    virtual void setzedateiname(const QString& n) { dateiname = n; }
    virtual QString getdateipfad() const { return dateipfad; }
    virtual void setzedateipfad(const QString& n) { dateipfad = n; }
    virtual qint32 getdateigroesse() const { return dateigroesse; }
    virtual void xaendern(double dx) { rx += dx; }
    /// Frees the loaded picture.
    virtual void deleteoldobjects();
    virtual void setmxmy(double n) { mymx = n; }
    double getmymx() const { return mymx; }
    /// Loaded: nothing changed since the last save or load; else true.
    virtual bool gesichert() const;
    /// Loads a file (see the class comment); true when it has a size.
    virtual bool ladedatei(const QString& datei, qint32 seite, qint32 dpi);
    /// The picture dialog "Grafik": chooses a file when none is loaded, then
    /// edits place, size, frame, transparency and PDF page. hinvor receives
    /// the chosen layer move (0 none, 1 to the back, 2 to the front, 3 one
    /// step back, 4 one step forward, 5 and more the layers in list order).
    /// False after cancel or when no picture could be loaded.
    virtual bool positioniere(qint32& hinvor, qint32 myebene);
    /// Reloads dateiname (page 1, 100 dpi); false when it is missing.
    virtual bool ladefuerklemmbrett();
    /// Reads the picture block. laden false skips it; dx shifts rx.
    /// `ordner` is the folder in which the picture's file name is looked up
    /// (empty: the folder of the text file read last). False when the block
    /// is malformed (the reader holds the reason).
    virtual bool load(TextFileReader& t, bool laden, double dx, const QString& ordner = QString());
    /// Skips a picture block.
    virtual bool dummyload(TextFileReader& t);
    /// Writes the picture block.
    virtual void save(TextFileWriter& t);
    virtual bool geladen() const { return !bild.isNull(); }
    /// Unloads the picture; the file name is cleared.
    virtual void loesche();
    /// Draws or writes the picture on the kernel's current device.
    virtual void paint(qint32 ebene);
    /// paint without clipping to the picture's own rectangle (tiles).
    virtual void paintfuerquor(qint32 ebene);
    /// Outline shifted by (drx, dry), width times verh (drag feedback).
    virtual void verschieberahmen(double drx, double dry, double verh);
    /// Outline of the rectangle with the current pen.
    virtual void rahmen();

    bool istselektiert() const { return geladen() && selek; }
    void setzeselektiert(bool s) { selek = s; }
    qint32 getbitmaptransparent() const { return bitmaptransparent; }
    void setzebitmaptransparent(qint32 v) { bitmaptransparent = v; }
    qint32 getmitrahmen() const { return mitrahmen; }
    void setzemitrahmen(qint32 v) { mitrahmen = v; }
    qint32 getaktpdfpage() const { return akt_pdf_page; }
    void setzeaktpdfpage(qint32 v) { akt_pdf_page = v; }
    qint32 getanzpdfpages() const { return anz_pdf_pages; }
    qint32 getaktdpi_dxf_dwg() const { return dpi_dxf_dwg; }
    void setzeaktdpi_dxf_dwg(qint32 v) { dpi_dxf_dwg = v; }
    void setzeneuesbitmapformat(qint32 v) { neuesbitmapformat = v; }
    /// Clip rectangle (user coordinates) for the next paint only.
    void setzecliprechteck(double nx1, double ny1, double nx2, double ny2);
    /// Widens the box by the corners when selected.
    void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
    /// Why the last ladedatei failed (empty after a success).
    QString getfehler() const { return fehler; }
    /// The decoded picture (tests and the platform painter).
    const platform::Picture& getbild() const { return bild; }

    double mymx = 1.0;                             ///< scale factor set by setmxmy
    double rx = 150.0, ry = 250.0;                 ///< upper-left corner, user coordinates
    double rb = 5.0, rh = 5.0;                     ///< width and height, user units (downward from ry)
    double winkel = 0;                             ///< angle in degrees (corner queries only)
    double xci1 = 0, yci1 = 0, xci2 = 0, yci2 = 0; ///< clip rectangle of the next paint
    QString dateiname;                             ///< the picture file's full name
    QString dateipfad;                             ///< folder or file offered by the open dialog
    qint32 stretchmodus = 0x8800C6;                ///< raster operation code (kept for files)
    qint32 dateigroesse = 0;                       ///< always 0
    qint32 aktx = 0, akty = 0, aktbreite = 0, akthoehe = 0; ///< device rectangle of the last paint
    qint32 breite = 0, hoehe = 0;                           ///< pixel size of the loaded picture
    bool binwmf = false;                                    ///< the file is a metafile
    bool fuerquor = false;                                  ///< paint does not clip to the own rectangle
    bool mitclippen = false;                                ///< the clip rectangle applies to the next paint
    bool keinmalen = false;                                 ///< set while load loads: paint does nothing
    bool selek = false;                                     ///< selected
    bool bittmapsave = true;                                ///< nothing changed since the last save or load
    qint32 neuesbitmapformat = 1;                           ///< 0: rb is in the old form (times mymx once)
    qint32 dpi_dxf_dwg = 300;                               ///< resolution of DXF/DWG drawings
    qint32 akt_pdf_page = 1;                                ///< page shown of a PDF file
    qint32 anz_pdf_pages = 0;     ///< page count of a PDF file (1 for DXF/DWG, else 0)
    qint32 mitrahmen = 6;         ///< 5: black frame around the picture
    qint32 bitmaptransparent = 5; ///< 5: white parts let the drawing show through

  private:
    platform::Picture bild; // the decoded picture, or empty
    QString fehler;         // reason of the last failed ladedatei
};

/// What the free-drawing layers offer the picture dialog; registered by the
/// drawing editor (until then: no layer text, no layer entries).
struct PictureLayerServices {
    std::function<QString(qint32)> ebenennrtext; ///< caption suffix naming a layer
    std::function<QString()> ebenenauswahl;      ///< "|"-ended layer entries of the move list
    std::function<int()> ebenencombohoehe;       ///< height of the move list
};
/// Registers the layer services of the picture dialog.
void setPictureLayerServices(PictureLayerServices dienste);
/// The copy the picture dialog restores from on cancel.
tbittmap& sicherungsbild();

/// Copies source into dest, reloading source's file there.
void mycopybitmap(tbittmap& dest, const tbittmap& source);
/// Same file, place, size, scale, transparency, frame (and page).
bool sindgleich(const tbittmap& a, const tbittmap& b);
/// The name ends in ".pdf" (any case).
bool binpdf(const QString& dateiname);
/// The name ends in ".dxf" or ".dwg" (any case).
bool bindxfdwg(const QString& dateiname);
/// Looks a plain file name (the part after the last '/' or '\' of a stored
/// name) up in a folder, ignoring case; only regular files qualify. Empty
/// when there is none.
QString bilddateiimordner(const QString& ordner, const QString& gespeichert);
