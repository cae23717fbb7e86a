// The dialogs of the colour chooser as the user meets them, control by
// control: the soil-colour editor with its two pages, its colour buttons and
// their enabled state, the reorder dialog, the custom-colour dialog, and the
// colour files saved and loaded from those dialogs (refused files, the next
// file dialog's proposal, the folder a new chooser starts in).
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/farbverlauf.h"
#include "dialogs/diajobu.h"
#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/base/farbdialogfall.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::DialogControlType;
using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

// Builds a colour from plain ints. The casts keep the low eight bits, so 256 would become 0;
// callers pass values within 0..255.
rcolor_ext farbe(int r, int g, int b)
{
    rcolor_ext c;
    c.r = quint8(r);
    c.g = quint8(g);
    c.b = quint8(b);
    return c;
}

// Text form for failure messages; std::to_string promotes the bytes to int, so they come out as
// numbers and not as characters.
std::string zeige(const rcolor_ext& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Packs a colour with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the order in
// which the colour dialog's rgb value is compared here. (10, 11, 12) gives 0x0A0B0C. The program's
// own custom colours are unpacked with farbbytes before they go through this.
quint32 rrggbb(const rcolor_ext& c)
{
    return quint32(c.r) << 16 | quint32(c.g) << 8 | c.b;
}

/// One control of the builder dialog on show.
struct Steuer {
    int nr = 0; ///< builder number (id 100 + nr)
    QString text;
    // Builder kind of the control. The tests below rely on 1 for a text line, 7 for Abbruch, 8 for
    // OK, 9 for the other buttons, 10 for a colour swatch and 40 for a drop-down list.
    int art = 0;
    int x = 0, y = 0;
    rcolor_ext farbe{};    ///< colour of its swatch (a swatch button: of the swatch beside it)
    int fx = 0, fy = 0;    ///< where that swatch stands
    bool aktiv = true;     ///< enabled as the builder keeps it
    bool gezeigtaktiv = true; ///< enabled as the dialog shows it
};

/// What a builder dialog showed.
struct Bild {
    QString titel;
    std::vector<Steuer> steuer;
    QStringList rahmen; ///< frame captions, blanks at both ends aside

    // Finds the n-th control (1-based) whose text matches exactly, trailing blanks included: the
    // padding alone tells the editor's two "&speichern" buttons apart. n is counted down only on a
    // text match, because && stops before it otherwise. The pointer refers into `steuer`, so it is
    // valid only while this Bild lives and its vector is left alone; nullptr means no such
    // control.
    const Steuer* mit(const QString& text, int n = 1) const
    {
        for (const Steuer& s : steuer)
            if (s.text == text && --n == 0)
                return &s;
        return nullptr;
    }
    /// The colour buttons (kind 9 labelled with a number), in order.
    std::vector<Steuer> farbknoepfe() const
    {
        // The labels are padded, as in "51 ", so they are trimmed before the conversion. A label
        // such as "&OK" fails in toInt and drops out, and the test for kind 9 keeps out other
        // controls with a numeric text. The entries are copies and may outlive the Bild.
        std::vector<Steuer> k;
        for (const Steuer& s : steuer) {
            bool ok = false;
            s.text.trimmed().toInt(&ok);
            if (ok && s.art == 9)
                k.push_back(s);
        }
        return k;
    }
    QList<int> nummern() const
    {
        // Turns the padded labels into numbers, "51 " into 51, so that a page can be compared as a
        // plain list.
        QList<int> n;
        for (const Steuer& s : farbknoepfe())
            n << s.text.trimmed().toInt();
        return n;
    }
};

// Copies the state of the dialog on show. Texts, places and colours come from the global builder
// mydiajobu, the title and the displayed enabled state from the dialog itself, so it has to run
// while that dialog is the builder's current one. The result holds copies and can be examined
// after the dialog has closed.
Bild erfassen(TemplateDialog& d)
{
    Bild b;
    b.titel = d.title();
    // Builder numbers start at 1, and control i has the dialog id 100 + i.
    for (int i = 1; i <= mydiajobu->getanza(); ++i) {
        const rdiajobu& c = mydiajobu->control(i);
        Steuer s;
        s.nr = i;
        s.text = c.stri;
        s.art = c.art;
        s.x = c.x;
        s.y = c.y;
        // Colour and place are first taken from the control itself, which is what a swatch keeps;
        // a button standing right after a swatch has them replaced below.
        s.farbe = farbe(c.r, c.g, c.b);
        s.fx = c.x;
        s.fy = c.y;
        // A swatch button: the swatch is the control made just before it.
        if (c.art != 10 && i > 1 && mydiajobu->control(i - 1).art == 10) {
            // This is why the colour buttons can be checked by `farbe`, `fx` and `fy`, although
            // the colour belongs to a separate control.
            const rdiajobu& f = mydiajobu->control(i - 1);
            s.farbe = farbe(f.r, f.g, f.b);
            s.fx = f.x;
            s.fy = f.y;
        }
        // The two enabled states are kept apart so that a test notices when the builder's flag and
        // the displayed control disagree.
        s.aktiv = c.istaktiv;
        s.gezeigtaktiv = d.isEnabled(100 + i);
        b.steuer.push_back(s);
    }
    for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k)
        b.rahmen << mydiajobu->rahmen(k).txt.trimmed();
    return b;
}

