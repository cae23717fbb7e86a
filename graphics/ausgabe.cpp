/*
 * Shows the output dialog and sends the scene to the target that was picked. The DXF, plot file
 * and drawing capture branches follow one pattern: propose a name, ask for the path, switch the
 * device, lock the client window, run the caller's paint, then return the device to the screen and
 * unlock. Printer and metafile output are handed to their own routines instead. The DXF writer and
 * the capture layer's callbacks are kept in two file-wide objects, so they must be registered
 * before the command runs to have an effect. Both capture formats share one writing routine, which
 * sends head lines and captured objects through a single writer and commits only at the end.
 */
#include "graphics/ausgabe.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/metadatei.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/encoding.h"
#include "platform/window.h"

#include <QDir>
#include <QIODevice>

QString ausgabemuster;
// Reset to NEIN whenever a capture target is chosen, so a JA from the dialog holds for one output
// only.
int mincadebenenerhalten = NEIN;

namespace
{

// An empty `schreiben` means that no writer is registered; the output dialog then leaves its DXF
// row out.
DxfAusgabe g_dxf;
Mincadausgabe g_mincad;

/// Marks the start of an open-ended object list in a drawing file.
constexpr int kOffeneObjektzahl = -9876;

/// The capture device writes into the file through this device, so that
/// the file is written as a whole or not at all.
class Schreibgeraet : public QIODevice
{
  public:
    // Opened in the constructor, so the capture can write at once. Only a reference to the writer
    // is kept, so the writer has to outlive this device.
    explicit Schreibgeraet(TextFileWriter& w) : w_(w) { open(QIODevice::WriteOnly); }

  protected:
    // The device is write-only; -1 is Qt's answer for a failed read.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override
    {
        // The bytes arrive already encoded and go into the same writer as the head lines, which
        // keeps both in the order they were written.
        w_.writeBytes(QByteArray(daten, qsizetype(laenge)));
        // The full length is reported in every case, so the capture is not interrupted; whether
        // the file is complete is decided by commit() at the end.
        return laenge;
    }

