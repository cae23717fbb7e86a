#pragma once
// Set-up of the test environment: Qt's offscreen platform, test mode of the
// modal runner, fixed screen metrics and private data folders.
#include <QPoint>
#include <QString>

#include <vector>

namespace platform {

/// Creates the application for a test program; call first in main().
void initTestEnvironment(int& argc, char** argv);
/// Frees it at the end of main().
void closeTestEnvironment();
/// A fresh private folder for one test's files (removed at exit).
QString newTestFolder();

class Canvas;

/// Plain QPainter text drawing, the figure the benchmarks hold the
/// program's text output against: each text at its point (baseline start)
/// with one font of the face at the pixel size, made once.
void drawTextsPlainly(Canvas& canvas, const QString& face, int pixelSize, const std::vector<QString>& texts,
                      const std::vector<QPoint>& at);

} // namespace platform
