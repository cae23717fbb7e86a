/*
 * Reads and writes text files line by line in several encodings and finds files whose stored names
 * differ in case. The reader cuts a line out of its bytes as a view and decodes it afterwards, so
 * byte and QString callers share one splitter. The writer encodes into a buffer, empties it into a
 * temporary file and moves that file over the target on commit; without a commit the target stays
 * as it was. Both keep the first error they meet, so a caller can make a run of calls and ask at
 * the end. The helpers further down build on these two classes.
 */
#include "base/dateien.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "platform/encoding.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// oeffnetextlesen sets this to the folder of the file it opened, with a closing slash, and empties
// it when opening fails.
QString letzterlesepfad;

namespace
{

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

/// The program's own words for the common file errors.
struct Dateifehler {
    int nummer;          ///< errno value
    const char* englisch; ///< how Qt words it where it does not ask the system
    const char* text;    ///< the program's German text
};
// Searched in two directions: systemfehlertext goes by number, dateifehlertext by wording, because
// a QFile hands out its error as text.
const Dateifehler kDateifehler[] = {
    {EACCES, "Permission denied", "Keine Zugriffsberechtigung"},
    {EPERM, nullptr, "Der Vorgang ist nicht erlaubt"},
    {ENOSPC, "No space left on device", "Kein Platz mehr auf dem Datenträger"},
    {EDQUOT, nullptr, "Der zugeteilte Speicherplatz ist erschöpft"},
    {EFBIG, nullptr, "Die Datei ist zu groß"},
    {ENOENT, "No such file or directory", "Datei oder Ordner nicht vorhanden"},
    {ENOTDIR, nullptr, "Ein Teil des Pfades ist kein Ordner"},
    {EISDIR, nullptr, "Ein Ordner dieses Namens ist vorhanden"},
    {EEXIST, nullptr, "Die Datei ist bereits vorhanden"},
    {EROFS, nullptr, "Der Datenträger ist schreibgeschützt"},
    {ENAMETOOLONG, nullptr, "Der Dateiname ist zu lang"},
    {EMFILE, "Too many open files", "Zu viele geöffnete Dateien"},
    {ENFILE, nullptr, "Zu viele geöffnete Dateien"},
    {EIO, nullptr, "Ein- oder Ausgabefehler des Datenträgers"},
    {EBUSY, nullptr, "Die Datei wird gerade benutzt"},
};

// The bytes must be a whole line. A UTF-8 character cut in two would not decode, which is why
// lines are split as bytes first.
QString decodeLine(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        return platform::fromCp1252(bytes);
    case TextEncoding::Oem:
        return platform::fromCp850(bytes);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8OrAnsi:
        return QString::fromUtf8(bytes);
    }
    return {};
}

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The read-only attribute of a Windows file is mirrored by the owner's write
// permission; it is checked on the bits, not with access(), so that it means
// the same for every user (root included).
bool readOnlyAttribute(const QFileInfo& info) { return !(info.permissions() & QFileDevice::WriteOwner); }

} // namespace

// ------------------------------------------------------------- text reading

bool TextFileReader::open(const QString& name, TextEncoding encoding)
{
    // close also clears the name and the error of an earlier file. The error of a failed open is
    // set after it and stays for errorMessage.
    close();
    name_ = name;
    QFile file(name);
    if (QFileInfo(name).isDir() || !file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Datei kann nicht geöffnet werden (%1)").arg(dateifehlertext(file));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Datei kann nicht gelesen werden (%1)").arg(dateifehlertext(file));
        return false;
    }
    // The whole file is in memory by now and the QFile closes on return, so later reads do not
    // touch the disk.
    openBytes(bytes, name, encoding);
    return true;
}

void TextFileReader::openBytes(const QByteArray& bytes, const QString& name, TextEncoding encoding)
{
    close();
    name_ = name;
    data_ = bytes;
    open_ = true;
    encoding_ = encoding;
    // The byte-order mark settles Utf8OrAnsi at once; without it the whole content must be valid
    // UTF-8, else it is read as Ansi. The mark is skipped only for UTF-8, so a caller who asks for
    // Ansi gets its three bytes as part of the first line.
    const bool bom = data_.startsWith(kUtf8Bom);
    if (encoding == TextEncoding::Utf8OrAnsi)
        encoding_ = (bom || platform::isValidUtf8(data_)) ? TextEncoding::Utf8 : TextEncoding::Ansi;
    if (bom && encoding_ == TextEncoding::Utf8)
        pos_ = kUtf8Bom.size();
}

