// Every pen-width field of the program keeps negative widths out: a width
// of "-3" typed into "Stifte ändern" used to be stored without a word, and a
// line drawn with that pen reached the DXF output with a width of -0.3. A
// field either refuses a negative width with the range message or takes 0,
// as its dialog always did; the DXF writer never writes a negative width.
#include "app/befehl.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "diagrams/messlatte.h"
#include "dxf/autocad.h"
#include "dxf/dxfleser.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"
#include "tests/support/editorprogramm.h"

#include <QFile>
#include <gtest/gtest.h>

using editorprogramm::liste;
using platform::TemplateDialog;

namespace
{

/// One pen-width field (or group of them) and the dialog that shows it.
struct Breitenfall {
    const char* name;                               ///< for the messages
    std::function<void()> oeffnen;                  ///< runs the dialog
    std::function<void(TemplateDialog&)> eintragen; ///< types "-3" into the width fields
    std::function<std::vector<float>()> breiten;    ///< the widths stored afterwards
    const char* meldung;                            ///< the message expected, or null when none
};

/// The first edit after the control whose text is `label`.
int feldnach(TemplateDialog& d, const QString& label, int n = 1)
{
    bool gesehen = false;
    for (int id : d.ids()) {
        if (!gesehen && d.text(id).trimmed() == label.trimmed() && --n == 0)
            gesehen = true;
        else if (gesehen && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no field after " << label.toStdString() << " in " << d.title().toStdString();
    return 0;
}

/// Types "-3" into the field after each label.
std::function<void(TemplateDialog&)> nach(std::initializer_list<const char*> labels)
{
    std::vector<QString> l;
    for (const char* t : labels)
        l.push_back(QString::fromUtf8(t));
    return [l](TemplateDialog& d) {
        for (const QString& t : l)
            d.setText(feldnach(d, t), QStringLiteral("-3"));
    };
}

/// Answers the run of one case: its first dialog gets the negative widths,
/// every dialog is closed with its default button, every message box with
/// its first button (its text kept).
void beantworten(const Breitenfall& f, QStringList& meldungen)
{
    auto titel = std::make_shared<QString>();
    for (int i = 0; i < 40; ++i)
        platform::queueResponder([&f, &meldungen, titel](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::MessageBox) {
                meldungen << r.text;
                return 1;
            }
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<TemplateDialog*>(r.object);
            if (titel->isEmpty()) {
                *titel = d.title();
                f.eintragen(d);
            } else if (d.title() != *titel) {
                // A message the program shows as a dialog of its own.
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::Text)
                        meldungen << d.text(id);
            }
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::DefaultButton) {
                    d.click(id);
                    break;
                }
            return 0;
        });
}

void pruefen(const std::vector<Breitenfall>& faelle)
{
    for (const Breitenfall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList meldungen;
        beantworten(f, meldungen);
        f.oeffnen();
        platform::clearResponders();
        for (float b : f.breiten())
            EXPECT_EQ(b, 0.0f) << "a negative width is refused or taken as 0";
        if (f.meldung) {
            EXPECT_TRUE(meldungen.join(QLatin1Char('\n')).contains(QString::fromUtf8(f.meldung)))
                << meldungen.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
        }
    }
}

using Programmbreiten = editorprogramm::ProgrammTest;
using Editorbreiten = editorprogramm::EditorTest;

} // namespace

