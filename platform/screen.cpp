/*
 * Keeps one set of screen metrics that callers read by reference and replace whole.
 */
#include "platform/screen.h"

namespace platform {
namespace {
ScreenMetrics& current()
{
    static ScreenMetrics m;
    return m;
}
} // namespace

const ScreenMetrics& screenMetrics() { return current(); }
void setScreenMetrics(const ScreenMetrics& metrics) { current() = metrics; }

} // namespace platform
