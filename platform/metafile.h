#pragma once
// Enhanced metafiles (EMF): the drawing of a Painter recorded as EMF records
// (pens, brushes, lines, winding polygons, single-character texts and
// pictures), written to a file or put on the clipboard (platform/clipboard.h)
// together with a PNG of the same picture for programs that cannot read EMF.
#include <QByteArray>
#include <QString>

#include <memory>

namespace platform
{

class Painter;
class MetafileRecorderImpl;

/// Records a picture of width x height pixels (y down) as an EMF whose frame
/// (its physical size) is frameWidth x frameHeight hundredths of a
/// millimetre. The screen is the reference device.
class MetafileRecorder
{
  public:
    MetafileRecorder(int width, int height, int frameWidth, int frameHeight, const QString& description);
    ~MetafileRecorder();
    MetafileRecorder(const MetafileRecorder&) = delete;
    MetafileRecorder& operator=(const MetafileRecorder&) = delete;

    /// The recorder could be made.
    bool isValid() const;
    /// The context the picture is drawn into (null after finish).
    Painter* painter();
    /// Ends the recording and returns the EMF file's bytes (empty when it failed).
    QByteArray finish();
    /// The same picture as a PNG whose resolution matches the frame (after finish).
    QByteArray png() const;

  private:
    std::unique_ptr<MetafileRecorderImpl> d;
};

/// The frame of a picture of width x height screen pixels in hundredths of
/// a millimetre, from the screen's physical size (screenMetrics()).
void screenFrame(int width, int height, int& frameWidth, int& frameHeight);

} // namespace platform
