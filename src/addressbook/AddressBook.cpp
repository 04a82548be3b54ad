/*
 * Loads a CSV address book into memory, finds where each row starts and settles one encoding for
 * the whole book, refusing with an AppError what it cannot handle. The bytes from disk pass
 * through the size and device checks in read to fromBytes, which does the rest. Row starts are
 * recorded first, because the blank test, the encoding checks and the later item access all parse
 * rows again from those offsets. The encoding is fixed next, and each row is then validated in it
 * before the book is returned.
 */
#include "addressbook/AddressBook.h"

#include "base/AppError.h"
#include "base/ByteOrderMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <optional>

using TextCoding::Encoding;

namespace {

// Faults in the content share this one error number; failures to open or to read the file throw
// their own.
[[noreturn]] void fail(const QString& message) {
    throw AppError(ErrorNumber::BadInputItem, message);
}

} // namespace

QString bookMessage(const QString& path, const QString& text) {
    // Both values go in with one arg call, so a path that itself contains %2 is not taken for the
    // second placeholder.
    return QStringLiteral("ファイル %1: %2").arg(QDir::toNativeSeparators(path), text);
}

QString bookRowMessage(const QString& path, size_t row, const QString& text) {
    return bookMessage(path, QStringLiteral("%1 行目: %2").arg(row).arg(text));
}

AddressBook AddressBook::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            ErrorNumber::FileNotFound,
            bookMessage(path, QStringLiteral("開けません (%1)").arg(file.errorString())));
    // Tested before reading, so that an oversized file is never loaded. The shift by 20 turns
    // bytes into whole megabytes for the message.
    if (file.size() > maximumSize)
        fail(bookMessage(path, QStringLiteral("%1 MB あり、%2 MB を超えるファイルは扱えません。")
                                   .arg(QLocale(QLocale::Japanese).toString(file.size() >> 20))
                                   .arg(maximumSize >> 20)));
    // One byte past the limit is requested, so a file that grew after the size test shows up as
    // too large below instead of being silently cut at the limit.
    QByteArray bytes = file.read(maximumSize + 1);
    // A failed read can still return some bytes; without this test they would be parsed as if they
    // were the whole book.
    if (file.error() != QFileDevice::NoError)
        throw AppError(
            ErrorNumber::DeviceIOError,
            bookMessage(path, QStringLiteral("読めません (%1)").arg(file.errorString())));
    if (bytes.size() > maximumSize)
        fail(bookMessage(
            path, QStringLiteral("%1 MB を超えるファイルは扱えません。").arg(maximumSize >> 20)));
    return fromBytes(path, std::move(bytes));
}

