#pragma once

#include "import/InputChannel.h"
#include "import/OfficeRecord.h"
#include "import/PostRecord.h"
#include "import/PostalFileKind.h"

#include <QString>
#include <array>
#include <utility>

// Reads the records of a postal file, one record a line. The first record
// tells the kind; every record after it must be of the same kind, else the
// file is refused with an error that names it and the record.
class PostalFileReader {
public:
    // The first record of the file open on input (opened with the encoding
    // from its content) tells the kind. A file that is empty, or whose first
    // record is of none of the kinds, is an error.
    explicit PostalFileReader(InputChannel& input);

    PostalFileKind kind() const { return kind_; }
    // The name of the file read, as the errors give it.
    const QString& fileName() const;
    // Reads the next record, the first one included; false when the file
    // holds no more.
    bool next();
    qint64 recordNumber() const { return record_; }
    // The record read last, of a town file, its texts as the tables keep them.
    const PostRecord& town() const { return town_; }
    // Hands the record read last to record by swapping: the reader keeps
    // record's former strings and reads the next record into their room, so
    // that a loop over the whole file copies and allocates no string per
    // record. town() is then record's former content.
    void swapTown(PostRecord& record) { std::swap(town_, record); }
    // The record read last, of JIGYOSYO.CSV.
    const OfficeRecord& office() const { return office_; }
    // The same for a record of JIGYOSYO.CSV.
    void swapOffice(OfficeRecord& record) { std::swap(office_, record); }

    static constexpr int maxItems = 15;

private:
    int readLine();
    void takeStoredForms();
    unsigned readingWidths() const;
    bool isOfKind(PostalFileKind kind, int count) const;
    void takeTown();
    void takeOffice();
    [[noreturn]] void failRecord(const QString& what) const;
    QString shapeOfRecord(int count) const;

    InputChannel& input_;
    // One more than the most items a record has, to tell a line with more.
    std::array<QString, maxItems + 1> items_;
    PostalFileKind kind_ = PostalFileKind::KenAll;
    // The readings and names are read in the forms that they are stored in.
    bool storedForms_ = false;
    // The widths of the kana of the readings of the line read last, where
    // they are read in their stored form.
    unsigned readingKana_ = InputChannel::NoKana;
    qint64 record_ = 0;
    // The first record, read to tell the kind, is still to be taken.
    bool firstPending_ = true;
    PostRecord town_;
    OfficeRecord office_;
};
