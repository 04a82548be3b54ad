/*
 * Builds the whole file in memory as UTF-8 bytes, the mark and header first, then one line for
 * each change in the order given.
 */
#include "changes/ChangeCsv.h"

#include "base/ByteOrderMark.h"
#include "changes/ChangeFields.h"

namespace {

QByteArray csvLine(const QStringList& items) {
    QByteArray line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QByteArray item = items[i].toUtf8();
        // Quotes inside are doubled before the outer ones go on: a"b becomes "a""b".
        if (item.contains(',') || item.contains('"') || item.contains('\n') || item.contains('\r'))
            item = '"' + item.replace("\"", "\"\"") + '"';
        line += (i ? "," : "") + item;
    }
    return line + "\r\n";
}

} // namespace

QByteArray changeCsv(const ChangeEntry& entry, const std::vector<DataChange>& changes) {
    QByteArray csv = utf8ByteOrderMark.toByteArray() + csvLine(ChangeFields::headers());
    for (const DataChange& change : changes)
        csv += csvLine(ChangeFields::of(entry, change));
    return csv;
}
