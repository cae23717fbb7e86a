// Measured values brought into the inclinometer and penetrologger diagrams
// as the user does it: the editor commands 312 and 313, the values dialogs
// with their "ASCII-Datei" buttons, the file dialog and every box answered.
// The value files are written here in the layouts the two imports read (a
// tab-separated value file, the text export of the penetrologger's viewer
// program); what lands in the diagram is looked at in the dialog and in the
// record, kept through a save and a reload of the document (commands 105,
// 101, 102), and the bad cases: damaged, cut-off, empty and unreadable
// files, decimal commas, more values than a diagram holds, cancelled
// dialogs, and a failed import or load that must leave the open document
// as it was.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "diagrams/penetro.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

// ---------------------------------------------------------------------------
// A user at the keyboard: the steps of one command, in order. Message boxes
// that come between the planned steps are noted and answered with their
// first button, so that a box the program shows unasked (or does not show)
// never puts the later answers out of step; the test then looks at the
// protocol.

class Bediener
{
  public:
    explicit Bediener(Protokoll& p) : p_(p) {}

    /// Presses the button whose caption begins with `text` (leading blanks
    /// aside) in the next dialog, after `vorher` has looked at it or typed.
    Bediener& knopf(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritte_.push_back({Art::Dialog, text, 1, std::move(vorher), nullptr});
        return *this;
    }
    /// Chooses `pfad` in the next file dialog (empty: cancels it); the name
    /// the dialog proposed goes to `vorschlag`.
    Bediener& datei(const QString& pfad, QString* vorschlag = nullptr)
    {
        schritte_.push_back({Art::Datei, pfad, 1, {}, vorschlag});
        return *this;
    }
    /// Presses button `nr` of the next message box.
    Bediener& meldung(int nr)
    {
        schritte_.push_back({Art::Meldung, QString(), nr, {}, nullptr});
        return *this;
    }

    /// Runs `befehl` with the steps as the answers; every step must be used.
    void los(const std::function<void()>& befehl)
    {
        const size_t n = schritte_.size() + 12;
        for (size_t i = 0; i < n; ++i)
            platform::queueResponder([this](ModalRequest& r) { return antwort(r); });
        befehl();
        platform::clearResponders();
        EXPECT_TRUE(schritte_.empty())
            << schritte_.size() << " planned steps were not reached, next: " << s(schritte_.front().text)
            << "; shown: " << verlauf(p_);
        schritte_.clear();
    }

  private:
    enum class Art { Dialog, Datei, Meldung };
    struct Schritt {
        Art art;
        QString text;
        int nr;
        std::function<void(TemplateDialog&)> vorher;
        QString* vorschlag;
    };

    static int knopfid(TemplateDialog& d, const QString& text)
    {
        const QString gesucht = antwort::ohneblanks(text);
        for (int id : d.ids()) {
            const auto t = d.type(id);
            if ((t == platform::DialogControlType::PushButton ||
                 t == platform::DialogControlType::DefaultButton) &&
                antwort::ohneblanks(d.text(id)).startsWith(gesucht))
                return id;
        }
        return 0;
    }

    int antwort(ModalRequest& r)
    {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == ModalKind::MessageBox) {
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p_.push_back(g);
            if (!schritte_.empty() && schritte_.front().art == Art::Meldung) {
                const int nr = schritte_.front().nr;
                schritte_.pop_front();
                return nr;
            }
            return 1;
        }
        if (r.kind == ModalKind::FileDialog) {
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            g.vorschlag =
                f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
            p_.push_back(g);
            if (schritte_.empty() || schritte_.front().art != Art::Datei) {
                ADD_FAILURE() << "a file dialog came unplanned: " << s(r.title) << "; shown: " << verlauf(p_);
                return 0;
            }
            const Schritt st = schritte_.front();
            schritte_.pop_front();
            if (st.vorschlag)
                *st.vorschlag = g.vorschlag;
            if (st.text.isEmpty())
                return 0;
            f->selectedFiles = QStringList{st.text};
            return 1;
        }
        if (r.kind != ModalKind::TemplateDialog || !r.object) {
            p_.push_back(g);
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << s(r.title);
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        g.titel = d.title().isEmpty() ? r.title : d.title();
        std::vector<int> knoepfe;
        QStringList zeilen;
        for (int id : d.ids()) {
            g.texte << d.text(id);
            const auto t = d.type(id);
            if (t == platform::DialogControlType::PushButton ||
                t == platform::DialogControlType::DefaultButton) {
                g.knoepfe << lesbar(d.text(id));
                knoepfe.push_back(id);
            } else if (!d.text(id).trimmed().isEmpty())
                zeilen << d.text(id).trimmed();
        }
        // The program's own message box, built like a dialog: noted and
        // answered like any message box.
        static const QStringList kMeldungstitel = {QStringLiteral("Fehler"), QStringLiteral("Bestätigen"),
                                                   QStringLiteral("Hinweis"), QStringLiteral("Achtung"),
                                                   QStringLiteral("Warnung")};
        if (kMeldungstitel.contains(g.titel.trimmed())) {
            g.art = ModalKind::MessageBox;
            g.texte = zeilen;
            p_.push_back(g);
            int nr = 1;
            if (!schritte_.empty() && schritte_.front().art == Art::Meldung) {
                nr = schritte_.front().nr;
                schritte_.pop_front();
            }
            if (nr >= 1 && size_t(nr) <= knoepfe.size())
                d.click(knoepfe[size_t(nr - 1)]);
            else
                d.pressEscape();
            return nr;
        }
        p_.push_back(g);
        if (schritte_.empty() || schritte_.front().art != Art::Dialog) {
            ADD_FAILURE() << "the dialog " << s(g.titel) << " came unplanned ("
                          << (schritte_.empty() ? std::string("no step left")
                                                : "next step: " + s(schritte_.front().text))
                          << "); shown: " << verlauf(p_);
            schritte_.clear();
            d.pressEscape();
            return 0;
        }
        const Schritt st = schritte_.front();
        schritte_.pop_front();
        if (st.vorher)
            st.vorher(d);
        const int id = knopfid(d, st.text);
        if (!id) {
            ADD_FAILURE() << "no button " << s(st.text) << " in " << g.alles();
            schritte_.clear();
            d.pressEscape();
            return 0;
        }
        EXPECT_TRUE(d.click(id)) << s(st.text);
        return 0;
    }

    Protokoll& p_;
    std::deque<Schritt> schritte_;
};

/// The message boxes of a protocol, as "title: line / line".
QStringList meldungen(const Protokoll& p)
{
    QStringList m;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::MessageBox)
            m << g.titel + QStringLiteral(": ") + g.texte.join(QStringLiteral(" / "));
    return m;
}

/// One table row of a values dialog: its number, its depth and its edits.
struct Zeile {
    int nr = 0;
    QString tiefe;
    QStringList werte;
};

/// The table rows a values dialog shows: a number, a depth and `edits`
/// edits, in the order of the controls.
std::vector<Zeile> tabelle(TemplateDialog& d, int edits)
{
    std::vector<Zeile> z;
    const std::vector<int> ids = d.ids();
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    for (size_t i = 0; i + 1 + size_t(edits) < ids.size(); ++i) {
        if (d.type(ids[i]) != platform::DialogControlType::Text ||
            !zahl.match(d.text(ids[i]).trimmed()).hasMatch())
            continue;
        if (d.type(ids[i + 1]) != platform::DialogControlType::Text)
            continue;
        bool passt = true;
        for (int k = 0; k < edits; ++k)
            passt = passt && d.type(ids[i + 2 + size_t(k)]) == platform::DialogControlType::Edit;
        if (!passt)
            continue;
        Zeile r;
        r.nr = d.text(ids[i]).trimmed().toInt();
        r.tiefe = d.text(ids[i + 1]).trimmed();
        for (int k = 0; k < edits; ++k)
            r.werte << d.text(ids[i + 2 + size_t(k)]).trimmed();
        z.push_back(r);
        i += size_t(1 + edits);
    }
    return z;
}

