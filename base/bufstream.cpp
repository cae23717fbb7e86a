#include "base/bufstream.h"

#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

tbufstream::tbufstream(const QString& aname, quint16 art, quint16) : name(aname)
{
    QIODevice::OpenMode mode;
    neu_ = art == artneu;
    QString vorlage;
    if (neu_) {
        // A symbolic link stays and its file is replaced; the part file is
        // written in that file's folder so that the rename stays there.
        ziel_ = platform::replacementTarget(aname);
        vorlage = platform::replacementTemplate(ziel_);
        auto teil = std::make_unique<QTemporaryFile>(vorlage);
        teil->setAutoRemove(false);
        file_ = std::move(teil);
    } else {
        file_ = std::make_unique<QFile>(aname);
    }
    switch (art) {
    case artneu:
        mode = QIODevice::WriteOnly;
        break;
    case artlesen:
        mode = QIODevice::ReadOnly | QIODevice::ExistingOnly;
        break;
    case artschreiben:
        // Read-write, so that an existing file is not truncated.
        mode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
        break;
    default:
        status = statusfehler;
        return;
    }
    // A write-protected file is not replaced, although its folder would allow it.
    const bool gesperrt = neu_ && (vorlage.isEmpty() || QFileInfo(ziel_).isDir() ||
                                   (QFileInfo::exists(ziel_) && !QFileInfo(ziel_).isWritable()));
    if (aname.isEmpty() || gesperrt || !file_->open(mode)) {
        status = statusfehler;
        schreibfehler_ = true;
        return;
    }
    // The part file is private; the result gets the permissions of the file
    // it replaces, or those of any new file.
    if (neu_)
        (void)::fchmod(file_->handle(), platform::modeForReplacement(ziel_));
}

tbufstream::~tbufstream() { schliessen(); }

bool tbufstream::schliessen()
{
    if (geschlossen_)
        return status == statusok;
    geschlossen_ = true;
    if (!file_->isOpen())
        return false;
    if (!neu_) {
        // Writes into an existing file are buffered: what the disk refuses
        // shows only when the buffer goes out.
        const bool schreibend = file_->isWritable();
        bool ok = !schreibend || (!schreibfehler_ && file_->flush());
        file_->close();
        ok = ok && (!schreibend || file_->error() == QFileDevice::NoError);
        if (!ok)
            status = statusfehler;
        return status == statusok;
    }
    // The data reach the disk before the name moves to them, so that a
    // crash leaves either the old or the new file.
    const QByteArray teil = QFile::encodeName(file_->fileName());
    bool ok = !schreibfehler_ && file_->flush() && ::fsync(file_->handle()) == 0;
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError &&
         ::rename(teil.constData(), QFile::encodeName(ziel_).constData()) == 0;
    if (!ok) {
        ::unlink(teil.constData()); // the file that was there stays
        status = statusfehler;
        return false;
    }
    return status == statusok;
}

qint32 tbufstream::write(const void* a, qint32 bytegroesse)
{
    if (!file_->isOpen() || !a || bytegroesse < 0 || !file_->isWritable()) {
        status = statusfehler;
        schreibfehler_ = true;
        return 0;
    }
    const qint64 n = file_->write(static_cast<const char*>(a), bytegroesse);
    if (n != bytegroesse) {
        status = statusfehler;
        schreibfehler_ = true;
    }
    return n < 0 ? 0 : qint32(n);
}

qint32 tbufstream::intwrite(qint32 into)
{
    const qint32 le = qToLittleEndian(into);
    return write(&le, 4);
}

qint32 tbufstream::doubwrite(double doub)
{
    quint64 bits = 0;
    std::memcpy(&bits, &doub, 8);
    const quint64 le = qToLittleEndian(bits);
    return write(&le, 8);
}

qint32 tbufstream::read(void* a, qint32 bytegroesse)
{
    if (!file_->isOpen() || !a || bytegroesse < 0 || !file_->isReadable()) {
        status = statusfehler;
        return 0;
    }
    const qint64 n = file_->read(static_cast<char*>(a), bytegroesse);
    if (n != bytegroesse)
        status = statusfehler;
    return n < 0 ? 0 : qint32(n);
}

qint32 tbufstream::intread(qint32& into)
{
    unsigned char b[4] = {};
    const qint32 n = read(b, 4);
    if (n == 4)
        into = qFromLittleEndian<qint32>(b);
    return n;
}

qint32 tbufstream::intread2(qint32& into)
{
    unsigned char b[2] = {};
    const qint32 n = read(b, 2);
    if (n == 2)
        into = qFromLittleEndian<qint16>(b);
    return n;
}

qint32 tbufstream::doubread(double& doub)
{
    unsigned char b[8] = {};
    const qint32 n = read(b, 8);
    if (n == 8) {
        const quint64 bits = qFromLittleEndian<quint64>(b);
        std::memcpy(&doub, &bits, 8);
    }
    return n;
}

qint32 tbufstream::getposition() const
{
    return file_->isOpen() ? qint32(file_->pos()) : 0;
}

bool tbufstream::setposition(qint32 newpos)
{
    return file_->isOpen() && newpos >= 0 && file_->seek(newpos);
}

bool tbufstream::settoende()
{
    return file_->isOpen() && file_->seek(file_->size());
}
