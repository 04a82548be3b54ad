/*
 * Writes and reads whole files in binary, with no newline translation; a write that stores fewer
 * bytes than given counts as a failure and throws.
 */
#include "support/TestFiles.h"

#include <QFile>
#include <stdexcept>

namespace TestFiles {

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file " + path.toStdString());
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArrayLiteral("(unreadable)");
}

} // namespace TestFiles
