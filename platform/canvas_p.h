#pragma once
// Inside the platform layer: the QImage behind a Canvas.
#include <QImage>

namespace platform {
class CanvasImpl {
public:
    QImage image;
};
} // namespace platform
