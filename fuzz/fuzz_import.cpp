// libFuzzer target: the CSV item reader and the import loop, on any bytes,
// through the import the refresh runs, into one database opened once and
// rolled back after each input.

#include "MemorySource.h"

#include "base/AppError.h"
#include "db/DBEngine.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Removes the files that fuzz targets of processes that are gone left in the
// directory: a run that crashes or is interrupted ends without its cleanup.
void removeLeftOvers(const QDir& dir) {
    static const QRegularExpression owned(QStringLiteral("^zanfirel-fuzz-(\\d+)-"));
    for (const QString& name : dir.entryList({QStringLiteral("zanfirel-fuzz-*")}, QDir::Files)) {
        const QRegularExpressionMatch match = owned.match(name);
        if (match.hasMatch() && kill(match.captured(1).toInt(), 0) != 0 && errno == ESRCH)
            QFile::remove(dir.filePath(name));
    }
}

// The database of this process, on a memory file system where there is one,
// removed with its journal when the process exits, or else by the next run.
class ScratchDatabase {
public:
    ScratchDatabase() {
        const QDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                 : QDir::tempPath());
        removeLeftOvers(dir);
        path_ = dir.filePath(QStringLiteral("zanfirel-fuzz-%1-import.mdb").arg(getpid()));
        removeFiles();
        Schema::createDatabaseFile(path_);
        db_ = DBEngine::OpenDatabase(path_);
        // The import drops the indexes of its tables within its transaction
        // and builds them at the commit. Dropped here once, they are gone as
        // they are while any import runs; and the rollback of an input leaves
        // the schema as it was, which spares the engine reading it again.
        for (const char* table : {"AdDiv", "Cities", "Town"})
            for (const auto& index : Schema::indexesOn(QLatin1String(table)))
                db_.Execute(QStringLiteral("DROP INDEX \"%1\"").arg(index.name));
    }
    ~ScratchDatabase() {
        db_.Close();
        removeFiles();
    }

    Database& db() { return db_; }

private:
    void removeFiles() const {
        QFile::remove(path_);
        QFile::remove(path_ + QStringLiteral("-journal"));
    }

    QString path_;
    Database db_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchDatabase scratch;
    Database& db = scratch.db();
    // Never committed: every input starts on the same empty tables.
    Transaction transaction(db);
    ImportState state;
    state.CitiesCount = static_cast<qint16>(size > 0 && data[0] == 'Z' ? 32765 : 0);
    qint64 towns = -1;
    // Opened again for every input, as the refresh opens its channel again
    // for every file.
    static InputChannel input;
    try {
        input.Open(std::make_unique<MemorySource>(data, size), QStringLiteral("fuzz.csv"));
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
