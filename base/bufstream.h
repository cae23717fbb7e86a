#pragma once
// The file stream of the binary plot file: typed little-endian writes and
// reads of 32-bit integers and doubles. It never lets an error escape: every
// failure is recorded in `status` (2 ok, 8 an error happened, and once 8 it
// stays 8), and a stream whose file could not be opened transfers 0 bytes.
// A new file is written beside its target and takes the target's name only
// when it is closed with every write done: a failed output keeps the file
// that was there.
#include <QFileDevice>
#include <QString>
#include <QtGlobal>

#include <memory>

class tbufstream {
public:
    static constexpr qint32 statusok = 2;     ///< no error so far
    static constexpr qint32 statusfehler = 8; ///< an error happened
    static constexpr quint16 artneu = 1;       ///< create (replace) for writing, see the file comment
    static constexpr quint16 artlesen = 4;     ///< open an existing file for reading
    static constexpr quint16 artschreiben = 16; ///< open an existing file for writing

    /// Opens the file as `art` says (1, 4 or 16), positioned at its start;
    /// `status` is 8 when it cannot be opened. `nbytes` has no effect.
    tbufstream(const QString& aname, quint16 art, quint16 nbytes = 1024);
    tbufstream(const tbufstream&) = delete;
    tbufstream& operator=(const tbufstream&) = delete;
    /// Closes the file (schliessen).
    ~tbufstream();

    /// Closes the file. A new file takes its target's name only when every
    /// write went through; true when no error happened (for a new file: it
    /// now stands there complete). Later calls change nothing.
    bool schliessen();

    qint32 status = statusok; ///< 2 ok, 8 after any error
    QString name;             ///< the file name given at creation

    /// Writes bytegroesse bytes from a; the number written (0 on failure).
    qint32 write(const void* a, qint32 bytegroesse);
    /// Writes the 4 bytes of the integer, little-endian.
    qint32 intwrite(qint32 into);
    /// Writes the 8 bytes of the double, little-endian IEEE 754.
    qint32 doubwrite(double doub);
    /// Reads up to bytegroesse bytes into a; fewer than asked sets status 8.
    qint32 read(void* a, qint32 bytegroesse);
    /// Reads 4 bytes into the integer.
    qint32 intread(qint32& into);
    /// Reads 2 bytes as a signed 16-bit value, sign-extended.
    qint32 intread2(qint32& into);
    /// Reads 8 bytes into the double.
    qint32 doubread(double& doub);
    /// Current position in bytes from the start.
    qint32 getposition() const;
    /// Moves to byte newpos from the start; false when that fails.
    bool setposition(qint32 newpos);
    /// Moves to the end of the file; false when that fails.
    bool settoende();

private:
    std::unique_ptr<QFileDevice> file_; ///< the part file beside the target for a new file, else the file
    QString ziel_;                      ///< for a new file: the file it replaces when closed
    bool neu_ = false;                  ///< the file is new (artneu)
    bool schreibfehler_ = false;        ///< the file could not be opened or a write failed
    bool geschlossen_ = false;
};