/// Queues a responder for the next builder dialog: it is recorded in `bild`
/// (when given), `handeln` acts on it, and the control whose text is
/// `knopf` (exactly, blanks included) is clicked; an empty `knopf` presses
/// Escape.
void imdialog(std::shared_ptr<Bild> bild, const QString& knopf,
              std::function<void(TemplateDialog&, const Bild&)> handeln = {})
{
    // The responder runs later, when edit(), edit_solo() or umordnen() opens a dialog, so a test
    // queues its answers beforehand and in the order the dialogs will appear. Capturing by value
    // keeps the shared recorders and the handler alive until then.
    platform::queueResponder([=](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        // The picture is taken before `handeln` acts. A recorded Bild therefore shows the dialog
        // as it opened, without the choices made in it afterwards.
        const Bild b = erfassen(d);
        if (bild)
            *bild = b;
        if (handeln)
            handeln(d, b);
        // A click made by `handeln` may already have closed the dialog, as a click on a colour
        // button does. Pressing Escape or a further button would then hit a dialog that has ended.
        if (d.isEnded())
            return 0;
        if (knopf.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        const Steuer* s = b.mit(knopf);
        EXPECT_NE(s, nullptr) << "no control \"" << knopf.toStdString() << "\" in " << b.titel.toStdString();
        // EXPECT_NE only records the failure and carries on, so the pointer needs its own check
        // before it is used.
        if (s) {
            EXPECT_TRUE(d.click(100 + s->nr)) << knopf.toStdString();
        }
        return 0;
    });
}

/// A message box or a builder box as the user sees it: title, text lines,
/// button labels (blanks at both ends aside).
struct Meldung {
    ModalKind art = ModalKind::MessageBox;
    QString titel;
    QStringList zeilen;
    QStringList knoepfe;
};

/// Queues a responder for one message: it is recorded and its button `nr`
/// (1-based) pressed.
void meldung(std::shared_ptr<std::vector<Meldung>> log, int nr)
{
    // A message may arrive as a plain message box or as a dialog made by the builder. Both are
    // brought into the same Meldung, so the tests compare title, lines and labels without caring
    // which of the two came up.
    platform::queueResponder([=](ModalRequest& r) {
        Meldung m;
        m.art = r.kind;
        // Treats a run of bars and line ends as one break, so "a||b" and "a\r\nb" both give two
        // lines.
        const QRegularExpression trenner(QStringLiteral("[|\r\n]+"));
        if (r.kind == ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            m.titel = d.title();
            // Ids are collected alongside the labels in m.knoepfe, so button `nr` is the one whose
            // label stands at index nr - 1.
            std::vector<int> knoepfe;
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) {
                    // The ampersand marking the shortcut key and the padding are removed, so "&OK
                    // " is recorded as "OK".
                    m.knoepfe << d.text(id).remove(QLatin1Char('&')).trimmed();
                    knoepfe.push_back(id);
                } else if (t != DialogControlType::Anchor && !d.text(id).trimmed().isEmpty())
                    m.zeilen << d.text(id).trimmed();
            }
            // Recorded before the button is pressed, while the dialog's controls can still be
            // read.
            log->push_back(m);
            // A number outside the buttons found leaves the message with Escape instead of reading
            // past the end of the list.
            if (nr >= 1 && nr <= int(knoepfe.size()))
                d.click(knoepfe[size_t(nr - 1)]);
            else
                d.pressEscape();
            return 0;
        }
        m.titel = r.title;
        for (const QString& z : r.text.split(trenner, Qt::SkipEmptyParts))
            if (!z.trimmed().isEmpty())
                m.zeilen << z.trimmed();
        // One entry of r.buttons may hold several labels joined by bars, so each entry is split
        // again.
        for (const QString& k : r.buttons)
            for (const QString& t : k.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                if (!t.trimmed().isEmpty())
                    m.knoepfe << t.trimmed().remove(QLatin1Char('&'));
        log->push_back(m);
        // For a plain message box the returned 1-based number is the answer; the dialog branch
        // above answers by its click and returns 0.
        return nr;
    });
}

/// What a colour dialog was shown.
struct Farbdlg {
    bool gezeigt = false;
    QString titel;
    quint32 start = 0;
    std::array<quint32, 16> eigene{};
};

/// Queues a responder for the next colour dialog: recorded, `custom` may
/// change its custom colours, and it ends with `wahl` (none: cancelled).
void farbdlg(std::shared_ptr<Farbdlg> f, std::optional<quint32> wahl,
             std::function<void(std::array<quint32, 16>&)> custom = {})
{
    // Returns 0 for a cancelled dialog and 1 for an accepted one, in which case the chosen colour
    // is written back into the request.
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::ColorDialog);
        // The expectation above does not stop the responder. Without this return the cast below
        // would treat another kind of request object as a colour dialog's.
        if (r.kind != ModalKind::ColorDialog)
            return 0;
        auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
        // Recorded before `custom` runs, so `eigene` holds the custom colours that were offered
        // and not the changed ones.
        if (f) {
            f->gezeigt = true;
            f->titel = c->caption;
            f->start = c->rgb;
            f->eigene = c->custom;
        }
        // This happens before the look at `wahl`, so changes to the custom colours are written
        // into the request even when the dialog is then cancelled.
        if (custom)
            custom(c->custom);
        if (!wahl)
            return 0;
        c->rgb = *wahl;
        return 1;
    });
}

/// What a file dialog proposed.
struct Dateidlg {
    bool gezeigt = false;
    QString ordner;
    QString name;
};

// Queues a responder for the next file dialog: the proposed folder and name are recorded in `f`
// (when given) and `wahl` is returned as the one selected file. An empty `wahl` cancels. No file
// is touched here.
void dateidlg(std::shared_ptr<Dateidlg> f, const QString& wahl)
{
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::FileDialog);
        // Guards the cast below in the same way as in farbdlg, since the expectation alone does
        // not leave the function.
        if (r.kind != ModalKind::FileDialog)
            return 0;
        auto* q = static_cast<platform::FileDialogRequest*>(r.object);
        if (f) {
            f->gezeigt = true;
            f->ordner = q->directory;
            f->name = q->fileText;
        }
        if (wahl.isEmpty())
            return 0;
        q->selectedFiles = QStringList{wahl};
        return 1;
    });
}

/// The path a file dialog proposed: its name, taken in its folder when the
/// name has none.
QString vorschlag(const Dateidlg& f)
{
    // An absolute name wins over the folder; otherwise folder "/a/farben" and name "Color.ccc_"
    // give "/a/farben/Color.ccc_". cleanPath removes doubled separators and "..", so equal places
    // written differently compare equal.
    const QFileInfo n(f.name);
    if (n.isAbsolute())
        return QDir::cleanPath(f.name);
    return QDir::cleanPath(QDir(f.ordner).filePath(f.name));
}

// The pale colours a new chooser has in its first ten places, counted from 0 here: kBlass[0] is
// colour 1. The same first and tenth values appear as text in the test of the saved soil-colour
// file.
const rcolor_ext kBlass[10] = {farbe(255, 255, 210), farbe(181, 255, 181), farbe(255, 214, 172), farbe(222, 222, 222),
                               farbe(236, 236, 210), farbe(201, 141, 150), farbe(237, 233, 209), farbe(206, 255, 231),
                               farbe(225, 255, 255), farbe(200, 250, 255)};

using FarbDlgPruefBasis = FarbDialogFall;

} // namespace

// ---------------------------------------------------------------------------
// The soil-colour editor

using FarbDlgPruefEditor = FarbDlgPruefBasis;

