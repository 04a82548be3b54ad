// Imports the whole national file into the database through the import the
// refresh runs (its tables emptied and refilled in one transaction), and times, in the
// same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table)
// which does strictly less work. Also reports the import's peak memory above
// the program's idle.

#include "Memory.h"
#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 15);
    QTemporaryDir dir;
    const QString csv = NationalData::extractCsv(dir.path());
    if (csv.isEmpty())
        return 1;
    const QString database = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));

    // Idle: the program with its libraries loaded and the database made.
    const long idle = Memory::residentKiB();
    Memory::resetPeak();
    importPostalFile(database, csv);
    importPostalFile(database, csv);
    const long peak = Memory::peakKiB();

    const auto [importMs, referenceMs] = medianMsInTurns(
        runs, [&] { importPostalFile(database, csv); },
        [&] { NationalData::runReference(dir.path(), csv); });
    Row::print("import, KEN_ALL.CSV (vs iconv | sqlite3 .import)", importMs, "ms", referenceMs,
               "<=0.35x");
    Row::print("import, peak memory above idle", Memory::mebibytes(peak - idle), "MiB",
               std::nullopt, "<=14.8");
    return 0;
}
