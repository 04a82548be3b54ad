// zanfirel-lookup: postal codes and addresses looked up from a terminal or a
// script (see src/cli/LookupCommand.h).

#include "base/DataDirectory.h"
#include "base/ProgramName.h"
#include "cli/HelpText.h"
#include "cli/LookupCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// Whether the command was started with its standard input open. When it was
// not, /dev/null takes the descriptor, so that no file the command opens
// later is read as its input.
bool standardInputOpen() {
    if (fcntl(STDIN_FILENO, F_GETFD) != -1)
        return true;
    const int placeholder = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (placeholder > STDIN_FILENO)
        close(placeholder);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool hasInput = standardInputOpen();
    // Printing needs the fonts of a graphical application, but no display;
    // answering needs neither and starts without them.
    const bool printing = std::any_of(argv + 1, argv + argc,
                                      [](const char* a) { return std::strcmp(a, "--print") == 0; });
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        printing ? std::make_unique<QGuiApplication>(argc, argv)
                 : std::make_unique<QCoreApplication>(argc, argv);
    // The desktop program's name, which names its data directory.
    QCoreApplication::setApplicationName(programName());
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    CommandContext context;
    context.input = hasInput ? STDIN_FILENO : -1;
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
