#pragma once

#include "print/CheckedRecipient.h"
#include "print/Recipient.h"

#include <QString>
#include <functional>
#include <vector>

class BookRows;
class PostalData;

// The rows of an address book, a CSV file or a workbook's sheet, as
// recipients, each checked: the book's first row names the columns.
struct PrintBook {
    BookColumns marks;
    RecipientColumns columns;
    // With the row of the book each came from, counted from 1 as a
    // spreadsheet numbers them.
    std::vector<CheckedRecipient> recipients;
    std::vector<size_t> rows;

    // Throws AppError naming the file when its header names no name or no
    // address column. `progress(done, total)` returns false to stop: then
    // nothing is returned.
    static std::optional<PrintBook> read(const BookRows& book, const PostalData& data,
                                         const std::function<bool(size_t, size_t)>& progress = {});
    // The columns the book's header names; throws AppError naming the file
    // when it names no name or no address column.
    static BookColumns guessMarks(const BookRows& book);
    // The rows with the columns as the user marked them.
    static std::optional<PrintBook> read(const BookRows& book, const BookColumns& marks,
                                         const PostalData& data,
                                         const std::function<bool(size_t, size_t)>& progress = {});
};

// What is printed of the rows that need a look.
enum class LookPolicy { Skip, Print };

// The recipients that are printed: the sure ones, and those that need a look
// when the policy prints them; never a row without a code.
std::vector<CheckedRecipient> printed(const PrintBook& book, LookPolicy policy);
