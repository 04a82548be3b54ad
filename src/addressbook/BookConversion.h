#pragma once

#include "addressbook/BookCheck.h"

#include <QString>
#include <optional>

class AddressBook;
class BookData;

// Writing a CSV address book anew with what its rows were given.
namespace BookConversion {

// Writes every row of the book, its items as they were but those the check
// fills in, in its encoding and with its line ends, the added items after the
// header's last item on every row; the header row gets their names. UTF-8 is
// written with a byte-order mark, which spreadsheets need to tell it from code
// page 932. The file is written under a temporary name and takes `output`'s
// name only when complete, so that a failure leaves no file and `output` as
// it was. Refuses to write over the book itself.
void write(const AddressBook& book, const BookCheck::Settings& settings,
           const BookCheck::Checked& checked, const QString& output);

// The check and the writing at once, as the command does them; nothing when
// cancelled.
std::optional<BookCheck::Counts> convert(const AddressBook& book,
                                         const BookCheck::Settings& settings, const BookData& data,
                                         const QString& output,
                                         const BookCheck::Progress& progress = {});

// The name the new file is offered under, beside the book: "name-郵便番号"
// where codes are written, "name-住所" where only addresses are, and
// "name-照合" where both are checked, with the extension given.
QString proposedOutput(const QString& input, const BookColumns& columns,
                       const QString& extension = QStringLiteral("csv"));
// True when both names are one file, or would be once the output is written.
bool isSameFile(const QString& a, const QString& b);
// Throws the AppError of a book written over itself.
void refuseSameFile(const QString& book, const QString& output);

} // namespace BookConversion
