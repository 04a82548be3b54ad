// The change log's cost. The whole refresh (the import, the compaction and
// the swap, through the refresh core) from KEN_ALL.CSV of 2026-03 over the
// data of 2026-02, recording its change, timed in turns with the same refresh
// without the record; and a month's difference files (made from the two
// months, as Japan Post's add_2603 and del_2603 would hold them) applied to
// the national data of 2026-02.

#include "Row.h"
#include "Timing.h"
#include "base/DatabaseFiles.h"
#include "changes/DataRefresh.h"
#include "changes/DifferenceApplication.h"
#include "changes/DifferenceFixture.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"
#include "import/Refresh.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

QString shared(const char* name) {
    return QDir(QStringLiteral(ZANFIREL_SHARED_DATA)).filePath(QString::fromLatin1(name));
}

void refresh(const QString& database, const QString& file, bool recording) {
    Database db = DBEngine::OpenDatabase(database);
    ImportState state;
    InputChannel input;
    input.Open(file, InputChannel::Encoding::FromContent);
    if (recording)
        importRecordingChanges(db, input, state, file, QStringLiteral("2026/04/01"),
                               QStringLiteral("2026/04/01 09:00:00"));
    else
        importPostalFile(db, input, state, QStringLiteral("2026/04/01"));
}

void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::copy(from, to);
}

// The refresh core's session in the working directory, every question
// answered Yes, every message counted.
class Session : public RefreshSession {
public:
    Database& database() override { return db_; }
    ImportState& importState() override { return *state_; }
    bool ask(const QString&) override { return true; }
    bool askDefaultNo(const QString&) override { return true; }
    bool confirmFile(const QString&) override { return true; }
    void tell(const QString& message) override {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        ++messages;
    }
    void working(bool) override {}
    void step(const QString&, int, int) override {}
    void startUpRoutine() override { db_ = DBEngine::OpenDatabase(DatabaseFiles::database()); }
    void reloadIfReplaced() override {}
    // The city numbers go on from refresh to refresh of one state: each
    // refresh has a state of its own, so that none runs out of numbers.
    void close() {
        db_.Close();
        state_ = std::make_unique<ImportState>();
    }
    int messages = 0;

private:
    Database db_;
    std::unique_ptr<ImportState> state_ = std::make_unique<ImportState>();
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 15);
    const QString february = shared("ken_all-2026-02.zip");
    const QString march = shared("ken_all-2026-03.zip");
    if (!QFile::exists(february) || !QFile::exists(march)) {
        std::fprintf(stderr, "needs ../shared/data/ken_all-2026-02.zip and -03.zip\n");
        return 1;
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString before = dir.filePath(QStringLiteral("february.mdb"));
    const QString database = dir.filePath(DatabaseFiles::database());
    createDatabase(before, loadAreaGroups(), QStringLiteral("2026/02/25"));
    refresh(before, february, true);

    Session session;
    const auto fresh = [&] {
        session.close();
        copyOver(before, database);
        QFile::remove(dir.filePath(DatabaseFiles::backup()));
        session.startUpRoutine();
    };
    // In turns, each from the data of February.
    std::vector<double> recorded, plain;
    for (int i = 0; i < runs; ++i) {
        fresh();
        recorded.push_back(elapsedMs(
            [&] { refreshFromFile(session, march, ChosenIn::Chooser, recordingRefresh()); }));
        fresh();
        plain.push_back(elapsedMs([&] { refreshFromFile(session, march); }));
    }
    const double recordedMs = median(recorded);
    const double plainMs = median(plain);
    Row::print("national refresh recording its change (vs the refresh without)", recordedMs, "ms",
               plainMs, "<=1.2x");
    session.close();

    using namespace DifferenceFixture;
    const QList<QByteArray> old = linesOf(february);
    const QList<QByteArray> now = linesOf(march);
    QList<QByteArray> adds, removals;
    for (const QByteArray& line : missingFrom(now, old, 13))
        adds << marked(line, "1", "5");
    for (const QByteArray& line : missingFrom(old, now, 13))
        removals << marked(line, "2", "6");
    const QStringList files = {dir.filePath(QStringLiteral("del_2603.csv")),
                               dir.filePath(QStringLiteral("add_2603.csv"))};
    write(files[0], removals);
    write(files[1], adds);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        copyOver(before, database);
        Database db = DBEngine::OpenDatabase(database);
        ImportState state;
        ms.push_back(elapsedMs([&] {
            refreshByDifference(db, state, files, QStringLiteral("2026/04/01"),
                                QStringLiteral("2026/04/01 09:00:00"));
        }));
    }
    Row::print("a month's difference files applied to the national data", median(ms), "ms",
               std::nullopt, "<=50");
    return session.messages == 0 ? 0 : 1;
}
