#include "NationalData.h"

#include "base/AppError.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"
#include "import/ZipMember.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace NationalData {

QString extractCsv(const QString& directory) {
    const QString zip = QStringLiteral(ZANFIREL_PROJECT_DATA "/ken_all.zip");
    const QString csv = directory + QStringLiteral("/KEN_ALL.CSV");
    try {
        const QByteArray bytes = ZipMember::readAll(zip, zip);
        QFile out(csv);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            out.write(bytes) == bytes.size())
            return csv;
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    std::fprintf(stderr, "cannot unzip KEN_ALL.CSV of %s\n", qPrintable(zip));
    return QString();
}

void buildDatabase(const QString& database, const QString& csv) {
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));
    importPostalFile(database, csv);
}

bool prepareWorkingDirectory(const QString& directory) {
    const QString csv = extractCsv(directory);
    if (csv.isEmpty())
        return false;
    buildDatabase(directory + QStringLiteral("/Zanfirel.mdb"), csv);
    return QDir::setCurrent(directory);
}

void runReference(const QString& directory, const QString& csv) {
    const QString db = directory + QStringLiteral("/reference.db");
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
