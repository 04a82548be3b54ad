#include "import/InputChannel.h"

#include "base/AppError.h"
#include "base/Cp932.h"
#include "base/FileNames.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int endOfFile = -1;
constexpr size_t bufferSize = 64 * 1024;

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
// Stored after the bytes read, it ends every scan at the end of the buffer.
constexpr char sentinel = '\n';

bool isBlank(int c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(int c) {
    return c == '\r' || c == '\n';
}

} // namespace

InputChannel::InputChannel() = default;
InputChannel::~InputChannel() = default;

InputChannel& InputChannel::number1() {
    static InputChannel channel;
    return channel;
}

void InputChannel::Open(const QString& path) {
    Close();
    const QString resolved = FileNames::resolve(path);
    const QFileInfo info(resolved);
    if (!info.exists())
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    if (info.isDir())
        throw AppError(ErrorNumber::PathNotFound,
                       QStringLiteral("'%1' はファイルではありません。").arg(path));
    auto file = std::make_unique<QFile>(resolved);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw AppError(
            ErrorNumber::PermissionDenied,
            QStringLiteral("ファイル '%1' を読み込めません。(%2)").arg(path, file->errorString()));
    file_ = std::move(file);
    name_ = info.fileName();
    buffer_.resize(bufferSize + 1);
    buffer_[0] = sentinel;
    decoded_.resize(maxItemBytes);
    pos_ = length_ = 0;
    atLineStart_ = true;
    line_ = 1;
}

void InputChannel::Close() {
    file_.reset();
    buffer_.clear();
    buffer_.shrink_to_fit();
    decoded_.clear();
    decoded_.shrink_to_fit();
    pos_ = length_ = 0;
}

// Reads more of the file after what the buffer holds from the read position on.
bool InputChannel::fill() {
    if (!file_)
        return false;
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, length_ - pos_);
        length_ -= pos_;
        pos_ = 0;
    }
    const qint64 n =
        file_->read(buffer_.data() + length_, static_cast<qint64>(bufferSize - length_));
    if (n < 0)
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("ファイル '%1' の読み込み中にエラーが発生しました。(%2)")
                           .arg(name_, file_->errorString()));
    length_ += static_cast<size_t>(n);
    buffer_[length_] = sentinel;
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

