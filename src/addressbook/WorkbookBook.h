#pragma once

#include "addressbook/BookFile.h"
#include "addressbook/BookRows.h"
#include "workbook/WorkbookSheet.h"

// An address book kept in a workbook: one sheet's rows. An .xlsx book is
// written as a copy of the workbook with the sheet's cells filled in; an .ods
// book as a CSV file in UTF-8, which every spreadsheet opens.
class WorkbookBook : public BookFile, public BookRows {
public:
    WorkbookBook(QString path, WorkbookSheet sheet);

    const BookRows& rows() const override { return *this; }
    QString kindText() const override;
    QStringList sheets() const override { return sheet_.sheets; }
    int sheet() const override { return sheet_.index; }
    QString outputExtension() const override;
    void write(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
               const QString& output) const override;

    QString name() const override { return path_; }
    size_t rowCount() const override { return sheet_.rows.size(); }
    QStringList items(size_t row) const override { return sheet_.rows[row]; }
    bool isBlank(size_t row) const override;
    bool rowsHaveLengths() const override { return false; }

private:
    bool isXlsx() const;
    void writeXlsx(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                   const QString& output) const;
    void writeCsv(const BookCheck::Settings& settings, const BookCheck::Checked& checked,
                  const QString& output) const;

    QString path_;
    WorkbookSheet sheet_;
};
