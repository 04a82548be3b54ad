/*
 * Imports a postal file for some prefectures only. The lines whose first bytes match one of the
 * codes go into a temporary file, which the ordinary import then reads by name. Lines are copied
 * undecoded, so the import can still tell the encoding and kind from them.
 */
#include "import/KinkiImport.h"

#include "base/AppError.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "import/ZipMember.h"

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

// The bytes of the file, or of the postal file inside a zip archive.
QByteArray contentOf(const QString& csv) {
    if (csv.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        return ZipMember::readAll(csv, csv);
    QFile in(csv);
    if (!in.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("ファイル '%1' を開けません。").arg(csv));
    return in.readAll();
}

void copyLinesOf(const QString& csv, const QStringList& codes, QFile& out) {
    const QByteArray content = contentOf(csv);
    QList<QByteArray> prefixes;
    for (const QString& code : codes)
        prefixes << code.toLatin1();
    for (qsizetype start = 0; start < content.size();) {
        const qsizetype newline = content.indexOf('\n', start);
        // A last line without a newline ends with the content: "ab\ncd" gives the ranges 0 to 3
        // and 3 to 5.
        const qsizetype end = newline < 0 ? content.size() : newline + 1;
        const QByteArrayView line = QByteArrayView(content).sliced(start, end - start);
        for (const QByteArray& prefix : prefixes)
            if (line.startsWith(prefix)) {
                out.write(line.data(), line.size());
                // Going on would write the line twice for codes such as 2 and 27.
                break;
            }
        start = end;
    }
    // The import opens the file by name, so bytes still buffered here would be missing there.
    out.flush();
}

} // namespace

void importPrefectures(const QString& database, const QString& csv, const QStringList& codes,
                       const QString& date) {
    // The file is deleted with this object, which must therefore outlive the import.
    QTemporaryFile picked;
    if (!picked.open())
        throw AppError(ErrorNumber::PermissionDenied, QStringLiteral("一時ファイルを作れません。"));
    copyLinesOf(csv, codes, picked);
    // The lines picked are the data of the file given, made when it was.
    InputChannel source;
    source.Open(csv);
    const QDate made = source.dataDate();
    source.Close();
    importPostalFile(database, picked.fileName(), date, made);
}