bool InputChannel::Eof() {
    if (!file_)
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

// Finds the next byte of the stop mask from the read position. The bytes
// before it are returned in place in the buffer when they lie there whole and
// item_ is empty; otherwise they are gathered in item_. Either way the returned
// bytes stay valid until the buffer is next refilled.
std::string_view InputChannel::scanTo(unsigned char mask, int& stop, const Place& where) {
    for (;;) {
        const char* begin = buffer_.data() + pos_;
        const char* end = buffer_.data() + length_;
        const char* p = begin;
        while (!(stopBytes[static_cast<unsigned char>(*p)] & mask))
            ++p;
        pos_ = static_cast<size_t>(p - buffer_.data());
        if (p < end && item_.empty()) {
            stop = static_cast<unsigned char>(*p);
            if (static_cast<size_t>(p - begin) > maxItemBytes)
                fail(ErrorNumber::BadInputItem, QStringLiteral("項目が長すぎます。"), where);
            return {begin, static_cast<size_t>(p - begin)};
        }
        item_.append(begin, p);
        if (item_.size() > maxItemBytes)
            fail(ErrorNumber::BadInputItem, QStringLiteral("項目が長すぎます。"), where);
        if (p < end) {
            stop = static_cast<unsigned char>(*p);
            return item_;
        }
        if (!fill()) {
            stop = endOfFile;
            return item_;
        }
    }
}

// Decodes the item into value, reusing value's storage where it can.
void InputChannel::decodeInto(std::string_view bytes, QString& value, const Place& where) {
    const qsizetype n = Cp932::decode(bytes.data(), bytes.size(), decoded_.data());
    if (n < 0)
        fail(ErrorNumber::BadInputItem,
             QStringLiteral("シフト JIS (コードページ 932) として読めないバイトがあります。"),
             where);
    assignDecoded(value, n);
}

// Most items are as long as the same item of the record before: those are
// copied over it without a call into Qt.
void InputChannel::assignDecoded(QString& value, qsizetype n) const {
    if (value.size() == n && value.isDetached())
        std::copy_n(decoded_.data(), n, reinterpret_cast<char16_t*>(value.data()));
    else
        value.setUnicode(reinterpret_cast<const QChar*>(decoded_.data()), n);
}

// The common case, read without the general rules: an item that lies whole in
// the buffer, starts at the read position without blanks, holds no doubled
// quote and valid code page 932, and ends with its separator. It is scanned
// and decoded in one pass. Anything else returns false having taken nothing,
// and the general reader deals with it.
bool InputChannel::takePlainItemInBuffer(QString& value) {
    const char* begin = buffer_.data() + pos_;
    const char* end = buffer_.data() + length_;
    const auto first = static_cast<unsigned char>(*begin);
    if (begin == end || isBlank(first) || isLineEnd(first))
        return false;
    const bool quoted = first == '"';
    const unsigned char mask = quoted ? EndsQuoted : EndsUnquoted;
    const Cp932::Table& table = Cp932::table();
    const auto* const start = reinterpret_cast<const unsigned char*>(begin + (quoted ? 1 : 0));
    const auto* p = start;
    char16_t* const out = decoded_.data();
    char16_t* dst = out;
    // The sentinel after the buffer's bytes stops the loop; a lead byte before
    // it, or before any stop byte, makes no valid pair. No more units are
    // written than bytes read, so the limit on bytes keeps within decoded_.
    while (!(stopBytes[*p] & mask)) {
        if (static_cast<size_t>(p - start) >= maxItemBytes)
            return false;
        const char16_t c = Cp932::next(table, p);
        if (c == 0)
            return false;
        *dst++ = c;
    }
    if (static_cast<size_t>(p - start) > maxItemBytes)
        return false;
    const auto* separator = reinterpret_cast<const char*>(p);
    if (quoted) {
        if (*separator != '"' || separator + 1 >= end)
            return false;
        ++separator;
    } else {
        if (*separator == '"')
            return false;
        while (dst > out && isBlank(dst[-1]))
            --dst;
    }
    const char* next;
    bool lineEnd = true;
    if (*separator == ',') {
        next = separator + 1;
        lineEnd = false;
    } else if (*separator == '\r' && separator + 1 < end) {
        next = separator + (separator[1] == '\n' ? 2 : 1);
    } else if (*separator == '\n' && separator < end) {
        next = separator + 1;
    } else {
        return false;
    }
    assignDecoded(value, dst - out);
    pos_ = static_cast<size_t>(next - buffer_.data());
    atLineStart_ = lineEnd;
    line_ += lineEnd ? 1 : 0;
    return true;
}

void InputChannel::ReadItem(QString& value, const Place& where) {
    if (!file_)
        throw AppError(ErrorNumber::BadFileMode,
                       QStringLiteral("入力ファイルが開かれていません。"));
    if (takePlainItemInBuffer(value))
        return;
    if (atLineStart_)
        skipBlankLines();
    atLineStart_ = false;
    skipBlanks();
    item_.clear();
    int c = peek();
    if (c == endOfFile)
        fail(ErrorNumber::InputPastEnd,
             QStringLiteral(
                 "ファイルの終わりを越えて読もうとしました。レコードの項目が足りません。"),
             where);
    if (c != '"') {
        std::string_view bytes = scanTo(EndsUnquoted, c, where);
        if (c == '"')
            fail(ErrorNumber::BadInputItem,
                 QStringLiteral("引用符で囲まれていない項目の中に引用符 (\") があります。"), where);
        while (!bytes.empty() && isBlank(bytes.back()))
            bytes.remove_suffix(1);
        decodeInto(bytes, value, where);
        takeLineEnd(get());
        return;
    }
    ++pos_;
    for (;;) {
        const std::string_view bytes = scanTo(EndsQuoted, c, where);
        if (c != '"')
            fail(ErrorNumber::BadInputItem,
                 QStringLiteral("引用符 (\") で始まる項目が、その行のうちに閉じていません。"),
                 where);
        ++pos_;
        const bool nextInBuffer = pos_ < length_;
        if (nextInBuffer && buffer_[pos_] != '"') {
            decodeInto(bytes, value, where);
            break;
        }
        // A doubled quote, or the buffer ends here: go on in item_.
        if (item_.empty())
            item_.assign(bytes);
        if (peek() != '"') {
            decodeInto(item_, value, where);
            break;
        }
        ++pos_;
        item_.push_back('"');
    }
    skipBlanks();
    c = get();
    if (c != ',' && c != endOfFile && !takeLineEnd(c))
        fail(ErrorNumber::BadInputItem,
             QStringLiteral("閉じた引用符のあとに、区切りのコンマの前に文字があります。"), where);
}
