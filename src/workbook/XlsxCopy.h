#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

// A copy of an Excel workbook with cells of one sheet written: every other
// part of the archive (the other sheets, the styles, the shared strings, the
// column widths) is copied as it is, and the sheet's own XML keeps every
// cell, row and attribute it had but the cells written. Texts are written as
// strings, so that Excel keeps a code's leading zero: appended to the
// workbook's table of shared strings where it has one, as spreadsheets read
// them best, else inline.
namespace XlsxCopy {

// Texts by row and column, both from 0.
using Cells = std::map<int, std::map<int, QString>>;

// Writes the copy of `input` with the cells of its sheet `sheet` (from 0) as
// `output`, under a temporary name beside it until complete. A cell that
// holds a formula is left as it is. Throws AppError naming the file.
void write(const QString& input, int sheet, const Cells& cells, const QString& output);

// The workbook's table of shared strings, the texts written appended to it.
class SharedStrings {
public:
    explicit SharedStrings(QByteArray xml);
    // The index of a text written, counted after the table's own.
    int add(const QString& text);
    // The table with the texts added, its counts told anew.
    QByteArray xml() const;

private:
    QByteArray xml_;
    QByteArray prefix_;
    int count_ = 0;
    QStringList added_;
};

// The sheet's XML with the cells written, their texts in the table when one
// is given, else inline; for the writer and its tests.
QByteArray withCells(const QByteArray& sheetXml, const Cells& cells,
                     SharedStrings* strings = nullptr);
// "A", "Z", "AA" for the columns 0, 25, 26.
QString columnName(int column);

} // namespace XlsxCopy
