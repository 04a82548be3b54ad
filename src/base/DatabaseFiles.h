#pragma once

#include <QString>

// The names of the database files and of the explanation document in the
// working directory.
namespace DatabaseFiles {

// The database the program works on.
inline QString database() {
    return QStringLiteral("Zanfirel.mdb");
}
// The compacted copy a refresh makes, until it takes the database's place.
inline QString compacted() {
    return QStringLiteral("Zanfirel.New");
}
// The backup: after a refresh, the refreshed database before its compaction.
inline QString backup() {
    return QStringLiteral("Zanfirel.Bak");
}
// The backup as the deletion of an old one spells it. Names match regardless
// of case, so both spellings name the same file.
inline QString oldBackup() {
    return QStringLiteral("Zanfirel.BAK");
}

// The explanation document the explanation window shows.
inline QString explanation() {
    return QStringLiteral("Zanfirel.rtf");
}

} // namespace DatabaseFiles
