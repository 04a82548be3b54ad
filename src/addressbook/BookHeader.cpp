#include "addressbook/BookHeader.h"

#include <algorithm>

namespace BookHeader {

namespace {

// Words of header rows, and of the headers of the columns that hold an
// address or a code; matched regardless of case.
const QStringList addressHeaders{QStringLiteral("都道府県"), QStringLiteral("住所"),
                                 QStringLiteral("所在地"),   QStringLiteral("市区町村"),
                                 QStringLiteral("番地"),     QStringLiteral("address")};
const QStringList codeHeaders{QStringLiteral("郵便"), QStringLiteral("〒"), QStringLiteral("zip"),
                              QStringLiteral("postal")};
const QStringList otherHeaders{QStringLiteral("氏名"), QStringLiteral("名前"),
                               QStringLiteral("電話"), QStringLiteral("会社"),
                               QStringLiteral("name")};

bool containsAny(const QString& text, const QStringList& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
}

std::vector<qsizetype> columnsNaming(const QStringList& header, const QStringList& words) {
    std::vector<qsizetype> columns;
    for (qsizetype c = 0; c < header.size(); ++c)
        if (containsAny(header[c], words))
            columns.push_back(c);
    return columns;
}

} // namespace

bool looksLikeHeader(const QStringList& first) {
    return std::any_of(first.begin(), first.end(), [](const QString& item) {
        return containsAny(item, addressHeaders) || containsAny(item, codeHeaders) ||
               containsAny(item, otherHeaders);
    });
}

std::vector<qsizetype> likelyColumns(const QStringList& header) {
    std::vector<qsizetype> columns = columnsNaming(header, addressHeaders);
    return columns.empty() ? columnsNaming(header, codeHeaders) : columns;
}

} // namespace BookHeader
