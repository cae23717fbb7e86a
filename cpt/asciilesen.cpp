/*
 * Runs the modal form in which the user sets how a delimited text file of readings is split into
 * columns and tries the settings on single lines. `vorlage` lays out the controls, `Formular`
 * reacts to them, and `TAscii_lesen::zeigen` runs both on a copy of the caller's choices. The
 * handlers come together in `testen`, which reads the controls, writes them into the shared
 * `Asciiwahl` and shows what the current line yields. It takes that line from the memo control, so
 * `Formular::zeigen` has to put it there first. The caller's record is changed only after the form
 * has closed.
 */
#include "cpt/asciilesen.h"

#include "base/globale.h"
#include "base/translate.h"
#include "platform/application.h"
#include "platform/messagebox.h"
#include "platform/templatedialog.h"

namespace
{

using platform::DialogControl;
using platform::DialogControlType;
using platform::DialogTemplate;
using platform::TemplateDialog;

// The lists show the numbers 1 to 99, but the choices hold the list index: column 1 is kept as 0
// and column 99 as 98.
constexpr int kSpalten = 99; ///< columns the lists offer
// Entry i belongs to the radio button idAsciiLeerzeichen + i and to caption i in `vorlage`, so a
// change of order has to be made in both places.
const QChar kTrenner[4] = {kTrennerLeer, kTrennerTab, kTrennerSemikolon, kTrennerKomma};

// Builds one control with a translated caption. Static texts and group frames take no input and
// are therefore left out of the tab order.
DialogControl control(int id, DialogControlType typ, const QString& text, int x, int y, int cx, int cy)
{
    DialogControl c;
    c.id = id;
    c.type = typ;
    c.text = uebersetzedialogtext(text);
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.tabStop = typ != DialogControlType::Text && typ != DialogControlType::GroupBox;
    return c;
}

DialogTemplate vorlage(const QString& datei)
{
    using T = DialogControlType;
    DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("ASCII lesen"));
    t.cx = 330;
    t.cy = 250;
    auto add = [&t](int id, T typ, const QString& text, int x, int y, int cx, int cy) {
        t.controls.push_back(control(id, typ, text, x, y, cx, cy));
    };
    add(idAsciiDatei, T::Text, QStringLiteral("Datei:"), 8, 6, 30, 10);
    // The file name is set after the control is built, because `control` would send it through the
    // translation of dialog texts.
    t.controls.push_back(control(idAsciiDatei + 1, T::Text, QString(), 40, 6, 282, 10));
    t.controls.back().text = datei;
    add(idAsciiZeileNr, T::Text, QString(), 8, 18, 200, 10);
    add(idAsciiMemo, T::Text, QString(), 8, 30, 290, 12);
    add(idAsciiZurueck, T::PushButton, QStringLiteral("^"), 302, 28, 20, 8);
    add(idAsciiVor, T::PushButton, QStringLiteral("v"), 302, 37, 20, 8);

    add(idAsciiLabel, T::GroupBox, QStringLiteral("Trennzeichen Spalte:"), 8, 50, 314, 24);
    const char* trenner[] = {"&Leerzeichen", "&Tab", "&Semikolon", "&Komma"};
    for (int i = 0; i < 4; ++i)
        add(idAsciiLeerzeichen + i, T::RadioButton, QString::fromUtf8(trenner[i]), 16 + 76 * i, 60, 70, 10);

