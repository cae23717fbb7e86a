#include "legends/bodenlegende.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "sep/sep.h"

#include <algorithm>
#include <array>
#include <vector>

TBodenlegende* Bodenlegende = nullptr;

using platform::DialogControl;
using platform::DialogControlType;
using platform::DialogTemplate;
using platform::TemplateDialog;

TBodenlegende::TBodenlegende()
{
    dateimuster = arbeitsverzeichnis + programmname + QStringLiteral(".boa");
    dateiname = dateimuster;
}

QString TBodenlegende::getaktliststr(int i, int mitlangtext, int mitkurztext) const
{
    if (i < 1 || i > getaktlistcount())
        return {};
    QString t = trimleer(aktliststr[i - 1]);
    const qsizetype klammer = t.indexOf(u'(');
    if (mitlangtext == 5 && mitkurztext == 6) {
        if (klammer < 0)
            return {};
        t = t.mid(klammer + 1);
        if (t.endsWith(u')'))
            t.chop(1);
        return t;
    }
    if (mitlangtext == 6 && mitkurztext == 5)
        return klammer < 0 ? t : trimleer(t.left(klammer));
    return t;
}

qint32 TBodenlegende::getaktlistcode(int i) const
{
    qint32 c = 0;
    if (i >= 1 && i <= getaktlistcount())
        textzuint(aktlistcode[i - 1], c, true);
    return c;
}

QStringList TBodenlegende::save() const
{
    QStringList z{QString::number(getaktlistcount())};
    for (int i = 0; i < getaktlistcount(); ++i) {
        // The list shown may differ after a cancelled form: the stored entry stands for it.
        z << (i < legendenwerte.size() ? legendenwerte[i] : aktliststr[i]) << aktliststr[i]
          << (i < aktlistcode.size() ? aktlistcode[i] : QString());
    }
    return z;
}

bool TBodenlegende::load(const Zeilenleser& zeile, bool ueberspringen)
{
    qint32 n = 0;
    if (!liesganz(zeile, n) || n < 0 || n > kBodenlegendeMax)
        return false;
    QStringList liste, str, code;
    for (int i = 0; i < n; ++i) {
        QString a, b, c;
        if (!zeile(a) || !zeile(b) || !zeile(c))
            return false;
        liste << a;
        str << b;
        code << c;
    }
    if (!ueberspringen) {
        legendenwerte = liste;
        aktliststr = str;
        aktlistcode = code;
        legendencode = code;
    }
    return true;
}

void TBodenlegende::standard()
{
    legendenwerte.clear();
    legendencode.clear();
    aktliststr.clear();
    aktlistcode.clear();
}

QStringList TBodenlegende::dateizeilen() const
{
    QStringList z{kennung, QString::number(legendenwerte.size())};
    for (int i = 0; i < legendenwerte.size(); ++i)
        z << legendenwerte[i] << (i < legendencode.size() ? legendencode[i] : QString());
    return z;
}

bool TBodenlegende::dateiauszeilen(const QStringList& zeilen)
{
    qint32 n = 0;
    if (zeilen.size() < 2 || zeilen[0] != kennung || !parseFileInt(zeilen[1], n) || n < 0 ||
        n > kBodenlegendeMax || zeilen.size() < 2 + 2 * qsizetype(n))
        return false;
    legendenwerte.clear();
    legendencode.clear();
    for (int i = 0; i < n; ++i) {
        legendenwerte << zeilen[2 + 2 * i];
        legendencode << zeilen[3 + 2 * i];
    }
    return true;
}

void TBodenlegende::aktivieren()
{
    legendenwerte = aktliststr;
    legendencode = aktlistcode;
    while (legendencode.size() < legendenwerte.size())
        legendencode << QString();
}

bool TBodenlegende::eintraguebernehmen(const QString& text, const QString& code)
{
    if (legendenwerte.size() >= kBodenlegendeMax)
        return false;
    for (int i = 0; i < legendenwerte.size(); ++i)
        if (legendenwerte[i] == text && legendencode.value(i) == code)
            return false;
    legendenwerte << text;
    legendencode << code;
    return true;
}

void TBodenlegende::verschieben(int i, int t)
{
    const int n = int(legendenwerte.size());
    if (i < 0 || i >= n || t < 0)
        return;
    if (t >= n)
        t = n - 1;
    legendenwerte.move(i, t);
    legendencode.move(i, t);
}

