// The colour dialogs with their shared custom colours, the colour ramps in
// the fill-colour table, and the colour chooser with its files and dialogs.
#include "kerneltest.h"

#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/farbverlauf.h"
#include "dialogs/diajobu.h"
#include "graphics/farbewaehlen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>
#include <QTemporaryDir>

namespace
{

// A void function, because ASSERT_TRUE leaves by a plain return. It leaves only this helper, so
// the calling test goes on after a failed open. The QFile closes at the end of the scope, so the
// content is complete before the caller reads it.
void schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

QByteArray lies(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The custom colours are one global array shared by the dialogs, so they are set to their defaults
// before and after each test. A responder still queued at the end means that an expected dialog
// never opened; the queue is checked first and emptied afterwards, or the leftover would answer a
// dialog of the next test.
class Farben : public ::testing::Test
{
  protected:
    void SetUp() override { initeigenefarben(); }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        initeigenefarben();
    }
    QTemporaryDir dir;
    QString pfad(const char* name) const { return dir.path() + QLatin1Char('/') + QString::fromLatin1(name); }
};

} // namespace

TEST_F(Farben, DialogsShareTheCustomColoursAndNameTheirCaption)
{
    // 40191 = 255 + 156 * 256 + 0 * 65536: the stored value has red in its lowest byte, while the
    // dialog request holds the same colour as 0xFF9C00 with red in the highest.
    EXPECT_EQ(eigenefarben[0], 40191u); // orange (255, 156, 0) first
    QStringList kopf;
    // Responders answer the modal dialogs in the order they are queued, so both are in place
    // before the first dialog is called. 1 stands for OK and 0 for cancel.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        kopf << q.caption;
        EXPECT_EQ(q.custom[0], 0xFF9C00u); // the platform's form: red high
        EXPECT_EQ(q.rgb, 0x0A141Eu);
        q.custom[15] = 0x010203;
        q.rgb = 0x102030;
        return 1;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        kopf << q.caption;
        EXPECT_EQ(q.custom[15], 0x010203u); // kept from the first dialog
        return 0;
    });
    quint8 r = 10, g = 20, b = 30;
    EXPECT_TRUE(farbdialog(r, g, b, QStringLiteral("Bohrprofil"), 0));
    EXPECT_EQ((rcolor_ext{r, g, b}), (rcolor_ext{0x10, 0x20, 0x30}));
    // On OK the changed slot 15 comes back as well as the chosen colour, with its bytes turned:
    // 0x010203 in the request is red 1, green 2, blue 3.
    EXPECT_EQ(eigenefarben[15], farbwert(1, 2, 3));
    EXPECT_FALSE(farbdialog2(r, g, b, QString(), 0));
    EXPECT_EQ((rcolor_ext{r, g, b}), (rcolor_ext{0x10, 0x20, 0x30})); // cancel keeps the colour
    EXPECT_EQ(kopf, (QStringList{QStringLiteral("Farbe: Bohrprofil"), QString()}));

    // A fill colour and a pen: only the colour changes.
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x405060;
        return 1;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.caption, QStringLiteral("Farbe: Stift"));
        q.rgb = 0x708090;
        return 1;
    });
    farbtabelle[7] = {0, 0, 0};
    stifttabelle[4] = {0.7f, 0, 0, 0, 0};
    EXPECT_TRUE(farbdialogfuellfarbe(7, QStringLiteral("Torf"), 0));
    EXPECT_TRUE(farbdialogstift(4, QStringLiteral("Stift"), 1));
    EXPECT_EQ(farbtabelle[7], (rcolor_ext{0x40, 0x50, 0x60}));
    EXPECT_EQ(stifttabelle[4].penwidth, 0.7f);
    EXPECT_EQ(stifttabelle[4].b, 0x90);
    EXPECT_FALSE(farbdialogfuellfarbe(101, QStringLiteral("x"), 0)); // no dialog outside the table

    // A named pen's own colour dialog.
    tquorstift stift(QStringLiteral("Bohrprofil"));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.caption, QStringLiteral("Farbe: Bohrprofil"));
        q.rgb = 0x112233;
        return 1;
    });
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    EXPECT_TRUE(stift.aenderedia());
    EXPECT_FALSE(stift.aenderedia());
    EXPECT_EQ(stift.getfarbe(), (rcolor_ext{0x11, 0x22, 0x33}));
}