void TextFileReader::openStream(std::unique_ptr<QIODevice> device, const QString& name, TextEncoding encoding,
                                qsizetype piece)
{
    // The encoding must be settled beforehand: choosing between UTF-8 and Ansi in openBytes needs
    // all the bytes, and a stream has delivered none yet.
    Q_ASSERT(encoding == TextEncoding::Ansi || encoding == TextEncoding::Oem);
    close();
    name_ = name;
    open_ = true;
    encoding_ = encoding;
    stream_ = std::move(device);
    // At least one byte per read, since a read of 0 bytes is taken as the end of the device.
    piece_ = std::max<qsizetype>(piece, 1);
}

// Sees to it that data_ holds the next line with its LF, or everything up to the end of the
// device. Waiting for the LF keeps a CR LF pair together even when the two bytes arrive in
// different pieces; nextLine skips both in one go and depends on that.
bool TextFileReader::fillLine()
{
    // An lf_ equal to the size of the data means that no LF was found, so it does not count as a
    // hit.
    if (lf_ >= pos_ && lf_ < data_.size())
        return true; // the next LF is there
    // Bytes before `gesucht` hold no LF.
    qsizetype gesucht = std::max(lf_, pos_);
    for (;;) {
        if (const void* lf = std::memchr(data_.constData() + gesucht, '\n', size_t(data_.size() - gesucht))) {
            lf_ = static_cast<const char*>(lf) - data_.constData();
            return true;
        }
        lf_ = data_.size();
        if (stream_->atEnd())
            return true;
        // The lines read before go; what is left of the line moves to the front.
        data_.remove(0, pos_);
        pos_ = 0;
        gesucht = data_.size();
        // Makes room for a full piece and then cuts back to what arrived: with 10 bytes left over,
        // a piece of 4096 and 100 bytes read, the size goes to 4106 and then to 110. A failed read
        // gives -1 and counts as 0.
        data_.resize(gesucht + piece_);
        const qint64 n = stream_->read(data_.data() + gesucht, piece_);
        data_.resize(gesucht + std::max<qint64>(n, 0));
        if (n < 0) {
            setError(QStringLiteral("Datei kann nicht gelesen werden (%1)").arg(dateifehlertext(stream_->errorString())));
            return false;
        }
        if (n == 0)
            return true; // the device ends here
    }
}

void TextFileReader::close()
{
    stream_.reset();
    data_.clear();
    pos_ = 0;
    // -1 lies before every position, so the next read searches for an LF afresh.
    lf_ = -1;
    line_ = 0;
    lineEnded_ = true;
    open_ = false;
    name_.clear();
    error_.clear();
    errorLine_ = 0;
    encoding_ = TextEncoding::Ansi;
}

// A reader that is not open counts as at its end, so a loop on atEnd stops at once after a failed
// open.
bool TextFileReader::atEnd() const { return !open_ || (pos_ >= data_.size() && (!stream_ || stream_->atEnd())); }

// Shows just the bytes already in data_. With a stream the device may still hold more.
QByteArrayView TextFileReader::unreadBytes() const
{
    if (pos_ >= data_.size())
        return {};
    return QByteArrayView(data_.constData() + pos_, data_.size() - pos_);
}

bool TextFileReader::readRawLine(QByteArray& line)
{
    QByteArrayView sicht;
    const bool gelesen = readRawView(sicht);
    // When no line could be read the view is empty, so the caller's array is emptied as well.
    line = sicht.toByteArray();
    return gelesen;
}

// The view points into the reader's own bytes. With a stream the next read may move them, so copy
// what has to last longer.
bool TextFileReader::readRawView(QByteArrayView& line) { return nextLine(line, true); }

bool TextFileReader::readLfView(QByteArrayView& line)
{
    if (!nextLine(line, false))
        return false;
    // The line is copied only when it holds a CR. The view then points to ohneCr_, which a later
    // call overwrites.
    if (line.contains('\r')) {
        ohneCr_.clear();
        ohneCr_.reserve(line.size());
        for (const char c : line)
            if (c != '\r')
                ohneCr_.append(c);
        line = ohneCr_;
    }
    return true;
}