bool TBodenlegende::entfernen(int i)
{
    if (i < 0 || i >= legendenwerte.size())
        return false;
    legendenwerte.removeAt(i);
    if (i < legendencode.size())
        legendencode.removeAt(i);
    return true;
}

void TBodenlegende::uebernehmen()
{
    aktliststr = legendenwerte;
    aktlistcode = legendencode;
}

void TBodenlegende::dateispeichern()
{
    if (!dateispeicherndialog(dateimuster, dateiname))
        return;
    if (!zeilenschreibenmelden(dateiname, dateizeilen()))
        meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden !|"));
}

void TBodenlegende::dateiladen()
{
    if (!dateioeffnendialog(dateimuster, dateiname))
        return;
    // The count line decides how many lines belong to the file.
    if (!dateiauszeilen(zeilenlesen(dateiname, 2 + 2 * kBodenlegendeMax)))
        meldungfehler(QStringLiteral("Fehler beim Laden !"));
}

namespace
{

DialogTemplate vorlage()
{
    using T = DialogControlType;
    DialogTemplate t;
    t.title = uebersetzedialogtext(QStringLiteral("Bodenlegende definieren"));
    t.closeBox = true;
    t.cx = 304;
    t.cy = 286;
    t.controls.push_back(formsteuerung(idBlRahmen, T::GroupBox, {}, 6, 10, 205, 150));
    t.controls.push_back(formsteuerung(idBlGruppe, T::GroupBox, QStringLiteral("Bodenart-Legende"), 218, 10, 84, 271));
    t.controls.push_back(formsteuerung(idBlLabel1, T::Text, QStringLiteral("Petrographie"), 23, 16, 50, 8));
    t.controls.push_back(formsteuerung(idBlLabel2, T::Text, QStringLiteral("(Hauptgemenge)"), 19, 23, 60, 8));
    t.controls.push_back(formsteuerung(idBlLabel4, T::Text, QStringLiteral("Petrographie"), 91, 16, 50, 8));
    t.controls.push_back(formsteuerung(idBlLabel3, T::Text, QStringLiteral("(Nebengemenge)"), 88, 23, 60, 8));
    t.controls.push_back(formsteuerung(idBlLabel5, T::Text, QStringLiteral("Genese"), 162, 20, 40, 8));
    const struct {
        int id, x;
    } listen[] = {{idBlPetroh, 13}, {idBlPetron, 78}, {idBlGenese, 144}};
    for (const auto& l : listen) {
        DialogControl c = formsteuerung(l.id, T::ListBox, {}, l.x, 38, 61, 117);
        c.dragDrop = true;
        t.controls.push_back(c);
    }
    DialogControl werte = formsteuerung(idBlLegendenwerte, T::ListBox, {}, 220, 24, 65, 215);
    werte.dragDrop = true;
    t.controls.push_back(werte);
    DialogControl korb = formsteuerung(idBlPapierkorb, T::PushButton, QStringLiteral("Papierkorb"), 221, 242, 19, 21);
    korb.dragDrop = true;
    korb.picture = platform::DialogPicture::WasteBin;
    t.controls.push_back(korb);
    t.controls.push_back(formsteuerung(idBlLoeschen, T::PushButton, QStringLiteral("Alles &Löschen"), 246, 244, 48, 11));
    t.controls.push_back(formsteuerung(idBlSpeichern, T::PushButton, QStringLiteral("&Speichern"), 246, 257, 48, 11));
    t.controls.push_back(formsteuerung(idBlLaden, T::PushButton, QStringLiteral("La&den"), 246, 270, 48, 11));
    DialogControl ok = formsteuerung(idBlOK, T::DefaultButton, {}, 21, 254, 52, 11);
    ok.text = QStringLiteral("&OK");
    t.controls.push_back(ok);
    t.controls.push_back(formsteuerung(idBlAbbruch, T::PushButton, QStringLiteral("&Abbruch"), 91, 254, 52, 11));
    return t;
}

/// The running form: keeps the legend list of the dialog in step with the object.
class Bodenlegendenform : public platform::DialogProcedure
{
  public:
    explicit Bodenlegendenform(TBodenlegende& b) : bl(b) {}

    bool initDialog(TemplateDialog& d) override
    {
        bl.aktivieren();
        legendezeigen(d, -1);
        katalogfuellen(d, idBlPetroh, 0);
        katalogfuellen(d, idBlPetron, 1);
        katalogfuellen(d, idBlGenese, 2);
        d.hookKeys(idBlLegendenwerte);
        return true;
    }

