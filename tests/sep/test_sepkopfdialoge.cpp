// Head-data entry of a SEP data file driven like a user: the type choice,
// the one-page types and the paged HY and BV entry with back and cancel, the
// values reaching the file; and the write -> read -> write round trip of
// every survey type.
#include "base/dateien.h"
#include "dialogs/diajobu.h"
#include "tests/sep/sep_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sepkopfdialoge.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

// The result is UTF-8, so the comparisons below can use narrow literals with umlauts, and gtest
// prints readable text when one fails.
std::string str(const QString& s) { return s.toStdString(); }

// Yields the control number without the id offset of 100. The callers treat 0 as "no such text".
int nummer(const QString& text) { return septest::steuerung(text); }

/// The edit beside a label.
int feld(const char* label)
{
    const int n = nummer(QString::fromUtf8(label));
    EXPECT_NE(n, 0) << label;
    // Control ids are the number plus 100, and the edit follows its label directly: a label with
    // number 7 has id 107 and its edit 108. A missing label is reported above but does not stop
    // the test.
    return 100 + n + 1;
}

void klick(TemplateDialog& w, const char* text)
{
    const int n = nummer(QString::fromUtf8(text));
    // ASSERT_NE leaves only this helper. The calling handler runs on, with no click made.
    ASSERT_NE(n, 0) << text;
    w.click(100 + n);
}

// Queues the answer to one modal dialog. Queue the answers before the call that opens the dialogs,
// and in the order in which they appear. The handler is copied, but titel is kept as a pointer, so
// the list must outlive the dialog.
void imDialog(std::function<void(TemplateDialog&)> handeln, QStringList* titel = nullptr)
{
    platform::queueResponder([handeln, titel](platform::ModalRequest& r) {
        if (titel)
            *titel << r.title;
        handeln(*static_cast<TemplateDialog*>(r.object));
        // The same 0 is returned after OK, back and cancel; what the dialog does next comes from
        // the button clicked in the handler.
        return 0;
    });
}

void typ(const char* knopf)
{
    // Only the pointer is captured and the handler runs later, so the text must be a literal or
    // live as long.
    imDialog([knopf](TemplateDialog& w) { klick(w, knopf); });
}

void dateiwaehlen(const QString& name)
{
    platform::queueResponder([name](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{name};
        // Here the return value does count: 1 accepts the selected file, 0 stands for a cancelled
        // file dialog.
        return 1;
    });
}

QByteArray inhalt(const QString& pfad)
{
    // Opened without text mode, so encoding and line ends reach the comparison as raw bytes.
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class SepKopf : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // An answer left over means that an expected dialog never opened. The queue is emptied
        // afterwards so that the leftover cannot answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    std::unique_ptr<tsepdat> d = tsepdat::create(250, 253, 1);
};

} // namespace

TEST_F(SepKopf, CancellingTheTypeChoiceOrThePage)
{
    d->artderdatei = hy_;
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(mydiajobu->control(nummer(QStringLiteral("Hydrogeologie (&HY)      "))).art, 8)
            << "the current type is the default button";
        klick(w, "&Abbruch                 ");
    });
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(d->artderdatei, hy_);

    // Four characters go in; the page below shows them padded to the 80 of its edit, and the
    // padding stays in the field after the cancel.
    d->comment = QStringLiteral("kurz");
    typ("Allgemeine Geologie (&GE)");
    imDialog([](TemplateDialog& w) {
        // feld returns a dialog id, while control() takes the bare number, hence the 100 taken off
        // again.
        EXPECT_EQ(mydiajobu->control(feld("Allgemeine Kommentarzeile") - 100).stri.size(), 80);
        w.setText(feld("Name der Bohrung"), QStringLiteral("verworfen"));
        klick(w, "&Abbruch ");
    });
    EXPECT_FALSE(dateneingabe(*d));
    // Unlike a cancel in the type choice, a cancel on the page leaves the newly chosen type in
    // place.
    EXPECT_EQ(d->artderdatei, ge_);
    EXPECT_EQ(d->namederbohrung.size(), 40) << "shown fields stay padded";
    EXPECT_EQ(d->comment.size(), 80);
}

