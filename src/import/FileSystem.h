#pragma once

#include <QString>
#include <functional>

// The file operations of the refresh. Names match regardless of letter case,
// so "Zanfirel.BAK" finds a file "Zanfirel.Bak" on disk.
namespace FileSystem {

bool exists(const QString& path);
// Deletes the file; an error when it is missing or cannot be deleted.
void deleteFile(const QString& path);
// Deletes the file at once, but gives its space back only when this is
// destroyed, and then on a thread of its own: freeing the blocks of a large
// file takes a while, and every directory sync until it is done would wait for
// it. Errors as for deleteFile.
class DeletedFile {
public:
    explicit DeletedFile(const QString& path);
    ~DeletedFile();
    DeletedFile(const DeletedFile&) = delete;
    DeletedFile& operator=(const DeletedFile&) = delete;

private:
    // Holds the file itself, not opened; -1 where it could not be held, and
    // its space was given back at the deletion.
    int held_ = -1;
};

// Renames the file, refusing a target that already exists: the check and the
// rename are one step, so no other file can be overwritten in between.
void rename(const QString& from, const QString& to);

// Tests only: called before each rename, so that a test can make a rename fail
// the way a disk can. An empty hook does nothing.
void setRenameHook(std::function<void(const QString& from, const QString& to)> hook);

} // namespace FileSystem
