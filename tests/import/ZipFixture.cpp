/*
 * Builds zip archives in two ways: through libzip, which compresses the members while the archive
 * is closed, and by hand, where headers and data are put together in memory and returned for the
 * caller to save. Sizes are falsified afterwards, by reading a finished archive back, overwriting
 * header fields in place and writing it out again. Failures are reported as failures of the
 * running test, not as return values.
 */
#include "ZipFixture.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <zip.h>

namespace ZipFixture {

namespace {

// A file already at the path is emptied by ZIP_TRUNCATE, so no old member survives. Callers must
// check for null, since the expectation records the failure without stopping them.
zip_t* create(const QString& path) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr) << "libzip error " << error;
    return archive;
}

void close(zip_t* archive) {
    // The members' sources are read and the file is written here. A failed zip_close leaves the
    // archive allocated, so it must be discarded.
    if (zip_close(archive) != 0) {
        ADD_FAILURE() << zip_strerror(archive);
        zip_discard(archive);
    }
}

// The bytes of a repeated pattern, handed to libzip as it asks for them.
struct Repeated {
    QByteArray pattern;
    qint64 size;
    qint64 given = 0;
};

// libzip calls this with a command and the state given to zip_source_function. Opening rewinds to
// the first byte, so that the data can be read from the start more than once.
zip_int64_t readRepeated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* r = static_cast<Repeated*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        r->given = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Never more than what is left: with size 10 and given 8, a request for 4096 bytes gets 2.
        // At the end this is 0, which libzip takes as the end of the data.
        const auto n = static_cast<qint64>(
            std::min<zip_uint64_t>(length, static_cast<zip_uint64_t>(r->size - r->given)));
        auto* out = static_cast<char*>(data);
        for (qint64 done = 0; done < n;) {
            // The position in the pattern carries over from one read to the next. With a pattern
            // of 3 bytes and 4 given, copying starts at 1 and takes at most 2 bytes before it
            // wraps to 0. The pattern must not be empty, as its size is the divisor.
            const qint64 at = (r->given + done) % r->pattern.size();
            const qint64 part = std::min(n - done, r->pattern.size() - at);
            std::memcpy(out + done, r->pattern.constData() + at, static_cast<size_t>(part));
            done += part;
        }
        r->given += n;
        return n;
    }
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(r->size);
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    // The state made by writeRepeated ends here, when libzip drops the source.
    case ZIP_SOURCE_FREE:
        delete r;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return 0;
    }
}

// Goes from the highest byte down, so 34 12 reads as 0x1234. The cast to unsigned char keeps a
// byte of 0x80 or more from filling the upper bits with its sign. A width of up to 4 fits the
// result.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int width) {
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Overwrites four bytes in place, so no offset elsewhere in the archive moves.
void putLittleEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

} // namespace

void write(const QString& path, const std::vector<Member>& members, const char* password) {
    zip_t* archive = create(path);
    if (!archive)
        return;
    for (const Member& m : members) {
        // libzip reads the bytes at zip_close, so it gets a copy of its own,
        // which it frees. An empty member has none: libzip takes no buffer
        // of no bytes, and would leave one unfreed.
        void* copy = nullptr;
        if (!m.bytes.isEmpty()) {
            copy = std::malloc(static_cast<size_t>(m.bytes.size()));
            std::memcpy(copy, m.bytes.constData(), static_cast<size_t>(m.bytes.size()));
        }
        zip_source_t* source =
            zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(m.bytes.size()), 1);
        ASSERT_NE(source, nullptr) << zip_strerror(archive);
        const zip_int64_t index =
            zip_file_add(archive, m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // The archive owns the source once it is added; after a failed add it is still ours to
        // free.
        if (index < 0)
            zip_source_free(source);
        ASSERT_GE(index, 0) << zip_strerror(archive);
        if (m.modified.isValid()) {
            ASSERT_EQ(zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index),
                                         static_cast<time_t>(m.modified.toSecsSinceEpoch()), 0),
                      0);
        }
        if (password) {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                              ZIP_EM_TRAD_PKWARE, password),
                      0);
        }
    }
    close(archive);
}

void writeRepeated(const QString& path, const QString& name, const QByteArray& pattern,
                   qint64 size) {
    zip_t* archive = create(path);
    if (!archive)
        return;
    zip_source_t* source = zip_source_function(archive, readRepeated, new Repeated{pattern, size});
    ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, 0), 0);
    close(archive);
}

