#include "import/InputChannel.h"

#include "base/AppError.h"
#include "base/CsvSyntax.h"
#include "import/ByteSource.h"
#include "import/ItemDecoders.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using CsvSyntax::isBlank;
using CsvSyntax::isLineEnd;
using namespace ItemDecoders;

constexpr int endOfFile = -1;

// The bytes that end an item: an unquoted one at a comma, a quote or a line
// end; a quoted one at a quote or a line end.
enum StopMask : unsigned char { EndsUnquoted = 1, EndsQuoted = 2 };
constexpr std::array<unsigned char, 256> stopBytes = [] {
    std::array<unsigned char, 256> t{};
    t[','] = EndsUnquoted;
    for (unsigned char b : {'"', '\r', '\n'})
        t[b] = EndsUnquoted | EndsQuoted;
    return t;
}();

} // namespace

// Reads more of the file after what the buffer holds from the read position on.
bool InputChannel::fill() {
    if (!source_)
        return false;
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, length_ - pos_);
        length_ -= pos_;
        pos_ = 0;
    }
    const size_t n = source_->read(buffer_.get() + length_, bufferSize - length_);
    length_ += n;
    buffer_[length_] = sentinel;
    atEnd_ = n == 0;
    return n > 0;
}

inline int InputChannel::peek() {
    if (pos_ == length_ && !fill())
        return endOfFile;
    return static_cast<unsigned char>(buffer_[pos_]);
}

inline int InputChannel::get() {
    const int c = peek();
    if (c != endOfFile)
        ++pos_;
    return c;
}

void InputChannel::skipBlanks() {
    while (isBlank(peek()))
        ++pos_;
}

// A line end of CR LF, CR or LF whose first character c was just taken.
bool InputChannel::takeLineEnd(int c) {
    if (!isLineEnd(c))
        return false;
    if (c == '\r' && peek() == '\n')
        ++pos_;
    ++line_;
    atLineStart_ = true;
    return true;
}

void InputChannel::skipBlankLines() {
    for (;;) {
        skipBlanks();
        if (!isLineEnd(peek()))
            return;
        takeLineEnd(get());
    }
}

void InputChannel::forEachLine(const std::function<void(QByteArrayView)>& line) {
    if (!source_)
        throw AppError(ErrorNumber::BadFileMode,
                       QStringLiteral("入力ファイルが開かれていません。"));
    for (;;) {
        const char* const start = buffer_.get() + pos_;
        const char* const end = buffer_.get() + length_;
        const char* const lineEnd = std::find_if(start, end, [](char c) { return isLineEnd(c); });
        if (lineEnd != end) {
            line(QByteArrayView(start, lineEnd - start));
            pos_ = static_cast<size_t>(lineEnd + 1 - buffer_.get());
            continue;
        }
        // A line that fills the buffer is handed on in parts.
        if (pos_ == 0 && length_ == bufferSize) {
            line(QByteArrayView(start, end - start));
            pos_ = length_;
        }
        if (!fill()) {
            if (length_ > pos_)
                line(QByteArrayView(buffer_.get() + pos_, qsizetype(length_ - pos_)));
            pos_ = length_;
            return;
        }
    }
}

bool InputChannel::Eof() {
    if (!source_)
        throw AppError(ErrorNumber::BadFileMode,
                       QStringLiteral("入力ファイルが開かれていません。"));
    if (atLineStart_)
        skipBlankLines();
    return peek() == endOfFile;
}

void InputChannel::fail(int number, const QString& what, const Place& where) const {
    throw AppError(number, QStringLiteral("%1 の %2 行目 (レコード %3 の %4 番目の項目): %5")
                               .arg(name_)
                               .arg(line_)
                               .arg(where.record)
                               .arg(where.item)
                               .arg(what));
}

