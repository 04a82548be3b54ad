#pragma once

#include <QString>
#include <optional>
#include <vector>

// What a column of an address book holds, as the user marks it: the code and
// the address, and whom the row is printed for.
enum class ColumnKind {
    Other,
    Code,
    Prefecture,
    City,
    Town,
    Address,
    Building,
    Name,
    Company,
    Department,
    Joint,
    Honorific
};

// The kinds a column may be marked with to find its codes, in the order they are offered.
const std::vector<ColumnKind>& columnKinds();
// Those and the kinds of the recipient, offered when a book is printed.
const std::vector<ColumnKind>& recipientKinds();
// 郵便番号, 都道府県, 市区町村, 町域, 住所, 建物, 氏名, 会社名, 部署, 連名, 敬称;
// "" for Other.
QString kindName(ColumnKind kind);

// The marks of a book's columns, one a column from the first; a column past
// the last mark holds nothing to match.
struct BookColumns {
    std::vector<ColumnKind> kinds;

    ColumnKind kind(qsizetype column) const;
    void mark(qsizetype column, ColumnKind kind);
    // The first column marked 郵便番号.
    std::optional<qsizetype> code() const;
    // Every column of the address (都道府県 to 建物), left to right: they are
    // joined in this order.
    std::vector<qsizetype> address() const;
    // The first column of the kind.
    std::optional<qsizetype> first(ColumnKind kind) const;
    bool empty() const { return !code() && address().empty(); }
};
