// The SEP data file of one borehole: a comment line, 25 head lines in fixed
// columns and the layer records, all in the OEM code page.
#include "base/dateidialoge.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "sep/sepdaten.h"

namespace
{

constexpr int kSpalten = 80;       ///< columns of a SEP line
constexpr int kKopfzeilen = 25;    ///< head lines
constexpr int kErsteSchicht = 100; ///< number of the first layer line

// Pads the field itself, not a copy, so the object keeps the blanks or zeros after writing.
// Nothing is cut here: a value longer than l stays whole and pushes the columns behind it to the
// right, so the setters have to keep such values within their width.
QString L(QString& s, int l, QChar c = QLatin1Char(' '))
{
    lfuell(s, c, l);
    return s;
}

// Gives exactly l characters and, like L, leaves the result in the field: after the head is
// written, namederbohrung holds 40 characters, blanks included, and a longer name has lost its
// end.
QString R(QString& s, int l)
{
    rfuell(s, QLatin1Char(' '), l);
    return s;
}

/// The trimmed field, cut or padded to l (the field keeps the result).
QString RT(QString& s, int l)
{
    s = s.trimmed();
    return R(s, l);
}

// Replaces a null character in the field with ersatz. A null QChar would still take up its column,
// but would put U+0000 into the text line instead of a printable sign.
QChar nullzu(QChar& c, QChar ersatz)
{
    if (c.isNull())
        c = ersatz;
    return c;
}

const QLatin1Char B(' ');

/// Reads columns a..a+l-1 (1-based) of an 80-column line.
QString spalten(const QString& zeile, int a, int l) { return zeile.mid(a - 1, l); }

// Uses at(), which must not be called past the end, so the line has to reach column a.
// sepdateilesen ensures this by filling head lines up to kSpalten first; spalten() with mid()
// would simply return less.
QChar spalte(const QString& zeile, int a) { return zeile.at(a - 1); }

void fehlerformat()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehlerhaftes Dateiformat !|"),
                      QStringLiteral("OK    |"), 0, 1);
}

} // namespace

// Right-aligns the head line number in three places, 1 becoming two blanks and "1". With the
// ten-character prefix this fills columns 1 to 13, so the contents of a head line start at column
// 14.
QString izeile(int n)
{
    QString s = QString::number(n).trimmed();
    lfuell(s, QLatin1Char(' '), 3);
    return s;
}

void lfuell(QString& s, QChar c, int l)
{
    // Only the low eight bits of l count, so widths of 0 to 255 work as given, while 256 would act
    // as 0 and pad nothing.
    const int n = l & 0xFF;
    if (s.size() < n)
        s = QString(n - s.size(), c) + s;
}

// Sets the length to exactly l by cutting or padding at the right end, whereas lfuell only ever
// lengthens.
void rfuell(QString& s, QChar c, int l)
{
    if (s.size() > l)
        s.truncate(l);
    else if (s.size() < l)
        s += QString(l - s.size(), c);
}

// The two letters stand in columns 5 and 6 of the lines written here and also serve as file
// extension. sepdateichecken maps them back to artderdatei, so a new type has to be added in both
// places.
QString tsepdat::typkuerzel() const
{
    switch (artderdatei) {
    case ig_:
        return QStringLiteral("IG");
    case ge_:
        return QStringLiteral("GE");
    case se_:
        return QStringLiteral("SE");
    case hy_:
        return QStringLiteral("HY");
    case bv_:
        return QStringLiteral("BV");
    }
    return QStringLiteral("IG");
}

