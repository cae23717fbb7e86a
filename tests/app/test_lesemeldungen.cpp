// A cut document gave the same reader error in three wordings ("Ganze Zahl
// erwartet", "Ganzzahl erwartet", "Keine ganze Zahl"), and the other
// reasons of a refused value had variants of their own ("Keine Zahl",
// "Zahl fehlt", "Ungültige Zahl", ...). Every reader now gives one reason in
// one wording. The demo and every document of the corpus are cut off after
// lines and inside them, and have values replaced by text, and every reason
// a failed read gives is one of a small set of wordings, alone or followed
// by its detail.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/schriften.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusprogramm.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

/// Documents of the corpus: every shape once plain and once with edge values.
constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);
/// Cuts and replacements tried in each document.
constexpr int kVersuche = 150;

/// The reasons a failed read may give, whole. The kinds that every reader
/// meets (a value that is not the number or line it has to be, a value out
/// of its range, a count the table does not take) have one wording each,
/// followed by the text found (` statt "…"`) or the value.
const char* const kGruende[] = {
    R"(Unerwartetes Dateiende)",
    R"(Ganze Zahl erwartet( statt ".+")?)",
    R"(Zahl erwartet( statt ".+")?)",
    R"(Kennung erwartet( statt ".+")?)",
    R"(Zahl zu groß: \S+)",
    R"(Wert außerhalb -?\d+\.\.-?\d+: -?\d+)",
    R"(Farbwert außerhalb 0\.\.255: -?\d+)",
    R"(Ungültige Anzahl( der \S+)?( -?\d+| ".*")?( \(höchstens \d+\))?)",
    R"(Ungültiger Schalter -?\d+)",
    R"(Zu viele [^!]+( !)?)",
    R"(Zu wenige Werte)",
    // Lines, blocks and values of a shape of their own.
    R"((Kopfzeile|Rahmenzeile) fehlerhaft: .*)",
    R"((Schriftblock|Schriftwerte|Ebenenmasken|Zeichensatzliste|Zuordnung der (SEP-)?Langtexte) fehlerhaft)",
    R"(Datei ungeeignet)",
    R"(Ungültige (Stiftzeile|Farbe))",
    R"(Wertepaar erwartet)",
    R"(Bodenmuster: Farbe und Musterschalter erwartet)",
    R"(Schraffur \d+: Zahlen erwartet)",
    R"((Stift|Schalter|Füllfarbe) des (Inklinometers|Messwertdiagramms|Penetrologgerdiagramms) erwartet)",
    R"((Farbe|Schrittweite) der Messlatte erwartet)",
    R"(Zeichensatz .+ nicht geladen)",
    R"(Messwertdiagramme: unbekanntes Format)",
};

/// Whether a reason is one of kGruende; a block that cannot be read names
/// itself and the place in it or one of those reasons in brackets.
bool bekannt(const QString& grund)
{
    static const QRegularExpression block(QStringLiteral(R"(^Ungültiger Block: [^(]+?( \((.*)\))?$)"));
    static const QRegularExpression stelle(
        QStringLiteral(R"(^(Zeilen? \d+(-\d+)?|Klasse \d+|Polygon \d+)$)"));
    if (const QRegularExpressionMatch m = block.match(grund); m.hasMatch())
        return m.captured(2).isEmpty() || stelle.match(m.captured(2)).hasMatch() || bekannt(m.captured(2));
    for (const char* g : kGruende)
        if (QRegularExpression(QStringLiteral("^(?:") + QString::fromUtf8(g) + QStringLiteral(")$"))
                .match(grund)
                .hasMatch())
            return true;
    return false;
}

class Lesemeldungen : public korpus::ProgrammTest
{
};

} // namespace

TEST_F(Lesemeldungen, ACutOrDamagedDocumentNamesItsReasonInOneWording)
{
    // Each reason seen, with the first place that gave it.
    QMap<QString, QString> gesehen;
    const auto lesen = [&](const QByteArray& bytes, const QString& wo) {
        const Leseergebnis e = dokumentauslesen(bytes, QStringLiteral("schnitt.kzq"), false);
        if (e.ausgang == Leseausgang::Fehler && !gesehen.contains(e.fehler))
            gesehen.insert(e.fehler, wo + QStringLiteral(", line %1").arg(e.fehlerzeile));
    };
    // A value standing alone among blanks, tabs and "#".
    const QRegularExpression wert(QStringLiteral(R"((?<=^|[ \t#])[^ \t#]+(?=$|[ \t#]))"));
    korpus::Zufall z(4711);
    for (int k = 0; k < kDokumente; ++k) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        const QByteArray ganz = dokumentbytes();
        const QByteArrayList zeilen = ganz.split('\n');
        const qsizetype kennung = ganz.indexOf('\n') + 1;
        for (int v = 0; v < kVersuche; ++v) {
            const QString wo = QStringLiteral("document %1 try %2").arg(k).arg(v);
            switch (v % 3) {
            case 0: { // cut after a line end
                const qsizetype ende = ganz.indexOf('\n', kennung + z.bis(int(ganz.size() - kennung))) + 1;
                lesen(ganz.left(ende > 0 ? ende : ganz.size()), wo);
                break;
            }
            case 1: // cut inside a line
                lesen(ganz.left(kennung + z.bis(int(ganz.size() - kennung))), wo);
                break;
            case 2: { // one value of a line replaced by a word
                const qsizetype nr = 1 + z.bis(int(zeilen.size()) - 1);
                const QString zeile =
                    QString::fromLatin1(zeilen[nr]).chopped(zeilen[nr].endsWith('\r') ? 1 : 0);
                QList<QRegularExpressionMatch> treffer;
                for (auto it = wert.globalMatch(zeile); it.hasNext();)
                    treffer << it.next();
                if (treffer.isEmpty())
                    break;
                const QRegularExpressionMatch& m = treffer[z.bis(int(treffer.size()))];
                QByteArrayList geaendert = zeilen;
                geaendert[nr] =
                    (zeile.left(m.capturedStart()) + QStringLiteral("x1") + zeile.mid(m.capturedEnd()))
                        .toLatin1() +
                    "\r";
                lesen(geaendert.join('\n'), wo);
                break;
            }
            }
        }
    }
    for (auto it = gesehen.cbegin(); it != gesehen.cend(); ++it)
        EXPECT_TRUE(bekannt(it.key())) << it.key().toStdString() << " (" << it.value().toStdString() << ")";
    // The sweep reached the kinds it is about.
    for (const char* grund :
         {"Unerwartetes Dateiende", "Ganze Zahl erwartet statt \"", "Zahl erwartet statt \""})
        EXPECT_TRUE(std::any_of(gesehen.keyBegin(), gesehen.keyEnd(), [grund](const QString& g) {
            return g.startsWith(QString::fromUtf8(grund));
        })) << grund;
}
