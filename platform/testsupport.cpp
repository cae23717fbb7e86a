#include "platform/testsupport.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/fonts.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/screen.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace platform {
namespace {
std::unique_ptr<Application> g_app;
std::vector<std::unique_ptr<QTemporaryDir>> g_folders;
} // namespace

void initTestEnvironment(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    g_app = std::make_unique<Application>(argc, argv);
    setScreenMetrics(ScreenMetrics{});
    // A German system, whatever the machine says: texts stay untranslated
    // unless a test switches translation on.
    setSystemLanguageIdForTests(1031);
    setTestMode(true);
    setConfigFolderForTests(newTestFolder());
}

void closeTestEnvironment()
{
    g_folders.clear();
    g_app.reset();
}

QString newTestFolder()
{
    g_folders.push_back(std::make_unique<QTemporaryDir>());
    return g_folders.back()->path() + QLatin1Char('/');
}

void drawTextsPlainly(Canvas& canvas, const QString& face, int pixelSize, const std::vector<QString>& texts,
                      const std::vector<QPoint>& at)
{
    QFont font(resolveFontFamily(face));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter p(&canvas.impl()->image);
    p.setFont(font);
    p.setPen(Qt::black);
    for (size_t i = 0; i < texts.size() && i < at.size(); ++i)
        p.drawText(at[i], texts[i]);
}

} // namespace platform