/// The caption of the first button whose caption contains `teil`.
QString knopfmit(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids())
        if ((d.type(id) == platform::DialogControlType::PushButton ||
             d.type(id) == platform::DialogControlType::DefaultButton) &&
            d.text(id).contains(teil))
            return d.text(id).trimmed();
    return QString();
}

/// A number with two decimals, as the files and dialogs write it.
QString z2(double v) { return QString::number(v, 'f', 2); }

/// The value a text gives in a single-precision row.
float einfach(const QString& t) { return float(QString(t).replace(u',', u'.').toDouble()); }

// ---------------------------------------------------------------------------

class Messungpruefung : public inclinotest::InclinoFall
{
  protected:
    /// A file of the test folder with exactly these bytes.
    QString datei(const QString& name, const QByteArray& inhalt) const { return schreiben(name, inhalt); }

    /// Command 312: diagram `diagramm` chosen in the editor ("&neues" for a
    /// new one), "Messwerte ändern ", measurement k; `imdialog` plans what
    /// happens in its values dialog; then everything is closed again.
    void inclinowerte(const QString& diagramm, int k, const std::function<void(Bediener&)>& imdialog)
    {
        Bediener b(p);
        b.knopf(diagramm);
        b.knopf(QStringLiteral("Messwerte ändern"));
        b.knopf(QStringLiteral("Messung %1").arg(k, 2));
        imdialog(b);
        b.knopf(QStringLiteral("&OK"));
        b.knopf(QStringLiteral("fertig"));
        b.knopf(QStringLiteral("zur &Menüleiste"));
        b.los([] { hclientfenster->sendCommand(312); });
    }

    /// Command 313: diagram `diagramm` chosen in the menu ("&neuer" for a
    /// new one), "Messwerte ändern / ASCII-Datei lesen"; `imdialog` plans
    /// what happens in the values dialog until it has ended; then
    /// everything is closed again.
    void penetrowerte(const QString& diagramm, const std::function<void(Bediener&)>& imdialog)
    {
        Bediener b(p);
        b.knopf(diagramm);
        b.knopf(QStringLiteral("Messwerte ändern"));
        imdialog(b);
        b.knopf(QStringLiteral("fertig"));
        b.knopf(QStringLiteral("zur &Menüleiste"));
        b.los([] { hclientfenster->sendCommand(313); });
    }

    /// "Speichern unter" (105) into `datei`.
    void speichernunter(const QString& datei)
    {
        Bediener b(p);
        b.datei(datei);
        b.los([] { hclientfenster->sendCommand(105); });
    }
    /// "Laden" (102) of `datei`.
    void laden(const QString& datei)
    {
        Bediener b(p);
        b.datei(datei);
        b.los([] { hclientfenster->sendCommand(102); });
    }
};

// ---------------------------------------------------------------------------
// Inclinometer value files

/// A value file as the inclinometer's software writes it: two heading
/// lines and a blank one, then per depth: depth, date, "A", A, "B", B, sum.
QByteArray inclinodatei(const std::vector<std::array<QString, 3>>& zeilen, const QByteArray& ende = "\r\n")
{
    QByteArray d = "Inklinometer BK 7\tMessung vom 03.11.\r\n"
                   "Tiefe [m]\tDatum\tKanal\tA [cm]\tKanal\tB [cm]\tSumme\r\n\r\n";
    for (const auto& z : zeilen)
        d += (z[0] + QStringLiteral("\t03.11.\tA\t") + z[1] + QStringLiteral("\tB\t") + z[2] +
              QStringLiteral("\t0.00"))
                 .toLatin1() +
             ende;
    return d;
}

// A new diagram gets 25 values from a file: the values dialog shows them at
// their depths, the measurement chooser marks the measurement, the axis
// widens to the data and the depth range to the last depth. A save and a
// reload of the document give every value back, and the next file dialog
// proposes the file chosen last.
TEST_F(Messungpruefung, InclinoFileImportLandsInTheDiagramAndSurvivesSaveAndReload)
{
    std::vector<std::array<QString, 3>> zeilen;
    for (int i = 1; i <= 25; ++i) {
        const double a = i == 10 ? 7.5 : (i % 7) * 0.35 - 1.0;
        const double b = -0.15 * (i % 5);
        zeilen.push_back({z2((i - 1) * 0.5), z2(a), z2(b)});
    }
    const QString werte = datei(QStringLiteral("bk7.txt"), inclinodatei(zeilen));

    QString vorschlag, knopftext, vorhanden;
    std::vector<Zeile> gezeigt;
    inclinowerte(QStringLiteral("&neues"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(werte, &vorschlag);
        b.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            gezeigt = tabelle(d, 2);
            knopftext = knopfmit(d, QStringLiteral("Messwerte ändern"));
        });
    });
    // The chooser shown after the values dialog marks measurement 1.
    for (const Gezeigt& g : p)
        if (g.titel.startsWith(QStringLiteral("Messung auswählen")))
            for (const QString& t : g.texte)
                if (t.contains(QStringLiteral("Messungen vorhanden")))
                    vorhanden = t.trimmed();
    EXPECT_EQ(vorschlag, QStringLiteral("Ascii.txt")) << "the first file dialog proposes the default name";
    EXPECT_EQ(knopftext, QStringLiteral("25 Messwerte ändern"));
    ASSERT_EQ(gezeigt.size(), 25u) << verlauf(p);
    EXPECT_EQ(gezeigt[0].nr, 1);
    EXPECT_EQ(gezeigt[0].tiefe, QStringLiteral("0.00"));
    EXPECT_EQ(gezeigt[9].werte, (QStringList{QStringLiteral("7.50"), zeilen[9][2]}));
    EXPECT_EQ(gezeigt[24].tiefe, QStringLiteral("12.00"));
    EXPECT_EQ(gezeigt[24].werte, (QStringList{zeilen[24][1], zeilen[24][2]}));
    EXPECT_EQ(vorhanden, QStringLiteral("1 Messungen vorhanden"));
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));

    ASSERT_EQ(inclino->anzinklinometer, 1);
    const twerte_inclino& r = inclino->rec(1);
    ASSERT_EQ(r.anzwerteab[1], 25);
    for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], einfach(zeilen[size_t(i - 1)][1])) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], einfach(zeilen[size_t(i - 1)][2])) << i;
    }
    EXPECT_EQ(r.anzwerteab[2], 0);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.minmesswert, -8);
    EXPECT_EQ(r.maxmesswert, 8);
    EXPECT_EQ(r.dmesswert, 4);
    EXPECT_EQ(r.g.hoehe, 12) << "the depth range reaches the last depth";
    EXPECT_FALSE(datengesichert);

    // Save, a new document, and the saved one loaded again.
    const auto vorher = std::make_unique<twerte_inclino>(r);
    const QString dok = pfad(QStringLiteral("inclino.kzq"));
    speichernunter(dok);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(p);
    EXPECT_TRUE(datengesichert);
    hclientfenster->sendCommand(101);
    ASSERT_EQ(inclino->anzinklinometer, 0);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    const twerte_inclino& n = inclino->rec(1);
    ASSERT_EQ(n.anzwerteab[1], 25);
    for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(n.mwaa[1][size_t(i)], vorher->mwaa[1][size_t(i)]) << i;
        EXPECT_EQ(n.mwbb[1][size_t(i)], vorher->mwbb[1][size_t(i)]) << i;
    }
    EXPECT_EQ(n.deltatiefe, 0.5);
    EXPECT_EQ(n.minmesswert, -8);
    EXPECT_EQ(n.maxmesswert, 8);
    EXPECT_EQ(n.dmesswert, 4);
    EXPECT_EQ(n.g.hoehe, 12);
    EXPECT_TRUE(datengesichert);

    // A second file into measurement 2 of the loaded diagram: the dialog
    // proposes the last file; measurement 1 keeps its values.
    const QString zwei =
        datei(QStringLiteral("bk7b.txt"),
              inclinodatei({{QStringLiteral("0.00"), QStringLiteral("0.25"), QStringLiteral("-0.25")},
                            {QStringLiteral("0.50"), QStringLiteral("0.75"), QStringLiteral("-0.75")}}));
    p.clear();
    inclinowerte(QStringLiteral("Inklinometer 1"), 2, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(zwei, &vorschlag);
        b.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(vorschlag, QStringLiteral("bk7.txt")) << "the file dialog starts from the last choice";
    EXPECT_EQ(n.anzwerteab[2], 2);
    EXPECT_EQ(n.mwbb[2][2], -0.75f);
    EXPECT_EQ(n.anzwerteab[1], 25);
    EXPECT_EQ(n.mwaa[1][10], 7.5f);
}

