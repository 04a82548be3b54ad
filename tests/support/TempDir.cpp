#include "support/TempDir.h"

#include <QDir>

WorkingTempDir::WorkingTempDir()
    : previous_(QDir::currentPath()) {
    QDir::setCurrent(dir_.path());
}

WorkingTempDir::~WorkingTempDir() {
    // Done before dir_ is destroyed, which deletes the directory.
    QDir::setCurrent(previous_);
}
