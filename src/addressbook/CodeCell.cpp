/*
 * Reads a cell's text through the same query parser as a lookup, then decides by the number of
 * digits what the code may stand for.
 */
#include "addressbook/CodeCell.h"

#include "addressbook/BookData.h"
#include "lookup/LookupQuery.h"

CodeCell CodeCell::read(const BookData& data, const QString& text) {
    CodeCell cell;
    if (text.trimmed().isEmpty())
        return cell;
    const LookupQuery query = readQuery(text);
    if (query.kind != LookupQuery::Kind::CodePrefix) {
        cell.kind = Kind::Unreadable;
        return cell;
    }
    cell.digits = query.codePrefix;
    switch (cell.digits.size()) {
    case 7:
        cell.kind = Kind::Full;
        cell.codes << cell.digits;
        break;
    case 6:
        cell.kind = Kind::LostZero;
        cell.codes << u'0' + cell.digits;
        break;
    case 3:
    case 5:
        cell.codes = data.oldCodes().current(cell.digits);
        break;
    case 2:
    // "4123" is looked up as "04123".
    case 4:
        // An old code of Hokkaido (0xx, 0xxxx) that lost its zero.
        cell.codes = data.oldCodes().current(u'0' + cell.digits);
        break;
    }
    // Still Empty means that no 6- or 7-digit code was read: either an old code was looked up, or
    // the length, such as 1, has no case above. Without codes both end as Unreadable.
    if (cell.kind == Kind::Empty)
        cell.kind = cell.codes.isEmpty() ? Kind::Unreadable : Kind::Old;
    return cell;
}