// The one place where lines are cut. For "ab\r\ncd" the first call finds the LF at 3 and the CR at
// 2, returns "ab" and moves pos_ to 4. The second finds no LF, sets lf_ to the size 6 and returns
// "cd" with lineEnded_ false.
bool TextFileReader::nextLine(QByteArrayView& line, bool crEndsLine)
{
    line = {};
    if (!open_) {
        setError(QStringLiteral("Datei nicht geöffnet"));
        return false;
    }
    if (stream_ && !fillLine())
        return false;
    if (pos_ >= data_.size()) {
        setError(QStringLiteral("Unerwartetes Dateiende"));
        return false;
    }
    // Read through a const pointer: the bytes stay shared with the caller's.
    const char* d = data_.constData();
    const qsizetype size = data_.size();
    const char* anfang = d + pos_;
    // The line ends at the first CR or LF (or at the LF alone). The next LF
    // is kept, so that a file of lone CRs is not searched to its end for
    // every line.
    if (lf_ < pos_) {
        const void* lf = std::memchr(anfang, '\n', size_t(size - pos_));
        lf_ = lf ? static_cast<const char*>(lf) - d : size;
    }
    const void* cr = crEndsLine ? std::memchr(anfang, '\r', size_t(lf_ - pos_)) : nullptr;
    const char* ende = cr ? static_cast<const char*>(cr) : d + lf_;
    line = QByteArrayView(anfang, ende - anfang);
    pos_ = ende - d;
    lineEnded_ = pos_ < size;
    // CR LF, a lone CR and a lone LF each end one line. The order matters: in LF CR just the LF is
    // skipped, and the CR then ends an empty line of its own.
    if (pos_ < size && d[pos_] == '\r')
        ++pos_;
    if (pos_ < size && d[pos_] == '\n')
        ++pos_;
    ++line_;
    return true;
}

bool TextFileReader::readLine(QString& line)
{
    QByteArrayView bytes;
    if (!readRawView(bytes)) {
        line.clear();
        return false;
    }
    line = decodeLine(bytes, encoding_);
    return true;
}

QString TextFileReader::decode(QByteArrayView bytes) const { return decodeLine(bytes, encoding_); }

// Gives an empty string both for an empty line and for a failed read; hasError tells them apart.
QString TextFileReader::readLine()
{
    QString line;
    readLine(line);
    return line;
}

void TextFileReader::setError(const QString& reason)
{
    // The first error stays. A later one, such as the unexpected end of the file after a bad
    // header, would hide the cause.
    if (!error_.isEmpty())
        return;
    error_ = reason;
    // line_ counts the lines read so far, so an error set after a readLine names the line just
    // read, counted from 1. With no line read it is 0 and errorMessage leaves the number out.
    errorLine_ = line_;
}

QString TextFileReader::errorMessage() const
{
    if (error_.isEmpty())
        return {};
    if (errorLine_ <= 0)
        return QStringLiteral("%1: %2").arg(name_, error_);
    return QStringLiteral("%1, Zeile %2: %3").arg(name_).arg(errorLine_).arg(error_);
}

// ------------------------------------------------------------- text writing

TextFileWriter::TextFileWriter() = default;

// A writer that goes out of scope without a commit drops its temporary file and leaves the target
// alone, so an early return needs no clean-up.
TextFileWriter::~TextFileWriter() { cancel(); }

bool TextFileWriter::open(const QString& name, TextEncoding encoding, bool byteOrderMark)
{
    cancel();
    name_ = name;
    error_.clear();
    lines_ = 0;
    unmapped_ = 0;
    unmappedText_.clear();
    // Utf8OrAnsi is a choice made by looking at existing bytes. Writing has none to look at, so it
    // means UTF-8 here.
    encoding_ = encoding == TextEncoding::Utf8OrAnsi ? TextEncoding::Utf8 : encoding;
    const QFileInfo info(name);
    if (name.trimmed().isEmpty()) {
        fail(QStringLiteral("Kein Dateiname"));
        return false;
    }
    if (info.isDir()) {
        fail(QStringLiteral("Ein Ordner dieses Namens ist vorhanden"));
        return false;
    }
    if (info.exists() && readOnlyAttribute(info)) {
        fail(QStringLiteral("Die Datei ist schreibgeschützt"));
        return false;
    }
    // A link stays; the file it leads to is replaced.
    target_ = platform::replacementTarget(name);
    // No target is reported as ELOOP, the system's error for symbolic links that lead in a circle.
    if (target_.isEmpty()) {
        fail(QStringLiteral("Datei kann nicht geschrieben werden (%1)").arg(systemfehlertext(ELOOP)));
        return false;
    }
    const QString vorlage = platform::replacementTemplate(target_);
    if (vorlage.isEmpty()) {
        fail(QStringLiteral("Datei kann nicht geschrieben werden (%1)").arg(systemfehlertext(ENAMETOOLONG)));
        return false;
    }
    tempName_ = QFile::encodeName(vorlage);
    // mkstemp replaces the X's in tempName_ itself and creates the file exclusively. The finished
    // name is needed again for the rename or the unlink.
    fd_ = ::mkstemp(tempName_.data());
    if (fd_ < 0) {
        fail(QStringLiteral("Datei kann nicht geschrieben werden (%1)").arg(systemfehlertext(errno)));
        return false;
    }
    // The new file gets the old one's permissions, a new file the usual ones.
    (void)::fchmod(fd_, platform::modeForReplacement(target_));
    if (byteOrderMark && encoding_ == TextEncoding::Utf8)
        writeBytes(kUtf8Bom);
    return !hasError();
}

