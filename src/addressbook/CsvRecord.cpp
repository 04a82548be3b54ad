/*
 * Splits CSV bytes into records and items without copying them: an item is a range in the caller's
 * bytes, quotes included. A caller walks a file by reading from 0 and then from each record's
 * next(). itemBytes() takes the quoting off a range, and quoted() puts it on for new text.
 */
#include "addressbook/CsvRecord.h"

#include "base/CsvSyntax.h"

using CsvSyntax::isLineEnd;

CsvRecord CsvRecord::read(QByteArrayView bytes, qsizetype from) {
    CsvRecord record;
    record.start = from;
    const qsizetype size = bytes.size();
    qsizetype p = from;
    while (true) {
        // An item is added on every pass, so even an empty line yields one, and "a," yields a
        // second, empty item after its comma.
        Item item{p, p, false};
        if (p < size && bytes[p] == '"') {
            item.quoted = true;
            ++p;
            while (true) {
                // The rest of the bytes becomes this item, line ends and all, and next() is then
                // the end of the file.
                if (p >= size) {
                    record.unclosedQuote = true;
                    item.end = size;
                    record.items.push_back(item);
                    record.end = size;
                    return record;
                }
                if (bytes[p] == '"') {
                    // A doubled quote is text, so both are skipped and the item stays open.
                    if (p + 1 < size && bytes[p + 1] == '"') {
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                ++p;
            }
        }
        // Unquoted, or what follows a closing quote: kept up to the comma.
        while (p < size && bytes[p] != ',' && !isLineEnd(bytes[p]))
            ++p;
        item.end = p;
        record.items.push_back(item);
        if (p < size && bytes[p] == ',') {
            ++p;
            continue;
        }
        break;
    }
    record.end = p;
    // CR LF counts as one line end; taken as two, it would give a blank record after each row.
    if (p < size)
        record.lineEndLength = bytes[p] == '\r' && p + 1 < size && bytes[p + 1] == '\n' ? 2 : 1;
    return record;
}

QByteArray CsvRecord::itemBytes(QByteArrayView bytes, const Item& item) {
    const QByteArrayView raw = bytes.sliced(item.start, item.end - item.start);
    if (!item.quoted)
        return raw.toByteArray();
    QByteArray out;
    out.reserve(raw.size());
    // Past the opening quote: the text up to the closing quote, then whatever
    // follows that up to the comma, as written.
    bool inQuotes = true;
    // Starts at 1 to pass the opening quote. "a""b"c gives a"bc: the pair becomes one quote, the
    // next quote closes, and c is kept. Quotes after the closing one are kept as they are.
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const char c = raw[i];
        if (inQuotes && c == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        out += c;
    }
    return out;
}

QByteArray CsvRecord::quoted(const QByteArray& item) {
    bool needsQuotes = false;
    for (const char c : item)
        needsQuotes |= c == ',' || c == '"' || isLineEnd(c);
    if (!needsQuotes)
        return item;
    QByteArray out = item;
    // The inner quotes are doubled before the outer ones are added, or the outer ones would be
    // doubled too.
    out.replace("\"", "\"\"");
    return '"' + out + '"';
}