  private:
    TextFileWriter& w_;
};

QString real(double x) { return fileRealText(x); }

void geraetsetzen(int& welchegraphik, OutputDevice g)
{
    // The caller's variable and the kernel's code are set together so that they cannot differ
    // while the paint runs. The same call with Screen undoes the switch, and each path that
    // switched has to reach it.
    welchegraphik = int(g);
    ausgabegeraet = int(g);
}

void clientfreigeben(bool frei)
{
    // Without a client window the call does nothing. Each lock with false needs a later call with
    // true, otherwise the window stays disabled after the output.
    if (hclientfenster)
        hclientfenster->setEnabled(frei);
}

void clientneuzeichnen()
{
    if (hclientfenster)
        hclientfenster->invalidate();
}

void fehler(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
}

/// The notice before clipboard and metafile output; false after "Abbruch".
bool bildschirmhinweis(const QString& ziel, const QString& schalter)
{
    // Only answer 2, the second button, refuses; any other result lets the output go on.
    return meldungsbox(
               QStringLiteral("Hinweis"),
               QStringLiteral("Es wird der aktuelle Bildschirminhalt in die|") + ziel +
                   QStringLiteral(
                       " geschrieben !|Benutzen Sie gegebenenfalls das Symbol \"Bereich kopieren\"|") +
                   schalter,
               QStringLiteral("OK      |Abbruch  |"), 0, 1) != 2;
}

// Version 1 is the fallback without a registered callback, and with it the capture dialog is
// skipped.
int mincadversion() { return g_mincad.mincadversion ? g_mincad.mincadversion() : 1; }

/// Number of loaded character-set slots among the 26.
int geladenezeichensaetze()
{
    int n = 0;
    for (int s = 0; s < kZeichensatzAnzahl; ++s)
        if (const t_char_vec* z = zeichensatz(s); z && z->charsetgeladen)
            ++n;
    return n;
}

/// The font table from the kernel's slots: the count, then four lines per
/// loaded slot (number, file or face name, kind, the font values of a
/// Windows font or a blank).
void zeichensatztabelle(const std::function<void(const QString&)>& zeile)
{
    // This count line is the extra 1 in the 4 * n + 1 that erfassungschreiben announces.
    zeile(QString::number(geladenezeichensaetze()) + QStringLiteral("   #"));
    for (int s = 0; s < kZeichensatzAnzahl; ++s) {
        const t_char_vec* z = zeichensatz(s);
        if (!z || !z->charsetgeladen)
            continue;
        zeile(QString::number(s) + QStringLiteral(" Nummer des Zeichensatznamens"));
        QString name = z->charname;
        // Both kinds of separator are searched and the later one counts: "fonts/iso.chr" gives
        // "iso.chr". Without a separator both searches return -1, the start becomes 0 and the name
        // stays whole, as with a plain face name.
        name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
        zeile(name);
        zeile(QString::number(z->artset) + QStringLiteral("  Artset"));
        const std::optional<platform::LogFont>& lf = schriftarten[size_t(s)];
        // The blank in the other branch is needed: every loaded slot must give exactly four lines,
        // or the announced line count no longer fits.
        if (z->artset == 1 && lf)
            zeile(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13")
                      .arg(lf->height)
                      .arg(lf->width)
                      .arg(lf->escapement)
                      .arg(lf->orientation)
                      .arg(lf->weight)
                      .arg(lf->italic)
                      .arg(lf->underline)
                      .arg(lf->strikeOut)
                      .arg(lf->charSet)
                      .arg(lf->outPrecision)
                      .arg(lf->clipPrecision)
                      .arg(lf->quality)
                      .arg(lf->pitchAndFamily));
        else
            zeile(QStringLiteral(" "));
    }
}

/// The dialog of the two capture targets (from free-drawing version 2 on);
/// false after "Abbruch".
bool mincaddialog(bool mitinfo)
{
    // This is the same dialog object that graphikausgabe uses, so init discards the output
    // dialog's rows. The caller has already taken its result by then.
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, mitinfo ? QStringLiteral("Ausgabe Mini-CAD") : QStringLiteral("Bestätigen"));
    const int ebenen =
        d.add(0, 0, QStringLiteral("Mini-CAD-Ebenen erhalten"), mincadebenenerhalten == JA ? JA : NEIN);
    if (mitinfo)
        d.addinfomessage(300, 0, QStringLiteral(" ?"),
                         QStringLiteral("Wenn der Schalter aktiviert ist, wird\r"
                                        "die Ebenenzuordnung für eventuell vorhandene\r"
                                        "Mini-CAD-Elemente gespeichert.\r"
                                        "Ansonsten alle Mini-CAD-Elemente auf Ebene 1."));
    const int welt =
        d.add(0, 28, QStringLiteral("Weltkoordinaten ausgeben"), weltkoordinatenausgeben == JA ? JA : NEIN);
    if (mitinfo)
        d.addinfomessage(300, 28, QStringLiteral(" ?"),
                         QStringLiteral("Wenn der Schalter aktiviert ist, wird die vorhandene Grafik\r"
                                        "in den Koordinaten des Systems [m] gespeichert. Ansonsten erfolgt\r"
                                        "eine Abspeicherung in Blattkoordinaten [mm]."));
    d.add(0, 84, QStringLiteral("&OK        "), 8);
    const int abbruch = d.add(150, 84, QStringLiteral("&Abbruch   "), 7);
    const int r = d.doit();
    // The switches are read only after this test, so a refused dialog leaves both settings as they
    // were.
    if (r == abbruch || r <= 0)
        return false;
    mincadebenenerhalten = d.getbool56(ebenen);
    weltkoordinatenausgeben = d.getbool56(welt);
    return true;
}