void TextFileWriter::openMemory(TextEncoding encoding)
{
    cancel();
    name_.clear();
    error_.clear();
    lines_ = 0;
    unmapped_ = 0;
    unmappedText_.clear();
    encoding_ = encoding == TextEncoding::Utf8OrAnsi ? TextEncoding::Utf8 : encoding;
    memory_ = true;
    speicher_ = &buffer_;
}

void TextFileWriter::openMemory(QByteArray& ziel, TextEncoding encoding)
{
    openMemory(encoding);
    // Must follow the other openMemory, which points speicher_ at the writer's own buffer. New
    // text is appended to the caller's array, which has to outlive the writing.
    speicher_ = &ziel;
}

QByteArray TextFileWriter::takeBytes()
{
    QByteArray b;
    // The swap hands the bytes over without copying and leaves buffer_ empty. When the caller gave
    // an array of its own, the bytes are there already and the result is empty.
    if (memory_ && speicher_ == &buffer_)
        b.swap(buffer_);
    memory_ = false;
    speicher_ = nullptr;
    return b;
}

bool TextFileWriter::isOpen() const { return fd_ >= 0 || memory_; }

void TextFileWriter::fail(const QString& reason)
{
    if (error_.isEmpty())
        error_ = reason;
}

// Every write asks here where its bytes go. After an error the answer is null, so later writes do
// nothing and checking the commit is enough.
QByteArray* TextFileWriter::ziel()
{
    if (memory_)
        return hasError() ? nullptr : speicher_;
    if (fd_ < 0) {
        fail(QStringLiteral("Datei nicht geöffnet"));
        return nullptr;
    }
    return hasError() ? nullptr : &buffer_;
}

void TextFileWriter::weiterreichen()
{
    // The buffer goes to the file once it holds 65536 bytes. Memory output has no file and simply
    // grows.
    if (!memory_ && buffer_.size() >= (1 << 16))
        flush();
}

void TextFileWriter::writeBytes(const QByteArray& bytes)
{
    if (QByteArray* z = ziel()) {
        *z += bytes;
        weiterreichen();
    }
}

void TextFileWriter::flush()
{
    qsizetype geschrieben = 0;
    // write may take fewer bytes than asked for, so the loop carries on from where it stopped.
    // EINTR means that a signal came in between, and the same bytes are tried again.
    while (geschrieben < buffer_.size() && !hasError()) {
        const ssize_t n = ::write(fd_, buffer_.constData() + geschrieben, size_t(buffer_.size() - geschrieben));
        if (n > 0)
            geschrieben += n;
        else if (n < 0 && errno != EINTR)
            fail(QStringLiteral("Fehler beim Schreiben (%1)").arg(systemfehlertext(errno)));
    }
    // Emptied after an error too: the temporary file is then incomplete and finish removes it.
    buffer_.clear();
}

