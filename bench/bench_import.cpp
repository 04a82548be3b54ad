// Imports the whole national file into the database through the import the
// refresh runs (its tables emptied and refilled in one transaction), and times, in the
// same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table)
// which does strictly less work. Also reports the import's peak memory above
// the program's idle.

#include "NationalData.h"
#include "Timing.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A line of /proc/self/status in KiB, such as VmRSS or VmHWM.
long statusKiB(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(qstrlen(key)) + 1)
                .trimmed()
                .split(' ')[0]
                .toLong();
    return -1;
}

void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString csv = NationalData::extractCsv(dir.path());
    if (csv.isEmpty())
        return 1;
    const QString database = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    createDatabase(database, loadAreaGroups(), QStringLiteral("2026/05/26"));

    // Idle: the program with its libraries loaded and the database made.
    const long idle = statusKiB("VmRSS:");
    resetPeak();
    importPostalFile(database, csv);
    importPostalFile(database, csv);
    const long peak = statusKiB("VmHWM:");

    const int runs = 15;
    const auto [importMs, referenceMs] = medianMsInTurns(
        runs, [&] { importPostalFile(database, csv); },
        [&] { NationalData::runReference(dir.path(), csv); });
    std::printf("import of the national file: median %.0f ms of %d, in turns with\n", importMs,
                runs);
    std::printf("reference iconv | sqlite3 .import: median %.0f ms of %d\n", referenceMs, runs);
    std::printf("ratio: %.2f\n", importMs / referenceMs);
    std::printf("peak memory during the import: %.1f MiB above idle (%.1f MiB)\n",
                static_cast<double>(peak - idle) / 1024.0, static_cast<double>(idle) / 1024.0);
    return 0;
}
