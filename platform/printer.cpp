#include "platform/printer.h"

#include <QPrinterInfo>

namespace platform {
QString defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }
} // namespace platform