void TextFileWriter::anhaengen(QByteArray& z, const QString& text, bool zeile)
{
    const qsizetype anfang = z.size();
    // A line of ASCII characters other than CR and LF is its own bytes in
    // every encoding: nothing to map, count or replace.
    if (zeile && encoding_ != TextEncoding::Utf8 && encoding_ != TextEncoding::Utf8OrAnsi) {
        const auto* q = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n && q[i] < 0x80 && q[i] != u'\r' && q[i] != u'\n')
            ++i;
        if (i == n) {
            // Two bytes more than the text, for CR LF: "ab" adds 4 bytes in a single resize.
            z.resize(anfang + n + 2);
            char* p = z.data() + anfang;
            for (qsizetype k = 0; k < n; ++k)
                p[k] = char(q[k]);
            p[n] = '\r';
            p[n + 1] = '\n';
            return;
        }
    }
    switch (encoding_) {
    case TextEncoding::Ansi:
        platform::appendCp1252(z, text);
        break;
    case TextEncoding::Oem:
        platform::appendCp850(z, text);
        break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8OrAnsi:
        z += text.toUtf8();
        break;
    }
    const QByteArrayView neu = QByteArrayView(z).sliced(anfang);
    if (encoding_ == TextEncoding::Ansi || encoding_ == TextEncoding::Oem) {
        // A character without a place in the code page shows up as "?". The question marks the
        // text had itself are taken off: a Cyrillic letter followed by "?" gives two in the bytes
        // and one in the text, so one was lost.
        const int ohne = int(neu.count('?') - text.count(QLatin1Char('?')));
        unmapped_ += ohne;
        if (ohne > 0)
            ohneplatzmerken(text, neu, unmappedText_);
    }
    // One call must give exactly one line, or a reader that goes by line numbers would get out of
    // step. "a\nb" is therefore written as "a b" and CR LF.
    if (zeile) {
        // Only a CR or LF of the text gives those bytes in any of the code
        // pages, so the text's line breaks are found in its bytes.
        if (neu.contains('\r') || neu.contains('\n'))
            for (char* p = z.data() + anfang, *e = z.data() + z.size(); p < e; ++p)
                if (*p == '\r' || *p == '\n')
                    *p = ' ';
        z += "\r\n";
    }
}

QString ohneplatzhinweis(const QString& zeichen)
{
    return QStringLiteral("Die Datei kann diese Zeichen nicht aufnehmen:|") + zeichen +
           QStringLiteral("|Sie wurden durch ? ersetzt.|");
}

void ohneplatzmerken(const QString& text, QByteArrayView bytes, QString& merker)
{
    // Compares position by position, which holds as long as one UTF-16 unit gives one byte, as in
    // the two code pages.
    const qsizetype n = std::min(text.size(), bytes.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (bytes[i] != '?' || text[i] == QLatin1Char('?') || merker.size() >= kOhneplatzMax)
            continue;
        // A character beyond the 16-bit units stands with its second half.
        const QString zeichen = text.mid(i, text[i].isHighSurrogate() && i + 1 < n ? 2 : 1);
        // The text keeps each character once. The second half of a surrogate pair is looked at as
        // well, but it is already contained in the pair added just before.
        if (!merker.contains(zeichen))
            merker += zeichen;
    }
}

void TextFileWriter::write(const QString& text)
{
    if (QByteArray* z = ziel()) {
        anhaengen(*z, text, false);
        weiterreichen();
    }
}

