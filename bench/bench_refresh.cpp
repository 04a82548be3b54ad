// Times the whole refresh of the national file through the real procedure
// (empty, import, stamp, compact, swap, reload) on the real main window, and,
// in the same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table).
// The chooser and the two questions are answered at once by their test hooks.
// Also reports the refresh's peak memory above the window's idle.

#include "Memory.h"
#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

int errors = 0;

// A row of the refresh from the file of the working directory, in turns with
// its reference, and a row of its peak memory above the window's idle.
void refreshRows(ZanfirelMain& window, int runs, const QString& file, const char* name,
                 const char* goal, const char* memoryName, const std::function<void()>& reference) {
    AutomaticAnswers answers(file);
    const long idle = Memory::residentKiB();
    Memory::resetPeak();
    const auto [refreshMs, referenceMs] = medianMsInTurns(
        runs, [&] { window.Menu_DbSet_Click(); }, reference);
    const long peak = Memory::peakKiB();
    Row::print(name, refreshMs, "ms", referenceMs, goal);
    Row::print(memoryName, Memory::mebibytes(peak - idle), "MiB");
    errors += answers.informations;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const int runs = runsFrom(argc, argv, 15);
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;
    ZanfirelMain window;

    const QString csv = dir.filePath(QStringLiteral("KEN_ALL.CSV"));
    refreshRows(window, runs, QStringLiteral("KEN_ALL.CSV"),
                "refresh, KEN_ALL.CSV (vs iconv | sqlite3 .import)", "<=0.45x",
                "refresh, KEN_ALL.CSV, peak memory above idle",
                [&] { NationalData::runReference(dir.path(), csv); });
    return errors ? 1 : 0;
}