TEST_F(SepKopf, GePageValuesReachTheFile)
{
    // Taken before the dialog runs, as the emptied edit must leave exactly this character.
    const QChar vorher = d->koordfindung;
    QStringList titel;
    typ("Allgemeine Geologie (&GE)");
    imDialog(
        [](TemplateDialog& w) {
            w.setText(feld("Name der Bohrung"), QStringLiteral("Bohrung Müller"));
            w.setText(feld("Höhe"), QStringLiteral("0"));
            w.setText(feld("GW-Flurabstand"), QStringLiteral("2,5"));
            w.setText(feld("Koordinatenfindung"), QString());
            w.setText(feld("Höhenfindung"), QStringLiteral("K"));
            klick(w, "&OK      ");
        },
        &titel);
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(titel, QStringList{"Kopfdaten für GE-Bohrung"});
    EXPECT_EQ(str(d->hoehezuNN), "-0");
    EXPECT_EQ(str(d->gwflur), "2.5");
    EXPECT_EQ(d->koordfindung, vorher) << "an emptied one-character edit keeps the character";
    EXPECT_EQ(d->hoehenfindung, QLatin1Char('K'));

    // The plain export: pages, save dialog, head and layers; then the import.
    const QString ordner = platform::newTestFolder();
    d->dateiname = QStringLiteral("x.GE");
    // The export asks for the type, then the page, then the save name, so three answers are queued
    // in that order. The page is confirmed unchanged and carries the values entered above.
    typ("Allgemeine Geologie (&GE)");
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
    dateiwaehlen(ordner + QStringLiteral("/b.GE"));
    ASSERT_TRUE(sepexportieren(*d, ordner + QStringLiteral("/b.kzq"), {QStringLiteral("1.0/S/ü/et$")}));
    // A fresh object, so whatever is found in it was read from the file.
    auto b = tsepdat::create(250, 253, 1);
    dateiwaehlen(ordner + QStringLiteral("/b.GE"));
    ASSERT_TRUE(sepimportieren(*b));
    EXPECT_EQ(b->artderdatei, ge_);
    EXPECT_EQ(str(b->getnamederbohrung().trimmed()), "Bohrung Müller");
    EXPECT_EQ(str(b->getgwflur()), "2.5");
    EXPECT_EQ(b->getanzahl(), 1);
    EXPECT_EQ(str(b->getsep(1)), "1.0/S/ü/et$");

    // A cancelled save dialog writes nothing.
    typ("Allgemeine Geologie (&GE)");
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    EXPECT_FALSE(sepexportieren(*d, ordner + QStringLiteral("/c.kzq"), {QStringLiteral("x$")}));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/c.GE")));
}

TEST_F(SepKopf, HeightZeroRule)
{
    struct Fall {
        const char* eingabe;
        const char* ergebnis;
    };
    // A plain zero gets a minus sign in front: "0" becomes "-0" and "0.00" becomes "-0.00". A
    // value that already has the sign stays as it is, and so does the seven-character "0000000". "
    // 12.5" only loses its leading blank.
    for (const Fall f : {Fall{"0", "-0"}, Fall{"0.00", "-0.00"}, Fall{"0000000", "0000000"}, Fall{" 12.5", "12.5"},
                         Fall{"-0.00", "-0.00"}}) {
        SCOPED_TRACE(f.eingabe);
        typ("Ingenieurgeologie (&IG)  ");
        imDialog([f](TemplateDialog& w) {
            w.setText(feld("Höhe"), QString::fromUtf8(f.eingabe));
            klick(w, "&OK      ");
        });
        EXPECT_TRUE(dateneingabe(*d));
        EXPECT_EQ(str(d->hoehezuNN), f.ergebnis);
    }
}

