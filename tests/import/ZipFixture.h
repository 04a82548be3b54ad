#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// Zip archives made for the tests with libzip, bad ones included.
namespace ZipFixture {

struct Member {
    QString name;
    QByteArray bytes;
    // The member's last change as the archive records it; libzip's own
    // (the time of writing) where it is not given.
    QDateTime modified = QDateTime();
};

// An archive of the members, deflated; with a password, each is encrypted.
void write(const QString& path, const std::vector<Member>& members, const char* password = nullptr);

// An archive of one member of size bytes that repeat the pattern; the bytes
// are made as they are compressed and never held whole.
void writeRepeated(const QString& path, const QString& name, const QByteArray& pattern,
                   qint64 size);

// Declares a false inflated size for every member, in the local and the
// central headers alike, as a zip bomb does.
void falsifySizes(const QString& path, quint32 size);

// An archive made byte by byte, its members stored as they are, for the forms
// that libzip does not write: names given as raw bytes, marked as UTF-8 or
// not, and sizes given in a descriptor after the data instead of before.
struct RawMember {
    QByteArray name;
    QByteArray bytes;
    bool utf8Name = false;
};
QByteArray handMade(const std::vector<RawMember>& members, bool sizesAfterData = false);

// The archive's bytes, and the same written back, for damaging them.
QByteArray bytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace ZipFixture
