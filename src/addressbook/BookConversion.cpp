/*
 * Writes a CSV book anew from the results of a check. Each row is split again into its items, and
 * what the check leaves alone is copied as raw bytes, so its quoting and line ends survive. Only
 * changed and added items are encoded and quoted afresh. The output gathers in a buffer that is
 * flushed to a QSaveFile now and then, and the final commit puts the new file in place.
 */
#include "addressbook/BookConversion.h"

#include "addressbook/AddressBook.h"
#include "base/AppError.h"
#include "base/ByteOrderMark.h"
#include "workbook/WriteError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace BookConversion {

namespace {

// Bytes gathered before they are written.
constexpr qsizetype writeEvery = 1 << 20;

// The exception leaves write() before commit(), and a QSaveFile destroyed uncommitted discards its
// temporary file. The byte count is what had been written plus the piece that failed.
[[noreturn]] void failWriting(const QString& path, const QSaveFile& file, qint64 bytes) {
    throw AppError(ErrorNumber::DeviceIOError,
                   WriteError::message(path, file.errorString(), bytes));
}

} // namespace

void refuseSameFile(const QString& book, const QString& output) {
    if (isSameFile(book, output))
        throw AppError(ErrorNumber::FileAlreadyExists,
                       bookMessage(output, QStringLiteral("元の住所録には書き込めません。"
                                                          "別の名前を選んでください。")));
}

void write(const AddressBook& book, const BookCheck::Settings& settings,
           const BookCheck::Checked& checked, const QString& output) {
    // Tested here as well as in convert(), because a CSV BookFile calls write() directly.
    refuseSameFile(book.path(), output);
    const TextCoding::Encoding encoding = book.encoding();
    auto item = [&](const QString& text) {
        return CsvRecord::quoted(TextCoding::encode(text, encoding));
    };
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        failWriting(output, file, 0);
    QByteArray out;
    if (encoding == TextCoding::Encoding::Utf8)
        out += utf8ByteOrderMark;
    const QByteArray& bytes = book.bytes();
    const QStringList addedNames = BookCheck::addedColumns(settings);
    qint64 written = 0;
    for (size_t r = 0; r < book.rowCount(); ++r) {
        const CsvRecord record = book.row(r);
        // The header has no outcome of its own, so it is told apart by its index; otherwise it
        // would be copied here without the added names. Rows are matched to outcomes by index, so
        // `checked` must come from this same book.
        if (record.isBlank() || (r != checked.header && !checked.rows[r])) {
            out += QByteArrayView(bytes).sliced(record.start, record.next() - record.start);
            continue;
        }
        const BookCheck::RowWrites w =
            r == checked.header
                ? BookCheck::RowWrites{{}, addedNames}
                : BookCheck::writes(settings, *checked.rows[r], checked.addresses[r]);
        const auto own = static_cast<qsizetype>(record.items.size());
        // With a width of 0 the added items would come before the row's first item, behind a stray
        // comma.
        const qsizetype width = std::max(checked.width, qsizetype(1));
        // Short rows are padded to the header's width, and long ones keep their extra items after
        // the added ones. With a width of 3 and one added item X, "a,b" becomes "a,b,,X" and
        // "a,b,c,d,e" becomes "a,b,c,X,d,e".
        for (qsizetype i = 0; i < std::max(width, own); ++i) {
            if (i == width)
                for (const QString& text : w.added)
                    out += ',' + item(text);
            if (i > 0)
                out += ',';
            const auto changed = std::find_if(w.cells.begin(), w.cells.end(),
                                              [&](const auto& cell) { return cell.first == i; });
            if (changed != w.cells.end()) {
                out += item(changed->second);
            } else if (i < own) {
                // The item's range takes in its quotes, so the copy needs no quoting again.
                const CsvRecord::Item& it = record.items[static_cast<size_t>(i)];
                out += QByteArrayView(bytes).sliced(it.start, it.end - it.start);
            }
        }
        // Rows longer than the header got these inside the loop, when i reached the width.
        if (own <= width)
            for (const QString& text : w.added)
                out += ',' + item(text);
        out += QByteArrayView(bytes).sliced(record.end, record.lineEndLength);
        if (out.size() >= writeEvery) {
            if (file.write(out) != out.size())
                failWriting(output, file, written + out.size());
            written += out.size();
            out.clear();
        }
    }
    // A short write skips the commit, so an incomplete file never takes the output's name.
    if (file.write(out) != out.size() || !file.commit())
        failWriting(output, file, written + out.size());
}

std::optional<BookCheck::Counts> convert(const AddressBook& book,
                                         const BookCheck::Settings& settings, const BookData& data,
                                         const QString& output,
                                         const BookCheck::Progress& progress) {
    // Refused before the check, so that a wrong name does not cost the user a pass over all the
    // rows.
    refuseSameFile(book.path(), output);
    const std::optional<BookCheck::Checked> checked =
        BookCheck::check(book, settings, data, progress);
    // The output has not been opened yet, so cancelling leaves nothing behind.
    if (!checked)
        return std::nullopt;
    write(book, settings, *checked, output);
    return checked->counts;
}

bool isSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Canonical paths see through symbolic links, but are empty for a file that does not exist, so
    // two missing files would look the same. Absolute paths are compared instead when either is
    // missing.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

QString proposedOutput(const QString& input, const BookColumns& columns, const QString& extension) {
    const QFileInfo info(input);
    // The missing code column is tested first, so a book with no marks at all is also named for
    // 郵便番号. The complete base name keeps inner dots: "list.old.csv" becomes "list.old-郵便番号.csv".
    const QString what = !columns.code()             ? QStringLiteral("郵便番号")
                         : columns.address().empty() ? QStringLiteral("住所")
                                                     : QStringLiteral("照合");
    return info.dir().filePath(info.completeBaseName() + u'-' + what + u'.' + extension);
}

} // namespace BookConversion