void InputChannel::failItem(ItemFault fault, const Place& where) const {
    switch (fault) {
    case ItemFault::TooLong:
        fail(ErrorNumber::BadInputItem, QStringLiteral("項目が長すぎます。"), where);
    case ItemFault::QuoteInPlainItem:
        fail(ErrorNumber::BadInputItem,
             QStringLiteral("引用符で囲まれていない項目の中に引用符 (\") があります。"), where);
    case ItemFault::Unclosed:
        fail(ErrorNumber::BadInputItem,
             QStringLiteral("引用符 (\") で始まる項目が、その行のうちに閉じていません。"), where);
    case ItemFault::Undecodable:
        fail(ErrorNumber::BadInputItem,
             encoding_ == Encoding::Utf8
                 ? QStringLiteral("UTF-8 として読めないバイトがあります。")
                 : QStringLiteral("シフト JIS (コードページ 932) として読めないバイトがあります。"),
             where);
    case ItemFault::TextAfterQuote:
    case ItemFault::None:
        break;
    }
    fail(ErrorNumber::BadInputItem,
         QStringLiteral("閉じた引用符のあとに、区切りのコンマの前に文字があります。"), where);
}

// Scans the item at the read position, its opening quote if any included, up
// to the byte that ends it, and decodes it into decoded_ in the same pass. The
// content counts against the limit as it is read, "" as one byte; the first
// fault found is the one reported. False, having taken nothing, when the
// buffer ends first and the file may hold more: the item is then scanned again
// once more has been read. It is inlined into ReadItem, whose hot path then
// keeps the item's results in registers.
template <class Decoder>
[[gnu::always_inline]] inline bool InputChannel::scanItem(bool quoted, ScannedItem& item,
                                                          Decoder decode) {
    const unsigned char mask = quoted ? EndsQuoted : EndsUnquoted;
    const auto* const base = reinterpret_cast<const unsigned char*>(buffer_.get());
    const auto* const end = base + length_;
    const auto* const start = base + pos_ + (quoted ? 1 : 0);
    const auto* p = start;
    // Reaching the limit, the content is full: each doubled quote moves it on
    // by the byte that the content does not count.
    const auto* limit = p + maxItemBytes;
    char16_t* const out = decoded_.get();
    char16_t* dst = out;
    bool undecodable = false;
    item.fault = ItemFault::TooLong;
    for (;;) {
        // The sentinel after the buffer's bytes ends this loop; no decoder
        // reads past a byte that ends it. A character writes no more units
        // than it has bytes, and two at most: a scan to the buffer's end ends
        // one unit past its bytes at most, which decoded_ holds. A run writes
        // 16 units where 16 bytes are left, which it holds too. The limit is
        // told once the loop ends, not at every character.
        for (;;) {
            if constexpr (takesRuns<Decoder>)
                decode.takeRun(p, dst, end);
            if (stopBytes[*p] & mask)
                break;
            if (!decode(p, dst)) [[unlikely]]
                undecodable = true;
        }
        if (p > limit)
            return true;
        const bool bufferEnd = p == end;
        if (bufferEnd && !atEnd_)
            return false;
        if (!quoted || bufferEnd || *p != '"')
            break;
        if (p + 1 == end && !atEnd_)
            return false;
        if (p + 1 == end || p[1] != '"')
            break;
        // A doubled quote stands for one quote.
        if (p >= limit)
            return true;
        *dst++ = u'"';
        p += 2;
        ++limit;
    }
    const bool closed = p < end && *p == '"';
    if (quoted) {
        item.fault = !closed       ? ItemFault::Unclosed
                     : undecodable ? ItemFault::Undecodable
                                   : ItemFault::None;
        ++p;
    } else {
        item.fault = closed        ? ItemFault::QuoteInPlainItem
                     : undecodable ? ItemFault::Undecodable
                                   : ItemFault::None;
        // Blanks before the separator are not part of the item. Where the
        // decoder makes blanks of other characters (a reading, of the
        // ideographic space), they are told by their bytes, each of which is
        // a unit of its own in both encodings.
        if constexpr (makesBlanks<Decoder>) {
            for (const auto* blank = p; blank > start && dst > out && isBlank(blank[-1]); --blank)
                --dst;
        } else {
            while (dst > out && isBlank(dst[-1]))
                --dst;
        }
    }
    item.next = static_cast<size_t>(p - base);
    item.units = dst - out;
    return true;
}