// Value files of every kind, each read into measurement 1 of a diagram
// that held three values before: what is taken, what is passed over, and
// which files leave the measurement as it was.
TEST_F(Messungpruefung, InclinoValueFiles)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int anzahl;              // values afterwards (3: the former ones)
        std::vector<float> a, b; // the first values afterwards
        double deltatiefe;       // afterwards
        const char* meldung;     // the start of a message that must be shown; "" none
    };
    std::vector<std::array<QString, 3>> komma = {
        {QStringLiteral("0,00"), QStringLiteral("1,25"), QStringLiteral("-0,50")},
        {QStringLiteral("0,25"), QStringLiteral("2,5"), QStringLiteral("-1,75")},
        {QStringLiteral("0,50"), QStringLiteral("-3,25"), QStringLiteral("0,05")}};
    std::vector<std::array<QString, 3>> drei = {
        {QStringLiteral("0.0"), QStringLiteral("0.5"), QStringLiteral("1.5")},
        {QStringLiteral("1.0"), QStringLiteral("0.75"), QStringLiteral("1.25")},
        {QStringLiteral("2.0"), QStringLiteral("1"), QStringLiteral("-1")}};
    QByteArray abgeschnitten = inclinodatei(drei) + "3.0\t03.11.\tA\t4.25";
    QByteArray ohneende = inclinodatei(drei);
    ohneende.chop(2);
    QByteArray blanks = "0.0\tx\tA\t 1.5 \tB\t 2 \n0.5\tx\tA\t-0.5 \tB\t  0.25\n";
    QByteArray keinezahlen =
        inclinodatei({{QStringLiteral("0.0"), QStringLiteral("nan"), QStringLiteral("1")},
                      {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("inf")},
                      {QStringLiteral("1.0"), QStringLiteral("-inf"), QStringLiteral("1")},
                      {QStringLiteral("1.5"), QStringLiteral("1e999"), QStringLiteral("1")},
                      {QStringLiteral("2.0"), QStringLiteral("Infinity"), QStringLiteral("1")},
                      {QStringLiteral("2.5"), QStringLiteral("0.5"), QStringLiteral("0.25")}});
    QByteArray binaer("\x00\x01\x02\xff\xfe\t\t\t\x00\t\x00\r\n\x89PNG\r\n\x1a\n", 22);
    std::vector<std::array<QString, 3>> fuenfhundert, sechshundert;
    for (int i = 0; i < 600; ++i) {
        std::array<QString, 3> z = {z2(i * 0.5), z2(0.01 * (i % 97)), z2(-0.01 * (i % 89))};
        if (i < 500)
            fuenfhundert.push_back(z);
        sechshundert.push_back(z);
    }

    const std::vector<Fall> faelle = {
        {"decimal commas are read as points",
         inclinodatei(komma),
         3,
         {1.25f, 2.5f, -3.25f},
         {-0.5f, -1.75f, 0.05f},
         0.25,
         ""},
        {"LF line ends and blanks around the numbers", blanks, 2, {1.5f, -0.5f}, {2.0f, 0.25f}, 0.5, ""},
        {"a last line cut off before field 6 is passed over",
         abgeschnitten,
         3,
         {0.5f, 0.75f, 1.0f},
         {1.5f, 1.25f, -1.0f},
         1.0,
         ""},
        {"a last line without line end is taken",
         ohneende,
         3,
         {0.5f, 0.75f, 1.0f},
         {1.5f, 1.25f, -1.0f},
         1.0,
         ""},
        {"a line of one number is that number in every field", "2.25\r\n", 1, {2.25f}, {2.25f}, 0.75, ""},
        {"nan, inf and overflowing texts are no numbers", keinezahlen, 1, {0.5f}, {0.25f}, 0.75, ""},
        {"500 lines are taken whole",
         inclinodatei(fuenfhundert),
         500,
         {0.0f, 0.01f},
         {0.0f, -0.01f},
         0.5,
         ""},
        {"600 lines keep 500 and say so",
         inclinodatei(sechshundert),
         500,
         {0.0f, 0.01f},
         {0.0f, -0.01f},
         0.5,
         "Zu viele"},
        // Files that give nothing: the former values stay, without a word.
        {"an empty file", QByteArray(), 3, {1.25f, -0.5f, 2.75f}, {-1.0f, 0.5f, 0.25f}, 0.75, ""},
        {"headings only", inclinodatei({}), 3, {1.25f, -0.5f, 2.75f}, {-1.0f, 0.5f, 0.25f}, 0.75, ""},
        {"binary bytes", binaer, 3, {1.25f, -0.5f, 2.75f}, {-1.0f, 0.5f, 0.25f}, 0.75, ""},
    };
    inclino->anzinklinometer = 1;
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        twerte_inclino& r = inclino->rec(1);
        r.deltatiefe = 0.75;
        r.anzwerteab[1] = 3;
        const float a0[] = {1.25f, -0.5f, 2.75f}, b0[] = {-1.0f, 0.5f, 0.25f};
        for (int i = 1; i <= 3; ++i) {
            r.mwaa[1][size_t(i)] = a0[i - 1];
            r.mwbb[1][size_t(i)] = b0[i - 1];
        }
        const QString name = datei(QStringLiteral("werte%1.txt").arg(++nr), f.inhalt);
        p.clear();
        inclinowerte(QStringLiteral("Inklinometer 1"), 1, [&](Bediener& b) {
            b.knopf(QStringLiteral("ASCII-Datei"));
            b.datei(name);
            b.knopf(QStringLiteral("&fertig"));
        });
        const QStringList m = meldungen(p);
        if (*f.meldung) {
            EXPECT_EQ(m.filter(QString::fromUtf8(f.meldung)).size(), 1) << s(m.join('\n'));
        } else {
            EXPECT_TRUE(m.isEmpty()) << s(m.join('\n'));
        }
        EXPECT_EQ(r.anzwerteab[1], f.anzahl);
        for (size_t i = 0; i < f.a.size(); ++i) {
            EXPECT_EQ(r.mwaa[1][i + 1], f.a[i]) << "A " << i + 1;
            EXPECT_EQ(r.mwbb[1][i + 1], f.b[i]) << "B " << i + 1;
        }
        for (int i = 1; i <= r.anzwerteab[1]; ++i) {
            ASSERT_TRUE(std::isfinite(r.mwaa[1][size_t(i)]) && std::isfinite(r.mwbb[1][size_t(i)])) << i;
        }
        EXPECT_EQ(r.deltatiefe, f.deltatiefe);
        EXPECT_TRUE(std::isfinite(r.minmesswert) && std::isfinite(r.maxmesswert));
        EXPECT_GT(r.dmesswert, 0) << "the grid spacing stays positive";
    }
}

