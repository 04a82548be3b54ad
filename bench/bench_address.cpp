// The address matching on the national data with its offices: how fast it
// reads the real addresses of ../shared/data/addresses-dev.zip once its data
// is built, how long that build takes, and how right it is on them.
//
//   bench_address [--runs N] [--misses FILE] [--answers FILE] [--probe ADDRESS]
// writes every miss, a line each, to the file of --misses; every answer in
// full, a line for each address as written and with its name, to the file of
// --answers (the Kyoto set's after them), so that two builds can be compared row for row; with
// --probe, prints the answer for one address instead.

#include "NationalData.h"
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
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream text(&out);
    for (const AddressSet::Row& row : rows)
        for (const QString& address : {row.address, row.address + u'　' + row.name}) {
            const AddressAnswer answer = matchAddress(index, address);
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
    const int runs = runsFrom(argc, argv, 7);
    QString missesFile;
    QString answersFile;
    QString probe;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--misses"))
            missesFile = QString::fromLocal8Bit(argv[i + 1]);
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--answers"))
            answersFile = QString::fromLocal8Bit(argv[i + 1]);
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--probe"))
            probe = QString::fromLocal8Bit(argv[i + 1]);
    }
    const QString set = NationalData::addressSet("bench_address");
    if (set.isEmpty())
        return 1;
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Zanfirel.mdb"));
    NationalData::buildDatabaseWithOffices(db);
    const std::unique_ptr<PostalData> data = PostalData::read(db, PostalData::Reading::Direct);
    const std::vector<AddressSet::Row> rows = AddressSet::read(set);

    if (!probe.isEmpty()) {
        const AddressAnswer answer = matchAddress(data->addresses(), probe);
        std::printf("certainty %d, %s\n", static_cast<int>(answer.certainty),
                    qPrintable(answer.how));
        for (const AddressCandidate& c : answer.candidates)
            std::printf("%s\t%s\t%s\n", qPrintable(c.entry.code), qPrintable(c.entry.address),
                        qPrintable(c.entry.notes));
        return 0;
    }
    const double buildMs =
        medianMs(runs, [&] { AddressIndex index(data->towns(), data->offices()); });
    const AddressIndex& index = data->addresses();
    size_t answered = 0;
    const double matchMs = medianMs(runs, [&] {
        for (const AddressSet::Row& row : rows)
            answered += !matchAddress(index, row.address).candidates.empty();
    });
    const AddressSet::Score named = AddressSet::score(index, rows, true);
    const AddressSet::Score s = AddressSet::score(index, rows, false);

    Row::print("address data build, national", buildMs, "ms", std::nullopt, "<=300");
    // 50,000 addresses a second is 20 µs an address.
    Row::print("address matching, one address, one core",
               matchMs * 1000 / static_cast<double>(rows.size()), "µs", std::nullopt, "<=20");
    for (const auto& [label, score] :
         {std::pair{"address", &s}, std::pair{"address and name", &named}}) {
        const auto wrongFirst = static_cast<double>(score->answerable - score->firstRight);
        const QByteArray first = QStringLiteral("addresses-dev, %1: first answer wrong")
                                     .arg(QString::fromUtf8(label))
                                     .toUtf8();
        Row::print(first.constData(), 100 * wrongFirst / static_cast<double>(score->answerable),
                   "%", std::nullopt, "<=1");
        const QByteArray sure = QStringLiteral("addresses-dev, %1: shown as sure and wrong")
                                    .arg(QString::fromUtf8(label))
                                    .toUtf8();
        Row::print(sure.constData(), 100 * score->sureWrongShare(), "%", std::nullopt, "<=0.2");
    }
    for (const auto& [label, score] :
         {std::pair{"address", &s}, std::pair{"address and name", &named}})
        std::printf("%s: rows %zu, answerable %zu, first right %zu (%.2f %%), among alternatives "
                    "%zu, sure and wrong %zu (%.2f %%), needing a look %zu\n",
                    label, score->rows, score->answerable, score->firstRight,
                    100 * score->firstRightShare(), score->amongAlternatives, score->sureWrong,
                    100 * score->sureWrongShare(), score->needsLook);
    if (!missesFile.isEmpty()) {
        QFile out(missesFile);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream text(&out);
            for (const AddressSet::Miss& m : named.misses)
                text << (m.sure ? "SURE" : "look") << '\t' << (m.amongAlternatives ? "alt" : "-")
                     << '\t' << m.row.code << '\t' << m.answer << '\t' << m.how << '\t'
                     << m.row.source << '\t' << m.row.address << '\n';
        }
    }
    if (!answersFile.isEmpty()) {
        std::vector<AddressSet::Row> all = rows;
        const QString kyoto = NationalData::addressSet("bench_address", "addresses-dev-kyoto.zip");
        if (!kyoto.isEmpty())
            for (AddressSet::Row& row : AddressSet::read(kyoto))
                all.push_back(std::move(row));
        writeAnswers(index, all, answersFile);
    }
    return answered == 0;
}