    void command(TemplateDialog& d, int id) override
    {
        switch (id) {
        case idBlOK:
            bl.uebernehmen();
            d.end(1);
            break;
        case idBlAbbruch:
        case platform::kCancelCommand:
            d.end(0);
            break;
        case idBlLoeschen:
            if (meldungbestaetigenok(QStringLiteral("Alles löschen ?"))) {
                bl.legendenwerte.clear();
                bl.legendencode.clear();
                legendezeigen(d, -1);
            }
            break;
        case idBlSpeichern:
            bl.dateispeichern();
            break;
        case idBlLaden:
            bl.dateiladen();
            legendezeigen(d, -1);
            break;
        default:
            break;
        }
    }

    void doubleClick(TemplateDialog& d, int id) override
    {
        const int k = katalog(id);
        if (k >= 0)
            hinzufuegen(d, k, d.currentIndex(id));
    }

    void keyDown(TemplateDialog& d, int id, int vk, bool) override
    {
        if (id == idBlLegendenwerte && vk == platform::VK_DELETE && bl.entfernen(d.currentIndex(id)))
            legendezeigen(d, -1);
    }

    bool dragOver(TemplateDialog&, int ziel, int quelle, int) override
    {
        if (ziel == idBlLegendenwerte)
            return katalog(quelle) >= 0 || quelle == idBlLegendenwerte;
        // The waste bin removes entries of the legend list only.
        return ziel == idBlPapierkorb && quelle == idBlLegendenwerte;
    }

    void drop(TemplateDialog& d, int ziel, int quelle, int eintrag, int zeile) override
    {
        if (ziel == idBlPapierkorb) {
            if (bl.entfernen(eintrag))
                legendezeigen(d, -1);
        } else if (quelle == idBlLegendenwerte) {
            bl.verschieben(eintrag, zeile);
            legendezeigen(d, std::min(zeile, int(bl.legendenwerte.size()) - 1));
        } else if (const int k = katalog(quelle); k >= 0) {
            hinzufuegen(d, k, eintrag);
        }
    }

  private:
    static int katalog(int id)
    {
        return id == idBlPetroh ? 0 : id == idBlPetron ? 1 : id == idBlGenese ? 2 : -1;
    }

    void hinzufuegen(TemplateDialog& d, int k, int eintrag)
    {
        if (eintrag < 0 || eintrag >= int(codes[size_t(k)].size()))
            return;
        const int id = k == 0 ? idBlPetroh : k == 1 ? idBlPetron : idBlGenese;
        if (bl.eintraguebernehmen(d.itemText(id, eintrag), codes[size_t(k)][size_t(eintrag)]))
            legendezeigen(d, int(bl.legendenwerte.size()) - 1);
        else
            platform::beep();
    }

    void legendezeigen(TemplateDialog& d, int auswahl)
    {
        d.clearItems(idBlLegendenwerte);
        for (const QString& t : bl.legendenwerte)
            d.addItem(idBlLegendenwerte, t);
        if (auswahl >= 0)
            d.setCurrentIndex(idBlLegendenwerte, auswahl);
    }

    /// Catalogue list k (0 main, 1 secondary soils, 2 genesis); entries of code 0 are not offered.
    void katalogfuellen(TemplateDialog& d, int id, int k)
    {
        d.clearItems(id);
        codes[size_t(k)].clear();
        if (!sep)
            return;
        const int n = k == 0 ? sep->getanzpetroh() : k == 1 ? sep->getanzpetron() : sep->getanzgenese();
        for (int i = 1; i <= n; ++i) {
            const int c = k == 0 ? sep->getpetrohcode(i) : k == 1 ? sep->getpetroncode(i) : sep->getgenesecode(i);
            if (c == 0)
                continue;
            d.addItem(id, k == 0 ? sep->getpetrohalles(i) : k == 1 ? sep->getpetronalles(i) : sep->getgenesealles(i));
            codes[size_t(k)].push_back(intzutext(c, 1));
        }
    }

    TBodenlegende& bl;
    std::array<std::vector<QString>, 3> codes; // code texts of the three catalogue lists
};

} // namespace

bool TBodenlegende::zeigen()
{
    Bodenlegendenform form(*this);
    platform::ModalRequest request;
    request.text = uebersetzedialogtext(QStringLiteral("Bodenart-Legende"));
    request.buttons = {QStringLiteral("&OK"), uebersetzedialogtext(QStringLiteral("&Abbruch"))};
    return platform::runTemplateDialog(vorlage(), form, request, {idBlOK, idBlAbbruch}) == 1;
}
