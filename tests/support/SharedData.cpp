/*
 * Locates the data files under two directories fixed at build time and unpacks a CSV from a zip.
 * Failures come back as false or an empty path, so the caller decides what a lacking file means.
 */
#include "support/SharedData.h"

#include "base/AppError.h"
#include "import/ZipMember.h"

#include <QFile>

namespace SharedData {

QString nationalZip() {
    return QStringLiteral(ZANFIREL_PROJECT_DATA "/ken_all.zip");
}

QString officesZip() {
    return QStringLiteral(ZANFIREL_PROJECT_DATA "/jigyosyo.zip");
}

bool extractCsv(const QString& zip, const QString& path) {
    if (!QFile::exists(zip))
        return false;
    QFile out(path);
    try {
        // Read before the output is opened, so a zip that fails to read leaves a file already at
        // the path untouched.
        const QByteArray csv = ZipMember::readAll(zip, zip);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(csv) == csv.size();
    } catch (const AppError&) {
        return false;
    }
}

bool extractNational(const QString& path) {
    return extractCsv(nationalZip(), path);
}

QString besideProject(const char* name) {
    const QString path = QStringLiteral(ZANFIREL_SHARED_DATA "/") + QString::fromUtf8(name);
    return QFile::exists(path) ? path : QString();
}

std::string missing(const char* name) {
    return std::string("needs ") + ZANFIREL_SHARED_DATA + "/" + name + ", which is not there";
}

bool missingFails() {
    // A CI variable that is set but empty counts as not set.
    return !qEnvironmentVariableIsEmpty("CI");
}

} // namespace SharedData
