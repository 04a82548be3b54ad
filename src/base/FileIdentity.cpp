/*
 * Asks the system through stat which file a path stands for and, for a version, its size and times
 * too. When stat fails the result is a default one, so two missing files compare equal.
 */
#include "base/FileIdentity.h"

#include "base/FileNames.h"

#include <sys/stat.h>

namespace {

bool statOf(const QString& path, struct stat& st) {
    return ::stat(FileNames::resolve(path).toLocal8Bit().constData(), &st) == 0;
}

// 2 seconds and 5 nanoseconds give 2000000005.
qint64 nanoseconds(const struct timespec& t) {
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

FileIdentity FileIdentity::of(const QString& path) {
    struct stat st {};
    if (!statOf(path, st))
        return {};
    return {true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

FileVersion FileVersion::of(const QString& path) {
    struct stat st {};
    if (!statOf(path, st))
        return {};
    return {{true, static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)},
            static_cast<qint64>(st.st_size),
            nanoseconds(st.st_mtim),
            nanoseconds(st.st_ctim)};
}
