#include "import/FileSystem.h"

#include "base/AppError.h"
#include "base/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace FileSystem {

namespace {

[[noreturn]] void fail(int error, const QString& path) {
    switch (error) {
    case ENOENT:
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    case EEXIST:
    case ENOTEMPTY:
        throw AppError(ErrorNumber::FileAlreadyExists,
                       QStringLiteral("ファイル '%1' は既に存在します。").arg(path));
    case EACCES:
    case EPERM:
    case EROFS:
        throw AppError(
            ErrorNumber::PermissionDenied,
            QStringLiteral("ファイル '%1' への書き込みが許可されていません。").arg(path));
    default:
        throw AppError(ErrorNumber::PathFileAccessError,
                       QStringLiteral("ファイル '%1' を操作できません。(%2)")
                           .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

// The bytes by which the system reaches the file: a file of the working
// directory by its name alone, so that a directory whose name is no valid
// UTF-8 is reached too.
QByteArray systemName(const QString& path) {
    return QFile::encodeName(FileNames::local(path));
}

std::function<void(const QString&, const QString&)>& renameHook() {
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

// Makes a rename into the directory durable: the file's data is already on
// disk, but its new name is only once the directory itself is synced. A file
// system that cannot sync a directory keeps the rename as it is.
void syncDirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray(".") : path.left(slash == 0 ? 1 : slash);
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void setRenameHook(std::function<void(const QString& from, const QString& to)> hook) {
    renameHook() = std::move(hook);
}

bool exists(const QString& path) {
    const QFileInfo info(FileNames::local(FileNames::resolve(path)));
    return info.exists() || info.isSymLink();
}

namespace {

// The system's name of a file to delete; a directory is refused.
QByteArray deletableName(const QString& path) {
    const QString resolved = FileNames::resolve(path);
    if (QFileInfo(FileNames::local(resolved)).isDir())
        fail(EISDIR, path);
    return systemName(resolved);
}

} // namespace

void deleteFile(const QString& path) {
    if (::unlink(deletableName(path).constData()) != 0)
        fail(errno, path);
}

DeletedFile::DeletedFile(const QString& path) {
    const QByteArray name = deletableName(path);
    // A path descriptor opens nothing, not even a device, and holds a link
    // itself, not what it leads to.
    held_ = ::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (::unlink(name.constData()) != 0) {
        const int error = errno;
        if (held_ >= 0)
            ::close(held_);
        fail(error, path);
    }
}

DeletedFile::~DeletedFile() {
    if (held_ < 0)
        return;
    try {
        std::thread([held = held_] { ::close(held); }).detach();
    } catch (...) {
        ::close(held_);
    }
}

void rename(const QString& from, const QString& to) {
    if (renameHook())
        renameHook()(from, to);
    const QString source = FileNames::resolve(from);
    const QString target = FileNames::resolve(to);
    if (target != to || exists(to))
        fail(EEXIST, to);
    const QByteArray s = systemName(source);
    const QByteArray t = systemName(target);
    if (::syscall(SYS_renameat2, AT_FDCWD, s.constData(), AT_FDCWD, t.constData(),
                  RENAME_NOREPLACE) == 0) {
        syncDirectoryOf(t);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS)
        fail(errno, errno == EEXIST ? to : from);
    // A file system without renameat2: a hard link also refuses an existing
    // target, and the old name is removed once the new one stands.
    if (::link(s.constData(), t.constData()) != 0)
        fail(errno, errno == EEXIST ? to : from);
    ::unlink(s.constData());
    syncDirectoryOf(t);
}

} // namespace FileSystem
