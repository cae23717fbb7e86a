/*
 * Turns the lines of a document file into bytes and back, and maps identification lines to dataset
 * versions. The writer's text, number and byte lines take their space from one growing buffer
 * through platz and end in zeileende, which counts the line; textzeilen hands the same buffer to
 * another writer instead. The reader passes lines on from its text reader and, once an error is
 * set, gives empty or zero values without reading further. Zeilenwerte splits one line into values
 * and reports failures back to the reader it came from, which therefore has to outlive it.
 */
#include "app/dokumentdatei.h"

#include "base/zahlen.h"
#include "platform/encoding.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

/// One accepted identification line and the dataset version it stands for.
struct Kennung {
    const char* zeile; ///< the line
    int version;       ///< its dataset version
};

// The fourteen lines of the first releases (versions 0 to 13) are not
// recorded anywhere we could take them from; such files are refused.
const std::vector<Kennung>& kennungen()
{
    static const std::vector<Kennung> liste = [] {
        std::vector<Kennung> l = {
            {"QUOR-Version 4.3", 14},   {"QUOR-Version 4.31", 15}, {"QUOR-Version 4.33", 16},
            {"QUOR-Version 4.4", 16},   {"QUOR-Version 4.41", 17}, {"QUOR-Version 4.42", 18},
            {"QUOR-Version 4.43", 19},  {"QUOR-Version 4.44", 20}, {"QUOR-Version 4.440", 21},
            {"QUOR-Version 4.45", 22},  {"QUOR-Version Datensatzversion 23", 23},
        };
        // The table holds bare pointers, so the bytes behind them must live as long as the table,
        // which is static too.
        static std::vector<QByteArray> texte; // keeps the generated lines alive
        // Six lines for versions 24 to 29 and twenty-two for 30 to 51.
        texte.reserve(6 + 22);
        for (int v = 24; v <= 29; ++v) {
            texte.push_back("QUOR-Version Dtsz " + QByteArray::number(v));
            l.push_back({texte.back().constData(), v});
        }
        // The upper bound goes with kAktuelleDatensatzversion and kKzqKennung: a version above it
        // would be written but come back as -1.
        for (int v = 30; v <= 51; ++v) {
            texte.push_back("QUOR-Dtszv " + QByteArray::number(v));
            l.push_back({texte.back().constData(), v});
        }
        return l;
    }();
    return liste;
}

qsizetype g_letztegroesse = 4096; // bytes of the last document written

bool istTrenner(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('#'); }

} // namespace

int kennungzuversion(const QString& zeile)
{
    // Only the whole line matches, exactly: "QUOR-Version 4.44" is 20 but "QUOR-Version 4.440" is
    // 21, so comparing prefixes or numbers would mix them up.
    for (const Kennung& k : kennungen())
        if (zeile == QLatin1String(k.zeile))
            return k.version;
    return -1;
}

QStringList akzeptiertekennungen()
{
    QStringList l;
    for (const Kennung& k : kennungen())
        l << QString::fromLatin1(k.zeile);
    return l;
}


KzqSchreiber::KzqSchreiber()
{
    // The size of the last document written, so that a document of the
    // same size is written without growing the buffer.
    m_daten.resize(g_letztegroesse);
}

KzqSchreiber::~KzqSchreiber() { g_letztegroesse = std::max(m_laenge, qsizetype(4096)); }

void KzqSchreiber::textzeilen(const std::function<void(TextFileWriter&)>& schreiben)
{
    m_daten.resize(m_laenge); // the room goes, the capacity stays
    TextFileWriter w;
    w.openMemory(m_daten);
    schreiben(w);
    m_zeilen += w.lineNumber();
    // The characters the writer could not hold join this file's.
    const QString& ohne = w.unmappedText();
    // These characters are already known to have no byte, so each is paired with a "?", the form
    // in which ohneplatz passes its text and bytes.
    ohneplatzmerken(ohne, QByteArray(ohne.size(), '?'), m_ohneplatz);
    // A last line the writer left open is ended as every other.
    if (m_daten.size() > m_laenge && !m_daten.endsWith('\n')) {
        m_daten += "\r\n";
        ++m_zeilen;
    }
    m_laenge = m_daten.size();
}

const QByteArray& KzqSchreiber::daten() const
{
    // Cuts off the spare room, so the next line written has to grow the buffer again. The
    // reference is to the live buffer, which later writes change.
    m_daten.resize(m_laenge);
    return m_daten;
}

char* KzqSchreiber::platz(qsizetype n)
{
    // At least doubling keeps regrowth rare: with 4090 of 4096 bytes used, 10 more give 8192,
    // while 10000 more give 14090. Growing may move the buffer, which ends the life of earlier
    // pointers.
    if (m_daten.size() - m_laenge < n)
        m_daten.resize(std::max(m_laenge + n, 2 * m_daten.size()));
    char* p = m_daten.data() + m_laenge;
    m_laenge += n;
    return p;
}

void KzqSchreiber::zeile(const QString& text)
{
    char* p = platz(text.size());
    platform::writeCp1252(text, p);
    ohneplatz(text, p);
    // Everything that uses p comes before zeileende, whose own call of platz may move the buffer.
    zeilenendeninnen(p, text.size());
    zeileende();
}

