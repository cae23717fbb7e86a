// The colour chooser's exchange with the colour dialog's custom colours as
// the user works it: the custom-colour file saved and loaded from the
// soil-colour editor, the arrows used from the editor's second page and on a
// chooser of fewer than 16 colours, what "Abbruch" of the editor keeps, and
// the custom-colour dialog with a cancelled save and a short colour file.
#include "base/dateien.h"
#include "base/farbdialog.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

rcolor_ext farbe(int r, int g, int b)
{
    rcolor_ext c;
    c.r = quint8(r);
    c.g = quint8(g);
    c.b = quint8(b);
    return c;
}

rcolor_ext ausfarbwert(quint32 v)
{
    rcolor_ext c;
    farbbytes(v, c.r, c.g, c.b);
    return c;
}

quint32 rrggbb(const rcolor_ext& c) { return quint32(c.r) << 16 | quint32(c.g) << 8 | c.b; }

/// A colour button of the editor as shown: its number and swatch colour.
struct Knopf {
    int id = 0;
    int nr = 0;
    rcolor_ext farbe{};
};

/// What a builder dialog showed.
struct Bild {
    QString titel;
    QStringList texte;          ///< texts of all controls as the builder holds them
    std::vector<Knopf> knoepfe; ///< the colour buttons, in order
};

Bild erfassen(TemplateDialog& d)
{
    Bild b;
    b.titel = d.title();
    for (int i = 1; i <= mydiajobu->getanza(); ++i) {
        const rdiajobu& c = mydiajobu->control(i);
        b.texte << c.stri;
        bool zahl = false;
        const int nr = c.stri.trimmed().toInt(&zahl);
        if (zahl && c.art == 9) {
            Knopf k;
            k.id = 100 + i;
            k.nr = nr;
            k.farbe = farbe(c.r, c.g, c.b);
            // A swatch button: its colour is that of the swatch made before it.
            if (i > 1 && mydiajobu->control(i - 1).art == 10) {
                const rdiajobu& f = mydiajobu->control(i - 1);
                k.farbe = farbe(f.r, f.g, f.b);
            }
            b.knoepfe.push_back(k);
        }
    }
    return b;
}

/// The builder number of the control whose text is `text`: exactly, blanks
/// included, or else the only one that matches without its blanks.
int finde(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri == text)
            return i;
    int treffer = 0, zahl = 0;
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            treffer = i, ++zahl;
    return zahl == 1 ? treffer : 0;
}

/// Queues a responder for the next builder dialog: recorded in `bild` (when
/// given), `handeln` acts on it, then the control `knopf` is clicked (empty:
/// Escape).
void imdialog(std::shared_ptr<Bild> bild, const QString& knopf,
              std::function<void(TemplateDialog&, const Bild&)> handeln = {})
{
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::TemplateDialog);
        TemplateDialog& d = antwort::fenster(r);
        const Bild b = erfassen(d);
        if (bild)
            *bild = b;
        if (handeln)
            handeln(d, b);
        if (d.isEnded())
            return 0;
        if (knopf.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        const int nr = finde(knopf);
        EXPECT_NE(nr, 0) << "no control \"" << knopf.toStdString() << "\" in " << b.titel.toStdString();
        if (nr) {
            EXPECT_TRUE(d.click(100 + nr)) << knopf.toStdString();
        }
        return 0;
    });
}

/// Clicks the colour button with number `nr`.
std::function<void(TemplateDialog&, const Bild&)> farbknopf(int nr)
{
    return [nr](TemplateDialog& d, const Bild& b) {
        bool da = false;
        for (const Knopf& k : b.knoepfe)
            if (k.nr == nr) {
                da = true;
                EXPECT_TRUE(d.click(k.id));
            }
        EXPECT_TRUE(da) << "no colour button " << nr;
    };
}

/// Queues a responder for the next colour dialog: it records the custom
/// colours it was offered, `custom` may change them, and it ends with `wahl`
/// (none: cancelled).
void farbdlg(std::shared_ptr<std::array<quint32, 16>> angeboten, std::optional<quint32> wahl,
             std::function<void(std::array<quint32, 16>&)> custom = {})
{
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::ColorDialog);
        if (r.kind != ModalKind::ColorDialog)
            return 0;
        auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
        if (angeboten)
            *angeboten = c->custom;
        if (custom)
            custom(c->custom);
        if (!wahl)
            return 0;
        c->rgb = *wahl;
        return 1;
    });
}

