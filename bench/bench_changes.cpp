// The change log's cost. A national refresh from KEN_ALL.CSV of 2026-03 over
// the data of 2026-02, recording its change, timed in turns with the same
// refresh by the import alone; and a month's difference files (made from the
// two months, as Japan Post's add_2603 and del_2603 would hold them) applied
// to the national data of 2026-02.

#include "Row.h"
#include "Timing.h"
#include "changes/DifferenceApplication.h"
#include "changes/DifferenceFixture.h"
#include "changes/RecordedImport.h"
#include "db/DBEngine.h"
#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "import/ImportState.h"
#include "import/InputChannel.h"
#include "import/PostalImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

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
    const QString before = dir.filePath(QStringLiteral("february.mdb"));
    const QString database = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    createDatabase(before, loadAreaGroups(), QStringLiteral("2026/02/25"));
    refresh(before, february, true);

    const auto [recordedMs, importMs] = medianMsInTurns(
        runs, [&] { refresh(database, march, true); }, [&] { refresh(database, march, false); },
        [&] { copyOver(before, database); });
    Row::print("national refresh recording its change (vs the import alone)", recordedMs, "ms",
               importMs, "<=1.2x");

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
    return 0;
}
