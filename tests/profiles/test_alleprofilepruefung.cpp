// The profile editor's own commands at the edges of the table (no profile,
// one, a hundred): new, delete and duplicate with their limits and undo, the
// menu's text field and its exclusive switches; and the copy-to-all form:
// each of its buttons copies exactly its own field to the entries it names
// and nothing else, as one undo step, while closing the form copies nothing.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/statusbar.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profil_testhilfe.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using platform::TemplateDialog;

namespace
{

/// The presets the copy-to-all form shows and sets.
struct Voreinstellungen {
    int kurz, bg, homo, rechts, abs, links, eng, zeilig, anschl, mittiefe;
    double gw, versatz;
    QString bezhoehe;

    static Voreinstellungen holen()
    {
        return {kurztextnehmenstandard,
                bodengruppenehmenstandard,
                homogenbereichnehmenstandard,
                profilnachrechtsstandard,
                artabshoeherksstandard,
                tiefelinksstandard,
                texteengstandard,
                mehrzeiligstandard,
                maxanschlaegestandard,
                mittiefestandard,
                gwabstdvomprofilstandard,
                hoeheversatzstandard,
                artbezeichnunghoehestandard};
    }
    void setzen() const
    {
        kurztextnehmenstandard = kurz;
        bodengruppenehmenstandard = bg;
        homogenbereichnehmenstandard = homo;
        profilnachrechtsstandard = rechts;
        artabshoeherksstandard = abs;
        tiefelinksstandard = links;
        texteengstandard = eng;
        mehrzeiligstandard = zeilig;
        maxanschlaegestandard = anschl;
        mittiefestandard = mittiefe;
        gwabstdvomprofilstandard = gw;
        hoeheversatzstandard = versatz;
        artbezeichnunghoehestandard = bezhoehe;
    }
};

/// The fields of a profile that the copy-to-all form may write, with the
/// depth switches of the side texts (and of one entry beyond each count).
struct Felder {
    decltype(rks::kurztextnehmen) kurz;
    decltype(rks::bodengruppenehmen) bg;
    decltype(rks::homogenbereichnehmen) homo;
    decltype(rks::profilnachrechts) rechts;
    decltype(rks::artabshoeherks) abs;
    decltype(rks::tiefelinks) links;
    decltype(rks::mehrzeilig) zeilig;
    decltype(rks::maxanschlaege) anschl;
    decltype(rks::texteeng) eng;
    decltype(rks::gwabstdvomprofil) gw;
    decltype(rks::hoeheversatz) versatz;
    QString bezhoehe;
    std::vector<int> mittiefe; ///< column 1 entries 1..count+1, then column 2 likewise

