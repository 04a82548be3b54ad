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
// The archive of the parts at path.
void write(const QString& path, const Parts& parts);
// Every part of the archive at path, inflated.
Parts read(const QString& path);

} // namespace XlsxFixture
