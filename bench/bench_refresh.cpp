// Times the whole refresh of the national file through the real procedure
// (empty, import, stamp, compact, swap, reload) on the real main window, and,
// in the same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table).
// Then, each in turns with the refresh from the unpacked KEN_ALL.CSV, the
// refresh from the zip archives as downloaded (ken_all.zip, utf_ken_all.zip)
// and the office refresh from the whole JIGYOSYO.CSV.
// The chooser and the two questions are answered at once by their test hooks.

#include "NationalData.h"
#include "Timing.h"
#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

const QString sharedData = QStringLiteral(ZANFIREL_SHARED_DATA);

// The file of data/ or of ../shared/data, copied into the directory under the
// name as downloaded; false, said on standard error, when it is not there.
bool copyInto(const QString& directory, const QString& source, const QString& name) {
    if (QFile::copy(source, directory + u'/' + name))
        return true;
    std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
    return false;
}

bool unzipInto(const QString& directory, const QString& zip, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), zip, member,
                                          QStringLiteral("-d"), directory});
    if (unzip.waitForFinished(60000) && unzip.exitCode() == 0)
        return true;
    std::fprintf(stderr, "cannot unzip %s of %s\n", qPrintable(member), qPrintable(zip));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;

    int errors = 0;
    std::optional<AutomaticAnswers> answers;
    // The city numbers go on from refresh to refresh of one window: each set
    // of runs has a window of its own, so that none runs out of numbers.
    std::optional<ZanfirelMain> window;
    window.emplace();
    // A refresh of the named file, its errors counted.
    const auto refreshFrom = [&](const QString& file) {
        return [&, file] {
            answers.emplace(file);
            window->Menu_DbSet_Click();
            errors += answers->informations;
            answers.reset();
        };
    };
    const int runs = 15;
    const auto [refreshMs, referenceMs] =
        medianMsInTurns(runs, refreshFrom(QStringLiteral("KEN_ALL.CSV")), [&] {
            NationalData::runReference(dir.path(), dir.filePath(QStringLiteral("KEN_ALL.CSV")));
        });
    std::printf("refresh of the national file: median %.0f ms of %d%s, in turns with\n", refreshMs,
                runs, errors ? " (with errors)" : "");
    std::printf("reference iconv | sqlite3 .import: median %.0f ms of %d\n", referenceMs, runs);
    std::printf("ratio: %.2f\n", refreshMs / referenceMs);

    const QString dataDir = QStringLiteral(ZANFIREL_PROJECT_DATA);
    if (!copyInto(dir.path(), dataDir + QStringLiteral("/ken_all.zip"),
                  QStringLiteral("ken_all.zip")) ||
        !copyInto(dir.path(), sharedData + QStringLiteral("/utf_ken_all-2026-05.zip"),
                  QStringLiteral("utf_ken_all.zip")) ||
        !unzipInto(dir.path(), dataDir + QStringLiteral("/jigyosyo.zip"),
                   QStringLiteral("JIGYOSYO.CSV")))
        return 1;
    const int fileRuns = 7;
    for (const char* file : {"ken_all.zip", "utf_ken_all.zip", "JIGYOSYO.CSV"}) {
        window.reset();
        window.emplace();
        const int before = errors;
        const auto [fileMs, csvMs] =
            medianMsInTurns(fileRuns, refreshFrom(QString::fromLatin1(file)),
                            refreshFrom(QStringLiteral("KEN_ALL.CSV")));
        std::printf("refresh from %s: median %.0f ms of %d%s, in turns with\n", file, fileMs,
                    fileRuns, errors > before ? " (with errors)" : "");
        std::printf("refresh from the unpacked KEN_ALL.CSV: median %.0f ms of %d\n", csvMs,
                    fileRuns);
        std::printf("ratio: %.2f\n", fileMs / csvMs);
    }
    return errors ? 1 : 0;
}
