/*
 * Builds the requests for the open, save, multi-open and picture dialogs, runs them through
 * platform::runFileDialog and writes the chosen paths into the caller's strings. The first three
 * start from commonRequest, which derives the type list from the pattern; the picture dialog
 * assembles its own request and keeps its folder and type entry in globals between runs. Texts
 * from setzedateidialogtexte must be set before the dialog call, which takes and clears them. On
 * cancel the caller's strings stay as they were.
 */
#include "base/dateidialoge.h"

#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"

#include <QFileInfo>
#include <QRegularExpression>

QObject* hdateidialogfenster = nullptr;
int grafikfilterindex = 1;

namespace
{

// One-shot texts of the next open, save or multi-open dialog.
QString g_caption;
QString g_oktext;
QString g_abbruchtext;

// Folder the picture dialog was left in last (the program never changes the
// process's current folder, so it keeps its own).
QString g_bildordner;

const QString kAlleDateien = QStringLiteral("Alle Dateien (*.*)");

// Sets both dialog flags for the length of a dialog and clears them after,
// whatever happens.
struct DialogFlags {
    DialogFlags(bool datei, bool standard)
    {
        dateidialogaktiv = datei;
        standarddialogaktiv = standard;
    }
    // Both flags go to false, not back to earlier values, so a guard nested in another would clear
    // the outer one's flags too.
    ~DialogFlags()
    {
        dateidialogaktiv = false;
        standarddialogaktiv = false;
    }
};

// Changes only A to Z; umlauts and other letters keep their case.
QString lowerAsciiLetters(QString text)
{
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

// Fills up with '*' to at least the given length; a longer text comes back uncut.
QString padded(QString text, int length)
{
    while (text.size() < length)
        text += QLatin1Char('*');
    return text;
}

// A stored Windows pattern "C:*.kzq" names its drive with a colon and no delimiter.
bool driveOnly(const QString& muster)
{
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[^\\/]*$)"));
    return drive.match(muster).hasMatch();
}

bool isRoot(const QString& folder)
{
    // Matches a lone delimiter or a drive with one, such as "C:\". dialogStartFolder must not cut
    // it there, since "C:" alone means the drive's current folder.
    static const QRegularExpression root(QStringLiteral(R"(^([\\/]|[A-Za-z]:[\\/])$)"));
    return root.match(folder).hasMatch();
}

// Hands the one-shot texts to the dialog about to run.
void textenehmen(platform::FileDialogRequest& r)
{
    r.caption = g_caption;
    r.acceptText = g_oktext;
    r.rejectText = g_abbruchtext;
    // The texts are gone once a request is built, even if the user then cancels, so the following
    // dialog shows the standard ones.
    g_caption.clear();
    g_oktext.clear();
    g_abbruchtext.clear();
}

// The request every open, save and multi-open dialog starts from; it takes
// the one-shot texts.
platform::FileDialogRequest commonRequest(platform::FileDialogMode mode, const QString& muster)
{
    platform::FileDialogRequest r;
    r.mode = mode;
    r.filters = fileFilters(muster);
    r.filterIndex = 0;
    textenehmen(r);
    r.captionFollowsFolder = true;
    r.centred = true;
    r.owner = hdateidialogfenster ? hdateidialogfenster : platform::ownerOf(hclientfenster);
    return r;
}

// One type of the picture list. The position of a row counts: row i (from 0) is list entry i + 2,
// and setzegrafikfilterindex uses the same numbers, so an inserted row shifts them.
struct PictureEntry {
    const char* description;
    const char* patterns;
};

// Entries 2 to 19 of the picture dialog's type list.
const PictureEntry kPictureEntries[] = {
    {"JPEG (*.jpg;*.jpeg;*.jfif;*.jpe)", "*.jpg;*.jpeg;*.jfif;*.jpe"},
    {"Windows Bitmaps (*.bmp;*.dib;*.rle)", "*.bmp;*.dib;*.rle"},
    {"Tagged Image File Format (*.tif;*.tiff;*.fax)", "*.tif;*.tiff;*.fax"},
    {"Windows Metafile (*.wmf;*.emf)", "*.wmf;*.emf"},
    {"ZSoft Paintbrush (*.pcx;*.pcc;*.scr)", "*.pcx;*.pcc;*.scr"},
    {"Paintshop Pro (*.psp)", "*.psp"},
    {"Photoshop (*.pdd;*.psd)", "*.pdd;*.psd"},
    {"Truevision (*.tga;*.icb;*.vda;*.vst;*.win)", "*.tga;*.icb;*.vda;*.vst;*.win"},
    {"Encapsulated Postscript (*.eps)", "*.eps"},
    {"Dr. Halo (*.cut)", "*.cut"},
    {"Autodesk (*.cel;*.pic)", "*.cel;*.pic"},
    {"Alias/Wavefront (*.rla;*.rpf)", "*.rla;*.rpf"},
    {"Portable Map (*.ppm;*.pbm;*.pgm)", "*.pbm;*.pgm;*.ppm"},
    {"Portable Network graphic (*.png)", "*.png"},
    {"SGI (*.sgi;*.bw;*.rgb;*.rgba)", "*.bw;*.rgb;*.rgba;*.sgi"},
    {"Kodak Photo-CD (*.pcd)", "*.pcd"},
    {"Portable Document Format (*.pdf)", "*.pdf"},
    {"AutoCAD (*.dxf;*.dwg)", "*.dxf;*.dwg"},
};

// Ends with a semicolon so that pictureFilters can append further patterns directly.
const char kAllPictures[] = "*.jpg;*.jpeg;*.jfif;*.jpe;*.bmp;*.dib;*.rle;*.tif;*.tiff;*.fax;*.wmf;*.emf;*."
                            "pcx;*.pcc;*.scr;*.psp;*.pdd;"
                            "*.psd;*.tga;*.icb;*.vda;*.vst;*.win;*.eps;*.cut;*.cel;*.pic;*.rla;*.rpf;*.pbm;*."
                            "pgm;*.ppm;*.pcd;*.rla;*.png;"
                            "*.bw;*.rgb;*.rgba;*.sgi;*.pcd;";

} // namespace