    add(idAsciiLabel + 1, T::GroupBox, QStringLiteral("Daten:"), 8, 78, 314, 140);
    add(idAsciiLabel + 2, T::Text, QStringLiteral("Faktor Spitzenwiderstand:"), 16, 90, 100, 10);
    add(idAsciiFakSpitze, T::Edit, QString(), 120, 88, 50, 12);
    add(idAsciiMantel, T::CheckBox, QStringLiteral("mit &Mantelreibung"), 180, 90, 130, 10);
    add(idAsciiLabel + 3, T::Text, QStringLiteral("Faktor Mantelreibung:"), 16, 106, 100, 10);
    add(idAsciiFakMantel, T::Edit, QString(), 120, 104, 50, 12);
    add(idAsciiPwd, T::CheckBox, QStringLiteral("mit &Porenwasserdruck"), 180, 106, 130, 10);
    add(idAsciiLabel + 4, T::Text, QStringLiteral("Faktor Porenwasserdruck:"), 16, 122, 100, 10);
    add(idAsciiFakPwd, T::Edit, QString(), 120, 120, 50, 12);
    const char* spalten[] = {"Spalte Tiefe:", "Spalte Spitze:", "Spalte Mantel:", "Spalte Porenwasserdruck:"};
    const char* ergebnis[] = {"Tiefe", "Spitze", "Mantel", "Porenwasserdruck"};
    add(idAsciiLabel + 5, T::Text, QStringLiteral("Ergebnis:"), 230, 136, 80, 10);
    // Row i holds the column list and result of depth, qc, fs or u. For i = 2 the row lies at y =
    // 138 + 32 = 170 and its two captions get the ids idAsciiLabel + 8 and idAsciiLabel + 12;
    // `sichtbarkeit` hides the fs row by exactly these numbers.
    for (int i = 0; i < 4; ++i) {
        const int y = 138 + 16 * i;
        add(idAsciiLabel + 6 + i, T::Text, QString::fromUtf8(spalten[i]), 16, y + 2, 100, 10);
        add(idAsciiSpalte1 + i, T::DropDownList, QString(), 120, y, 50, 120);
        add(idAsciiLabel + 10 + i, T::Text, QString::fromUtf8(ergebnis[i]), 180, y + 2, 50, 10);
        add(idAsciiErgebnis + i, T::Text, QString(), 232, y + 2, 80, 10);
    }
    add(idAsciiTest, T::PushButton, QStringLiteral("E&rste gültige Zeile lesen"), 16, 202, 140, 12);
    add(idAsciiZaehlen, T::PushButton, QStringLiteral("An&zahl gültiger Zeilen"), 166, 202, 140, 12);
    add(idAsciiOk, T::DefaultButton, QStringLiteral("&Daten einlesen"), 8, 228, 90, 14);
    add(idAsciiAbbruch, T::PushButton, QStringLiteral("&Abbruch"), 232, 228, 90, 14);
    return t;
}

void info(const QString& text, platform::MessageIcon icon = platform::MessageIcon::Information)
{
    platform::messageBox(programmname, uebersetzedialogtext(text), {QStringLiteral("OK")}, 1, 1, icon);
}

void hinweis(const QString& text)
{
    platform::beep();
    info(text);
}

/// The running form.
class Formular : public platform::DialogProcedure
{
  public:
    // Both arguments are kept as references, so the lines and the choices have to outlive the
    // form.
    Formular(const QStringList& zeilen, Asciiwahl& wahl) : m_zeilen(zeilen), m_w(wahl) {}

