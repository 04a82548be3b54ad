// zanfirel-lookup end to end: the real addresses of
// ../shared/data/addresses-dev.zip, one a line, through its standard input,
// from the start of the process to its end, the national data with its
// offices loaded on the way.
//
//   bench_command [--runs N]

#include "NationalData.h"
#include "Row.h"
#include "Timing.h"
#include "support/AddressSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = runsFrom(argc, argv, 7);
    const QString set = NationalData::addressSet("bench_command");
    if (set.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    NationalData::buildDatabaseWithOffices(db);
    const std::vector<AddressSet::Row> rows = AddressSet::read(set);
    const QString input = dir.filePath(QStringLiteral("addresses.txt"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (const AddressSet::Row& row : rows)
            file.write(row.address.toUtf8() + '\n');
    }

    qsizetype lines = 0;
    const double ms = medianMs(runs, [&] {
        QProcess command;
        command.setStandardInputFile(input);
        command.start(QStringLiteral(ZANFIREL_LOOKUP), {QStringLiteral("--db"), db});
        command.waitForFinished(-1);
        lines = command.readAllStandardOutput().count('\n');
    });
    std::printf("%zu addresses, %lld lines of answers\n", rows.size(),
                static_cast<long long>(lines));
    Row::print("zanfirel-lookup, the address set through standard input, end to end", ms, "ms",
               std::nullopt, "<=1500");
    return lines < static_cast<qsizetype>(rows.size());
}
