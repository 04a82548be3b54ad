#pragma once

#include "addressbook/BookRows.h"
#include "addressbook/CsvRecord.h"
#include "addressbook/TextCoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// An address book read whole: a CSV file of any columns in code page 932 or
// UTF-8, told by its content, with or without a byte-order mark. Its bytes
// are kept as they are, so that a new file can repeat every row unchanged.
class AddressBook : public BookRows {
public:
    // Files larger than this are refused: the rows are matched one by one
    // and an address book is a small fraction of it.
    static constexpr qsizetype maximumSize = 100 * 1024 * 1024;

    // Reads and checks the file; an AppError names the file and, where one
    // is at fault, the row, when it cannot be read, is empty, too large, not
    // text, or has an unclosed quote.
    static AddressBook read(const QString& path);
    // The same on bytes already read; `path` names them in messages.
    static AddressBook fromBytes(const QString& path, QByteArray bytes);

    const QString& path() const { return path_; }
    TextCoding::Encoding encoding() const { return encoding_; }
    bool hasBom() const { return hasBom_; }
    const QByteArray& bytes() const { return bytes_; }

    QString name() const override { return path_; }
    // The rows of the file in order, blank lines among them.
    size_t rowCount() const override { return rows_.size(); }
    CsvRecord row(size_t r) const { return CsvRecord::read(bytes_, rows_[r]); }
    // The decoded items of a row.
    QStringList items(size_t r) const override;
    bool isBlank(size_t r) const override { return row(r).isBlank(); }
    // The number of items of the widest of the first `rows` rows.
    qsizetype columnCount(size_t rows) const;

private:
    void refuseMixedEncodings() const;

    QString path_;
    QByteArray bytes_;
    TextCoding::Encoding encoding_ = TextCoding::Encoding::Cp932;
    bool hasBom_ = false;
    // Where each row starts in bytes_.
    std::vector<qsizetype> rows_;
};

// A message about the file, or about one of its rows (counted from 1, the
// header too, as a spreadsheet numbers them).
QString bookMessage(const QString& path, const QString& text);
QString bookRowMessage(const QString& path, size_t row, const QString& text);
