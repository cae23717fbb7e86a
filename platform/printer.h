#pragma once
// Printers known to the system.
#include <QString>

namespace platform {
/// The default printer's name; empty when there is none.
QString defaultPrinterName();
} // namespace platform
