#pragma once

#include <QString>

class Database;
class InputChannel;

// How much of the country a file or a database holds: its records (towns or
// offices) and the prefectures they are in.
struct RecordCount {
    int prefectures = 0;
    qint64 records = 0;

    // The records of the file open on the input from where it stands, read to
    // its end: each line that is not blank, its prefecture the first two
    // digits of its local-government code.
    static RecordCount ofFile(InputChannel& input);
    // The towns, or the offices, of the database, with their prefectures: for
    // the towns those of AdDiv.
    static RecordCount ofDatabase(Database& db, bool offices);

    // True when this, a file, holds far fewer than the database does: fewer
    // prefectures, or under nine tenths of its records. A month's changes,
    // and the joined towns of the UTF-8 file, stay well within that.
    bool farFewerThan(const RecordCount& database) const;
};
