#include "import/ZipMember.h"

#include "base/AppError.h"
#include "base/FileNames.h"
#include "base/Utf8OrCp932.h"
#include "import/Libzip.h"
#include "import/PostalFileKind.h"
#include "import/ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace ZipMember {

namespace {

// The name without the folders that the archive may put it in.
QString fileName(const QString& name) {
    // Without a slash lastIndexOf gives -1 and mid(0) the whole name; "data/KEN_ALL.CSV" gives
    // "KEN_ALL.CSV".
    return name.mid(name.lastIndexOf(u'/') + 1);
}

bool isCsv(const QString& name) {
    return !name.endsWith(u'/') &&
           fileName(name).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
}

bool isPostalFile(const QString& name) {
    for (const PostalFileKind kind : postalFileKinds)
        if (fileName(name).compare(fileNameOf(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString mebibytes(qint64 bytes) {
    // The shift rounds down: 1572864 bytes, one and a half MiB, give "1".
    return QString::number(bytes >> 20);
}

// Each looks its function up when it is made, so that closing cannot fail.
struct ArchiveCloser {
    // zip_discard closes without writing anything back, which suits an archive opened only for
    // reading.
    decltype(&zip_discard) discard = LIBZIP(zip_discard);
    void operator()(zip_t* archive) const { discard(archive); }
};
struct MemberCloser {
    decltype(&zip_fclose) close = LIBZIP(zip_fclose);
    void operator()(zip_file_t* file) const { close(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using MemberFile = std::unique_ptr<zip_file_t, MemberCloser>;

// Inflates the member as it is read and counts what it gives: a member whose
// declared size is false cannot inflate past the bound either.
class MemberSource : public ByteSource {
public:
    MemberSource(Archive archive, MemberFile file, QString shown, qint64 maxBytes)
        : archive_(std::move(archive))
        , file_(std::move(file))
        , shown_(std::move(shown))
        , maxBytes_(maxBytes) {}
    // Runs on the thread of ReadAhead, which keeps what is thrown here and rethrows it to its own
    // caller.
    size_t read(char* data, size_t size) override {
        const zip_int64_t n = LIBZIP(zip_fread)(file_.get(), data, size);
        if (n < 0)
            throw AppError(
                ErrorNumber::DeviceIOError,
                QStringLiteral("%1 を展開できません。書庫が壊れています。(%2)")
                    .arg(shown_, QString::fromUtf8(LIBZIP(zip_file_strerror)(file_.get()))));
        inflated_ += n;
        // The bytes just read are counted before the test: a member of exactly maxBytes_ passes,
        // and the read that goes past it throws instead of handing out its bytes.
        if (inflated_ > maxBytes_)
            throw AppError(ErrorNumber::DeviceIOError,
                           QStringLiteral("%1 は展開したデータが上限の %2 MiB を超えたため、"
                                          "読むのをやめました。")
                               .arg(shown_, mebibytes(maxBytes_)));
        return static_cast<size_t>(n);
    }

private:
    // Declared in this order, the member is closed before its archive.
    Archive archive_;
    MemberFile file_;
    QString shown_;
    qint64 maxBytes_;
    qint64 inflated_ = 0;
};

// zip_open gives only a code, so an error object is built around it to get the text. The text is
// copied before zip_error_fini, which may free it.
QString libzipError(int code) {
    zip_error_t error;
    LIBZIP(zip_error_init_with_code)(&error, code);
    const QString text = QString::fromUtf8(LIBZIP(zip_error_strerror)(&error));
    LIBZIP(zip_error_fini)(&error);
    return text;
}

// Without the strict checks of consistency, as unzip reads: bytes after the
// archive, sizes given after the data instead of before, and names given
// twice stand in the way of no member.
constexpr int openFlags = ZIP_RDONLY;

// Both openArchive overloads call this before their first LIBZIP lookup, so that a missing library
// gives this message.
void requireLibzip(const QString& shown) {
    if (!Libzip::loaded())
        throw AppError(
            ErrorNumber::DeviceIOError,
            QStringLiteral("'%1' を読めません。zip 書庫を読むライブラリ (%2) がありません。")
                .arg(shown, QStringLiteral(ZANFIREL_LIBZIP_SONAME)));
}

// An archive that begins as one but has no end: a download stopped part-way,
// which the browser may have left under its own name (.crdownload, .part).
[[noreturn]] void failIncomplete(const QString& shown) {
    throw AppError(ErrorNumber::DeviceIOError,
                   QStringLiteral("'%1' は zip 書庫の途中までしかありません。ダウンロードが"
                                  "終わっていないか、途中で止まったようです。ダウンロードが"
                                  "終わってから、もう一度選んでください。")
                       .arg(shown));
}

[[noreturn]] void failArchive(int code, const QString& shown) {
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ)
        throw AppError(
            ErrorNumber::PermissionDenied,
            QStringLiteral("ファイル '%1' を読み込めません。(%2)").arg(shown, libzipError(code)));
    if (code == ZIP_ER_MULTIDISK)
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("'%1' は複数のファイルに分割された書庫のため、読めません。"
                                      "分割されていない書庫を選んでください。")
                           .arg(shown));
    throw AppError(ErrorNumber::DeviceIOError,
                   QStringLiteral("'%1' は zip 書庫として読めません。壊れているか、zip 書庫では"
                                  "ありません。(%2)")
                       .arg(shown, libzipError(code)));
}

// The end record of the central directory: its signature and size, and where
// it gives the directory's size and offset.
constexpr unsigned char endSignature[] = {'P', 'K', 5, 6};
constexpr size_t endRecordSize = 22;
constexpr size_t longestComment = 0xffff;

quint32 little32(const unsigned char* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The bytes before the archive, as a self-extracting program puts them, which
// the offsets of the archive do not count: where the central directory ends
// up, less where the end record says it starts. The tail holds the archive's
// last bytes, from tailStart on. 0 for an archive without them, and for one
// of zip64 offsets, whose end record gives none.
qint64 prefixLength(const unsigned char* tail, size_t size, qint64 tailStart) {
    if (size < endRecordSize)
        return 0;
    for (size_t at = size - endRecordSize + 1; at-- > 0;) {
        if (std::memcmp(tail + at, endSignature, sizeof endSignature) != 0)
            continue;
        const quint32 directorySize = little32(tail + at + 12);
        const quint32 directoryOffset = little32(tail + at + 16);
        if (directoryOffset == 0xffffffff || directorySize == 0xffffffff)
            return 0;
        const qint64 prefix = tailStart + qint64(at) - directorySize - directoryOffset;
        return prefix > 0 ? prefix : 0;
    }
    return 0;
}

zip_t* openSource(zip_source_t* source, zip_error_t& error) {
    zip_t* archive = LIBZIP(zip_open_from_source)(source, openFlags, &error);
    // The archive took the source when it opened; else it is still ours.
    if (!archive)
        LIBZIP(zip_source_free)(source);
    return archive;
}

// What the file at name begins with and the bytes before the archive in it
// (see prefixLength); nothing when it cannot be read as a regular file, and
// libzip then says what is wrong.
struct FileStart {
    QByteArray firstBytes;
    qint64 prefix = 0;
};
FileStart fileStart(const QByteArray& name) {
    FileStart start;
    // Not waiting on a pipe or a device, which is no archive anyway.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return start;
    qint64& prefix = start.prefix;
    struct stat st {};
    if (::fstat(descriptor, &st) == 0 && S_ISREG(st.st_mode)) {
        start.firstBytes.resize(signatureBytes);
        const ssize_t got = ::pread(descriptor, start.firstBytes.data(), size_t(signatureBytes), 0);
        start.firstBytes.resize(got > 0 ? qsizetype(got) : 0);
        const qint64 tailStart =
            std::max<qint64>(0, qint64(st.st_size) - qint64(endRecordSize + longestComment));
        QByteArray tail(qsizetype(st.st_size - tailStart), Qt::Uninitialized);
        const ssize_t n = ::pread(descriptor, tail.data(), size_t(tail.size()), tailStart);
        if (n > 0)
            prefix = prefixLength(reinterpret_cast<const unsigned char*>(tail.constData()),
                                  size_t(n), tailStart);
    }
    ::close(descriptor);
    return start;
}

// The archive of the bytes that the source made by makeSource gives, once
// libzip is there; a source or an archive that cannot be opened is an error
// that names the archive as shown.
template <typename MakeSource>
Archive openArchive(const QString& shown, bool begunAsArchive, MakeSource makeSource) {
    requireLibzip(shown);
    const ArchiveCloser closer;
    zip_error_t error;
    LIBZIP(zip_error_init)(&error);
    zip_t* archive = nullptr;
    if (zip_source_t* source = makeSource(&error))
        archive = openSource(source, error);
    const int code = LIBZIP(zip_error_code_zip)(&error);
    LIBZIP(zip_error_fini)(&error);
    if (!archive && begunAsArchive && (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS))
        failIncomplete(shown);
    if (!archive)
        failArchive(code, shown);
    return Archive(archive, closer);
}

// A name as the archive stores it: UTF-8 where the archive marks it so, or
// where its bytes are UTF-8; else code page 932, in which Japanese archivers
// write names without a mark; else code page 437, as the format says.
QString memberName(zip_t* archive, zip_uint64_t index) {
    const char* raw = LIBZIP(zip_get_name)(archive, index, ZIP_FL_ENC_RAW);
    if (!raw)
        return QString();
    const QByteArray bytes(raw);
    const char* strict = LIBZIP(zip_get_name)(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && bytes == strict)
        return QString::fromUtf8(bytes);
    if (std::optional<QString> name = Utf8OrCp932::decode(bytes))
        return *name;
    return QString::fromUtf8(strict ? strict : raw);
}

QStringList memberNames(zip_t* archive) {
    QStringList names;
    const zip_int64_t count = LIBZIP(zip_get_num_entries)(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << memberName(archive, static_cast<zip_uint64_t>(i));
    return names;
}

[[noreturn]] void failChoice(Choice::Problem problem, const QString& shown,
                             const QStringList& names) {
    QStringList csv;
    for (const QString& name : names)
        if (isCsv(name))
            csv << name;
    const QString listed = csv.join(QStringLiteral("、"));
    if (problem == Choice::Problem::NoCsv)
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("'%1' の中に CSV ファイルがありません。").arg(shown));
    QStringList known;
    for (const QString& name : csv)
        if (isPostalFile(name))
            known << name;
    if (problem == Choice::Problem::SeveralKnown && known.size() > 1 &&
        known.count(known.first()) == known.size())
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("'%1' の中に同じ名前の %2 が %3 つあり、どれを読むか決められ"
                                      "ません。一つだけを含む書庫を選んでください。")
                           .arg(shown, known.first())
                           .arg(known.size()));
    if (problem == Choice::Problem::SeveralKnown)
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("'%1' の中に郵便番号データが複数あり (%2)、どれを読むか"
                                      "決められません。一つだけを含む書庫を選んでください。")
                           .arg(shown, listed));
    throw AppError(ErrorNumber::FileNotFound,
                   QStringLiteral("'%1' の中に CSV ファイルが複数あり (%2)、どれも郵便番号データの"
                                  "名前 (%3) ではありません。")
                       .arg(shown, listed, listedPostalFileNames()));
}

} // namespace

bool beginsAsArchive(QByteArrayView firstBytes) {
    return firstBytes.startsWith(QByteArrayView("PK\x03\x04", 4)) ||
           firstBytes.startsWith(QByteArrayView("PK\x05\x06", 4));
}

// A sole CSV is taken whatever its name; among several, the only one with a postal file's name.
// Each index keeps the last match, which is the right one when its count is 1. For "readme.txt",
// "a.csv" and "x/ken_all.csv", csvCount is 2 and knownCount 1, so index 2 is chosen.
Choice choose(const QStringList& names) {
    Choice csv, known;
    int csvCount = 0;
    int knownCount = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!isCsv(names[i]))
            continue;
        ++csvCount;
        csv.index = i;
        if (isPostalFile(names[i])) {
            ++knownCount;
            known.index = i;
        }
    }
    if (csvCount == 1)
        return csv;
    if (knownCount == 1)
        return known;
    Choice none;
    // Neither count is 1 here. KEN_ALL.CSV and JIGYOSYO.CSV in one archive make both counts 2,
    // hence SeveralKnown.
    none.problem = csvCount == 0     ? Choice::Problem::NoCsv
                   : knownCount == 0 ? Choice::Problem::NoneKnown
                                     : Choice::Problem::SeveralKnown;
    return none;
}

namespace {

Opened openChosen(Archive archive, const QString& shown, qint64 maxBytes) {
    const QStringList names = memberNames(archive.get());
    const Choice choice = choose(names);
    if (choice.problem != Choice::Problem::None)
        failChoice(choice.problem, shown, names);
    const auto index = static_cast<zip_uint64_t>(choice.index);
    const QString member = names[choice.index];
    const QString shownMember = QStringLiteral("'%1' の中の %2").arg(shown, member);
    zip_stat_t stat;
    LIBZIP(zip_stat_init)(&stat);
    if (LIBZIP(zip_stat_index)(archive.get(), index, 0, &stat) != 0)
        throw AppError(
            ErrorNumber::DeviceIOError,
            QStringLiteral("%1 を読めません。書庫が壊れています。(%2)")
                .arg(shownMember, QString::fromUtf8(LIBZIP(zip_strerror)(archive.get()))));
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw AppError(ErrorNumber::PermissionDenied,
                       QStringLiteral("%1 は暗号化されているため読めません。").arg(shownMember));
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxBytes))
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("%1 は展開すると %2 バイトになり、上限の %3 MiB を超えるため"
                                      "読みません。")
                           .arg(shownMember)
                           .arg(stat.size)
                           .arg(mebibytes(maxBytes)));
    const MemberCloser closer;
    MemberFile file(LIBZIP(zip_fopen_index)(archive.get(), index, 0), closer);
    if (!file)
        throw AppError(
            ErrorNumber::DeviceIOError,
            QStringLiteral("%1 を展開できません。書庫が壊れています。(%2)")
                .arg(shownMember, QString::fromUtf8(LIBZIP(zip_strerror)(archive.get()))));
    const QDateTime modified = (stat.valid & ZIP_STAT_MTIME)
                                   ? QDateTime::fromSecsSinceEpoch(qint64(stat.mtime))
                                   : QDateTime();
    // Inflated on a thread of its own while the bytes before are read.
    return {std::make_unique<ReadAhead>(std::make_unique<MemberSource>(
                std::move(archive), std::move(file), shownMember, maxBytes)),
            member, modified};
}

} // namespace

