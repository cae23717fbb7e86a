/*
 * Ends with code 1 if there is neither a display nor a QT_QPA_PLATFORM setting, which may name a
 * platform needing no display.
 */
#include "app/shell.h"
#include "platform/application.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (!platform::Application::hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "quor: no display found (DISPLAY and WAYLAND_DISPLAY are not set). "
                             "Start the program on a desktop, or under xvfb-run.\n");
        return 1;
    }
    return hauptprogramm(argc, argv);
}
