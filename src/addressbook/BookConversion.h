#pragma once

#include "addressbook/BookAnswers.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AddressBook;
class PostalData;

// Writing an address book anew with the answers of its rows added.
namespace BookConversion {

struct Settings {
    // The columns that hold the address (or the code), joined in this order.
    std::vector<qsizetype> columns;
    bool header = true;
    BookAnswers::Kind kind = BookAnswers::Kind::Addresses;
};

struct Counts {
    size_t rows = 0;
    size_t sure = 0;
    size_t needsLook = 0;
    size_t none = 0;
};
// "1,234 件中 1,200 件確定、30 件要確認、4 件該当なし".
QString summaryText(const Counts& counts);

struct Progress {
    // Told now and then how many of the rows are done.
    std::function<void(size_t done, size_t total)> report;
    // Set from any thread to stop; nothing is then written.
    const std::atomic<bool>* cancelled = nullptr;
};

// The rows the answers are for: neither blank nor the header.
size_t dataRows(const AddressBook& book, bool header);

// Throws an AppError naming the first row that has fewer items than a chosen
// column; blank lines are passed over.
void checkColumns(const AddressBook& book, const Settings& settings);

// The data the rows are matched against, read from the database file with
// its address index made: the rows are then matched without waiting for it.
// Throws AppError when the file cannot be read.
std::unique_ptr<PostalData> readData(const QString& database);

// Writes every row of the book unchanged, its items as they were, in its
// encoding and with its line ends, each with the added columns after it;
// the header row gets their names. UTF-8 is written with a byte-order mark,
// which spreadsheets need to tell it from code page 932. The file is written
// under a temporary name and takes `output`'s name only when complete, so
// that a failure or a cancel leaves no file and `output` as it was. Refuses
// to write over the book itself. Returns nothing when cancelled.
std::optional<Counts> convert(const AddressBook& book, const Settings& settings,
                              const PostalData& data, const QString& output,
                              const Progress& progress = {});

// The name the new file is offered under: "name-郵便番号.csv" beside the book.
QString proposedOutput(const QString& input);
// True when both names are one file, or would be once the output is written.
bool isSameFile(const QString& a, const QString& b);

} // namespace BookConversion