TEST_F(FarbDlgPruefEditor, PageOneShowsEveryControlInItsPlaceWithTheColoursAndTheirEnabledState)
{
    // Twenty colours, four buttons a row, with the third argument as the editor's title. Twenty is
    // enough to split the colours into two pages, which makes page 1 end at colour 10.
    tfarbewaehlen w(20, 4, QStringLiteral("Torf"));
    bunt(w);
    // One disabled colour in the middle of a row and one at the end of the page; the loop further
    // down expects exactly these two to be off.
    w.defvorhanden(3, false);
    w.defvorhanden(10, false);
    auto b = std::make_shared<Bild>();
    imdialog(b, QStringLiteral("&OK       "));
    EXPECT_TRUE(w.edit());

    EXPECT_EQ(b->titel, QStringLiteral("Torf"));
    struct Platz {
        const char* text;
        int n;
        int art, x, y;
    };
    // Page 1 of 20 colours is 1..10, four a row: rows at 84, 112, 140.
    const int letztereihe = 84 + 2 * 28;
    // The controls below the colour rows hang on the last row: with it at 140 they stand at 208
    // and 236. With fewer or more rows they would move, while the buttons at y 0 and 56 stand
    // above the colours.
    const Platz plaetze[] = {
        {"&OK       ", 1, 8, 0, 0},
        {"&Abbruch  ", 1, 7, 150, 0},
        {"&speichern ", 1, 9, 0, 56},
        {"&laden     ", 1, 9, 150, 56},
        {"&vor       ", 1, 9, 300, 56},
        {"&umordnen  ", 1, 9, 450, 56},
        {"Farben 1-16 ==> Dialogbox", 1, 9, 0, letztereihe + 68},
        {"Farben 1-16 <== Dialogbox", 1, 9, 280, letztereihe + 68},
        {"&speichern      ", 1, 9, 0, letztereihe + 96},
        {"&laden          ", 1, 9, 150, letztereihe + 96},
        {"&Info           ", 1, 9, 300, letztereihe + 96},
    };
    for (const Platz& p : plaetze) {
        const Steuer* s = b->mit(QString::fromUtf8(p.text), p.n);
        // ASSERT ends the test here, because the lines below follow the pointer.
        ASSERT_NE(s, nullptr) << p.text;
        EXPECT_EQ(s->art, p.art) << p.text;
        EXPECT_EQ(s->x, p.x) << p.text;
        EXPECT_EQ(s->y, p.y) << p.text;
        EXPECT_TRUE(s->gezeigtaktiv) << p.text;
    }
    // The first page has no way back, so the button for it must be absent altogether and not
    // merely disabled.
    EXPECT_EQ(b->mit(QStringLiteral("&zurück    ")), nullptr);

    const auto knoepfe = b->farbknoepfe();
    ASSERT_EQ(knoepfe.size(), 10u);
    // Traced for colour 7: column (7 - 1) % 4 = 2 gives x 240, row (7 - 1) / 4 = 1 gives y 112.
    // Colour 10 lands at x 120, y 140.
    for (int i = 1; i <= 10; ++i) {
        const Steuer& k = knoepfe[size_t(i - 1)];
        // The label is the number padded to three characters, "1  " or "10 "; the blanks belong to
        // the text being compared.
        EXPECT_EQ(k.text, QString::number(i).leftJustified(3, QLatin1Char(' '))) << i;
        EXPECT_EQ(k.farbe, w.bodenfarben[i]) << i << ": " << zeige(k.farbe);
        EXPECT_EQ(k.fx, ((i - 1) % 4) * 120) << i;
        EXPECT_EQ(k.fy, 84 + ((i - 1) / 4) * 28) << i;
        // Both the builder's flag and the state on show must follow defvorhanden.
        const bool soll = i != 3 && i != 10;
        EXPECT_EQ(k.aktiv, soll) << i;
        EXPECT_EQ(k.gezeigtaktiv, soll) << i;
    }
    EXPECT_TRUE(b->rahmen.contains(QStringLiteral("Torf"))) << b->rahmen.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(b->rahmen.contains(QStringLiteral("Benutzerdefinierte Farben-Nr 1-16 in WINDOWS-Farb-Dialogbox")))
        << b->rahmen.join(QLatin1Char('/')).toStdString();
}

TEST_F(FarbDlgPruefEditor, PagesFollowTheNumberOfColours)
{
    // Page 2 starts at half the count, rounded down, plus one: 5 / 2 + 1 = 3 and 99 / 2 + 1 = 50.
    // Page 1 ends just before that only from 17 colours on. Below 17 it shows 16 buttons whatever
    // the count, so the two pages overlap: with 5 colours, 3 to 5 stand on both.
    struct Fall {
        int anzahl;
        int erste1, letzte1, erste2, letzte2;
    } faelle[] = {
        {5, 1, 16, 3, 5},      // below 17: the first page holds 16 buttons
        {16, 1, 16, 9, 16},    //
        {17, 1, 8, 9, 17},     // from 17 on: half and half
        {20, 1, 10, 11, 20},   //
        {99, 1, 49, 50, 99},   //
        {150, 1, 50, 51, 100}, // cut to 100
    };
    // Both ends are included; reihe(3, 5) is 3, 4, 5.
    auto reihe = [](int a, int z) {
        QList<int> l;
        for (int i = a; i <= z; ++i)
            l << i;
        return l;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        tfarbewaehlen w(f.anzahl, 8, QStringLiteral("Farben"));
        // The three pictures are page 1, page 2 after "&vor", and page 1 again after "&zurück".
        auto s1 = std::make_shared<Bild>(), s2 = std::make_shared<Bild>(), s3 = std::make_shared<Bild>();
        imdialog(s1, QStringLiteral("&vor       "));
        imdialog(s2, QStringLiteral("&zurück    "));
        imdialog(s3, QStringLiteral("&Abbruch  "));
        // The third showing is left with Abbruch, hence false.
        EXPECT_FALSE(w.edit());
        EXPECT_EQ(s1->nummern(), reihe(f.erste1, f.letzte1));
        EXPECT_EQ(s2->nummern(), reihe(f.erste2, f.letzte2));
        EXPECT_EQ(s3->nummern(), reihe(f.erste1, f.letzte1));
        // The page switch sits where "&vor" was.
        const Steuer* z = s2->mit(QStringLiteral("&zurück    "));
        // The button has to exist before its place is read; on failure the test ends and the
        // remaining counts are not tried.
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->x, 300);
        EXPECT_EQ(z->y, 56);
        EXPECT_EQ(s2->mit(QStringLiteral("&vor       ")), nullptr);
        EXPECT_NE(s3->mit(QStringLiteral("&vor       ")), nullptr);
    }
}

