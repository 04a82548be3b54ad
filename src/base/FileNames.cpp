/*
 * Leads from a name as the user gives it to the name the file system holds. Case is settled first,
 * then a path in the working directory is cut to its bare name, and only if that reaches nothing
 * are the directory's raw bytes searched for a name that is not valid UTF-8. The listing of
 * readable files decodes names the same way as that search, so both see the same text.
 */
#include "base/FileNames.h"

#include "base/Utf8OrCp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNames {

namespace {

bool isUtf8(const QByteArray& bytes) {
    // Stateless, so that a sequence cut off at the end counts as an error instead of waiting for
    // more bytes. The error is known only once the decoding has run.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

QString shownName(const QByteArray& bytes) {
    return Utf8OrCp932::decodeReplacing(bytes);
}

// Each entry's bytes of the directory, "." and ".." left out.
template <typename Entry> void forEachEntry(const QByteArray& directory, Entry entry) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir.get())) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            entry(name);
    }
}

QByteArray within(const QByteArray& directory, const QByteArray& name) {
    return directory == "." ? name : directory + '/' + name;
}

} // namespace

QString resolve(const QString& path) {
    const QFileInfo info(local(path));
    // exists() follows links, so a link that leads nowhere needs the second test to count as an
    // exact match.
    if (info.exists() || info.isSymLink())
        return path;
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Only the last part is replaced: data/zanfirel.mdb becomes data/Zanfirel.mdb, while the
        // directory must already be spelled as it is on disk.
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return path.left(path.size() - wanted.size()) + name;
    }
    return path;
}

QString local(const QString& path) {
    const QFileInfo info(path);
    // A path that ends in a slash has an empty file name and is returned unchanged.
    if (info.isAbsolute() && !info.fileName().isEmpty() &&
        QDir::cleanPath(info.path()) == QDir::cleanPath(QDir::currentPath()))
        return info.fileName();
    return path;
}

QByteArray systemName(const QString& path) {
    const QString reached = local(resolve(path));
    const QByteArray bytes = QFile::encodeName(reached);
    struct stat st {};
    // lstat does not follow links, so a link that leads nowhere is still found under its own name.
    if (::lstat(bytes.constData(), &st) == 0)
        return bytes;
    const QFileInfo info(reached);
    const QByteArray directory = QFile::encodeName(info.path());
    QByteArray found;
    forEachEntry(directory, [&](const QByteArray& name) {
        // Names in valid UTF-8 were already open to resolve()'s comparison. Of several matches,
        // the first the directory gives is kept.
        if (found.isEmpty() && !isUtf8(name) &&
            shownName(name).compare(info.fileName(), Qt::CaseInsensitive) == 0)
            found = within(directory, name);
    });
    return found.isEmpty() ? bytes : found;
}

QStringList readableFiles(const QString& directory) {
    const QByteArray bytes = QFile::encodeName(directory);
    QStringList names;
    forEachEntry(bytes, [&](const QByteArray& name) {
        const QByteArray path = within(bytes, name);
        struct stat st {};
        // stat follows links: a link to a regular file is listed, a directory or a broken link is
        // not.
        if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(path.constData(), R_OK) == 0)
            names << shownName(name);
    });
    return names;
}

} // namespace FileNames
