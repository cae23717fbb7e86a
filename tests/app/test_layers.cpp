// Qt's GUI modules and the picture libraries are used only inside the
// platform layer: every other source file speaks the layer's vocabulary.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Layers, OnlyThePlatformLayerIncludesGuiHeaders)
{
    const QRegularExpression forbidden(QStringLiteral(
        R"(^\s*#\s*include\s*[<"](QtGui|QtWidgets|QtPrintSupport|QtSvg|poppler|uemf|emf2svg|Q(Application|GuiApplication|Widget|Painter|Image|Pixmap|Printer|PrinterInfo|Font|FontMetrics|FontMetricsF|RawFont|Color|Pen|Brush|Screen|Clipboard|MainWindow|Dialog|MessageBox|SvgRenderer|PaintDevice|Polygon|PolygonF|Region|Transform|Cursor|KeyEvent|MouseEvent|Icon|Menu|MenuBar|Action|DesktopServices|StatusBar|ToolBar|Label|PushButton|LineEdit|ComboBox|ListWidget|TextEdit|PlainTextEdit|PdfWriter|PageSize|PageLayout|FileDialog|ColorDialog|FontDialog|PrintDialog|ImageReader|ImageWriter|GuiApplication|TabWidget|TableWidget|SpinBox|CheckBox|RadioButton|GroupBox|ScrollBar|ToolTip|Movie|Bitmap|Picture)\b))"),
        QRegularExpression::MultilineOption);
    const QString root = QStringLiteral(QUOR_SOURCE_DIR);
    const QStringList folders = {"app", "base", "dialogs", "graphics", "profiles", "sep", "cpt", "diagrams",
                                 "legends", "sheet", "exchange", "cad", "dxf", "tools", "bench",
                                 "tests/support", "tests/app", "tests/base", "tests/dialogs", "tests/graphics",
                                 "tests/sep", "tests/profiles", "tests/cpt", "tests/diagrams", "tests/legends",
                                 "tests/sheet", "tests/exchange", "tests/cad", "tests/dxf"};
    int checked = 0;
    for (const QString& folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            const auto match = forbidden.match(text);
            EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ": " << match.captured(0).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Qt's default locale follows the language of the program's texts (the file
// dialog names the types of files in its language). The program's numbers
// and dates must not follow it: nothing outside the language switch sets it,
// and no source reads or writes through it (a default-made QLocale, or
// "%L" in a text's placeholders).
TEST(Layers, NoNumberOrDateGoesThroughQtsDefaultLocale)
{
    const QRegularExpression standard(
        QStringLiteral(R"(\bQLocale\s*(\(\s*\)|\{\s*\})|%L\d|QLocale::setDefault)"));
    const QString root = QStringLiteral(QUOR_SOURCE_DIR);
    const QString schalter = QStringLiteral("platform/locale.cpp");
    int checked = 0;
    for (const char* folder : {"app", "base", "dialogs", "graphics", "profiles", "sep", "cpt", "diagrams",
                               "legends", "sheet", "exchange", "cad", "dxf", "platform"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            ++checked;
            if (path.endsWith(schalter))
                continue;
            const auto match = standard.match(text);
            EXPECT_FALSE(match.hasMatch()) << path.toStdString() << ": " << match.captured(0).toStdString();
        }
    }
    EXPECT_GT(checked, 0);
}
