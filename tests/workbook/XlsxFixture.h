#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// Small Excel workbooks written part by part, as Excel writes them: the
// content types, the workbook with its sheets and relationships, the shared
// strings, the styles and each sheet's XML.
namespace XlsxFixture {

// The parts of a workbook, by their names in the archive.
using Parts = std::map<QString, QByteArray>;

// A workbook of the sheets given, in order, by name and sheetData XML (the
// rows), with the shared strings given, and a column width on the first.
Parts workbook(const std::map<int, std::pair<QString, QByteArray>>& sheets,
               const QStringList& sharedStrings);
// A customer list as Excel exports it: 氏名, 郵便番号, 住所, 備考; a code
// that lost its leading zero kept as a number (183132), a row without a code
// and a formula's value (xy), and a second sheet of notes (そのまま).
Parts customers();
// The archive of the parts at path.
void write(const QString& path, const Parts& parts);
// Every part of the archive at path, inflated.
Parts read(const QString& path);

} // namespace XlsxFixture
