#pragma once
// Shared set-up of the DXF import tests: a drawing (object list and undo
// lists) the import appends to, DXF files written by python3-ezdxf or by
// hand, and the import run with its report answered.
#include "base/globale.h"
#include "cad/undoliste.h"
#include "dialogs/diajobu.h"
#include "dxf/minicaddxf.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace dxfimporttest
{

/// A DXF text of group-code and value pairs.
inline QByteArray paare(std::initializer_list<std::pair<int, const char*>> liste)
{
    QByteArray s;
    for (const auto& [code, wert] : liste)
        s += QByteArray::number(code) + "\r\n" + QByteArray(wert) + "\r\n";
    return s;
}

/// A file holding only an ENTITIES section with these entities.
inline QByteArray nurentities(const QByteArray& entities)
{
    return paare({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + paare({{0, "ENDSEC"}, {0, "EOF"}});
}

class DxfImportTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::ScreenMetrics m;
        m.dialogBaseWidth = 8;
        m.dialogBaseHeight = 16;
        platform::setScreenMetrics(m);
        holedialogeinheiten();
        dateidialogaktiv = false;
        ordner = platform::newTestFolder();
        altversion = mincadversion;
        mincadversion = 2;
        imp.dxfvoll = imp.dxfunten = imp.dxflinks = 6;
    }
    void TearDown() override
    {
        mincadversion = altversion;
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    tdxfzeichnung ziel()
    {
        tdxfzeichnung z;
        z.liste = &liste;
        z.undo = &undo;
        z.redo = &redo;
        z.xma = 0, z.yma = 0, z.xmb = 100, z.ymb = 100;
        return z;
    }

    /// Answers every box and dialog of one import: message boxes with their
    /// first button (their title and text are recorded), the report dialog
    /// with the button `knopf`.
    void antworten(const QString& knopf)
    {
        for (int i = 0; i < 4; ++i)
            platform::queueResponder([this, knopf](platform::ModalRequest& r) {
                if (r.kind == platform::ModalKind::MessageBox) {
                    meldungen << r.title + QStringLiteral(": ") + r.text;
                    return 1;
                }
                EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
                auto& w = *static_cast<platform::TemplateDialog*>(r.object);
                QStringList texte;
                int ersterknopf = 0;
                for (int k = 1; k <= mydiajobu->getanza(); ++k) {
                    const rdiajobu& c = mydiajobu->control(k);
                    texte << c.stri;
                    if (c.stri == knopf) {
                        meldungen << w.title();
                        bericht = texte;
                        for (int j = k + 1; j <= mydiajobu->getanza(); ++j)
                            bericht << mydiajobu->control(j).stri;
                        w.click(100 + k);
                        return 0;
                    }
                    if (c.art != 1 && ersterknopf == 0)
                        ersterknopf = k;
                }
                // A message box: its title and lines, closed by its first button.
                meldungen << w.title() + QStringLiteral(": ") + texte.mid(0, ersterknopf - 1).join(QLatin1Char('|'));
                if (ersterknopf > 0) {
                    w.click(100 + ersterknopf);
                    return 0;
                }
                ADD_FAILURE() << "no button " << knopf.toStdString();
                return 0;
            });
    }

    /// Imports the bytes; the report is closed with `knopf`.
    bool importiere(const QByteArray& daten, const QString& knopf = QStringLiteral("&OK          "))
    {
        meldungen.clear();
        antworten(knopf);
        const bool ok = imp.dxfdatenlesen(ziel(), daten, QStringLiteral("test.dxf"));
        platform::clearResponders();
        return ok;
    }

    /// Writes a DXF with python3-ezdxf: `version` ("R12", "R2000"), then the
    /// body with `doc` and `msp` at hand. Empty when ezdxf is missing.
    QString ezdxf(const QString& name, const char* version, const char* body)
    {
        const QString datei = QDir(ordner).filePath(name);
        if (!QFileInfo(QStringLiteral("/usr/bin/python3")).isExecutable())
            return {};
        QProcess p;
        const QString skript = QStringLiteral("import sys, math\ntry:\n    import ezdxf\nexcept ImportError:\n"
                                              "    sys.exit(77)\ndoc = ezdxf.new(sys.argv[2])\n"
                                              "msp = doc.modelspace()\n") +
                               QString::fromUtf8(body) + QStringLiteral("\ndoc.saveas(sys.argv[1])\n");
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"), skript, datei, QString::fromLatin1(version)});
        if (!p.waitForFinished(120000) || p.exitCode() == 77)
            return {};
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.exitCode() == 0 ? datei : QString();
    }

    QByteArray lies(const QString& datei)
    {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    /// The objects of one kind (not deleted), in list order.
    std::vector<tobjekt_mincad*> art(tcollecart a)
    {
        std::vector<tobjekt_mincad*> v;
        for (qint32 i = 0; i < liste.count(); ++i)
            if (liste.get(i)->art == a && !liste.get(i)->geloescht)
                v.push_back(liste.get(i));
        return v;
    }

    TObjektliste liste;
    TUndoliste undo{true};
    TUndoliste redo{false};
    tminicaddxf imp;
    QString ordner;
    QStringList meldungen; // titles of the boxes and dialogs, in order
    QStringList bericht;   // texts of the report dialog's controls
    qint32 altversion = 1;
};

} // namespace dxfimporttest
