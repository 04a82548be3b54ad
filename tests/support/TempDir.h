#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary directory that is also the process's working directory while it
// lives; the previous working directory comes back afterwards.
class WorkingTempDir {
public:
    WorkingTempDir();
    ~WorkingTempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};