/// Queues a responder for the next file dialog: it records the proposed
/// path and takes `wahl` (empty: cancelled).
void dateidlg(std::shared_ptr<QString> vorschlag, const QString& wahl)
{
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::FileDialog);
        if (r.kind != ModalKind::FileDialog)
            return 0;
        auto* q = static_cast<platform::FileDialogRequest*>(r.object);
        if (vorschlag) {
            const QFileInfo n(q->fileText);
            *vorschlag =
                QDir::cleanPath(n.isAbsolute() ? q->fileText : QDir(q->directory).filePath(q->fileText));
        }
        if (wahl.isEmpty())
            return 0;
        q->selectedFiles = QStringList{wahl};
        return 1;
    });
}

QByteArray benutzerdatei(const std::array<quint32, 16>& farben)
{
    QByteArray t = "dwCustColors V 1.0\r\n15\r\n";
    for (quint32 v : farben)
        t += QByteArray::number(v) + "\r\n";
    return t;
}

class FarbDialogZweitBasis : public FarbDialogFall
{
  protected:
    /// Custom colours different from every soil colour of `bunt`.
    static std::array<quint32, 16> eigene(int basis)
    {
        std::array<quint32, 16> e{};
        for (int i = 0; i < 16; ++i)
            e[size_t(i)] = farbwert(quint8(basis + i), quint8(250 - i), quint8(7 + 2 * i));
        return e;
    }
};

const QString kPfeilHin = QStringLiteral("Farben 1-16 ==> Dialogbox");
const QString kPfeilHer = QStringLiteral("Farben 1-16 <== Dialogbox");

} // namespace

// ---------------------------------------------------------------------------
// The soil-colour editor and the custom colours

using FarbDialogZweitEditor = FarbDialogZweitBasis;

// The editor's lower "speichern" and "laden" handle the custom colours: the
// file holds exactly the custom colours, loading it brings them back, and
// "Abbruch" of the editor takes back neither a load nor an arrow.
TEST_F(FarbDialogZweitEditor, CustomColourFileFromTheEditorAndAbbruchKeepsWhatWasDone)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    bunt(w);
    const auto soil = w.bodenfarben;
    eigenefarben = eigene(10);
    const auto gespeichert = eigenefarben;
    QDir().mkpath(ordner + QStringLiteral("tausch"));
    const QString datei = ordner + QStringLiteral("tausch/meine.ccc_");
    const QString bodenvorher = w.namebofa;

    auto vorschlag = std::make_shared<QString>();
    auto nachspeichern = std::make_shared<Bild>();
    imdialog(nullptr, QStringLiteral("&speichern      "));
    dateidlg(vorschlag, datei);
    imdialog(nachspeichern, kPfeilHin);
    imdialog(nullptr, QStringLiteral("&Abbruch  "));
    EXPECT_FALSE(w.edit());

    EXPECT_EQ(*vorschlag, QDir::cleanPath(verzeichnisalt + QStringLiteral("Color.ccc_")))
        << "the custom colours are proposed as Color.ccc_ in the colour folder";
    EXPECT_EQ(lies(datei), benutzerdatei(gespeichert));
    EXPECT_EQ(nachspeichern->titel, QStringLiteral("Farben")) << "the editor comes back after saving";
    EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner + QStringLiteral("tausch")));
    EXPECT_EQ(w.namebofa, bodenvorher) << "the soil-colour file was not asked for";
    // The arrow stays in force after "Abbruch".
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ausfarbwert(eigenefarben[size_t(i)]), soil[size_t(i + 1)]) << "custom colour " << i + 1;
    EXPECT_EQ(w.bodenfarben, soil);

    // The next editor loads the file back; "Abbruch" keeps the loaded colours.
    auto ladevorschlag = std::make_shared<QString>();
    imdialog(nullptr, QStringLiteral("&laden          "));
    dateidlg(ladevorschlag, datei);
    imdialog(nullptr, QStringLiteral("&Abbruch  "));
    EXPECT_FALSE(w.edit());
    EXPECT_EQ(*ladevorschlag, QDir::cleanPath(datei)) << "the next file dialog starts at the file saved";
    EXPECT_EQ(eigenefarben, gespeichert);
    EXPECT_EQ(w.bodenfarben, soil) << "loading custom colours leaves the soil colours alone";
}

