// The address matching on the national data with its offices: how fast it
// reads the real addresses of ../shared/data/addresses-dev.zip once its data
// is built, how long that build takes, and how right it is on them, on the
// Kyoto set and on the offices' own addresses.
//
//   bench_address [--runs N] [--misses FILE] [--answers FILE] [--probe ADDRESS]
// writes every miss, a line each, to the file of --misses; every answer in
// full, a line for each address as written and with its name, to the file of
// --answers (the Kyoto set's and the offices' after them), so that two builds
// can be compared row for row; with --probe, prints the answer for one
// address instead.

#include "NationalData.h"
#include "OfficeAddresses.h"
#include "Row.h"
#include "Timing.h"
#include "address/AddressMatcher.h"
#include "answer/PostalData.h"
#include "support/AddressSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

// One line an address: the text, the certainty, how, and every candidate's
// code, address and notes.
void writeAnswers(const AddressIndex& index, const std::vector<AddressSet::Row>& rows,
                  const QString& path) {
    QFile out(path);
    // A file that cannot be opened leaves the answers unwritten and does not stop the benchmark.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream text(&out);
    for (const AddressSet::Row& row : rows)
        for (const QString& address : {row.address, row.address + u'　' + row.name}) {
            const AddressAnswer answer = matchAddress(index, address);
            // The certainty is written as the enumerator's number, so a change in the order of the
            // enumerators shows up as a difference between two builds' files.
            text << address << '\t' << static_cast<int>(answer.certainty) << '\t' << answer.how;
            for (const AddressCandidate& c : answer.candidates)
                text << '\t' << c.entry.code << ' ' << c.entry.address << ' ' << c.entry.notes
                     << (c.office ? " office" : "");
            text << '\n';
        }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With 7 runs the median is the fourth of the sorted times, at index 7 / 2 = 3.
    const int runs = runsFrom(argc, argv, 7);
    QString missesFile;
    QString answersFile;
    QString probe;
    // The loop ends one short of the last argument, so argv[i + 1] always exists and an option at
    // the very end without a value is ignored. When an option is repeated, the last one counts.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--misses"))
            missesFile = QString::fromLocal8Bit(argv[i + 1]);
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--answers"))
            answersFile = QString::fromLocal8Bit(argv[i + 1]);
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--probe"))
            probe = QString::fromLocal8Bit(argv[i + 1]);
    }
    // The development set is required even with --probe, since this check comes before the probe
    // is answered.
    const QString set = NationalData::addressSet("bench_address");
    if (set.isEmpty())
        return 1;
    // The directory is deleted when main returns. The data read from it is declared later and is
    // therefore destroyed first.
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    // The offices are needed as well as the towns: the sets are matched with names, and
    // OfficeAddresses::read takes its rows from the index's offices.
    NationalData::buildDatabaseWithOffices(db);
    const std::unique_ptr<PostalData> data = PostalData::read(db, PostalData::Reading::Direct);
    const std::vector<AddressSet::Row> rows = AddressSet::read(set);

    // A probe ends the run here, before anything is timed, so its output holds no ROW lines.
    if (!probe.isEmpty()) {
        const AddressAnswer answer = matchAddress(data->addresses(), probe);
        std::printf("certainty %d, %s\n", static_cast<int>(answer.certainty),
                    qPrintable(answer.how));
        for (const AddressCandidate& c : answer.candidates)
            std::printf("%s\t%s\t%s\n", qPrintable(c.entry.code), qPrintable(c.entry.address),
                        qPrintable(c.entry.notes));
        return 0;
    }
    // Each run builds an index of its own and drops it at once. The import and PostalData::read
    // happened earlier and are not part of this time.
    const double buildMs =
        medianMs(runs, [&] { AddressIndex index(data->towns(), data->offices()); });
    const AddressIndex& index = data->addresses();
    // Adds up over all runs, so with 7 runs one address can count 7 times. Only whether it is zero
    // matters, for the exit code at the end.
    size_t answered = 0;
    // This is the time of one pass over the whole set, by address alone. The row below divides it
    // by the number of addresses: 20 ms for 4,000 of them is 20 * 1000 / 4000 = 5 µs each.
    const double matchMs = medianMs(runs, [&] {
        for (const AddressSet::Row& row : rows)
            answered += !matchAddress(index, row.address).candidates.empty();
    });
    Row::print("address data build, national", buildMs, "ms", std::nullopt, "<=300");
    // 100,000 addresses a second is 10 µs an address.
    Row::print("address matching, one address, one core",
               matchMs * 1000 / static_cast<double>(rows.size()), "µs", std::nullopt, "<=10");
    // Declared before the stream, so that the stream is destroyed first and can still flush its
    // text into the file.
    QFile misses(missesFile);
    QTextStream missText;
    // The stream gets a device only when the file was asked for and opened, and the loops below
    // test device() to know whether to write misses.
    if (!missesFile.isEmpty() && misses.open(QIODevice::WriteOnly | QIODevice::Truncate))
        missText.setDevice(&misses);
    // Goals of the first answer wrong and of sure and wrong, in %.
    const struct {
        // Labels the printed rows and, with .zip added, names the file in the shared data.
        const char* name;
        const char* firstWrong;
        const char* sureWrong;
    } sets[] = {{"addresses-dev", "<=1", "<=0.2"}, {"addresses-dev-kyoto", "<=1.5", "<=0.25"}};
    for (const auto& devSet : sets) {
        const QString zip = NationalData::addressSet(
            "bench_address", (QByteArray(devSet.name) + ".zip").constData());
        // addressSet has already reported the missing file. Its rows are left out and the run goes
        // on with the next set.
        if (zip.isEmpty())
            continue;
        const std::vector<AddressSet::Row> setRows = AddressSet::read(zip);
        // Both scores are taken over the same rows, but only the misses of the one with names go
        // to the misses file.
        const AddressSet::Score named = AddressSet::score(index, setRows, true);
        const AddressSet::Score alone = AddressSet::score(index, setRows, false);
        for (const auto& [label, score] :
             {std::pair{"address", &alone}, std::pair{"address and name", &named}}) {
            const QString prefix =
                QStringLiteral("%1, %2: ")
                    .arg(QString::fromUtf8(devSet.name), QString::fromUtf8(label));
            // The share is of the answerable rows, not of all rows: with 1,000 answerable and 995
            // right at first, 5 are wrong, which prints as 0.50 %.
            const auto wrongFirst = static_cast<double>(score->answerable - score->firstRight);
            Row::print((prefix + QStringLiteral("first answer wrong")).toUtf8().constData(),
                       100 * wrongFirst / static_cast<double>(score->answerable), "%", std::nullopt,
                       devSet.firstWrong);
            Row::print((prefix + QStringLiteral("shown as sure and wrong")).toUtf8().constData(),
                       100 * score->sureWrongShare(), "%", std::nullopt, devSet.sureWrong);
            // The counts behind the percentages, on a line that does not begin with ROW and so
            // stays out of the table.
            std::printf("%s, %s: rows %zu, answerable %zu, first right %zu (%.2f %%), among "
                        "alternatives %zu, sure and wrong %zu (%.2f %%), needing a look %zu\n",
                        devSet.name, label, score->rows, score->answerable, score->firstRight,
                        100 * score->firstRightShare(), score->amongAlternatives, score->sureWrong,
                        100 * score->sureWrongShare(), score->needsLook);
        }
        if (missText.device())
            for (const AddressSet::Miss& m : named.misses)
                missText << devSet.name << '\t' << (m.sure ? "SURE" : "look") << '\t'
                         << (m.amongAlternatives ? "alt" : "-") << '\t' << m.row.code << '\t'
                         << m.answer << '\t' << m.how << '\t' << m.row.source << '\t'
                         << m.row.address << '\t' << m.row.name << '\n';
    }
    // The offices' own addresses, of the region the delivered data holds and
    // of the whole country. Goals in %, as for addresses of other kinds.
    const struct {
        const char* name;
        // An empty list selects the whole country, as read takes it.
        QStringList prefectures;
    } officeSets[] = {
        {"offices' addresses, Kinki",
         {QStringLiteral("三重県"), QStringLiteral("滋賀県"), QStringLiteral("京都府"),
          QStringLiteral("大阪府"), QStringLiteral("兵庫県"), QStringLiteral("奈良県"),
          QStringLiteral("和歌山県")}},
        {"offices' addresses, national", {}}};
    for (const auto& officeSet : officeSets) {
        const std::vector<OfficeAddresses::Row> officeRows =
            OfficeAddresses::read(index, officeSet.prefectures);
        // The address alone comes first, then the address with the office's name. The rows are the
        // same, but score judges them by different rules.
        for (const bool withName : {false, true}) {
            const OfficeAddresses::Score score =
                OfficeAddresses::score(index, officeRows, withName);
            const QString prefix =
                QStringLiteral("%1, %2: ")
                    .arg(QString::fromUtf8(officeSet.name),
                         withName ? QStringLiteral("address and name") : QStringLiteral("address"));
            // Here the share is of all rows, since each has a known office: 3 of 1,200 is 0.25 %.
            const auto share = [&](size_t n) {
                return 100 * static_cast<double>(n) / static_cast<double>(score.rows);
            };
            Row::print((prefix + QStringLiteral("first answer wrong")).toUtf8().constData(),
                       share(score.rows - score.firstRight), "%", std::nullopt, "<=1");
            Row::print((prefix + QStringLiteral("shown as sure and wrong")).toUtf8().constData(),
                       share(score.sureWrong), "%", std::nullopt, "<=0.3");
            // score counts sureOffice only without the name, so with the name this row would say
            // nothing. The goal of 0 allows no such answer.
            if (!withName)
                Row::print((prefix + QStringLiteral("an office's own code shown as sure"))
                               .toUtf8()
                               .constData(),
                           share(score.sureOffice), "%", std::nullopt, "<=0");
            // chopped(2) takes the colon and the space off the end of the prefix, since the format
            // brings its own.
            std::printf("%s: rows %zu, first right %zu (%.2f %%), sure and wrong %zu (%.2f %%), an "
                        "office's own code sure %zu, needing a look %zu\n",
                        qPrintable(prefix.chopped(2)), score.rows, score.firstRight,
                        share(score.firstRight), score.sureWrong, share(score.sureWrong),
                        score.sureOffice, score.needsLook);
            // Unlike the sets above, the misses of both ways are written, and the label tells them
            // apart. The rest of the line comes ready from score.
            if (missText.device())
                for (const QString& miss : score.misses)
                    missText << officeSet.name << (withName ? " with name" : "") << '\t' << miss
                             << '\n';
        }
    }
    if (!answersFile.isEmpty()) {
        // A copy, because the Kyoto set and the offices are appended to it.
        std::vector<AddressSet::Row> all = rows;
        const QString kyoto = NationalData::addressSet("bench_address", "addresses-dev-kyoto.zip");
        if (!kyoto.isEmpty())
            for (AddressSet::Row& row : AddressSet::read(kyoto))
                all.push_back(std::move(row));
        // Without prefectures, read gives the offices of the whole country. The word office stands
        // where the other sets' rows have their source.
        for (const OfficeAddresses::Row& row : OfficeAddresses::read(index))
            all.push_back({QStringLiteral("office"), row.name, row.code, row.address});
        // Matches every address twice, as written and with its name, after all timing is done.
        writeAnswers(index, all, answersFile);
    }
    // The exit code is 1 when no address of the timed set got a candidate in any run. A missed
    // goal does not change it.
    return answered == 0;
}
