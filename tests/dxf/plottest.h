#pragma once
// Shared set-up of the 3-D plot library tests: point sets from fixture
// files, cut into triangles, and a kernel drawing onto the text trace.
#include "base/fenster.h"
#include "base/globale.h"
#include "dxf/plotisos.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace plottest
{

/// Points with values (1-based arrays) and their triangle net.
struct Punktmenge {
    std::vector<double> x{0}, y{0}, w{0}; ///< point coordinates and values
    std::vector<qint32> inz, boa;         ///< triangles (three point numbers each) and their flags
    qint32 kkn = 0;                       ///< number of points
    qint32 kel = 0;                       ///< number of triangles

    void punkt(double px, double py, double pw)
    {
        x.push_back(px);
        y.push_back(py);
        w.push_back(pw);
        ++kkn;
    }
    /// Appends a triangle of the point numbers a, b, c.
    void dreieck(qint32 a, qint32 b, qint32 c, qint32 material = 1)
    {
        if (inz.empty())
            inz.push_back(0), boa.push_back(0);
        inz.insert(inz.end(), {a, b, c});
        boa.push_back(material);
        ++kel;
    }
    /// Cuts the points into triangles with the triangulator.
    bool triangulieren()
    {
        inz.assign(3 * size_t(kIsoMaxTriangles) + 1, 0);
        boa.assign(size_t(kIsoMaxTriangles) + 1, 0);
        tiso t;
        t.mitautonetzhinweisen = 6;
        kel = 0;
        const bool ok = t.autonetz(kel, kkn, kIsoMaxTriangles, inz.data(), x.data(), y.data(), boa.data());
        inz.resize(3 * size_t(kel) + 1);
        boa.resize(size_t(kel) + 1);
        return ok;
    }
};

/// The points of tests/data/dxf/<name> ("x y value" per line, "#" starts a
/// comment line), triangulated.
inline Punktmenge lade(const QString& name)
{
    Punktmenge p;
    QFile f(QStringLiteral(QUOR_TEST_DATA_DIR "/dxf/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        const QList<QByteArray> t = zeile.simplified().split(' ');
        if (t.size() == 3 && !zeile.startsWith('#'))
            p.punkt(t[0].toDouble(), t[1].toDouble(), t[2].toDouble());
    }
    EXPECT_TRUE(p.triangulieren());
    return p;
}

/// A kernel on the text trace with the stroke fonts loaded.
class PlotTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        textausgabeanmelden();
        dateigeraeteanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        clientbreite = 400;
        clienthoehe = 300;
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
    }
    void TearDown() override
    {
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        ausgabegeraet = 0;
    }

    /// Starts a picture on the text trace (sheet factor 1, default pen).
    void traceStart()
    {
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        setzestift(1);
        trace.clear();
    }

    /// Compares the trace with tests/data/dxf/<name>.trace; with
    /// QUOR_UPDATE_GOLDENS set the file is written instead.
    void expectGolden(const QString& name) const
    {
        const QString pfad = QStringLiteral(QUOR_TEST_DATA_DIR "/dxf/") + name + QStringLiteral(".trace");
        QFile f(pfad);
        if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(trace.text().toUtf8());
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly))
            << "missing golden " << pfad.toStdString() << " (run tools/update_golden_traces.sh)";
        EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), trace.text().toStdString())
            << "golden " << name.toStdString();
    }

    TextTraceDevice trace;
};

/// Answers the next message box with button `knopf` and keeps its text.
inline void antworte(QString& text, int knopf)
{
    platform::queueResponder([&text, knopf](platform::ModalRequest& r) {
        text = r.text;
        return knopf;
    });
}

/// The id of the control of a builder dialog whose caption starts with
/// `text` (an exact caption first); with `danach` the id of the control created next (the edit behind
/// a label).
inline int control(platform::TemplateDialog& w, const QString& text, bool danach = false)
{
    const std::vector<int> ids = w.ids();
    // An exact caption first, else the first caption starting with the text.
    for (bool genau : {true, false})
        for (size_t i = 0; i < ids.size(); ++i) {
            const QString t = w.text(ids[i]).trimmed();
            if (genau ? t == text.trimmed() : t.startsWith(text.trimmed()))
                return danach && i + 1 < ids.size() ? ids[i + 1] : ids[i];
        }
    QString alle;
    for (int i : ids)
        alle += QString::number(i) + QLatin1Char('=') + w.text(i) + QLatin1Char(';');
    ADD_FAILURE() << "no control " << text.toStdString() << " in " << alle.toStdString();
    return -1;
}

/// Answers the next builder dialog with `wie` (which presses a button).
inline void imdialog(const std::function<void(platform::TemplateDialog&)>& wie)
{
    platform::queueResponder([wie](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        if (r.kind == platform::ModalKind::TemplateDialog)
            wie(*static_cast<platform::TemplateDialog*>(r.object));
        return 0;
    });
}

/// Presses OK in the next n builder dialogs.
inline void okdruecken(int n = 1)
{
    for (int i = 0; i < n; ++i)
        imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&OK"))); });
}

} // namespace plottest
