#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Zip archives made for the tests with libzip, bad ones included.
namespace ZipFixture {

struct Member {
    QString name;
    QByteArray bytes;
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

// The archive's bytes, and the same written back, for damaging them.
QByteArray bytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace ZipFixture
