// The title block's editor in the running program: files of our own for it,
// its objects as text, what was shown after a file dialog, and the program
// with the editor shown and the sheet painted once.
#pragma once

#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "cad/objekt.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace schriftfeldtest
{

inline void schreibedatei(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    f.write(inhalt);
}

inline QByteArray zeilenbytes(const QStringList& zeilen)
{
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

/// Every object not deleted, with its layer, in its own text form.
inline QByteArray objektbloecke(const tmincad& e)
{
    TextFileWriter w;
    w.openMemory();
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.geloescht)
            continue;
        w.writeLine(QStringLiteral("Ebene ") + QString::number(o.ebene));
        o.mywrite(w);
    }
    return w.takeBytes();
}

/// The objects not deleted, in list order.
inline std::vector<const tobjekt_mincad*> sichtbareobjekte(const tmincad& e)
{
    std::vector<const tobjekt_mincad*> r;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i)
        if (!e.CObjektliste.get(i)->geloescht)
            r.push_back(e.CObjektliste.get(i));
    return r;
}

inline qint32 sichtbare(const tmincad& e) { return qint32(sichtbareobjekte(e).size()); }

/// The layers of the objects not deleted, in list order.
inline std::vector<qint32> ebenen(const tmincad& e)
{
    std::vector<qint32> r;
    for (const tobjekt_mincad* o : sichtbareobjekte(e))
        r.push_back(o->ebene);
    return r;
}

/// What was shown after the file dialog.
inline std::vector<Gezeigt> nachdatei(const Protokoll& p)
{
    std::vector<Gezeigt> r;
    bool danach = false;
    for (const Gezeigt& g : p) {
        if (danach)
            r.push_back(g);
        if (g.art == platform::ModalKind::FileDialog)
            danach = true;
    }
    return r;
}

/// The id of the control whose caption, read as the user reads it, starts with `anfang`.
inline int steuerungab(platform::TemplateDialog& d, const QString& anfang)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)).startsWith(anfang))
            return id;
    ADD_FAILURE() << "no control starting with " << anfang.toStdString();
    return 0;
}

/// A title-block file written by an editor of its own for width `breite`,
/// with lines and texts on the given layers.
inline QByteArray kpf(double breite, const std::vector<std::pair<qint32, bool>>& objekte)
{
    tkopcad k(QStringLiteral("quelle"), 3);
    k.kopfbreiteinmm = breite;
    double x = breite - 150;
    for (const auto& [ebene, alstext] : objekte) {
        const qint32 i = alstext ? k.CObjektliste.addtext(editorprogramm::textwerte(x, 12, QStringLiteral("Anlage %1").arg(ebene)))
                                 : k.CObjektliste.addline(editorprogramm::linienwerte(x, 5, x + 20, 30));
        k.CObjektliste.get(i)->ebene = ebene;
        x += 25;
    }
    TextFileWriter w;
    w.openMemory();
    k.save(w, false);
    return w.takeBytes();
}

/// The program with the title block's editor shown (command 407) and the
/// sheet painted once, so that the title block knows the sheet's width.
class Editorbasis : public editorprogramm::ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        gestartet();
        ordner = platform::newTestFolder();
        befehlausfuehren(407);
        ASSERT_TRUE(kopfcad->aktiv());
        malen();
        breite = kopf().kopfbreiteinmm;
        ASSERT_GT(breite, 0);
    }
    /// Called once the program has started, before the editor is shown.
    virtual void gestartet() {}

    static tkopcad& kopf() { return *static_cast<tkopcad*>(kopfcad); }
    static void malen()
    {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// A title block of a line on layer 1, a text on layer 4 and a line on
    /// layer 6, saved.
    void dreiobjekte()
    {
        kopfcad->nullsetzen();
        objekt(linie(breite - 190, 5, breite - 10, 5, *kopfcad), *kopfcad).ebene = 1;
        objekt(text(breite - 180, 20, QStringLiteral("Bauvorhaben"), 1, *kopfcad), *kopfcad).ebene = 4;
        objekt(linie(breite - 190, 5, breite - 190, 40, *kopfcad), *kopfcad).ebene = 6;
        kopfcad->objektesave = true;
    }

    QString ordner;
    double breite = 0;
};

} // namespace schriftfeldtest