    static Felder aus(const rks& p)
    {
        Felder f{p.kurztextnehmen, p.bodengruppenehmen, p.homogenbereichnehmen, p.profilnachrechts,
                 p.artabshoeherks, p.tiefelinks,        p.mehrzeilig,           p.maxanschlaege,
                 p.texteeng,       p.gwabstdvomprofil,  p.hoeheversatz,         p.artbezeichnunghoehe,
                 {}};
        for (int i = 1; i <= p.txtct1 + 1; ++i)
            f.mittiefe.push_back(p.txtli1[i].mittiefe);
        for (int i = 1; i <= p.txtct2 + 1; ++i)
            f.mittiefe.push_back(p.txtli2[i].mittiefe);
        return f;
    }
    void in(rks& p) const
    {
        p.kurztextnehmen = kurz;
        p.bodengruppenehmen = bg;
        p.homogenbereichnehmen = homo;
        p.profilnachrechts = rechts;
        p.artabshoeherks = abs;
        p.tiefelinks = links;
        p.mehrzeilig = zeilig;
        p.maxanschlaege = anschl;
        p.texteeng = eng;
        p.gwabstdvomprofil = gw;
        p.hoeheversatz = versatz;
        p.artbezeichnunghoehe = bezhoehe;
        size_t k = 0;
        for (int i = 1; i <= p.txtct1 + 1; ++i)
            p.txtli1[i].mittiefe = quint8(mittiefe[k++]);
        for (int i = 1; i <= p.txtct2 + 1; ++i)
            p.txtli2[i].mittiefe = quint8(mittiefe[k++]);
    }
    /// Sets the side-text depth switches of both counts.
    void seitentiefen(int wert, const rks& p)
    {
        size_t k = 0;
        for (int i = 1; i <= p.txtct1 + 1; ++i, ++k)
            if (i <= p.txtct1)
                mittiefe[k] = wert;
        for (int i = 1; i <= p.txtct2 + 1; ++i, ++k)
            if (i <= p.txtct2)
                mittiefe[k] = wert;
    }
    std::string text() const
    {
        QStringList m;
        for (int v : mittiefe)
            m << QString::number(v);
        return QStringLiteral("kurz %1 bg %2 homo %3 rechts %4 abs %5 links %6 zeilig %7 anschl %8 eng %9 "
                              "gw %10 versatz %11 bezhoehe \"%12\" mittiefe %13")
            .arg(kurz)
            .arg(bg)
            .arg(homo)
            .arg(rechts)
            .arg(abs)
            .arg(links)
            .arg(zeilig)
            .arg(anschl)
            .arg(eng)
            .arg(double(gw))
            .arg(double(versatz))
            .arg(bezhoehe)
            .arg(m.join(QLatin1Char(',')))
            .toStdString();
    }
};

/// The program with a new document. Every box and dialog a command shows is answered by the
/// queued steps of Befehlsweg.
class AlleProfilePruefBasis : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
        voreinstellungen = Voreinstellungen::holen();
        groessebez = schriftgroessebezeichnung;
        groessehoehe = schriftgroessehoehen;
    }
    void TearDown() override
    {
        platform::clearResponders();
        voreinstellungen.setzen();
        schriftgroessebezeichnung = groessebez;
        schriftgroessehoehen = groessehoehe;
        programmabbauen();
    }

    /// The command id of the field right after the label `label`.
    static int feld(const QString& label)
    {
        const int n = buildersteuerungohneblanks(label);
        EXPECT_NE(n, 0) << "no label " << label.toStdString();
        return n ? 100 + n + 1 : 0;
    }
    /// The first "für alle" button after the control whose text is `text`.
    static int fueralle(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        for (int i = n + 1; n && i <= mydiajobu->getanza(); ++i) {
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no \"für alle\" after " << text.toStdString();
        return 0;
    }
    /// Ticks or unticks the check box whose text is `text`.
    static void kasten(TemplateDialog& d, const QString& text, bool an)
    {
        const int id = steuerung(text);
        ASSERT_NE(id, 0) << text.toStdString();
        if (d.isChecked(id) != an)
            d.click(id);
        EXPECT_EQ(d.isChecked(id), an) << text.toStdString();
    }

    /// Slot nr of the table as a profile (0) or well (1) named `bez`.
    static rks& anlegen(int nr, const QString& bez, int brunnen)
    {
        if (!bohrprofile[nr]) {
            EXPECT_TRUE(erzeugerks(nr));
        }
        rks& p = *bohrprofile[nr];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.bohrung_brunnen = brunnen;
        if (nr > anzbohrprofile)
            anzbohrprofile = nr;
        return p;
    }

    /// The document as the writer gives it, with the presets as they were
    /// when the test began (a preset may travel in the document).
    QByteArray dokumentbild()
    {
        const Voreinstellungen jetzt = Voreinstellungen::holen();
        voreinstellungen.setzen();
        QString pfad = ordner + QStringLiteral("bild.kzq");
        QFile::remove(pfad);
        EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
        jetzt.setzen();
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static int undos() { return myrueckgaengig ? myrueckgaengig->anzahlundo() : -1; }

    QString ordner;
    Voreinstellungen voreinstellungen{};
    double groessebez = 0, groessehoehe = 0;
};

class AlleProfilePruefEditor : public AlleProfilePruefBasis
{
};

class AlleProfilePruefForm : public AlleProfilePruefBasis
{
  protected:
    /// Opens the form through the selection dialog of command 305; each of
    /// `schritte` acts on one showing of the form (a "für alle" button ends
    /// a showing, and the form comes back after its message); the last must
    /// close it.
    void imformular(std::vector<std::function<void(TemplateDialog&)>> schritte)
    {
        eintrag(3);
        for (auto& schritt : schritte)
            dialog([schritt](TemplateDialog& f) {
                EXPECT_EQ(f.title(), QStringLiteral("Für alle Bodenprofile"));
                schritt(f);
            });
        escape();
        ausfuehren(305);
    }
    /// A button pressed in a showing of its own, then "&Schließen".
    void anwendenundschliessen(std::function<int(TemplateDialog&)> einstellen)
    {
        imformular({[einstellen](TemplateDialog& f) {
                        const int id = einstellen(f);
                        ASSERT_NE(id, 0);
                        f.click(id);
                    },
                    schliessen});
    }
    static void schliessen(TemplateDialog& f)
    {
        const int id = steuerung(QStringLiteral("&Schließen"));
        ASSERT_NE(id, 0);
        f.click(id);
    }

    /// Two profiles with a well between them, each with its own data; every
    /// field the form writes is set away from what the tests apply.
    void dreieintraege()
    {
        schriftgroessebezeichnung = 25;
        schriftgroessehoehen = 25;
        const int art[] = {0, 1, 0};
        for (int i = 1; i <= 3; ++i) {
            rks& p = anlegen(i, QStringLiteral("E %1").arg(i), art[i - 1]);
            profiltest::fuellen(p, i, 2 + i);
            p.bohrung_brunnen = art[i - 1];
            p.kurztextnehmen = 6;
            p.bodengruppenehmen = i == 3 ? 5 : 6;
            p.homogenbereichnehmen = i == 3 ? 6 : 5;
            p.profilnachrechts = 5;
            p.artabshoeherks = 0;
            p.tiefelinks = 6;
            p.mehrzeilig = 101;
            p.maxanschlaege = 50;
            p.texteeng = 6;
            p.gwabstdvomprofil = 0.5f;
            p.hoeheversatz = 0.0f;
            p.artbezeichnunghoehe = QStringLiteral("1 #2.000#2.000#");
            // Layers typed by hand: reading the document back (undo) takes
            // them as they stand.
            for (int l = 1; l <= p.schct; ++l)
                p.sepdat->setzemitsepkurz(l, 6);
        }
        seitentexteeinschalten();
        ordnen();
    }
    /// The layout check that follows every run of the editor sets what it
    /// finds out of order, and reading the document back (as undo does)
    /// takes the layers as the reader builds them; both run once here, so
    /// that what the tests compare afterwards is the form's doing.
    void ordnen()
    {
        escape();
        ausfuehren(305);
        QString pfad = ordner + QStringLiteral("geordnet.kzq");
        ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
        ASSERT_TRUE(kzqdateiladen(true, true, true, false, pfad));
        seitentexteeinschalten();
    }
    /// Every side text (and the one beyond each count) writes its depth.
    static void seitentexteeinschalten()
    {
        for (int i = 1; i <= anzbohrprofile; ++i) {
            rks& p = *bohrprofile[i];
            for (int k = 1; k <= p.txtct1 + 1; ++k)
                p.txtli1[k].mittiefe = 5;
            for (int k = 1; k <= p.txtct2 + 1; ++k)
                p.txtli2[k].mittiefe = 5;
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------
// New, delete and duplicate at the edges of the table

// A new entry with none, one profile or one well before it: the new one
// takes the next slot with a blank name and its kind, and a single undo
// gives back the table as it was.
TEST_F(AlleProfilePruefEditor, NewEntryIsBlankOfItsKindAndOneUndoTakesItBack)
{
    struct Fall {
        const char* name;
        int vorher;  ///< entries before (all profiles)
        int brunnen; ///< kind of the new entry
    };
    const Fall faelle[] = {
        {"first profile of an empty document", 0, 0},
        {"second profile", 1, 0},
        {"a well beside a profile", 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int i = anzbohrprofile; i >= 1; --i)
            setzerksgrundwerte(*bohrprofile[i]);
        anzbohrprofile = 0;
        for (int i = 1; i <= f.vorher; ++i) {
            rks& p = anlegen(i, QStringLiteral("B %1").arg(i), 0);
            profiltest::fuellen(p, i, 2);
        }
        const QByteArray vorher = dokumentbild();
        const int undovorher = undos();
        meldungen.clear();

        QString status, titel;
        eintrag(4, [&f](TemplateDialog&) {
            EXPECT_EQ(::dialog->a[4].stri, f.brunnen ? QStringLiteral("&neuer  ") : QStringLiteral("&neues  "));
            EXPECT_EQ(::dialog->anz, 4 + (f.brunnen ? 0 : f.vorher)) << "the entries of the kind";
        });
        dialog([&status, &titel](TemplateDialog& m) {
            titel = m.title();
            status = statusbar ? statusbar->holetext(1) : QString();
            m.pressEscape();
        });
        ausfuehren(f.brunnen ? 306 : 305);

        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
        ASSERT_EQ(anzbohrprofile, f.vorher + 1);
        const rks& n = *bohrprofile[f.vorher + 1];
        EXPECT_EQ(n.bez, QString(25, u' '));
        EXPECT_EQ(n.bohrung_brunnen, f.brunnen);
        // The layout check gives a profile without layers one empty layer.
        EXPECT_TRUE(n.schct == 0 || (n.schct == 1 && n.lage(1).ftxt.isEmpty())) << "a new entry has no layers of its own";
        EXPECT_EQ(titel, f.brunnen ? QStringLiteral("Brunnen") : QStringLiteral("Bohrprofil"));
        EXPECT_EQ(status.trimmed(), f.brunnen ? QStringLiteral("Brunnen:") : QStringLiteral("Bodenprofil:"));
        EXPECT_EQ(undos(), undovorher + 1) << "a new entry is one undo step";

        ausfuehren(201);
        EXPECT_EQ(anzbohrprofile, f.vorher);
        EXPECT_EQ(dokumentbild(), vorher) << "one undo gives back the document as it was";
    }
}

// With a hundred entries the selection dialog lists the hundredth in the
// first column of row 34, and it opens that profile; its duplicate is
// refused with its message and the editor ends at once. A new entry is
// refused whichever kind it is: the limit counts profiles and wells together.
TEST_F(AlleProfilePruefEditor, AtAHundredEntriesNewAndDuplicateAreRefusedAndTheEditorEnds)
{
    for (int i = 1; i <= kProfileMax; ++i) {
        rks& p = anlegen(i, QStringLiteral("P%1").arg(i), 0);
        ASSERT_TRUE(reserviereschichten(p, 1));
        p.schct = 1;
        p.lage(1).tiefe = 1.0f;
        p.lage(1).ftxt = QStringLiteral("Schicht P%1").arg(i);
    }
    ASSERT_EQ(anzbohrprofile, kProfileMax);

    QString status;
    eintrag(104, [](TemplateDialog&) {
        ASSERT_EQ(::dialog->anz, 4 + kProfileMax);
        const rdialog& b = ::dialog->a[4 + kProfileMax];
        EXPECT_EQ(b.stri, QStringLiteral("P100           "));
        EXPECT_EQ(b.x, 20) << "((100 - 1) mod 3) * 150 + 20";
        EXPECT_EQ(b.y, 33 * 28 + 35) << "((100 - 1) div 3) * 28 + 35";
    });
    knopf(QStringLiteral("&duplizieren"),
          [&status](TemplateDialog&) { status = statusbar ? statusbar->holetext(1) : QString(); });
    ausfuehren(305);
    EXPECT_EQ(status, QStringLiteral("Bodenprofil: P100"));
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: "))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zu viele Bohrprofile !!"))) << meldungen[0].toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(bohrprofile[100]->bez, QStringLiteral("P100"));
    EXPECT_EQ(bohrprofile[100]->lage(1).ftxt, QStringLiteral("Schicht P100"));

    // New, as a profile and as a well (99 profiles and a well).
    struct Fall {
        const char* name;
        int befehl;
    };
    const Fall faelle[] = {{"a hundred profiles, a new profile", 305}, {"99 profiles and a well, a new well", 306}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.befehl == 306)
            bohrprofile[50]->bohrung_brunnen = 1;
        meldungen.clear();
        const QByteArray vorher = dokumentbild();
        eintrag(4); // and nothing after the message: the editor has ended
        ausfuehren(f.befehl);
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: "))) << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen!!")))
            << meldungen[0].toStdString();
        EXPECT_EQ(anzbohrprofile, kProfileMax);
        EXPECT_EQ(dokumentbild(), vorher) << "the refused entry changed the document";
    }
}