// From the second page the arrows still exchange colours 1 to 16 (not the
// colours on show), the editor stays on its page, and page 1 then shows the
// custom colours the user set up in a colour dialog.
TEST_F(FarbDialogZweitEditor, ArrowsFromTheSecondPageExchangeColoursOneToSixteen)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    bunt(w);
    const auto soil = w.bodenfarben;
    const auto neu = eigene(30);

    auto angeboten = std::make_shared<std::array<quint32, 16>>();
    auto nachhin = std::make_shared<Bild>(), nachher = std::make_shared<Bild>(),
         seite1 = std::make_shared<Bild>();
    imdialog(nullptr, QStringLiteral("&vor       "));
    imdialog(nullptr, kPfeilHin);
    // Button 60 opens the colour dialog: it offers soil colours 1 to 16; the
    // user sets up other custom colours there and takes a colour.
    imdialog(nachhin, QString(), farbknopf(60));
    farbdlg(angeboten, 0x0A0B0C, [neu](std::array<quint32, 16>& c) {
        for (int i = 0; i < 16; ++i) {
            quint8 r, g, b;
            farbbytes(neu[size_t(i)], r, g, b);
            c[size_t(i)] = rrggbb(farbe(r, g, b));
        }
    });
    imdialog(nullptr, kPfeilHer);
    imdialog(nachher, QStringLiteral("&zurück    "));
    imdialog(seite1, QStringLiteral("&OK       "));
    EXPECT_TRUE(w.edit());

    // The arrow on page 2 handed colours 1 to 16 to the colour dialog.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*angeboten)[size_t(i)], rrggbb(soil[size_t(i + 1)])) << "offered custom colour " << i + 1;
    ASSERT_FALSE(nachhin->knoepfe.empty());
    EXPECT_EQ(nachhin->knoepfe.front().nr, 51) << "after the arrow the editor stays on page 2";
    ASSERT_FALSE(nachher->knoepfe.empty());
    EXPECT_EQ(nachher->knoepfe.front().nr, 51) << "after the arrow back the editor stays on page 2";
    for (const Knopf& k : nachher->knoepfe)
        EXPECT_EQ(k.farbe, k.nr == 60 ? farbe(10, 11, 12) : soil[size_t(k.nr)])
            << "page 2 keeps its colours: " << k.nr;

    EXPECT_EQ(eigenefarben, neu) << "the colour dialog's custom colours are kept";
    for (int i = 1; i <= 100; ++i) {
        const rcolor_ext soll = i <= 16   ? ausfarbwert(neu[size_t(i - 1)])
                                : i == 60 ? farbe(10, 11, 12)
                                          : soil[size_t(i)];
        EXPECT_EQ(w.bodenfarben[size_t(i)], soll) << i;
    }
    ASSERT_EQ(seite1->knoepfe.size(), 50u);
    for (const Knopf& k : seite1->knoepfe)
        EXPECT_EQ(k.farbe, w.bodenfarben[size_t(k.nr)]) << "page 1 shows the new colours: " << k.nr;
}

