/*
 * Joins file names to a given directory, or to the working directory at the moment of the call. At
 * the root, testedJoin turns "a.csv" into "/a.csv" and unconditionalJoin into "//a.csv"; elsewhere
 * the two agree.
 */
#include "base/PathRule.h"

#include <QDir>

namespace PathRule {

QString workingDirectory() {
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString testedJoin(const QString& directory, const QString& fileName) {
    if (directory.endsWith(QDir::separator()))
        return directory + fileName;
    return unconditionalJoin(directory, fileName);
}

QString unconditionalJoin(const QString& directory, const QString& fileName) {
    return directory + QDir::separator() + fileName;
}

QString testedPath(const QString& fileName) {
    return testedJoin(workingDirectory(), fileName);
}

QString unconditionalPath(const QString& fileName) {
    return unconditionalJoin(workingDirectory(), fileName);
}

} // namespace PathRule
