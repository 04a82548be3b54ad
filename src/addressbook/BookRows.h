#pragma once

#include <QString>
#include <QStringList>

// The rows of an address book as its reader gives them, whatever kind of file
// it is: each row's items as text, counted from the file's first row.
class BookRows {
public:
    virtual ~BookRows() = default;

    // The file, and for a workbook its sheet, as messages name them.
    virtual QString name() const = 0;
    virtual size_t rowCount() const = 0;
    virtual QStringList items(size_t row) const = 0;
    // A row with no item, or with nothing in any.
    virtual bool isBlank(size_t row) const = 0;
    // Whether a row's count of items is the file's own: a CSV record's is, a
    // sheet's row is as long as its last filled cell, empty cells unstored.
    virtual bool rowsHaveLengths() const { return true; }
};