    bool initDialog(TemplateDialog& d) override
    {
        d.setText(idAsciiFakSpitze, realzutext(10, 3, m_w.fakspitze));
        d.setText(idAsciiFakMantel, realzutext(10, 3, m_w.fakmantel));
        d.setText(idAsciiFakPwd, realzutext(10, 3, m_w.fakpwd));
        d.setChecked(idAsciiMantel, m_w.mitzwert);
        d.setChecked(idAsciiPwd, m_w.mitporenwasser);
        // Without `mitpwdwert` the box is locked, and `mitu` then keeps the u controls hidden
        // whatever its tick says.
        d.setEnabled(idAsciiPwd, m_w.mitpwdwert);
        const int spalten[4] = {m_w.cb1, m_w.cb2, m_w.cb3, m_w.cb4};
        for (int i = 0; i < 4; ++i) {
            for (int s = 1; s <= kSpalten; ++s)
                d.addItem(idAsciiSpalte1 + i, QString::number(s));
            // A stored index outside the list is moved to the nearest entry: -1 selects column 1,
            // and 120 selects column 99.
            d.setCurrentIndex(idAsciiSpalte1 + i, std::clamp(spalten[i], 0, kSpalten - 1));
        }
        for (int i = 0; i < 4; ++i)
            d.setChecked(idAsciiLeerzeichen + i, kTrenner[i] == m_w.trennzeichenspalten);
        // A stored separator that matches none of the four would leave the group without a choice;
        // the blank is taken then, and the test below writes it back into the choices.
        if (!d.isChecked(idAsciiLeerzeichen + 1) && !d.isChecked(idAsciiLeerzeichen + 2) &&
            !d.isChecked(idAsciiLeerzeichen + 3))
            d.setChecked(idAsciiLeerzeichen, true);
        // This comes after the controls are filled, because `testen` copies their state into the
        // choices and would otherwise overwrite these with empty settings. `zeigen` goes first, as
        // the test needs a line.
        zeigen(d, 1);
        sichtbarkeit(d);
        testen(d);
        d.watchLeaving(idAsciiFakSpitze);
        d.watchLeaving(idAsciiFakMantel);
        return true;
    }

    /// Leaving the box of the qc or the fs factor checks the factor at
    /// once and shows the line with it.
    void controlLeft(TemplateDialog& d, int id) override
    {
        // The fs factor counts only while fs is read; its box is hidden otherwise.
        if (id == idAsciiFakSpitze || (id == idAsciiFakMantel && m_w.mitzwert))
            testen(d);
    }

    void command(TemplateDialog& d, int id) override
    {
        // The group is switched here by hand, so that exactly one button is set when `testen`
        // looks for the separator.
        if (id >= idAsciiLeerzeichen && id < idAsciiLeerzeichen + 4) {
            for (int i = 0; i < 4; ++i)
                d.setChecked(idAsciiLeerzeichen + i, idAsciiLeerzeichen + i == id);
            testen(d);
        } else if (id >= idAsciiSpalte1 && id < idAsciiSpalte1 + 3) {
            testen(d);
        } else if (id == idAsciiMantel) {
            // The choice is stored before the two calls, since both decide by `mitzwert` and not
            // by the box.
            m_w.mitzwert = d.isChecked(idAsciiMantel);
            sichtbarkeit(d);
            testen(d);
        } else if (id == idAsciiPwd) {
            // The box says whether this file's u column is read; whether the
            // form offers u at all stays, or one import without u would
            // lock the box off for every later one.
            m_w.mitporenwasser = d.isChecked(idAsciiPwd);
            sichtbarkeit(d);
            testen(d);
        } else if (id == idAsciiVor) {
            // With an empty file `m_nr` is 1 and the size 0, so this message appears instead of a
            // step to a line that does not exist.
            if (m_nr >= m_zeilen.size()) {
                hinweis(QStringLiteral("Dateiende erreicht !"));
                return;
            }
            zeigen(d, m_nr + 1);
            testen(d);
        } else if (id == idAsciiZurueck) {
            if (m_nr <= 1) {
                hinweis(QStringLiteral("Dateianfang erreicht !"));
                return;
            }
            zeigen(d, m_nr - 1);
            testen(d);
        } else if (id == idAsciiTest) {
            for (qsizetype nr = 1; nr <= m_zeilen.size(); ++nr) {
                zeigen(d, nr);
                if (testen(d))
                    return;
            }
            hinweis(QStringLiteral("Keine gültige Zeile !"));
        } else if (id == idAsciiZaehlen) {
            int gueltig = 0;
            // Each line goes through the memo control, where `testen` picks it up. Counting
            // therefore ends with the file's last line on display, and `still` keeps a refused
            // line from opening a message box each time.
            for (qsizetype nr = 1; nr <= m_zeilen.size(); ++nr) {
                zeigen(d, nr);
                gueltig += testen(d, true) ? 1 : 0;
            }
            info(QString::number(gueltig) + uebersetzedialogtext(QStringLiteral(" gültige Zeilen !")));
        } else if (id == idAsciiOk) {
            // This last test also brings the choices up to date with the controls before the form
            // closes. An invalid line does not forbid the read, since the line shown may merely be
            // a heading; the user decides.
            if (!testen(d)) {
                platform::beep();
                const int antwort = platform::messageBox(
                    programmname,
                    uebersetzedialogtext(QStringLiteral("Aktuelle Zeile ist keine gültige Zeile ! ")) +
                        uebersetzedialogtext(QStringLiteral("Dennoch einen Leseversuch starten ?")),
                    {uebersetzedialogtext(QStringLiteral("Ja")),
                     uebersetzedialogtext(QStringLiteral("Nein"))},
                    1, 2, platform::MessageIcon::Warning);
                // Answer 2 is the second button, "Nein", which returns to the open form.
                if (antwort == 2)
                    return;
            }
            // The 1 is what `TAscii_lesen::zeigen` compares with to tell reading from cancelling.
            d.end(1);
        } else if (id == idAsciiAbbruch || id == platform::kCancelCommand) {
            d.end(0);
        }
    }

