/*
 * Writes the results of a check into a workbook's sheet and describes the book to its user. The
 * extension of the path decides everything that differs between the two kinds: the text shown, the
 * output's extension and the writer. Both writers take their changes from forEachWrite, which
 * pairs each checked row with its new cells and added items. The .xlsx writer collects only the
 * cells that change and leaves the rest to XlsxCopy; the CSV writer changes a copy of all rows and
 * writes them out whole.
 */
#include "addressbook/WorkbookBook.h"

#include "addressbook/BookConversion.h"
#include "addressbook/CsvRecord.h"
#include "addressbook/TextCoding.h"
#include "base/AppError.h"
#include "base/ByteOrderMark.h"
#include "workbook/WriteError.h"
#include "workbook/XlsxCopy.h"

#include <QSaveFile>

namespace {

// Each row's items with what the check writes into them, and the added items
// from `added` on; the header gets the added columns' names.
template <typename Put>
void forEachWrite(const BookRows& rows, const BookCheck::Settings& settings,
                  const BookCheck::Checked& checked, Put put) {
    const QStringList names = BookCheck::addedColumns(settings);
    for (size_t r = 0; r < rows.rowCount(); ++r) {
        // The header is tested first, so it gets column names and no cell changes even if it has a
        // check result. A row that has none is passed over and stays as it was.
        if (r == checked.header) {
            put(r, BookCheck::RowWrites{{}, names});
        } else if (checked.rows[r]) {
            put(r, BookCheck::writes(settings, *checked.rows[r], checked.addresses[r]));
        }
    }
}

} // namespace

WorkbookBook::WorkbookBook(QString path, WorkbookSheet sheet)
    : path_(std::move(path))
    , sheet_(std::move(sheet)) {}

bool WorkbookBook::isXlsx() const {
    return path_.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

QString WorkbookBook::kindText() const {
    return (isXlsx()
                ? QStringLiteral("Excel ブック、シート「%1」")
                : QStringLiteral("OpenDocument ブック、シート「%1」。CSV (UTF-8) で書き出します"))
        .arg(sheet_.name);
}

QString WorkbookBook::outputExtension() const {
    return isXlsx() ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

bool WorkbookBook::isBlank(size_t row) const {
    const QStringList& items = sheet_.rows[row];
    // A row without items is blank too; an item holding only spaces makes the row not blank.
    return std::all_of(items.begin(), items.end(), [](const QString& i) { return i.isEmpty(); });
}

void WorkbookBook::write(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                         const QString& output) const {
    // Comes before either writer, so that nothing has been written when the output turns out to be
    // the book itself.
    BookConversion::refuseSameFile(path_, output);
    if (isXlsx())
        writeXlsx(settings, checked, output);
    else
        writeCsv(settings, checked, output);
}

// The added columns start after the sheet's last used column, so that no
// cell of a longer row is written over.
void WorkbookBook::writeXlsx(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                             const QString& output) const {
    // With a checked width of 5 and one row of 7 items, the added columns start at index 7 in
    // every row, so that they line up.
    qsizetype first = checked.width;
    for (const QStringList& row : sheet_.rows)
        first = std::max(first, row.size());
    XlsxCopy::Cells cells;
    forEachWrite(*this, settings, checked, [&](size_t r, const BookCheck::RowWrites& w) {
        auto& row = cells[static_cast<int>(r)];
        const QStringList& own = sheet_.rows[r];
        // Only real changes are collected. A column past the row's end counts as empty, so empty
        // text is not written there, while empty text over a filled cell is a change and is kept.
        for (const auto& [column, text] : w.cells)
            if (column >= own.size() ? !text.isEmpty() : own[column] != text)
                row[static_cast<int>(column)] = text;
        // Empty added items are left out, but i still counts them, so the later ones keep their
        // columns.
        for (qsizetype i = 0; i < w.added.size(); ++i)
            if (!w.added[i].isEmpty())
                row[static_cast<int>(first + i)] = w.added[i];
        // Indexing the map above made an entry for this row; it is taken out again when nothing
        // changed.
        if (row.empty())
            cells.erase(static_cast<int>(r));
    });
    XlsxCopy::write(path_, sheet_.index, cells, output);
}

void WorkbookBook::writeCsv(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                            const QString& output) const {
    // Added items go in right after the checked width, not after the longest row. With a width of
    // 3, a row of 5 items and 2 added ones, the added take indexes 3 and 4 and the row's own last
    // two move to 5 and 6.
    const qsizetype width = std::max(checked.width, qsizetype(1));
    std::vector<QStringList> lines(sheet_.rows.begin(), sheet_.rows.end());
    forEachWrite(*this, settings, checked, [&](size_t r, const BookCheck::RowWrites& w) {
        QStringList& items = lines[r];
        for (const auto& [column, text] : w.cells) {
            while (items.size() <= column)
                items << QString();
            items[column] = text;
        }
        // Short rows are filled up first: the added items then land in the same columns
        // everywhere, and insert never gets an index past the end.
        while (items.size() < width)
            items << QString();
        for (qsizetype i = 0; i < w.added.size(); ++i)
            items.insert(width + i, w.added[i]);
    });
    // The byte order mark lets spreadsheets tell the file is UTF-8.
    QByteArray out = utf8ByteOrderMark.toByteArray();
    for (const QStringList& items : lines) {
        for (qsizetype i = 0; i < items.size(); ++i)
            out += (i ? "," : "") + CsvRecord::quoted(items[i].toUtf8());
        out += "\r\n";
    }
    // QSaveFile puts the file in place only at commit(), so a failed or short write leaves an
    // existing output as it was.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw AppError(ErrorNumber::DeviceIOError,
                       WriteError::message(output, file.errorString(), out.size()));
}