// Writes the comment and the numbered head lines, and has to run before schreibeschicht because it
// resets the line counter. It is not const: the helpers pad or cut the fields in place while the
// lines are put together.
void tsepdat::sepkopfzeilenschreiben(TextFileWriter& f)
{
    f.writeLine(comment);
    int zaehler = 1;
    lfuell(tk, QLatin1Char('0'), 4);
    lfuell(arnum, QLatin1Char('0'), 4);
    // Four characters of tk, two of the type and four of arnum give the ten-column prefix; tk "12"
    // becomes "0012". The reader relies on this width when it looks for the line number from
    // column 11 on.
    const QString praefix = tk + typkuerzel() + arnum;
    if (ausbau != QLatin1Char('1') && ausbau != QLatin1Char('2'))
        ausbau = QLatin1Char('0');
    const QLatin1Char Z('0');
    // A copy is padded here, so gwflur itself keeps its unpadded text, unlike the fields handed to
    // L and R directly.
    QString gw = gwflur.trimmed();

    // Each entry starts at column 14, and its widths must agree with the column numbers in
    // sepdateilesen. In the first one koordsystem is column 14, koordfindung 15, rechtswert 16 to
    // 22 and hochwert 23 to 29; the 15 blanks after hoehezuNN cover 39 to 53, which puts
    // aufschlussart at 54. Changing a width here moves the fields behind it and needs the same
    // change there.
    const QString k[kKopfzeilen] = {
        QString(koordsystem) + koordfindung + L(rechtswert, 7, Z) + L(hochwert, 7, Z) + hoehensystem +
            hoehenfindung + L(hoehezuNN, 7) + QString(15, B) + L(aufschlussart, 2) + messverfahren +
            datensicherheit + R(dateihinweise, 15) + R(aufschlussbez, 8),
        B + R(namederbohrung, 40),
        B + R(ortderbohrung, 40),
        B + R(namedertk25, 40),
        B + R(auftraggeber, 40) + QString(5, B) + kopfok + schichtok,
        B + R(projekt, 40) + B + R(autor, 18),
        B + R(bohrzweck, 40),
        B + R(bohrzeitvon, 8) + B + R(bohrzeitbis, 8) + B + R(z08datumderbearbeitung, 8) + B +
            R(bearbeiter, 18),
        B + R(bohrlochmessungen, 40),
        B + R(esurveyvon, 4) + B + R(esurveybis, 4) + B + R(natgamvon, 4) + B + R(natgambis, 4) + B +
            R(flowmvon, 4) + B + R(flowmbis, 4) + B + R(kallogvon, 4) + B + R(kallogbis, 4),
        B + R(sonstigemessungen, 40),
        B + R(bohrfirma, 40),
        B + R(bohrverfahren, 40) + B + RT(endteufe, 5) + B + RT(enddurchmesser, 5) + B + RT(anzahlstufen, 2) +
            B + ausbau,
        B + R(materialausbau, 37) + L(filter1von, 5) + L(filter1bis, 5) + R(filter1nw, 4) + R(filter1mat, 14),
        B + L(filter2von, 5) + B + L(filter2bis, 5) + B + R(filter2nw, 4) + B + R(filter2mat, 14),
        B + L(filter3von, 5) + B + L(filter3bis, 5) + B + R(filter3nw, 4) + B + R(filter3mat, 14) + B +
            R(anzweiterfilter, 2),
        B + L(wspr1von, 5) + L(wspr1bis, 5) + L(kies1von, 5) + L(kies1bis, 5) + nullzu(mfachkies1, B) +
            L(wspr2von, 5) + L(wspr2bis, 5) + L(kies2von, 5) + L(kies2bis, 5) + nullzu(mfachkies2, B) +
            L(wspr3von, 5) + L(wspr3bis, 5) + L(kies3von, 5) + L(kies3bis, 5) + nullzu(mfachkies3, B) +
            R(anzweitwspr, 2),
        B + L(pfil1von, 5) + B + L(pfil1bis, 5) + B + R(pfil1mat, 17) + B + L(pfil2von, 5) + B +
            L(pfil2bis, 5) + B + R(pfil2mat, 17),
        B + L(pfil3von, 5) + B + L(pfil3bis, 5) + B + R(pfil3mat, 17) + B + R(anzweitpfil, 2),
        B + L(gw, 5) + B + R(datumdergwmessung, 8) + B + nullzu(pumpversuch, Z) + B + R(ruhegwugok, 6) + B +
            R(entnahmeinm3, 5) + B + R(beixxmabsenkung, 6) + R(archivnrpumpv, 6) + B +
            nullzu(wasseranalyse, B),
        R(z21datumderbearbeitung, 6) + R(nummerdertk5, 7) + wertigkeit + R(lfdnr, 4) + R(abisz, 2) +
            R(namejahrderinterpretation, 15) + R(archivnr, 6) + R(idoel, 12) + R(erlaubnisnummer, 6) +
            R(gebiet, 2),
        L(geogrlaenge, 10) + L(geogrbreite, 10) + R(messbezpktbez, 20) + R(hoehempzumgel, 7) +
            R(abwendteuferechts, 7) + R(abwendteufehoch, 7),
        L(geogrlaengeendteufe, 10) + L(geogrbreiteendteufe, 10) + R(z23bearbeiterfirma, 40),
        R(z24bearbeiter1, 17) + R(datumbearbeitung1, 6) + B + R(z24bearbeiter2, 17) + R(datumbearbeitung2, 6),
        R(abweichungbexxxxm, 8) + R(abweichstrecke, 7) + L(azimut, 6) + R(teufenverlust, 7) +
            R(gemeindekennzahl, 14) + R(z25zweckderbohrung, 4),
    };
    for (int i = 0; i < kKopfzeilen; ++i) {
        QString zeile = praefix + izeile(zaehler) + k[i];
        if (i < 21)
            rfuell(zeile, B, kSpalten);
        f.writeLine(zeile);
        ++zaehler;
    }
    // schreibeschicht counts up before it writes, so starting from -1 gives the first layer line
    // the number 0 + 100 = 100.
    anzahlsch = -1;
}

