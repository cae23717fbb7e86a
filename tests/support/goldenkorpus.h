#pragma once
// Large golden files, kept gzip-compressed in tests/data/<folder>/<name>.gz:
// the results of a routine over a generated corpus, pinned before the
// routine is tuned for speed. QUOR_UPDATE_GOLDENS=1 rewrites the file
// instead (tools/update_golden_traces.sh); `zcat` shows it.
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace goldenkorpus
{

/// The path of the golden file.
inline QString pfad(const QString& ordner, const QString& name)
{
    return QStringLiteral(QUOR_TEST_DATA_DIR "/") + ordner + QLatin1Char('/') + name + QStringLiteral(".gz");
}

/// The unpacked bytes of a gzip file; false when it cannot be read.
inline bool lesen(const QString& datei, QByteArray& bytes)
{
    gzFile f = gzopen(datei.toLocal8Bit().constData(), "rb");
    if (!f)
        return false;
    char puffer[1 << 16];
    int n = 0;
    while ((n = gzread(f, puffer, sizeof puffer)) > 0)
        bytes.append(puffer, n);
    const bool ok = n == 0;
    gzclose(f);
    return ok;
}

/// Writes the bytes as a gzip file; false on an error.
inline bool schreiben(const QString& datei, const QByteArray& bytes)
{
    gzFile f = gzopen(datei.toLocal8Bit().constData(), "wb9");
    if (!f)
        return false;
    const bool ok = gzwrite(f, bytes.constData(), unsigned(bytes.size())) == int(bytes.size());
    return gzclose(f) == Z_OK && ok;
}

/// Shortens a corpus whose documents share much: a section (a line that
/// starts with `abschnitt` and the lines up to the next section or
/// document heading "### ") that stands word for word in an earlier
/// document is written as its heading followed by " = as in " and that
/// document's heading. Nothing is lost: a section that changes no longer
/// matches and is written whole.
inline QByteArray verdichten(const QByteArray& text, const QByteArray& abschnitt)
{
    QByteArray r, dokument, abschnittstext;
    QHash<QByteArray, QByteArray> frueher; // section -> the document it stood in first
    auto abschliessen = [&] {
        if (abschnittstext.isEmpty())
            return;
        const auto it = frueher.constFind(abschnittstext);
        if (it == frueher.cend()) {
            frueher.insert(abschnittstext, dokument);
            r += abschnittstext;
        } else {
            r += abschnittstext.left(abschnittstext.indexOf('\n')) + " = as in " + *it + '\n';
        }
        abschnittstext.clear();
    };
    for (qsizetype a = 0; a < text.size();) {
        qsizetype e = text.indexOf('\n', a);
        if (e < 0)
            e = text.size() - 1;
        const QByteArray zeile = text.mid(a, e + 1 - a);
        a = e + 1;
        if (zeile.startsWith("### ")) {
            abschliessen();
            dokument = zeile.chopped(1).mid(4);
            r += zeile;
        } else if (zeile.startsWith(abschnitt)) {
            abschliessen();
            abschnittstext = zeile;
        } else if (!abschnittstext.isEmpty()) {
            abschnittstext += zeile;
        } else {
            r += zeile;
        }
    }
    abschliessen();
    return r;
}

/// Compares `text` (lines ended by a line feed) with the golden file. A
/// heading is a line that starts with one of `ueberschriften` (for example
/// "### " for a document of the corpus, "object " for an object of a
/// trace): the failure names the first differing line with its number and
/// the last heading of each kind above it, so that it says which document,
/// object or row went another way.
inline void vergleichen(const QString& ordner, const QString& name, const QByteArray& text,
                        const QByteArrayList& ueberschriften)
{
    const QString datei = pfad(ordner, name);
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(schreiben(datei, text)) << "cannot write " << datei.toStdString();
        return;
    }
    QByteArray golden;
    ASSERT_TRUE(lesen(datei, golden)) << "missing golden " << datei.toStdString()
                                      << " (run tools/update_golden_traces.sh)";
    if (golden == text)
        return;
    const QByteArrayList g = golden.split('\n');
    const QByteArrayList t = text.split('\n');
    qsizetype i = 0;
    while (i < g.size() && i < t.size() && g[i] == t[i])
        ++i;
    std::string wo;
    for (const QByteArray& u : ueberschriften)
        for (qsizetype k = std::min(i, t.size() - 1); k >= 0; --k)
            if (t[k].startsWith(u)) {
                wo += "\n  under:  " + t[k].toStdString() + " (line " + std::to_string(k + 1) + ")";
                break;
            }
    ADD_FAILURE() << "differs from " << datei.toStdString() << " at line " << i + 1 << wo
                  << "\n  golden: " << (i < g.size() ? g[i].toStdString() : std::string("(end)"))
                  << "\n  now:    " << (i < t.size() ? t[i].toStdString() : std::string("(end)"))
                  << "\n  (" << g.size() << " golden lines, " << t.size() << " now)";
}

/// The share of a corpus that one of several side-by-side runs takes: the
/// environment variable `variable` reads "k/n" for every n-th document
/// from the k-th; unset, the whole corpus.
inline void anteil(const char* variable, int& teil, int& teile)
{
    teil = 0;
    teile = 1;
    const QByteArrayList t = qgetenv(variable).split('/');
    if (t.size() == 2 && t[1].toInt() > 0) {
        teil = t[0].toInt();
        teile = t[1].toInt();
    }
}

} // namespace goldenkorpus
