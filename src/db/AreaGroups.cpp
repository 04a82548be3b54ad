/*
 * Reads the built-in list of areas into rows, in the order of the file.
 */
#include "db/AreaGroups.h"

#include "base/AppError.h"

#include <QFile>

std::vector<AreaRow> loadAreaGroups() {
    QFile file(QStringLiteral(":/data/areas.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("地域の一覧がありません。"));
    std::vector<AreaRow> rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Trimming takes off a CR. Blank lines and others without exactly three fields are
        // skipped, and a row takes the third field before the second.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() == 3)
            rows.push_back({QString::fromUtf8(fields[0]), QString::fromUtf8(fields[2]),
                            QString::fromUtf8(fields[1])});
    }
    return rows;
}