// Most items are as long as the same item of the record before: those are
// copied over it without a call into Qt.
void InputChannel::assignDecoded(QString& value, qsizetype n) const {
    if (value.size() == n && value.isDetached())
        std::copy_n(decoded_.get(), n, reinterpret_cast<char16_t*>(value.data()));
    else
        value.setUnicode(reinterpret_cast<const QChar*>(decoded_.get()), n);
}

// Moves to the start of the next item: past blank lines where a line starts,
// and past blanks. Most items start right at the read position, which is
// tested inline before this is called.
void InputChannel::skipToItem(const Place& where) {
    if (atLineStart_)
        skipBlankLines();
    skipBlanks();
    if (peek() == endOfFile)
        fail(ErrorNumber::InputPastEnd,
             QStringLiteral(
                 "ファイルの終わりを越えて読もうとしました。レコードの項目が足りません。"),
             where);
}

// Takes the comma or the line end after an item, or nothing at the end of the
// file, which also ends the line; false when another byte follows the item.
inline bool InputChannel::takeSeparator() {
    if (pos_ < length_ && buffer_[pos_] == ',') {
        ++pos_;
        return true;
    }
    const int c = get();
    if (c != endOfFile)
        return takeLineEnd(c);
    atLineStart_ = true;
    return true;
}

template <class Decoder>
[[gnu::always_inline]] inline void InputChannel::scanWhole(bool quoted, ScannedItem& item,
                                                           Decoder decode) {
    while (!scanItem(quoted, item, decode))
        fill();
}

// Scans the item with the decoder for its form.
template <class Decoder>
[[gnu::always_inline]] inline void InputChannel::scanInForm(bool quoted, ScannedItem& item,
                                                            Decoder decode, Form form,
                                                            unsigned& kana) {
    switch (form) {
    case Form::AsDecoded:
        break;
    case Form::Reading:
        scanWhole(quoted, item, ReadingDecoder<Decoder>{decode, StoredText::readingForms(), kana});
        return;
    case Form::Name:
        scanWhole(quoted, item, NameDecoder<Decoder>{decode});
        return;
    }
    scanWhole(quoted, item, decode);
}

// Moves to the item to read and tells whether it is quoted.
inline bool InputChannel::startItem(const Place& where) {
    if (!source_)
        throw AppError(ErrorNumber::BadFileMode,
                       QStringLiteral("入力ファイルが開かれていません。"));
    if (pos_ == length_ || isBlank(buffer_[pos_]) || isLineEnd(buffer_[pos_]))
        skipToItem(where);
    atLineStart_ = false;
    return buffer_[pos_] == '"';
}

// Gives the item scanned to value and moves past its separator.
inline void InputChannel::endItem(QString& value, const ScannedItem& item, bool quoted,
                                  const Place& where) {
    if (item.fault != ItemFault::None)
        failItem(item.fault, where);
    assignDecoded(value, item.units);
    pos_ = item.next;
    if (quoted && (pos_ == length_ || isBlank(buffer_[pos_])))
        skipBlanks();
    if (!takeSeparator())
        failItem(ItemFault::TextAfterQuote, where);
}

// Items read as decoded have a scan of their own, without the forms' choice.
void InputChannel::ReadItem(QString& value, const Place& where) {
    const bool quoted = startItem(where);
    ScannedItem item;
    if (encoding_ == Encoding::Utf8)
        scanWhole(quoted, item, Utf8Decoder{});
    else
        scanWhole(quoted, item, Cp932Decoder{*table_});
    endItem(value, item, quoted, where);
}

unsigned InputChannel::ReadItem(QString& value, const Place& where, Form form) {
    const bool quoted = startItem(where);
    ScannedItem item;
    unsigned kana = NoKana;
    if (encoding_ == Encoding::Utf8)
        scanInForm(quoted, item, Utf8Decoder{}, form, kana);
    else
        scanInForm(quoted, item, Cp932Decoder{*table_}, form, kana);
    endItem(value, item, quoted, where);
    return kana;
}
