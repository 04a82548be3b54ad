/*
 * Finds the postal CSV in a zip archive and gives its inflated bytes as a ByteSource. Both open()
 * overloads open the archive through libzip; openChosen then lists the names, has choose() pick
 * one, checks its encryption and declared size and opens it. The archive and member handles move
 * into a MemberSource, which a ReadAhead reads on its own thread, so the source returned owns the
 * whole chain. Failures are thrown as AppError with the name shown to the user.
 */
#include "import/ZipMember.h"

#include "base/AppError.h"
#include "import/Libzip.h"
#include "import/PostalFileKind.h"
#include "import/ReadAhead.h"

#include <QFile>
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

// ZIP_CHECKCONS has libzip check the archive's consistency on opening, so that a damaged directory
// fails there and not in the middle of an import.
constexpr int openFlags = ZIP_RDONLY | ZIP_CHECKCONS;

// Both openArchive overloads call this before their first LIBZIP lookup, so that a missing library
// gives this message.
void requireLibzip(const QString& shown) {
    if (!Libzip::loaded())
        throw AppError(
            ErrorNumber::DeviceIOError,
            QStringLiteral("'%1' を読めません。zip 書庫を読むライブラリ (%2) がありません。")
                .arg(shown, QStringLiteral(ZANFIREL_LIBZIP_SONAME)));
}

[[noreturn]] void failArchive(int code, const QString& shown) {
    // These codes tell of a file that could not be opened or read; the rest are put down to the
    // archive's content.
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ)
        throw AppError(
            ErrorNumber::PermissionDenied,
            QStringLiteral("ファイル '%1' を読み込めません。(%2)").arg(shown, libzipError(code)));
    throw AppError(ErrorNumber::DeviceIOError,
                   QStringLiteral("'%1' は zip 書庫として読めません。壊れているか、zip 書庫では"
                                  "ありません。(%2)")
                       .arg(shown, libzipError(code)));
}

Archive openArchive(const QString& path, const QString& shown) {
    requireLibzip(shown);
    // Made before the archive is opened, so that no lookup can fail between getting the handle and
    // owning it.
    const ArchiveCloser closer;
    int code = 0;
    zip_t* archive = LIBZIP(zip_open)(QFile::encodeName(path).constData(), openFlags, &code);
    if (!archive)
        failArchive(code, shown);
    return Archive(archive, closer);
}

Archive openArchive(const void* data, size_t size, const QString& shown) {
    requireLibzip(shown);
    const ArchiveCloser closer;
    zip_error_t error;
    LIBZIP(zip_error_init)(&error);
    zip_t* archive = nullptr;
    // The 0 tells libzip not to free the bytes: they stay the caller's, and libzip reads them in
    // place.
    if (zip_source_t* source = LIBZIP(zip_source_buffer_create)(data, size, 0, &error)) {
        archive = LIBZIP(zip_open_from_source)(source, openFlags, &error);
        // The archive took the source when it opened; else it is still ours.
        if (!archive)
            LIBZIP(zip_source_free)(source);
    }
    // The code is taken while the error still holds it, before zip_error_fini.
    const int code = LIBZIP(zip_error_code_zip)(&error);
    LIBZIP(zip_error_fini)(&error);
    if (!archive)
        failArchive(code, shown);
    return Archive(archive, closer);
}

QStringList memberNames(zip_t* archive) {
    QStringList names;
    const zip_int64_t count = LIBZIP(zip_get_num_entries)(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // libzip guesses the encoding that the name is stored in and returns the name as UTF-8.
        const char* name =
            LIBZIP(zip_get_name)(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // An entry without a name still takes its place as a null string, so that a position in
        // the list is the index in the archive. isCsv refuses it.
        names << (name ? QString::fromUtf8(name) : QString());
    }
    return names;
}

// A problem that is neither NoCsv nor SeveralKnown gets the last message, so a choice without a
// problem must not come here.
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

// Owns the archive from the start, so that a throw at any step closes it.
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
    // A field of stat counts only where libzip has set its bit in valid.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw AppError(ErrorNumber::PermissionDenied,
                       QStringLiteral("%1 は暗号化されているため読めません。").arg(shownMember));
    // Refuses by the declared size before anything is inflated; where none is given, the count in
    // MemberSource is the only bound. maxBytes must not be negative, as the cast would make it a
    // huge bound.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxBytes))
        throw AppError(ErrorNumber::DeviceIOError,
                       QStringLiteral("%1 は展開すると %2 バイトになり、上限の %3 MiB を超えるため"
                                      "読みません。")
                           .arg(shownMember)
                           .arg(stat.size)
                           .arg(mebibytes(maxBytes)));
    const MemberCloser closer;
    // When opening fails the pointer is null and calls no closer, and the archive is still there
    // to give the error text.
    MemberFile file(LIBZIP(zip_fopen_index)(archive.get(), index, 0), closer);
    if (!file)
        throw AppError(
            ErrorNumber::DeviceIOError,
            QStringLiteral("%1 を展開できません。書庫が壊れています。(%2)")
                .arg(shownMember, QString::fromUtf8(LIBZIP(zip_strerror)(archive.get()))));
    // Inflated on a thread of its own while the bytes before are read.
    return {std::make_unique<ReadAhead>(std::make_unique<MemberSource>(
                std::move(archive), std::move(file), shownMember, maxBytes)),
            member};
}

} // namespace

Opened open(const QString& path, const QString& shown, qint64 maxBytes) {
    return openChosen(openArchive(path, shown), shown, maxBytes);
}

// The bytes at data must stay valid and unchanged until the returned source is destroyed, since
// the member is inflated from them as it is read.
Opened open(const void* data, size_t size, const QString& shown, qint64 maxBytes) {
    return openChosen(openArchive(data, size, shown), shown, maxBytes);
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
