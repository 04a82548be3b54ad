/*
 * Prepares the national postal data for benchmarks by running an extractor as a child process,
 * feeding the program's own import and starting a shell pipeline as the reference.
 * prepareWorkingDirectory chains the steps: unzip, build the database, then change the directory
 * of the whole process.
 */
#include "NationalData.h"

#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace NationalData {

bool extractMember(const QString& zip, const QString& destination) {
    // execute waits for the child and gives a negative number when it cannot start or crashes, so
    // only exit code 0 counts as success.
    if (QProcess::execute(QStringLiteral(ZANFIREL_EXTRACT_MEMBER), {zip, destination}) == 0)
        return true;
    std::fprintf(stderr, "cannot unzip the postal file of %s\n", qPrintable(zip));
    return false;
}

QString extractCsv(const QString& directory) {
    const QString csv = directory + QStringLiteral("/KEN_ALL.CSV");
    return extractMember(QStringLiteral(ZANFIREL_PROJECT_DATA "/ken_all.zip"), csv) ? csv
                                                                                    : QString();
}

void buildDatabase(const QString& database, const QString& csv) {
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));
    importPostalFile(database, csv);
}

void buildDatabaseWithOffices(const QString& database) {
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));
    // The archives go to the import as they are, one call each into the same database.
    importPostalFile(database, QStringLiteral(ZANFIREL_PROJECT_DATA "/ken_all.zip"));
    importPostalFile(database, QStringLiteral(ZANFIREL_PROJECT_DATA "/jigyosyo.zip"));
}

QString addressSet(const char* benchmark, const char* name) {
    const QString set = QStringLiteral(ZANFIREL_SHARED_DATA "/") + QString::fromUtf8(name);
    if (QFile::exists(set))
        return set;
    std::fprintf(stderr, "%s: %s is missing\n", benchmark, qPrintable(set));
    return QString();
}

bool prepareWorkingDirectory(const QString& directory) {
    const QString csv = extractCsv(directory);
    if (csv.isEmpty())
        return false;
    buildDatabase(directory + QStringLiteral("/Zanfirel.mdb"), csv);
    // Comes last, because a relative directory would no longer resolve to the same place after the
    // change.
    return QDir::setCurrent(directory);
}

void runReference(const QString& directory, const QString& csv) {
    const QString db = directory + QStringLiteral("/reference.db");
    // sqlite3 opens an existing file, and CREATE TABLE would then fail on the old table.
    QFile::remove(db);
    QStringList columns;
    for (int i = 1; i <= 15; ++i)
        columns << QStringLiteral("c%1").arg(i);
    const QString script =
        QStringLiteral("iconv -f CP932 -t UTF-8 '%1' | sqlite3 '%2' 'CREATE TABLE t (%3);' "
                       "'.import --csv /dev/stdin t'")
            .arg(csv, db, columns.join(u','));
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral("-c"), script});
}

} // namespace NationalData