// Deleting the first of a hundred moves all 99 behind it up, each with its
// own layers, and frees the last slot: a new profile made there starts
// empty. Deleting the only profile leaves an empty table. One undo brings
// the deleted profile back in both cases.
TEST_F(AlleProfilePruefEditor, DeletingMovesAllBehindUpAndOneUndoBringsItBack)
{
    for (int i = 1; i <= kProfileMax; ++i) {
        rks& p = anlegen(i, QStringLiteral("P%1").arg(i), 0);
        ASSERT_TRUE(reserviereschichten(p, 2));
        p.schct = 2;
        p.lage(1).tiefe = 1.0f;
        p.lage(1).ftxt = QStringLiteral("Schicht P%1").arg(i);
        p.lage(2).tiefe = 2.0f + float(i) / 100.0f;
        p.lage(2).ftxt = QStringLiteral("Basis P%1").arg(i);
    }
    const QByteArray vorher = dokumentbild();

    eintrag(5); // P1
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, 4 + kProfileMax - 1);
        EXPECT_EQ(::dialog->a[5].stri, QStringLiteral("P2             "));
        d.pressEscape();
    });
    ausfuehren(305);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Bohrprofil P1 wirklich löschen ?"))) << meldungen[0].toStdString();
    ASSERT_EQ(anzbohrprofile, kProfileMax - 1);
    for (int i = 1; i < kProfileMax; ++i) {
        const rks& p = *bohrprofile[i];
        ASSERT_EQ(p.bez, QStringLiteral("P%1").arg(i + 1)) << "slot " << i;
        ASSERT_EQ(p.schct, 2) << "slot " << i;
        EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("Schicht P%1").arg(i + 1)) << "slot " << i;
        EXPECT_EQ(p.lage(2).ftxt, QStringLiteral("Basis P%1").arg(i + 1)) << "slot " << i;
        EXPECT_FLOAT_EQ(p.lage(2).tiefe, 2.0f + float(i + 1) / 100.0f) << "slot " << i;
    }
    // The layers of neighbouring slots are not shared after the move.
    bohrprofile[1]->lage(1).ftxt = QStringLiteral("geändert");
    EXPECT_EQ(bohrprofile[2]->lage(1).ftxt, QStringLiteral("Schicht P3"));
    bohrprofile[1]->lage(1).ftxt = QStringLiteral("Schicht P2");

    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("P1"));
    EXPECT_EQ(dokumentbild(), vorher) << "one undo gives back the whole table";

    // Delete the last, then a new profile in its slot starts empty.
    meldungen.clear();
    eintrag(4 + kProfileMax);
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    eintrag(4); // "&neues  "
    dialog([](TemplateDialog& m) { m.pressEscape(); });
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(bohrprofile[99]->bez, QStringLiteral("P99"));
    EXPECT_EQ(bohrprofile[100]->bez, QString(25, u' '));
    // The layout check gives a profile without layers one empty layer.
    ASSERT_LE(bohrprofile[100]->schct, 1);
    if (bohrprofile[100]->schct == 1) {
        EXPECT_NE(bohrprofile[100]->lage(1).ftxt, QStringLiteral("Schicht P100")) << "the deleted profile's layers came back";
    }

    // The only profile of a document.
    for (int i = kProfileMax; i >= 2; --i)
        setzerksgrundwerte(*bohrprofile[i]);
    anzbohrprofile = 1;
    rks& einzig = anlegen(1, QStringLiteral("B 1"), 0);
    profiltest::fuellen(einzig, 1, 3);
    const QByteArray einer = dokumentbild();
    meldungen.clear();
    eintrag(5);
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, 4) << "only the four fixed items are left";
        d.pressEscape();
    });
    ausfuehren(305);
    EXPECT_EQ(anzbohrprofile, 0);
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(dokumentbild(), einer);
}

