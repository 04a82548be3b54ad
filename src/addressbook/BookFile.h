#pragma once

#include "addressbook/BookCheck.h"

#include <QString>
#include <QStringList>
#include <memory>

class AddressBook;
class BookRows;

// An address book of either kind of file, told by its name: a CSV file, or
// an Excel (.xlsx) or OpenDocument (.ods) workbook, one sheet of it read.
class BookFile {
public:
    virtual ~BookFile() = default;

    // Reads the file, and of a workbook the sheet given (from 0); an AppError
    // names the file, and the sheet and row where one is at fault.
    static std::unique_ptr<BookFile> open(const QString& path, int sheet = 0);
    // A CSV book already read.
    static std::unique_ptr<BookFile> fromCsv(AddressBook book);
    // True for the names of the workbooks read.
    static bool isWorkbook(const QString& path);

    virtual const BookRows& rows() const = 0;
    // What the file is, as the window says it ("UTF-8", "Excel ブック").
    virtual QString kindText() const = 0;
    // The sheets of a workbook, in order; none for a CSV file.
    virtual QStringList sheets() const { return {}; }
    virtual int sheet() const { return 0; }
    // The extension of the file written: that of the book, or csv for the
    // kinds written as CSV.
    virtual QString outputExtension() const = 0;
    // Writes the book with what the check gave its rows, never over the book;
    // under a temporary name until complete.
    virtual void write(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                       const QString& output) const = 0;
};
