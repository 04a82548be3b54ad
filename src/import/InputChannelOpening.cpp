#include "import/InputChannel.h"

#include "base/AppError.h"
#include "base/ByteOrderMark.h"
#include "base/Cp932.h"
#include "base/CsvSyntax.h"
#include "base/FileIdentity.h"
#include "base/FileNames.h"
#include "import/ByteSource.h"
#include "import/Utf8.h"
#include "import/ZipMember.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using CsvSyntax::isLineEnd;

// The bytes up to the first line end are UTF-8, and not all of them ASCII.
// The byte after them is read too: in the buffer it is the sentinel.
bool isUtf8Line(const char* bytes, size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = p + length;
    char16_t units[2];
    bool beyondAscii = false;
    while (p < end && !isLineEnd(*p)) {
        beyondAscii |= *p >= 0x80;
        char16_t* out = units;
        if (!Utf8::next(p, out))
            return false;
    }
    return beyondAscii;
}

class FileSource : public ByteSource {
public:
    FileSource(std::unique_ptr<QFile> file, QString name)
        : file_(std::move(file))
        , name_(std::move(name)) {}

    size_t read(char* data, size_t size) override {
        const qint64 n = file_->read(data, static_cast<qint64>(size));
        if (n < 0)
            throw AppError(ErrorNumber::DeviceIOError,
                           QStringLiteral("ファイル '%1' の読み込み中にエラーが発生しました。(%2)")
                               .arg(name_, file_->errorString()));
        return static_cast<size_t>(n);
    }

private:
    std::unique_ptr<QFile> file_;
    QString name_;
};

// A file cut, grown or replaced while it is read would be taken for a whole
// file of other content: its size and last change at the end must be those it
// had when it was opened.
class UnchangedFileSource : public ByteSource {
public:
    UnchangedFileSource(std::unique_ptr<ByteSource> source, QString resolved, QString shown)
        : source_(std::move(source))
        , resolved_(std::move(resolved))
        , shown_(std::move(shown))
        , opened_(FileVersion::of(resolved_)) {}

    size_t read(char* data, size_t size) override {
        const size_t n = source_->read(data, size);
        if (n == 0 && !checked_) {
            checked_ = true;
            const FileVersion now = FileVersion::of(resolved_);
            if (now.identity != opened_.identity || now.size != opened_.size ||
                now.modifiedNs != opened_.modifiedNs)
                throw AppError(ErrorNumber::DeviceIOError,
                               QStringLiteral("ファイル '%1' は読んでいる間に変更されました。"
                                              "書き込みが終わってから、もう一度選んでください。")
                                   .arg(shown_));
        }
        return n;
    }

private:
    std::unique_ptr<ByteSource> source_;
    QString resolved_;
    QString shown_;
    FileVersion opened_;
    bool checked_ = false;
};

// What a name that is no regular file names, for the refusal.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダー");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケット");
    return QStringLiteral("デバイス");
}

[[noreturn]] void refuseNotRegular(const QString& path, mode_t mode) {
    throw AppError(S_ISDIR(mode) ? ErrorNumber::PathNotFound : ErrorNumber::BadFileMode,
                   QStringLiteral("'%1' はファイルではなく、%2です。郵便番号データのファイルを"
                                  "選んでください。")
                       .arg(path, kindOf(mode)));
}