void KzqSchreiber::ohneplatz(const QString& text, const char* p)
{
    // A "?" may also be a genuine question mark of the text, so finding one only leads to the
    // closer look at text and bytes together.
    if (std::memchr(p, '?', size_t(text.size())))
        ohneplatzmerken(text, QByteArrayView(p, text.size()), m_ohneplatz);
}

void KzqSchreiber::ganzzahl(int wert)
{
    // The longest int, -2147483648, takes 11 characters; to_chars adds no terminating null, hence
    // the length passed on.
    char text[16];
    asciizeile(text, std::to_chars(text, text + sizeof text, wert).ptr - text);
}

void KzqSchreiber::real(double wert)
{
    char text[kFileRealLaenge];
    asciizeile(text, fileRealChars(wert, text));
}

void KzqSchreiber::oemzeile(const QString& text)
{
    char* p = platz(text.size());
    platform::writeCp850(text, p);
    ohneplatz(text, p);
    zeilenendeninnen(p, text.size());
    zeileende();
}

void KzqSchreiber::bytezeile(const QByteArray& bytes)
{
    char* p = platz(bytes.size());
    std::memcpy(p, bytes.constData(), size_t(bytes.size()));
    zeilenendeninnen(p, bytes.size());
    zeileende();
}

void KzqSchreiber::asciizeile(const char* text, qsizetype laenge)
{
    std::memcpy(platz(laenge), text, size_t(laenge));
    zeileende();
}

void KzqSchreiber::zeilenendeninnen(char* p, qsizetype n)
{
    // Replaced rather than removed, so the length stays: "a", CR, LF, "b" becomes "a", two blanks,
    // "b". A line end left inside would shift every later line for a reader that goes by position.
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] == '\r' || p[i] == '\n')
            p[i] = ' ';
}

void KzqSchreiber::zeileende()
{
    char* p = platz(2);
    p[0] = '\r';
    p[1] = '\n';
    ++m_zeilen;
}

KzqLeser::KzqLeser(const QByteArray& daten, const QString& dateiname)
{
    m_datei.openBytes(daten, dateiname, TextEncoding::Ansi);
}

KzqLeser::KzqLeser(std::unique_ptr<QIODevice> datei, const QString& dateiname, qsizetype stueck)
{
    m_datei.openStream(std::move(datei), dateiname, TextEncoding::Ansi, stueck);
}

QByteArray KzqLeser::bytezeile()
{
    QByteArray b;
    if (ok())
        m_datei.readRawLine(b);
    return b;
}

QByteArrayView KzqLeser::bytesicht()
{
    QByteArrayView b;
    if (ok())
        m_datei.readRawView(b);
    return b;
}

// The view is converted at once because the next read may invalidate it.
QString KzqLeser::zeile() { return platform::fromCp1252(bytesicht()); }

QString KzqLeser::oemzeile() { return platform::fromCp850(bytesicht()); }

Zeilenwerte KzqLeser::werte()
{
    return Zeilenwerte(*this, zeile());
}

int KzqLeser::ganzzahl()
{
    Zeilenwerte w = werte();
    return w.ganzzahl();
}

double KzqLeser::real()
{
    Zeilenwerte w = werte();
    return w.real();
}

void KzqLeser::ueberspringen(int n)
{
    for (int i = 0; i < n && ok(); ++i)
        bytesicht();
}

void KzqLeser::fehlermelden(const QString& was) { m_datei.setError(was); }

Zeilenwerte::Zeilenwerte(KzqLeser& leser, QString text) : m_leser(leser), m_text(std::move(text)) {}

QString Zeilenwerte::naechsterwert()
{
    const int n = int(m_text.size());
    // A run of separators counts as one: "12 # 7" gives "12" and then "7", so a value cannot be
    // left empty between two separators. Afterwards m_pos stands on the separator behind the
    // value, which rest relies on.
    while (m_pos < n && istTrenner(m_text.at(m_pos)))
        ++m_pos;
    const int start = m_pos;
    while (m_pos < n && !istTrenner(m_text.at(m_pos)))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}

int Zeilenwerte::ganzzahl()
{
    if (!m_leser.ok())
        return 0;
    const QString t = naechsterwert();
    int wert = 0;
    if (!parseFileInt(t, wert)) {
        m_leser.fehlermelden(ganzezahlerwartet(t));
        return 0;
    }
    return wert;
}

double Zeilenwerte::real()
{
    if (!m_leser.ok())
        return 0.0;
    const QString t = naechsterwert();
    double wert = 0;
    if (!parseFileReal(t, wert)) {
        m_leser.fehlermelden(zahlerwartet(t));
        return 0.0;
    }
    return wert;
}

int Zeilenwerte::farbwert()
{
    const int w = ganzzahl();
    // A failed ganzzahl gives 0, which passes this test, so its own error is the one reported.
    if (w < 0 || w > 255) {
        m_leser.fehlermelden(QStringLiteral("Farbwert außerhalb 0..255: %1").arg(w));
        return 0;
    }
    return w;
}

QString Zeilenwerte::rest()
{
    // Drops exactly one character, the separator: after the value 12 in "12  abc" the rest is "
    // abc", with the second blank kept. Called before any value is read, it would drop the line's
    // first character.
    if (m_pos < int(m_text.size()))
        return m_text.mid(m_pos + 1);
    return {};
}

bool Zeilenwerte::leer() const
{
    for (int i = m_pos; i < int(m_text.size()); ++i)
        if (!istTrenner(m_text.at(i)))
            return false;
    return true;
}