  private:
    void zeigen(TemplateDialog& d, qsizetype nr)
    {
        m_nr = std::clamp<qsizetype>(nr, 1, std::max<qsizetype>(1, m_zeilen.size()));
        d.setText(idAsciiMemo, m_nr <= m_zeilen.size() ? m_zeilen[m_nr - 1] : QString());
        d.setText(idAsciiZeileNr, uebersetzedialogtext(QStringLiteral("Zeile ")) + QString::number(m_nr) +
                                      uebersetzedialogtext(QStringLiteral(" von ")) +
                                      QString::number(m_zeilen.size()) +
                                      uebersetzedialogtext(QStringLiteral(" Zeilen")));
    }

    void sichtbarkeit(TemplateDialog& d)
    {
        // The sums are of type int, so the bare enumerator is cast to int as well; a braced list
        // of mixed types would not compile in this loop.
        for (int id : {idAsciiSpalte1 + 2, idAsciiErgebnis + 2, idAsciiLabel + 3, int(idAsciiFakMantel),
                       idAsciiLabel + 8, idAsciiLabel + 12})
            d.setVisible(id, m_w.mitzwert);
        const bool u = mitu(d);
        for (int id : {idAsciiSpalte1 + 3, idAsciiErgebnis + 3, idAsciiLabel + 4, int(idAsciiFakPwd),
                       idAsciiLabel + 9, idAsciiLabel + 13})
            d.setVisible(id, u);
    }

    /// True while the u controls are shown: the file has a u column and
    /// "mit Porenwasserdruck" is ticked.
    bool mitu(const TemplateDialog& d) const { return m_w.mitpwdwert && d.isChecked(idAsciiPwd); }

