#pragma once

#include "addressbook/BookColumns.h"
#include "addressbook/RowCheck.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class BookData;
class BookRows;

// Every row of a book checked at once, before anything is written, so that
// the doubtful rows can be looked at and chosen for first.
namespace BookCheck {

struct Settings {
    BookColumns columns;
    bool header = true;
    // Added columns the user asks for: the address's reading (住所カナ), and
    // the address split into 都道府県, 市区町村, 町域 and 番地以降.
    bool kana = false;
    bool split = false;
};

struct Counts {
    size_t rows = 0;
    size_t sure = 0;
    size_t needsLook = 0;
    size_t differs = 0;
    size_t none = 0;
    // Rows with more or fewer items than the header.
    size_t uneven = 0;
};
// "1,234 件中 1,200 件確定、30 件要確認、4 件該当なし", the rows whose code and
// address disagree after 要確認 when there are some.
QString summaryText(const Counts& counts);
// "3 行は項目の数が見出しと違います", or "" when every row is even.
QString unevenText(const Counts& counts);

struct Progress {
    // Told now and then how many of the rows are done.
    std::function<void(size_t done, size_t total)> report;
    // Set from any thread to stop; nothing is then written.
    const std::atomic<bool>* cancelled = nullptr;
};

struct Checked {
    // One a row of the book; none for the header and blank rows.
    std::vector<std::optional<RowCheck::Outcome>> rows;
    // The header's row, or rows.size() when the book has none.
    size_t header = 0;
    // The items of the header: the added ones come after them on every row.
    qsizetype width = 0;
    // The address of each row, as its columns joined.
    std::vector<QString> addresses;
    Counts counts;
};

// The names of the columns added after the book's own: 郵便番号 or 住所
// where the book has no column of its own for them, 照合, 候補, and those asked
// for.
QStringList addedColumns(const Settings& settings);

// The rows the answers are for: neither blank nor the header.
size_t dataRows(const BookRows& book, bool header);
// Throws an AppError naming the book when no column is marked.
void checkColumns(const BookRows& book, const Settings& settings);

// Checks every row; nothing when cancelled.
std::optional<Checked> check(const BookRows& book, const Settings& settings, const BookData& data,
                             const Progress& progress = {});
// The counts again, from the choices made since the check.
Counts recount(const Checked& checked);

// What a row becomes: items of its own replaced, by column, and the items
// added after the header's last column.
struct RowWrites {
    std::vector<std::pair<qsizetype, QString>> cells;
    QStringList added;
};
RowWrites writes(const Settings& settings, const RowCheck::Outcome& outcome,
                 const QString& address);

} // namespace BookCheck