// An import that raises the axis only to 1 cm: the grid spacing must stay
// positive (half the maximum, cut to a whole number, would be 0).
TEST_F(Messungpruefung, InclinoSmallValuesKeepAPositiveGridSpacing)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    r.minmesswert = 0;
    r.maxmesswert = 0.5;
    r.dmesswert = 0.1;
    const QString name =
        datei(QStringLiteral("klein.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("0.3"), QStringLiteral("0.2")},
                            {QStringLiteral("0.5"), QStringLiteral("0.4"), QStringLiteral("0.1")}}));
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(name);
        b.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(r.anzwerteab[1], 2);
    EXPECT_EQ(r.maxmesswert, 1);
    EXPECT_EQ(r.minmesswert, -1);
    EXPECT_GT(r.dmesswert, 0);
}

// A cancelled file dialog, a file that cannot be read and the values
// dialog's cancel after an import: the measurement keeps its values, and
// nothing else of the document changes.
TEST_F(Messungpruefung, InclinoFailedOrCancelledImportLosesNothing)
{
    inclino->anzinklinometer = 2;
    for (int n : {1, 2}) {
        twerte_inclino& r = inclino->rec(n);
        for (int k : {1, 2, 30}) {
            r.anzwerteab[k] = 3;
            for (int i = 1; i <= 3; ++i) {
                r.mwaa[k][size_t(i)] = 0.25f * float(i * k * n);
                r.mwbb[k][size_t(i)] = -0.5f * float(i + k);
            }
        }
        r.messwertbezeichnung[2] = QStringLiteral("Nullmessung");
    }
    penetro->anzpenetrometer = 1;
    penetro->rec(1).anzwerte = 2;
    penetro->rec(1).mwmit[1] = 1.5;
    // Once through the dialogs without an import: what they take over from
    // their edits as a matter of course is in the document from here on.
    inclinowerte(QStringLiteral("Inklinometer 2"), 2,
                 [](Bediener& b) { b.knopf(QStringLiteral("&fertig")); });
    const QByteArray vorher = dokumentbytes();
    // Values within the axis, at the diagram's own depth step.
    const QString gut =
        datei(QStringLiteral("gut.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("2.5"), QStringLiteral("-1.5")},
                            {QStringLiteral("0.5"), QStringLiteral("1.5"), QStringLiteral("1")}}));
    struct Fall {
        const char* name;
        std::function<void(Bediener&)> plan;
        bool meldung; // a message must say what went wrong
    };
    const std::vector<Fall> faelle = {
        {"file dialog cancelled",
         [](Bediener& b) {
             b.knopf(QStringLiteral("ASCII-Datei"));
             b.datei(QString());
             b.knopf(QStringLiteral("&fertig"));
         },
         false},
        {"a file that does not exist",
         [this](Bediener& b) {
             b.knopf(QStringLiteral("ASCII-Datei"));
             b.datei(pfad(QStringLiteral("nicht-da.txt")));
             b.knopf(QStringLiteral("&fertig"));
         },
         true},
        {"a folder in place of a file",
         [this](Bediener& b) {
             b.knopf(QStringLiteral("ASCII-Datei"));
             b.datei(ordner);
             b.knopf(QStringLiteral("&fertig"));
         },
         true},
        {"a good file, then the dialog cancelled",
         [&gut](Bediener& b) {
             b.knopf(QStringLiteral("ASCII-Datei"));
             b.datei(gut);
             b.knopf(QStringLiteral("&Abbruch"));
         },
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.clear();
        inclinowerte(QStringLiteral("Inklinometer 2"), 2, f.plan);
        const QStringList m = meldungen(p);
        if (f.meldung) {
            EXPECT_FALSE(m.isEmpty()) << "a file that cannot be read is reported";
        } else {
            EXPECT_TRUE(m.isEmpty()) << s(m.join('\n'));
        }
        EXPECT_EQ(inclino->rec(2).anzwerteab[2], 3);
        EXPECT_EQ(inclino->rec(2).messwertbezeichnung[2], QStringLiteral("Nullmessung"));
        EXPECT_EQ(dokumentbytes(), vorher) << "the document is as it was";
    }
}

// "Abbruch" in the values dialog after a file import: the dialog gives back
// what it had at its start. The import also set the depth step, the axis
// and the depth range, which belong to the whole diagram: left behind, the
// depth step would move every other measurement of the diagram to other
// depths, though the user cancelled.
TEST_F(Messungpruefung, InclinoCancelAfterImportGivesBackTheDepthStepAndTheAxes)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    r.anzwerteab[2] = 2;
    r.mwaa[2][1] = 1;
    r.mwaa[2][2] = 2;
    const QString name =
        datei(QStringLiteral("schritt.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("9.5"), QStringLiteral("1")},
                            {QStringLiteral("12.0"), QStringLiteral("1"), QStringLiteral("1")},
                            {QStringLiteral("24.0"), QStringLiteral("1"), QStringLiteral("-1")}}));
    std::vector<Zeile> gezeigt;
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(name);
        b.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { gezeigt = tabelle(d, 2); });
    });
    ASSERT_EQ(gezeigt.size(), 3u) << "the import was shown";
    EXPECT_EQ(r.anzwerteab[1], 0);
    EXPECT_EQ(r.anzwerteab[2], 2);
    EXPECT_EQ(r.deltatiefe, 0.5) << "measurement 2 stays at its depths";
    EXPECT_EQ(r.minmesswert, -5);
    EXPECT_EQ(r.maxmesswert, 5);
    EXPECT_EQ(r.dmesswert, 2);
    EXPECT_EQ(r.g.hoehe, 10);
}

