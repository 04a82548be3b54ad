/*
 * Keeps the marks on a book's columns and answers questions about them by scanning from the left.
 * A column without an entry counts as Other, so the vector need reach no further than the last
 * column marked. What belongs to the address is decided by the order of the ColumnKind
 * enumerators, so that order matters here.
 */
#include "addressbook/BookColumns.h"

const std::vector<ColumnKind>& columnKinds() {
    static const std::vector<ColumnKind> kinds{
        ColumnKind::Other, ColumnKind::Code,    ColumnKind::Prefecture, ColumnKind::City,
        ColumnKind::Town,  ColumnKind::Address, ColumnKind::Building};
    return kinds;
}

const std::vector<ColumnKind>& recipientKinds() {
    static const std::vector<ColumnKind> kinds = [] {
        // Works on a copy, so columnKinds() stays as it was. The first insert puts Name between
        // Other and Code; the rest go to the end.
        std::vector<ColumnKind> all = columnKinds();
        all.insert(all.begin() + 1, ColumnKind::Name);
        all.insert(all.end(), {ColumnKind::Company, ColumnKind::Department, ColumnKind::Joint,
                               ColumnKind::Honorific});
        return all;
    }();
    return kinds;
}

QString kindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Other:
        return QString();
    case ColumnKind::Code:
        return QStringLiteral("郵便番号");
    case ColumnKind::Prefecture:
        return QStringLiteral("都道府県");
    case ColumnKind::City:
        return QStringLiteral("市区町村");
    case ColumnKind::Town:
        return QStringLiteral("町域");
    case ColumnKind::Address:
        return QStringLiteral("住所");
    case ColumnKind::Building:
        return QStringLiteral("建物");
    case ColumnKind::Name:
        return QStringLiteral("氏名");
    case ColumnKind::Company:
        return QStringLiteral("会社名");
    case ColumnKind::Department:
        return QStringLiteral("部署");
    case ColumnKind::Joint:
        return QStringLiteral("連名");
    case ColumnKind::Honorific:
        return QStringLiteral("敬称");
    }
    return QString();
}

ColumnKind BookColumns::kind(qsizetype column) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return column >= 0 && static_cast<size_t>(column) < kinds.size()
               ? kinds[static_cast<size_t>(column)]
               : ColumnKind::Other;
}

void BookColumns::mark(qsizetype column, ColumnKind k) {
    if (column < 0)
        return;
    // Marking column 4 of an empty book makes five entries, the first four Other.
    if (static_cast<size_t>(column) >= kinds.size())
        kinds.resize(static_cast<size_t>(column) + 1, ColumnKind::Other);
    kinds[static_cast<size_t>(column)] = k;
}

std::optional<qsizetype> BookColumns::first(ColumnKind k) const {
    for (size_t c = 0; c < kinds.size(); ++c)
        if (kinds[c] == k)
            return static_cast<qsizetype>(c);
    return std::nullopt;
}

std::optional<qsizetype> BookColumns::code() const {
    return first(ColumnKind::Code);
}

std::vector<qsizetype> BookColumns::address() const {
    std::vector<qsizetype> columns;
    // The range test works because Prefecture to Building stand together in the enum; a kind added
    // between them would be joined into the address too.
    for (size_t c = 0; c < kinds.size(); ++c)
        if (kinds[c] >= ColumnKind::Prefecture && kinds[c] <= ColumnKind::Building)
            columns.push_back(static_cast<qsizetype>(c));
    return columns;
}