/// The two capture files: header, the objects the paint captures on device
/// 40, the end mark.
void erfassungschreiben(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& name,
                        bool gmc, double hoehe, double breite)
{
    // The device is switched before the file is opened, so the failure path below has to switch it
    // back itself.
    geraetsetzen(welchegraphik, OutputDevice::DrawingCapture);
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, name)) {
        // Without a file the device must not stay on the capture: every
        // later paint would go nowhere.
        geraetsetzen(welchegraphik, OutputDevice::Screen);
        clientfreigeben(true);
        fehler(QStringLiteral("Datei|") + QDir::toNativeSeparators(name) +
               QStringLiteral("|kann nicht erzeugt werden !|") + datei.errorString() + QLatin1Char('|'));
        return;
    }
    auto zeile = [&datei](const QString& z) { datei.writeLine(z); };
    if (gmc) {
        zeile(QStringLiteral("VRDMiniCad V 02"));
        // Width comes before height in the file, the reverse of the parameter order: a sheet 420
        // wide and 297 high gives 420, then 297.
        zeile(real(breite));
        zeile(real(hoehe));
        // The world coordinate switch changes the head only here, in the ".gmc" form: either
        // scales and origins or the values of `weltrechteck` are written.
        if (weltkoordinatenausgeben == JA) {
            for (double w : {weltmassstabx, weltmassstaby, weltursprungx, weltursprungy})
                zeile(real(w));
        } else {
            for (double w : weltrechteck)
                zeile(real(w));
        }
        zeile(QStringLiteral("MINCAD0005"));
        zeile(QStringLiteral("1"));
    } else {
        zeile(QStringLiteral("MINCAD0005"));
        zeile(QStringLiteral("3"));
        // The three blocks differ only in their first number, which is 0.2, 0.4 and 0.6.
        for (int i = 1; i <= 3; ++i) {
            zeile(real(i * 0.2));
            zeile(real(5.0));
            zeile(QStringLiteral("0"));
            zeile(QStringLiteral("0"));
            zeile(QStringLiteral("0 0 0 ") + real(0.2));
        }
        zeile(QStringLiteral(" 0 0 0"));
        zeile(QStringLiteral("0 0 0 ") + real(0.2));
        zeile(QStringLiteral("0 0 0 ") + real(0.2));
        zeile(QStringLiteral("0 ") + real(5.0));
        zeile(QStringLiteral("5 0 5"));
        zeile(QStringLiteral("0 45 ") + real(5.0) + QLatin1Char(' ') + real(5.0) + QStringLiteral(" 0"));
        // The objects are streamed while the paint runs, so their number is not known yet. The
        // marker stands in its place, and the closing "0" line ends the list.
        zeile(QString::number(kOffeneObjektzahl));
    }
    zeile(QStringLiteral("6"));
    // One count line plus four lines per loaded slot: two loaded slots give 9. The number comes
    // from the kernel's slots even when a registered callback writes the table, so that callback
    // has to produce the same number of lines.
    zeile(QString::number(4 * geladenezeichensaetze() + 1));
    if (g_mincad.schreibezeichensatzliste)
        g_mincad.schreibezeichensatzliste(zeile);
    else
        zeichensatztabelle(zeile);

    Schreibgeraet geraet(datei);
    mincaderfassungsversion = g_mincad.mincadversion ? g_mincad.mincadversion() : 1;
    // The capture gets its target only after the last head line, because everything the paint
    // writes from here on is appended to the file.
    setzemincaddatei(&geraet);
    clientfreigeben(false);
    paint(name, true);
    // `geraet` is a local object, so the capture must let go of its address before this function
    // returns.
    setzemincaddatei(nullptr);
    loeschegdiobjekte();
    clientfreigeben(true);
    geraetsetzen(welchegraphik, OutputDevice::Screen);
    // The end mark must follow the last captured object and precede commit().
    zeile(QStringLiteral("0"));
    if (!datei.commit()) {
        fehler(QStringLiteral("Fehler beim Schreiben von|") + QDir::toNativeSeparators(name) +
               QStringLiteral(" !|") + datei.errorString() + QLatin1Char('|'));
    } else {
        // The head lines went through the writer, the objects' lines
        // through the capture; the box names the characters of both.
        QString ohneplatz = datei.unmappedText();
        const QString& objekte = mincadohneplatz();
        ohneplatzmerken(objekte, QByteArray(objekte.size(), '?'), ohneplatz);
        ohneplatzmelden(ohneplatz);
    }
    clientneuzeichnen();
}

} // namespace

