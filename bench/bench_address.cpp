// The address matching on the national data with its offices: how fast it
// reads the real addresses of ../shared/data/addresses-dev.zip once its data
// is built, how long that build takes, and how right it is on them.
//
//   bench_address [--runs N] [--misses FILE]
// writes every miss, a line each, to FILE when given.

#include "Row.h"
#include "Timing.h"
#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "db/DBEngine.h"
#include "db/DeliveredDatabase.h"
#include "import/PostalImport.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"
#include "support/AddressSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 7);
    QString missesFile;
    for (int i = 1; i + 1 < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--misses"))
            missesFile = QString::fromLocal8Bit(argv[i + 1]);
    const QString set = QStringLiteral(ZANFIREL_SHARED_DATA "/addresses-dev.zip");
    if (!QFile::exists(set)) {
        std::fprintf(stderr, "bench_address: %s is missing\n", qPrintable(set));
        return 1;
    }
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    createDatabase(db, loadAreaGroups(), QStringLiteral("2026/05/26"));
    importPostalFile(db, QStringLiteral(ZANFIREL_PROJECT_DATA "/ken_all.zip"));
    importPostalFile(db, QStringLiteral(ZANFIREL_PROJECT_DATA "/jigyosyo.zip"));
    Database database = DBEngine::OpenDatabase(db);
    const TownSource towns(database);
    const OfficeSource offices(database, towns);
    database.Close();
    const std::vector<AddressSet::Row> rows = AddressSet::read(set);

    const double buildMs = medianMs(runs, [&] { AddressIndex index(towns, offices); });
    const AddressIndex index(towns, offices);
    size_t answered = 0;
    const double matchMs = medianMs(runs, [&] {
        for (const AddressSet::Row& row : rows)
            answered += !matchAddress(index, row.address).candidates.empty();
    });
    const AddressSet::Score s = AddressSet::score(index, rows);

    Row::print("address data build, national", buildMs, "ms", std::nullopt, "<=300");
    Row::print("addresses a second, one core", static_cast<double>(rows.size()) / matchMs * 1000,
               "/s", std::nullopt, ">=50000");
    std::printf("rows %zu, answerable %zu, first right %zu (%.2f %%), among alternatives %zu, "
                "sure and wrong %zu (%.2f %%), needing a look %zu\n",
                s.rows, s.answerable, s.firstRight, 100 * s.firstRightShare(),
                s.amongAlternatives, s.sureWrong, 100 * s.sureWrongShare(), s.needsLook);
    if (!missesFile.isEmpty()) {
        QFile out(missesFile);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream text(&out);
            for (const AddressSet::Miss& m : s.misses)
                text << (m.sure ? "SURE" : "look") << '\t' << (m.amongAlternatives ? "alt" : "-")
                     << '\t' << m.row.code << '\t' << m.answer << '\t' << m.how << '\t'
                     << m.row.source << '\t' << m.row.address << '\n';
        }
    }
    return answered == 0;
}
