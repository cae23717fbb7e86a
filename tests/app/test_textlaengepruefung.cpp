// What the user types into a text field is what the document keeps. A walk
// through the dialogs of every command types a marked text into each text
// field it sees, closes the dialogs with OK, and looks for the text in the
// document as the writer makes it: the text must stand there as the field
// showed it (a field that refuses more characters than it takes is fine:
// the user sees where it stops), and the document must read back to the
// same bytes. The texts are long ones, umlauts, blanks at the ends and the
// characters lines and messages use as separators.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

/// One kind of text typed into every field of a walk.
struct Textart {
    const char* name;
    /// The text typed into the field with marker `m` (the marker stands in
    /// it as it is, so that the text can be found in the document).
    QString (*text)(const QString& m);
};

/// 300 characters in blocks of ten, each block starting with its letter:
/// where a cut text stops shows at a glance.
QString langertext(const QString& m)
{
    QString t = m;
    for (int i = 0; t.size() < 300; ++i)
        t += QChar(u'A' + i % 26) + QStringLiteral("123456789");
    return t.left(300);
}
QString umlaute(const QString& m) { return m + QStringLiteral(" Äöü ß äÖÜ"); }
QString raender(const QString& m) { return QLatin1Char(' ') + m + QStringLiteral(" x  y "); }
QString trenner(const QString& m) { return m + QStringLiteral(" a|b;c\td"); }

const Textart kTextarten[] = {
    {"Lang", langertext},
    {"Umlaute", umlaute},
    {"Raender", raender},
    {"Trenner", trenner},
};

// Fields whose text the document keeps otherwise than typed, by a rule of
// the program's own (command > buttons: "dialog": field, as the failure
// names it), one comment each. None is known.
const QSet<QString>& ausnahmen()
{
    static const QSet<QString> liste = {};
    return liste;
}

using rundgang::bricht;
using rundgang::istknopf;

/// The buttons that close a dialog and keep what it holds.
bool uebernimmt(const QString& text)
{
    static const QRegularExpression knopf(
        QStringLiteral("^(OK|fertig|Done|Ende|End|Close|Schließen|zur Menüleiste|to the menu bar)$"),
        QRegularExpression::CaseInsensitiveOption);
    return knopf.match(rundgang::knopftext(text)).hasMatch();
}