// For bytes that go out without anhaengen: a CR LF inside them becomes two blanks, so the length
// stays the same.
QByteArray einezeile(QByteArray bytes)
{
    if (bytes.contains('\r') || bytes.contains('\n'))
        bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

void TextFileWriter::writeLine(const QString& line)
{
    QByteArray* z = ziel();
    if (!z)
        return;
    anhaengen(*z, line, true);
    weiterreichen();
    if (!hasError())
        ++lines_;
}

// Copies the bytes as they are, with no mapping and no replacing of line breaks. The caller must
// pass ASCII without CR or LF.
void TextFileWriter::writeAsciiLine(QByteArrayView line)
{
    QByteArray* z = ziel();
    if (!z)
        return;
    // One step for the line and its end.
    const qsizetype anfang = z->size();
    z->resize(anfang + line.size() + 2);
    char* p = z->data() + anfang;
    if (!line.isEmpty())
        std::memcpy(p, line.data(), size_t(line.size()));
    p[line.size()] = '\r';
    p[line.size() + 1] = '\n';
    weiterreichen();
    ++lines_;
}

bool TextFileWriter::commit() { return finish(true); }

bool TextFileWriter::commitUnsynced() { return finish(false); }

bool TextFileWriter::finish(bool sync)
{
    // Memory output has nothing to move into place. It stays open, and takeBytes fetches the bytes
    // afterwards.
    if (memory_)
        return !hasError();
    if (fd_ < 0) {
        fail(QStringLiteral("Datei nicht geöffnet"));
        return false;
    }
    if (!hasError())
        flush();
    // The data reach the disk before the name moves to them, so that a
    // crash or a power cut leaves either the old or the new file.
    if (sync && !hasError() && ::fsync(fd_) != 0)
        fail(QStringLiteral("Fehler beim Schreiben (%1)").arg(systemfehlertext(errno)));
    if (::close(fd_) != 0 && !hasError())
        fail(QStringLiteral("Fehler beim Schreiben (%1)").arg(systemfehlertext(errno)));
    // Marks the file as finished, so a later cancel or the destructor neither closes the
    // descriptor again nor deletes anything under the temporary name.
    fd_ = -1;
    const QByteArray ziel = QFile::encodeName(target_);
    // rename puts the new file in the old one's place in one step, so other programs see either
    // the old content or the complete new one.
    if (!hasError() && ::rename(tempName_.constData(), ziel.constData()) != 0)
        fail(QStringLiteral("Datei kann nicht gespeichert werden (%1)").arg(systemfehlertext(errno)));
    if (hasError()) {
        ::unlink(tempName_.constData());
        return false;
    }
    // The folder's entry too (a failure here loses nothing already written).
    if (!sync)
        return true;
    const int ordner = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(), O_RDONLY);
    if (ordner >= 0) {
        (void)::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

void TextFileWriter::cancel()
{
    if (memory_) {
        // The caller's bytes stay as they are.
        memory_ = false;
        speicher_ = nullptr;
        buffer_.clear();
        return;
    }
    if (fd_ < 0)
        return;
    ::close(fd_);
    // error_ is left alone, so the reason for a failure can still be asked for after cancelling.
    fd_ = -1;
    buffer_.clear();
    ::unlink(tempName_.constData()); // the target stays as it was
}

// ----------------------------------------------------------- tests on files

bool dateivorhanden(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    // isFile follows links, so a link to a file counts; a folder or a link that leads nowhere does
    // not.
    return QFileInfo(name).isFile();
}

bool dateibeschreibbar(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QFileInfo info(name);
    if (!info.exists() || readOnlyAttribute(info))
        return false;
    // Sets the permissions to what they already are. This changes nothing, but the system allows
    // it just to the file's owner or a privileged user, so it tests for that and opens nothing.
    return QFile::setPermissions(name, QFile::permissions(name));
}

// ------------------------------------------------------------------ opening

bool oeffnetextlesen(TextFileReader& datei, const QString& name, int modus, TextEncoding encoding)
{
    if (datei.open(name, encoding)) {
        letzterlesepfad = withSlash(QFileInfo(name).absolutePath());
        return true;
    }
    letzterlesepfad.clear();
    // close would clear the error, so with modus 1 the reader is left as it is and errorMessage
    // still gives the reason.
    if (modus != 1)
        datei.close();
    return false;
}

bool oeffnedateilesen(QFile& datei, const QString& name)
{
    if (datei.isOpen())
        datei.close();
    datei.setFileName(name);
    if (QFileInfo(name).isDir())
        return false;
    return datei.open(QIODevice::ReadOnly);
}

bool oeffnetextschreiben(TextFileWriter& datei, const QString& name, TextEncoding encoding,
                         bool byteOrderMark)
{
    if (datei.open(name, encoding, byteOrderMark))
        return true;
    // A failed open gets one second try. The error reported afterwards is that of the second.
    datei.cancel();
    return datei.open(name, encoding, byteOrderMark);
}

// ------------------------------------------------------------------ folders

QString holewindowsverzeichnis()
{
    return windowsverzeichnis.isEmpty() ? QStringLiteral("/etc/") : withSlash(windowsverzeichnis);
}

QString holeaktuellesverzeichnis() { return platform::startFolder(); }

QString holeprogrammverzeichnis() { return platform::programFolder(); }

// Has no closing slash, unlike the result of holewindowsverzeichnis; a caller who appends a name
// must add it.
QString holesystemverzeichnis() { return QStringLiteral("/usr/lib"); }

QString holetempverzeichnis() { return platform::privateTempFolder(); }

bool tempverzeichnisvorhanden() { return platform::hasPrivateTempFolder(); }

namespace
{

// The name the folder holds for `element`: the element itself when it exists
// so spelt, else the one entry that matches it ignoring case (the first in
// name order when several do), else empty. Only a miss reads the folder, and
// it reads it unsorted: of the matching entries the smallest in name order
// is kept, which is the one a listing sorted by name gives first.
QString storedElement(const QString& folder, const QString& element)
{
    // Both exist in every folder, so the test below would accept them and the walk would leave the
    // stored names.
    if (element == QLatin1String(".") || element == QLatin1String(".."))
        return {};
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(element)))
        return element;
    QString first;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        // isNull marks that nothing has matched yet. With "Plan.txt" and "plan.TXT" present, a
        // search for "PLAN.txt" gives "Plan.txt", as "P" sorts before "p".
        if (entry.compare(element, Qt::CaseInsensitive) == 0 && (first.isNull() || entry < first))
            first = entry;
    }
    return first;
}

