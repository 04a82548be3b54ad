#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class AddressIndex;

// The offices' own addresses as the offices' list writes them (JIGYOSYO.CSV:
// prefecture, city, town and the rest), one row an address, and how the
// address matching does on them: with the office's name after the address,
// the first answer is the office's own code; with the address alone, which
// names nobody, no office's own code is sure, and the first answer is the
// office's town (a town of its city whose name the address holds) or an
// office at the address.
namespace OfficeAddresses {

struct Row {
    QString address;
    QString name;
    QString code;
    QString prefecture;
    QString city;
    // Every office's code at this address, and the address after its city,
    // folded and without 字, to tell a town's answer.
    QStringList codesThere;
    QString afterCity;
};

// The offices of the prefectures named (all where none is), post-office
// boxes left out, each address once with the first office at it.
std::vector<Row> read(const AddressIndex& index, const QStringList& prefectures = {});

struct Score {
    size_t rows = 0;
    size_t firstRight = 0;
    size_t sureWrong = 0;
    // With the address alone: an office's own code shown as sure.
    size_t sureOffice = 0;
    size_t needsLook = 0;
    // The rows whose first answer is not right, as the bench's misses.
    std::vector<QString> misses;
};

Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName);

} // namespace OfficeAddresses