Opened open(const QString& path, const QString& shown, qint64 maxBytes) {
    const QByteArray name = FileNames::systemName(path);
    const FileStart start = fileStart(name);
    const qint64 prefix = start.prefix;
    return openChosen(openArchive(shown, beginsAsArchive(start.firstBytes),
                                  [&](zip_error_t* error) {
                                      return LIBZIP(zip_source_file_create)(
                                          name.constData(), zip_uint64_t(prefix), -1, error);
                                  }),
                      shown, maxBytes);
}

Opened open(const void* data, size_t size, const QString& shown, qint64 maxBytes) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const size_t tailSize = std::min(size, endRecordSize + longestComment);
    const auto prefix = static_cast<size_t>(
        prefixLength(bytes + size - tailSize, tailSize, qint64(size - tailSize)));
    const QByteArrayView first(static_cast<const char*>(data),
                               qsizetype(std::min<size_t>(size, size_t(signatureBytes))));
    return openChosen(openArchive(shown, beginsAsArchive(first),
                                  [&](zip_error_t* error) {
                                      return LIBZIP(zip_source_buffer_create)(
                                          bytes + prefix, size - prefix, 0, error);
                                  }),
                      shown, maxBytes);
}

QByteArray readAll(const QString& path, const QString& shown) {
    const Opened opened = open(path, shown);
    QByteArray bytes;
    char chunk[64 * 1024];
    // Only a read of 0 bytes ends the loop, as a read may fall short of the chunk before the end.
    // A failure is thrown to the caller, and the bytes gathered so far are dropped.
    while (const size_t n = opened.source->read(chunk, sizeof chunk))
        bytes.append(chunk, static_cast<qsizetype>(n));
    return bytes;
}

} // namespace ZipMember
