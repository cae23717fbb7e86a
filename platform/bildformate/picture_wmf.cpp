// Windows metafiles (".wmf"), played by libwmf into SVG so that they stay
// vector drawings like the enhanced metafiles.
#include "platform/bildformate/bildformate_p.h"
#include "platform/picture.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstring>

namespace platform::detail
{

namespace
{

/// The libwmf session of one picture; ends it in every case.
struct WmfSession {
    wmfAPI* api = nullptr;
    ~WmfSession()
    {
        if (api) {
            wmf_mem_close(api);
            wmf_api_destroy(api);
        }
    }
};

} // namespace

QByteArray windowsMetafileToSvg(const QByteArray& bytes, int& width, int& height, QString& error)
{
    width = height = 0;
    error = QStringLiteral("keine gültige WMF-Datei");
    // libwmf reads from a buffer it may not change, but takes it non-const.
    QByteArray input = bytes;
    WmfSession s;
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_svg_function;
    // Fatal errors end the play; messages go nowhere (we report our own).
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf_api_create(&s.api, flags, &options) != wmf_E_None || !s.api)
        return {};
    if (wmf_mem_open(s.api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) != wmf_E_None)
        return {};
    wmfD_Rect bbox;
    if (wmf_scan(s.api, 0, &bbox) != wmf_E_None)
        return {};
    unsigned int w = 0, h = 0;
    if (wmf_display_size(s.api, &w, &h, 96, 96) != wmf_E_None || w == 0 || h == 0 ||
        qint64(w) * h > kMaxPicturePixels) {
        error = QStringLiteral("ungültige Bildgröße");
        return {};
    }
    wmf_svg_t* device = WMF_SVG_GetData(s.api);
    device->out = wmf_stream_create(s.api, nullptr);
    device->Description = nullptr;
    device->bbox = bbox;
    device->width = w;
    device->height = h;
    // Bitmaps inside the metafile go into the SVG itself, never to files.
    device->flags |= WMF_SVG_INLINE_IMAGES;
    device->image.name = nullptr;
    const wmf_error_t played = wmf_play(s.api, 0, &bbox);
    char* svg = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(s.api, device->out, &svg, &length);
    if (played != wmf_E_None || !svg || length == 0) {
        error = QStringLiteral("WMF-Datei nicht darstellbar");
        return {};
    }
    // The stream's memory belongs to the session: copy it before the end.
    QByteArray out(svg, qsizetype(length));
    error.clear();
    width = int(w);
    height = int(h);
    return out;
}

} // namespace platform::detail
