#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The desktop's dialog for choosing a file to open (the platform's own where
// Qt offers one).
namespace FileDialog {

struct Request {
    QString caption;
    QString directory;
    // Each "name (patterns)"; the dialog shows the names alone.
    QStringList filters;
};

// The path of the chosen file, or "" when the user cancelled.
QString openFile(QWidget* parent, const Request& request);

// With a hook set, no dialog shows: the hook is told what it would have asked
// and returns the answer. An empty hook shows the dialog again.
void setTestHook(std::function<QString(const Request&)> hook);

} // namespace FileDialog
