#pragma once

#include "answer/PostalData.h"
#include "db/Database.h"

#include <QString>
#include <memory>

// Which database the command reads: the file given, else the one the desktop
// program works on when started from the menu, else the delivered one. The
// command seeds nothing: where the program would first copy the delivered
// file into the user's directory, the delivered file itself is read.
namespace DatabaseChoice {

struct Places {
    // The directory the menu starts the program in (the home directory):
    // the program works there when it holds a database.
    QString menuStart;
    // The user's data directory, where the program works otherwise.
    QString user;
    // The delivered files, ../share/zanfirel beside the program.
    QString delivered;
};

// The directory of the database the program works on: the first of the
// menu's start and the user's directory that holds Zanfirel.mdb, or the
// Zanfirel.New a refresh swaps in for it, as the program tells; empty when
// neither does.
QString programDirectory(const Places& places);

// The data of the file given, or else of the program's database, or else of
// the delivered one; `file` says which file was read, or the one that could
// not be. While a refresh swaps the program's file, between its renames, the
// compacted Zanfirel.New is the database and is read instead; a file renamed
// away while it is being opened is looked for again. Each is read through a
// copy in memory, so that the command never writes a file nor holds it
// against a refresh, waiting for a lock held on it as `wait` says. Throws
// AppError.
std::unique_ptr<PostalData> read(const QString& given, const Places& places, QString& file,
                                 const LockWait& wait = {});

// The same file, copied into memory as it is, for what the command reads of
// it besides the postal data.
Database openSnapshot(const QString& given, const Places& places, QString& file,
                      const LockWait& wait = {});

} // namespace DatabaseChoice