// Values pasted from a spreadsheet that writes decimal commas, a block of
// more rows than a measurement holds, and a question answered "Abbruch".
TEST_F(Messungpruefung, InclinoClipboardDecimalCommasAndLimit)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& r = inclino->rec(1);
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe\tx\ty\tA\tz\tB\tw\r\n"
                                                          "0,00\t0\t0\t1,25\t0\t-0,5\t0\r\n"
                                                          "0,25\t0\t0\t2,5\t0\t-1,75\t0\r\n"
                                                          "0,50\t0\t0\t-3,25\t0\t0,05\t0\r\n")));
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [](Bediener& b) {
        b.knopf(QStringLiteral("Klemmbrett lesen"));
        b.meldung(1);
        b.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(meldungen(p).size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen(p)[0].contains(QStringLiteral("3 Messungen vorhanden."))) << s(meldungen(p)[0]);
    ASSERT_EQ(r.anzwerteab[1], 3);
    EXPECT_EQ(r.mwaa[1][1], 1.25f);
    EXPECT_EQ(r.mwaa[1][3], -3.25f);
    EXPECT_EQ(r.mwbb[1][2], -1.75f);
    EXPECT_EQ(r.mwbb[1][3], 0.05f);
    EXPECT_EQ(r.deltatiefe, 0.25);

    // 600 rows: never more than 500 values.
    QString viele;
    for (int i = 0; i < 600; ++i)
        viele += QStringLiteral("%1\t0\t0\t%2\t0\t%3\t0\r\n")
                     .arg(z2(i * 0.5), z2(0.01 * (i % 50)), z2(-1 - 0.01 * (i % 30)));
    ASSERT_TRUE(platform::clipboardSetText(viele));
    p.clear();
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [](Bediener& b) {
        b.knopf(QStringLiteral("Klemmbrett lesen"));
        b.meldung(1);
        b.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(r.anzwerteab[1], 500);
    EXPECT_EQ(r.mwbb[1][500], float(QStringLiteral("%1").arg(z2(-1 - 0.01 * (499 % 30))).toDouble()));

    // The question answered "Abbruch": nothing changes.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("0\t0\t0\t9\t0\t9\t0\r\n1\t0\t0\t9\t0\t9\t0\r\n")));
    p.clear();
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [](Bediener& b) {
        b.knopf(QStringLiteral("Klemmbrett lesen"));
        b.meldung(2);
        b.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(r.anzwerteab[1], 500);
    EXPECT_NE(r.mwaa[1][1], 9.0f);
}

// ---------------------------------------------------------------------------
// Penetrologger exports

/// An export of the viewer program: the head with the count M, the marker
/// and the penetration lines (name, two coordinates, the readings).
QByteArray
penetroexport(const QString& m, const QStringList& linien,
              const QString& kopf = QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.08\t13.12.2026"),
              const QString& ende = QStringLiteral("\r\n"))
{
    QString d =
        kopf + ende + QStringLiteral("Projekt\tWeide Nord") + ende + QStringLiteral("Plotname\tW7") + ende;
    if (!m.isNull())
        d += QStringLiteral("Anzahl Pen./Plot\t") + m + ende;
    d += QStringLiteral("Konus\t1 cm2") + ende + ende + QStringLiteral("PENETRATION DATA") + ende;
    for (const QString& l : linien)
        d += l + ende;
    return d.toLatin1();
}

/// A penetration line with its readings.
QString penetration(const QString& name, const QStringList& werte, bool komma = false)
{
    QString l = name + (komma ? QStringLiteral("\t52,31\t13,11") : QStringLiteral("\t52.31\t13.11"));
    for (const QString& w : werte)
        l += u'\t' + (komma ? QString(w).replace(u'.', u',') : w);
    return l;
}

/// n readings from `a` on in steps of 0.01.
QStringList readings(int n, double a)
{
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << z2(a + 0.01 * i);
    return w;
}

// A new diagram takes an export of three penetrations with 120, 118 and 115
// readings (the second written with decimal commas, the names with an
// umlaut in the ANSI code page): 115 steps of mean, minimum and maximum,
// the plot name, the depths on the second page; a save and a reload give
// them all back.
TEST_F(Messungpruefung, PenetroExportLandsInTheDiagramAndSurvivesSaveAndReload)
{
    QStringList v1, v2, v3;
    for (int i = 1; i <= 120; ++i) {
        const double x = 0.5 + 0.01 * i;
        v1 << z2(x);
        v2 << z2(x + 0.03);
        v3 << z2(i % 2 == 0 ? x - 0.03 : x + 0.06);
    }
    const QString name =
        datei(QStringLiteral("pl.txt"),
              penetroexport(QStringLiteral("3"), {penetration(QStringLiteral("Süd7-1"), v1),
                                                  penetration(QStringLiteral("Süd7-2"), v2.mid(0, 118), true),
                                                  penetration(QStringLiteral("Süd7-3"), v3.mid(0, 115))}));
    QString vorschlag, knopftext, titel;
    std::vector<Zeile> seite1, seite2;
    penetrowerte(QStringLiteral("&neuer"), [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(name, &vorschlag);
        b.knopf(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            seite1 = tabelle(d, 3);
            knopftext = knopfmit(d, QStringLiteral("Messwerte ändern"));
            titel = d.title();
        });
        b.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { seite2 = tabelle(d, 3); });
    });
    EXPECT_EQ(vorschlag, QStringLiteral("Ascii.txt"));
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    EXPECT_EQ(titel, QStringLiteral("Süd7"));
    EXPECT_EQ(knopftext, QStringLiteral("115 Messwerte ändern"));
    ASSERT_EQ(seite1.size(), 60u) << verlauf(p);
    EXPECT_EQ(seite1[0].nr, 1);
    EXPECT_EQ(seite1[0].tiefe, QStringLiteral("0.00"));
    ASSERT_EQ(seite2.size(), 60u);
    EXPECT_EQ(seite2[0].nr, 56) << "the last page is filled back to 60 rows";
    EXPECT_EQ(seite2[45].nr, 101);
    EXPECT_EQ(seite2[45].tiefe, QStringLiteral("1.00"));

    ASSERT_EQ(penetro->anzpenetrometer, 1);
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Süd7"));
    ASSERT_EQ(r.anzwerte, 115);
    EXPECT_EQ(r.deltatiefe, 0.01);
    for (int i = 1; i <= 115; ++i) {
        const double a = v1[i - 1].toDouble(), b = v2[i - 1].toDouble(), c = v3[i - 1].toDouble();
        EXPECT_NEAR(r.mwmit[size_t(i)], (a + b + c) / 3, 1e-9) << i;
        EXPECT_NEAR(r.mwaa[size_t(i)], std::min({a, b, c}), 1e-9) << i;
        EXPECT_NEAR(r.mwbb[size_t(i)], std::max({a, b, c}), 1e-9) << i;
    }
    EXPECT_EQ(r.mwmit[116], 0);
    EXPECT_EQ(seite2[45].werte[0], z2(r.mwmit[101]));
    EXPECT_FALSE(datengesichert);

    const auto vorher = std::make_unique<twerte_penetro>(r);
    const QString dok = pfad(QStringLiteral("penetro.kzq"));
    speichernunter(dok);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(p);
    hclientfenster->sendCommand(101);
    ASSERT_EQ(penetro->anzpenetrometer, 0);
    laden(dok);
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    const twerte_penetro& n = penetro->rec(1);
    EXPECT_EQ(n.diagrammname, QStringLiteral("Süd7")) << "the plot name keeps its umlaut";
    ASSERT_EQ(n.anzwerte, 115);
    for (int i = 1; i <= 115; ++i) {
        EXPECT_NEAR(n.mwmit[size_t(i)], vorher->mwmit[size_t(i)], 1e-12) << i;
        EXPECT_NEAR(n.mwaa[size_t(i)], vorher->mwaa[size_t(i)], 1e-12) << i;
        EXPECT_NEAR(n.mwbb[size_t(i)], vorher->mwbb[size_t(i)], 1e-12) << i;
    }
    EXPECT_EQ(n.deltatiefe, 0.01);
    EXPECT_TRUE(datengesichert);
}

