#pragma once
// The colour dialog: one colour with the program's 16 custom colours. It
// runs through the modal runner (kind ColorDialog) with a
// ColorDialogRequest as its object, which a test responder fills in.
#include <QString>
#include <QtGlobal>

#include <array>

namespace platform
{

/// What the colour dialog shows, and what the user chose.
struct ColorDialogRequest {
    QString caption;                  ///< window title
    quint32 rgb = 0xFFFFFF;           ///< colour shown at start; on OK the chosen colour (0xRRGGBB)
    std::array<quint32, 16> custom{}; ///< the custom colours, kept between runs by the caller
};

/// Shows the dialog; true when the user pressed OK. The custom colours the
/// user set come back in `custom` either way.
bool runColorDialog(ColorDialogRequest& request);

} // namespace platform
