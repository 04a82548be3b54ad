// Writes the postal file of a zip archive to a file, read by the program's own
// zip reader: extract_member ZIP OUTPUT. A process of its own, so that a
// benchmark's memory holds neither the inflated bytes nor libzip, which the
// refreshes it measures load themselves.

#include "base/AppError.h"
#include "import/ZipMember.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: extract_member ZIP OUTPUT\n");
        return 2;
    }
    const QString zip = QFile::decodeName(argv[1]);
    QFile out(QFile::decodeName(argv[2]));
    try {
        const QByteArray bytes = ZipMember::readAll(zip, zip);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "extract_member: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "extract_member: %s\n", e.what());
        return 1;
    }
    return 0;
}