// A chooser of five colours still takes all 16 custom colours, shows them on
// its first page of 16 buttons and writes them to its soil-colour file.
TEST_F(FarbDialogZweitEditor, AChooserOfFiveColoursTakesAllSixteenCustomColours)
{
    tfarbewaehlen w(5, 1, QString());
    eigenefarben = eigene(40);
    const auto gesetzt = eigenefarben;
    const QString datei = ordner + QStringLiteral("fuenf.ccb_");
    auto seite = std::make_shared<Bild>();
    imdialog(nullptr, kPfeilHer);
    imdialog(seite, QStringLiteral("&speichern "));
    dateidlg(nullptr, datei);
    imdialog(nullptr, QStringLiteral("&OK       "));
    EXPECT_TRUE(w.edit());

    for (int i = 1; i <= 16; ++i) {
        quint8 r = 1, g = 2, b = 3;
        w.holen(i, r, g, b);
        EXPECT_EQ(farbe(r, g, b), ausfarbwert(gesetzt[size_t(i - 1)])) << i;
    }
    ASSERT_EQ(seite->knoepfe.size(), 16u);
    for (const Knopf& k : seite->knoepfe)
        EXPECT_EQ(k.farbe, ausfarbwert(gesetzt[size_t(k.nr - 1)])) << k.nr;
    const QList<QByteArray> z = lies(datei).split('\n');
    ASSERT_EQ(z.size(), 103);
    for (int i = 1; i <= 16; ++i) {
        const rcolor_ext c = ausfarbwert(gesetzt[size_t(i - 1)]);
        EXPECT_EQ(z[i + 1], QByteArray::number(c.r) + " " + QByteArray::number(c.g) + " " +
                                QByteArray::number(c.b) + "\r")
            << i;
    }
    EXPECT_EQ(z[18], "0 0 0\r");
    EXPECT_EQ(eigenefarben, gesetzt) << "the arrow back leaves the custom colours as they are";
}

// ---------------------------------------------------------------------------
// The custom-colour dialog

using FarbDialogZweitSolo = FarbDialogZweitBasis;

// A cancelled save writes nothing and moves nothing; a short custom-colour
// file (last index 3) changes colours 1 to 4 only; OK keeps them.
TEST_F(FarbDialogZweitSolo, CancelledSaveThenAShortFileAndOk)
{
    tfarbewaehlen w(5, 1, QString());
    const auto vorher = eigenefarben;
    const QString verzeichnis = farbdateiverzeichnis;
    QByteArray kurz = "dwCustColors V 1.0\r\n3\r\n1\r\n256\r\n65536\r\n16777215\r\n";
    for (int k = 4; k <= 15; ++k)
        kurz += "0\r\n";
    QDir().mkpath(ordner + QStringLiteral("k"));
    const QString datei = ordner + QStringLiteral("k/kurz.ccc_");
    schreibe(datei, kurz);

    auto erst = std::make_shared<QString>(), zweit = std::make_shared<QString>();
    auto wieder = std::make_shared<Bild>();
    imdialog(nullptr, QStringLiteral("&speichern      "));
    dateidlg(erst, QString());
    imdialog(wieder, QStringLiteral("&laden          "));
    dateidlg(zweit, datei);
    imdialog(nullptr, QStringLiteral("&OK             "));
    EXPECT_TRUE(w.edit_solo());

    EXPECT_EQ(wieder->titel, QStringLiteral("Farben in Farbauswahl-Dialog"))
        << "the dialog comes back after a cancel";
    EXPECT_EQ(*zweit, *erst) << "a cancelled file dialog leaves the next proposal as it was";
    EXPECT_FALSE(QFile::exists(*erst)) << "a cancelled save writes nothing";
    EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner + QStringLiteral("k")));
    EXPECT_NE(QDir::cleanPath(verzeichnis), QDir::cleanPath(ordner + QStringLiteral("k")));
    EXPECT_EQ(eigenefarben[0], 1u);
    EXPECT_EQ(eigenefarben[1], 256u);
    EXPECT_EQ(eigenefarben[2], 65536u);
    EXPECT_EQ(eigenefarben[3], 16777215u);
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(eigenefarben[size_t(i)], vorher[size_t(i)]) << "custom colour " << i + 1;
}

