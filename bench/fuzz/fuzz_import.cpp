// libFuzzer target: the CSV item reader and the import loop, on any bytes, into
// a database kept on a memory file system and rolled back after each input,
// through the import the refresh runs.

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratch(const char* name) {
    const QString dir =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return QStringLiteral("%1/zanfirel-fuzz-%2-%3").arg(dir).arg(getpid()).arg(QLatin1String(name));
}

Database& database() {
    static Database db = [] {
        const QString path = scratch("import.mdb");
        QFile::remove(path);
        Schema::createDatabaseFile(path);
        std::atexit([] {
            QFile::remove(scratch("import.mdb"));
            QFile::remove(scratch("input.csv"));
        });
        return DBEngine::OpenDatabase(path);
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString csv = scratch("input.csv");
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    Database& db = database();
    // Never committed: every input starts on the same empty tables.
    Transaction transaction(db);
    ImportState state;
    state.CitiesCount = static_cast<qint16>(size > 0 && data[0] == 'Z' ? 32765 : 0);
    qint64 towns = -1;
    try {
        InputChannel input;
        input.Open(csv);
        refillPostalTables(db, input, state);
        Recordset count = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Town"));
        towns = count.Field(QStringLiteral("n")).toLongLong();
    } catch (const AppError& e) {
        if (e.description().isEmpty())
            std::abort();
    }
    // Every record that imports gives exactly one town row.
    if (towns > static_cast<qint64>(size))
        std::abort();
    return 0;
}