// A duplicate holds everything of its original, and its layers and SEP
// lines are its own: changing them leaves the original alone. Leaving the
// menu with Escape after duplicating, one undo removes the copy.
TEST_F(AlleProfilePruefEditor, DuplicateIsAWholeCopyWithItsOwnLayersAndOneUndoStep)
{
    rks& o = anlegen(1, QStringLiteral("B 1"), 0);
    profiltest::fuellen(o, 1, 4);
    o.bez = QStringLiteral("B 1");
    const QByteArray vorher = dokumentbild();
    const int undovorher = undos();

    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    knopf(QStringLiteral("&OK"), [](TemplateDialog& w) { EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil")); });
    dialog([](TemplateDialog& m) { m.pressEscape(); });
    ausfuehren(305);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(anzbohrprofile, 2);
    rks& k = *bohrprofile[2];
    const rks& a = *bohrprofile[1];

    // Whole copy: the document block of the copy equals the original's,
    // identifiers aside.
    EXPECT_EQ(k.bez, a.bez);
    ASSERT_EQ(k.schct, a.schct);
    for (int l = 1; l <= a.schct; ++l) {
        EXPECT_EQ(k.lage(l).ftxt, a.lage(l).ftxt) << l;
        EXPECT_EQ(k.lage(l).sktxt1, a.lage(l).sktxt1) << l;
        EXPECT_FLOAT_EQ(k.lage(l).tiefe, a.lage(l).tiefe) << l;
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(k.lage(l).bodart[c], a.lage(l).bodart[c]) << l << "/" << c;
        EXPECT_EQ(k.sepdat->getsep(l), a.sepdat->getsep(l)) << l;
    }
    EXPECT_EQ(k.txtct1, a.txtct1);
    EXPECT_EQ(k.txtli1[2].txtli, a.txtli1[2].txtli);
    EXPECT_EQ(k.txtct2, a.txtct2);
    EXPECT_EQ(k.konct, a.konct);
    EXPECT_EQ(k.kon[2], a.kon[2]);
    EXPECT_EQ(k.textunter, a.textunter);
    EXPECT_EQ(k.artbezeichnunghoehe, a.artbezeichnunghoehe);
    EXPECT_EQ(k.anzverfuell, a.anzverfuell);
    EXPECT_EQ(k.anzausbau, a.anzausbau);
    EXPECT_DOUBLE_EQ(k.bimrechtswert, a.bimrechtswert);
    EXPECT_EQ(undos(), undovorher + 1) << "duplicating is one undo step";

    // The copy's layers and SEP lines are its own.
    const QString ftxt = a.lage(2).ftxt, sepzeile = a.sepdat->getsep(2);
    k.lage(2).ftxt = QStringLiteral("nur in der Kopie");
    k.sepdat->setzesep(QStringLiteral("9.99//G//"), 2);
    EXPECT_EQ(bohrprofile[1]->lage(2).ftxt, ftxt);
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(2), sepzeile);

    ausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(dokumentbild(), vorher) << "one undo removes the copy";
}

// ---------------------------------------------------------------------------
// The menu's own fields

// The text under the log is taken from its field when the menu closes, and
// never more than 110 characters of it; the soil group and the homogeneous
// zones exclude each other as the user ticks them; Escape stores neither.
TEST_F(AlleProfilePruefEditor, TextUnderTheLogAndTheExclusiveSwitchesAreStoredOnClosing)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    p.textunter = QStringLiteral("alter Text");
    p.bodengruppenehmen = 6;
    p.homogenbereichnehmen = 5;
    const QString bg = QStringLiteral("B&odengruppe eintragen");
    const QString homo = QStringLiteral("\"Homogenbereiche\" eintragen");

    eintrag(5);
    dialog([&](TemplateDialog& m) {
        const int text = steuerung(QStringLiteral("alter Text"));
        ASSERT_NE(text, 0) << "the field shows the text under the log";
        EXPECT_TRUE(m.isChecked(steuerung(homo)));
        EXPECT_FALSE(m.isChecked(steuerung(bg)));
        m.click(steuerung(bg));
        EXPECT_TRUE(m.isChecked(steuerung(bg)));
        EXPECT_FALSE(m.isChecked(steuerung(homo))) << "ticking the soil group unticks the zones";
        m.typeText(text, QStringLiteral("Endteufe 12 m, Bohrloch verfüllt"));
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(p.textunter.trimmed(), QStringLiteral("Endteufe 12 m, Bohrloch verfüllt"));
    EXPECT_EQ(p.bodengruppenehmen, 5);
    EXPECT_EQ(p.homogenbereichnehmen, 6);

    // The other way round, and a text longer than the field holds.
    QString lang;
    for (int i = 0; i < 13; ++i)
        lang += QStringLiteral("Abschnitt%1").arg(i);
    ASSERT_GT(lang.size(), 110);
    eintrag(5);
    dialog([&](TemplateDialog& m) {
        m.click(steuerung(homo));
        EXPECT_TRUE(m.isChecked(steuerung(homo)));
        EXPECT_FALSE(m.isChecked(steuerung(bg))) << "ticking the zones unticks the soil group";
        m.typeText(steuerung(QStringLiteral("Endteufe 12 m, Bohrloch verfüllt")), lang);
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(p.bodengruppenehmen, 6);
    EXPECT_EQ(p.homogenbereichnehmen, 5);
    EXPECT_LE(p.textunter.size(), 110);
    EXPECT_EQ(p.textunter.trimmed(), lang.left(110));

    // Escape: nothing of the menu is stored.
    const QString vorher = p.textunter;
    datengesichert = true;
    eintrag(5);
    dialog([&](TemplateDialog& m) {
        m.click(steuerung(bg));
        m.typeText(steuerung(lang.left(110)), QStringLiteral("verworfen"));
        m.pressEscape();
    });
    ausfuehren(305);
    EXPECT_EQ(p.textunter, vorher);
    EXPECT_EQ(p.bodengruppenehmen, 6);
    EXPECT_EQ(p.homogenbereichnehmen, 5);
    EXPECT_TRUE(datengesichert);
}

// ---------------------------------------------------------------------------
// The copy-to-all form

// Each button writes exactly its own field: into the borehole profiles for
// the text and depth switches, into every entry (wells too) for the
// groundwater distance, the side-text depths, the name/height label and
// the height offset. Nothing else of any entry changes, the value becomes
// the preset, the user is told, and one undo takes it all back; only the
// side-text depths take no undo step.
TEST_F(AlleProfilePruefForm, EachButtonCopiesExactlyItsFieldAsOneUndoStep)
{
    dreieintraege();
    const QString u = holeeinheitkurz();
    using Erwartung = std::function<void(Felder&, const rks&)>;
    struct Fall {
        const char* name;
        std::function<int(TemplateDialog&)> einstellen; ///< sets the value; gives the button to press
        Erwartung profile;                              ///< what a borehole profile must hold after
        bool auchbrunnen;                               ///< wells take it too
        bool undoschritt;
        std::function<void()> voreinstellung; ///< checks the preset after
    };
    const Fall faelle[] = {
        {"short texts",
         [](TemplateDialog& f) {
             // The depth radio buttons go into their preset with this button, into no profile.
             f.click(steuerung(QStringLiteral("n&ur absolute Tiefen")));
             kasten(f, QStringLiteral("&Kurztexte eintragen"), true);
             return fueralle(QStringLiteral("&Kurztexte eintragen"));
         },
         [](Felder& e, const rks&) { e.kurz = 5; }, false, true,
         [] {
             EXPECT_EQ(kurztextnehmenstandard, 5);
             EXPECT_EQ(artabshoeherksstandard, 1);
         }},
        {"soil group",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Bodengruppe eintragen"), true);
             return fueralle(QStringLiteral("&Bodengruppe eintragen"));
         },
         [](Felder& e, const rks&) {
             e.bg = 5;
             e.homo = 6;
         },
         false, true, [] { EXPECT_EQ(bodengruppenehmenstandard, 5); }},
        {"homogeneous zones",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("Homogenbereiche eintragen"), true);
             return fueralle(QStringLiteral("Homogenbereiche eintragen"));
         },
         [](Felder& e, const rks&) {
             e.homo = 5;
             e.bg = 6;
         },
         false, true, [] { EXPECT_EQ(homogenbereichnehmenstandard, 5); }},
        {"layer texts to the right",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Profiltexte nach rechts"), false);
             return fueralle(QStringLiteral("&Profiltexte nach rechts"));
         },
         [](Felder& e, const rks&) { e.rechts = 6; }, false, true, [] { EXPECT_EQ(profilnachrechtsstandard, 6); }},
        {"depth labels",
         [](TemplateDialog& f) {
             f.click(steuerung(QStringLiteral("ab&solute Tiefen zusätzlich")));
             return fueralle(QStringLiteral("ab&solute Tiefen zusätzlich"));
         },
         [](Felder& e, const rks&) { e.abs = 2; }, false, true, [] { EXPECT_EQ(artabshoeherksstandard, 2); }},
        {"depth labels left",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("Tiefenbeschriftung &links"), true);
             return fueralle(QStringLiteral("Tiefenbeschriftung &links"));
         },
         [](Felder& e, const rks&) { e.links = 5; }, false, true, [] { EXPECT_EQ(tiefelinksstandard, 5); }},
        {"line mode and characters per line",
         [](TemplateDialog& f) {
             f.click(steuerung(QStringLiteral("&mehrzeilig")));
             f.typeText(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("40"));
             return fueralle(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"));
         },
         [](Felder& e, const rks&) {
             e.zeilig = 103;
             e.anschl = 40;
         },
         false, true,
         [] {
             EXPECT_EQ(mehrzeiligstandard, 103);
             EXPECT_EQ(maxanschlaegestandard, 40);
         }},
        {"texts close to the column",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Texte eng ans Profil"), true);
             return fueralle(QStringLiteral("&Texte eng ans Profil"));
         },
         [](Felder& e, const rks&) { e.eng = 5; }, false, true, [] { EXPECT_EQ(texteengstandard, 5); }},
        {"groundwater distance",
         [u](TemplateDialog& f) {
             const QString label = QStringLiteral("Abstand Grundwasser [") + u + QStringLiteral("]:");
             f.typeText(feld(label), QStringLiteral("1.75"));
             return fueralle(label);
         },
         [](Felder& e, const rks&) { e.gw = 1.75f; }, true, true,
         [] { EXPECT_DOUBLE_EQ(gwabstdvomprofilstandard, 1.75); }},
        {"side-text depths",
         [](TemplateDialog& f) {
             f.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
             return fueralle(QStringLiteral("Tiefen &nicht eintragen"));
         },
         [](Felder& e, const rks& p) { e.seitentiefen(6, p); }, true, false,
         [] { EXPECT_EQ(mittiefestandard, 6); }},
        {"name and height label",
         [](TemplateDialog& f) {
             const int liste = antwort::liste(f);
             EXPECT_TRUE(f.selectItem(liste, 2)) << "linksbündig";
             f.typeText(feld(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("6.0"));
             f.typeText(feld(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("5.0"));
             return fueralle(QStringLiteral("Höhe [mm] über OK Profil:"));
         },
         [](Felder& e, const rks&) { e.bezhoehe = QStringLiteral("3 #2.400#2.000#"); }, true, true,
         [] { EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("3 #2.400#2.000#")); }},
        {"height offset",
         [](TemplateDialog& f) {
             f.typeText(feld(QStringLiteral("Höhenversatz [m]")), QStringLiteral("1.5"));
             return fueralle(QStringLiteral("Höhenversatz [m]"));
         },
         [](Felder& e, const rks&) { e.versatz = 1.5f; }, true, true,
         [] { EXPECT_DOUBLE_EQ(hoeheversatzstandard, 1.5); }},
    };

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        voreinstellungen.setzen();
        seitentexteeinschalten();
        std::vector<Felder> alt;
        for (int i = 1; i <= 3; ++i)
            alt.push_back(Felder::aus(*bohrprofile[i]));
        const QByteArray vorher = dokumentbild();
        const int undovorher = undos();
        meldungen.clear();
        datengesichert = true;

        anwendenundschliessen(fall.einstellen);

        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")))
            << meldungen[0].toStdString();
        EXPECT_FALSE(datengesichert);
        fall.voreinstellung();
        EXPECT_EQ(undos(), undovorher + (fall.undoschritt ? 1 : 0));

        // Exactly the field, in exactly the entries.
        std::vector<Felder> neu;
        for (int i = 1; i <= 3; ++i) {
            const rks& p = *bohrprofile[i];
            Felder soll = alt[size_t(i - 1)];
            if (p.bohrung_brunnen == 0 || fall.auchbrunnen)
                fall.profile(soll, p);
            const Felder ist = Felder::aus(p);
            EXPECT_EQ(ist.text(), soll.text()) << "entry " << i << (p.bohrung_brunnen ? " (well)" : "");
            neu.push_back(ist);
        }
        // Nothing else: with the field put back the document is as before.
        for (int i = 1; i <= 3; ++i)
            alt[size_t(i - 1)].in(*bohrprofile[i]);
        EXPECT_EQ(dokumentbild(), vorher) << "the button wrote more than its field";
        if (!fall.undoschritt)
            continue;
        // One undo: the document as before.
        for (int i = 1; i <= 3; ++i)
            neu[size_t(i - 1)].in(*bohrprofile[i]);
        ausfuehren(201);
        EXPECT_EQ(dokumentbild(), vorher) << "one undo does not take the value back";
    }
}

