#pragma once

#include <QString>
#include <vector>

class AddressIndex;

// The real addresses of ../shared/data/addresses-dev.zip with the postal codes
// their owners state, and how the address matching does on them.
namespace AddressSet {

struct Row {
    QString source;
    QString name;
    QString code;
    QString address;
};

// The rows of the zipped CSV (a header row, then source, prefecture, name,
// postal_code, address), read through the program's own zip reader.
std::vector<Row> read(const QString& zip);

struct Miss {
    Row row;
    QString answer;
    bool sure = false;
    bool amongAlternatives = false;
    QString how;
};

struct Score {
    size_t rows = 0;
    // Rows whose stated code is a town's or an office's of the data.
    size_t answerable = 0;
    size_t firstRight = 0;
    size_t amongAlternatives = 0;
    size_t sureWrong = 0;
    size_t needsLook = 0;
    std::vector<Miss> misses;

    double firstRightShare() const {
        return answerable ? double(firstRight) / double(answerable) : 0;
    }
    double sureWrongShare() const {
        return answerable ? double(sureWrong) / double(answerable) : 0;
    }
};

// Right is the stated code; or the first answer is an office's own code, or
// a building floor's, at that address while the stated code is that office's
// or building's town's. A stated code that is its city's 以下に掲載がない場合
// is no truth where the answer names a town of that city: the row is not
// answerable. Each address is matched as written, or with the name after
// it, as on a letter.
Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName);

} // namespace AddressSet
