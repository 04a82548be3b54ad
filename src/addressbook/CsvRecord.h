#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// One record of a CSV file as bytes: its items, quoted or not, and the line
// end after it. The separators are ASCII, which neither code page 932 nor
// UTF-8 uses inside a character, so the bytes are split before decoding.
struct CsvRecord {
    struct Item {
        qsizetype start;
        qsizetype end;
        bool quoted;
    };
    std::vector<Item> items;
    // The record's bytes without its line end, and its line end (CR LF, LF,
    // CR, or none at the end of the file).
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype lineEndLength = 0;
    // The file ended inside a quoted item.
    bool unclosedQuote = false;

    qsizetype next() const { return end + lineEndLength; }
    // A line with nothing on it.
    bool isBlank() const { return end == start; }

    // The record that starts at `from`.
    static CsvRecord read(QByteArrayView bytes, qsizetype from);
    // An item's bytes, its quotes taken off and its doubled quotes single.
    static QByteArray itemBytes(QByteArrayView bytes, const Item& item);
    // The bytes of an item that holds the text: quoted when it has a comma,
    // a quote or a line end.
    static QByteArray quoted(const QByteArray& item);
};
