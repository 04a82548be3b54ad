/*
 * Multiplies a postal CSV by rewriting digits at fixed places in each record and leaving the other
 * bytes alone. write() checks the records one by one and gathers neighbours with the same two
 * leading digits into a run; writeRun() puts out the run and then its copies, which copyOf()
 * makes. The whole input is held in memory, and a failure leaves in the output whatever was
 * written before it.
 */
#include "RepeatedData.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace RepeatedData {

namespace {

// A record starts 01101,"060  ","0600000", : the local-government code, the
// old and the new postal code at fixed places.
constexpr qsizetype govAt = 0, oldAt = 7, newAt = 15, prefixLength = 23;

bool digits(const QByteArray& line, qsizetype at, qsizetype n) {
    return std::all_of(line.begin() + at, line.begin() + at + n,
                       [](char c) { return c >= '0' && c <= '9'; });
}

bool wellFormed(const QByteArray& line) {
    // The size is tested first, so that the fixed places after it lie within the line. Only three
    // digits of the old code are checked, as spaces may fill the rest.
    return line.size() > prefixLength && digits(line, govAt, 5) && line[5] == ',' &&
           line[6] == '"' && digits(line, oldAt, 3) && line[12] == '"' && line[13] == ',' &&
           line[14] == '"' && digits(line, newAt, 7) && line[22] == '"';
}

int number(const QByteArray& line, qsizetype at, qsizetype n) {
    return line.mid(at, n).toInt();
}

void put(QByteArray& line, qsizetype at, qsizetype n, int value) {
    // Padding with zeros keeps the field's width, and so the places of all later fields: 60 goes
    // back as 060. The value must fit in n digits.
    line.replace(at, n, QByteArray::number(value).rightJustified(n, '0'));
}

// Copy k of a record: its city's code from the copy's own codes, its postal
// codes moved.
QByteArray copyOf(QByteArray line, int k, const std::vector<int>& cities,
                  const std::vector<int>& freeCodes) {
    const int city = number(line, govAt + 2, 3);
    const auto index = std::lower_bound(cities.begin(), cities.end(), city) - cities.begin();
    // Each copy takes its own block of cities.size() free codes. With cities 101 and 102 and free
    // codes from 1 up, copy 2 of city 102 gets freeCodes[1 * 2 + 1], which is 4, so 01102 becomes
    // 01004.
    put(line, govAt + 2, 3, freeCodes[(k - 1) * cities.size() + static_cast<size_t>(index)]);
    // For copy 1, 060 becomes 310 and 900 becomes 150. Copy 4 would add 1000 and so get the first
    // postal codes again.
    put(line, oldAt, 3, (number(line, oldAt, 3) + 250 * k) % 1000);
    put(line, newAt, 3, (number(line, newAt, 3) + 250 * k) % 1000);
    return line;
}

bool writeRun(QFile& out, const QList<QByteArray>& run, int times) {
    std::set<int> used;
    for (const QByteArray& line : run)
        used.insert(number(line, govAt + 2, 3));
    // The set leaves the cities sorted and without duplicates, as the binary search in copyOf()
    // needs.
    const std::vector<int> cities(used.begin(), used.end());
    std::vector<int> freeCodes;
    for (int code = 1; code < 1000; ++code)
        if (!used.count(code))
            freeCodes.push_back(code);
    // 200 cities leave 799 free codes: enough for times = 4, which needs 600, but not for 5, which
    // needs 800.
    if (freeCodes.size() < cities.size() * static_cast<size_t>(times - 1)) {
        std::fprintf(stderr, "prefecture %s: too many cities for %d copies\n",
                     run.first().left(2).constData(), times);
        return false;
    }
    for (const QByteArray& line : run)
        out.write(line + "\r\n");
    for (int k = 1; k < times; ++k)
        for (const QByteArray& line : run)
            out.write(copyOf(line, k, cities, freeCodes) + "\r\n");
    return true;
}

} // namespace

bool write(const QString& nationalCsv, const QString& output, int times) {
    QFile in(nationalCsv);
    QFile out(output);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot read %s or write %s\n", qPrintable(nationalCsv),
                     qPrintable(output));
        return false;
    }
    QList<QByteArray> lines = in.readAll().split('\n');
    QList<QByteArray> run;
    qsizetype recordNumber = 0;
    for (QByteArray& line : lines) {
        ++recordNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        // The newline after the last record leaves an empty piece at the end of the split.
        if (line.isEmpty())
            continue;
        if (!wellFormed(line)) {
            std::fprintf(stderr, "%s: record %lld has another form\n", qPrintable(nationalCsv),
                         static_cast<long long>(recordNumber));
            return false;
        }
        if (!run.isEmpty() && line.left(2) != run.first().left(2)) {
            if (!writeRun(out, run, times))
                return false;
            run.clear();
        }
        run.append(line);
    }
    // No later record follows the last run to set off its writing, so it is written here.
    return run.isEmpty() || writeRun(out, run, times);
}

} // namespace RepeatedData
