#pragma once

#include <QString>

// The national KEN_ALL.CSV of the project's data/, for benchmarks.
namespace NationalData {

// Writes the postal file of the zip archive to the destination, read by the
// program's own zip reader in a process of its own (extract_member); false,
// said on standard error, when that fails.
bool extractMember(const QString& zip, const QString& destination);
// Writes KEN_ALL.CSV of data/ken_all.zip into the directory; the path of the
// CSV, or an empty string when that fails.
QString extractCsv(const QString& directory);
// Makes a database with the delivered tables and imports the CSV into it
// through the program's import, in one transaction.
void buildDatabase(const QString& database, const QString& csv);

// Makes a database with the delivered tables and the national towns and
// offices of data/ken_all.zip and data/jigyosyo.zip, through the program's
// import.
void buildDatabaseWithOffices(const QString& database);
// A set of real addresses with their owners' codes in ../shared/data
// (addresses-dev.zip unless named); an empty string, said on standard error
// for the benchmark named, when it is missing.
QString addressSet(const char* benchmark, const char* name = "addresses-dev.zip");

// Makes the directory the working directory, holding KEN_ALL.CSV and a
// Zanfirel.mdb with all of it imported; false when the CSV cannot be unzipped.
bool prepareWorkingDirectory(const QString& directory);

// The reference pipeline: iconv -f CP932 -t UTF-8 CSV | sqlite3 DB with
// .import into one plain table of 15 columns.
void runReference(const QString& directory, const QString& csv);

} // namespace NationalData
