// Reading the CSV member of a zip archive through the input channel, and the
// archives that are refused.

#include "ZipFixture.h"
#include "base/AppError.h"
#include "import/ByteSource.h"
#include "import/InputChannel.h"
#include "import/ZipMember.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ZipFixture::Member;
using Problem = ZipMember::Choice::Problem;

// One list of member names and the choice expected from it. The index counts from 0, and it is -1
// in every case whose problem is not None.
struct ChoiceCase {
    const char* name;
    QStringList members;
    qsizetype index;
    Problem problem;
};

// Each list that succeeds has its member at index 1, so a choice that just took the first name
// would fail. A single CSV is taken under any name; among several, exactly one must have a known
// name. The slash at the end of "folder.csv/" makes it a folder, which does not count as a CSV.
const ChoiceCase choiceCases[] = {
    {"TheOneCsvWhateverItsName", {"readme.txt", "data.csv"}, 1, Problem::None},
    {"TheOneCsvInAFolder", {"ken_all/", "ken_all/KEN_ALL.CSV"}, 1, Problem::None},
    {"AKnownNameAmongSeveral", {"notes.csv", "utf_ken_all.csv", "other.CSV"}, 1, Problem::None},
    {"AKnownNameInAnyCase", {"a.csv", "Jigyosyo.Csv"}, 1, Problem::None},
    {"AMacResourceForkIsNotTheFile", {"__MACOSX/._KEN_ALL.CSV", "KEN_ALL.CSV"}, 1, Problem::None},
    {"NoCsv", {"readme.txt", "folder.csv/"}, -1, Problem::NoCsv},
    {"EmptyArchive", {}, -1, Problem::NoCsv},
    {"SeveralNoneKnown", {"a.csv", "b.csv"}, -1, Problem::NoneKnown},
    {"SeveralKnown", {"KEN_ALL.CSV", "JIGYOSYO.CSV"}, -1, Problem::SeveralKnown},
};

class MemberChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MemberChoice, FollowsTheNames) {
    const ZipMember::Choice choice = ZipMember::choose(GetParam().members);
    EXPECT_EQ(choice.index, GetParam().index);
    EXPECT_EQ(choice.problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(ZipMember, MemberChoice, testing::ValuesIn(choiceCases), ByCaseName());

// Every item of the file open on the channel, each line ended by "|".
QString itemsOf(InputChannel& channel) {
    QString items;
    // The item number runs on over line ends: with five items to a line, the first item of the
    // second line is number 6.
    for (int item = 1; !channel.Eof(); ++item) {
        QString value;
        channel.ReadItem(value, {1, item});
        // LineEnded() tells of the item just read, so it is asked after ReadItem. The line a,b,c
        // comes out as "a,b,c|".
        items += value + (channel.LineEnded() ? u'|' : u',');
    }
    return items;
}

QString itemsOf(const QString& path) {
    InputChannel channel;
    channel.Open(path);
    return itemsOf(channel);
}

TEST(ZipMember, TheMemberReadsAsTheFileItself) {
    WorkingTempDir dir;
    QByteArray csv;
    // Each line has its own number, 600000 to 619999, so a buffer lost, repeated or swapped
    // changes the result. At 31 bytes a line the member is 620000 bytes. The byte \x96 cannot
    // begin a UTF-8 character, so the content is not valid UTF-8.
    for (int i = 0; i < 20000; ++i)
        csv += "01101,\"060  \",\"" + QByteArray::number(600000 + i) + "\",\"\x96\x6b\",x\r\n";
    ZipFixture::writeBytes(dir.file("KEN_ALL.CSV"), csv);
    ZipFixture::write(dir.file("ken_all.zip"), {{"readme.txt", "x"}, {"KEN_ALL.CSV", csv}});
    const QString plain = itemsOf(dir.file("KEN_ALL.CSV"));
    // Without this check, two readings that both came out empty would compare as equal.
    ASSERT_EQ(plain.count(u'|'), 20000);
    EXPECT_EQ(itemsOf(dir.file("ken_all.zip")), plain) << "read across many buffers";

    InputChannel channel;
    // Asked for in capitals, the archive must still be reported as it is spelled on disk.
    channel.Open(dir.file("KEN_ALL.ZIP"));
    EXPECT_EQ(channel.name(), "ken_all.zip の中の KEN_ALL.CSV")
        << "found regardless of case, named with its member";
}

// An archive that must be refused, and the error expected. The saying is only a part of the
// description, in UTF-8. The maker is a plain function pointer, so its lambda cannot capture
// anything.
struct BadArchive {
    const char* name;
    // Makes the archive at the path.
    void (*make)(const QString& path);
    int number;
    const char* saying;
};

QByteArray someCsv() {
    return QByteArray("a,b,c\r\n").repeated(5000);
}

const BadArchive badArchives[] = {
    {"NotAnArchive", [](const QString& p) { ZipFixture::writeBytes(p, "a,b,c\r\n"); },
     ErrorNumber::DeviceIOError, "zip 書庫として読めません"},
    {"CutShort",
     [](const QString& p) {
         ZipFixture::write(p, {{"KEN_ALL.CSV", someCsv()}});
         // The record that ends a zip without a comment takes 22 bytes, so the last 30 hold all of
         // it and 8 bytes of what stands before.
         ZipFixture::writeBytes(p, ZipFixture::bytes(p).chopped(30));
     },
     ErrorNumber::DeviceIOError, "zip 書庫の途中までしかありません"},
    {"DamagedData",
     [](const QString& p) {
         // Varied numbers keep the compressed data long. The equal lines of someCsv() shrink to so
         // little that the offsets inverted below could fall past the member's data.
         QByteArray csv;
         for (int i = 0; i < 5000; ++i)
             csv += QByteArray::number(i * 7919) + ",b,c\r\n";
         ZipFixture::write(p, {{"KEN_ALL.CSV", csv}});
         QByteArray bytes = ZipFixture::bytes(p);
         for (qsizetype i = 100; i < 140; ++i)
             bytes[i] = static_cast<char>(~bytes[i]);
         ZipFixture::writeBytes(p, bytes);
     },
     ErrorNumber::DeviceIOError, "壊れています"},
    {"NoCsvMember",
     [](const QString& p) {
         ZipFixture::write(p, {{"readme.txt", "x"}});
     },
     ErrorNumber::FileNotFound, "CSV ファイルがありません"},
    {"SeveralCsvNoneKnown",
     [](const QString& p) {
         // The saying holds both names joined in archive order, so the error must list the
         // candidates for the user.
         ZipFixture::write(p, {{"a.csv", "1"}, {"b.csv", "2"}});
     },
     ErrorNumber::FileNotFound, "a.csv、b.csv"},
    {"SeveralKnown",
     [](const QString& p) {
         ZipFixture::write(p, {{"KEN_ALL.CSV", "1"}, {"JIGYOSYO.CSV", "2"}});
     },
     ErrorNumber::FileNotFound, "複数"},
    {"Encrypted",
     [](const QString& p) {
         ZipFixture::write(p, {{"KEN_ALL.CSV", someCsv()}}, "secret");
     },
     ErrorNumber::PermissionDenied, "暗号化"},
    {"DeclaredPastTheBound",
     [](const QString& p) {
         ZipFixture::write(p, {{"KEN_ALL.CSV", someCsv()}});
         // The false size is just under 4 GiB while the member really holds 35000 bytes, so only
         // the declared size can cause this refusal. It stays below 0xffffffff, which in a zip
         // means that the size is stored elsewhere.
         ZipFixture::falsifySizes(p, 0xfffffff0);
     },
     ErrorNumber::DeviceIOError, "上限の 256 MiB"},
};

// Each archive goes through three tests: by the channel, from memory and read whole. A new entry
// must give the same number and saying in all three.
class BadArchives : public testing::TestWithParam<BadArchive> {};

// The error of a refused archive: its number and saying, naming the archive.
void expectRefusalOf(const BadArchive& archive, const AppError& e) {
    EXPECT_EQ(e.number(), archive.number) << e.description().toStdString();
    // Every caller has to use this very name, in the path or as the name it passes on.
    EXPECT_TRUE(e.description().contains("ken_all.zip")) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(QString::fromUtf8(archive.saying)))
        << e.description().toStdString();
}

// Opened with the encoding from the content, so that the start is read too.
TEST_P(BadArchives, AreAnErrorThatNamesTheArchive) {
    WorkingTempDir dir;
    GetParam().make(dir.file("ken_all.zip"));
    InputChannel channel;
    // Some archives may fail at Open and others only when their data is read, so both calls stand
    // inside the try. FAIL() is reached only when neither throws.
    try {
        channel.Open(dir.file("ken_all.zip"), InputChannel::Encoding::FromContent);
        itemsOf(channel);
        FAIL() << "no error";
    } catch (const AppError& e) {
        expectRefusalOf(GetParam(), e);
    }
}

INSTANTIATE_TEST_SUITE_P(ZipMember, BadArchives, testing::ValuesIn(badArchives), ByCaseName());

// The bytes that a source gives until it ends or fails.
qint64 drain(ByteSource& source) {
    std::vector<char> buffer(1 << 16);
    qint64 total = 0;
    // A read of 0 is the end, and a read shorter than the buffer is not. An error has to come as
    // an exception, or a damaged member would look merely short.
    while (const size_t n = source.read(buffer.data(), buffer.size()))
        total += static_cast<qint64>(n);
    return total;
}

// Each refused archive, its bytes held in memory, is refused as its file is.
TEST_P(BadArchives, AreTheSameErrorInMemory) {
    WorkingTempDir dir;
    GetParam().make(dir.file("ken_all.zip"));
    const QByteArray bytes = ZipFixture::bytes(dir.file("ken_all.zip"));
    try {
        // Bytes in memory have no path, so the error can take the archive's name only from this
        // argument.
        ZipMember::Opened member =
            ZipMember::open(bytes.constData(), static_cast<size_t>(bytes.size()), "ken_all.zip");
        drain(*member.source);
        FAIL() << "no error";
    } catch (const AppError& e) {
        expectRefusalOf(GetParam(), e);
    }
}

// Read whole, each refused archive is refused as it is when read on.
TEST_P(BadArchives, AreTheSameErrorReadWhole) {
    WorkingTempDir dir;
    GetParam().make(dir.file("ken_all.zip"));
    try {
        // Nothing is drained here: readAll itself has to reach the damage.
        ZipMember::readAll(dir.file("ken_all.zip"), "ken_all.zip");
        FAIL() << "no error";
    } catch (const AppError& e) {
        expectRefusalOf(GetParam(), e);
    }
}

TEST(ZipMember, ReadWholeTheMemberIsItsBytes) {
    WorkingTempDir dir;
    QByteArray csv;
    for (int i = 0; i < 20000; ++i)
        csv += "01101,\"060  \",\"" + QByteArray::number(600000 + i) + "\",x\r\n";
    ZipFixture::write(dir.file("ken_all.zip"), {{"readme.txt", "x"}, {"KEN_ALL.CSV", csv}});
    EXPECT_EQ(ZipMember::readAll(dir.file("ken_all.zip"), "ken_all.zip"), csv)
        << "read across many buffers";
    // An empty member is a valid result and not an error, so no exception may come.
    ZipFixture::write(dir.file("empty.zip"), {{"KEN_ALL.CSV", ""}});
    EXPECT_TRUE(ZipMember::readAll(dir.file("empty.zip"), "empty.zip").isEmpty());
}

TEST(ZipMember, AnArchiveInMemoryGivesTheMemberItsFileGives) {
    WorkingTempDir dir;
    const QByteArray csv = someCsv();
    ZipFixture::write(dir.file("a.zip"), {{"readme.txt", "x"}, {"KEN_ALL.CSV", csv}});
    const QByteArray bytes = ZipFixture::bytes(dir.file("a.zip"));
    ZipMember::Opened member =
        ZipMember::open(bytes.constData(), static_cast<size_t>(bytes.size()), "a.zip");
    EXPECT_EQ(member.member, "KEN_ALL.CSV");
    // One byte more than the member, so that the last read still has room and must answer 0 by
    // itself. A source that gave a byte too many would make the count 35001 and fail the
    // comparison.
    QByteArray content(csv.size() + 1, '\0');
    size_t read = 0;
    while (const size_t n = member.source->read(content.data() + read, content.size() - read))
        read += n;
    EXPECT_EQ(content.first(static_cast<qsizetype>(read)), csv);
}

// A member of zeros a thousand times smaller compressed, just past the bound.
class ZipBomb : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new WorkingTempDir;
        // One byte past the bound is the smallest size that must be refused.
        ZipFixture::writeRepeated(dir_->file("bomb.zip"), "KEN_ALL.CSV", QByteArray(4096, '\0'),
                                  ZipMember::maxInflatedBytes + 1);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // Made once and shared by the tests of the suite, so a test must leave bomb.zip as it is and
    // give its own files other names.
    static WorkingTempDir* dir_;
};
WorkingTempDir* ZipBomb::dir_ = nullptr;

