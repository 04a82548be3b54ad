/*
 * Splits a file into comma-separated items and decodes each from code page 932. Bytes come in
 * blocks through fill, and peek and get hand them out one at a time, refilling as needed. ReadItem
 * treats a comma and a line end alike as the end of an item, so the caller decides how many items
 * make a record. One channel is shared through number1. Open has to succeed before Eof or
 * ReadItem, which throw without a file.
 */
#include "InputChannel.h"

#include "AppError.h"
#include "Cp932.h"
#include "FileNames.h"

#include <QFileInfo>

namespace {

// Cannot be mistaken for a byte, since peek returns bytes as 0 to 255.
constexpr int endOfFile = -1;
constexpr size_t bufferSize = 64 * 1024;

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
    // Closing first means that a failed Open leaves no file open, not the previous one.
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
    // Set only once the file is open, so a non-null file_ means a readable channel.
    file_ = std::move(file);
    name_ = info.fileName();
    buffer_.resize(bufferSize);
    pos_ = length_ = 0;
    atLineStart_ = true;
    line_ = 1;
}

void InputChannel::Close() {
    file_.reset();
    buffer_.clear();
    buffer_.shrink_to_fit();
    // Equal positions make the next peek call fill, which reports the end when there is no file.
    pos_ = length_ = 0;
}

bool InputChannel::fill() {
    if (!file_)
        return false;
    const qint64 n = file_->read(buffer_.data(), static_cast<qint64>(buffer_.size()));
    if (n < 0)
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("ファイル '%1' の読み込み中にエラーが発生しました。(%2)")
                           .arg(name_, file_->errorString()));
    pos_ = 0;
    length_ = static_cast<size_t>(n);
    return n > 0;
}

inline int InputChannel::peek() {
    if (pos_ == length_ && !fill())
        return endOfFile;
    // Without the cast a signed char would turn byte 0xFF into -1, the value of endOfFile.
    return static_cast<unsigned char>(buffer_[pos_]);
}

inline int InputChannel::get() {
    // The position stays put at the end of the file, so further calls keep returning endOfFile.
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
    // peek may refill the buffer here, so a CR LF split between two blocks still counts as one
    // line.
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
    // Blank lines at the end of the file must not look like the start of another record.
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

void InputChannel::ReadItem(QString& value, const Place& where) {
    if (!file_)
        throw AppError(ErrorNumber::BadFileMode,
                       QStringLiteral("入力ファイルが開かれていません。"));
    if (atLineStart_)
        skipBlankLines();
    atLineStart_ = false;
    skipBlanks();
    item_.clear();
    int c = peek();
    // Only the end of the file is an error here; an empty item is valid, so a,,b gives a, an empty
    // text and b.
    if (c == endOfFile)
        fail(ErrorNumber::InputPastEnd,
             QStringLiteral(
                 "ファイルの終わりを越えて読もうとしました。レコードの項目が足りません。"),
             where);
    if (c == '"') {
        ++pos_;
        for (;;) {
            c = get();
            // The line end is tested but not counted, so the message names the line where the item
            // stands.
            if (c == endOfFile || isLineEnd(c))
                fail(ErrorNumber::BadInputItem,
                     QStringLiteral("引用符 (\") で始まる項目が、その行のうちに閉じていません。"),
                     where);
            // A doubled quote stands for one: "a""b" gives a"b. A single one closes the item.
            if (c == '"') {
                if (peek() != '"')
                    break;
                ++pos_;
            }
            item_.push_back(static_cast<char>(c));
            if (item_.size() > maxItemBytes)
                fail(ErrorNumber::BadInputItem, QStringLiteral("項目が長すぎます。"), where);
        }
        skipBlanks();
        c = get();
        // takeLineEnd comes last because it also consumes the line end and counts the line.
        if (c != ',' && c != endOfFile && !takeLineEnd(c))
            fail(ErrorNumber::BadInputItem,
                 QStringLiteral("閉じた引用符のあとに、区切りのコンマの前に文字があります。"),
                 where);
    } else {
        for (;;) {
            c = get();
            if (c == ',' || c == endOfFile || takeLineEnd(c))
                break;
            if (c == '"')
                fail(ErrorNumber::BadInputItem,
                     QStringLiteral("引用符で囲まれていない項目の中に引用符 (\") があります。"),
                     where);
            item_.push_back(static_cast<char>(c));
            if (item_.size() > maxItemBytes)
                fail(ErrorNumber::BadInputItem, QStringLiteral("項目が長すぎます。"), where);
        }
        // Only unquoted items lose their trailing blanks; inside quotes they are kept.
        while (!item_.empty() && isBlank(item_.back()))
            item_.pop_back();
    }
    value.clear();
    // Splitting before decoding works because the second byte of a code page 932 character is
    // never below 0x40, so it cannot pass for a comma, quote, blank or line end.
    if (!Cp932::decode(item_.data(), item_.size(), value))
        fail(ErrorNumber::BadInputItem,
             QStringLiteral("シフト JIS (コードページ 932) として読めないバイトがあります。"),
             where);
}
