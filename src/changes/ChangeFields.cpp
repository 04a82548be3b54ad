/*
 * Flattens a change and its refresh into a list of fifteen texts. The two name lists and the
 * values are matched by position alone, so a field added, removed or moved in one must be changed
 * likewise in the other two.
 */
#include "changes/ChangeFields.h"

#include "changes/ChangeNames.h"
#include "lookup/ResultText.h"

namespace ChangeFields {

// Built once on first use and shared by reference afterwards.
const QStringList& keys() {
    static const QStringList names = {
        QStringLiteral("date"),     QStringLiteral("refreshed"), QStringLiteral("file"),
        QStringLiteral("subject"),  QStringLiteral("change"),    QStringLiteral("prefecture"),
        QStringLiteral("city"),     QStringLiteral("old_code"),  QStringLiteral("old_name"),
        QStringLiteral("old_kana"), QStringLiteral("old_place"), QStringLiteral("new_code"),
        QStringLiteral("new_name"), QStringLiteral("new_kana"),  QStringLiteral("new_place")};
    return names;
}

const QStringList& headers() {
    static const QStringList names = {
        QStringLiteral("データの日付"), QStringLiteral("更新日時"),   QStringLiteral("ファイル"),
        QStringLiteral("対象"),         QStringLiteral("変更"),       QStringLiteral("都道府県"),
        QStringLiteral("市区町村"),     QStringLiteral("旧郵便番号"), QStringLiteral("旧名称"),
        QStringLiteral("旧読み"),       QStringLiteral("旧所在地"),   QStringLiteral("新郵便番号"),
        QStringLiteral("新名称"),       QStringLiteral("新読み"),     QStringLiteral("新所在地")};
    return names;
}

namespace {

// Where the side of a change lies: its prefecture and city, and an office's
// address after them.
QString placeOf(const ComparedItem& item) {
    // Joined without separators, as a Japanese address is written; a town's place is empty, so its
    // text ends with the city, and a missing side gives an empty text.
    return item.prefecture + item.city + item.place;
}

} // namespace

QStringList of(const ChangeEntry& entry, const DataChange& change) {
    // The prefecture and city columns follow the side that exists: the old one for a removal, else
    // the new one.
    const ComparedItem& shown = change.shown();
    // The first field falls back to the first ten characters of the refresh time when the data has
    // no date.
    return {entry.date(),
            entry.refreshedAt,
            entry.fileName,
            ChangeNames::subject(change.subject),
            ChangeNames::kind(change.kind),
            shown.prefecture,
            shown.city,
            ResultText::displayCode(change.before.code),
            change.before.name,
            change.before.kana,
            placeOf(change.before),
            ResultText::displayCode(change.after.code),
            change.after.name,
            change.after.kana,
            placeOf(change.after)};
}

} // namespace ChangeFields
