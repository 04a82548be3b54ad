#pragma once

#include "changes/DifferenceFileName.h"
#include "import/OfficeRecord.h"
#include "import/PostRecord.h"

#include <QDate>
#include <QString>
#include <vector>

class InputChannel;

// The whole of one difference file, its records in the forms the tables keep
// (postal codes as Town keeps them).
struct DifferenceRecords {
    DifferenceFileName name;
    // The file as the errors name it.
    QString shown;
    // The day Japan Post made it, where the file tells it.
    QDate made;
    std::vector<PostRecord> towns;
    std::vector<OfficeRecord> offices;

    size_t size() const { return towns.size() + offices.size(); }
    // "add_2605.zip (add_2605.csv) のレコード 3", for a record from 0.
    QString place(size_t record) const;
};

// Reads the difference file open on input (opened with the encoding from its
// content) to its end, and closes it. The file is refused whole, with an
// error naming the record, when it is empty, holds records of another postal
// file than its name says, a town record not marked as added (item 14 is 1)
// or removed (2) as its name says, a record twice, records out of the order
// of their local-government codes, a code that is not five digits beginning
// with a prefecture's (01 to 47), a name with a direction control, or a
// postal code that cannot be one.
DifferenceRecords readDifference(InputChannel& input, const DifferenceFileName& name);

// What every refusal of a difference ends with.
QString nothingChanged();
