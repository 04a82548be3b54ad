/*
 * Runs a program as a child process in a prepared environment, hands it its whole input and
 * collects its exit status and both output streams.
 */
#include "CommandRun.h"

#include <QDir>
#include <QProcess>

QProcessEnvironment commandEnvironment(const QString& root, const QString& lang) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each of these would take precedence over the LANG set below.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(name);
    env.insert("LANG", lang);
    env.insert("HOME", root + "/home");
    env.insert("XDG_DATA_HOME", root + "/xdg");
    QDir().mkpath(root + "/home");
    return env;
}

CommandRun runCommand(const QStringList& arguments, const QByteArray& input,
                      const QProcessEnvironment& environment, const QString& program) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    CommandRun run;
    // The status is still -1 here, as after a crash, with both outputs empty.
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}
