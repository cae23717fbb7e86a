#include "base/bufstream.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

tbufstream::tbufstream(const QString& aname, quint16 art, quint16) : name(aname)
{
    QIODevice::OpenMode mode;
    neu_ = art == artneu;
    if (neu_)
        file_ = std::make_unique<QSaveFile>(aname);
    else
        file_ = std::make_unique<QFile>(aname);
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
    if (aname.isEmpty() || !file_->open(mode)) {
        status = statusfehler;
        schreibfehler_ = true;
    }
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
        file_->close();
        return status == statusok;
    }
    auto& neu = static_cast<QSaveFile&>(*file_);
    if (schreibfehler_) {
        neu.cancelWriting();
        neu.commit(); // removes the file written beside the target
        return false;
    }
    if (!neu.commit())
        status = statusfehler;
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
