#include "db/Schema.h"

#include "db/Sqlite.h"

namespace Schema {

namespace {

// Text sizes bound what a row may hold. Town.CitiesCD is text because the town
// query compares it with a quoted number; Cities.CitiesCD is the 16-bit city
// number, so the standard city order is numeric.
// Text is kept in UTF-16: Japanese names take fewer bytes than in UTF-8, and
// the program's strings are bound and read without conversion. Large pages
// make a refresh, which rewrites every page, need a quarter of the reads,
// writes and journal records.
const char* const definition = R"sql(
PRAGMA page_size = 16384;
PRAGMA encoding = 'UTF-16le';
CREATE TABLE Areas ("Group" TEXT(50) NOT NULL, AdDivName TEXT(50) NOT NULL,
                    AdDivCD TEXT(2) NOT NULL);
CREATE TABLE AdDiv (AdDivCD TEXT(2), AdDivKanaName TEXT(255), AdDivName TEXT(255));
CREATE TABLE Cities (AdDivCD TEXT(2), CitiesCD SMALLINT, CiTiesKanaName TEXT(255),
                     CitiesName TEXT(255));
CREATE TABLE Town (OldPostCD TEXT(5), NewPostCD TEXT(7), AdDivCD TEXT(2), CitiesCD TEXT(6),
                   TownKanaName TEXT(255), TownName TEXT(255));
CREATE TABLE "Update" ("Update" TEXT(10));
CREATE INDEX CitiesByAdDiv ON Cities (AdDivCD);
CREATE INDEX TownByCities ON Town (CitiesCD);
)sql";

} // namespace

void createDatabaseFile(const QString& path) {
    auto connection = sqlite::Connection::create(path);
    connection->exec(QString::fromUtf8(definition));
}

} // namespace Schema