TEST_F(Farben, CustomColourBlockRoundTripsAndDamagedBlocksChangeNothing)
{
    eigenefarben[3] = 123456;
    QString fehler;
    ASSERT_TRUE(textdateischreiben(pfad("b.txt"), [](TextFileWriter& d) { schreibeeigenefarben(d); }, fehler));
    const QByteArray erst = lies(pfad("b.txt"));
    // One line for the highest index, 15, and one for each of the 16 colours.
    EXPECT_EQ(erst.count('\n'), 17);
    initeigenefarben();
    TextFileReader r;
    r.openBytes(erst, QStringLiteral("b"));
    ASSERT_TRUE(lieseigenefarben(r));
    EXPECT_EQ(eigenefarben[3], 123456u);

    struct Fall {
        const char* was;
        QByteArray text;
        bool gut;
        quint32 farbe1;
    };
    // The first line is the highest index, not the number: 1 announces two colours and 16
    // announces seventeen, one more than the array holds. 16777216 is 2 to the power of 24, the
    // first value too large for three colour bytes.
    const Fall faelle[] = {
        {"fewer colours, rest skipped", "1\r\n5\r\n6\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n",
         true, 5},
        {"more colours than the dialog holds", "16\r\n7\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n",
         true, 7},
        {"negative index", "-1\r\n", false, 40191},
        {"not a number", "x\r\n", false, 40191},
        {"colour out of range", "0\r\n16777216\r\n", false, 40191},
        {"block cut short", "15\r\n1\r\n2\r\n", false, 40191},
    };
    for (const Fall& f : faelle) {
        initeigenefarben();
        TextFileReader d;
        d.openBytes(f.text, QStringLiteral("b"));
        EXPECT_EQ(lieseigenefarben(d), f.gut) << f.was;
        EXPECT_EQ(eigenefarben[0], f.farbe1) << f.was;
        // 40191 and 49407 are the defaults of the first two slots. The block cut short begins with
        // two valid colours, 1 and 2, so finding the defaults shows that nothing is stored until
        // the whole block has been read.
        if (!f.gut) {
            EXPECT_EQ(eigenefarben[1], 49407u) << f.was;
        }
    }
}

TEST(Farbverlauf, RampsAndRainbowFillTheTable)
{
    struct Fall {
        const char* was;
        std::function<void()> fuellen;
        std::vector<rcolor_ext> erwartet;
    };
    const rcolor_ext rot{255, 0, 0}, gelb{255, 255, 0}, gruen{0, 255, 0}, cyan{0, 255, 255}, blau{0, 0, 255};
    // A ramp runs through the hues and not straight through RGB: from blue at 240 degrees to red
    // at 0 the middle of three entries is 120, green. The rainbow spans 0 to 240, with n = 5 in
    // steps of 240 / 4 = 60 degrees.
    const Fall faelle[] = {
        {"rainbow n = 1 fills two", [] { setzeregenbogenfarben(false, 1); }, {rot, blau}},
        {"rainbow n = 5", [] { setzeregenbogenfarben(false, 5); }, {rot, gelb, gruen, cyan, blau}},
        {"rainbow reversed", [] { setzeregenbogenfarben(true, 5); }, {blau, cyan, gruen, gelb, rot}},
        {"blue to red", [] { setzefarbverlauf(false, 0, 0, 255, 255, 0, 0, 3); }, {blau, gruen, rot}},
        {"blue to red reversed", [] { setzefarbverlauf(true, 0, 0, 255, 255, 0, 0, 3); }, {rot, gruen, blau}},
        {"grey to white", [] { setzefarbverlauf(false, 128, 128, 128, 255, 255, 255, 2); },
         {{128, 128, 128}, {255, 255, 255}}},
    };
    for (const Fall& f : faelle) {
        f.fuellen();
        for (size_t i = 0; i < f.erwartet.size(); ++i)
            EXPECT_EQ(farbtabelle[i + 1], f.erwartet[i]) << f.was << ", entry " << i + 1;
    }
    rcolor_ext c;
    // Positions outside 1 to 3 take the colour of the nearer end: 0 gives the first and 8 the
    // last.
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 0, 3, c);
    EXPECT_EQ(c, blau);
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 8, 3, c);
    EXPECT_EQ(c, rot);
    holeverlaufsfarbe(0, 0, 255, 255, 0, 0, 2, 3, c);
    EXPECT_EQ(c, gruen);
    farbtabelle[1] = rot;
    farbtabelle[2] = blau;
    tauschefuellfarben(1, 2);
    tauschefuellfarben(0, 101); // ignored
    EXPECT_EQ(farbtabelle[1], blau);
    EXPECT_EQ(farbtabelle[2], rot);
}