// Writes one layer record, spread over as many 80-column lines as it needs. No "$" is added here,
// although sepdateilesen ends a record at that sign, so the text has to bring it along. While
// writing, anzahlsch counts physical lines; after reading it holds the number of records.
void tsepdat::schreibeschicht(TextFileWriter& f, const QString& text)
{
    ++anzahlsch;
    lfuell(tk, QLatin1Char('0'), 4);
    lfuell(arnum, QLatin1Char('0'), 4);
    const QString praefix = tk + typkuerzel() + arnum;
    QString t = text;
    // Repeated because a removal can bring a new pair together: "##,," first becomes "#," and only
    // the second pass empties it.
    while (t.contains(QStringLiteral("#,")))
        t.remove(QStringLiteral("#,"));
    while (t.contains(QStringLiteral(",#")))
        t.remove(QStringLiteral(",#"));
    QString zeile = praefix + QString::number(anzahlsch + kErsteSchicht) + t;
    for (;;) {
        QString rest;
        if (zeile.size() > kSpalten) {
            rest = zeile.mid(kSpalten);
            zeile.truncate(kSpalten);
        }
        f.writeLine(zeile);
        if (rest.isEmpty())
            break;
        // Continuation lines use up numbers too, so the next record goes on after the last
        // physical line. The reader counts the same way.
        ++anzahlsch;
        zeile = praefix + QString::number(anzahlsch + kErsteSchicht) + rest;
    }
}