// Walks `path` after its first `keep` characters element by element.
QString longForm(const QString& path, qsizetype keep)
{
    QString result = path.left(keep);
    qsizetype pos = keep;
    // For "/Home/neu/x" with keep 1, a stored "home" turns the result into "/home/". If "neu" does
    // not exist, the rest "neu/x" is added as given, so a path that is yet to be created keeps its
    // spelling.
    while (pos < path.size()) {
        qsizetype end = path.indexOf(QLatin1Char('/'), pos);
        const bool last = end < 0;
        if (last)
            end = path.size();
        const QString element = path.mid(pos, end - pos);
        const QString stored = element.isEmpty()
                                   ? QString()
                                   : storedElement(result.isEmpty() ? QStringLiteral("/") : result, element);
        if (stored.isEmpty()) {
            result += path.mid(pos);
            return result;
        }
        result += stored;
        if (!last)
            result += QLatin1Char('/');
        pos = end + 1;
    }
    return result;
}

QString absoluteForm(const QString& name)
{
    if (name.isEmpty())
        return name;
    // A relative name is taken from the start folder, not from the folder the process is in at the
    // moment.
    return QDir::cleanPath(QDir(platform::startFolder()).absoluteFilePath(name));
}

} // namespace

QString langerdateiname(const QString& name)
{
    const QString path = absoluteForm(name);
    return longForm(path, path.startsWith(QLatin1Char('/')) ? 1 : 0);
}

QString langerpfadname(const QString& name)
{
    // Cleaning would merge the two slashes that start a network share.
    const bool share = name.startsWith(QLatin1String("//"));
    const QString path = share ? QLatin1Char('/') + QDir::cleanPath(name) : absoluteForm(name);
    qsizetype keep = path.startsWith(QLatin1Char('/')) ? 1 : 0;
    if (share) {
        // A network share "//server/share/" is kept as given.
        const qsizetype server = path.indexOf(QLatin1Char('/'), 2);
        const qsizetype share = server < 0 ? -1 : path.indexOf(QLatin1Char('/'), server + 1);
        // For "//server/share/x" the slashes found are at 8 and 14, so the first 15 characters
        // stay and the walk begins at "x". Without a slash after the share name the whole path is
        // kept.
        keep = share < 0 ? path.size() : share + 1;
    }
    return longForm(path, keep);
}

// ------------------------------------------------------------- stored paths

