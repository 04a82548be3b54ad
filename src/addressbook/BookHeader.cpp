#include "addressbook/BookHeader.h"

#include <algorithm>

namespace BookHeader {

namespace {

// Words of header rows, and of the headers of the columns of each kind;
// matched regardless of case. A kind earlier in the list wins: 郵便番号 before
// 住所 for "郵便番号(住所)", 都道府県 before 住所 for "住所(都道府県)".
struct KindWords {
    ColumnKind kind;
    QStringList words;
};
const std::vector<KindWords> kindWords{
    {ColumnKind::Code,
     {QStringLiteral("郵便"), QStringLiteral("〒"), QStringLiteral("zip"),
      QStringLiteral("postal")}},
    {ColumnKind::Prefecture, {QStringLiteral("都道府県"), QStringLiteral("県名")}},
    {ColumnKind::City, {QStringLiteral("市区町村"), QStringLiteral("市町村")}},
    {ColumnKind::Town, {QStringLiteral("町域"), QStringLiteral("町名")}},
    {ColumnKind::Building,
     {QStringLiteral("建物"), QStringLiteral("ビル"), QStringLiteral("マンション"),
      QStringLiteral("building")}},
    {ColumnKind::Address,
     {QStringLiteral("住所"), QStringLiteral("所在地"), QStringLiteral("番地"),
      QStringLiteral("address")}},
};
const QStringList readingWords{QStringLiteral("カナ"),     QStringLiteral("かな"),
                               QStringLiteral("ｶﾅ"),       QStringLiteral("フリガナ"),
                               QStringLiteral("ふりがな"), QStringLiteral("ﾌﾘｶﾞﾅ"),
                               QStringLiteral("読み"),     QStringLiteral("kana")};
// Words that make a first row a header; those of buildings and towns are
// left out, as a first row of data may well name a ビル or a 町名.
const QStringList headerWords{
    QStringLiteral("都道府県"), QStringLiteral("住所"), QStringLiteral("所在地"),
    QStringLiteral("市区町村"), QStringLiteral("番地"), QStringLiteral("address"),
    QStringLiteral("郵便"),     QStringLiteral("〒"),   QStringLiteral("zip"),
    QStringLiteral("postal"),   QStringLiteral("氏名"), QStringLiteral("名前"),
    QStringLiteral("電話"),     QStringLiteral("会社"), QStringLiteral("name")};

bool containsAny(const QString& text, const QStringList& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); });
}

ColumnKind kindOf(const QString& header) {
    if (containsAny(header, readingWords))
        return ColumnKind::Other;
    for (const KindWords& k : kindWords)
        if (containsAny(header, k.words))
            return k.kind;
    return ColumnKind::Other;
}

} // namespace

bool looksLikeHeader(const QStringList& first) {
    return std::any_of(first.begin(), first.end(),
                       [](const QString& item) { return containsAny(item, headerWords); });
}

BookColumns guessColumns(const QStringList& header) {
    BookColumns columns;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const ColumnKind kind = kindOf(header[c]);
        // One column of codes: a second 郵便番号 column is left as it is.
        if (kind != ColumnKind::Other && !(kind == ColumnKind::Code && columns.code()))
            columns.mark(c, kind);
    }
    return columns;
}

} // namespace BookHeader
