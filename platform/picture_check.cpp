// The structure of the picture containers whose length fields would steer a
// picture library or ghostscript outside the file: every size, offset and
// count that says where the next part lies is checked against the bytes
// that are there, before any library sees them. A field is read only once
// it is known to lie inside; a failure names the part and the numbers that
// do not fit.
#include "platform/picture_p.h"

#include <QtEndian>

#include <optional>

namespace platform::detail
{

namespace
{

/// The fields of a byte string, each read only when it lies inside.
class Fields
{
  public:
    explicit Fields(QByteArrayView bytes) : b_(bytes) {}

    qint64 size() const { return b_.size(); }
    /// True when the `count` bytes at `at` lie inside.
    bool holds(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at <= size() && count <= size() - at;
    }

    std::optional<quint8> u8(qint64 at) const
    {
        if (!holds(at, 1))
            return std::nullopt;
        return quint8(b_[at]);
    }
    std::optional<quint16> le16(qint64 at) const { return read<quint16>(at, false); }
    std::optional<quint32> le32(qint64 at) const { return read<quint32>(at, false); }
    std::optional<quint16> be16(qint64 at) const { return read<quint16>(at, true); }
    std::optional<quint32> be32(qint64 at) const { return read<quint32>(at, true); }
    std::optional<quint64> be64(qint64 at) const { return read<quint64>(at, true); }
    /// The `count` bytes at `at`; empty when they do not lie inside.
    QByteArrayView bytes(qint64 at, qint64 count) const
    {
        return holds(at, count) ? b_.sliced(at, count) : QByteArrayView();
    }