// With only wells in the document the buttons of the text and depth
// switches find no entry: nothing changes and no undo step is taken, but
// the user is still told the values were taken over.
TEST_F(AlleProfilePruefForm, OnlyWellsTheProfileButtonsChangeNothingButStillReport)
{
    for (int i = 1; i <= 2; ++i) {
        rks& w = anlegen(i, QStringLiteral("BR %1").arg(i), 1);
        profiltest::fuellen(w, i, 2);
        w.bohrung_brunnen = 1;
        w.kurztextnehmen = 6;
        w.bodengruppenehmen = 6;
        w.profilnachrechts = 5;
        w.tiefelinks = 6;
        w.texteeng = 6;
        w.mehrzeilig = 101;
    }
    ordnen();
    struct Fall {
        const char* name;
        std::function<int(TemplateDialog&)> einstellen;
    };
    const Fall faelle[] = {
        {"short texts",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Kurztexte eintragen"), true);
             return fueralle(QStringLiteral("&Kurztexte eintragen"));
         }},
        {"soil group",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Bodengruppe eintragen"), true);
             return fueralle(QStringLiteral("&Bodengruppe eintragen"));
         }},
        {"layer texts to the right",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Profiltexte nach rechts"), false);
             return fueralle(QStringLiteral("&Profiltexte nach rechts"));
         }},
        {"depth labels left",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("Tiefenbeschriftung &links"), true);
             return fueralle(QStringLiteral("Tiefenbeschriftung &links"));
         }},
        {"line mode",
         [](TemplateDialog& f) {
             f.click(steuerung(QStringLiteral("&zweizeilig")));
             return fueralle(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"));
         }},
        {"texts close to the column",
         [](TemplateDialog& f) {
             kasten(f, QStringLiteral("&Texte eng ans Profil"), true);
             return fueralle(QStringLiteral("&Texte eng ans Profil"));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QByteArray vorher = dokumentbild();
        const int undovorher = undos();
        meldungen.clear();
        anwendenundschliessen(fall.einstellen);
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!")));
        EXPECT_EQ(undos(), undovorher) << "nothing changed, yet an undo step was taken";
        EXPECT_EQ(dokumentbild(), vorher);
    }
}

// Closing the form, by "&Schließen" or Escape, copies nothing into any
// entry and takes no undo step, whatever was typed and ticked: of the
// presets only the three page-1 boxes and, when both distances are numbers,
// the name/height label are kept.
TEST_F(AlleProfilePruefForm, ClosingCopiesNothingAndKeepsOnlyItsPresets)
{
    dreieintraege();
    const QString u = holeeinheitkurz();
    struct Fall {
        const char* name;
        bool escape;
        const char* bez; ///< typed name distance
        bool etikettgespeichert;
    };
    const Fall faelle[] = {
        {"Schließen", false, "6.0", true},
        {"Escape", true, "6.0", true},
        {"Schließen with a name distance that is no number", false, "sechs", false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        voreinstellungen.setzen();
        kurztextnehmenstandard = 6;
        bodengruppenehmenstandard = 6;
        homogenbereichnehmenstandard = 6;
        profilnachrechtsstandard = 5;
        tiefelinksstandard = 6;
        texteengstandard = 6;
        artbezeichnunghoehestandard = QStringLiteral("1 #2.000#2.000#");
        const Voreinstellungen anfang = Voreinstellungen::holen();
        const QByteArray vorher = dokumentbild();
        const int undovorher = undos();
        meldungen.clear();
        datengesichert = true;

        imformular({[&](TemplateDialog& f) {
            kasten(f, QStringLiteral("&Kurztexte eintragen"), true);
            kasten(f, QStringLiteral("&Bodengruppe eintragen"), true);
            kasten(f, QStringLiteral("&Profiltexte nach rechts"), false);
            kasten(f, QStringLiteral("Tiefenbeschriftung &links"), true);
            kasten(f, QStringLiteral("&Texte eng ans Profil"), true);
            f.click(steuerung(QStringLiteral("ab&solute Tiefen zusätzlich")));
            f.click(steuerung(QStringLiteral("&zweizeilig")));
            f.typeText(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("77"));
            f.typeText(feld(QStringLiteral("Abstand Grundwasser [") + u + QStringLiteral("]:")), QStringLiteral("3.5"));
            f.click(steuerung(QStringLiteral("Tiefen &nicht eintragen")));
            f.selectItem(antwort::liste(f), 1);
            f.typeText(feld(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QString::fromUtf8(fall.bez));
            f.typeText(feld(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("5.0"));
            f.typeText(feld(QStringLiteral("Höhenversatz [m]")), QStringLiteral("2.5"));
            if (fall.escape)
                f.pressEscape();
            else
                schliessen(f);
        }});

        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(undos(), undovorher);
        EXPECT_TRUE(datengesichert) << "closing marked the document unsaved";
        EXPECT_EQ(dokumentbild(), vorher) << "closing copied into the entries";
        EXPECT_EQ(kurztextnehmenstandard, 5);
        EXPECT_EQ(bodengruppenehmenstandard, 5);
        EXPECT_EQ(artbezeichnunghoehestandard,
                  fall.etikettgespeichert ? QStringLiteral("2 #2.400#2.000#") : anfang.bezhoehe);
        // What only a button applies.
        EXPECT_EQ(profilnachrechtsstandard, anfang.rechts);
        EXPECT_EQ(tiefelinksstandard, anfang.links);
        EXPECT_EQ(texteengstandard, anfang.eng);
        EXPECT_EQ(artabshoeherksstandard, anfang.abs);
        EXPECT_EQ(mehrzeiligstandard, anfang.zeilig);
        EXPECT_EQ(maxanschlaegestandard, anfang.anschl);
        EXPECT_EQ(mittiefestandard, anfang.mittiefe);
        EXPECT_DOUBLE_EQ(gwabstdvomprofilstandard, anfang.gw);
        EXPECT_DOUBLE_EQ(hoeheversatzstandard, anfang.versatz);
    }
}

// The form opens with the presets, and what a button applied is shown the
// next time the form opens.
TEST_F(AlleProfilePruefForm, OpensWithThePresetsAndShowsWhatWasApplied)
{
    dreieintraege();
    const QString u = holeeinheitkurz();
    const QString gwlabel = QStringLiteral("Abstand Grundwasser [") + u + QStringLiteral("]:");
    kurztextnehmenstandard = 5;
    bodengruppenehmenstandard = 6;
    homogenbereichnehmenstandard = 5;
    profilnachrechtsstandard = 6;
    tiefelinksstandard = 5;
    texteengstandard = 5;
    artabshoeherksstandard = 1;
    mehrzeiligstandard = 104;
    maxanschlaegestandard = 33;
    mittiefestandard = 6;
    gwabstdvomprofilstandard = 0.75;
    hoeheversatzstandard = -2.25;
    artbezeichnunghoehestandard = QStringLiteral("2 #2.4#1.6#");

    const auto zahl = [](TemplateDialog& f, int id) { return f.text(id).trimmed().toDouble(); };
    const auto erst = [&](TemplateDialog& f) {
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("&Kurztexte eintragen"))));
        EXPECT_FALSE(f.isChecked(steuerung(QStringLiteral("&Bodengruppe eintragen"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("Homogenbereiche eintragen"))));
        EXPECT_FALSE(f.isChecked(steuerung(QStringLiteral("&Profiltexte nach rechts"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("Tiefenbeschriftung &links"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("&Texte eng ans Profil"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("n&ur absolute Tiefen"))));
        EXPECT_FALSE(f.isChecked(steuerung(QStringLiteral("&normal"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("mehrzeilig Text A1 &getrennt"))));
        EXPECT_FALSE(f.isChecked(steuerung(QStringLiteral("&einzeilig"))));
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("Tiefen &nicht eintragen"))));
        EXPECT_EQ(f.text(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"))).trimmed(), QStringLiteral("33"));
        EXPECT_DOUBLE_EQ(zahl(f, feld(gwlabel)), 0.75);
        EXPECT_DOUBLE_EQ(zahl(f, feld(QStringLiteral("Höhenversatz [m]"))), -2.25);
        EXPECT_EQ(f.currentIndex(antwort::liste(f)), 1);
        EXPECT_DOUBLE_EQ(zahl(f, feld(QStringLiteral("Bezeichnung [mm] über OK Profil:"))), 6.0);
        EXPECT_DOUBLE_EQ(zahl(f, feld(QStringLiteral("Höhe [mm] über OK Profil:"))), 4.0);
        // Apply a groundwater distance, then a line mode.
        f.typeText(feld(gwlabel), QStringLiteral("2.25"));
        f.click(fueralle(gwlabel));
    };
    const auto zeilig = [](TemplateDialog& f) {
        f.click(steuerung(QStringLiteral("&zweizeilig")));
        f.typeText(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("-5"));
        f.click(fueralle(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")));
    };
    const auto danach = [](TemplateDialog& f) {
        EXPECT_EQ(f.text(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"))).trimmed(), QStringLiteral("0"))
            << "below 0 is stored as 0 and shown so";
        schliessen(f);
    };
    imformular({erst, zeilig, danach});
    EXPECT_EQ(meldungen.size(), 2) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(bohrprofile[1]->maxanschlaege, 0);
    EXPECT_EQ(bohrprofile[3]->mehrzeilig, 102);

    imformular({[&](TemplateDialog& f) {
        EXPECT_DOUBLE_EQ(zahl(f, feld(gwlabel)), 2.25);
        EXPECT_TRUE(f.isChecked(steuerung(QStringLiteral("&zweizeilig"))));
        EXPECT_EQ(f.text(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"))).trimmed(), QStringLiteral("0"));
        f.pressEscape();
    }});
}

// Input that is no number is refused with its message: no entry changes
// and no undo step is taken; a preset read before the refused field keeps
// its new value.
TEST_F(AlleProfilePruefForm, RefusedInputAppliesNothing)
{
    dreieintraege();
    const QString u = holeeinheitkurz();
    const QString gwlabel = QStringLiteral("Abstand Grundwasser [") + u + QStringLiteral("]:");
    struct Fall {
        const char* name;
        std::function<int(TemplateDialog&)> einstellen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"groundwater distance",
         [gwlabel](TemplateDialog& f) {
             f.typeText(feld(gwlabel), QStringLiteral("abc"));
             return fueralle(gwlabel);
         },
         "Fehlerhafte Angabe bei Abstand Grundwasser !!"},
        {"groundwater distance not a number",
         [gwlabel](TemplateDialog& f) {
             f.typeText(feld(gwlabel), QStringLiteral("nan"));
             return fueralle(gwlabel);
         },
         "Fehlerhafte Angabe bei Abstand Grundwasser !!"},
        {"name distance",
         [](TemplateDialog& f) {
             f.typeText(feld(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("x"));
             f.typeText(feld(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("5.0"));
             return fueralle(QStringLiteral("Höhe [mm] über OK Profil:"));
         },
         "Fehlerhafte Angabe bei Bezeichnung !!"},
        {"height distance",
         [](TemplateDialog& f) {
             f.typeText(feld(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("5.0"));
             f.typeText(feld(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("y"));
             return fueralle(QStringLiteral("Höhe [mm] über OK Profil:"));
         },
         "Fehlerhafte Angabe bei Höhe !!"},
        {"characters per line",
         [](TemplateDialog& f) {
             f.click(steuerung(QStringLiteral("&zweizeilig")));
             f.typeText(feld(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("4.5"));
             return fueralle(QStringLiteral("Anzahl Anschläge bei mehrzeilig:"));
         },
         "Fehlerhafte Angabe bei Anschlägen !!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        voreinstellungen.setzen();
        const QByteArray vorher = dokumentbild();
        const int undovorher = undos();
        meldungen.clear();
        anwendenundschliessen(fall.einstellen);
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen[0].contains(QString::fromUtf8(fall.meldung))) << meldungen[0].toStdString();
        EXPECT_EQ(undos(), undovorher);
        EXPECT_EQ(dokumentbild(), vorher);
    }
    EXPECT_EQ(mehrzeiligstandard, 102) << "the line mode is taken before the count is refused";
    EXPECT_EQ(bohrprofile[1]->mehrzeilig, 101);
}

// A groundwater distance that differs from every entry by less than the
// form's tolerance is written all the same, but is no undo step.
TEST_F(AlleProfilePruefForm, AGroundwaterDistanceWithinTheToleranceTakesNoUndoStep)
{
    dreieintraege();
    const QString gwlabel = QStringLiteral("Abstand Grundwasser [") + holeeinheitkurz() + QStringLiteral("]:");
    const int undovorher = undos();
    anwendenundschliessen([&](TemplateDialog& f) {
        f.typeText(feld(gwlabel), QStringLiteral("0.5005"));
        return fueralle(gwlabel);
    });
    EXPECT_EQ(undos(), undovorher);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(bohrprofile[i]->gwabstdvomprofil, 0.5005f) << i;
    EXPECT_NEAR(gwabstdvomprofilstandard, 0.5005, 1e-6);
}