// The whole structure is replaced: a callback left empty in the new one removes the earlier one
// and is not merged with it.
void setzedxfausgabe(DxfAusgabe dxf) { g_dxf = std::move(dxf); }
void setzemincadausgabe(Mincadausgabe m) { g_mincad = std::move(m); }

void setzeausgabeendung(QString& muster, QString& ausgabename, const QString& dokumentname,
                        const QString& endung)
{
    const qsizetype trenner = std::max(muster.lastIndexOf(u'/'), muster.lastIndexOf(u'\\'));
    muster = muster.left(trenner + 1) + QLatin1Char('*') + endung;
    QString stamm =
        dokumentname.mid(std::max(dokumentname.lastIndexOf(u'/'), dokumentname.lastIndexOf(u'\\')) + 1);
    const qsizetype punkt = stamm.lastIndexOf(u'.');
    // Only the last point is cut, so "plan.v2.abc" with ".dxf" gives "plan.v2.dxf". A point in
    // first place is part of the name and stays: ".abc" becomes ".abc.dxf".
    if (punkt > 0)
        stamm.truncate(punkt);
    // The proposal carries no folder; that is in the pattern.
    ausgabename = stamm + endung;
}

void graphikausgabe(const ptrprocallesdarstellen& paint, int& welchegraphik, QString& muster,
                    const QString& dokumentname, QString& ausgabename, double hoehe, double breite)
{
    const bool mitdxf = g_dxf.schreiben != nullptr;
    tdiajobu& d = *mydiajobu;
    d.init(hclientfenster, QStringLiteral("Ausgabe"));
    int y = 0;
    // Adds one row 28 units below the last and returns its entry number, which is later compared
    // with the dialog's result.
    auto zeile = [&](const QString& text, int art) {
        const int n = d.add(0, y, text, art);
        y += 28;
        return n;
    };
    zeile(QStringLiteral("Ausgabe"), 1);
    const int drucker = zeile(QStringLiteral("&Drucker          "), 8);
    const int dxf = mitdxf ? zeile(QStringLiteral("&DXF-Datei        "), 9) : -1;
    const int cad = zeile(QStringLiteral("&VRD-CAD-Datei    "), 9);
    const int klemmbrett = zeile(QStringLiteral("&Zwischenablage   "), 9);
    const int metadatei = zeile(QStringLiteral("&Metadatei        "), 9);
    const int mcd = zeile(QStringLiteral("Mini-&CAD         "), 9);
    const int gmc = zeile(QStringLiteral("VRDM&iniCAD       "), 9);
    zeile(QStringLiteral("&Abbruch          "), 7);
    const int r = d.doit();

    if (r == drucker) {
        // Width goes first here, while this function and erfassungschreiben take height first. All
        // are doubles, so the compiler would not notice a swap.
        druckegraphik(paint, welchegraphik, ausgabename, breite, hoehe, dokumentname, false);
    } else if (r == dxf) {
        setzeausgabeendung(muster, ausgabename, dokumentname, QStringLiteral(".dxf"));
        if (g_dxf.einstellungsdialog && !g_dxf.einstellungsdialog())
            return;
        if (!dateispeicherndialog(muster, ausgabename))
            return;
        const QString name = ausgabename;
        // The device is switched inside the scene, so the writer can open its file and write its
        // start before the kernel is on DXF.
        const DxfAusgabeergebnis e = g_dxf.schreiben(name, breite, hoehe, [&] {
            geraetsetzen(welchegraphik, OutputDevice::Dxf);
            setzesanduhr(1);
            clientfreigeben(false);
            paint(name, true);
            clientfreigeben(true);
            geraetsetzen(welchegraphik, OutputDevice::Screen);
        });
        // Repeated outside the scene, so that the state is right however far the writer got. The
        // hourglass is cleared only here and so stays until the writer has finished the file.
        geraetsetzen(welchegraphik, OutputDevice::Screen);
        clientfreigeben(true);
        setzesanduhr(0);
        clientneuzeichnen();
        if (!e.ok)
            fehler(e.fehler.isEmpty() ? QStringLiteral("Fehler beim Schreiben der DXF-Datei !|") : e.fehler);
        else
            ohneplatzmelden(e.ohneplatz);
    } else if (r == cad) {
        setzeausgabeendung(muster, ausgabename, dokumentname, QStringLiteral(".cad"));
        if (!dateispeicherndialog(muster, ausgabename))
            return;
        geraetsetzen(welchegraphik, OutputDevice::PlotFile);
        cadstreamoffen = false;
        clientfreigeben(false);
        paint(ausgabename, true);
        loeschegdiobjekte();
        geraetsetzen(welchegraphik, OutputDevice::Screen);
        // The opening error is fetched before the file is closed, and it takes precedence below
        // over the message about an incomplete file.
        const QString oeffnungsfehler = plotdateifehler();
        const bool vollstaendig = plotdateischliessen();
        cadstreamoffen = false;
        clientfreigeben(true);
        clientneuzeichnen();
        // A file that could not be opened or written to the end is reported,
        // never left looking like a finished output.
        if (!oeffnungsfehler.isEmpty())
            fehler(oeffnungsfehler);
        else if (!vollstaendig)
            fehler(QStringLiteral("Fehler beim Schreiben von|") + QDir::toNativeSeparators(ausgabename) +
                   QStringLiteral(" !|Die Datei ist unvollständig.|"));
    } else if (r == klemmbrett) {
        if (!bildschirmhinweis(QStringLiteral("Zwischenablage"),
                               QStringLiteral("bei deaktiviertem Schalter \"In Datei ausgeben\".|")))
            return;
        bool ok = false;
        metadateiausgeben(paint, QString(), MetadateiZwischenablage, ok);
    } else if (r == metadatei) {
        if (!bildschirmhinweis(QStringLiteral("Metadatei"),
                               QStringLiteral("und aktivieren den Schalter \"In Datei ausgeben\".|")))
            return;
        setzeausgabeendung(muster, ausgabename, dokumentname, QStringLiteral(".emf"));
        if (!dateispeicherndialog(muster, ausgabename))
            return;
        bool ok = false;
        metadateiausgeben(paint, ausgabename, MetadateiDatei, ok);
    } else if (r == mcd || r == gmc) {
        mincadebenenerhalten = NEIN;
        // With version 1 the dialog is skipped and layers are not kept. For ".mcd" the dialog also
        // gets its help marks.
        if (mincadversion() > 1 && !mincaddialog(r == mcd)) {
            geraetsetzen(welchegraphik, OutputDevice::Screen);
            return;
        }
        setzeausgabeendung(muster, ausgabename, dokumentname,
                           r == mcd ? QStringLiteral(".mcd") : QStringLiteral(".gmc"));
        if (!dateispeicherndialog(muster, ausgabename)) {
            geraetsetzen(welchegraphik, OutputDevice::Screen);
            return;
        }
        erfassungschreiben(paint, welchegraphik, ausgabename, r == gmc, hoehe, breite);
    }
}
