// The Es(Rf) and cu-consistency files and the evaluation dialogs of a CPT,
// driven through responders as a user drives them.
#include "cpt/cptdialoge.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

// Splits at the line feed alone, so the carriage return stays on each line and the expected texts
// end in \r. The empty piece behind a final line feed is dropped: "a\r\nb\r\n" gives two lines,
// not three. A file that cannot be opened records a failure and yields an empty list.
QList<QByteArray> zeilen(const QString& name)
{
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> z = f.readAll().split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Writes the bytes unchanged, without line end conversion, and replaces what the file held. The
// file closes on return, so a reader called next sees the whole content. A failed ASSERT leaves
// this helper, not the test that called it.
void schreibe(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

/// The control whose text, trimmed, is `text` (0 when there is none).
int idvon(TemplateDialog& d, const QString& text)
{
    // Compares without surrounding blanks and returns the first match, so a text that occurs twice
    // finds the control listed earlier.
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// Acts in the next dialog like a person; it must end the dialog.
void imdialog(std::function<void(TemplateDialog&)> handeln)
{
    // The responder runs later, when the code under test opens its dialog, so `handeln` is
    // captured by value. Whatever it refers to itself must live until that dialog has been
    // answered.
    platform::queueResponder([handeln](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::TemplateDialog);
        handeln(*static_cast<TemplateDialog*>(m.object));
        return 0;
    });
}

/// Types into the edit right after the control with `label`.
void eingeben(TemplateDialog& d, const QString& label, const QString& wert)
{
    // Relies on the dialog numbering an edit one above its label; a control inserted between the
    // two would break the tests that use this.
    EXPECT_TRUE(d.typeText(idvon(d, label) + 1, wert)) << label.toStdString();
}

// Gives each test its own `d` with one CPT in slot 1. `c` points to that slot, so changes through
// it are what the dialogs called with number 1 see.
struct Dialoge : ::testing::Test {
    void SetUp() override
    {
        platform::clearResponders();
        // The services are shared beyond a single test: the last test replaces `polygonverwenden`,
        // and this puts the standard back.
        bodenindexdienstestandard();
        ASSERT_TRUE(d.cptanlegen(1));
        d.cptct = 1;
        c = d.slot(1);
        c->bez = QStringLiteral("DS 1");
    }
    // A responder left over means that a dialog or box the test expected never appeared.
    void TearDown() override { EXPECT_EQ(platform::pendingResponders(), 0); }
    tdrucksondierung d;
    cpt* c = nullptr;
};

} // namespace

TEST_F(Dialoge, TableFilesRoundTripAndRefuseOtherFiles)
{
    const QString ordner = platform::newTestFolder();
    const QString rfe = ordner + QStringLiteral("/a.RFE"), cuko = ordner + QStringLiteral("/a.cuko_vrd");
    ASSERT_TRUE(d.rfesdateischreiben(rfe, *c).isEmpty());
    const QList<QByteArray> r = zeilen(rfe);
    // Identification, count and 8 rows of limit and factor make 10 lines.
    ASSERT_EQ(r.size(), 10);
    EXPECT_EQ(r[0], "Kennung rfes f\xfcr Drucksondierung\r");
    EXPECT_EQ(r[1], "8\r");
    EXPECT_EQ(r[2], " 5.00000000000000E-0001  6.00000000000000E+0000\r");
    ASSERT_TRUE(d.cukodateischreiben(cuko).isEmpty());
    const QList<QByteArray> k = zeilen(cuko);
    // Identification and count, then five lines for each of the 6 classes (name, cu, three colour
    // parts): 2 + 6 * 5 = 32.
    ASSERT_EQ(k.size(), 32);
    EXPECT_EQ(k[0], "QUOR-CU_KONSISTENZ\r");
    EXPECT_EQ(k[2], "fl\xfcssig\r");
    EXPECT_EQ(k[3], " 2.00000000000000E+0000\r");

    // Read back into changed tables.
    c->anzrfes = 1;
    // Count and first row are both made wrong, so the comparison below passes only if reading
    // restores both.
    c->bisfaktabrfes[1] = {7, 7};
    ASSERT_TRUE(d.rfesdateilesen(rfe, *c).isEmpty());
    EXPECT_EQ(c->anzrfes, 8);
    EXPECT_EQ(c->bisfaktabrfes, standardrfes());

    // The adjacent literals join, so the cu of class a is 1.5.
    schreibe(cuko, "QUOR-CU_KONSISTENZ\r\n3\r\na\r\n1."
                   "5\r\n1\r\n2\r\n3\r\nb\r\n10\r\n4\r\n5\r\n6\r\nc\r\n99\r\n7\r\n8\r\n9\r\n");
    ASSERT_TRUE(d.cukodateilesen(cuko).isEmpty());
    EXPECT_EQ(d.anz_cu_konsistenz, 3);
    // Classes count from 1, so three of them need four elements.
    EXPECT_EQ(d.cu_konsistenz.size(), 4u);
    EXPECT_EQ(d.cu_konsistenz[3].myrgb, (rcolor_ext{7, 8, 9}));

    // Malformed files change nothing.
    struct Fall {
        QByteArray inhalt;
        bool ungeeignet;
    };
    const cpt vorher = *c;
    // The first case differs from the true identification only by a blank at its end and counts as
    // unsuitable. The others pass the identification and fail later: 15 without rows, a count in
    // words, one row where two are announced, and a factor that is no number.
    for (const Fall& f : {Fall{"Kennung rfes f\xfcr Drucksondierung \r\n1\r\n1 1\r\n", true},
                          Fall{"Kennung rfes f\xfcr Drucksondierung\r\n15\r\n", false},
                          Fall{"Kennung rfes f\xfcr Drucksondierung\r\nzwei\r\n", false},
                          Fall{"Kennung rfes f\xfcr Drucksondierung\r\n2\r\n1 2\r\n", false},
                          Fall{"Kennung rfes f\xfcr Drucksondierung\r\n1\r\n1 x\r\n", false}}) {
        schreibe(rfe, f.inhalt);
        const QString fehler = d.rfesdateilesen(rfe, *c);
        EXPECT_FALSE(fehler.isEmpty()) << f.inhalt.toStdString();
        // Compares two truth values, so the later faults must also not be reported as an
        // unsuitable file.
        EXPECT_EQ(fehler == kDateiUngeeignet, f.ungeeignet) << fehler.toStdString();
        EXPECT_EQ(c->bisfaktabrfes, vorher.bisfaktabrfes);
        EXPECT_EQ(c->anzrfes, vorher.anzrfes);
    }
    // Announces two classes but ends after the second colour part of the first; the three classes
    // read before must survive.
    schreibe(cuko, "QUOR-CU_KONSISTENZ\r\n2\r\na\r\n1\r\n1\r\n2\r\n");
    EXPECT_FALSE(d.cukodateilesen(cuko).isEmpty());
    EXPECT_EQ(d.anz_cu_konsistenz, 3);

    // Through the dialog: the unsuitable file gives its box.
    schreibe(rfe, "anders\r\n");
    // Responders answer in the order queued, so the file dialog's comes before the one for the
    // box. Both must be waiting before `rfesladen` is called.
    platform::queueResponder([rfe](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{rfe};
        return 1;
    });
    QString text;
    platform::queueResponder([&text](platform::ModalRequest& m) {
        text = m.text;
        return 1;
    });
    rfesladen(d, *c);
    EXPECT_EQ(text, QStringLiteral("Datei ungeeignet !"));
}

TEST_F(Dialoge, PhiDialogRepairsTheAxis)
{
    // Typed values and the axis expected from them. 120 is cut to 90. A maximum of 30 below the
    // minimum of 40 becomes 40 + 1 = 41, and the division 5 shrinks to the span of 1. A division
    // equal to the span, 20 for 25 to 45, stays. -3 becomes 0, and 50 shrinks to the span of 10.
    struct Fall {
        const char *mn, *mx, *teil;
        float emn, emx, eteil;
    } faelle[] = {
        {"25", "120", "5", 25, 90, 5},
        {"40", "30", "5", 40, 41, 1},
        {"25", "45", "20", 25, 45, 20},
        {"-3", "10", "50", 0, 10, 10},
    };
    for (const Fall& f : faelle) {
        imdialog([&](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Reibungswinkel: DS 1"));
            w.click(idvon(w, QStringLiteral("Reibungswinkel darstellen")));
            eingeben(w, QStringLiteral("min. Reibungswinkel [°]"), QString::fromUtf8(f.mn));
            eingeben(w, QStringLiteral("max. Reibungswinkel [°]"), QString::fromUtf8(f.mx));
            eingeben(w, QStringLiteral("Teilung des Diagramms [°]"), QString::fromUtf8(f.teil));
            w.click(idvon(w, QStringLiteral("&OK")));
        });
        // The click in the responder toggles the switch, so each case must start with it off.
        c->mitphi = kCptNein;
        reibungswinkelbearbeiten(d, 1);
        EXPECT_EQ(c->mitphi, kCptJa);
        EXPECT_EQ(c->szmin_phi, f.emn) << f.mn << " " << f.mx;
        EXPECT_EQ(c->szmax_phi, f.emx);
        EXPECT_EQ(c->dszb_phi, f.eteil);
    }
}

TEST_F(Dialoge, CuDialogClassesAndCancel)
{
    // Raising the number of classes from 6 to 8 copies class 6; cancel then
    // restores the six.
    imdialog([](TemplateDialog& w) {
        w.click(idvon(w, QStringLiteral("Undränierte Scherf. darstellen")));
        w.click(idvon(w, QStringLiteral("6 Werte")));
    });
    // The count button ends the first dialog; the count is asked in a dialog of its own, and then
    // the cu dialog opens again, which takes the third responder.
    imdialog([](TemplateDialog& w) {
        w.typeText(102, QStringLiteral("8"));
        w.click(103);
    });
    imdialog([this](TemplateDialog& w) {
        EXPECT_EQ(d.anz_cu_konsistenz, 8);
        EXPECT_EQ(d.cu_konsistenz[8].txt, QStringLiteral("fest"));
        EXPECT_EQ(d.cu_konsistenz[7].cu, 2000.0);
        w.click(idvon(w, QStringLiteral("&Abbruch")));
    });
    scherfestigkeitbearbeiten(d, 1);
    EXPECT_EQ(d.anz_cu_konsistenz, 6);
    EXPECT_EQ(c->mitcu, kCptNein);

    // Closing with the diagram off stores only that and still sorts.
    d.cu_konsistenz[1].cu = 3000;
    imdialog([](TemplateDialog& w) { w.click(idvon(w, QStringLiteral("&OK"))); });
    c->gam_mittel_cu = 12;
    scherfestigkeitbearbeiten(d, 1);
    // 3000 in class 1 exceeds the 2000 of class 6, so sorting moves it to the end.
    EXPECT_EQ(d.cu_konsistenz[6].cu, 3000.0);
    EXPECT_EQ(c->gam_mittel_cu, 12.0f);
}

TEST_F(Dialoge, EsTablePagesAndChecksOnEveryExit)
{
    c->anzrfes = 14;
    // Fills rows 9 to 14 with limits 109 to 114, in rising order.
    for (int j = 9; j <= 14; ++j)
        c->bisfaktabrfes[size_t(j)] = {100.0f + j, 1.0f};
    imdialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Drucksondierung: DS 1"));
        EXPECT_EQ(w.text(idvon(w, QStringLiteral("1"))).trimmed(), QStringLiteral("1"));
        w.click(idvon(w, QStringLiteral("&vor")));
    });
    // Paging ends one dialog and opens another, so the second page needs its own responder.
    imdialog([](TemplateDialog& w) {
        // Rows 7..14; the factor of row 7 set to 0.
        const int sieben = idvon(w, QStringLiteral("7"));
        // In a row the number is followed by the limit and then the factor, hence + 2 here and + 1
        // for the limit further down.
        EXPECT_TRUE(w.typeText(sieben + 2, QStringLiteral("0")));
        w.click(idvon(w, QStringLiteral("&fertig")));
    });
    QString text;
    platform::queueResponder([&text](platform::ModalRequest& m) {
        text = m.text;
        return 1;
    });
    rfesbearbeiten(d, 1);
    EXPECT_EQ(text, QStringLiteral("Faktor Es <= 0.0 !\nAuf 0.01 gesetzt !"));
    EXPECT_EQ(c->bisfaktabrfes[7], (bisfak{4.5f, 0.01f}));

    // Cancel discards the page but still sorts.
    c->bisfaktabrfes[1].bis = 200;
    imdialog([](TemplateDialog& w) {
        w.typeText(idvon(w, QStringLiteral("2")) + 1, QStringLiteral("999"));
        w.click(idvon(w, QStringLiteral("&Abbruch")));
    });
    rfesbearbeiten(d, 1);
    // The limit 200 lies above 114 and moves to the last row. Had the typed 999 been stored, it
    // would stand here instead, and the 0.8 of the former row 2 would be missing from row 1.
    EXPECT_EQ(c->bisfaktabrfes[14].bis, 200.0f);
    EXPECT_EQ(c->bisfaktabrfes[1].bis, 0.8f);
}