    /// Tests the line shown with the current choices and fills the result
    /// fields; true when it is valid. `still` shows no messages (counting).
    bool testen(TemplateDialog& d, bool still = false)
    {
        // The fields start out as "Fehler", so that each early return below leaves them marked and
        // no result of an earlier line stays visible.
        for (int i = 0; i < 4; ++i)
            d.setText(idAsciiErgebnis + i, QStringLiteral("Fehler"));
        // The choices are taken first: the form hands back what it shows,
        // also when the line is refused and the user reads it anyway.
        const int c1 = d.currentIndex(idAsciiSpalte1), c2 = d.currentIndex(idAsciiSpalte1 + 1),
                  c3 = d.currentIndex(idAsciiSpalte1 + 2), c4 = d.currentIndex(idAsciiSpalte1 + 3);
        m_w.cb1 = c1;
        m_w.cb2 = c2;
        m_w.cb3 = c3;
        m_w.cb4 = c4;
        m_w.mitporenwasser = d.isChecked(idAsciiPwd);
        // If no button is set, the separator in force stays.
        for (int i = 0; i < 4; ++i)
            if (d.isChecked(idAsciiLeerzeichen + i))
                m_w.trennzeichenspalten = kTrenner[i];
        // A factor that is no number keeps the one in force: a read the
        // user asks for anyway must not multiply the readings by 0. One
        // left as shown keeps its digits beyond the three shown.
        auto faktor = [&](int id, double& f, const char* text) {
            if (feldzahl(d.text(id), f, 3, f))
                return true;
            if (!still)
                hinweis(QString::fromUtf8(text));
            return false;
        };
        // A hidden field or list takes no part in the checks.
        const bool u = mitu(d);
        // The checks stop at the first bad factor, so one test reports one factor at most. Factors
        // before it have already been taken over.
        if (!faktor(idAsciiFakSpitze, m_w.fakspitze, "Fehlerhafte Eingabe Faktor Spitzenwiderstand !") ||
            (m_w.mitzwert &&
             !faktor(idAsciiFakMantel, m_w.fakmantel, "Fehlerhafte Eingabe Faktor Mantelreibung !")) ||
            (u && !faktor(idAsciiFakPwd, m_w.fakpwd, "Fehlerhafte Eingabe Faktor Porenwasserdruck !")))
            return false;
        // Two quantities may not share a column, but hidden ones are left out. The indices 0, 1,
        // 1, 2 for depth, qc, fs and u pass while fs is off; with fs on, c2 == c3 refuses them.
        const bool gleich = c1 == c2 || (m_w.mitzwert && (c1 == c3 || c2 == c3)) ||
                            (u && (c1 == c4 || c2 == c4)) || (m_w.mitzwert && u && c3 == c4);
        if (gleich) {
            if (!still)
                info(QStringLiteral("Spaltennummern sind gleich !"));
            return false;
        }
        // The choices handed over were brought up to date above, so the result fields show the
        // line as the present settings split it.
        const Asciitest t = asciizeiletesten(d.text(idAsciiMemo), m_w);
        d.setText(idAsciiErgebnis, t.tiefe);
        d.setText(idAsciiErgebnis + 1, t.spitze);
        d.setText(idAsciiErgebnis + 2, t.mantel);
        d.setText(idAsciiErgebnis + 3, t.pwd);
        return t.gueltig(m_w.mitzwert);
    }

    const QStringList& m_zeilen; ///< the file's lines
    Asciiwahl& m_w;              ///< the choices
    qsizetype m_nr = 1;          ///< number of the line shown (1-based)
};

} // namespace

// The form works on the copy `w`, because `testen` writes into its record at each test. On
// cancelling, changed factors and check boxes are dropped with the copy.
bool TAscii_lesen::zeigen(const QString& datei, const QStringList& zeilen, Asciiwahl& wahl)
{
    Asciiwahl w = wahl;
    Formular form(zeilen, w);
    platform::ModalRequest request;
    request.kind = platform::ModalKind::Form;
    request.text = uebersetzedialogtext(QStringLiteral("ASCII lesen"));
    // The captions stand in the same order as the two button ids passed to `runTemplateDialog`
    // below.
    request.buttons = {uebersetzedialogtext(QStringLiteral("&Daten einlesen")),
                       uebersetzedialogtext(QStringLiteral("&Abbruch"))};
    if (platform::runTemplateDialog(vorlage(datei), form, request, {idAsciiOk, idAsciiAbbruch}) != 1) {
        // The columns and the separator chosen stay for the next use of
        // the form, also when it is cancelled.
        wahl.cb1 = w.cb1;
        wahl.cb2 = w.cb2;
        wahl.cb3 = w.cb3;
        wahl.cb4 = w.cb4;
        wahl.trennzeichenspalten = w.trennzeichenspalten;
        return false;
    }
    wahl = w;
    return true;
}
