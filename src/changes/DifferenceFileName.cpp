/*
 * Reads a difference file's subject, kind, direction and month from its name, and finds the other
 * file of its pair in the same directory. Only names are compared; no file is opened.
 */
#include "changes/DifferenceFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString DifferenceFileName::monthText() const {
    return QStringLiteral("%1/%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

bool DifferenceFileName::pairsWith(const DifferenceFileName& other) const {
    return subject == other.subject && kind == other.kind && adds != other.adds &&
           year == other.year && month == other.month;
}

std::optional<DifferenceFileName> differenceFileName(const QString& fileName) {
    // utf_add_2405.zip gives added towns of 2024/05 and jdel2405.csv removed offices of that
    // month. Group 3 takes part only in the office form, which is how the two are told apart
    // below.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(utf_)?(add|del)_|j(add|del)_?)(\\d\\d)(\\d\\d)\\.(?:zip|csv)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const int month = match.captured(5).toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    DifferenceFileName name;
    const bool offices = match.hasCaptured(3);
    name.subject = offices ? ChangeSubject::Office : ChangeSubject::Town;
    name.adds = match.captured(offices ? 3 : 2).compare(u"add", Qt::CaseInsensitive) == 0;
    name.kind = offices                ? PostalFileKind::Jigyosyo
                : match.hasCaptured(1) ? PostalFileKind::UtfKenAll
                                       : PostalFileKind::KenAll;
    name.year = 2000 + match.captured(4).toInt();
    name.month = month;
    return name;
}

QStringList differenceFiles(const QString& path) {
    const QFileInfo chosen(path);
    const std::optional<DifferenceFileName> name = differenceFileName(chosen.fileName());
    if (!name)
        return {path};
    // The list is sorted by name and the first match wins: with both add_2405.csv and add_2405.zip
    // beside del_2405.zip, the csv is taken.
    const QStringList beside = chosen.dir().entryList(QDir::Files, QDir::Name);
    for (const QString& other : beside) {
        const std::optional<DifferenceFileName> otherName = differenceFileName(other);
        if (otherName && otherName->pairsWith(*name)) {
            const QString otherPath = chosen.dir().filePath(other);
            // The removal comes first whichever file was chosen.
            return name->adds ? QStringList{otherPath, path} : QStringList{path, otherPath};
        }
    }
    return {path};
}