// "Abbruch" puts back the custom colours as they were when the dialog
// opened, also after several loads and a colour dialog in between, and the
// next dialog offers them.
TEST_F(FarbDialogZweitSolo, AbbruchAfterSeveralChangesAndTheNextDialogOffersTheOldColours)
{
    tfarbewaehlen w(5, 1, QString());
    eigenefarben = eigene(50);
    const auto vorher = eigenefarben;
    const QString a = ordner + QStringLiteral("a.ccc_"), b = ordner + QStringLiteral("b.ccc_");
    schreibe(a, benutzerdatei(eigene(60)));
    schreibe(b, benutzerdatei(eigene(70)));

    auto angeboten = std::make_shared<std::array<quint32, 16>>();
    imdialog(nullptr, QStringLiteral("&laden          "));
    dateidlg(nullptr, a);
    imdialog(nullptr, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbdlg(angeboten, 0x102030, [](std::array<quint32, 16>& c) { c[0] = 0x0000FF; });
    imdialog(nullptr, QStringLiteral("&laden          "));
    dateidlg(nullptr, b);
    imdialog(nullptr, QStringLiteral("&Abbruch        "));
    EXPECT_FALSE(w.edit_solo());
    EXPECT_EQ(eigenefarben, vorher);
    // The colour dialog in between offered the loaded colours.
    const auto geladen = eigene(60);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*angeboten)[size_t(i)], rrggbb(ausfarbwert(geladen[size_t(i)]))) << i + 1;

    auto spaeter = std::make_shared<std::array<quint32, 16>>();
    imdialog(nullptr, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbdlg(spaeter, std::nullopt);
    imdialog(nullptr, QStringLiteral("&OK             "));
    EXPECT_TRUE(w.edit_solo());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*spaeter)[size_t(i)], rrggbb(ausfarbwert(vorher[size_t(i)]))) << i + 1;
    EXPECT_EQ(eigenefarben, vorher);
}

