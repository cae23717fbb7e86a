// PostScript and EPS pictures. PostScript is a program, so it runs only in
// ghostscript's sandbox, in a process of its own with a time limit, on a
// page of fixed size, writing one PNG into a temporary folder that is
// removed afterwards. Nothing of the file reaches a command line but its
// name, marked as a file.
#include "platform/picture.h"
#include "platform/picture_p.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace platform::detail
{

namespace
{

/// Resolution of the rendered page.
constexpr int kPostScriptDpi = 150;
/// Longest time ghostscript may take for one picture.
constexpr int kPostScriptMilliseconds = 20000;
/// The page of a PostScript file without a bounding box: A4, in points.
constexpr double kA4Width = 595, kA4Height = 842;

/// The bounding box comment of an EPS file in its header (the first 64 KB),
/// in points; false when there is none.
bool boundingBox(QByteArrayView text, double& llx, double& lly, double& urx, double& ury)
{
    static const QRegularExpression box(
        QStringLiteral(R"(^%%BoundingBox:\s*([-+]?\d+(?:\.\d*)?)\s+([-+]?\d+(?:\.\d*)?)\s+)"
                       R"(([-+]?\d+(?:\.\d*)?)\s+([-+]?\d+(?:\.\d*)?))"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m =
        box.match(QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), 64 * 1024))));
    if (!m.hasMatch())
        return false;
    llx = m.captured(1).toDouble();
    lly = m.captured(2).toDouble();
    urx = m.captured(3).toDouble();
    ury = m.captured(4).toDouble();
    return true;
}

} // namespace

} // namespace platform::detail

namespace platform
{

bool postScriptPage(const QByteArray& bytes, PostScriptPage& page, QString& error)
{
    using namespace detail;
    // A DOS EPS binary header must point inside the file: ghostscript
    // follows it.
    QByteArrayView text;
    if (!dosEpsPostScript(bytes, text, error))
        return false;
    double llx = 0, lly = 0, urx = kA4Width, ury = kA4Height;
    page.eps = boundingBox(text, llx, lly, urx, ury);
    page.llx = llx;
    page.lly = lly;
    const double w = page.width = urx - llx, h = page.height = ury - lly;
    if (!(w > 0 && h > 0) || w > 1e6 || h > 1e6) {
        error = QStringLiteral("ungültige Bildgröße");
        return false;
    }
    if (w / 72 * kPostScriptDpi * (h / 72 * kPostScriptDpi) > double(kMaxPicturePixels)) {
        error = QStringLiteral("Bild zu groß");
        return false;
    }
    return true;
}

} // namespace platform

namespace platform::detail
{

QImage renderPostScript(const QString& path, const QByteArray& bytes, QString& error)
{
    PostScriptPage page;
    if (!postScriptPage(bytes, page, error))
        return {};
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty()) {
        error = QStringLiteral("Bildformat PostScript (EPS/PS) wird nicht unterstützt: Ghostscript fehlt");
        return {};
    }
    const double w = page.width, h = page.height, llx = page.llx, lly = page.lly;
    const bool eps = page.eps;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error = QStringLiteral("kein temporärer Ordner");
        return {};
    }
    const QString output = folder.filePath(QStringLiteral("seite.png"));
    QStringList args{QStringLiteral("-q"),
                     QStringLiteral("-dSAFER"),
                     QStringLiteral("-dBATCH"),
                     QStringLiteral("-dNOPAUSE"),
                     QStringLiteral("-dNOPROMPT"),
                     QStringLiteral("-dFirstPage=1"),
                     QStringLiteral("-dLastPage=1"),
                     QStringLiteral("-sDEVICE=png16m"),
                     QStringLiteral("-r%1").arg(kPostScriptDpi),
                     QStringLiteral("-dTextAlphaBits=4"),
                     QStringLiteral("-dGraphicsAlphaBits=4"),
                     // The page keeps its size whatever the program asks for.
                     QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(w),
                     QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(h),
                     QStringLiteral("-dFIXEDMEDIA"),
                     QStringLiteral("-sOutputFile=") + output};
    if (eps)
        args << QStringLiteral("-c") << QStringLiteral("%1 %2 translate").arg(-llx).arg(-lly);
    args << QStringLiteral("-f") << QFileInfo(path).absoluteFilePath();

    QProcess process;
    QProcessEnvironment env; // nothing of ours: no GS_OPTIONS, no GS_LIB
    env.insert(QStringLiteral("TMPDIR"), folder.path());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(gs, args, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        error = QStringLiteral("Ghostscript startet nicht");
        return {};
    }
    if (!process.waitForFinished(kPostScriptMilliseconds)) {
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("PostScript-Datei braucht zu lange");
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFileInfo::exists(output)) {
        error = QStringLiteral("PostScript-Datei nicht darstellbar");
        return {};
    }
    QImageReader reader(output);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) {
        error = QStringLiteral("Bild zu groß");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull())
        error = QStringLiteral("PostScript-Datei nicht darstellbar");
    return image;
}

} // namespace platform::detail
