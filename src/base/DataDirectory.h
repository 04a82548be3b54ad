#pragma once

#include <QString>

// The directory the program works in: that of its database, its explanation,
// the CSV file of a refresh and the files a refresh leaves.
namespace DataDirectory {

// Where the delivered Zanfirel.mdb and Zanfirel.rtf are installed, relative
// to the directory of the program: ../share/zanfirel.
QString deliveredBeside(const QString& programDirectory);

// Started in a directory that holds a database, or the compacted copy that an
// interrupted refresh leaves in its place, the program works there, as it
// always has. Otherwise it works in the user's data directory: made where
// missing, given a copy of each delivered file it lacks (never overwriting
// one), and made the working directory. Returns the directory the program
// works in; when the user's directory cannot be made or entered, that is the
// directory it was started in. When the user's directory cannot be used (it
// cannot be made or entered, cannot be written, or the delivered database
// cannot be copied into it), problem is set to a text that says which
// directory and why; otherwise it is emptied.
QString enter(const QString& userDirectory, const QString& deliveredDirectory,
              QString* problem = nullptr);

} // namespace DataDirectory
