/*
 * Chooses the reader for a book by its file name and hides the kind of file behind BookFile. A CSV
 * book is wrapped in a small adapter that owns it and passes writing on to BookConversion; a
 * workbook gets a class of its own.
 */
#include "addressbook/BookFile.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookConversion.h"
#include "addressbook/WorkbookBook.h"
#include "workbook/WorkbookReader.h"

namespace {

class CsvBookFile : public BookFile {
public:
    explicit CsvBookFile(AddressBook book)
        : book_(std::move(book)) {}

    const BookRows& rows() const override { return book_; }
    QString kindText() const override {
        return book_.encoding() == TextCoding::Encoding::Utf8 ? QStringLiteral("UTF-8")
                                                              : QStringLiteral("Shift_JIS");
    }
    QString outputExtension() const override { return QStringLiteral("csv"); }
    void write(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
               const QString& output) const override {
        BookConversion::write(book_, settings, checked, output);
    }

private:
    // Held by value: the reference rows() gives lasts only as long as this object.
    AddressBook book_;
};

} // namespace

bool BookFile::isWorkbook(const QString& path) {
    // Only the ending counts, in either case; the contents are not looked at, and any other name
    // is read as CSV.
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive);
}

std::unique_ptr<BookFile> BookFile::fromCsv(AddressBook book) {
    return std::make_unique<CsvBookFile>(std::move(book));
}

std::unique_ptr<BookFile> BookFile::open(const QString& path, int sheet) {
    if (isWorkbook(path))
        return std::make_unique<WorkbookBook>(path, WorkbookReader::read(path, sheet));
    return fromCsv(AddressBook::read(path));
}