TEST_F(Programmbreiten, EveryPenWidthFieldOfTheSheetKeepsNegativeWidthsOut)
{
    lrs sondierung;
    setzelrsgrundwerte(sondierung);
    const std::vector<Breitenfall> faelle = {
        {"Stifte ändern (505)", [] { befehlausfuehren(505); },
         [](TemplateDialog& d) {
             for (int id : d.ids())
                 if (d.type(id) == platform::DialogControlType::Edit)
                     d.setText(id, QStringLiteral("-3"));
         },
         [] {
             std::vector<float> b{stifttabelle[1].penwidth};
             for (int s = 1; s <= 11; ++s)
                 b.push_back(stifte[size_t(s)]->getbreite());
             return b;
         },
         "Wert < 0.0 !"},
        {"Grundwasser einstellen (506)",
         [] {
             grundwasserstiftbreite = 0.2f;
             befehlausfuehren(506);
         },
         nach({"Stiftbreite [mm]:"}),
         [] { return std::vector<float>{float(grundwasserstiftbreite)}; }, nullptr},
        {"probing base data", [&] { editierelrsgrunddaten(sondierung, 1); }, nach({"Stiftbreite [mm]:"}),
         [] { return std::vector<float>{stifte[2]->getbreite()}; }, "Wert < 0.0 !"},
        {"measuring rod",
         [] {
             messlatte1->darstellen = 5;
             messlatte1->edit(1);
         },
         [](TemplateDialog& d) {
             const int linien = antwort::steuerung(d, QStringLiteral("da&rstellen"));
             if (linien && !d.isChecked(linien))
                 d.click(linien);
             d.setText(feldnach(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("-3"));
         },
         [] { return std::vector<float>{messlatte1->penw}; }, nullptr},
    };
    pruefen(faelle);
}

TEST_F(Editorbreiten, EveryPenWidthFieldOfTheDrawingEditorKeepsNegativeWidthsOut)
{
    tmincad& e = *mincad;
    const qint32 l = linie(10, 10, 40, 20);
    tpolygon_mincad pw;
    initpolygon(pw);
    pw.pyg.add(0, 0);
    pw.pyg.add(10, 0);
    pw.pyg.add(10, 10);
    const qint32 p = e.CObjektliste.addpolygon(pw);
    // Widths that differ from 0, so that a width taken as 0 shows.
    auto breiten = [&] {
        objekt(l).linie->penw = 0.2f;
        objekt(p).polyg->myumrisstift.penwidth = 0.2f;
        objekt(p).polyg->myschraffstift.penwidth = 0.2f;
    };
    breiten();
    auto nurdie = [&e](std::initializer_list<qint32> nummern) {
        for (qint32 k = 0; k < e.CObjektliste.count(); ++k)
            objekt(k).janein = 0;
        for (qint32 k : nummern)
            objekt(k).janein = 1;
        e.es_ist_was_selektiert = nummern.size() > 0;
    };
    const std::vector<Breitenfall> faelle = {
        {"pens (137)",
         [&e] {
             for (int i = 1; i <= kMincadStifte; ++i)
                 e.stifte[size_t(i)].penwidth = 0.2f;
             knopf(137);
         },
         [](TemplateDialog& d) {
             for (int i = 1; i <= kMincadStifte; ++i)
                 d.setText(liste(d, 2 * i - 1) - 1, QStringLiteral("-3"));
         },
         [&e] {
             return std::vector<float>{e.stifte[1].penwidth, e.stifte[2].penwidth, e.stifte[3].penwidth};
         },
         nullptr},
        {"pen of the selection",
         [&] {
             nurdie({l});
             breiten();
             e.stiftwaehlen(1);
         },
         [](TemplateDialog& d) { d.setText(feldnach(d, QStringLiteral("Neue Breite [mm]")), QStringLiteral("-3")); },
         [&] { return std::vector<float>{objekt(l).linie->penw}; }, nullptr},
        {"line object",
         [&] {
             nurdie({});
             breiten();
             e.objektbearbeiten(l + 1, false);
         },
         nach({"Stiftbreite [mm]:"}), [&] { return std::vector<float>{objekt(l).linie->penw}; }, nullptr},
        {"polygon object",
         [&] {
             nurdie({});
             breiten();
             e.objektbearbeiten(p + 1, false);
         },
         [](TemplateDialog& d) {
             // The outline and the hatching each have their pen.
             d.setText(feldnach(d, QStringLiteral("Stiftbreite [mm]:"), 1), QStringLiteral("-3"));
             d.setText(feldnach(d, QStringLiteral("Stiftbreite [mm]:"), 2), QStringLiteral("-3"));
         },
         [&] {
             return std::vector<float>{objekt(p).polyg->myumrisstift.penwidth,
                                       objekt(p).polyg->myschraffstift.penwidth};
         },
         nullptr},
        {"styles of the selection",
         [&] {
             nurdie({l, p});
             breiten();
             e.stileaendern();
         },
         [](TemplateDialog& d) {
             for (int n : {1, 2}) {
                 const int f = feldnach(d, QStringLiteral("Stiftbreite [mm]:"), n);
                 d.setText(f, QStringLiteral("-3"));
                 // The check box beside the field applies it.
                 for (int id : d.ids())
                     if (id > f && d.type(id) == platform::DialogControlType::CheckBox) {
                         if (!d.isChecked(id))
                             d.click(id);
                         break;
                     }
             }
         },
         [&] { return std::vector<float>{objekt(l).linie->penw, objekt(p).polyg->myumrisstift.penwidth}; },
         "Wert < 0.0 !"},
        {"north arrow",
         [&e] {
             e.norpfeilpenwidth = 0.2f;
             e.nordpfeildialog();
         },
         nach({"Stiftbreite [mm]:"}),
         [&e] { return std::vector<float>{e.norpfeilpenwidth}; }, "Wert < 0.0 !"},
        {"foundation",
         [&e] {
             e.fundamentpenwidth = 0.2f;
             e.fundamentdialog();
         },
         nach({"Stiftbreite [mm]:"}),
         [&e] { return std::vector<float>{e.fundamentpenwidth}; }, "Wert < 0.0 !"},
    };
    pruefen(faelle);
}

// The DXF output writes a line of a negative width as a plain line: no
// group 40 or 41 with a negative width.
TEST(Dxfbreiten, ALineOfANegativeWidthIsWrittenAsAPlainLine)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("linie.dxf");
    toutdxf d;
    d.mitstiftbreiten = 5;
    ASSERT_TRUE(d.Initplot(datei, 297, 210));
    d.DxfLinie(10, 10, 50, 10, 0, 0, 0, -3.0f, 0);
    d.DxfLinie(10, 20, 50, 20, 0, 0, 0, 0.5f, 0);
    EXPECT_TRUE(d.closeplot());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> z = f.readAll().split('\n');
    int polylinien = 0;
    for (qsizetype i = 0; i + 1 < z.size(); ++i) {
        const QByteArray code = z[i].trimmed();
        if (code == "40" || code == "41") {
            EXPECT_FALSE(z[i + 1].trimmed().startsWith('-')) << "line " << i + 2 << ": " << z[i + 1].toStdString();
        }
        if (z[i].trimmed() == "POLYLINE")
            ++polylinien;
    }
    EXPECT_EQ(polylinien, 1) << "only the line of a positive width is a polyline";
}
