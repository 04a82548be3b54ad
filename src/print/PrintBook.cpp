/*
 * Reads a book's rows into checked recipients and picks those to print. The header gives the
 * column marks, the marks give the columns, and these turn each later row into a recipient that is
 * checked against the postal data. The picking then goes by the result of that check alone and the
 * policy.
 */
#include "print/PrintBook.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"

BookColumns PrintBook::guessMarks(const BookRows& book) {
    // A book without rows is guessed from an empty list, since it has no row 0 to ask for.
    const BookColumns marks =
        RecipientColumns::guess(book.rowCount() > 0 ? book.items(0) : QStringList());
    if (!RecipientColumns::of(marks).isEnough())
        throw AppError(
            ErrorNumber::BadInputItem,
            bookMessage(book.name(), QStringLiteral("1 行目の見出しに氏名と住所の列がありません")));
    return marks;
}

std::optional<PrintBook> PrintBook::read(const BookRows& book, const PostalData& data,
                                         const std::function<bool(size_t, size_t)>& progress) {
    return read(book, guessMarks(book), data, progress);
}

std::optional<PrintBook> PrintBook::read(const BookRows& book, const BookColumns& marks,
                                         const PostalData& data,
                                         const std::function<bool(size_t, size_t)>& progress) {
    PrintBook out;
    out.marks = marks;
    out.columns = RecipientColumns::of(marks);
    // The header is not counted, and the test keeps the unsigned subtraction from wrapping round
    // at 0 rows.
    const size_t total = book.rowCount() > 0 ? book.rowCount() - 1 : 0;
    for (size_t r = 1; r < book.rowCount(); ++r) {
        // A row of empty items (",,") is as blank as an empty line.
        const QStringList items = book.items(r);
        const bool blank = std::all_of(items.begin(), items.end(),
                                       [](const QString& i) { return i.trimmed().isEmpty(); });
        if (!blank) {
            out.recipients.push_back(checkRecipient(data, out.columns.recipient(items)));
            // Index 1 is spreadsheet row 2. Pushed together with the recipient, so rows[i] belongs
            // to recipients[i] even after skipped blank rows.
            out.rows.push_back(r + 1);
        }
        // Blank rows count as done too, so the last call has r equal to total.
        if (progress && !progress(r, total))
            return std::nullopt;
    }
    return out;
}

std::vector<CheckedRecipient> printed(const PrintBook& book, LookPolicy policy) {
    using Check = CheckedRecipient::Check;
    std::vector<CheckedRecipient> out;
    for (const CheckedRecipient& r : book.recipients)
        if (r.check == Check::Sure || (r.check == Check::NeedsLook && policy == LookPolicy::Print))
            out.push_back(r);
    return out;
}