TEST_F(Farben, ChooserStartsPaleThenRainbowAndLeavesTheFillTable)
{
    farbtabelle.fill({1, 2, 3});
    tfarbewaehlen w(150, 8, QStringLiteral("Farben"));
    EXPECT_EQ(w.anzahl, 100);
    EXPECT_EQ(w.bodenfarben[1], (rcolor_ext{255, 255, 210}));
    EXPECT_EQ(w.bodenfarben[10], (rcolor_ext{200, 250, 255}));
    rcolor_ext elf;
    // Entries from 11 on take the hue (k - 1) * 240 / 99 degrees: about 24.2 for entry 11 and
    // exactly 240, blue, for entry 100. Entries 1 to 10 hold the pale colours instead.
    hsvzurgb(10 * 240.0 / 99, 1, 1, elf.r, elf.g, elf.b);
    EXPECT_EQ(w.bodenfarben[11], elf);
    EXPECT_EQ(w.bodenfarben[100], (rcolor_ext{0, 0, 255}));
    EXPECT_EQ(farbtabelle[11], (rcolor_ext{1, 2, 3}));
    quint8 r = 9, g = 9, b = 9;
    // Numbers outside 1 to 100 leave the three arguments as they were, so the sum stays 3 * 9 =
    // 27.
    w.holen(0, r, g, b);
    w.holen(101, r, g, b);
    EXPECT_EQ(r + g + b, 27);
}

TEST_F(Farben, SoilColourFilesRoundTripAndDamagedFilesChangeNothing)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    w.auffuellen(42, 7, 8, 9);
    QString fehler;
    ASSERT_TRUE(w.bodenfarbenschreiben(pfad("Color.ccb_"), fehler));
    const QByteArray erst = lies(pfad("Color.ccb_"));
    EXPECT_TRUE(erst.startsWith("Bodenfarben V 1.0\r\n100\r\n255 255 210\r\n"));
    // Writing what the second chooser has read and comparing the bytes covers all entries at once,
    // the changed entry 42 among them.
    tfarbewaehlen v(100, 8, QString());
    ASSERT_TRUE(v.bodenfarbenlesen(pfad("Color.ccb_")));
    ASSERT_TRUE(v.bodenfarbenschreiben(pfad("zwei.ccb_"), fehler));
    EXPECT_EQ(lies(pfad("zwei.ccb_")), erst);

    QByteArray hundertzwanzig = "Bodenfarben V 1.0\r\n120\r\n";
    // 258 is 0x102, so its low byte 2 is what the reader keeps as blue. The lines after the
    // hundredth have no entry to go to.
    for (int i = 1; i <= 120; ++i)
        hundertzwanzig += QByteArray::number(i) + " 1 258\r\n";
    struct Fall {
        const char* was;
        QByteArray text;
        bool gut;
        rcolor_ext farbe3, farbe4, farbe100;
    };
    // The values a new chooser starts with: a short but valid file replaces only its own entries,
    // and a refused one none, not even those from the lines it did hold.
    const rcolor_ext blass3{255, 214, 172}, blass4{222, 222, 222}, blau{0, 0, 255};
    const Fall faelle[] = {
        {"three colours", "Bodenfarben V 1.0\r\n3\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n", true, {3, 3, 3}, blass4, blau},
        {"120 colours read as 100, low bytes kept", hundertzwanzig, true, {3, 1, 2}, {4, 1, 2}, {100, 1, 2}},
        {"foreign identification", "Bodenfarben V 2.0\r\n3\r\n1 1 1\r\n", false, blass3, blass4, blau},
        {"custom-colour file", "dwCustColors V 1.0\r\n15\r\n", false, blass3, blass4, blau},
        {"cut short", "Bodenfarben V 1.0\r\n5\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n", false, blass3, blass4, blau},
        {"letters", "Bodenfarben V 1.0\r\n1\r\na b c\r\n", false, blass3, blass4, blau},
        {"negative count", "Bodenfarben V 1.0\r\n-4\r\n", false, blass3, blass4, blau},
        {"empty file", "", false, blass3, blass4, blau},
    };
    for (const Fall& f : faelle) {
        tfarbewaehlen u(100, 8, QString());
        schreibe(pfad("f.ccb_"), f.text);
        EXPECT_EQ(u.bodenfarbenlesen(pfad("f.ccb_")), f.gut) << f.was;
        EXPECT_EQ(u.bodenfarben[3], f.farbe3) << f.was;
        EXPECT_EQ(u.bodenfarben[4], f.farbe4) << f.was;
        EXPECT_EQ(u.bodenfarben[100], f.farbe100) << f.was;
    }

    // The custom-colour file.
    eigenefarben[5] = 77;
    ASSERT_TRUE(tfarbewaehlen::benutzerfarbenschreiben(pfad("Color.ccc_"), fehler));
    EXPECT_TRUE(lies(pfad("Color.ccc_")).startsWith("dwCustColors V 1.0\r\n15\r\n40191\r\n"));
    initeigenefarben();
    // The soil colour file has another identification line, so it is refused here and slot 5 keeps
    // its default 12648384.
    EXPECT_FALSE(tfarbewaehlen::benutzerfarbenlesen(pfad("Color.ccb_")));
    EXPECT_EQ(eigenefarben[5], 12648384u);
    EXPECT_TRUE(tfarbewaehlen::benutzerfarbenlesen(pfad("Color.ccc_")));
    EXPECT_EQ(eigenefarben[5], 77u);
}

