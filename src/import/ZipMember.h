#pragma once

#include "import/ByteSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// The CSV member of a zip archive, read through libzip and inflated as it is
// read, so that nothing is unpacked to disk.
namespace ZipMember {

// No postal file comes near this; a member that would inflate past it is
// refused, by its declared size before reading and by the bytes inflated.
inline constexpr qint64 maxInflatedBytes = qint64(256) << 20;

// True when the bytes begin as a zip archive does, with a member's header or,
// for an archive without members, the end record: a download that stopped
// early is still told by them, whatever its name.
bool beginsAsArchive(QByteArrayView firstBytes);
// The bytes that tell it.
inline constexpr qsizetype signatureBytes = 4;

// Which member to read, from the names of the archive's members in order: the
// one CSV member, or, among several, the one whose name is that of a postal
// file (KEN_ALL.CSV, utf_ken_all.csv, JIGYOSYO.CSV, in any letter case).
struct Choice {
    enum class Problem { None, NoCsv, NoneKnown, SeveralKnown };
    qsizetype index = -1;
    Problem problem = Problem::None;
};
Choice choose(const QStringList& names);

// The chosen member of the archive at path, ready to read; shown is the name
// that the errors give for the archive. A damaged or encrypted archive, one
// without a member to choose and a member larger than the bound are each an
// AppError that names the archive.
struct Opened {
    std::unique_ptr<ByteSource> source;
    QString member;
    // The member's last change as the archive records it, in local time;
    // invalid where it records none. For Japan Post's archives it is the day
    // the data was made.
    QDateTime modified;
};
Opened open(const QString& path, const QString& shown, qint64 maxBytes = maxInflatedBytes);
// The same for an archive whose bytes are in memory; they must outlive the
// source.
Opened open(const void* data, size_t size, const QString& shown,
            qint64 maxBytes = maxInflatedBytes);

// The whole of the chosen member of the archive at path, inflated into
// memory, with the bound and the errors of open().
QByteArray readAll(const QString& path, const QString& shown);

} // namespace ZipMember