// Opened without waiting: a pipe or a device put in the file's place between
// the check and the opening is refused, never waited on.
std::unique_ptr<ByteSource> openFile(const QString& resolved, const QString& path,
                                     const QString& name) {
    const int descriptor =
        ::open(FileNames::systemName(resolved).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (descriptor >= 0 && ::fstat(descriptor, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(descriptor);
        refuseNotRegular(path, st.st_mode);
    }
    auto file = std::make_unique<QFile>();
    if (descriptor < 0 || ::fcntl(descriptor, F_SETFL, 0) != 0 ||
        !file->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        if (descriptor >= 0)
            ::close(descriptor);
        throw AppError(ErrorNumber::PermissionDenied,
                       QStringLiteral("ファイル '%1' を読み込めません。(%2)").arg(path, why));
    }
    return std::make_unique<FileSource>(std::move(file), name);
}

// The first bytes of a regular file, which tell a zip archive by its
// signature whatever its name; empty when they cannot be read.
QByteArray firstBytesOf(const QString& resolved) {
    const int descriptor =
        ::open(FileNames::systemName(resolved).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return QByteArray();
    QByteArray bytes(ZipMember::signatureBytes, '\0');
    struct stat st {};
    const ssize_t n = ::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode)
                          ? ::read(descriptor, bytes.data(), size_t(bytes.size()))
                          : 0;
    ::close(descriptor);
    bytes.resize(n > 0 ? qsizetype(n) : 0);
    return bytes;
}

} // namespace

InputChannel::InputChannel() = default;
InputChannel::~InputChannel() = default;

InputChannel& InputChannel::number1() {
    static InputChannel channel;
    return channel;
}

void InputChannel::Open(const QString& path, Encoding encoding) {
    Close();
    // The file by the name the system reaches it by, which for a file of the
    // working directory is its name alone.
    const QString resolved = FileNames::local(FileNames::resolve(path));
    struct stat st {};
    if (::stat(FileNames::systemName(resolved).constData(), &st) != 0)
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
    if (!S_ISREG(st.st_mode))
        refuseNotRegular(path, st.st_mode);
    const QString fileName = QFileInfo(resolved).fileName();
    QString name = fileName;
    QString contentName = fileName;
    std::unique_ptr<ByteSource> source;
    QDate made;
    const bool archive = name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive) ||
                         ZipMember::beginsAsArchive(firstBytesOf(resolved));
    if (archive) {
        ZipMember::Opened member = ZipMember::open(resolved, name);
        source = std::move(member.source);
        name = QStringLiteral("%1 の中の %2").arg(name, member.member);
        contentName = member.member.mid(member.member.lastIndexOf(u'/') + 1);
        made = member.modified.date();
    } else {
        source = openFile(resolved, path, name);
        made = QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime)).date();
    }
    Open(std::make_unique<UnchangedFileSource>(std::move(source), resolved, fileName), name,
         encoding);
    contentName_ = contentName;
    fromArchive_ = archive;
    dataDate_ = made;
}

void InputChannel::Open(std::unique_ptr<ByteSource> source, const QString& name,
                        Encoding encoding) {
    source_.reset();
    // Every byte of both is written before it is read: they are not cleared,
    // and a channel opened again without closing keeps those it has.
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize + 1);
    buffer_[0] = sentinel;
    // As many units as the buffer has bytes and one more, which the last
    // character of a scan to the buffer's end may write (scanItem).
    if (!decoded_)
        decoded_ = std::make_unique_for_overwrite<char16_t[]>(bufferSize + 1);
    table_ = &Cp932::table();
    pos_ = length_ = 0;
    atEnd_ = false;
    atLineStart_ = true;
    line_ = 1;
    source_ = std::move(source);
    name_ = name;
    contentName_ = name;
    fromArchive_ = false;
    dataDate_ = QDate();
    encoding_ = encoding;
    if (encoding == Encoding::Cp932)
        return;
    try {
        readStart();
    } catch (...) {
        Close();
        throw;
    }
}

// Reads the first line, or as much of it as the buffer holds, to tell the
// encoding where it was not given, and moves past a byte-order mark in UTF-8.
void InputChannel::readStart() {
    // Each pass looks only at the bytes that the read before it added: a
    // source that gives a few bytes a read costs no more than one that gives
    // the whole line at once.
    size_t looked = 0;
    while (length_ < bufferSize && std::none_of(buffer_.get() + looked, buffer_.get() + length_,
                                                [](char c) { return isLineEnd(c); })) {
        looked = length_;
        if (!fill())
            break;
    }
    const auto markLength = static_cast<size_t>(utf8ByteOrderMark.size());
    const bool marked = QByteArrayView(buffer_.get(), static_cast<qsizetype>(length_))
                            .startsWith(utf8ByteOrderMark);
    if (encoding_ == Encoding::FromContent)
        encoding_ = marked || isUtf8Line(buffer_.get(), length_) ? Encoding::Utf8 : Encoding::Cp932;
    if (marked && encoding_ == Encoding::Utf8)
        pos_ = markLength;
}

void InputChannel::requireWholeArchive() {
    if (!fromArchive_ || !source_)
        return;
    std::vector<char> rest(bufferSize);
    while (source_->read(rest.data(), rest.size()) > 0) {
    }
}

void InputChannel::Close() {
    source_.reset();
    buffer_.reset();
    decoded_.reset();
    pos_ = length_ = 0;
}