TEST_F(Farben, EditorPagesExchangeAndReorder)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    QStringList erste;
    // Each page is a new modal dialog, and its responder runs only later inside edit(). Therefore
    // the button text is captured by value, while erste is a reference to the list that outlives
    // the call.
    auto merke = [&erste](const QString& weiter) {
        platform::queueResponder([&erste, weiter](platform::ModalRequest& r) {
            platform::TemplateDialog& d = antwort::vorlage(r);
            // The label of the first colour button of the page.
            for (int k = 1; k <= mydiajobu->getanza(); ++k)
                if (mydiajobu->control(k).art == 9 && mydiajobu->control(k).y == 84 + 7) {
                    erste << mydiajobu->control(k).stri;
                    break;
                }
            d.click(100 + buildersteuerungerwartet(weiter));
            return 0;
        });
    };
    merke(QStringLiteral("&vor       "));
    merke(QStringLiteral("&zurück    "));
    merke(QStringLiteral("Farben 1-16 ==> Dialogbox"));
    merke(QStringLiteral("Farben 1-16 <== Dialogbox"));
    merke(QStringLiteral("&umordnen  "));
    // Umordnen: colour 3 to position 1 and 1 to position 3.
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& d = antwort::vorlage(r);
        // The lists count from 0 and the colours from 1: index 2 in the first list puts colour 3
        // at position 1, and index 0 in the third puts colour 1 at position 3.
        int listen = 0;
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            if (mydiajobu->control(k).art == 40) {
                ++listen;
                if (listen == 1)
                    d.setCurrentIndex(100 + k, 2);
                if (listen == 3)
                    d.setCurrentIndex(100 + k, 0);
            }
        d.click(100 + buildersteuerungerwartet(QStringLiteral("&OK           ")));
        return 0;
    });
    builderknopf(QStringLiteral("&OK       "));
    const auto vorher = w.bodenfarben;
    const rcolor_ext eins = w.bodenfarben[1], drei = w.bodenfarben[3];
    EXPECT_TRUE(w.edit());
    EXPECT_EQ(erste, (QStringList{QStringLiteral("1  "), QStringLiteral("51 "), QStringLiteral("1  "),
                                  QStringLiteral("1  "), QStringLiteral("1  ")}));
    EXPECT_EQ(w.bodenfarben[1], drei);
    EXPECT_EQ(w.bodenfarben[3], eins);
    // Custom slot k belongs to soil colour k + 1. The comparison uses the colours saved before
    // edit(), because the exchange came before the reordering.
    for (int k = 0; k < kEigenefarben; ++k) {
        quint8 r, g, b;
        farbbytes(eigenefarben[size_t(k)], r, g, b);
        EXPECT_EQ((rcolor_ext{r, g, b}), vorher[size_t(k + 1)]) << k; // "==>" then "<==" kept them
    }
}

TEST_F(Farben, CustomColourDialogCancelPutsTheColoursBack)
{
    tfarbewaehlen w(5, 1, QString());
    for (const bool ok : {false, true}) {
        initeigenefarben();
        builderknopf(QStringLiteral("Farbauswahl-Dialog aufrufen"));
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            EXPECT_EQ(q.caption, QString());
            // The request has red in the highest byte, so 0x000001 is blue 1 and arrives as
            // 0x010000 in eigenefarben. The colour dialog is accepted both times; the button of
            // the surrounding dialog decides whether the change stays.
            q.custom[0] = 0x000001;
            return 1;
        });
        builderknopf(ok ? QStringLiteral("&OK             ") : QStringLiteral("&Abbruch        "));
        EXPECT_EQ(w.edit_solo(), ok);
        EXPECT_EQ(eigenefarben[0], ok ? 0x010000u : 40191u);
    }
}