// Reads the comment and the head lines into a local array first, then spreads them over the fields
// by column and finally collects the layer records. The type in columns 5 and 6 is not evaluated
// here; sepdateichecken sets artderdatei beforehand.
bool tsepdat::sepdateilesen(TextFileReader& f)
{
    anzahlsch = 0;
    const QString kommentar = f.readLine();
    QString k[kKopfzeilen];
    for (QString& z : k) {
        z = f.readLine();
        // Short lines are filled up so that the single-character accesses through spalte() below
        // stay inside the string.
        rfuell(z, B, kSpalten);
    }
    // Up to this point only anzahlsch has changed. A file that fails within its head therefore
    // leaves the head fields and layers as they were.
    if (f.hasError())
        return false;
    nullsetzen(NEIN);
    // nullsetzen has just set the layer flags to NEIN. This loop turns them to JA, so layers the
    // file does not fill end up empty but with JA.
    for (int i = 1; i <= kSepZeilenMax; ++i)
        sepaufnull(i, JA);
    comment = kommentar;
    tk = spalten(k[0], 1, 4);
    arnum = spalten(k[0], 7, 4);

    const QString& z1 = k[0];
    koordsystem = spalte(z1, 14);
    koordfindung = spalte(z1, 15);
    rechtswert = spalten(z1, 16, 7);
    hochwert = spalten(z1, 23, 7);
    hoehensystem = spalte(z1, 30);
    hoehenfindung = spalte(z1, 31);
    hoehezuNN = spalten(z1, 32, 7);
    aufschlussart = spalten(z1, 54, 2);
    messverfahren = spalte(z1, 56);
    datensicherheit = spalte(z1, 57);
    dateihinweise = spalten(z1, 58, 15);
    aufschlussbez = spalten(z1, 73, 8);
    namederbohrung = spalten(k[1], 15, 40);
    ortderbohrung = spalten(k[2], 15, 40);
    namedertk25 = spalten(k[3], 15, 40);
    auftraggeber = spalten(k[4], 15, 40);
    kopfok = spalte(k[4], 60);
    schichtok = spalte(k[4], 61);
    projekt = spalten(k[5], 15, 40);
    autor = spalten(k[5], 56, 18);
    bohrzweck = spalten(k[6], 15, 40);
    bohrzeitvon = spalten(k[7], 15, 8);
    bohrzeitbis = spalten(k[7], 24, 8);
    z08datumderbearbeitung = spalten(k[7], 33, 8);
    bearbeiter = spalten(k[7], 42, 18);
    bohrlochmessungen = spalten(k[8], 15, 40);
    QString* messungen[] = {&esurveyvon, &esurveybis, &natgamvon, &natgambis,
                            &flowmvon,   &flowmbis,   &kallogvon, &kallogbis};
    // Four columns and one blank per value: i = 3 starts at 15 + 15 = 30 and fills natgambis.
    for (int i = 0; i < 8; ++i)
        *messungen[i] = spalten(k[9], 15 + 5 * i, 4);
    sonstigemessungen = spalten(k[10], 15, 40);
    bohrfirma = spalten(k[11], 15, 40);
    bohrverfahren = spalten(k[12], 15, 40);
    endteufe = spalten(k[12], 56, 5);
    enddurchmesser = spalten(k[12], 62, 5);
    anzahlstufen = spalten(k[12], 68, 2);
    ausbau = spalte(k[12], 71);
    materialausbau = spalten(k[13], 15, 37);
    filter1von = spalten(k[13], 52, 5);
    filter1bis = spalten(k[13], 57, 5);
    filter1nw = spalten(k[13], 62, 4);
    filter1mat = spalten(k[13], 66, 14);
    filter2von = spalten(k[14], 15, 5);
    filter2bis = spalten(k[14], 21, 5);
    filter2nw = spalten(k[14], 27, 4);
    filter2mat = spalten(k[14], 32, 14);
    filter3von = spalten(k[15], 15, 5);
    filter3bis = spalten(k[15], 21, 5);
    filter3nw = spalten(k[15], 27, 4);
    filter3mat = spalten(k[15], 32, 14);
    anzweiterfilter = spalten(k[15], 47, 2);
    QString* sperren[] = {&wspr1von, &wspr1bis, &kies1von, &kies1bis, &wspr2von, &wspr2bis,
                          &kies2von, &kies2bis, &wspr3von, &wspr3bis, &kies3von, &kies3bis};
    QChar* mfach[] = {&mfachkies1, &mfachkies2, &mfachkies3};
    // A group takes 21 columns, four values of five and one character. For g = 1 and i = 2 the
    // start is 15 + 21 + 10 = 46 and the target is sperren[6], kies2von; the character of that
    // group is in column 56.
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 4; ++i)
            *sperren[4 * g + i] = spalten(k[16], 15 + 21 * g + 5 * i, 5);
        *mfach[g] = spalte(k[16], 35 + 21 * g);
    }
    anzweitwspr = spalten(k[16], 78, 2);
    pfil1von = spalten(k[17], 15, 5);
    pfil1bis = spalten(k[17], 21, 5);
    pfil1mat = spalten(k[17], 27, 17);
    pfil2von = spalten(k[17], 45, 5);
    pfil2bis = spalten(k[17], 51, 5);
    pfil2mat = spalten(k[17], 57, 17);
    pfil3von = spalten(k[18], 15, 5);
    pfil3bis = spalten(k[18], 21, 5);
    pfil3mat = spalten(k[18], 27, 17);
    anzweitpfil = spalten(k[18], 45, 2);
    gwflur = spalten(k[19], 15, 5);
    datumdergwmessung = spalten(k[19], 21, 8);
    pumpversuch = spalte(k[19], 30);
    ruhegwugok = spalten(k[19], 32, 6);
    entnahmeinm3 = spalten(k[19], 39, 5);
    beixxmabsenkung = spalten(k[19], 45, 6);
    archivnrpumpv = spalten(k[19], 51, 6);
    wasseranalyse = spalte(k[19], 58);
    z21datumderbearbeitung = spalten(k[20], 14, 6);
    nummerdertk5 = spalten(k[20], 20, 7);
    wertigkeit = spalte(k[20], 27);
    lfdnr = spalten(k[20], 28, 4);
    abisz = spalten(k[20], 32, 2);
    namejahrderinterpretation = spalten(k[20], 34, 15);
    archivnr = spalten(k[20], 49, 6);
    idoel = spalten(k[20], 55, 12);
    erlaubnisnummer = spalten(k[20], 67, 6);
    gebiet = spalten(k[20], 73, 2);
    geogrlaenge = spalten(k[21], 14, 10);
    geogrbreite = spalten(k[21], 24, 10);
    messbezpktbez = spalten(k[21], 34, 20);
    hoehempzumgel = spalten(k[21], 54, 7);
    abwendteuferechts = spalten(k[21], 61, 7);
    abwendteufehoch = spalten(k[21], 68, 7);
    geogrlaengeendteufe = spalten(k[22], 14, 10);
    geogrbreiteendteufe = spalten(k[22], 24, 10);
    z23bearbeiterfirma = spalten(k[22], 34, 40);
    z24bearbeiter1 = spalten(k[23], 14, 17);
    datumbearbeitung1 = spalten(k[23], 31, 6);
    z24bearbeiter2 = spalten(k[23], 38, 17);
    datumbearbeitung2 = spalten(k[23], 55, 6);
    abweichungbexxxxm = spalten(k[24], 14, 8);
    abweichstrecke = spalten(k[24], 22, 7);
    azimut = spalten(k[24], 29, 6);
    teufenverlust = spalten(k[24], 35, 7);
    gemeindekennzahl = spalten(k[24], 42, 14);
    z25zweckderbohrung = spalten(k[24], 56, 4);
    kommazupunkt(gwflur);

    // Layer records: physical lines joined up to the "$" that ends each.
    // The line number after the ten-column prefix runs on from 100 over all
    // physical lines; beyond 999 it has four digits, so it is removed by its
    // known value rather than by a fixed width.
    int nummer = kErsteSchicht;
    int j = 0;
    while (!f.atEnd() && j < kSepZeilenMax) {
        QString satz;
        bool ende = false;
        while (!ende && !f.atEnd()) {
            const QString zeile = f.readLine();
            const QString n = QString::number(nummer);
            int weg = 13;
            if (zeile.mid(10, n.size()) == n)
                weg = 10 + int(n.size());
            satz += zeile.mid(weg);
            ++nummer;
            // The "$" stays in satz and thus in the stored layer. The number is counted up for
            // blank lines as well, to keep step with the physical lines.
            ende = zeile.contains(QLatin1Char('$'));
        }
        // A last record without "$" is taken when it holds text; blank lines
        // after the last record are not a record.
        if (ende || !satz.trimmed().isEmpty()) {
            ++j;
            sep[j] = satz;
            mitsep[j] = JA;
        }
    }
    anzahlsch = j;
    zuvieleschichten = false;
    // Once the table is full, the remaining lines are read only until one holds text. Blank lines
    // at the end of the file do not count as too many layers.
    while (j == kSepZeilenMax && !zuvieleschichten && !f.atEnd())
        zuvieleschichten = !f.readLine().trimmed().isEmpty();
    return !f.hasError();
}

