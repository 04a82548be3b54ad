#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What an address book's first row says about its columns: whether it is a
// header at all, and which columns likely hold the address or the code.
namespace BookHeader {

// True when some item names a column as headers do (住所, 郵便番号, 氏名 ...).
bool looksLikeHeader(const QStringList& first);
// The columns whose headers name an address (都道府県, 住所, 所在地 ...), or
// else those that name a code; none when no header says either.
std::vector<qsizetype> likelyColumns(const QStringList& header);

} // namespace BookHeader