qsizetype lastPathDelimiter(const QString& path)
{
    // Gives -1 when there is no delimiter. The + 1 in folderPart and filePart then makes the
    // folder empty and the file the whole text; "C:\Daten\plan.txt" has its last one at 8 and
    // splits into "C:\Daten\" and "plan.txt".
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

QString folderPart(const QString& path) { return path.left(lastPathDelimiter(path) + 1); }

QString filePart(const QString& path) { return path.mid(lastPathDelimiter(path) + 1); }

QString extensionPart(const QString& path)
{
    // The dot is looked for in the file part, so one in a folder name does not count: "a.b/c" has
    // no extension. "x.tar.gz" gives ".gz".
    const QString name = filePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    // The folder's own style decides: "C:\Daten" gets a backslash, while a folder with both kinds
    // or with neither gets "/".
    const bool windows = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    return folder + QLatin1Char(windows ? '\\' : '/') + name;
}

// ------------------------------------------------------ program's own files

QString findFileInFolder(const QString& folder, const QString& relativeName)
{
    if (folder.isEmpty() || relativeName.isEmpty())
        return {};
    QString name = relativeName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return {};
    const QStringList elements = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (elements.isEmpty())
        return {};
    // The folder itself is taken as spelt; ignoring case applies to the elements below it.
    QString current = withSlash(folder);
    for (int i = 0; i < elements.size(); ++i) {
        const QString& element = elements[i];
        // Refusing these keeps the result below the given folder. The check for a leading slash
        // above serves the same end.
        if (element == QLatin1String("..") || element == QLatin1String("."))
            return {};
        const QString stored = storedElement(current, element);
        if (stored.isEmpty())
            return {};
        current += stored;
        const QFileInfo info(current);
        // An element in the middle must be a folder and the last one a file. A matching entry of
        // the wrong kind ends the search; no other spelling is tried.
        if (i + 1 < elements.size()) {
            if (!info.isDir())
                return {};
            current += QLatin1Char('/');
        } else if (!info.isFile()) {
            return {};
        }
    }
    return current;
}

QString findProgramFile(const QString& relativeName)
{
    // A file in the configuration folder takes precedence over the one of the same name in the
    // data folder.
    const QString own = findFileInFolder(platform::configFolder(), relativeName);
    if (!own.isEmpty())
        return own;
    return findFileInFolder(platform::dataFolder(), relativeName);
}

bool textdateischreiben(const QString& name, const std::function<void(TextFileWriter&)>& inhalt, QString& fehler,
                        TextEncoding encoding, QString* ohneplatz)
{
    TextFileWriter datei;
    if (!oeffnetextschreiben(datei, name, encoding)) {
        fehler = datei.errorString();
        return false;
    }
    inhalt(datei);
    // inhalt need not check its writes, as the first error comes out here. fehler is set on
    // failure, ohneplatz on success.
    if (!datei.commit()) {
        fehler = datei.errorString();
        return false;
    }
    if (ohneplatz)
        *ohneplatz = datei.unmappedText();
    return true;
}

bool zeilenschreiben(const QString& name, const QStringList& zeilen, QString* ohneplatz)
{
    TextFileWriter w;
    if (!w.open(name))
        return false;
    for (const QString& z : zeilen)
        w.writeLine(z);
    if (!w.commit())
        return false;
    if (ohneplatz)
        *ohneplatz = w.unmappedText();
    return true;
}

QStringList zeilenlesen(const QString& name, qsizetype hoechstens)
{
    TextFileReader r;
    QStringList zeilen;
    if (r.open(name)) {
        QString s;
        // The limit is tested before reading, so with hoechstens 0 nothing is read. An unreadable
        // file gives an empty list, the same as an empty one.
        while (zeilen.size() < hoechstens && r.readLine(s))
            zeilen << s;
    }
    return zeilen;
}

bool kenndateioeffnen(TextFileReader& datei, const QString& name, const QString& kennung, qint32& anzahl)
{
    // modus 1 keeps the reader's error after a failed open, so the caller can show errorMessage in
    // either case.
    return oeffnetextlesen(datei, name, 1) && kenndateikopf(datei, kennung, anzahl);
}

bool kenndateikopf(TextFileReader& datei, const QString& kennung, qint32& anzahl)
{
    // The first line must equal kennung exactly and the second must hold a count of 0 or more.
    // After success the reader stands on the third line.
    const QString erste = datei.readLine();
    if (erste != kennung) {
        // A failed read has already set its own reason, for example an unexpected end of the file,
        // and that one is kept.
        if (!datei.hasError())
            datei.setError(kennungerwartet(erste));
        return false;
    }
    if (!parseFileInt(datei.readLine(), anzahl) || anzahl < 0) {
        datei.setError(QStringLiteral("Ungültige Anzahl"));
        return false;
    }
    return true;
}

QString systemfehlertext(int fehlernummer)
{
    for (const Dateifehler& f : kDateifehler)
        if (f.nummer == fehlernummer)
            return QString::fromUtf8(f.text);
    // Numbers outside the table get the system's words, in the language of the process's locale.
    return QString::fromLocal8Bit(std::strerror(fehlernummer));
}

QString dateifehlertext(const QString& systemtext)
{
    const QString text = systemtext.trimmed();
    // Works back from the wording to the table's entry, comparing both with the system's own text
    // and with the English one. A text that matches neither, and is not the folder message below,
    // is returned as it came, without outer blanks.
    for (const Dateifehler& f : kDateifehler)
        if (text == QString::fromLocal8Bit(std::strerror(f.nummer)) ||
            (f.englisch && text == QLatin1String(f.englisch)))
            return QString::fromUtf8(f.text);
    // Qt's own words for opening a folder, in Qt's language or untranslated.
    static const char* const ordner = "file to open is a directory";
    if (text == QLatin1String(ordner) || text == QCoreApplication::translate("QIODevice", ordner))
        return systemfehlertext(EISDIR);
    return text;
}

QString dateifehlertext(const QFileDevice& datei) { return dateifehlertext(datei.errorString()); }