TEST_F(SepKopf, HyPagesWithBackAndCancel)
{
    QStringList titel;
    const auto ok = [&] { imDialog([](TemplateDialog& w) { klick(w, "&OK      "); }, &titel); };
    // The type choice passes no title list, so only pages are recorded. Going back on page 3 shows
    // pages 2 and 3 a second time, which gives eight titles for six pages.
    typ("Hydrogeologie (&HY)      ");
    ok();
    ok();
    imDialog([](TemplateDialog& w) { klick(w, "&zurück  "); }, &titel);
    ok();
    ok();
    imDialog(
        [](TemplateDialog& w) {
            w.setText(feld("1"), QStringLiteral("1,5"));
            w.setText(feld("Bohrfirma"), QStringLiteral("Bohr GmbH"));
            klick(w, "&OK      ");
        },
        &titel);
    imDialog(
        [](TemplateDialog& w) {
            // The label "1" is looked up while this page is open, so it means another edit than on
            // page 4. The edit wanted here lies four ids further on.
            w.setText(feld("1") + 4, QStringLiteral("X"));
            klick(w, "&OK      ");
        },
        &titel);
    imDialog(
        [](TemplateDialog& w) {
            w.setText(feld("Pumpversuche"), QStringLiteral("1"));
            klick(w, "&OK      ");
        },
        &titel);
    EXPECT_TRUE(dateneingabe(*d));
    EXPECT_EQ(titel, (QStringList{"Kopfdaten für HY-Bohrung Seite 1", "Kopfdaten für HY-Bohrung Seite 2",
                                  "Kopfdaten für HY-Bohrung Seite 3", "Kopfdaten für HY-Bohrung Seite 2",
                                  "Kopfdaten für HY-Bohrung Seite 3", "Kopfdaten für HY-Bohrung Seite 4",
                                  "Kopfdaten für HY-Bohrung Seite 5", "Kopfdaten für HY-Bohrung Seite 6"}));
    EXPECT_EQ(d->artderdatei, hy_);
    EXPECT_EQ(str(d->filter1von), "1.5");
    EXPECT_EQ(str(d->bohrfirma), "Bohr GmbH");
    EXPECT_EQ(d->mfachkies1, QLatin1Char('X'));
    EXPECT_EQ(d->pumpversuch, QLatin1Char('1'));

    // Cancel on a later page keeps what earlier pages confirmed.
    typ("Erdölgeologie (&BV)      ");
    imDialog([](TemplateDialog& w) {
        w.setText(feld("IDOel"), QStringLiteral("ID42"));
        klick(w, "&OK      ");
    });
    imDialog([](TemplateDialog& w) { klick(w, "&Abbruch "); });
    EXPECT_FALSE(dateneingabe(*d));
    EXPECT_EQ(str(d->idoel), "ID42") << "the edit as the user left it";
    EXPECT_EQ(d->artderdatei, bv_);
}

TEST(SepDateiTypen, WriteReadWriteOfEveryType)
{
    const QString ordner = platform::newTestFolder();
    for (tartderdatei art : {ig_, ge_, se_, hy_, bv_}) {
        auto a = tsepdat::create(250, 253, 1);
        // Set first, because typkuerzel() supplies both the trace text and the file suffixes
        // below.
        a->artderdatei = art;
        SCOPED_TRACE(str(a->typkuerzel()));
        a->comment = QStringLiteral("Kommentar äöü ß");
        a->namederbohrung = QStringLiteral("Brunnen Östlich");
        a->z23bearbeiterfirma = QStringLiteral("Gänsefüßchen GmbH");
        a->filter2mat = QStringLiteral("Kies");
        const QString eins = ordner + QStringLiteral("/a.") + a->typkuerzel();
        const QString zwei = ordner + QStringLiteral("/b.") + a->typkuerzel();
        const auto schreiben = [](tsepdat& x, const QString& pfad, const QStringList& schichten) {
            // An ASSERT in here ends only the lambda, which must therefore return void.
            TextFileWriter f;
            ASSERT_TRUE(f.open(pfad, TextEncoding::Oem));
            x.sepkopfzeilenschreiben(f);
            for (const QString& s : schichten)
                x.schreibeschicht(f, s);
            ASSERT_TRUE(f.commit());
        };
        // The second layer is 137 characters long (13 + 120 + 4) and has to come back in one
        // piece.
        const QStringList schichten{QStringLiteral("1.20/qh/fS;u2/f/br=gr/feu/1.0-1.2,2(bgp)$"),
                                    QStringLiteral("3.00/qh/Gröbe") + QString(120, QLatin1Char('x')) +
                                        QStringLiteral("/et$")};
        schreiben(*a, eins, schichten);
        auto b = tsepdat::create(250, 253, 1);
        b->artderdatei = art;
        TextFileReader r;
        ASSERT_TRUE(r.open(eins, TextEncoding::Oem));
        ASSERT_TRUE(b->sepdateilesen(r));
        // Layers count from 1 in the object but from 0 in the list. A wrong count stops here,
        // before either is fetched.
        ASSERT_EQ(b->getanzahl(), 2);
        EXPECT_EQ(b->getsep(1), schichten[0]);
        EXPECT_EQ(b->getsep(2), schichten[1]);
        schreiben(*b, zwei, {b->getsep(1), b->getsep(2)});
        // Comparing whole files also covers the head fields that are not checked one by one.
        EXPECT_EQ(inhalt(zwei), inhalt(eins));
        // Equal files alone would not show which encoding was written. 0x99 is the CP850 byte for
        // Ö, and the escape ends before the "s" because that is no hex digit.
        EXPECT_TRUE(inhalt(eins).contains("Brunnen \x99stlich")) << "CP850 in the file";
    }
}