TEST_F(FarbDlgPruefEditor, AColourButtonStartsOnItsColourAndTheNextShowingKeepsThePageAndShowsTheNewColour)
{
    // With 100 colours page 2 starts at 51, so the clicked button is the first one there and a
    // fall back to page 1 would show at once as number 1.
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    bunt(w);
    // A copy of the colours, taken before edit() changes them in place.
    const auto vorher = w.bodenfarben;
    // The click closes this showing and opens the colour dialog. The callers pass an empty button
    // name to imdialog, whose Escape is then skipped because the dialog has already ended.
    auto klick51 = [](TemplateDialog& d, const Bild& b) {
        for (const Steuer& s : b.farbknoepfe())
            if (s.text == QStringLiteral("51 ")) {
                EXPECT_TRUE(d.click(100 + s.nr));
            }
    };
    auto erst = std::make_shared<Farbdlg>(), zweit = std::make_shared<Farbdlg>();
    auto nachabbruch = std::make_shared<Bild>(), nachok = std::make_shared<Bild>();
    // The sequence is: turn to page 2, click 51 and cancel the colour dialog, click 51 again and
    // accept 0x0A0B0C, then leave with Escape. The recorder belonging to each later showing gets
    // the state left by the step before it.
    imdialog(nullptr, QStringLiteral("&vor       "));
    imdialog(nullptr, QString(), klick51);
    farbdlg(erst, std::nullopt);
    imdialog(nachabbruch, QString(), klick51);
    farbdlg(zweit, 0x0A0B0C);
    imdialog(nachok, QString()); // Escape
    EXPECT_FALSE(w.edit());

    ASSERT_TRUE(erst->gezeigt);
    EXPECT_EQ(erst->titel, QStringLiteral("Farbe: 51"));
    EXPECT_EQ(erst->start, rrggbb(vorher[51]));
    for (int i = 0; i < 16; ++i) {
        quint8 r, g, b;
        // The custom colours are stored in the program's own packing, so they are taken apart into
        // bytes and packed again in the order used by the dialog request.
        farbbytes(eigenefarben[size_t(i)], r, g, b);
        EXPECT_EQ(erst->eigene[size_t(i)], rrggbb(farbe(r, g, b))) << "custom colour " << i + 1;
    }
    // Cancelled: the colour stays, and the editor comes back on page 2.
    EXPECT_EQ(nachabbruch->nummern().value(0), 51);
    EXPECT_NE(nachabbruch->mit(QStringLiteral("&zurück    ")), nullptr);
    EXPECT_EQ(nachabbruch->farbknoepfe().at(0).farbe, vorher[51]);
    // Taken: the button shows the new colour; Escape keeps it (changes act at once).
    EXPECT_EQ(zweit->start, rrggbb(vorher[51]));
    // value(0) gives 0 on an empty list, so a page without colour buttons fails as a comparison
    // instead of reading outside the list.
    EXPECT_EQ(nachok->nummern().value(0), 51);
    EXPECT_EQ(nachok->farbknoepfe().at(0).farbe, farbe(10, 11, 12));
    EXPECT_EQ(w.bodenfarben[51], farbe(10, 11, 12));
    // A choice for one button must not spill over into a neighbouring colour.
    for (int i = 1; i <= 100; ++i)
        if (i != 51) {
            EXPECT_EQ(w.bodenfarben[i], vorher[i]) << i;
        }
}