// The colour dialog opened from this dialog is there to edit the custom
// colours; the user adds colours and leaves it with Cancel because no colour
// is to be picked. The colours added stay, and OK of this dialog keeps them:
// the dialog's custom colours are the program's own and change as the user
// adds them.
TEST_F(FarbDialogZweitSolo, CustomColoursAddedInACancelledColourDialogStay)
{
    tfarbewaehlen w(5, 1, QString());
    const auto soil = w.bodenfarben;
    const auto vorher = eigenefarben;
    auto naechster = std::make_shared<std::array<quint32, 16>>();
    imdialog(nullptr, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbdlg(nullptr, std::nullopt, [](std::array<quint32, 16>& c) {
        c[0] = 0x123456;
        c[15] = 0xABCDEF;
    });
    imdialog(nullptr, QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbdlg(naechster, std::nullopt);
    imdialog(nullptr, QStringLiteral("&OK             "));
    EXPECT_TRUE(w.edit_solo());

    EXPECT_EQ((*naechster)[0], 0x123456u) << "the next colour dialog offers the added colour";
    EXPECT_EQ((*naechster)[15], 0xABCDEFu);
    EXPECT_EQ(eigenefarben[0], farbwert(0x12, 0x34, 0x56));
    EXPECT_EQ(eigenefarben[15], farbwert(0xAB, 0xCD, 0xEF));
    for (int i = 1; i < 15; ++i)
        EXPECT_EQ(eigenefarben[size_t(i)], vorher[size_t(i)]) << i + 1;
    EXPECT_EQ(w.bodenfarben, soil) << "the cancelled colour changes no soil colour";
}

// ---------------------------------------------------------------------------
// Damaged colour files loaded from the dialogs

using FarbDialogZweitDatei = FarbDialogZweitBasis;

// A colour file with the right first line but damaged further down is
// refused with the same message as a foreign file: nothing changes, the
// colour folder stays, and the dialog goes on.
TEST_F(FarbDialogZweitDatei, DamagedFilesAreRefusedWithTheMessageAndChangeNothing)
{
    struct Fall {
        const char* was;
        bool boden; ///< soil-colour file from the editor, else custom-colour file from its dialog
        QByteArray text;
    } faelle[] = {
        {"custom colours cut short", false, "dwCustColors V 1.0\r\n15\r\n1\r\n2\r\n3\r\n"},
        {"custom colour not a number", false,
         "dwCustColors V 1.0\r\n15\r\n1\r\nrot\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n"
         "12\r\n13\r\n14\r\n15\r\n16\r\n"},
        {"custom colours without their count", false, "dwCustColors V 1.0\r\n"},
        {"soil colours cut short", true, "Bodenfarben V 1.0\r\n4\r\n1 2 3\r\n4 5 6\r\n"},
        {"soil colour with two numbers", true, "Bodenfarben V 1.0\r\n2\r\n1 2 3\r\n4 5\r\n"},
        {"soil colours without their count", true, "Bodenfarben V 1.0\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        tfarbewaehlen w(20, 4, QStringLiteral("Farben"));
        bunt(w);
        eigenefarben = eigene(80);
        const auto soil = w.bodenfarben;
        const auto eigenevorher = eigenefarben;
        const QString verzeichnis = farbdateiverzeichnis;
        QDir().mkpath(ordner + QStringLiteral("kaputt"));
        const QString datei = ordner + QStringLiteral("kaputt/datei");
        schreibe(datei, f.text);

        auto titel = std::make_shared<QString>(), text = std::make_shared<QString>();
        auto wieder = std::make_shared<Bild>();
        imdialog(nullptr, f.boden ? QStringLiteral("&laden     ") : QStringLiteral("&laden          "));
        dateidlg(nullptr, datei);
        platform::queueResponder([titel, text](ModalRequest& r) {
            if (r.kind == ModalKind::TemplateDialog) {
                auto& d = antwort::fenster(r);
                *titel = d.title();
                QStringList t;
                for (int id : d.ids())
                    t << d.text(id).trimmed();
                *text = t.join(QLatin1Char('|'));
                d.pressEscape();
                return 0;
            }
            *titel = r.title;
            *text = r.text;
            return 1;
        });
        imdialog(wieder, QString()); // Escape
        if (f.boden)
            w.edit();
        else
            w.edit_solo();
        platform::clearResponders();

        EXPECT_EQ(*titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(text->contains(QStringLiteral("Datei ungeeignet!"))) << text->toStdString();
        EXPECT_EQ(wieder->titel,
                  f.boden ? QStringLiteral("Farben") : QStringLiteral("Farben in Farbauswahl-Dialog"))
            << "the dialog comes back";
        EXPECT_EQ(w.bodenfarben, soil);
        EXPECT_EQ(eigenefarben, eigenevorher);
        EXPECT_EQ(farbdateiverzeichnis, verzeichnis);
    }
}

// Colour files written elsewhere with bare line feeds read like the
// program's own; the first line must still be the identification exactly.
TEST_F(FarbDialogZweitDatei, FilesWithBareLineFeedsAndIdentificationsNotQuiteRight)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    bunt(w);
    const auto soil = w.bodenfarben;

    QByteArray eigen = "dwCustColors V 1.0\n15\n";
    for (int i = 1; i <= 16; ++i)
        eigen += QByteArray::number(i * 1000) + "\n";
    schreibe(ordner + QStringLiteral("lf.ccc_"), eigen);
    ASSERT_TRUE(tfarbewaehlen::benutzerfarbenlesen(ordner + QStringLiteral("lf.ccc_")));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(eigenefarben[size_t(i)], quint32((i + 1) * 1000)) << i + 1;

    schreibe(ordner + QStringLiteral("lf.ccb_"), "Bodenfarben V 1.0\n2\n9 8 7\n6 5 4\n");
    ASSERT_TRUE(w.bodenfarbenlesen(ordner + QStringLiteral("lf.ccb_")));
    EXPECT_EQ(w.bodenfarben[1], farbe(9, 8, 7));
    EXPECT_EQ(w.bodenfarben[2], farbe(6, 5, 4));
    EXPECT_EQ(w.bodenfarben[3], soil[3]);

    const auto jetzt = w.bodenfarben;
    const auto eigenejetzt = eigenefarben;
    for (const char* kopf :
         {"Bodenfarben V 1.0 ", "Bodenfarben V 1.0\t", "Bodenfarben  V 1.0", "BODENFARBEN V 1.0"}) {
        schreibe(ordner + QStringLiteral("x.ccb_"), QByteArray(kopf) + "\r\n1\r\n1 1 1\r\n");
        EXPECT_FALSE(w.bodenfarbenlesen(ordner + QStringLiteral("x.ccb_"))) << '"' << kopf << '"';
    }
    for (const char* kopf : {"dwCustColors V 1.0 ", "dwcustcolors V 1.0", "dwCustColors V 1.00"}) {
        QByteArray t = QByteArray(kopf) + "\r\n15\r\n";
        for (int i = 0; i < 16; ++i)
            t += "1\r\n";
        schreibe(ordner + QStringLiteral("x.ccc_"), t);
        EXPECT_FALSE(tfarbewaehlen::benutzerfarbenlesen(ordner + QStringLiteral("x.ccc_")))
            << '"' << kopf << '"';
    }
    EXPECT_EQ(w.bodenfarben, jetzt);
    EXPECT_EQ(eigenefarben, eigenejetzt);
}
