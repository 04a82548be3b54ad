#pragma once

#include <QDate>

class Database;

// The dates on which Japan Post made the data a database holds, kept in a
// table of their own, DataDate: one row for the towns (AdDiv, Cities, Town)
// and one for the offices (Office), each the date of the file they were last
// refreshed from. The date of the last refresh in Update is the day the user
// ran it; this is the age of the data itself. A file made before the table, or
// data of a file whose date could not be told, has no date: the dates read are
// then invalid.
struct DataDates {
    QDate towns;
    QDate offices;

    // The dates of the open database; a database without the table gives
    // invalid dates.
    static DataDates of(Database& db);
};

// Which rows of the data a refresh replaced.
enum class DataPart { Towns, Offices };

// Records the date of the data just written into the database's tables of
// that part, making the table where the file has none. An invalid date removes
// the part's date, so that no older one stays beside new data.
void recordDataDate(Database& db, DataPart part, const QDate& made);

// A date as Japanese text, without leading zeros: "2026年5月26日".
QString japaneseDate(const QDate& date);