// Exports of every kind into a diagram "Alt" of three steps. A refused file
// ends the values dialog with a message and leaves the whole document as it
// was; a taken one gives its steps and its plot name.
TEST_F(Messungpruefung, PenetroExports)
{
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool genommen;       // taken: the values dialog shows again
        int schritte;        // of a taken file
        QString plot;        // of a taken file
        const char* meldung; // of a refused file: the start of its message ("": any)
    };
    const QStringList drei = {penetration(QStringLiteral("Q-1"), readings(4, 1)),
                              penetration(QStringLiteral("Q-2"), readings(4, 2)),
                              penetration(QStringLiteral("Q-3"), readings(4, 3))};
    const QString m3 = QStringLiteral("3");
    const std::vector<Fall> faelle = {
        {"another version",
         penetroexport(m3, drei, QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.07")),
         false,
         0,
         {},
         "Datei ungeeignet !"},
        {"text before the version",
         penetroexport(m3, drei, QStringLiteral("Export: Eijkelkamp Penetro Viewer Vs. 6.08")), true, 4,
         QStringLiteral("Q"), ""},
        {"LF line ends",
         penetroexport(m3, drei, QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.08"), QStringLiteral("\n")),
         true, 4, QStringLiteral("Q"), ""},
        {"an empty file", QByteArray(), false, 0, {}, "Datei ungeeignet !"},
        {"a count that is no whole number",
         penetroexport(QStringLiteral("drei"), drei),
         false,
         0,
         {},
         "Datei ungeeignet !"},
        {"no count line", penetroexport(QString(), drei), false, 0, {}, "Datei ungeeignet !"},
        {"a count of 0", penetroexport(QStringLiteral("0"), drei), false, 0, {}, "Datei ungeeignet !"},
        {"no marker",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t3\r\n") +
             drei.join(QStringLiteral("\r\n")).toLatin1(),
         false,
         0,
         {},
         "Datei ungeeignet !"},
        {"an earlier penetration shorter than the last",
         penetroexport(QStringLiteral("2"), {penetration(QStringLiteral("Q-1"), readings(3, 1)),
                                             penetration(QStringLiteral("Q-2"), readings(5, 1))}),
         false,
         0,
         {},
         "Datei ungeeignet !"},
        {"501 readings",
         penetroexport(QStringLiteral("1"), {penetration(QStringLiteral("Q-1"), readings(501, 0))}),
         false,
         0,
         {},
         ""},
        {"500 readings",
         penetroexport(QStringLiteral("1"), {penetration(QStringLiteral("Q-1"), readings(500, 0))}), true,
         500, QStringLiteral("Q"), ""},
        {"nan and inf are no readings",
         penetroexport(QStringLiteral("1"),
                       {
                           QStringLiteral("Q-1\t0\t0\t1.5\t2.5\tinf\t3.5"),
                       }),
         true, 2, QStringLiteral("Q"), ""},
        {"blanks around the readings",
         penetroexport(QStringLiteral("1"), {QStringLiteral("Q-1\t0\t0\t 1.5\t2,5 \t 3.25 ")}), true, 3,
         QStringLiteral("Q"), ""},
        {"the count after the marker",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nPENETRATION DATA\r\nAnzahl Pen./Plot\t3\r\n") +
             drei.join(QStringLiteral("\r\n")).toLatin1() + "\r\n",
         false,
         0,
         {},
         "Datei ungeeignet !"},
        {"a count with blanks around it", penetroexport(QStringLiteral(" 3 "), drei), true, 4,
         QStringLiteral("Q"), ""},
        {"a plot name with umlauts in the ANSI code page",
         penetroexport(QStringLiteral("2"), {penetration(QStringLiteral("Wiese Süd-1"), readings(2, 1)),
                                             penetration(QStringLiteral("Wiese Süd-2"), readings(2, 1))}),
         true, 2, QStringLiteral("Wiese Süd"), ""},
    };

    auto einrichten = [] {
        penetro->anzpenetrometer = 1;
        twerte_penetro& r = penetro->rec(1);
        r.diagrammname = QStringLiteral("Alt            ");
        r.anzwerte = 3;
        for (int i = 1; i <= 3; ++i) {
            r.mwmit[size_t(i)] = i + 0.25;
            r.mwaa[size_t(i)] = i - 0.5;
            r.mwbb[size_t(i)] = i + 0.75;
        }
        for (int i = 4; i <= kMaxPenetroschritte; ++i)
            r.mwmit[size_t(i)] = r.mwaa[size_t(i)] = r.mwbb[size_t(i)] = 0;
    };
    // Once through the dialogs without an import: what they take over from
    // their edits as a matter of course is in the document from here on.
    einrichten();
    penetrowerte(QStringLiteral("Alt"), [](Bediener& b) { b.knopf(QStringLiteral("&fertig")); });
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        einrichten();
        const QByteArray vorher = dokumentbytes();
        const QString name = datei(QStringLiteral("export%1.txt").arg(++nr), f.inhalt);
        p.clear();
        penetrowerte(QStringLiteral("Alt"), [&](Bediener& b) {
            b.knopf(QStringLiteral("ASCII-Datei lesen"));
            b.datei(name);
            if (f.genommen)
                b.knopf(QStringLiteral("&fertig"));
        });
        const QStringList m = meldungen(p);
        const twerte_penetro& r = penetro->rec(1);
        if (f.genommen) {
            EXPECT_TRUE(m.isEmpty()) << s(m.join('\n'));
            EXPECT_EQ(r.anzwerte, f.schritte);
            EXPECT_EQ(r.diagrammname, f.plot);
            for (int i = 1; i <= r.anzwerte; ++i)
                ASSERT_TRUE(std::isfinite(r.mwmit[size_t(i)]) && std::isfinite(r.mwaa[size_t(i)]) &&
                            std::isfinite(r.mwbb[size_t(i)]))
                    << i;
        } else {
            EXPECT_EQ(m.size(), 1) << "a refused file is reported once: " << verlauf(p);
            if (*f.meldung && !m.isEmpty()) {
                EXPECT_TRUE(m[0].contains(QString::fromUtf8(f.meldung))) << s(m[0]);
            }
            EXPECT_EQ(r.anzwerte, 3);
            EXPECT_EQ(r.diagrammname.trimmed(), QStringLiteral("Alt"));
            EXPECT_EQ(dokumentbytes(), vorher) << "the document is as it was";
        }
        EXPECT_LE(r.anzwerte, kMaxPenetroschritte);
    }
}

// An export that announces three penetrations but ends after the second is
// cut off. Taken, it would put an empty plot in place of the diagram's
// steps and name and look like a successful import; it is refused like
// any other damaged export, and the diagram and the document stay as
// they were.
TEST_F(Messungpruefung, PenetroExportCutOffBeforeItsLastPenetrationIsRefused)
{
    penetro->anzpenetrometer = 1;
    twerte_penetro& r = penetro->rec(1);
    r.diagrammname = QStringLiteral("Alt");
    r.anzwerte = 3;
    for (int i = 1; i <= 3; ++i)
        r.mwmit[size_t(i)] = r.mwaa[size_t(i)] = r.mwbb[size_t(i)] = i + 0.5;
    penetrowerte(QStringLiteral("Alt"), [](Bediener& b) { b.knopf(QStringLiteral("&fertig")); });
    p.clear();
    const QByteArray vorher = dokumentbytes();
    const QString name =
        datei(QStringLiteral("abgebrochen.txt"),
              penetroexport(QStringLiteral("3"), {penetration(QStringLiteral("Q-1"), readings(4, 1)),
                                                  penetration(QStringLiteral("Q-2"), readings(4, 2))}));
    penetrowerte(QStringLiteral("Alt"), [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(name);
    });
    EXPECT_EQ(meldungen(p).size(), 1) << "the cut-off file is reported: " << verlauf(p);
    EXPECT_EQ(r.anzwerte, 3);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Alt"));
    EXPECT_EQ(dokumentbytes(), vorher);
}