TEST_F(ZipBomb, IsSmallAndItsDeclaredSizeIsRefused) {
    EXPECT_LT(QFile(dir_->file("bomb.zip")).size(), 2 << 20);
    InputChannel channel;
    try {
        channel.Open(dir_->file("bomb.zip"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("bomb.zip")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("展開すると")) << e.description().toStdString();
    }
    // A refused Open must not leave the channel half open.
    EXPECT_FALSE(channel.IsOpen());
}

TEST_F(ZipBomb, StopsAtTheBoundWhenItsDeclaredSizeIsFalse) {
    const QString lying = dir_->file("lying.zip");
    // The sizes are falsified in a copy, since the other test needs the true size in bomb.zip.
    QFile::copy(dir_->file("bomb.zip"), lying);
    ZipFixture::falsifySizes(lying, 1000);
    // Opened outside the try: a declared size of 1000 must pass here, so that only the count of
    // bytes really inflated can stop the reading.
    ZipMember::Opened member = ZipMember::open(lying, "lying.zip");
    try {
        drain(*member.source);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains("lying.zip")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("展開したデータが上限"))
            << e.description().toStdString();
    }
}

TEST(ZipMember, AMemberUpToTheBoundInflatesWhole) {
    WorkingTempDir dir;
    ZipFixture::writeRepeated(dir.file("a.zip"), "a.csv", "a,b\r\n", 1 << 20);
    // The bound passed here equals the member's size, so a comparison off by one would refuse it.
    // The size is in bytes: 1048576 is no multiple of 5, so the last "a,b\r\n" is cut.
    ZipMember::Opened member = ZipMember::open(dir.file("a.zip"), "a.zip", 1 << 20);
    EXPECT_EQ(member.member, "a.csv");
    EXPECT_EQ(drain(*member.source), 1 << 20);
}

} // namespace
