// zanfirel-lookup: postal codes and addresses looked up from a terminal or a
// script (see src/cli/LookupCommand.h).

#include "base/DataDirectory.h"
#include "base/ProgramName.h"
#include "cli/HelpText.h"
#include "cli/LookupCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The desktop program's name, which names its data directory.
    QCoreApplication::setApplicationName(programName());
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    CommandContext context;
    context.arguments = QCoreApplication::arguments().mid(1);
    context.japanese = HelpText::prefersJapanese(qEnvironmentVariable("LC_ALL"),
                                                 qEnvironmentVariable("LC_MESSAGES"),
                                                 qEnvironmentVariable("LANG"));
    context.places = {QDir::homePath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                      DataDirectory::deliveredBeside(QCoreApplication::applicationDirPath())};
    try {
        return runCommand(context);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "zanfirel-lookup: %s\n", e.what());
        return CommandStatus::failed;
    }
}
