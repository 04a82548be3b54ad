/*
 * Checks, decodes and encodes the bytes of an address book in either encoding. UTF-8 is left to
 * Qt; code page 932 goes through the tables of Cp932, one run between line ends at a time, while
 * the line ends themselves are handled here. isValid fails on bytes that decode would replace, so
 * the two are meant to be called in that order. encode looks characters up in a reverse table,
 * built at the first use and shared by later calls.
 */
#include "addressbook/TextCoding.h"

#include "base/Cp932.h"
#include "base/CsvSyntax.h"

#include <QHash>
#include <QStringDecoder>
#include <memory>

namespace TextCoding {

namespace {

using CsvSyntax::isLineEnd;

// Code page 932 decodes each run between line ends on its own: its decoder
// takes no control characters but the tab.
template <typename Run> bool forEachRun(QByteArrayView bytes, Run run) {
    qsizetype start = 0;
    // Goes one step past the last byte, so that a last run without a line end is handed over too.
    // "ab\r\nc" gives the runs "ab" and "c"; the empty one between \r and \n is skipped.
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !isLineEnd(static_cast<unsigned char>(bytes[i])))
            continue;
        if (i > start && !run(bytes.sliced(start, i - start)))
            return false;
        start = i + 1;
    }
    return true;
}

// The reverse of the decoder's table, so that what is written reads back as
// the same text. Where several byte pairs give one character, the first in
// code order is taken; every one of them reads back as that character.
const QHash<char16_t, uint16_t>& encoderTable() {
    static const std::unique_ptr<QHash<char16_t, uint16_t>> table = [] {
        auto built = std::make_unique<QHash<char16_t, uint16_t>>();
        const Cp932::Table& t = Cp932::table();
        // Single bytes go in before the pairs, so a character that has both forms is written as
        // one byte. Zero entries are skipped, so U+0000 is never in the table and encode writes it
        // as "?".
        for (size_t b = 0; b < t.single.size(); ++b)
            if (t.single[b] != 0 && !built->contains(t.single[b]))
                built->insert(t.single[b], static_cast<uint16_t>(b));
        for (size_t p = 0; p < t.pair.size(); ++p)
            if (t.pair[p] != 0 && !built->contains(t.pair[p]))
                built->insert(t.pair[p], static_cast<uint16_t>(p));
        return built;
    }();
    return *table;
}

} // namespace

bool isValid(QByteArrayView bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder converts only when its result is turned into a string, so hasError() tells
        // nothing until this text exists, though the text itself is not used.
        const QString text = decoder(bytes);
        return !decoder.hasError();
    }
    return forEachRun(bytes, [](QByteArrayView run) {
        QString out(run.size(), Qt::Uninitialized);
        return Cp932::decode(run.data(), static_cast<size_t>(run.size()),
                             reinterpret_cast<char16_t*>(out.data())) >= 0;
    });
}

bool hasNonAscii(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && !isLineEnd(static_cast<unsigned char>(bytes[i])))
            continue;
        const QByteArrayView run = bytes.sliced(start, i - start);
        text += Cp932::decodeReplacing(run.data(), static_cast<size_t>(run.size()));
        if (i < bytes.size())
            text += QChar(static_cast<char16_t>(bytes[i]));
        start = i + 1;
    }
    return text;
}

QByteArray encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    const QHash<char16_t, uint16_t>& table = encoderTable();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Line ends bypass the table here as they bypass the decoder in decode, so they do not
        // depend on having an entry.
        if (unit == u'\r' || unit == u'\n') {
            bytes += static_cast<char>(unit);
            continue;
        }
        const auto found = table.constFind(unit);
        if (found == table.constEnd()) {
            bytes += '?';
        } else if (*found > 0xff) {
            // Lead byte first: あ is 0x82a0 in the table and is written as 0x82, 0xa0.
            bytes += static_cast<char>(*found >> 8);
            bytes += static_cast<char>(*found & 0xff);
        } else {
            bytes += static_cast<char>(*found);
        }
    }
    return bytes;
}

} // namespace TextCoding
