#pragma once

#include "addressbook/BookColumns.h"

#include <QStringList>

// What an address book's first row says about its columns: whether it is a
// header at all, and what each column likely holds.
namespace BookHeader {

// True when some item names a column as headers do (住所, 郵便番号, 氏名 ...).
bool looksLikeHeader(const QStringList& first);
// Each column marked by the words of its header: 郵便番号 (郵便, 〒, zip),
// 都道府県, 市区町村, 町域, 建物 (ビル, マンション) and 住所 (所在地, 番地,
// address); a reading (住所カナ, フリガナ) holds nothing to match.
BookColumns guessColumns(const QStringList& header);

} // namespace BookHeader