// A cancelled file dialog changes nothing and the values dialog comes
// back; a file that cannot be read is reported and changes nothing;
// "Abbruch" after an import gives back the steps of the dialog's start.
TEST_F(Messungpruefung, PenetroCancelledOrUnreadableImport)
{
    penetro->anzpenetrometer = 1;
    twerte_penetro& r = penetro->rec(1);
    r.diagrammname = QStringLiteral("Alt");
    r.anzwerte = 2;
    r.mwmit[1] = 1.25;
    r.mwmit[2] = 2.5;
    r.mwaa[2] = 2;
    r.mwbb[2] = 3;
    penetrowerte(QStringLiteral("Alt"), [](Bediener& b) { b.knopf(QStringLiteral("&fertig")); });
    p.clear();
    const QByteArray vorher = dokumentbytes();

    penetrowerte(QStringLiteral("Alt"), [](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(QString());
        b.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    EXPECT_EQ(dokumentbytes(), vorher);

    for (const QString& unlesbar : {pfad(QStringLiteral("nicht-da.txt")), ordner}) {
        SCOPED_TRACE(s(unlesbar));
        p.clear();
        penetrowerte(QStringLiteral("Alt"), [&](Bediener& b) {
            b.knopf(QStringLiteral("ASCII-Datei lesen"));
            b.datei(unlesbar);
        });
        EXPECT_EQ(meldungen(p).size(), 1) << verlauf(p);
        EXPECT_EQ(dokumentbytes(), vorher);
    }

    const QString gut =
        datei(QStringLiteral("gut.txt"),
              penetroexport(QStringLiteral("1"), {penetration(QStringLiteral("N-1"), readings(7, 4))}));
    p.clear();
    penetrowerte(QStringLiteral("Alt"), [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(gut);
        b.knopf(QStringLiteral("&Abbruch"));
    });
    EXPECT_EQ(r.anzwerte, 2);
    EXPECT_EQ(r.mwmit[2], 2.5);
    EXPECT_EQ(r.mwbb[2], 3);
}

// An import while the values dialog shows a later page: the page is brought
// back into the new, shorter data, so the imported values are shown.
TEST_F(Messungpruefung, ImportAfterPagingShowsTheImportedValues)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& ri = inclino->rec(1);
    ri.anzwerteab[1] = 130;
    for (int i = 1; i <= 130; ++i)
        ri.mwaa[1][size_t(i)] = 0.25f;
    const QString werte = datei(QStringLiteral("zehn.txt"), inclinodatei([] {
                                    std::vector<std::array<QString, 3>> z;
                                    for (int i = 0; i < 10; ++i)
                                        z.push_back({z2(i * 0.5), z2(1 + i), z2(-1)});
                                    return z;
                                }()));
    std::vector<Zeile> gezeigt;
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("&vor"));
        b.knopf(QStringLiteral("&vor"));
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(werte);
        b.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { gezeigt = tabelle(d, 2); });
    });
    ASSERT_EQ(gezeigt.size(), 10u) << verlauf(p);
    EXPECT_EQ(gezeigt[0].nr, 1);
    EXPECT_EQ(gezeigt[9].werte[0], QStringLiteral("10.00"));
    EXPECT_EQ(ri.anzwerteab[1], 10);

    penetro->anzpenetrometer = 1;
    twerte_penetro& rp = penetro->rec(1);
    rp.diagrammname = QStringLiteral("Alt");
    rp.anzwerte = 130;
    for (int i = 1; i <= 130; ++i)
        rp.mwmit[size_t(i)] = 0.5;
    const QString export7 =
        datei(QStringLiteral("sieben.txt"),
              penetroexport(QStringLiteral("1"), {penetration(QStringLiteral("N-1"), readings(7, 4))}));
    gezeigt.clear();
    p.clear();
    penetrowerte(QStringLiteral("Alt"), [&](Bediener& b) {
        b.knopf(QStringLiteral("&vor"));
        b.knopf(QStringLiteral("&vor"));
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(export7);
        b.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { gezeigt = tabelle(d, 3); });
    });
    ASSERT_EQ(gezeigt.size(), 7u) << verlauf(p);
    EXPECT_EQ(gezeigt[0].nr, 1);
    EXPECT_EQ(gezeigt[6].werte[0], QStringLiteral("4.07"));
    EXPECT_EQ(rp.anzwerte, 7);
}

