// libFuzzer target: telling the kind of a postal file and reading its records,
// utf_ken_all.csv and JIGYOSYO.CSV included, on any bytes.

#include "base/AppError.h"
#include "import/InputChannel.h"
#include "import/PostalFile.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratch() {
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/zanfirel-fuzz-%2-postal.csv").arg(dir).arg(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = [] {
        std::atexit([] { QFile::remove(scratch()); });
        return scratch();
    }();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        InputChannel input;
        input.Open(path, InputChannel::Encoding::FromContent);
        PostalFileReader reader(input);
        qint64 records = 0;
        while (reader.next()) {
            // A record takes at least one byte a line.
            if (++records > static_cast<qint64>(size))
                std::abort();
            if (reader.kind() == PostalFileKind::Jigyosyo && reader.office().NewPostCD.size() != 7)
                std::abort();
        }
    } catch (const AppError& e) {
        if (e.description().isEmpty())
            std::abort();
    }
    QFile::remove(path);
    return 0;
}
