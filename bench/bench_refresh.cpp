// Times the whole refresh of the national file through the real procedure
// (empty, import, stamp, compact, swap, reload) on the real main window, and,
// in the same run, the reference pipeline
//   iconv -f CP932 -t UTF-8 KEN_ALL.CSV | sqlite3 x.db (.import into one table).
// The chooser and the two questions are answered at once by their test hooks.

#include "NationalData.h"
#include "Timing.h"
#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    if (!NationalData::prepareWorkingDirectory(dir.path()))
        return 1;

    AutomaticAnswers answers;
    ZanfirelMain window;
    const int runs = 15;
    const auto [refreshMs, referenceMs] = medianMsInTurns(
        runs, [&] { window.Menu_DbSet_Click(); },
        [&] {
            NationalData::runReference(dir.path(), dir.filePath(QStringLiteral("KEN_ALL.CSV")));
        });
    std::printf("refresh of the national file: median %.0f ms of %d%s, in turns with\n", refreshMs,
                runs, answers.informations ? " (with errors)" : "");
    std::printf("reference iconv | sqlite3 .import: median %.0f ms of %d\n", referenceMs, runs);
    std::printf("ratio: %.2f\n", refreshMs / referenceMs);
    return answers.informations ? 1 : 0;
}
