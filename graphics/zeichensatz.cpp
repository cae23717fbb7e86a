/*
 * Fills the 26 character-set slots and decides which of them is current. A stroke font travels
 * from a name through stzdateisuchen to a path, then as bytes through liesstz into its slot; a
 * Windows font only gets a face name and is handed to setzeschrift. zeichensaetzeanlegen has to
 * run first, because the other operations look slots up in zeichensaetze and find null before it.
 * A change to the current slot is followed by ctrmag in ladezeichensatz and choosecharset, since
 * character size is measured against the slot's capital height.
 */
#include "graphics/zeichensatz.h"

#include "base/translate.h"
#include "base/globale.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

std::array<std::unique_ptr<t_char_vec>, kZeichensatzAnzahl> zeichensaetze;
qint32 aktzeichensatz = 1;
bool windowsschriftenan = false;
char16_t textsteuerzeichen = u'@';
qint32 gedreht = 0;
double schriftoberlaenge = 0;
qint32 textversatzx = 0, textversatzy = 0;

namespace
{

// Reads little-endian 16-bit values and notices running off the end.
class StzLeser
{
  public:
    explicit StzLeser(const QByteArray& d) : d_(d) {}
    bool wert(qint16& v)
    {
        // Both bytes must be there; on failure the position and v stay as they were.
        if (pos_ + 2 > d_.size())
            return false;
        // The bytes pass through quint8 so that values above 127 are not sign-extended before they
        // are joined: F4 FF becomes 0xFFF4, which is -12.
        v = qint16(quint16(quint8(d_[pos_])) | quint16(quint8(d_[pos_ + 1])) << 8);
        pos_ += 2;
        return true;
    }

  private:
    // Only a reference is kept, so the byte array must outlive the reader.
    const QByteArray& d_;
    qsizetype pos_ = 0;
};

// Chooses between the two "not found" messages in ladezeichensatz; set once slot 1 has been
// loaded.
bool g_standardgeladen = false; // the standard font of the first grinit has been loaded

void frage(const QString& titel, const QString& text)
{
    platform::messageBox(titel, text, {QStringLiteral("OK")}, 1, 1, platform::MessageIcon::Question);
}

} // namespace

StzFehler liesstz(const QByteArray& daten, t_char_vec& ziel)
{
    StzLeser l(daten);
    qint16 m1, m2, m3;
    if (!l.wert(m1) || !l.wert(m2) || !l.wert(m3) || m1 != 12 || m2 != 7 || m3 != 83)
        return StzFehler::Fehlerhaft;
    // Decoding goes into a local record, so any early return leaves the caller's slot untouched.
    t_char_vec neu;
    if (!l.wert(neu.sperrung) || !l.wert(neu.unterlaenge) || !l.wert(neu.mittellaenge) ||
        !l.wert(neu.oberlaenge))
        return StzFehler::Fehlerhaft;
    // The sums are formed in int, so that heights such as 20000 + 10000 + 5000 = 35000 are noticed
    // and refused instead of wrapping round in 16 bits.
    const int versal = int(neu.mittellaenge) + neu.oberlaenge;
    const int maxh = versal + neu.unterlaenge;
    // A capital height of zero would make every size infinite.
    if (versal <= 0 || maxh <= 0 || maxh > 32767)
        return StzFehler::Fehlerhaft;
    qint16 maxbreite = 0;
    // The file holds no entry for code 0, so that character keeps width 0 and no strokes.
    for (int code = 1; code <= 255; ++code) {
        qint16 n, breite;
        if (!l.wert(n) || !l.wert(breite) || n < 0)
            return StzFehler::Fehlerhaft;
        tzeichen& z = neu.c[size_t(code)];
        z.breite = breite;
        z.striche.resize(size_t(n));
        for (tstrich& s : z.striche) {
            if (!l.wert(s.x1) || !l.wert(s.y1) || !l.wert(s.x2) || !l.wert(s.y2))
                return StzFehler::Fehlerhaft;
            // The file counts y from the bottom of the descender. With unterlaenge 7, a stored y
            // of 7 becomes 0, the baseline, and a stored 0 becomes -7. Clamping keeps extreme
            // values within 16 bits.
            s.y1 = qint16(std::clamp(int(s.y1) - neu.unterlaenge, -32768, 32767));
            s.y2 = qint16(std::clamp(int(s.y2) - neu.unterlaenge, -32768, 32767));
        }
        maxbreite = std::max(maxbreite, breite);
    }
    neu.versalhoehe = qint16(versal);
    neu.maxhoehe = qint16(maxh);
    neu.maxbreite = maxbreite;
    neu.artset = 0;
    neu.charsetgeladen = true;
    // The move replaces the whole record, so the old name is carried over; ladezeichensatz sets
    // the new one afterwards.
    neu.charname = ziel.charname;
    ziel = std::move(neu);
    return StzFehler::Keiner;
}

QString stzdateisuchen(const QString& dateiname)
{
    if (dateiname.isEmpty())
        return {};
    // A bare name is one of the fonts the program ships: it comes from the
    // data folder only, never from whatever folder the program runs in.
    if (!dateiname.contains(QLatin1Char('/')) && !dateiname.contains(QLatin1Char('\\')))
        return platform::findDataFile(dateiname);
    // The name is tried exactly as given before any rewriting, because a backslash is a legal file
    // name character on some platforms.
    const QFileInfo info(dateiname);
    if (info.isFile())
        return info.filePath();
    // Names from Windows installations carry backslashes and any case.
    QString name = dateiname;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo n(name);
    if (n.isFile())
        return n.filePath();
    if (!n.path().isEmpty() && n.path() != QStringLiteral(".")) {
        const QString f = platform::findFileIgnoringCase(n.path(), n.fileName());
        if (!f.isEmpty())
            return f;
    }
    // The fonts the program ships live in its data folder.
    return platform::findDataFile(n.fileName());
}

