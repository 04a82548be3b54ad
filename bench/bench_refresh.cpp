// Times the whole refresh of the national file through the real procedure
// (empty, import, stamp, compact, swap, reload) on the real main window, and,
// in the same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table).
// Then, each in turns with the refresh from the unpacked KEN_ALL.CSV, the
// refresh from the zip archives as downloaded (ken_all.zip, utf_ken_all.zip)
// and the office refresh from the whole JIGYOSYO.CSV.
// The chooser and the two questions are answered at once by their test hooks.
// Also reports each refresh's peak memory above the window's idle.

#include "Memory.h"
#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"
#include "support/Offscreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

int errors = 0;

// The file of data/ or of ../shared/data, copied into the directory under the
// name as downloaded; false, said on standard error, when it is not there.
bool copyInto(const QString& directory, const QString& source, const QString& name) {
    if (QFile::copy(source, directory + u'/' + name))
        return true;
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
    return false;
}

// A refresh of the named file of the working directory, its errors counted.
std::function<void()> refreshFrom(std::optional<ZanfirelMain>& window, const QString& file) {
    return [&window, file] {
        AutomaticAnswers answers(file);
        window->Menu_DbSet_Click();
        errors += answers.informations;
    };
}

// A row of the action timed in turns with its reference, and a row of the
// peak memory above the idle before it.
void rows(int runs, const std::function<void()>& action, const std::function<void()>& reference,
          const std::function<void()>& between, const char* name, const char* goal,
          const char* memoryName) {
    const long idle = Memory::residentKiB();
    Memory::resetPeak();
    const auto [ms, referenceMs] = medianMsInTurns(runs, action, reference, between);
    const long peak = Memory::peakKiB();
    Row::print(name, ms, "ms", referenceMs, goal);
    Row::print(memoryName, Memory::mebibytes(peak - idle), "MiB");
}

} // namespace

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    Application app(argc, argv);
    const int runs = runsFrom(argc, argv, 15);
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;
    // The city numbers go on from refresh to refresh of one window: each turn
    // has a window of its own, made untimed, so that none runs out of numbers.
    std::optional<ZanfirelMain> window;
    const auto newWindow = [&window] {
        window.reset();
        window.emplace();
    };
    // Made before the idle is taken, as the window a user refreshes from.
    newWindow();
    const QString csv = dir.filePath(QStringLiteral("KEN_ALL.CSV"));
    rows(
        runs, refreshFrom(window, QStringLiteral("KEN_ALL.CSV")),
        [&] { NationalData::runReference(dir.path(), csv); }, newWindow,
        "refresh, KEN_ALL.CSV (vs iconv | sqlite3 .import)", "<=0.45x",
        "refresh, KEN_ALL.CSV, peak memory above idle");

    const QString dataDir = QStringLiteral(ZANFIREL_PROJECT_DATA);
    if (!copyInto(dir.path(), dataDir + QStringLiteral("/ken_all.zip"),
                  QStringLiteral("ken_all.zip")) ||
        !copyInto(dir.path(), QStringLiteral(ZANFIREL_SHARED_DATA "/utf_ken_all-2026-05.zip"),
                  QStringLiteral("utf_ken_all.zip")) ||
        !NationalData::extractMember(dataDir + QStringLiteral("/jigyosyo.zip"),
                                     dir.path() + QStringLiteral("/JIGYOSYO.CSV")))
        return 1;
    struct FileRow {
        const char* file;
        const char* name;
        const char* goal;
        const char* memoryName;
    };
    const FileRow fileRows[] = {
        {"ken_all.zip", "refresh, ken_all.zip (vs the unpacked KEN_ALL.CSV)", "<=1.15x",
         "refresh, ken_all.zip, peak memory above idle"},
        {"utf_ken_all.zip", "refresh, utf_ken_all.zip (vs the unpacked KEN_ALL.CSV)", "<=1.15x",
         "refresh, utf_ken_all.zip, peak memory above idle"},
        {"JIGYOSYO.CSV", "office refresh, JIGYOSYO.CSV (vs the unpacked KEN_ALL.CSV)", "<=0.33x",
         "office refresh, peak memory above idle"},
    };
    for (const FileRow& row : fileRows)
        rows(runs, refreshFrom(window, QString::fromLatin1(row.file)),
             refreshFrom(window, QStringLiteral("KEN_ALL.CSV")), newWindow, row.name, row.goal,
             row.memoryName);
    return errors ? 1 : 0;
}
