#include "import/KinkiImport.h"

#include "base/AppError.h"
#include "import/PostalImport.h"

#include <QFile>
#include <QTemporaryFile>

QStringList prefectureCodes(const std::vector<AreaRow>& areas, const QString& group) {
    QStringList codes;
    for (const AreaRow& area : areas)
        if (area.group == group)
            codes << area.code;
    return codes;
}

namespace {

void copyLinesOf(const QString& csv, const QStringList& codes, QFile& out) {
    QFile in(csv);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("ファイル '%1' を開けません。").arg(csv));
    QList<QByteArray> prefixes;
    for (const QString& code : codes)
        prefixes << code.toLatin1();
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        for (const QByteArray& prefix : prefixes)
            if (line.startsWith(prefix)) {
                out.write(line);
                break;
            }
    }
    out.flush();
}

} // namespace

void importPrefectures(const QString& database, const QString& csv, const QStringList& codes,
                       const QString& date) {
    QTemporaryFile picked;
    if (!picked.open())
        throw AppError(ErrorNumber::PermissionDenied, QStringLiteral("一時ファイルを作れません。"));
    copyLinesOf(csv, codes, picked);

    importPostalFile(database, picked.fileName(), date);
}
