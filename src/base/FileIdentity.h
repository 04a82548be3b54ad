#pragma once

#include <QString>
#include <QtGlobal>

// Which file a name stands for: a file renamed into the name's place is
// another file, whatever it holds. A file kept open cannot hand its identity
// to a new one, since its inode stays in use.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;

    // The file the path names, matched regardless of case; links followed.
    static FileIdentity of(const QString& path);
    bool operator==(const FileIdentity&) const = default;
};

// A file as it stands now: which file, its size and its last change. Written
// in place, a file keeps its identity but not its version; a reader that does
// not keep the file open tells by it also a new file given a freed inode.
struct FileVersion {
    FileIdentity identity;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    static FileVersion of(const QString& path);
    bool operator==(const FileVersion&) const = default;
};