void setzedateifilter(const QString& muster, QString& beschreibung, QString& filtermuster)
{
    // With four characters here, the paddings to 6 and 5 below are already met: ".KZ" becomes
    // ".kz*", giving "(*.kz*)" and "*.kz*". A longer extension such as ".jpeg" stays whole.
    const QString extension = padded(lowerAsciiLetters(extensionPart(muster)), 4);
    beschreibung = padded(QStringLiteral("(*") + extension, 6) + QLatin1Char(')');
    filtermuster = padded(QStringLiteral("*") + extension, 5);
}

std::vector<platform::FileFilter> fileFilters(const QString& muster)
{
    platform::FileFilter first;
    setzedateifilter(muster, first.description, first.patterns);
    return {first, {kAlleDateien, QStringLiteral("*.*")}};
}

std::vector<platform::FileFilter> pictureFilters()
{
    const PictureFormats formats = pictureFormats();
    QString all = QString::fromLatin1(kAllPictures);
    // Number of the last list entry: "all pictures" is entry 1, and the table rows up to Photo-CD
    // are 2 to 17.
    int entries = 17;
    // The list takes the table's rows from the start without gaps, so entry 19 (DXF/DWG) brings
    // entry 18 (PDF) with it, even when PDF itself is switched off.
    if (formats.pdf || formats.dxfDwg) {
        all += QStringLiteral("*.pdf;");
        entries = 18;
    }
    if (formats.dxfDwg) {
        all += QStringLiteral("*.dxf;*.dwg;");
        entries = 19;
    }
    std::vector<platform::FileFilter> list;
    list.push_back(
        {dialogTextsTranslated() ? QStringLiteral("All images") : QStringLiteral("Alle Grafikformate"), all});
    for (int i = 2; i <= entries; ++i) {
        const PictureEntry& e = kPictureEntries[i - 2];
        list.push_back({QString::fromLatin1(e.description), QString::fromLatin1(e.patterns)});
    }
    return list;
}

