#include "base/DataDirectory.h"

#include "base/DatabaseFiles.h"
#include "base/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataDirectory {

namespace {

const QString database = DatabaseFiles::database();
const QString compacted = DatabaseFiles::compacted();
const QString explanation = DatabaseFiles::explanation();

bool holds(const QDir& dir, const QString& name) {
    const QFileInfo info(FileNames::resolve(dir.filePath(name)));
    return info.exists() || info.isSymLink();
}

bool holdsDatabase(const QDir& dir) {
    return holds(dir, database) || holds(dir, compacted);
}

// Copies under a passing name and renames, so that a copy cut short never
// stands as the file; the rename refuses a file that appeared meanwhile.
void seed(const QDir& dir, const QString& name, const QDir& delivered) {
    const QString source = delivered.filePath(name);
    if (!QFileInfo::exists(source))
        return;
    const QString passing = dir.filePath(name + QStringLiteral(".seeding"));
    QFile::remove(passing);
    if (QFile::copy(source, passing)) {
        QFile(passing).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QFile::rename(passing, dir.filePath(name));
    }
    QFile::remove(passing);
}

QString unusable(const QString& directory, const QString& why) {
    return QStringLiteral("データフォルダー '%1' を使えません。%2")
        .arg(QDir::toNativeSeparators(directory), why);
}

// Why a directory could not be made: what stands in the way on its path, a
// file or a link that leads nowhere, or else a parent that cannot be written.
QString whyNotMade(const QString& directory) {
    for (QString path = QDir::cleanPath(directory); !path.isEmpty() && path != u"/";
         path = QFileInfo(path).path()) {
        const QFileInfo info(path);
        if (info.isSymLink() && !info.exists())
            return QStringLiteral("'%1' は行き先のないリンクです。")
                .arg(QDir::toNativeSeparators(path));
        if (info.exists() && !info.isDir())
            return QStringLiteral("'%1' はフォルダーではなくファイルです。")
                .arg(QDir::toNativeSeparators(path));
        if (info.exists())
            return QStringLiteral("'%1' に書き込みが許可されていないため、フォルダーを作れません。")
                .arg(QDir::toNativeSeparators(path));
        if (path == u".")
            break;
    }
    return QStringLiteral("フォルダーを作れません。");
}

} // namespace

QString deliveredBeside(const QString& programDirectory) {
    return QDir::cleanPath(programDirectory + QStringLiteral("/../share/zanfirel"));
}

QString enter(const QString& userDirectory, const QString& deliveredDirectory, QString* problem) {
    QString unused;
    QString& said = problem ? *problem : unused;
    said.clear();
    const QString started = QDir::currentPath();
    if (holdsDatabase(QDir(started)) || userDirectory.isEmpty())
        return started;
    const QString fallback = QStringLiteral("作業フォルダー '%1' で起動しました。")
                                 .arg(QDir::toNativeSeparators(started));
    if (!QDir().mkpath(userDirectory)) {
        said = unusable(userDirectory, whyNotMade(userDirectory)) + fallback;
        return started;
    }
    const QDir user(userDirectory);
    const QDir delivered(deliveredDirectory);
    // A missing database is seeded only where no interrupted refresh waits to
    // put its own back.
    if (!holdsDatabase(user))
        seed(user, database, delivered);
    if (!holds(user, explanation))
        seed(user, explanation, delivered);
    if (!QDir::setCurrent(user.path())) {
        said = unusable(userDirectory, QStringLiteral("フォルダーに入れません。")) + fallback;
        return started;
    }
    if (!QFileInfo(user.path()).isWritable())
        said = unusable(userDirectory,
                        QStringLiteral("書き込みが許可されていないため、郵便番号データを更新"
                                       "できません。"));
    else if (!holdsDatabase(user) && QFileInfo::exists(delivered.filePath(database)))
        said = unusable(userDirectory,
                        QStringLiteral("%1 をコピーできません。ディスクの空きが足りないか、"
                                       "書き込みが許可されていません。")
                            .arg(database));
    return QDir::currentPath();
}

} // namespace DataDirectory
