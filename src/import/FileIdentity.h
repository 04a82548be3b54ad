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
