#include "base/DataDirectory.h"

#include "base/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DataDirectory {

namespace {

const QString database = QStringLiteral("Zanfirel.mdb");
const QString compacted = QStringLiteral("Zanfirel.New");
const QString explanation = QStringLiteral("Zanfirel.rtf");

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

} // namespace

QString deliveredBeside(const QString& programDirectory) {
    return QDir::cleanPath(programDirectory + QStringLiteral("/../share/zanfirel"));
}

QString enter(const QString& userDirectory, const QString& deliveredDirectory) {
    const QString started = QDir::currentPath();
    if (holdsDatabase(QDir(started)) || userDirectory.isEmpty() || !QDir().mkpath(userDirectory))
        return started;
    const QDir user(userDirectory);
    const QDir delivered(deliveredDirectory);
    // A missing database is seeded only where no interrupted refresh waits to
    // put its own back.
    if (!holdsDatabase(user))
        seed(user, database, delivered);
    if (!holds(user, explanation))
        seed(user, explanation, delivered);
    if (!QDir::setCurrent(user.path()))
        return started;
    return QDir::currentPath();
}

} // namespace DataDirectory