/// Closes a dialog keeping what it holds: OK (or the like), else the
/// default button, else cancel, else Escape. With `abbrechen` (a dialog that
/// came back again and again: it refuses the text) it cancels.
void uebernehmen(platform::TemplateDialog& d, bool abbrechen = false)
{
    for (int c : d.ids())
        if (abbrechen && !d.isEnded() && istknopf(d.type(c)) && bricht(d.text(c)) && d.isEnabled(c))
            d.click(c);
    if (abbrechen && !d.isEnded())
        d.pressEscape();
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && uebernimmt(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
            d.click(c);
    for (int c : d.ids())
        if (!d.isEnded() && d.isDefaultButton(c) && d.isEnabled(c) && d.isVisible(c) && !bricht(d.text(c)))
            d.click(c);
    for (int c : d.ids())
        if (!d.isEnded() && istknopf(d.type(c)) && bricht(d.text(c)) && d.isEnabled(c))
            d.click(c);
    if (!d.isEnded())
        d.pressEscape();
}

/// Whether an edit of `d` takes a text (not a number): the builders and the
/// record engine know the kind of their fields; in other dialogs a field
/// that shows a number is taken as a number field.
bool textfeld(const platform::TemplateDialog& d, int id)
{
    if (d.type(id) != platform::DialogControlType::Edit || d.isPassword(id) || !d.isEnabled(id) ||
        !d.isVisible(id))
        return false;
    const int n = id - 100;
    for (const DialogBuilder* b : {static_cast<const DialogBuilder*>(offenerdiajobu),
                                   static_cast<const DialogBuilder*>(offenerdiagibu)})
        if (b && b->gethhwnd() == &d)
            return n >= 1 && n <= b->getanza() && b->control(n).art == 4;
    bool zahl = false;
    QString(d.text(id)).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
    if (dialog && n >= 1 && n <= dialog->anz && dialog->a[n].art >= 2 && dialog->a[n].art <= 4)
        return dialog->a[n].art == 4 && !zahl;
    return !zahl && !d.text(id).trimmed().isEmpty();
}

/// The same text up to blanks at its ends and TABs kept as blanks (the
/// program's own rules for the texts it keeps).
bool gleichwertig(QString a, QString b)
{
    return a.replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed() ==
           b.replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed();
}

/// A text typed into a field: where, and what the field showed then.
struct Getippt {
    QString marke;   ///< "Q0042_": how the text is found in the document
    QString wo;      ///< command > buttons: dialog title: field
    QString getippt; ///< what was typed
    QString gezeigt; ///< what the field showed after it
    QString titel;   ///< the dialog's title
    int id = 0;      ///< the field
};

QString feldname(const platform::TemplateDialog& d, int id)
{
    // The text before the field in its row: its label.
    QString name;
    int abstand = 1 << 30;
    const platform::PixelRect f = d.rect(id);
    for (int c : d.ids()) {
        if (d.type(c) != platform::DialogControlType::Text &&
            d.type(c) != platform::DialogControlType::CheckBox)
            continue;
        const platform::PixelRect r = d.rect(c);
        if (std::abs(r.y - f.y) * 2 > std::max(f.height, 8) || r.x >= f.x)
            continue;
        if (f.x - r.x < abstand && !d.text(c).trimmed().isEmpty()) {
            abstand = f.x - r.x;
            name = d.text(c).trimmed();
        }
    }
    return QStringLiteral("#%1 \"%2\"").arg(id).arg(name);
}

/// What a marked text became in the document: empty when it stands there
/// as the field showed it (or is not in the document), else what is wrong.
QString pruefen(const Getippt& g, const QByteArray& bytes)
{
    const QByteArray marke = g.marke.toLatin1();
    QStringList fehler;
    for (qsizetype p = bytes.indexOf(marke); p >= 0; p = bytes.indexOf(marke, p + 1)) {
        const qsizetype ende = bytes.indexOf('\n', p);
        QByteArray rest = bytes.mid(p, ende < 0 ? -1 : ende - p);
        if (rest.endsWith('\r'))
            rest.chop(1);
        // The text from the marker on, with what stood before it.
        const qsizetype vor = g.gezeigt.indexOf(g.marke);
        const QString soll = g.gezeigt.mid(vor);
        QStringList erlaubt = {soll};
        // Blanks at the ends of a text are dropped as the program's fields
        // drop the padding of their starting texts.
        QString rechts = soll;
        while (rechts.endsWith(QLatin1Char(' ')))
            rechts.chop(1);
        if (rechts != soll)
            erlaubt << rechts;
        if (soll.contains(QLatin1Char('\t')))
            erlaubt << QString(soll).replace(QLatin1Char('\t'), QLatin1Char(' ')); // a TAB kept as a blank
        bool gut = false;
        for (const QString& s : erlaubt)
            for (const QByteArray& kodiert : {platform::toCp1252(s), platform::toCp850(s), s.toUtf8()})
                if (rest.startsWith(kodiert))
                    gut = true;
        if (gut && vor > 0 && !g.gezeigt.left(vor).trimmed().isEmpty() &&
            (p < vor || bytes.mid(p - vor, vor) != g.gezeigt.left(vor).toLatin1()))
            gut = false;
        if (!gut)
            fehler << QStringLiteral("kept as \"%1\"").arg(platform::fromCp1252(bytes.mid(p - 1, 1) + rest));
    }
    return fehler.join(QStringLiteral("; "));
}

class TextLaengePruefung : public ::testing::TestWithParam<Textart>
{
  protected:
    void SetUp() override
    {
        const QString ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        // Fields that name files write them here, not beside the tests.
        vorher = QDir::currentPath();
        QDir::setCurrent(ordner);
        programmstarten({});
        ASSERT_TRUE(rundgang::demoladen());
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        QDir::setCurrent(vorher);
    }
    QString vorher;
};

/// The walk: every command, once straight and once through each button of
/// its first dialog. Every dialog on the way gets the text typed into its
/// text fields before its button is pressed; the dialogs are closed with
/// OK. After each path the document's bytes are handed to `nachher` with
/// the texts typed on the path.
void tippen(const Textart& art,
            const std::function<void(const QString&, const std::vector<Getippt>&)>& nachher,
            QStringList& verloren, int tiefe = 2)
{
    int zaehler = 0;
    QSet<QString> gefolgt;
    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || rundgang::ausgelassen().contains(z.id))
            continue;
        std::deque<QStringList> offen = {QStringList()};
        while (!offen.empty()) {
            const QStringList pfad = offen.front();
            offen.pop_front();
            if (!rundgang::demoladen()) {
                ADD_FAILURE() << "the demo document does not load";
                return;
            }
            std::vector<Getippt> getippt;
            QHash<QString, int> wieder; // how often each dialog came on this path
            QStringList knoepfe;
            bool ende = false;
            for (int i = 0; i < 200; ++i)
                platform::queueResponder([&](platform::ModalRequest& r) -> int {
                    switch (r.kind) {
                    case platform::ModalKind::MessageBox:
                        return int(r.buttons.size());
                    case platform::ModalKind::Form:
                        if (r.object)
                            static_cast<platform::GridForm*>(r.object)->pressCloseBox();
                        return 0;
                    case platform::ModalKind::TemplateDialog:
                        break;
                    default:
                        return 0;
                    }
                    if (!r.object)
                        return 0;
                    auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                    if (++wieder[d.title()] > 3) {
                        uebernehmen(d, true);
                        return 0;
                    }
                    QString wo = QString::number(z.id);
                    for (const QString& k : knoepfe)
                        wo += QStringLiteral(" > ") + QString(k).remove(QLatin1Char('&')).trimmed();
                    wo += QStringLiteral(": \"") + d.title() + QLatin1Char('"');
                    // A dialog shown again on the path (after one of its
                    // buttons did its work) still shows what was typed.
                    const bool wiedergezeigt = wieder[d.title()] > 1;
                    if (wiedergezeigt)
                        for (const Getippt& g : getippt)
                            if (g.titel == d.title() && !gleichwertig(d.text(g.id), g.gezeigt))
                                verloren
                                    << g.wo + QStringLiteral(": shows \"") + d.text(g.id) +
                                           QStringLiteral("\" when the dialog comes back after a button");
                    for (int c : d.ids())
                        if (!wiedergezeigt && textfeld(d, c)) {
                            Getippt g;
                            g.marke = QStringLiteral("Q%1_").arg(++zaehler, 4, 10, QLatin1Char('0'));
                            g.wo = wo + QStringLiteral(": ") + feldname(d, c);
                            g.getippt = art.text(g.marke);
                            d.typeText(c, g.getippt);
                            g.gezeigt = d.text(c);
                            g.titel = d.title();
                            g.id = c;
                            getippt.push_back(g);
                        }
                    const int stufe = int(knoepfe.size());
                    if (!ende && stufe < pfad.size()) {
                        int knopf = 0;
                        for (int c : d.ids())
                            if (istknopf(d.type(c)) && d.text(c) == pfad[stufe] && d.isEnabled(c) &&
                                d.isVisible(c))
                                knopf = c;
                        if (knopf == 0) {
                            ende = true;
                            uebernehmen(d);
                            return 0;
                        }
                        knoepfe << pfad[stufe];
                        d.click(knopf);
                        if (!d.isEnded())
                            uebernehmen(d);
                        return 0;
                    }
                    if (!ende && pfad.size() + 1 < tiefe) {
                        QStringList sig;
                        for (int c : d.ids())
                            if (istknopf(d.type(c)))
                                sig << d.text(c);
                        if (!gefolgt.contains(sig.join(u'|'))) {
                            gefolgt.insert(sig.join(u'|'));
                            for (int c : d.ids())
                                if (istknopf(d.type(c)) && !uebernimmt(d.text(c)) && !bricht(d.text(c)) &&
                                    d.isEnabled(c) && d.isVisible(c))
                                    offen.push_back(pfad + QStringList{d.text(c)});
                        }
                    }
                    ende = true;
                    uebernehmen(d);
                    return 0;
                });
            befehlausfuehren(z.id);
            platform::clearResponders();
            QString weg = QString::number(z.id);
            for (const QString& k : pfad)
                weg += QStringLiteral(" > ") + QString(k).remove(QLatin1Char('&')).trimmed();
            if (!getippt.empty())
                nachher(weg, getippt);
        }
    }
}

} // namespace