TEST_F(FarbDlgPruefEditor, ADisabledColourButtonOpensNoColourDialog)
{
    // Each case sets the enabled flags on a fresh chooser, so none starts from what the case
    // before it left.
    struct Fall {
        const char* was;
        std::function<void(tfarbewaehlen&)> setzen;
        QList<int> aktiv; ///< enabled buttons among 1..8
    } faelle[] = {
        {"all off, 2 on", [](tfarbewaehlen& w) { w.fuellevorhanden(false); w.defvorhanden(2, true); }, {2}},
        {"all on again", [](tfarbewaehlen& w) { w.fuellevorhanden(false); w.fuellevorhanden(true); },
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"numbers outside 1..anzahl are ignored",
         [](tfarbewaehlen& w) { w.defvorhanden(0, false); w.defvorhanden(9, false); w.defvorhanden(-1, false); },
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Eight colours is below 17, so the page still shows 16 buttons. That is why the enabled
        // buttons are counted only up to number 8 further down.
        tfarbewaehlen w(8, 8, QStringLiteral("Farben"));
        f.setzen(w);
        const auto vorher = w.bodenfarben;
        auto b = std::make_shared<Bild>();
        // Shared with the responder, which notes here the number of a disabled button that
        // accepted a click. No colour dialog answer is queued, as none may open.
        auto klicks = std::make_shared<QList<int>>();
        imdialog(b, QStringLiteral("&OK       "), [klicks](TemplateDialog& d, const Bild& bild) {
            // Clicks every disabled button: none may act.
            for (const Steuer& s : bild.farbknoepfe())
                if (!s.gezeigtaktiv && d.click(100 + s.nr))
                    *klicks << s.text.trimmed().toInt();
        });
        // OK still closes the editor after the vain clicks, so edit() returns true.
        EXPECT_TRUE(w.edit());
        QList<int> aktiv;
        for (const Steuer& s : b->farbknoepfe())
            if (s.text.trimmed().toInt() <= 8 && s.gezeigtaktiv)
                aktiv << s.text.trimmed().toInt();
        EXPECT_EQ(aktiv, f.aktiv);
        EXPECT_TRUE(klicks->isEmpty()) << "a disabled button took a click";
        EXPECT_EQ(w.bodenfarben, vorher);
    }
}

// ---------------------------------------------------------------------------
// The reorder dialog

using FarbDlgPruefUmordnen = FarbDlgPruefBasis;

TEST_F(FarbDlgPruefUmordnen, OpenedFromTheEditorShowsSwatchesAndListsAndEscapeChangesNothing)
{
    tfarbewaehlen w(6, 3, QStringLiteral("Farben"));
    bunt(w);
    const auto vorher = w.bodenfarben;
    auto b = std::make_shared<Bild>();
    // For each drop-down its entries and the index chosen at opening, read by the handler because
    // Bild keeps neither.
    auto listen = std::make_shared<std::vector<std::pair<QStringList, int>>>();
    auto zurueck = std::make_shared<Bild>();
    imdialog(nullptr, QStringLiteral("&umordnen  "));
    imdialog(b, QString(), [listen](TemplateDialog& d, const Bild& bild) {
        for (const Steuer& s : bild.steuer)
            if (d.type(100 + s.nr) == DialogControlType::DropDownList) {
                QStringList e;
                for (int k = 0; k < d.itemCount(100 + s.nr); ++k)
                    e << d.itemText(100 + s.nr, k);
                listen->push_back({e, d.currentIndex(100 + s.nr)});
            }
        // A choice made and then left with Escape.
        int n = 0;
        // ++n is reached only for drop-downs, so this picks the first list and gives it entry
        // index 5, which is colour 6. Leaving with Escape has to discard that choice.
        for (const Steuer& s : bild.steuer)
            if (d.type(100 + s.nr) == DialogControlType::DropDownList && ++n == 1)
                d.selectItem(100 + s.nr, 5);
    });
    imdialog(zurueck, QStringLiteral("&OK       "));
    // True although the reordering was abandoned: the result is that of the editor, which comes
    // back and is closed with OK.
    EXPECT_TRUE(w.edit());

    EXPECT_EQ(b->titel, QStringLiteral("Umordnen"));
    struct Platz {
        const char* text;
        int art, x, y;
    } plaetze[] = {
        {"&OK           ", 8, 0, 0}, {"A&ktualisieren", 9, 200, 0}, {"&Abbruch      ", 7, 400, 0},
        {"Farbe", 1, 0, 28},         {"Nr", 1, 60, 28},
    };
    // Checks the button row at y 0 and the headings for the first column of swatches and lists.
    for (const Platz& p : plaetze) {
        const Steuer* s = b->mit(QString::fromUtf8(p.text));
        ASSERT_NE(s, nullptr) << p.text;
        EXPECT_EQ(s->art, p.art) << p.text;
        EXPECT_EQ(s->x, p.x) << p.text;
        EXPECT_EQ(s->y, p.y) << p.text;
    }
    // Six positions, three a row, 180 apart, rows 28 apart from y 48: the
    // list of position q at (x + 60, y + 8), entries 1..6, q chosen.
    std::vector<const Steuer*> listenst;
    for (const Steuer& s : b->steuer)
        if (s.art == 40)
            listenst.push_back(&s);
    // Both sizes are settled before the loop indexes into the two vectors.
    ASSERT_EQ(listenst.size(), 6u);
    ASSERT_EQ(listen->size(), 6u);
    // For position 5 the column is (5 - 1) % 3 = 1 and the row (5 - 1) / 3 = 1, so x is 180 and y
    // is 76, and the list stands at (240, 84).
    for (int q = 1; q <= 6; ++q) {
        const int x = ((q - 1) % 3) * 180, y = 48 + ((q - 1) / 3) * 28;
        EXPECT_EQ(listenst[size_t(q - 1)]->x, x + 60) << q;
        EXPECT_EQ(listenst[size_t(q - 1)]->y, y + 8) << q;
        EXPECT_EQ((*listen)[size_t(q - 1)].first,
                  (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6")}))
            << q;
        // The chosen index counts from 0, so at opening position q shows its own number at index q
        // - 1.
        EXPECT_EQ((*listen)[size_t(q - 1)].second, q - 1) << q;
    }
    // The swatches show the colours in their order.
    std::vector<const Steuer*> swatches;
    for (const Steuer& s : b->steuer)
        if (s.art == 10)
            swatches.push_back(&s);
    ASSERT_EQ(swatches.size(), 6u);
    for (int q = 1; q <= 6; ++q) {
        EXPECT_EQ(swatches[size_t(q - 1)]->farbe, vorher[q]) << q;
        EXPECT_EQ(swatches[size_t(q - 1)]->fx, ((q - 1) % 3) * 180) << q;
        EXPECT_EQ(swatches[size_t(q - 1)]->fy, 48 + ((q - 1) / 3) * 28) << q;
    }
    // Escape: back in the editor, nothing moved.
    EXPECT_EQ(zurueck->titel, QStringLiteral("Farben"));
    EXPECT_EQ(w.bodenfarben, vorher);
}

TEST_F(FarbDlgPruefUmordnen, AllHundredColoursReversed)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    bunt(w);
    const auto vorher = w.bodenfarben;
    // Filled in by the handler, and compared after umordnen() has returned.
    auto eintraege = std::make_shared<int>(0);
    // The list of position 1 gets index 99, colour 100, and the list of position 100 gets index 0,
    // colour 1. Each colour is chosen exactly once, so the outcome is a true reversal with nothing
    // lost.
    imdialog(nullptr, QStringLiteral("&OK           "), [eintraege](TemplateDialog& d, const Bild& bild) {
        int q = 0;
        for (const Steuer& s : bild.steuer)
            if (d.type(100 + s.nr) == DialogControlType::DropDownList) {
                ++q;
                *eintraege = d.itemCount(100 + s.nr);
                EXPECT_EQ(d.itemText(100 + s.nr, 99), QStringLiteral("100"));
                d.selectItem(100 + s.nr, 100 - q); // position q takes colour 101 - q
            }
        // Makes sure the dialog really offered a list for all hundred colours, and not just for
        // one page of them.
        EXPECT_EQ(q, 100);
    });
    // The reorder dialog is opened directly here, without passing through the editor, and reports
    // OK as true.
    EXPECT_TRUE(w.umordnen());
    EXPECT_EQ(*eintraege, 100);
    for (int q = 1; q <= 100; ++q)
        EXPECT_EQ(w.bodenfarben[q], vorher[101 - q]) << q;
}

TEST_F(FarbDlgPruefUmordnen, RefreshedOrderIsTheBasisOfTheNextChoiceAndOkAppliesBoth)
{
    tfarbewaehlen w(3, 3, QStringLiteral("Farben"));
    bunt(w);
    const auto alt = w.bodenfarben;
    // Gives the dialog id of the n-th drop-down (1-based), or 0 when there are fewer.
    auto liste = [](TemplateDialog& d, const Bild& b, int n) {
        for (const Steuer& s : b.steuer)
            if (d.type(100 + s.nr) == DialogControlType::DropDownList && --n == 0)
                return 100 + s.nr;
        return 0;
    };
    auto zweite = std::make_shared<Bild>();
    // Traced with colours A, B, C: the first two choices and the refresh give B, A, C. The choice
    // in the second showing then refers to this new order, so entry 1 is B and the outcome is B,
    // A, B. If it still referred to the order at opening, position 3 would become A.
    imdialog(nullptr, QStringLiteral("A&ktualisieren"), [liste](TemplateDialog& d, const Bild& b) {
        d.selectItem(liste(d, b, 1), 1); // position 1 takes colour 2
        d.selectItem(liste(d, b, 2), 0); // position 2 takes colour 1
    });
    imdialog(zweite, QStringLiteral("&OK           "), [liste](TemplateDialog& d, const Bild& b) {
        d.selectItem(liste(d, b, 3), 0); // position 3 takes what now stands at 1
    });
    EXPECT_TRUE(w.umordnen());
    // The swatches of the second showing are in the new order.
    QList<rcolor_ext> gezeigt;
    for (const Steuer& s : zweite->steuer)
        if (s.art == 10)
            gezeigt << s.farbe;
    // The picture was taken before the choice in the second showing, so position 3 still holds its
    // old colour here.
    EXPECT_EQ(gezeigt, (QList<rcolor_ext>{alt[2], alt[1], alt[3]}));
    EXPECT_EQ(w.bodenfarben[1], alt[2]);
    EXPECT_EQ(w.bodenfarben[2], alt[1]);
    // Two positions may take the same colour; the colour that nobody chose, old number 3, is gone
    // after OK.
    EXPECT_EQ(w.bodenfarben[3], alt[2]);
}

// ---------------------------------------------------------------------------
// The custom-colour dialog

using FarbDlgPruefSolo = FarbDlgPruefBasis;

TEST_F(FarbDlgPruefSolo, ControlsInTheirPlacesAndEscapePutsTheCustomColoursBack)
{
    tfarbewaehlen w(5, 1, QString());
    // The custom colours are one global set shared by the choosers, so a copy is needed to tell
    // whether Escape restored them.
    const auto vorher = eigenefarben;
    auto b = std::make_shared<Bild>(), wieder = std::make_shared<Bild>();
    auto f = std::make_shared<Farbdlg>();
    imdialog(b, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    // Entries 4 and 16 are changed and the colour dialog is accepted. It is the later Escape in
    // the custom-colour dialog, not a cancelled colour dialog, that has to undo this.
    farbdlg(f, 0x203040, [](std::array<quint32, 16>& c) {
        c[3] = 0x010203;
        c[15] = 0xFEFDFC;
    });
    imdialog(wieder, QString()); // Escape
    EXPECT_FALSE(w.edit_solo());

    EXPECT_EQ(b->titel, QStringLiteral("Farben in Farbauswahl-Dialog"));
    struct Platz {
        const char* text;
        int art, x, y;
    } plaetze[] = {
        {"Farbauswahl-Dialog aufrufen", 9, 0, 0}, {"&Info           ", 9, 300, 0},
        {"&speichern      ", 9, 0, 68},           {"&laden          ", 9, 150, 68},
        {"&OK             ", 8, 300, 68},         {"&Abbruch        ", 7, 450, 68},
    };
    for (const Platz& p : plaetze) {
        const Steuer* s = b->mit(QString::fromUtf8(p.text));
        ASSERT_NE(s, nullptr) << p.text;
        EXPECT_EQ(s->art, p.art) << p.text;
        EXPECT_EQ(s->x, p.x) << p.text;
        EXPECT_EQ(s->y, p.y) << p.text;
        EXPECT_TRUE(s->gezeigtaktiv) << p.text;
    }
    // The editor puts the same caption around its own buttons for the custom colours.
    EXPECT_TRUE(b->rahmen.contains(QStringLiteral("Benutzerdefinierte Farben-Nr 1-16 in WINDOWS-Farb-Dialogbox")));
    // The colour dialog starts on the chooser's first colour and offers the
    // program's custom colours.
    ASSERT_TRUE(f->gezeigt);
    // The request holds colours packed as red, green, blue, so the first colour is converted
    // before the comparison.
    EXPECT_EQ(f->start, rrggbb(kBlass[0]));
    EXPECT_EQ(f->eigene[0], 0xFF9C00u);
    EXPECT_EQ(wieder->titel, QStringLiteral("Farben in Farbauswahl-Dialog")) << "the dialog comes back after it";
    EXPECT_EQ(eigenefarben, vorher);
}

TEST_F(FarbDlgPruefSolo, AnUnsuitableFileGivesTheMessageAndTheDialogGoesOnUnchanged)
{
    tfarbewaehlen w(5, 1, QString());
    // A value set by the test itself, so that both a partial load and a reset to the starting
    // colours would be noticed in the comparison at the end.
    eigenefarben[6] = 4711;
    const auto vorher = eigenefarben;
    const QString verzeichnis = farbdateiverzeichnis;
    // `ordner` is joined to file names without a separator, so it has to end with one.
    const QString falsch = ordner + QStringLiteral("falsch.ccc_");
    schreibe(falsch, "dwCustColors V 1.1\r\n15\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n"
                     "13\r\n14\r\n15\r\n16\r\n");
    auto log = std::make_shared<std::vector<Meldung>>();
    auto wieder = std::make_shared<Bild>();
    // The order of answers is: load, the file dialog returning the file, the message, and the
    // custom-colour dialog again. The refusal must not close the dialog, which is why OK can still
    // end it with true.
    imdialog(nullptr, QStringLiteral("&laden          "));
    dateidlg(nullptr, falsch);
    meldung(log, 1);
    imdialog(wieder, QStringLiteral("&OK             "));
    EXPECT_TRUE(w.edit_solo());
    // The single entry is read by index below, so the count is asserted first.
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ((*log)[0].zeilen, QStringList{QStringLiteral("Datei ungeeignet!")});
    EXPECT_EQ((*log)[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(wieder->titel, QStringLiteral("Farben in Farbauswahl-Dialog"));
    EXPECT_EQ(eigenefarben, vorher);
    EXPECT_EQ(farbdateiverzeichnis, verzeichnis) << "a refused file does not move the colour-file folder";
}

TEST_F(FarbDlgPruefSolo, SavedAndLoadedFromTheDialogTheNextFileDialogAndANewChooserStartInTheFolder)
{
    tfarbewaehlen w(5, 1, QString());
    QDir().mkpath(ordner + QStringLiteral("farben"));
    const QString datei = ordner + QStringLiteral("farben/eigene.ccc_");
    // Each entry gets its own mixture, for instance (3, 6, 252) for i = 3, so swapped channels or
    // shifted entries would not compare equal.
    for (int i = 0; i < 16; ++i)
        eigenefarben[size_t(i)] = farbwert(quint8(i), quint8(2 * i), quint8(255 - i));
    const auto gespeichert = eigenefarben;
    // Built before the dialogs run, because saving moves farbdateiverzeichnis to the folder of the
    // chosen file.
    const QString start = farbdateiverzeichnis + QStringLiteral("Color.ccc_");

    auto erst = std::make_shared<Dateidlg>(), zweit = std::make_shared<Dateidlg>();
    // Six answers in turn: save, its file dialog, the colour dialog's button, the colour dialog
    // that overwrites all sixteen entries, load, its file dialog; then OK. Overwriting in between
    // proves that the colours come back from the file and were not simply left standing.
    imdialog(nullptr, QStringLiteral("&speichern      "));
    dateidlg(erst, datei);
    // Other custom colours come in the colour dialog, then the file is loaded.
    imdialog(nullptr, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbdlg(nullptr, 0x101010, [](std::array<quint32, 16>& c) { c.fill(0x445566); });
    imdialog(nullptr, QStringLiteral("&laden          "));
    dateidlg(zweit, datei);
    imdialog(nullptr, QStringLiteral("&OK             "));
    EXPECT_TRUE(w.edit_solo());

    EXPECT_EQ(vorschlag(*erst), QDir::cleanPath(start)) << "the first save proposes Color.ccc_ in the colour folder";
    EXPECT_EQ(vorschlag(*zweit), QDir::cleanPath(datei)) << "the next file dialog starts at the chosen file";
    EXPECT_EQ(eigenefarben, gespeichert);
    // cleanPath drops the final separator, so this line compares only the folder; the next one
    // checks that the separator is there.
    EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner + QStringLiteral("farben")));
    // File names are appended straight to this string, so without a final separator the next
    // proposal would run folder and name together.
    EXPECT_TRUE(farbdateiverzeichnis.endsWith(QLatin1Char('/')) || farbdateiverzeichnis.endsWith(QLatin1Char('\\')))
        << farbdateiverzeichnis.toStdString();
    // The soil-colour file of this chooser was not asked for: its name stays.
    EXPECT_EQ(QFileInfo(w.namebofa).fileName(), QStringLiteral("Color.ccb_"));

    // A chooser made now proposes both files in that folder.
    tfarbewaehlen neu(5, 1, QString());
    // The folder is global and read when a chooser is made: the earlier chooser keeps its
    // soil-colour name, while this one starts in the new folder for both kinds of file.
    EXPECT_EQ(QDir::cleanPath(neu.namebofa), QDir::cleanPath(ordner + QStringLiteral("farben/Color.ccb_")));
    EXPECT_EQ(QDir::cleanPath(neu.namedwco), QDir::cleanPath(ordner + QStringLiteral("farben/Color.ccc_")));
}

// ---------------------------------------------------------------------------
// Soil-colour files from the editor

using FarbDlgPruefDatei = FarbDlgPruefBasis;

TEST_F(FarbDlgPruefDatei, ASmallChooserSavesAllHundredColoursAndLoadsThemBack)
{
    // Five colours in use: the file still holds 100; 6 to 10 are the pale
    // ones, the rest black.
    tfarbewaehlen w(5, 1, QString());
    // Sets colour 2 alone to (1, 2, 3); it turns up as the fourth line of the file, between the
    // untouched pale colours.
    w.auffuellen(2, 1, 2, 3);
    const QString datei = ordner + QStringLiteral("boden.ccb_");
    imdialog(nullptr, QStringLiteral("&speichern "));
    dateidlg(nullptr, datei);
    imdialog(nullptr, QStringLiteral("&OK       "));
    EXPECT_TRUE(w.edit());
    // Splitting at '\n' leaves the '\r' on each line and one empty piece after the last line end:
    // identification, count and 100 colours make 102 lines, hence 103 pieces. Colour i stands at
    // index i + 1.
    const QList<QByteArray> z = lies(datei).split('\n');
    ASSERT_EQ(z.size(), 103);
    EXPECT_EQ(z[0], "Bodenfarben V 1.0\r");
    EXPECT_EQ(z[1], "100\r");
    EXPECT_EQ(z[2], "255 255 210\r");
    EXPECT_EQ(z[3], "1 2 3\r");
    EXPECT_EQ(z[11], "200 250 255\r");
    // Colours 11 to 100, at indexes 12 to 101.
    for (int i = 11; i <= 100; ++i)
        EXPECT_EQ(z[i + 1], "0 0 0\r") << i;
    EXPECT_EQ(QDir::cleanPath(w.namebofa), QDir::cleanPath(datei)) << "the name field holds the chosen file";
    EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner));

    // Loaded into another small chooser, every colour arrives, also those
    // beyond its five.
    QByteArray text = "Bodenfarben V 1.0\r\n100\r\n";
    // The three parts differ and stay below 256: colour 100 is 100 200 250. Swapped channels or
    // colours read one place off would therefore be noticed.
    for (int i = 1; i <= 100; ++i)
        text += QByteArray::number(i) + " " + QByteArray::number(i + 100) + " " + QByteArray::number(i + 150) + "\r\n";
    schreibe(ordner + QStringLiteral("voll.ccb_"), text);
    // A second chooser, so the colours can only have come from the file.
    tfarbewaehlen v(5, 1, QString());
    imdialog(nullptr, QStringLiteral("&laden     "));
    dateidlg(nullptr, ordner + QStringLiteral("voll.ccb_"));
    auto b = std::make_shared<Bild>();
    imdialog(b, QStringLiteral("&OK       "));
    EXPECT_TRUE(v.edit());
    // The choice covers both ends of the five colours in use, the first one beyond them, one in
    // the middle and the last one.
    for (int i : {1, 5, 6, 50, 100}) {
        quint8 r = 0, g = 0, bl = 0;
        v.holen(i, r, g, bl);
        EXPECT_EQ(farbe(r, g, bl), farbe(i, (i + 100) & 0xFF, (i + 150) & 0xFF)) << i;
    }
    ASSERT_FALSE(b->farbknoepfe().empty());
    EXPECT_EQ(b->farbknoepfe()[0].farbe, farbe(1, 101, 151)) << "the editor shows the loaded colour at once";
}

TEST_F(FarbDlgPruefDatei, AnUnsuitableOrEmptyCountFileFromTheEditor)
{
    // `meldung` tells whether the file is refused. The identification has to match from its very
    // first character, since one blank before it is enough for a refusal. A count of 0 is
    // accepted: no message, no colour changed, but the folder is taken over.
    struct Fall {
        const char* was;
        QByteArray text;
        bool meldung;
    } faelle[] = {
        {"foreign identification", "Farben V 1.0\r\n1\r\n9 9 9\r\n", true},
        {"custom-colour file", "dwCustColors V 1.0\r\n15\r\n1\r\n", true},
        {"identification with a blank before it", " Bodenfarben V 1.0\r\n1\r\n9 9 9\r\n", true},
        {"no colours", "Bodenfarben V 1.0\r\n0\r\n", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tfarbewaehlen w(20, 4, QStringLiteral("Farben"));
        bunt(w);
        const auto vorher = w.bodenfarben;
        // Read anew for each case, as the value a refused file must leave unchanged.
        const QString verzeichnis = farbdateiverzeichnis;
        // The file lies in a subfolder of its own, so that taking over its folder can be seen in
        // the path.
        QDir().mkpath(ordner + QStringLiteral("f"));
        const QString datei = ordner + QStringLiteral("f/f.ccb_");
        schreibe(datei, f.text);
        auto log = std::make_shared<std::vector<Meldung>>();
        auto wieder = std::make_shared<Bild>();
        imdialog(nullptr, QStringLiteral("&laden     "));
        dateidlg(nullptr, datei);
        // Queued only when a message is due; otherwise this answer would be used up by the
        // editor's next showing.
        if (f.meldung)
            meldung(log, 1);
        imdialog(wieder, QString()); // Escape
        EXPECT_FALSE(w.edit());
        // Drops answers that were not used, so that a case in which a dialog failed to appear does
        // not feed its leftovers to the next one.
        platform::clearResponders();
        if (f.meldung) {
            ASSERT_EQ(log->size(), 1u);
            EXPECT_EQ((*log)[0].titel, QStringLiteral("Fehler"));
            EXPECT_EQ((*log)[0].zeilen, QStringList{QStringLiteral("Datei ungeeignet!")});
            EXPECT_EQ((*log)[0].knoepfe, QStringList{QStringLiteral("OK")});
            EXPECT_EQ(farbdateiverzeichnis, verzeichnis);
        } else {
            EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner + QStringLiteral("f")));
        }
        EXPECT_EQ(wieder->titel, QStringLiteral("Farben")) << "the editor comes back";
        EXPECT_EQ(w.bodenfarben, vorher);
        ASSERT_FALSE(wieder->farbknoepfe().empty());
        EXPECT_EQ(wieder->farbknoepfe()[0].farbe, vorher[1]);
    }
}

TEST_F(FarbDlgPruefUmordnen, AfterOkTheEditorShowsTheNewOrder)
{
    tfarbewaehlen w(4, 4, QStringLiteral("Farben"));
    bunt(w);
    const auto alt = w.bodenfarben;
    auto danach = std::make_shared<Bild>();
    imdialog(nullptr, QStringLiteral("&umordnen  "));
    // Positions 1 and 4 trade their colours, leaving 2 and 3 as they are; changing only one of the
    // lists would put the same colour in two places.
    imdialog(nullptr, QStringLiteral("&OK           "), [](TemplateDialog& d, const Bild& b) {
        int n = 0;
        for (const Steuer& s : b.steuer)
            if (d.type(100 + s.nr) == DialogControlType::DropDownList) {
                ++n;
                if (n == 1)
                    d.selectItem(100 + s.nr, 3); // position 1 takes colour 4
                if (n == 4)
                    d.selectItem(100 + s.nr, 0); // position 4 takes colour 1
            }
    });
    imdialog(danach, QStringLiteral("&Abbruch  "));
    // Abbruch gives false, yet the new order stays, because OK in the reorder dialog has already
    // written it into the colours.
    EXPECT_FALSE(w.edit());
    const auto k = danach->farbknoepfe();
    // Below 17 colours the page holds more buttons than colours in use, so the check is for at
    // least four.
    ASSERT_GE(k.size(), 4u);
    EXPECT_EQ(k[0].farbe, alt[4]);
    EXPECT_EQ(k[1].farbe, alt[2]);
    EXPECT_EQ(k[2].farbe, alt[3]);
    EXPECT_EQ(k[3].farbe, alt[1]);
    EXPECT_EQ(w.bodenfarben[1], alt[4]) << "the editor's Abbruch does not take the reordering back";
    EXPECT_EQ(w.bodenfarben[4], alt[1]);
}

// ---------------------------------------------------------------------------
// The info boxes of the editor and of the custom-colour dialog

using FarbDlgPruefInfo = FarbDlgPruefBasis;

TEST_F(FarbDlgPruefInfo, LinesStandInTheirRowsAndOkClosesBackIntoTheDialog)
{
    // Compared literally, so a change to the wording in the program has to be made here as well.
    const char* zeilen[12] = {
        "Die Farb-Dialogbox von WINDOWS definiert 16 Benutzerdefinierte Farben.",
        "Mit diesem Teil der Dialogbox können Sie diese 16 Farben bearbeiten,",
        "speichern und laden. Damit kann auch ein Austausch von Farben zwischen",
        "verschiedenen VRD-Programmen leicht realisiert werden.",
        "Mit dem Knopf \"Farben 1-16 ==> Dialogbox\" werden die aktuellen Farben 1-16 in",
        "in den Bereich der WINDOWS-Farb-Dialogbox kopiert.",
        "Mit dem Knopf \"Farben 1-16 <== Dialogbox\" werden die aktuellen Farben der",
        "WINDOWS-Farb-Dialogbox auf die Farben 1-16 kopiert.",
        "Mit dem Knopf \"speichern\" kann die aktuelle Farbeinstellung der WINDOWS-Farb-Dialogbox",
        "abgespeichert werden, um sie für andere VRD-Programme verfügbar zu machen.",
        "Mit dem Knopf \"laden\" kann eine vorher abgespeicherte Farbeinstellung der WINDOWS-Farb-Dialogbox",
        "geladen werden, um diese Farben u.a. aus einem anderen VRD-Programm zu übernehmen.",
    };
    // Lines of one paragraph are 20 apart and a new paragraph begins 28 below the last line: 68 to
    // 96, 116 to 144. OK stands 36 below the last line, at 260 + 36 = 296.
    const int yvoll[12] = {0, 28, 48, 68, 96, 116, 144, 164, 192, 212, 240, 260};
    struct Fall {
        const char* was;
        bool solo;
        std::vector<int> welche; ///< lines shown (0-based)
        std::vector<int> y;
        int yok;
    } faelle[] = {
        {"editor", false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         std::vector<int>(std::begin(yvoll), std::end(yvoll)), 296},
        {"custom colours", true, {0, 1, 2, 3, 8, 9, 10, 11}, {0, 28, 48, 68, 96, 116, 144, 164}, 200},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tfarbewaehlen w(5, 1, QStringLiteral("Farben"));
        auto info = std::make_shared<Bild>(), wieder = std::make_shared<Bild>();
        // The custom-colour dialog has a fixed title and does not use the one given to the
        // chooser.
        const QString titel = f.solo ? QStringLiteral("Farben in Farbauswahl-Dialog") : QStringLiteral("Farben");
        // The info button is labelled alike in both dialogs, but the three OK buttons differ in
        // their padding, and the exact text match in `mit` depends on it.
        imdialog(nullptr, QStringLiteral("&Info           "));
        imdialog(info, QStringLiteral("&OK      "));
        imdialog(wieder, f.solo ? QStringLiteral("&OK             ") : QStringLiteral("&OK       "));
        EXPECT_TRUE(f.solo ? w.edit_solo() : w.edit());
        EXPECT_EQ(info->titel, QStringLiteral("Info"));
        std::vector<const Steuer*> texte;
        for (const Steuer& s : info->steuer)
            if (s.art == 1)
                texte.push_back(&s);
        // The counts must agree before the loop, which uses one index for the texts, the expected
        // lines and the rows.
        ASSERT_EQ(texte.size(), f.welche.size());
        for (size_t i = 0; i < texte.size(); ++i) {
            EXPECT_EQ(texte[i]->text, QString::fromUtf8(zeilen[f.welche[i]])) << i;
            EXPECT_EQ(texte[i]->x, 0) << i;
            EXPECT_EQ(texte[i]->y, f.y[i]) << i;
        }
        const Steuer* ok = info->mit(QStringLiteral("&OK      "));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->art, 8);
        EXPECT_EQ(ok->x, 0);
        EXPECT_EQ(ok->y, f.yok);
        // OK in the info box leads back to the dialog it was opened from, recorded here by its
        // title.
        EXPECT_EQ(wieder->titel, titel);
    }
}