QString dialogStartFolder(const QString& muster, bool mitTrenner)
{
    QString folder = driveOnly(muster) ? muster.left(2) : folderPart(muster);
    // Turns "C:\Daten\" into "C:\Daten", while a root such as "C:\" keeps its delimiter.
    if (!mitTrenner && !isRoot(folder) &&
        (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    // Completes a bare drive to its root: "C:*.kzq" gives "C:" above and "C:\" here.
    if (folder.size() >= 2 && folder.endsWith(QLatin1Char(':')))
        folder += QLatin1Char('\\');
    return folder;
}

void setzedateidialogtexte(const QString& caption, const QString& oktext, const QString& abbruchtext)
{
    // An empty text skips the translation and stays empty, which stands for the standard text.
    auto uebersetzt = [](const QString& t) { return t.isEmpty() ? t : uebersetzedialogtext(t); };
    g_caption = uebersetzt(caption);
    g_oktext = uebersetzt(oktext);
    g_abbruchtext = uebersetzt(abbruchtext);
}

bool dateioeffnendialog(QString& muster, QString& name)
{
    platform::FileDialogRequest r = commonRequest(platform::FileDialogMode::Open, muster);
    r.directory = dialogStartFolder(muster, false);
    // As on current systems the file field starts with the whole name, so the
    // dialog opens in the folder of the file chosen last.
    r.fileText = name;
    bool chosen = false;
    {
        // The inner block ends the guard's life right after the dialog, so both flags are cleared
        // before the result is handled.
        DialogFlags flags(true, true);
        chosen = platform::runFileDialog(r);
    }
    if (!chosen)
        return false;
    // The pattern now ends in the chosen file's extension. Passed in again, it sets the first type
    // entry: after picking "a.txt" under "Alle Dateien" that entry is "*.txt".
    muster = name = r.selectedFiles.first();
    return true;
}

bool dateispeicherndialog(QString& muster, QString& name)
{
    platform::FileDialogRequest r = commonRequest(platform::FileDialogMode::Save, muster);
    r.directory = dialogStartFolder(muster, true);
    // Only the file part goes into the field, because the folder comes from the pattern.
    r.fileText = filePart(name);
    // mid(1) drops the dot, so ".kzq" gives "kzq"; a name without extension gives an empty suffix.
    r.defaultSuffix = extensionPart(name).mid(1);
    bool chosen = false;
    {
        // Unlike the two open dialogs, saving leaves dateidialogaktiv false and raises only
        // standarddialogaktiv.
        DialogFlags flags(false, true);
        chosen = platform::runFileDialog(r);
    }
    if (!chosen)
        return false;
    muster = name = r.selectedFiles.first();
    return true;
}

bool dateienoeffnendialog(QString& muster, QStringList& liste)
{
    platform::FileDialogRequest r = commonRequest(platform::FileDialogMode::OpenMultiple, muster);
    r.directory = dialogStartFolder(muster, false);
    r.fileText = muster;
    bool chosen = false;
    {
        DialogFlags flags(true, true);
        chosen = platform::runFileDialog(r);
    }
    if (!chosen)
        return false;
    liste = r.selectedFiles;
    // Keeps the old extension and replaces the folder: "C:\Daten\*.kzq" with "D:\Neu\a.kzq" chosen
    // first becomes "D:\Neu\*.kzq". The right side is evaluated before the assignment, so
    // extensionPart still reads the old pattern.
    muster = folderPart(r.selectedFiles.first()) + QLatin1Char('*') + extensionPart(muster);
    return true;
}

bool grafikdateioeffnendialog(QString& pfad, QString& name)
{
    platform::FileDialogRequest r;
    r.mode = platform::FileDialogMode::Open;
    textenehmen(r);
    r.filters = pictureFilters();
    // The global counts from 1, the request from 0. A remembered 19 falls back to the first entry
    // when the list now has only 17.
    r.filterIndex = grafikfilterindex - 1;
    if (r.filterIndex < 0 || r.filterIndex >= int(r.filters.size()))
        r.filterIndex = 0;
    // An existing file decides both the preselection and the folder; otherwise the field is empty
    // and the folder is that of the last picture chosen, empty before the first one.
    const bool vorhanden = dateivorhanden(name);
    r.fileText = vorhanden ? name : QString();
    r.directory = vorhanden ? QFileInfo(name).absolutePath() : g_bildordner;
    r.owner = hdateidialogfenster ? hdateidialogfenster : platform::ownerOf(hclientfenster);
    if (!platform::runFileDialog(r))
        return false;
    name = r.selectedFiles.first();
    pfad = name;
    // Reached only after OK, so a cancelled dialog changes neither the remembered type nor the
    // folder.
    grafikfilterindex = r.filterIndex + 1;
    g_bildordner = QFileInfo(name).absolutePath();
    return true;
}

void setzegrafikfilterindex(const QString& dateiname)
{
    struct Entry {
        const char* extensions;
        int index;
    };
    // The indices are entries of pictureFilters and must follow the order of kPictureEntries. PDF
    // and DXF/DWG are handled apart because they depend on the formats switched on.
    static const Entry table[] = {
        {".jpg .jpeg .jfif .jpe", 2},
        {".bmp .dib .rle", 3},
        {".tif", 4},
        {".wmf .emf", 5},
        {".pcx .pcc .scr", 6},
        {".psp", 7},
        {".pdd .psd", 8},
        {".icb .tga .vda .vst .win", 9},
        {".eps", 10},
        {".cut", 11},
        {".cel .pic", 12},
        {".rla .rpf", 13},
        {".pbm .pgm .ppm", 14},
        {".png", 15},
        {".bw .rgb .rgba .sgi", 16},
        {".pcd", 17},
    };
    const QString extension = extensionPart(dateiname).toLower();
    // Entry 1, all pictures, remains for a missing or unknown extension and for a format that is
    // switched off.
    grafikfilterindex = 1;
    if (extension.isEmpty())
        return;
    const PictureFormats formats = pictureFormats();
    if (extension == QLatin1String(".pdf")) {
        if (formats.pdf)
            grafikfilterindex = 18;
        return;
    }
    if (extension == QLatin1String(".dxf") || extension == QLatin1String(".dwg")) {
        if (formats.dxfDwg)
            grafikfilterindex = 19;
        return;
    }
    for (const Entry& e : table) {
        // Splitting compares whole extensions, so ".jp" does not match ".jpg" as a plain substring
        // search would.
        if (QString::fromLatin1(e.extensions).split(QLatin1Char(' ')).contains(extension)) {
            grafikfilterindex = e.index;
            return;
        }
    }
}
