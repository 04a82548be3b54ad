#pragma once

#include "db/Recordset.h"
#include "import/OfficeRecord.h"
#include "import/PostRecord.h"

#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

class Database;
class PostalFileReader;

// The import of a postal file: a town file (KEN_ALL.CSV, utf_ken_all.csv) into
// AdDiv, Cities and Town, JIGYOSYO.CSV into Office. The prefecture and city
// rows are derived from a change of the kana name from one record to the
// next; the cities are numbered by CitiesCount, which is never reset, so
// numbers stay unique for the whole run of the program.
class ImportState {
public:
    // The result sets over the three tables made anew, opened by the refresh.
    Recordset AdDivRS;
    Recordset CitiesRS;
    Recordset TownRS;
    // The prefecture code of the last AdDiv row written; kept across refreshes.
    QString CurAdDivCD;
    // The last city number handed out; kept across refreshes.
    qint16 CitiesCount = 0;
    // The office result set, opened by an office refresh.
    Recordset OfficeRS;
    // The record last read.
    PostRecord Record;
    // The office record last read.
    OfficeRecord Office;

    // Opens AdDivRS, CitiesRS and TownRS over all rows of their tables; a
    // result set held from before is released as the new one takes its place.
    // Inside a transaction the tables' indexes are built once, at the commit.
    void OpenResultSets(Database& db);
    void OpenOfficeResultSet(Database& db);
    // Closes TownRS, then CitiesRS, then AdDivRS, and OfficeRS.
    void CloseResultSets();

    // Reads the town records until the file is exhausted, writing their rows.
    // A record whose local-government code is not five digits beginning with
    // a prefecture of Areas, or a name of which holds a direction control, is
    // refused by an error that names it, as is a value too long for its column.
    void ImportLoop(PostalFileReader& reader);
    // Reads the office records until the file is exhausted, a row each, with
    // the same checks.
    void OfficeLoop(PostalFileReader& reader);

    void AdDivSetSub();
    void CitiesSetSub();
    void TownSetSub();
    // Told of every town row TownSetSub writes, with its postal code as
    // stored, for whoever follows what an import writes; none by default.
    std::function<void(const PostRecord& record, const QString& newCode)> townWritten;
    void OfficeSetSub();
    // Told of every office row OfficeSetSub writes, as townWritten is.
    std::function<void(const OfficeRecord& office)> officeWritten;

private:
    QString recordPlace() const;
    void readPrefectureCodes(Database& db);
    void requireGovernmentCode(const QString& code) const;
    void requirePlainNames(std::initializer_list<std::pair<int, const QString*>> names) const;
    template <typename Write> void writeNamingTheRecord(Write write);

    // The prefecture codes of Areas, the only ones a record may name, by
    // their number.
    std::array<bool, 100> prefectureCodes_{};
    qint64 recordNumber_ = 0;
    QString source_;
    // The codes of the record being written, their room reused record after
    // record.
    QString oldCode_;
    QString newCode_;
};