// Through the central directory, which the end record at the archive's end
// (which has no comment) points to; each entry points to its local header.
void falsifySizes(const QString& path, quint32 size) {
    QByteArray archive = bytes(path);
    // An end record without a comment is 22 bytes long. An archive that could not be read is
    // empty, which gives -22 and fails the check below.
    const qsizetype end = archive.size() - 22;
    ASSERT_TRUE(end >= 0 && archive.mid(end, 4) == "PK\x05\x06");
    // The end record holds the number of entries at 10 and the offset of the central directory at
    // 16.
    const quint32 entries = littleEndian(archive, end + 10, 2);
    qsizetype entry = littleEndian(archive, end + 16, 4);
    for (quint32 i = 0; i < entries; ++i) {
        ASSERT_EQ(archive.mid(entry, 4), "PK\x01\x02");
        // The inflated size is at 24 in a central header and at 22 in a local one. The compressed
        // size and the checksum stay true.
        putLittleEndian(archive, entry + 24, size);
        const qsizetype local = littleEndian(archive, entry + 42, 4);
        ASSERT_EQ(archive.mid(local, 4), "PK\x03\x04");
        putLittleEndian(archive, local + 22, size);
        // A central header has 46 fixed bytes, then its name, extra field and comment, whose
        // lengths are at 28, 30 and 32. A name of 5 bytes alone puts the next entry 51 bytes on.
        entry += 46 + littleEndian(archive, entry + 28, 2) + littleEndian(archive, entry + 30, 2) +
                 littleEndian(archive, entry + 32, 2);
    }
    writeBytes(path, archive);
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

namespace {

// The checksum zip uses, worked out bit by bit. The subtraction gives a mask of all ones when the
// lowest bit is set and 0 otherwise, so the polynomial is applied without a branch. No bytes give
// 0.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void append16(QByteArray& out, quint32 value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void append32(QByteArray& out, quint32 value) {
    append16(out, value & 0xffff);
    append16(out, value >> 16);
}

} // namespace

// One pass fills two buffers: the local headers with their data, and the directory that is
// appended once all offsets are known.
QByteArray handMade(const std::vector<RawMember>& members, bool sizesAfterData) {
    QByteArray out;
    QByteArray directory;
    for (const RawMember& m : members) {
        // Taken before the local header is appended, since the directory entry must point to that
        // header's first byte.
        const quint32 offset = static_cast<quint32>(out.size());
        const quint32 crc = crc32(m.bytes);
        const auto size = static_cast<quint32>(m.bytes.size());
        // Bit 11 marks the name as UTF-8 and bit 3 announces a descriptor after the data; both
        // together give 0x0808.
        const quint32 flags = (m.utf8Name ? 0x0800 : 0) | (sizesAfterData ? 0x0008 : 0);
        out += "PK\x03\x04";
        append16(out, 20);
        append16(out, flags);
        append16(out, 0); // stored
        append32(out, 0); // time and date
        // With the sizes after the data, the header keeps the inflated size
        // alone, as zip -fd writes it.
        append32(out, sizesAfterData ? 0 : crc);
        append32(out, sizesAfterData ? 0 : size);
        append32(out, size);
        append16(out, static_cast<quint32>(m.name.size()));
        append16(out, 0);
        out += m.name;
        out += m.bytes;
        if (sizesAfterData) {
            // The descriptor: checksum, compressed size and inflated size, the last two equal
            // because the data is stored.
            out += "PK\x07\x08";
            append32(out, crc);
            append32(out, size);
            append32(out, size);
        }
        directory += "PK\x01\x02";
        append16(directory, 20);
        append16(directory, 20);
        append16(directory, flags);
        append16(directory, 0);
        append32(directory, 0);
        // The directory has the true checksum and sizes in either form, so a reader that goes by
        // it needs no descriptor.
        append32(directory, crc);
        append32(directory, size);
        append32(directory, size);
        append16(directory, static_cast<quint32>(m.name.size()));
        append16(directory, 0); // extra
        append16(directory, 0); // comment
        append16(directory, 0); // disk
        append16(directory, 0); // internal attributes
        append32(directory, 0); // external attributes
        append32(directory, offset);
        directory += m.name;
    }
    // One member named "a" with 3 bytes puts the directory at 30 + 1 + 3 = 34, or at 50 with the
    // 16 bytes of a descriptor.
    const auto directoryOffset = static_cast<quint32>(out.size());
    out += directory;
    out += "PK\x05\x06";
    append16(out, 0);
    append16(out, 0);
    append16(out, static_cast<quint32>(members.size()));
    append16(out, static_cast<quint32>(members.size()));
    append32(out, static_cast<quint32>(directory.size()));
    append32(out, directoryOffset);
    // No comment, so the end record is the last 22 bytes, where falsifySizes looks for it.
    append16(out, 0);
    return out;
}

} // namespace ZipFixture
