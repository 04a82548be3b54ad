/*
 * Takes a workbook's bytes through a fixed chain: checked() looks at the first four bytes,
 * inflated() unpacks the zip into Member values in memory, checkXml() reads through the XML ones,
 * and stored() writes them into a new uncompressed zip. Failures leave through refuse(), which
 * throws, so a later step can rely on what the earlier ones established. Who must release a libzip
 * handle changes with the success or failure of the call it was given to, so the order of the
 * cleanup matters.
 */
#include "workbook/WorkbookArchive.h"

#include "base/AppError.h"
#include "workbook/WorkbookSheet.h"

#include <QDir>
#include <QXmlStreamReader>
#include <memory>
#include <vector>
#include <zip.h>

namespace WorkbookArchive {

namespace {

[[noreturn]] void refuse(const QString& path, const QString& text) {
    throw AppError(ErrorNumber::BadInputItem,
                   QStringLiteral("ファイル %1: %2").arg(QDir::toNativeSeparators(path), text));
}

struct ArchiveCloser {
    // Discarding drops the handle without writing anything, and it also runs when refuse() throws
    // halfway through the members.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct Member {
    QByteArray name;
    QByteArray bytes;
};

std::vector<Member> inflated(const QString& path, const QByteArray& bytes) {
    const QString notWorkbook =
        QStringLiteral("Excel (.xlsx) や OpenDocument (.ods) のブックではありません。");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    // On success the archive takes the source over; on failure the source is still ours, hence the
    // zip_source_free() below. The buffer is not copied, so `bytes` must outlive the archive.
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error)
                           : nullptr);
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        refuse(path, QStringLiteral("壊れたブックです。") + notWorkbook);
    }
    std::vector<Member> members;
    qint64 total = 0;
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            refuse(path, QStringLiteral("壊れたブックです。"));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            refuse(path, QStringLiteral("暗号化された部分があり、読めません。"));
        // The declared size is capped at 2^40 before the cast, so a huge value cannot turn
        // negative or overflow the sum. The test comes before the allocation: with 500 MB counted
        // so far, a member of 20 MB is refused without reserving its memory.
        total += static_cast<qint64>(std::min<zip_uint64_t>(stat.size, 1ull << 40));
        if (total > WorkbookLimits::maxInflatedBytes)
            refuse(path, QStringLiteral("展開すると %1 MB を超えるブックは扱えません。")
                             .arg(WorkbookLimits::maxInflatedBytes >> 20));
        Member m{QByteArray(stat.name), QByteArray(static_cast<qsizetype>(stat.size), '\0')};
        zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t read = file ? zip_fread(file, m.bytes.data(), stat.size) : -1;
        // Closing reports a checksum that does not match.
        const int closed = file ? zip_fclose(file) : -1;
        // A member that could not be opened has -1 in both variables and fails here like a short
        // read. The file is already closed, so throwing leaves no handle behind.
        if (read != static_cast<zip_int64_t>(stat.size) || closed != 0)
            refuse(path, QStringLiteral("壊れたブックです (%1 が読めません)。")
                             .arg(QString::fromUtf8(m.name)));
        members.push_back(std::move(m));
    }
    return members;
}

void checkXml(const QString& path, const Member& m) {
    // The relationship parts, such as xl/_rels/workbook.xml.rels, are XML too. Other members,
    // pictures for example, pass unparsed.
    if (!m.name.endsWith(".xml") && !m.name.endsWith(".rels"))
        return;
    QXmlStreamReader xml(m.bytes);
    // atEnd() also turns true at an error, so the loop stops on broken XML and hasError() tells
    // the two endings apart.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        refuse(path, QStringLiteral("壊れたブックです (%1 の %2 行目: %3)。")
                         .arg(QString::fromUtf8(m.name))
                         .arg(xml.lineNumber())
                         .arg(xml.errorString()));
}

// The members stored as they are, without compression.
QByteArray stored(const QString& path, const std::vector<Member>& members) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer)
        refuse(path, QStringLiteral("読めません。"));
    // zip_close() gives up the archive's reference to the buffer. This second reference keeps the
    // written bytes readable afterwards, and `kept` releases it when the function is left.
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> kept(buffer, zip_source_free);
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive)
        refuse(path, QStringLiteral("読めません。"));
    for (const Member& m : members) {
        // libzip reads these bytes during zip_close(), not here, so `members` must stay unchanged
        // until then. zip_file_add() takes the source over when it succeeds; otherwise it is freed
        // by hand.
        zip_source_t* source = zip_source_buffer(archive, m.bytes.constData(),
                                                 static_cast<zip_uint64_t>(m.bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, m.name.constData(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            refuse(path, QStringLiteral("壊れたブックです (%1)。").arg(QString::fromUtf8(m.name)));
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // A failed zip_close() leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        refuse(path, QStringLiteral("読めません。"));
    }
    QByteArray out;
    zip_stat_t stat;
    // The size is known once the close has written the archive, and a source must be opened before
    // it is read.
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
        refuse(path, QStringLiteral("読めません。"));
    out.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t read = zip_source_read(buffer, out.data(), stat.size);
    zip_source_close(buffer);
    if (read != static_cast<zip_int64_t>(stat.size))
        refuse(path, QStringLiteral("読めません。"));
    return out;
}

} // namespace

QByteArray checked(const QString& path, const QByteArray& bytes) {
    // Both kinds of book begin with these bytes, so one message names both. The test comes first
    // because the next one would refuse them as no workbook at all.
    if (bytes.startsWith(QByteArrayLiteral("\xd0\xcf\x11\xe0")))
        refuse(path, QStringLiteral("パスワードで保護されたブックか、古い形式 (.xls) "
                                    "のブックです。パスワードを外して .xlsx "
                                    "形式で保存し直してください。"));
    if (!bytes.startsWith(QByteArrayLiteral("PK\x03\x04")))
        refuse(path,
               QStringLiteral("Excel (.xlsx) や OpenDocument (.ods) のブックではありません。"));
    const std::vector<Member> members = inflated(path, bytes);
    for (const Member& m : members)
        checkXml(path, m);
    return stored(path, members);
}

} // namespace WorkbookArchive