TEST_F(Dialoge, EsDialogShowsTheTableAndStoresOnlyWhenShown)
{
    QString info;
    imdialog([&](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Steifemodul: DS 1"));
        // Queued from inside the dialog's responder because the box opens while this dialog is
        // still up, at the click on "?".
        platform::queueResponder([&info](platform::ModalRequest& m) {
            info = m.text;
            return 1;
        });
        w.click(idvon(w, QStringLiteral("Steifemodul darstellen")));
        w.click(idvon(w, QStringLiteral("?")));
        eingeben(w, QStringLiteral("max. Steifemodul [MN/m²]"), QStringLiteral("80"));
        w.click(idvon(w, QStringLiteral("Steifemodul Es über Bodenindexdiagramm")));
        w.click(idvon(w, QStringLiteral("&OK")));
    });
    steifemodulbearbeiten(d, 1);
    const QStringList zeilen =
        info.split(QRegularExpression(QStringLiteral("[|\\r\\n]+")), Qt::SkipEmptyParts);
    // One heading and the 8 rows of the table; empty pieces between separators are skipped.
    ASSERT_EQ(zeilen.size(), 9) << info.toStdString();
    EXPECT_EQ(zeilen[1], QStringLiteral("Rf ≤ 0.50: alpha = 6.00"));
    EXPECT_EQ(c->mites, kCptJa);
    EXPECT_EQ(c->szmaxes, 80.0f);
    EXPECT_EQ(c->steifemodul_mit_rf, kCptNein);
}

TEST_F(Dialoge, PhiDialogWithTheChartsPolygons)
{
    // Without the chart's polygons there is no polygon box and the Rf limit
    // is always read; with them the limit is read only while the box is off.
    bodenindexdienste().polygonverwenden = [] { return kCptJa; };
    d.phi_mitpolygon = kCptJa;
    c->mitphi = kCptJa;
    imdialog([](TemplateDialog& w) {
        const int box = idvon(w, QStringLiteral("Polygon für Lagerungsdichte verwenden"));
        EXPECT_TRUE(w.isChecked(box));
        // Unticked before OK, since with the box on the -2 typed below would not be read.
        w.click(box);
        eingeben(w, QStringLiteral("Auswerten bis Reibungsverhältnis [-]"), QStringLiteral("-2"));
        w.click(idvon(w, QStringLiteral("&OK")));
    });
    reibungswinkelbearbeiten(d, 1);
    EXPECT_EQ(d.phi_mitpolygon, kCptNein);
    EXPECT_EQ(c->rf_grenz_phi, 0.0f); // negative becomes 0
}
