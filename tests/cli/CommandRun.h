#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built zanfirel-lookup run as a process, its input given whole.
struct CommandRun {
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

// An environment of the tests' own: a home and a data directory under `root`
// that nothing else uses, and the locale given.
QProcessEnvironment commandEnvironment(const QString& root, const QString& lang = "C.UTF-8");

CommandRun
runCommand(const QStringList& arguments, const QByteArray& input = {},
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QString& program = ZANFIREL_LOOKUP);