  private:
    template <typename T> std::optional<T> read(qint64 at, bool bigEndian) const
    {
        if (!holds(at, qint64(sizeof(T))))
            return std::nullopt;
        const char* p = b_.data() + at;
        return bigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
    }
    QByteArrayView b_;
};

/// A header cut short: the bytes there and the bytes it needs.
QString incomplete(qint64 have, qint64 need)
{
    return QStringLiteral("Kopf unvollständig (%1 < %2)").arg(have).arg(need);
}

/// A part that runs past `end`: where it starts and how long it is.
QString pastEnd(const QString& what, qint64 start, qint64 length, qint64 end)
{
    return QStringLiteral("%1 (%2 + %3 > %4)").arg(what).arg(start).arg(length).arg(end);
}

/// Sets `error` to `why` behind the file kind's `prefix`; false.
bool fail(QString& error, const QString& prefix, const QString& why)
{
    error = prefix + why;
    return false;
}

// Enhanced metafiles ---------------------------------------------------------

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmrComment = 70;
/// The fixed part of the header record (without the later extensions).
constexpr qint64 kEmfHeaderBytes = 88;
/// The end record: type, size, palette count and offset, its own size again.
constexpr qint64 kEmfEofBytes = 20;
/// A comment: type, size and the length of its data.
constexpr qint64 kEmfCommentBytes = 12;
/// "EMF+" at the start of a comment's data: EMF+ records follow.
constexpr quint32 kEmfPlusIdentifier = 0x2B464D45;
/// An EMF+ record's header: type and flags, size, data size.
constexpr qint64 kEmfPlusHeaderBytes = 12;

/// The smallest record of `type` that holds its fixed fields.
qint64 smallestEmfRecord(quint32 type)
{
    switch (type) {
    case kEmrHeader:
        return kEmfHeaderBytes;
    case kEmrEof:
        return kEmfEofBytes;
    case kEmrComment:
        return kEmfCommentBytes;
    }
    return 8;
}

/// The EMF+ records inside the comment at `at` of `size` bytes.
bool checkEmfComment(const Fields& f, qint64 at, qint64 size, QString& why)
{
    const quint32 dataBytes = *f.le32(at + 8); // inside: the record has at least 12 bytes
    if (dataBytes > size - kEmfCommentBytes) {
        why = pastEnd(QStringLiteral("Kommentar reicht über das Satzende"), at + kEmfCommentBytes, dataBytes,
                      at + size);
        return false;
    }
    const qint64 dataEnd = at + kEmfCommentBytes + dataBytes;
    if (dataBytes < 4 || *f.le32(at + kEmfCommentBytes) != kEmfPlusIdentifier)
        return true;
    // The EMF+ records need not fill the comment: a tail too short for a
    // record header is padding.
    for (qint64 p = at + kEmfCommentBytes + 4; dataEnd - p >= kEmfPlusHeaderBytes;) {
        const quint32 recordBytes = *f.le32(p + 4), payload = *f.le32(p + 8);
        if (recordBytes < kEmfPlusHeaderBytes || recordBytes % 4 != 0 ||
            payload > recordBytes - kEmfPlusHeaderBytes) {
            why = QStringLiteral("EMF+-Satz mit ungültiger Länge (%1: %2, %3)")
                      .arg(p)
                      .arg(recordBytes)
                      .arg(payload);
            return false;
        }
        if (recordBytes > dataEnd - p) {
            why = pastEnd(QStringLiteral("EMF+-Satz reicht über das Satzende"), p, recordBytes, dataEnd);
            return false;
        }
        p += recordBytes;
    }
    return true;
}

// Windows metafiles ----------------------------------------------------------

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableBytes = 22;
constexpr qint64 kWmfHeaderBytes = 18;
constexpr quint16 kWmfHeaderWords = 9;
/// The end record: three words, function 0.
constexpr quint32 kWmfEofWords = 3;

// DOS EPS binary header ------------------------------------------------------

constexpr quint32 kDosEpsKey = 0xC6D3D0C5;
constexpr qint64 kDosEpsHeaderBytes = 30;

/// One part the DOS EPS header points to: offset and length at `at`.
bool checkDosEpsPart(const Fields& f, qint64 at, const QString& name, bool required, QString& why)
{
    const quint32 start = *f.le32(at), length = *f.le32(at + 4);
    if (length == 0) {
        if (required)
            why = name + QStringLiteral(" fehlt");
        return !required;
    }
    if (start < kDosEpsHeaderBytes) {
        why = QStringLiteral("%1 überlappt den Kopf (%2 < %3)").arg(name).arg(start).arg(kDosEpsHeaderBytes);
        return false;
    }
    if (!f.holds(start, length)) {
        why = pastEnd(name + QStringLiteral(" reicht über das Ende der Datei"), start, length, f.size());
        return false;
    }
    return true;
}

// Raster headers -------------------------------------------------------------

constexpr qint64 kTgaHeaderBytes = 18;
constexpr qint64 kTgaFooterBytes = 26;
constexpr qint64 kTgaExtensionBytes = 495;
constexpr qint64 kPcxHeaderBytes = 128;
constexpr qint64 kCutHeaderBytes = 6;
constexpr qint64 kPsdHeaderBytes = 26;
constexpr qint64 kSgiHeaderBytes = 512;

bool checkTruevision(const Fields& f, QString& why)
{
    if (f.size() < kTgaHeaderBytes) {
        why = incomplete(f.size(), kTgaHeaderBytes);
        return false;
    }
    const quint8 idBytes = *f.u8(0), mapType = *f.u8(1), entryBits = *f.u8(7);
    // A colour map is there only when the map type says so; the map fields
    // of the other files may hold anything.
    const qint64 mapBytes = mapType == 1 ? qint64(*f.le16(5)) * ((entryBits + 7) / 8) : 0;
    if (!f.holds(kTgaHeaderBytes, idBytes)) {
        why = pastEnd(QStringLiteral("Bildkennung reicht über das Ende der Datei"), kTgaHeaderBytes, idBytes,
                      f.size());
        return false;
    }
    if (!f.holds(kTgaHeaderBytes, idBytes + mapBytes)) {
        why = pastEnd(QStringLiteral("Farbtabelle reicht über das Ende der Datei"), kTgaHeaderBytes + idBytes,
                      mapBytes, f.size());
        return false;
    }
    // The footer of the newer files points to an extension area and a
    // developer directory in front of it (0: none).
    const qint64 footer = f.size() - kTgaFooterBytes;
    const bool withFooter =
        footer >= kTgaHeaderBytes && f.bytes(footer + 8, 18) == QByteArrayView("TRUEVISION-XFILE.\0", 18);
    // Uncompressed pixels (image types 1 to 3) follow the colour map, each
    // one the header promises: a reader would go on reading past the end
    // for every one that is missing.
    const quint8 imageType = *f.u8(2), pixelBits = *f.u8(16);
    if (imageType >= 1 && imageType <= 3) {
        const qint64 start = kTgaHeaderBytes + idBytes + mapBytes;
        const qint64 pixelBytes = qint64(*f.le16(12)) * *f.le16(14) * ((pixelBits + 7) / 8);
        const qint64 end = withFooter ? footer : f.size();
        if (start + pixelBytes > end) {
            why = pastEnd(QStringLiteral("Bildpunkte reichen über das Ende der Datei"), start, pixelBytes, end);
            return false;
        }
    }
    if (!withFooter)
        return true;
    const quint32 extension = *f.le32(footer), directory = *f.le32(footer + 4);
    if (extension != 0 && (extension < kTgaHeaderBytes || extension + kTgaExtensionBytes > footer)) {
        why = pastEnd(QStringLiteral("Erweiterungsbereich reicht über das Ende der Datei"), extension,
                      kTgaExtensionBytes, footer);
        return false;
    }
    if (directory != 0) {
        // A count of tags, then ten bytes a tag.
        const std::optional<quint16> tags = directory < footer ? f.le16(directory) : std::nullopt;
        const qint64 length = 2 + (tags ? 10 * qint64(*tags) : 0);
        if (directory < kTgaHeaderBytes || !tags || directory + length > footer) {
            why = pastEnd(QStringLiteral("Entwicklerverzeichnis reicht über das Ende der Datei"), directory,
                          length, footer);
            return false;
        }
    }
    return true;
}

bool checkPhotoshop(const Fields& f, QString& why)
{
    if (f.size() < kPsdHeaderBytes) {
        why = incomplete(f.size(), kPsdHeaderBytes);
        return false;
    }
    // Without the signature the library refuses the file itself.
    if (f.bytes(0, 4) != QByteArrayView("8BPS"))
        return true;
    const bool large = *f.be16(4) == 2; // the large document format counts its layers in 64 bits
    struct Section {
        const char* name;
        bool wide;
    };
    const Section sections[] = {
        {"Farbmodusdaten", false}, {"Bildressourcen", false}, {"Ebenen und Masken", large}};
    qint64 at = kPsdHeaderBytes;
    for (const Section& s : sections) {
        const qint64 fieldBytes = s.wide ? 8 : 4;
        const std::optional<quint64> length = s.wide ? f.be64(at) : std::optional<quint64>(f.be32(at));
        if (!length) {
            why = incomplete(f.size(), at + fieldBytes);
            return false;
        }
        if (*length > quint64(f.size()) || !f.holds(at + fieldBytes, qint64(*length))) {
            why = pastEnd(QString::fromUtf8(s.name) + QStringLiteral(" reichen über das Ende der Datei"),
                          at + fieldBytes, qint64(std::min<quint64>(*length, quint64(1) << 62)), f.size());
            return false;
        }
        at += fieldBytes + qint64(*length);
    }
    return true;
}

bool checkSiliconGraphics(const Fields& f, QString& why)
{
    if (f.size() < kSgiHeaderBytes) {
        why = incomplete(f.size(), kSgiHeaderBytes);
        return false;
    }
    // Run-length coded files start with a table of each row's offset and
    // one of each row's length, a row per line and channel.
    if (*f.be16(0) != 474 || *f.u8(2) != 1)
        return true;
    const qint64 rows = qint64(*f.be16(8)) * *f.be16(10);
    if (!f.holds(kSgiHeaderBytes, 8 * rows)) {
        why = pastEnd(QStringLiteral("Lauflängentabelle reicht über das Ende der Datei"), kSgiHeaderBytes,
                      8 * rows, f.size());
        return false;
    }
    for (qint64 i = 0; i < rows; ++i) {
        const quint32 start = *f.be32(kSgiHeaderBytes + 4 * i),
                      length = *f.be32(kSgiHeaderBytes + 4 * (rows + i));
        if (!f.holds(start, length)) {
            why =
                pastEnd(QStringLiteral("Bildzeile reicht über das Ende der Datei"), start, length, f.size());
            return false;
        }
    }
    return true;
}

bool checkHeaderLength(const Fields& f, qint64 headerBytes, QString& why)
{
    if (f.size() >= headerBytes)
        return true;
    why = incomplete(f.size(), headerBytes);
    return false;
}

} // namespace

bool checkEnhancedMetafile(QByteArrayView bytes, qsizetype& length, QString& error)
{
    const QString prefix = QStringLiteral("keine gültige EMF-Datei: ");
    const Fields f(bytes);
    const std::optional<quint32> total = f.le32(48);
    if (!total || f.size() < kEmfHeaderBytes)
        return fail(error, prefix, incomplete(f.size(), kEmfHeaderBytes));
    if (*total > f.size())
        return fail(
            error, prefix,
            QStringLiteral("Kopf nennt mehr Bytes, als die Datei hat (%1 > %2)").arg(*total).arg(f.size()));
    // The records, from the header to the end record, within the bytes the
    // header announces; what follows them is not the metafile's.
    const qint64 end = *total;
    qint64 at = 0;
    for (;;) {
        if (at == end)
            return fail(error, prefix, QStringLiteral("Endsatz fehlt"));
        const std::optional<quint32> type = end - at >= 8 ? f.le32(at) : std::nullopt;
        if (!type)
            return fail(error, prefix,
                        pastEnd(QStringLiteral("Satz reicht über das Ende der Datei"), at, 8, end));
        const quint32 size = *f.le32(at + 4);
        if (size < smallestEmfRecord(*type) || size % 4 != 0)
            return fail(error, prefix,
                        QStringLiteral("Satz mit ungültiger Länge (%1: %2)").arg(at).arg(size));
        if (size > end - at)
            return fail(error, prefix,
                        pastEnd(QStringLiteral("Satz reicht über das Ende der Datei"), at, size, end));
        if (at == 0) {
            // The description (two texts of 16-bit characters) lies inside
            // the header record, behind its fixed fields.
            const quint32 characters = *f.le32(60), offset = *f.le32(64);
            const QString outside = QStringLiteral("Beschreibung liegt außerhalb des Kopfsatzes");
            if ((characters != 0 || offset != 0) && offset < kEmfHeaderBytes)
                return fail(error, prefix,
                            QStringLiteral("%1 (%2 < %3)").arg(outside).arg(offset).arg(kEmfHeaderBytes));
            if (qint64(offset) + 2 * qint64(characters) > size)
                return fail(error, prefix, pastEnd(outside, offset, 2 * qint64(characters), size));
        }
        QString why;
        if (*type == kEmrComment && !checkEmfComment(f, at, size, why))
            return fail(error, prefix, why);
        if (*type == kEmrEof)
            break;
        at += size;
    }
    length = qsizetype(end);
    return true;
}

bool checkWindowsMetafile(QByteArrayView bytes, qsizetype& length, QString& error)
{
    const QString prefix = QStringLiteral("keine gültige WMF-Datei: ");
    const Fields f(bytes);
    const qint64 start = f.le32(0) == kPlaceableKey ? kPlaceableBytes : 0;
    if (!f.holds(start, kWmfHeaderBytes))
        return fail(error, prefix, incomplete(f.size(), start + kWmfHeaderBytes));
    const quint16 headerWords = *f.le16(start + 2);
    const quint32 totalWords = *f.le32(start + 6), largestWords = *f.le32(start + 12);
    if (headerWords != kWmfHeaderWords)
        return fail(
            error, prefix,
            QStringLiteral("Kopf mit ungültiger Länge (%1 ≠ %2)").arg(headerWords).arg(kWmfHeaderWords));
    const qint64 total = 2 * qint64(totalWords);
    if (total > f.size() - start)
        return fail(error, prefix,
                    QStringLiteral("Kopf nennt mehr Bytes, als die Datei hat (%1 > %2)")
                        .arg(total)
                        .arg(f.size() - start));
    // The player takes a buffer of the largest record's size before it reads.
    if (largestWords > totalWords)
        return fail(error, prefix,
                    QStringLiteral("Kopf nennt einen Satz, länger als die Datei (%1 > %2)")
                        .arg(2 * qint64(largestWords))
                        .arg(total));
    const qint64 end = start + total;
    for (qint64 at = start + kWmfHeaderBytes;;) {
        if (at == end)
            return fail(error, prefix, QStringLiteral("Endsatz fehlt"));
        // Size in words (32 bits), then the function (16 bits).
        const std::optional<quint32> words = end - at >= 6 ? f.le32(at) : std::nullopt;
        if (!words)
            return fail(error, prefix,
                        pastEnd(QStringLiteral("Satz reicht über das Ende der Datei"), at, 6, end));
        if (*words < kWmfEofWords)
            return fail(error, prefix,
                        QStringLiteral("Satz mit ungültiger Länge (%1: %2)").arg(at).arg(2 * qint64(*words)));
        if (2 * qint64(*words) > end - at)
            return fail(
                error, prefix,
                pastEnd(QStringLiteral("Satz reicht über das Ende der Datei"), at, 2 * qint64(*words), end));
        if (*f.le16(at + 4) == 0)
            break;
        at += 2 * qint64(*words);
    }
    length = qsizetype(end);
    return true;
}

bool dosEpsPostScript(QByteArrayView bytes, QByteArrayView& postScript, QString& error)
{
    const Fields f(bytes);
    postScript = bytes;
    if (f.le32(0) != kDosEpsKey)
        return true;
    if (f.size() < kDosEpsHeaderBytes) {
        error = incomplete(f.size(), kDosEpsHeaderBytes);
        return false;
    }
    // Offset and length of the PostScript text, a Windows metafile preview
    // and a TIFF preview; only the text is required.
    if (!checkDosEpsPart(f, 4, QStringLiteral("PostScript-Teil"), true, error) ||
        !checkDosEpsPart(f, 12, QStringLiteral("WMF-Vorschau"), false, error) ||
        !checkDosEpsPart(f, 20, QStringLiteral("TIFF-Vorschau"), false, error))
        return false;
    postScript = f.bytes(*f.le32(4), *f.le32(8));
    return true;
}

bool checkRasterHeader(QByteArrayView bytes, const char* coder, QString& error)
{
    const Fields f(bytes);
    const QByteArrayView c(coder);
    if (c == "TGA")
        return checkTruevision(f, error);
    if (c == "PSD")
        return checkPhotoshop(f, error);
    if (c == "SGI")
        return checkSiliconGraphics(f, error);
    if (c == "PCX")
        return checkHeaderLength(f, kPcxHeaderBytes, error);
    if (c == "CUT")
        return checkHeaderLength(f, kCutHeaderBytes, error);
    return true; // Photo-CD: fixed places, no length fields
}

} // namespace platform::detail