// The load command over a document with an import not yet saved: the
// question whether to discard it answered no, nothing is read and nothing
// of the import is lost.
TEST_F(Messungpruefung, LoadingOverAnUnsavedImportAsksFirst)
{
    const QString dok = pfad(QStringLiteral("leer.kzq"));
    speichernunter(dok);
    const QString name =
        datei(QStringLiteral("w.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("1.5"), QStringLiteral("2.5")},
                            {QStringLiteral("0.5"), QStringLiteral("3.5"), QStringLiteral("4.5")}}));
    inclinowerte(QStringLiteral("&neues"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(name);
        b.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_FALSE(datengesichert);
    const QByteArray vorher = dokumentbytes();
    p.clear();
    {
        Bediener b(p);
        b.meldung(2);
        b.los([] { hclientfenster->sendCommand(102); });
    }
    EXPECT_EQ(meldungen(p).size(), 1) << "the question is asked: " << verlauf(p);
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(inclino->rec(1).mwbb[1][2], 4.5f);
}

// Numbers that the text can hold but the diagrams cannot: an inclinometer
// value beyond single precision and penetrologger readings beyond what the
// values dialog's edits take. Whatever the imports make of them (pass them
// over, refuse the file, or keep a value the program can hold), the values
// dialog must close with "&fertig" as usual, and the document must be saved
// and read again with every value as it was.
TEST_F(Messungpruefung, OverflowingValuesStillSaveAndReload)
{
    const QString werte =
        datei(QStringLiteral("riesig.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("1e39"), QStringLiteral("1")},
                            {QStringLiteral("0.5"), QStringLiteral("2"), QStringLiteral("-1e39")},
                            {QStringLiteral("1.0"), QStringLiteral("3"), QStringLiteral("3")}}));
    inclinowerte(QStringLiteral("&neues"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(werte);
        b.knopf(QStringLiteral("&fertig"));
    });
    const QString export_ =
        datei(QStringLiteral("riesig_pl.txt"),
              penetroexport(QStringLiteral("2"), {QStringLiteral("R-1\t0\t0\t1.5\t1e308\t2.5"),
                                                  QStringLiteral("R-2\t0\t0\t1.5\t1.7e308\t2.5")}));
    penetrowerte(QStringLiteral("&neuer"), [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei lesen"));
        b.datei(export_);
        b.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(inclino->anzinklinometer, 1);
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    // The values dialog takes back what the import put into it.
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    const twerte_inclino& ri = inclino->rec(1);
    const twerte_penetro& rp = penetro->rec(1);
    for (int i = 1; i <= ri.anzwerteab[1]; ++i)
        EXPECT_TRUE(std::isfinite(ri.mwaa[1][size_t(i)]) && std::isfinite(ri.mwbb[1][size_t(i)])) << i;
    for (int i = 1; i <= rp.anzwerte; ++i)
        EXPECT_TRUE(std::isfinite(rp.mwmit[size_t(i)]) && std::isfinite(rp.mwaa[size_t(i)]) &&
                    std::isfinite(rp.mwbb[size_t(i)]))
            << i;
    EXPECT_TRUE(std::isfinite(ri.minmesswert) && std::isfinite(ri.maxmesswert) && ri.dmesswert > 0);

    const auto inclinovorher = std::make_unique<twerte_inclino>(ri);
    const auto penetrovorher = std::make_unique<twerte_penetro>(rp);
    const QString dok = pfad(QStringLiteral("riesig.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    p.clear();
    laden(dok);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    ASSERT_EQ(inclino->anzinklinometer, 1) << "the saved document reads again";
    ASSERT_EQ(penetro->anzpenetrometer, 1) << "the saved document reads again";
    ASSERT_EQ(inclino->rec(1).anzwerteab[1], inclinovorher->anzwerteab[1]);
    for (int i = 1; i <= inclinovorher->anzwerteab[1]; ++i) {
        EXPECT_EQ(inclino->rec(1).mwaa[1][size_t(i)], inclinovorher->mwaa[1][size_t(i)]) << i;
        EXPECT_EQ(inclino->rec(1).mwbb[1][size_t(i)], inclinovorher->mwbb[1][size_t(i)]) << i;
    }
    ASSERT_EQ(penetro->rec(1).anzwerte, penetrovorher->anzwerte);
    for (int i = 1; i <= penetrovorher->anzwerte; ++i)
        EXPECT_DOUBLE_EQ(penetro->rec(1).mwmit[size_t(i)], penetrovorher->mwmit[size_t(i)]) << i;
}

// Values far beyond the axis: the axis grows to whole numbers beyond them
// (half the maximum as the grid spacing), also past the range of a 32-bit
// whole number.
TEST_F(Messungpruefung, InclinoHugeValuesWidenTheAxisWithoutOverflow)
{
    inclino->anzinklinometer = 1;
    const twerte_inclino& r = inclino->rec(1);
    const QString name =
        datei(QStringLiteral("gross.txt"),
              inclinodatei({{QStringLiteral("0.0"), QStringLiteral("3000000000"), QStringLiteral("-2.5")},
                            {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1")}}));
    inclinowerte(QStringLiteral("Inklinometer 1"), 1, [&](Bediener& b) {
        b.knopf(QStringLiteral("ASCII-Datei"));
        b.datei(name);
        b.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 2);
    EXPECT_EQ(r.mwaa[1][1], 3.0e9f);
    EXPECT_EQ(r.maxmesswert, 3000000001.0);
    EXPECT_EQ(r.minmesswert, -3000000001.0);
    EXPECT_EQ(r.dmesswert, 1500000000.0);
}

// A 31st diagram of either kind is refused with "Zu viele Diagramme !!",
// and the 30 diagrams and their values stay as they were.
TEST_F(Messungpruefung, ThirtyFirstDiagramIsRefused)
{
    inclino->anzinklinometer = kMaxDiagramme;
    penetro->anzpenetrometer = kMaxDiagramme;
    for (int n = 1; n <= kMaxDiagramme; ++n) {
        inclino->rec(n).anzwerteab[1] = 1;
        inclino->rec(n).mwaa[1][1] = 0.5f * float(n);
        penetro->rec(n).anzwerte = 1;
        penetro->rec(n).mwmit[1] = 0.25 * n;
    }
    const QByteArray vorher = dokumentbytes();
    {
        Bediener b(p);
        b.knopf(QStringLiteral("&neues"));
        b.los([] { hclientfenster->sendCommand(312); });
    }
    {
        Bediener b(p);
        b.knopf(QStringLiteral("&neuer"));
        b.los([] { hclientfenster->sendCommand(313); });
    }
    const QStringList m = meldungen(p);
    ASSERT_EQ(m.size(), 2) << verlauf(p);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Zu viele Diagramme !!"))) << s(m[0]);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Zu viele Diagramme !!"))) << s(m[1]);
    EXPECT_EQ(inclino->anzinklinometer, kMaxDiagramme);
    EXPECT_EQ(penetro->anzpenetrometer, kMaxDiagramme);
    EXPECT_EQ(dokumentbytes(), vorher);
}

// ---------------------------------------------------------------------------
// Documents whose diagram blocks are damaged

// A document with an inclinometer and a penetrologger diagram is saved;
// copies of it, damaged inside the diagram blocks, are loaded through the
// menu. A damaged copy is reported and the open document stays as it was
// (its values, its name, its saved state); a copy with more values than a
// diagram holds is reported with "Zu viele" and never gives more than 500.
TEST_F(Messungpruefung, DamagedDiagramBlocksInALoadedDocument)
{
    inclino->anzinklinometer = 1;
    twerte_inclino& ri = inclino->rec(1);
    ri.anzwerteab[1] = 3;
    const float ai[] = {1.234f, 2.5f, -0.75f};
    for (int i = 1; i <= 3; ++i) {
        ri.mwaa[1][size_t(i)] = ai[i - 1];
        ri.mwbb[1][size_t(i)] = 0.125f * float(i);
    }
    penetro->anzpenetrometer = 1;
    twerte_penetro& rp = penetro->rec(1);
    rp.diagrammname = QStringLiteral("Plot");
    rp.anzwerte = 3;
    for (int i = 1; i <= 3; ++i) {
        rp.mwaa[size_t(i)] = 7.125 + i - 1;
        rp.mwbb[size_t(i)] = 7.875 + i - 1;
        rp.mwmit[size_t(i)] = 7.625 + i - 1;
    }
    const QString gut = pfad(QStringLiteral("gut.kzq"));
    speichernunter(gut);
    ASSERT_TRUE(datengesichert) << verlauf(p);
    const QByteArray bytes = lesen(gut);
    QList<QByteArray> zeilen = bytes.split('\n');
    auto finde = [&zeilen](const QByteArray& teil) {
        for (int i = 0; i < zeilen.size(); ++i)
            if (zeilen[i].contains(teil))
                return i;
        return -1;
    };
    const int inclinowert = finde("1.23399996757507E+0000");
    const int penetrowert = finde("7.12500000000000E+0000");
    ASSERT_GT(inclinowert, 0) << "the inclinometer value is written in long form";
    ASSERT_GT(penetrowert, 0) << "the penetrologger value is written in long form";
    ASSERT_EQ(zeilen[inclinowert - 1].trimmed(), "3");
    ASSERT_EQ(zeilen[penetrowert - 1].trimmed(), "3");

    auto bis = [&zeilen](int zeile) { return zeilen.mid(0, zeile + 1).join('\n') + '\n'; };
    auto ersetzt = [&zeilen](int zeile, const QByteArray& neu) {
        QList<QByteArray> z = zeilen;
        z[zeile] = neu;
        return z.join('\n');
    };
    auto mitkomma = [&zeilen](int zeile) {
        QList<QByteArray> z = zeilen;
        z[zeile].replace('.', ',');
        return z.join('\n');
    };
    auto vieleinclino = [&zeilen, inclinowert] {
        QList<QByteArray> z = zeilen;
        z[inclinowert - 1] = "501\r";
        for (int i = 0; i < 2 * (501 - 3); ++i)
            z.insert(inclinowert + 6, " 1.00000000000000E+0000\r");
        return z.join('\n');
    };
    auto vielepenetro = [&zeilen, penetrowert] {
        QList<QByteArray> z = zeilen;
        z[penetrowert - 1] = "501\r";
        for (int i = 0; i < 3 * (501 - 3); ++i)
            z.insert(penetrowert + 9, " 1.00000000000000E+0000\r");
        return z.join('\n');
    };

    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool grenze; // more values than a diagram holds
        bool melden; // the damage must be reported (a comma may also be read as the point)
    };
    const std::vector<Fall> faelle = {
        {"cut off inside the inclinometer values", bis(inclinowert), false, true},
        {"an inclinometer value with a decimal comma", mitkomma(inclinowert), false, false},
        {"cut off inside the penetrologger values", bis(penetrowert), false, true},
        {"a penetrologger value with a decimal comma", mitkomma(penetrowert), false, false},
        {"an empty file", QByteArray(), false, true},
        {"a negative inclinometer value count", ersetzt(inclinowert - 1, "-3\r"), false, true},
        {"a penetrologger step count that is no number", ersetzt(penetrowert - 1, "drei\r"), false, true},
        {"501 inclinometer values", vieleinclino(), true, true},
        {"501 penetrologger steps", vielepenetro(), true, true},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The open document: the saved one, read again.
        laden(gut);
        ASSERT_TRUE(datengesichert);
        ASSERT_EQ(dokumentname, gut);
        const QByteArray vorher = dokumentbytes();
        const QString kaputt = datei(QStringLiteral("kaputt%1.kzq").arg(++nr), f.inhalt);
        p.clear();
        laden(kaputt);
        const QStringList m = meldungen(p);
        if (f.melden) {
            EXPECT_FALSE(m.isEmpty()) << "the damage is reported";
        }
        if (f.grenze) {
            EXPECT_EQ(m.filter(QStringLiteral("Zu viele")).size(), 1) << s(m.join('\n'));
            EXPECT_LE(inclino->rec(1).anzwerteab[1], kMaxInclinowerte);
            EXPECT_LE(penetro->rec(1).anzwerte, kMaxPenetroschritte);
            EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("Plot"))
                << "the blocks after it stay in step";
        } else {
            EXPECT_EQ(dokumentbytes(), vorher) << "the open document is as it was";
            EXPECT_EQ(dokumentname, gut);
            EXPECT_TRUE(datengesichert);
            EXPECT_EQ(inclino->rec(1).mwaa[1][1], 1.234f);
            EXPECT_EQ(penetro->rec(1).mwmit[3], 9.625);
        }
    }
}

} // namespace