bool zeichensaetzeanlegen()
{
    // Slots that already exist are kept, so pointers to them stay valid.
    for (auto& z : zeichensaetze)
        if (!z)
            z = std::make_unique<t_char_vec>();
    // Slot 1 must be loaded before the loop below, which copies its heights.
    if (!ladezeichensatz(true, 1, QStringLiteral("STANDARD.STZ")))
        return false;
    g_standardgeladen = true;
    // Every other slot starts with the standard font's heights, so Windows
    // slots have usable stroke quantities (line pitch, placement tests).
    for (int i = 0; i < kZeichensatzAnzahl; ++i) {
        if (i == 1)
            continue;
        zeichensaetze[size_t(i)]->versalhoehe = zeichensaetze[1]->versalhoehe;
        zeichensaetze[size_t(i)]->maxhoehe = zeichensaetze[1]->maxhoehe;
    }
    if (!schriftarten[0])
        setzeschriftstandard(0);
    setzeschrift(0, schriftarten[0]->faceName, -1, -1);
    return true;
}

bool ladezeichensatz(bool meldung, qint32 slot, const QString& dateiname)
{
    t_char_vec* z = zeichensatz(slot);
    if (!z)
        return false;
    const QString pfad = stzdateisuchen(dateiname);
    if (pfad.isEmpty()) {
        if (!g_standardgeladen) {
            // Without the standard font no text can be drawn at all.
            if (meldung)
                frage(dateiname, QStringLiteral("Datei mit dem Standardzeichensatz nicht gefunden !"));
            return false;
        }
        if (meldung)
            frage(dateiname, QStringLiteral("Zeichensatz nicht gefunden !"));
        return false;
    }
    QFile f(pfad);
    QByteArray daten;
    // A file that cannot be opened or is larger than kMaxStzBytes leaves daten empty; liesstz then
    // fails on its first number, and the font is reported as damaged.
    if (f.open(QIODevice::ReadOnly) && f.size() <= kMaxStzBytes)
        daten = f.read(f.size());
    if (liesstz(daten, *z) != StzFehler::Keiner) {
        frage(dateiname, QStringLiteral("Zeichensatz fehlerhaft !"));
        return false;
    }
    z->charname = dateiname;
    // The capital height may have changed, so the character size is applied again for the font now
    // in use.
    if (slot == aktzeichensatz)
        ctrmag(zeichenvergroesserung);
    return true;
}

bool choosecharset(qint32 n)
{
    if (istwindowsschrift(n) && n != aktzeichensatz)
        setzeschrift(n, zeichensaetze[size_t(n)]->charname, -1, -1);
    // This compares the requested number, before slot 1 is redirected to 0, and returns without a
    // message.
    if (n == aktzeichensatz)
        return false;
    if (windowsschriftenan && n == 1)
        n = 0;
    const t_char_vec* z = zeichensatz(n);
    if (!z || !z->charsetgeladen) {
        meldungsboxmitton(QStringLiteral("Fehler"), uebersetzedialogtext(QStringLiteral("Zeichensatz %1 nicht geladen !|")).arg(n),
                          QStringLiteral("OK        |"), 0, 1);
        return false;
    }
    if (istwindowsschrift(n))
        setzeschrift(n, z->charname, -1, -1);
    aktzeichensatz = n;
    ctrmag(zeichenvergroesserung + 0.001);
    return true;
}

// Only slots 0 and 1 trade places; any other current slot stays. The flag also makes choosecharset
// turn a later request for slot 1 into slot 0.
void setwindowsschriften(bool an)
{
    windowsschriftenan = an;
    if (an && aktzeichensatz == 1)
        aktzeichensatz = 0;
    else if (!an && aktzeichensatz == 0)
        aktzeichensatz = 1;
}

void setzezeichensatzschrift(qint32 n, const QString& name)
{
    if (n < 0 || n >= kZeichensatzAnzahl)
        return;
    if (!schriftarten[size_t(n)])
        setzeschriftstandard(n);
    const QString gesicht = name.left(platform::kMaxFaceName);
    // Another face has other widths: they are measured anew.
    if (schriftarten[size_t(n)]->faceName != gesicht)
        schriftmetriken[size_t(n)].gueltig = false;
    schriftarten[size_t(n)]->faceName = gesicht;
    setzeschrift(n, name, -1, -1);
    if (t_char_vec* z = zeichensatz(n))
        z->charname = name;
}

bool gleicheschrift(qint32 n, qint32 m)
{
    if (n < 0 || m < 0 || n >= kZeichensatzAnzahl || m >= kZeichensatzAnzahl)
        return false;
    const auto& a = schriftarten[size_t(n)];
    const auto& b = schriftarten[size_t(m)];
    if (!a || !b)
        return false;
    return a->faceName.compare(b->faceName, Qt::CaseInsensitive) == 0 && a->italic == b->italic &&
           a->weight == b->weight && a->underline == b->underline;
}

QString zeichensatzname()
{
    if (!istwindowsschrift(aktzeichensatz))
        return {};
    return zeichensaetze[size_t(aktzeichensatz)]->charname;
}

int stzcodeueber255(QChar c)
{
    const QByteArray b = platform::toCp1252(QString(c));
    // A lone '?' is treated as "no such character". The euro sign gives byte 0x80, and quint8
    // turns it into index 128 rather than a negative one.
    if (b.size() == 1 && b[0] != '?')
        return quint8(b[0]);
    return '?';
}