AddressBook AddressBook::fromBytes(const QString& path, QByteArray bytes) {
    AddressBook book;
    book.path_ = path;
    // The mark must be looked for before the next line moves the bytes away.
    book.hasBom_ = bytes.startsWith(utf8ByteOrderMark);
    book.bytes_ = std::move(bytes);
    const QByteArray& b = book.bytes_;
    const qsizetype first = book.hasBom_ ? utf8ByteOrderMark.size() : 0;
    // Rows start after the mark, so it never becomes part of the first item. Each record gives the
    // start of the next, and a file with no bytes left gives no rows.
    for (qsizetype at = first; at < b.size();) {
        const CsvRecord record = CsvRecord::read(b, at);
        // Taken before the row is stored, so the first row is number 1.
        const size_t number = book.rows_.size() + 1;
        if (record.unclosedQuote)
            fail(bookRowMessage(
                path, number,
                QStringLiteral("引用符 (\") が閉じられないままファイルが終わります。")));
        // Runs before the encoding is known, as it judges single bytes. The cast keeps bytes from
        // 0x80 up positive where char is signed.
        for (qsizetype i = record.start; i < record.end; ++i)
            if (TextCoding::isBinaryByte(static_cast<unsigned char>(b[i])))
                fail(
                    bookRowMessage(path, number,
                                   QStringLiteral("テキストではないバイトがあります。"
                                                  "CSV 形式のテキストファイルを選んでください。")));
        book.rows_.push_back(at);
        at = record.next();
    }
    // Stays true when there are no rows, so an empty file, or one holding just the mark, is
    // refused together with one of blank rows. The loop ends at the first row with content.
    bool blank = true;
    for (size_t r = 0; r < book.rows_.size() && blank; ++r)
        blank = book.row(r).isBlank();
    if (blank)
        fail(bookMessage(path, QStringLiteral("空のファイルです。")));

    // Text that is valid UTF-8 and not only ASCII is UTF-8: code page 932
    // text of any length is rarely also well-formed UTF-8.
    const QByteArrayView text = QByteArrayView(b).sliced(first);
    // A mark decides for UTF-8 even if the bytes are malformed; the row loop below then names the
    // bad row. Pure ASCII without a mark keeps the Cp932 default and passes the check for mixed
    // rows, which skips ASCII rows.
    if (book.hasBom_ ||
        (TextCoding::hasNonAscii(text) && TextCoding::isValid(text, Encoding::Utf8)))
        book.encoding_ = Encoding::Utf8;
    else
        book.refuseMixedEncodings();
    // Validated row by row, so that the message can name the first row that does not decode.
    for (size_t r = 0; r < book.rows_.size(); ++r) {
        const CsvRecord record = book.row(r);
        const QByteArrayView bytesOfRow(b.constData() + record.start, record.end - record.start);
        if (!TextCoding::isValid(bytesOfRow, book.encoding_))
            fail(bookRowMessage(path, r + 1,
                                book.hasBom_
                                    ? QStringLiteral("UTF-8 として読めない文字があります。")
                                    : QStringLiteral("Shift_JIS (コードページ 932) としても UTF-8 "
                                                     "としても読めない文字があります。")));
    }
    return book;
}

// A book of UTF-8 rows with one in code page 932 would be read wholly as code
// page 932, when the UTF-8 rows decode in it too, and become mojibake: rows of
// two encodings are refused, naming the first that is not UTF-8.
void AddressBook::refuseMixedEncodings() const {
    std::optional<size_t> firstOther;
    bool anyUtf8 = false;
    // Stops once both kinds are seen. With an ASCII row, a UTF-8 row and then a code page 932 row,
    // firstOther is 2 and the message names row 3.
    for (size_t r = 0; r < rows_.size() && !(anyUtf8 && firstOther); ++r) {
        const CsvRecord record = row(r);
        const QByteArrayView bytes(bytes_.constData() + record.start, record.end - record.start);
        // ASCII reads the same in both encodings and proves neither; counted as UTF-8, it would
        // get ordinary code page 932 books refused.
        if (!TextCoding::hasNonAscii(bytes))
            continue;
        if (TextCoding::isValid(bytes, Encoding::Utf8))
            anyUtf8 = true;
        else if (!firstOther)
            firstOther = r;
    }
    if (anyUtf8 && firstOther)
        fail(bookRowMessage(path_, *firstOther + 1,
                            QStringLiteral("UTF-8 ではない文字があります。ほかの行は UTF-8 です。"
                                           "1 つの文字コード (UTF-8 か Shift_JIS) で保存し直して"
                                           "ください。")));
}

// Parses and decodes the row anew at each call, so callers should keep the list rather than ask
// again. The index is not checked and must be below rowCount().
QStringList AddressBook::items(size_t r) const {
    const CsvRecord record = row(r);
    QStringList out;
    out.reserve(static_cast<qsizetype>(record.items.size()));
    for (const CsvRecord::Item& item : record.items)
        out << TextCoding::decode(CsvRecord::itemBytes(bytes_, item), encoding_);
    return out;
}

// Parses each row it looks at, so a small `rows` keeps it quick; a number past the end is cut to
// the rows there are.
qsizetype AddressBook::columnCount(size_t rows) const {
    qsizetype widest = 0;
    for (size_t r = 0; r < std::min(rows, rows_.size()); ++r)
        widest = std::max(widest, static_cast<qsizetype>(row(r).items.size()));
    return widest;
}
