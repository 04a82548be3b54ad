// A real process that runs the refresh of KEN_ALL.CSV in its working
// directory, answering the chooser and the questions as a user would. The
// kill test ends it at random moments.

#include "app/Application.h"
#include "app/ZanfirelMain.h"
#include "support/AutomaticAnswers.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    AutomaticAnswers answers;
    ZanfirelMain window;
    std::printf("refreshing\n");
    std::fflush(stdout);
    window.Menu_DbSet_Click();
    std::printf("done\n");
    return answers.informations == 0 ? 0 : 1;
}