// Lets the user choose a file and derives artderdatei from its first head line, without reading
// any contents into the fields; that is left to sepdateiladen, which opens dateiname again.
bool tsepdat::sepdateichecken()
{
    if (!dateioeffnendialog(dateipfad, dateiname))
        return false;
    dateipfad = dateiname;
    TextFileReader f;
    QString zeile1;
    if (f.open(dateiname, TextEncoding::Oem)) {
        f.readLine();
        zeile1 = f.readLine();
    }
    // Covers a file that did not open as well as one without a second line, since zeile1 stays
    // empty in both cases.
    if (zeile1.isEmpty()) {
        fehlerformat();
        return false;
    }
    const QString code = zeile1.mid(4, 2);
    const struct {
        const char* kuerzel;
        tartderdatei art;
    } typen[] = {{"IG", ig_}, {"GE", ge_}, {"SE", se_}, {"HY", hy_}, {"BV", bv_}};
    for (const auto& t : typen) {
        if (code == QLatin1String(t.kuerzel)) {
            artderdatei = t.art;
            return true;
        }
    }
    // A line starting with "1" is accepted without a known type code; artderdatei then keeps its
    // previous value.
    if (zeile1.startsWith(QLatin1Char('1')))
        return true;
    fehlerformat();
    return false;
}