TEST_P(TextLaengePruefung, EveryTextFieldKeepsWhatItShowsThroughSaveAndLoad)
{
    const Textart art = GetParam();
    QStringList anzeige, dokument, lesen;
    QSet<QString> gemeldet;
    int felder = 0, gefunden = 0;
    QStringList verloren;
    tippen(
        art,
        [&](const QString& weg, const std::vector<Getippt>& getippt) {
            const QByteArray erste = dokumentbytes();
            for (const Getippt& g : getippt) {
                ++felder;
                // The field shows what was typed, or its start when it takes fewer characters.
                if (!g.getippt.startsWith(g.gezeigt) && !gemeldet.contains(g.wo)) {
                    gemeldet.insert(g.wo);
                    anzeige << g.wo + QStringLiteral(": shows \"") + g.gezeigt + QLatin1Char('"');
                }
                if (erste.contains(g.marke.toLatin1()))
                    ++gefunden;
                const QString f = pruefen(g, erste);
                if (!f.isEmpty() && !ausnahmen().contains(g.wo) && !gemeldet.contains(g.wo)) {
                    gemeldet.insert(g.wo);
                    dokument << g.wo + QStringLiteral(": typed \"") + g.gezeigt + QStringLiteral("\", ") + f;
                }
            }
            const Leseergebnis e = dokumentauslesen(erste, QStringLiteral("intern"), false);
            if (e.ausgang != Leseausgang::Gelesen) {
                lesen << weg + QStringLiteral(": the saved document is refused: ") + e.fehler +
                             QStringLiteral(" line %1").arg(e.fehlerzeile);
                return;
            }
            // Read back line for line; a line of blanks read back empty is the
            // same empty text.
            const QByteArray zweite = dokumentbytes();
            const QList<QByteArray> a = erste.split('\n'), b = zweite.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i) && !(a.value(i).trimmed().isEmpty() &&
                                                  b.value(i).trimmed().isEmpty() && a.size() == b.size())) {
                    lesen << weg + QStringLiteral(": line %1 written as \"%2\", after reading as \"%3\"")
                                       .arg(i + 1)
                                       .arg(platform::fromCp1252(a.value(i).left(120)),
                                            platform::fromCp1252(b.value(i).left(120)));
                    break;
                }
        },
        verloren);
    std::cout << "[          ] " << felder << " fields typed, " << gefunden << " found in the document\n";
    EXPECT_GT(felder, 50) << "the walk reaches the text fields";
    EXPECT_TRUE(anzeige.isEmpty()) << anzeige.join(u'\n').toStdString();
    EXPECT_TRUE(dokument.isEmpty()) << dokument.size() << " fields:\n" << dokument.join(u'\n').toStdString();
    EXPECT_TRUE(lesen.isEmpty()) << lesen.join(u'\n').toStdString();
    EXPECT_TRUE(verloren.isEmpty()) << verloren.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texte, TextLaengePruefung, ::testing::ValuesIn(kTextarten),
                         [](const ::testing::TestParamInfo<Textart>& info) { return info.param.name; });
