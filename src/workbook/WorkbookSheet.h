#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One sheet of a workbook as the user sees it: each row's cells as text,
// counted from the sheet's first row, the empty rows among them.
struct WorkbookSheet {
    QString name;
    // The sheets of the workbook, in order; this one is sheets[index].
    QStringList sheets;
    int index = 0;
    std::vector<QStringList> rows;
};

// The limits of what is read: Excel's own, so that no workbook a spreadsheet
// writes is refused.
namespace WorkbookLimits {
inline constexpr int maxRows = 1048576;
inline constexpr int maxColumns = 16384;
inline constexpr qsizetype maxCellLength = 32767;
// The workbook's parts once inflated; a zip bomb is refused before reading.
inline constexpr qint64 maxInflatedBytes = qint64(512) << 20;
} // namespace WorkbookLimits