bool tsepdat::sepdateiladen()
{
    TextFileReader f;
    const bool gelesen = f.open(dateiname, TextEncoding::Oem) && sepdateilesen(f);
    if (!gelesen) {
        // A file that cannot be opened or ends inside its head is not taken;
        // the user learns why nothing was read.
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|") + dateiname + QLatin1Char('|'),
                          QStringLiteral("   OK   |"), 0, 1);
        return false;
    }
    // Too many layers only cause a warning: the first kSepZeilenMax records are kept and the
    // result is still true.
    if (zuvieleschichten)
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu viele Schichten !!|"),
                          QStringLiteral("   OK   |"), 0, 1);
    return gelesen;
}

// Asks for the name, opens f and writes the head. On success f is left to the caller, who adds the
// layers with schreibeschicht; the result therefore says nothing about the layer lines.
bool tsepdat::sepdateispeichern(TextFileWriter& f, const QString& vorschlag)
{
    // A dot anywhere in dateiname, even in a folder name, replaces it with vorschlag carrying the
    // type code as extension, ".HY" for hy_. A name without a dot goes into the dialog as it is.
    if (dateiname.contains(QLatin1Char('.'))) {
        const QString ext = extensionPart(vorschlag);
        dateiname = vorschlag.left(vorschlag.size() - ext.size()) + QLatin1Char('.') + typkuerzel();
        dateipfad = dateiname;
    }
    if (!dateispeicherndialog(dateipfad, dateiname))
        return false;
    dateipfad = dateiname;
    if (!oeffnetextschreiben(f, dateiname, TextEncoding::Oem))
        return false;
    sepkopfzeilenschreiben(f);
    return !f.hasError();
}
