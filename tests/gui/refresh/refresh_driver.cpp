// A real process that runs the refresh of a CSV file of its working directory
// (the one named by its argument, KEN_ALL.CSV without one), answering the
// chooser and the questions as a user would, and writing the text of each
// information box to its standard error after "information: ". It exits with
// 0 when no such box was shown. After the refresh it writes "done" and the
// moment it ended on the system's monotonic clock, which every process shares.
// The kill test ends it at random moments; two of them run at once in one
// directory.

#include "gui/app/Application.h"
#include "gui/app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"
#include "support/Offscreen.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    useOffscreenUnlessAsked();
    Application app(argc, argv);
    const QString csv = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("KEN_ALL.CSV");
    AutomaticAnswers answers(csv);
    ZanfirelMain window;
    std::printf("refreshing\n");
    std::fflush(stdout);
    window.Menu_DbSet_Click();
    const auto ended = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("done %lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(ended).count()));
    return answers.informations == 0 ? 0 : 1;
}
