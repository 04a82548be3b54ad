// The refresh from each of Japan Post's files as it is downloaded: the zip
// archives, the UTF-8 file and the office codes, through the real chooser and
// procedure on real files, with the real windows on the offscreen platform.

#include "RefreshWindowTest.h"
#include "db/DBEngine.h"
#include "import/InputChannel.h"
#include "import/ZipFixture.h"
#include "import/ZipMember.h"
#include "support/CaseName.h"
#include "support/ChooserDriver.h"
#include "support/Cp932Text.h"
#include "support/KenAllRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString newTowns = kenAllRecord("27127", "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ",
                                      "大阪府", "大阪市北区", "梅田");
// The same town as utf_ken_all.csv gives it.
const QByteArray utfTowns = "\"27127\",\"530  \",\"5300001\",\"オオサカフ\",\"オオサカシキタク\","
                            "\"ウメダ\",\"大阪府\",\"大阪市北区\",\"梅田\",\"0\",\"0\",\"0\","
                            "\"0\",\"0\",\"0\"\r\n";

// One record of 13 items. The two-argument arg() fills both places in one pass, so a % in the name
// is not taken for a place. The length of the code is up to the caller: 5308201 is accepted, 53082
// makes a record that is refused.
QString office(const QString& name, const QString& code) {
    return QStringLiteral("\"27127\",\"(ｶﾌﾞ) ｼﾔ\",\"%1\",\"大阪府\",\"大阪市北区\",\"梅田\","
                          "\"１丁目１－１\",\"%2\",\"530  \",\"大阪中央\",\"0\",\"0\",\"0\"\r\n")
        .arg(name, code);
}

using RefreshFiles = RefreshWindowTest;

TEST_F(RefreshFiles, TheChooserListsZipArchivesBesideTheCsvFilesWhateverTheirCase) {
    // The content does not matter, for the chooser goes by the names. The expected list is sorted
    // without regard to case, so A.ZIP stands before b.csv and c.Zip before ken_all.zip. The file
    // zip has no dot and is left out.
    for (const char* name : {"b.csv", "ken_all.zip", "A.ZIP", "c.Zip", "notes.txt", "zip"})
        TestFiles::write(dir.file(QString::fromUtf8(name)), "x");
    ChooserDriver chooser;
    w->Menu_DbSet_Click();
    EXPECT_EQ(chooser.listed, (QStringList{"A.ZIP", "b.csv", "c.Zip", "ken_all.zip"}));
}

TEST_F(RefreshFiles, AZipIsReadThroughItsCsvMemberAndNamedAsListed) {
    ZipFixture::write(dir.file(QStringLiteral("Ken_All.ZIP")),
                      {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}});
    EXPECT_EQ(refreshWith(QStringLiteral("Ken_All.ZIP")), QStringList());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("ファイル Ken_All.ZIP で最新に更新します。"));
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
    EXPECT_EQ(date(), today());
    // The name filters of QDir ignore case unless told otherwise, so *.csv would find an unpacked
    // KEN_ALL.CSV too.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files), QStringList())
        << "nothing is unpacked";
}

TEST_F(RefreshFiles, TheUtf8FileRefreshesTheTownsAsKenAllStoresThem) {
    ZipFixture::write(dir.file(QStringLiteral("utf_ken_all.zip")),
                      {{QStringLiteral("utf_ken_all.csv"), utfTowns}});
    EXPECT_EQ(refreshWith(QStringLiteral("utf_ken_all.zip")), QStringList());
    // The UTF-8 file writes ウメダ in 3 characters. Stored in half-width form it has 4, since the
    // voicing mark stands by itself: ｳﾒﾀﾞ. The city's reading is turned the same way, from
    // オオサカシキタク to ｵｵｻｶｼｷﾀｸ.
    EXPECT_EQ(TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Town"),
                                   QStringLiteral("TownKanaName")),
              QStringList{QStringLiteral("ｳﾒﾀﾞ")});
    EXPECT_EQ(TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Cities"),
                                   QStringLiteral("CiTiesKanaName")),
              QStringList{QStringLiteral("ｵｵｻｶｼｷﾀｸ")});
    EXPECT_EQ(date(), today());
}

// An archive that cannot give its data. make writes it to the given path when the test runs, and
// saying is the part of the message that tells this reason from the others.
struct BadArchive {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* saying;
};

const BadArchive badArchives[] = {
    {"Damaged",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}});
         QByteArray bytes = ZipFixture::bytes(path);
         bytes.truncate(bytes.size() / 2);
         ZipFixture::writeBytes(path, bytes);
     },
     "zip 書庫の途中までしかありません"},
    {"NoCsvMember",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("readme.txt"), "x"}});
     },
     "CSV ファイルがありません"},
    {"SeveralCsvMembersNoneKnown",
     [](const QString& path) {
         // With two CSV members and neither under a known name there is no telling which one to
         // read, so the archive is refused and the first is not simply taken.
         ZipFixture::write(path, {{QStringLiteral("a.csv"), "x"}, {QStringLiteral("b.csv"), "y"}});
     },
     "どれも郵便番号データの名前"},
    {"Encrypted",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}},
                           "secret");
     },
     "暗号化"},
    {"ZipBomb",
     [](const QString& path) {
         // One byte over the limit, the smallest size that has to be refused. The repeated block
         // of equal bytes deflates to very little, so the file on disk stays small.
         ZipFixture::writeRepeated(path, QStringLiteral("KEN_ALL.CSV"), QByteArray(4096, '0'),
                                   ZipMember::maxInflatedBytes + 1);
     },
     "上限"},
};

class RefreshFromBadArchive : public RefreshFiles,
                              public testing::WithParamInterface<BadArchive> {};

TEST_P(RefreshFromBadArchive, ShowsABoxNamingTheFileAndKeepsTheData) {
    GetParam().make(dir.file(QStringLiteral("bad.zip")));
    const QStringList infos = refreshWith(QStringLiteral("bad.zip"));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains(QStringLiteral("bad.zip"))) << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains(QString::fromUtf8(GetParam().saying))) << infos[0].toStdString();
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_EQ(date(), QStringLiteral("2020/01/01"));
    // Zanfirel.New is the compacted copy that a refresh renames to Zanfirel.mdb at its end. A
    // failed refresh must not leave one behind.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Zanfirel.New"))));
}

INSTANTIATE_TEST_SUITE_P(RefreshFiles, RefreshFromBadArchive, testing::ValuesIn(badArchives),
                         ByCaseName());

// Files that would wipe the towns, put them where no area group lists them,
// or that the tables cannot hold: each is refused by a box that names the
// file and, where there is one, the record, and the data stays as it was.
struct RefusedFile {
    const char* name;
    const char* file;
    std::function<void(const QString& path)> make;
    // Each of these must stand in the one box: the file or its member, the record where there is
    // one, and the reason.
    std::vector<const char*> sayings;
};

const QByteArray bom = "\xef\xbb\xbf";

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// The code and the town's name are left open because the cases below spoil one or the other. The
// other items are those of newTowns, so they cannot be the reason for a refusal.
QString townNamed(const QString& gov, const QString& name) {
    return kenAllRecord(gov, "530  ", "5300001", "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ｳﾒﾀﾞ", "大阪府",
                        "大阪市北区", name);
}

void writeCp932(const QString& path, const QString& text) {
    TestFiles::write(path, Cp932Text::encode(text));
}

const RefusedFile refusedFiles[] = {
    {"AnEmptyMember",
     "utf_ken_all.zip",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("utf_ken_all.csv"), {}}});
     },
     {"utf_ken_all.csv", "レコードがありません"}},
    {"AMemberOfAByteOrderMarkAlone",
     "utf_ken_all.zip",
     [](const QString& path) {
         ZipFixture::write(path, {{QStringLiteral("utf_ken_all.csv"), bom}});
     },
     {"utf_ken_all.csv", "レコードがありません"}},
    {"AnEmptyKenAllMember",
     "ken_all.zip",
     [](const QString& path) {
         // An empty member is refused even under the name KEN_ALL.CSV. The same empty content as a
         // plain file in the directory is accepted and empties the towns, as
         // AnEmptyKenAllEmptiesTheTowns checks.
         ZipFixture::write(path, {{QStringLiteral("KEN_ALL.CSV"), {}}});
     },
     {"KEN_ALL.CSV", "レコードがありません"}},
    {"AUtf8FileOfAByteOrderMarkAndBlankLines",
     "utf.csv",
     [](const QString& path) { TestFiles::write(path, bom + "\r\n  \r\n"); },
     {"utf.csv", "レコードがありません"}},
    {"AnEmptyOfficeFile",
     "JIGYOSYO.CSV",
     [](const QString& path) { TestFiles::write(path, {}); },
     {"JIGYOSYO.CSV", "レコードがありません"}},
    {"TwoByteOrderMarks",
     "utf.csv",
     [](const QString& path) {
         // The first mark is taken as the sign of the encoding, which leaves the second in front
         // of the first item. The quotes come off 27127 so that this mark and the digits form one
         // item, which is then no code of 5 digits.
         QByteArray unquoted = utfTowns;
         unquoted.replace("\"27127\"", "27127");
         TestFiles::write(path, bom + bom + unquoted);
     },
     {"utf.csv のレコード 1", "全国地方公共団体コード"}},
    {"ACodeOfLetters",
     "KEN_ALL.CSV",
     [](const QString& path) { writeCp932(path, newTowns + townNamed("XX101", "町")); },
     {"KEN_ALL.CSV のレコード 2", "'XX101'", "5 桁の数字ではありません"}},
    {"AnEmptyCode",
     "KEN_ALL.CSV",
     [](const QString& path) { writeCp932(path, newTowns + townNamed("", "町")); },
     {"KEN_ALL.CSV のレコード 2", "5 桁の数字ではありません"}},
    {"ACodeOfNoPrefecture",
     "KEN_ALL.CSV",
     [](const QString& path) { writeCp932(path, newTowns + townNamed("99101", "町")); },
     {"KEN_ALL.CSV のレコード 2", "'99'", "都道府県"}},
    {"ALongCode",
     "KEN_ALL.CSV",
     [](const QString& path) { writeCp932(path, newTowns + townNamed("271270", "町")); },
     {"KEN_ALL.CSV のレコード 2", "5 桁の数字ではありません"}},
    {"AnOfficeCodeOfNoPrefecture",
     "JIGYOSYO.CSV",
     [](const QString& path) {
         // replace() applies to the second record alone. The first is good, the second has 00 for
         // its prefecture, and the box must give the number 2, as for the town files above whose
         // first record is good.
         writeCp932(path, office(QStringLiteral("会社"), QStringLiteral("5308201")) +
                              office(QStringLiteral("会社"), QStringLiteral("5308202"))
                                  .replace(QStringLiteral("27127"), QStringLiteral("00127")));
     },
     {"JIGYOSYO.CSV のレコード 2", "'00'"}},
    {"ATownNameLongerThanItsColumn",
     "KEN_ALL.CSV",
     [](const QString& path) { writeCp932(path, townNamed("27127", QString(1365, u'町'))); },
     {"KEN_ALL.CSV のレコード 1", "TownName", "1365 文字"}},
    {"AnOfficeNameLongerThanItsColumn",
     "JIGYOSYO.CSV",
     [](const QString& path) {
         writeCp932(path, office(QString(256, u'社'), QStringLiteral("5308201")));
     },
     {"JIGYOSYO.CSV のレコード 1", "OfficeName", "256 文字"}},
    {"ARecordOfFourteenItems",
     "KEN_ALL.CSV",
     [](const QString& path) {
         // A record has 15 items, and cutting its last ,0 leaves 14. It follows a good record, so
         // the box has to name record 2.
         QString short14 = newTowns;
         short14.replace(QStringLiteral(",0\r\n"), QStringLiteral("\r\n"));
         writeCp932(path, newTowns + short14);
     },
     {"KEN_ALL.CSV のレコード 2", "項目が 14 個", "15 個必要"}},
    {"ADirectionOverrideInAName",
     "utf.csv",
     [](const QString& path) {
         // The override turns the text behind it round, so the stored 田梅 would be displayed as 梅田
         // and look like the true name. The town's name is item 9 of utfTowns, which the box has
         // to say.
         QByteArray bytes = utfTowns;
         bytes.replace("梅田", utf8(QStringLiteral("\u202e田梅")));
         TestFiles::write(path, bytes);
     },
     {"utf.csv のレコード 1", "9 番目の項目", "U+202E"}},
    {"ADirectionMarkInAReading",
     "utf.csv",
     [](const QString& path) {
         // This mark stands at the end of the town's reading, item 6, where nothing of it would be
         // seen. The check therefore has to cover the readings as well as the names.
         QByteArray bytes = utfTowns;
         bytes.replace("ウメダ", utf8(QStringLiteral("ウメダ\u200f")));
         TestFiles::write(path, bytes);
     },
     {"utf.csv のレコード 1", "6 番目の項目", "U+200F"}},
};

class RefreshFromRefusedFile : public RefreshFiles,
                               public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefreshFromRefusedFile, ShowsABoxNamingTheFileAndTheRecordAndKeepsTheData) {
    const QString file = QString::fromUtf8(GetParam().file);
    GetParam().make(dir.file(file));
    const QStringList infos = refreshWith(file);
    ASSERT_EQ(infos.size(), 1);
    for (const char* saying : GetParam().sayings)
        EXPECT_TRUE(infos[0].contains(QString::fromUtf8(saying))) << infos[0].toStdString();
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_EQ(date(), QStringLiteral("2020/01/01"));
    // A successful refresh renames the database to Zanfirel.Bak on its way. A refused file must
    // not get that far.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Zanfirel.Bak"))));
}

INSTANTIATE_TEST_SUITE_P(RefreshFiles, RefreshFromRefusedFile, testing::ValuesIn(refusedFiles),
                         ByCaseName());

// An empty KEN_ALL.CSV empties the towns, as it always has.
TEST_F(RefreshFiles, AnEmptyKenAllEmptiesTheTowns) {
    TestFiles::write(dir.file(QStringLiteral("KEN_ALL.CSV")), {});
    EXPECT_EQ(refreshWith(QStringLiteral("KEN_ALL.CSV")), QStringList());
    EXPECT_EQ(towns(), QStringList());
    EXPECT_EQ(date(), today());
}

// Archives that unzip reads as they are: each refreshes from its member.
struct ReadableArchive {
    const char* name;
    std::function<QByteArray()> bytes;
};

// With the flag set, the sizes of a member follow its data, so a reader that relied on the header
// in front of the data would not find them there.
QByteArray kenAllArchive(bool sizesAfterData = false) {
    return ZipFixture::handMade({{"KEN_ALL.CSV", Cp932Text::encode(newTowns)}}, sizesAfterData);
}

const ReadableArchive readableArchives[] = {
    {"BytesAfterTheArchive", [] { return kenAllArchive() + QByteArray(300, '\x1a'); }},
    {"ASelfExtractingProgramBeforeIt",
     [] {
         // The literal is in two parts because \x takes in all the hex digits that follow it, and
         // the E would be read as one. These 4 bytes and the 5000 after them put the archive 5004
         // bytes further on than its own offsets say.
         return QByteArray("\x7f"
                           "ELF") +
                QByteArray(5000, 'p') + kenAllArchive();
     }},
    {"SizesInADescriptorAfterTheData", [] { return kenAllArchive(true); }},
    {"AMemberNamedInUtf8",
     [] {
         // The folder in front of the name must not keep KEN_ALL.CSV from being recognised.
         return ZipFixture::handMade(
             {{QStringLiteral("郵便/KEN_ALL.CSV").toUtf8(), Cp932Text::encode(newTowns), true}});
     }},
};

class RefreshFromReadableArchive : public RefreshFiles,
                                   public testing::WithParamInterface<ReadableArchive> {};

TEST_P(RefreshFromReadableArchive, RefreshesFromItsMember) {
    TestFiles::write(dir.file(QStringLiteral("ken_all.zip")), GetParam().bytes());
    EXPECT_EQ(refreshWith(QStringLiteral("ken_all.zip")), QStringList());
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
    EXPECT_EQ(date(), today());
}

INSTANTIATE_TEST_SUITE_P(RefreshFiles, RefreshFromReadableArchive,
                         testing::ValuesIn(readableArchives), ByCaseName());

// Archives that cannot be read say the real reason, with their names as the
// archiver wrote them.
TEST_F(RefreshFiles, AnArchiveThatCannotBeReadSaysWhy) {
    const struct {
        const char* name;
        std::function<QByteArray()> bytes;
        std::vector<const char*> sayings;
    } cases[] = {
        {"TwoMembersOfOneName",
         [] {
             // Both members hold good records but of different towns, so picking either one could
             // load the wrong data. The archive is refused instead.
             return ZipFixture::handMade({{"KEN_ALL.CSV", Cp932Text::encode(newTowns)},
                                          {"KEN_ALL.CSV", Cp932Text::encode(oldTowns)}});
         },
         {"同じ名前の KEN_ALL.CSV が 2 つ"}},
        {"SpannedOverSeveralFiles",
         [] {
             // The end record of an archive without a comment is 22 bytes long, and the disk
             // number follows its signature of 4 bytes. In an archive of 400 bytes that is byte
             // 382.
             QByteArray bytes = kenAllArchive();
             // The end record's number of its disk: the last of a spanned set.
             bytes[bytes.size() - 22 + 4] = 3;
             return bytes;
         },
         {"分割された書庫"}},
        {"AMemberNamedInCodePage932",
         [] {
             // The bytes of the name have to be decoded for the box to show it. The member is
             // empty, so the message that names it is the one about missing records.
             return ZipFixture::handMade({{Cp932Text::encode("郵便番号.csv"), {}}});
         },
         {"郵便番号.csv", "レコードがありません"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFiles::write(dir.file(QStringLiteral("bad.zip")), c.bytes());
        const QStringList infos = refreshWith(QStringLiteral("bad.zip"));
        ASSERT_EQ(infos.size(), 1);
        EXPECT_TRUE(infos[0].contains(QStringLiteral("bad.zip"))) << infos[0].toStdString();
        for (const char* saying : c.sayings)
            EXPECT_TRUE(infos[0].contains(QString::fromUtf8(saying))) << infos[0].toStdString();
        EXPECT_FALSE(infos[0].contains(QStringLiteral("行目"))) << infos[0].toStdString();
        EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
        EXPECT_EQ(date(), QStringLiteral("2020/01/01"));
    }
}

// A damaged deflate stream may inflate to garbage well before its check
// fails: wherever the damage lies, the box says that the archive is damaged,
// never what the garbage looks like.
TEST_F(RefreshFiles, ADamagedArchiveIsSaidToBeDamagedWhateverItInflatesTo) {
    QString many;
    // The records are many so that the compressed stream is long enough to be damaged at three
    // depths. i is padded to 5 digits behind 53: 7 gives 5300007. The multiplier scatters the
    // numbers in the names, 13 giving 2944, and none comes twice because 100003 is prime. The
    // product stays below 160 million, within an int.
    for (int i = 0; i < 20000; ++i)
        many +=
            kenAllRecord("27127", "530  ", QStringLiteral("53%1").arg(i, 5, 10, QLatin1Char('0')),
                         "ｵｵｻｶﾌ", "ｵｵｻｶｼｷﾀｸ", "ﾁｮｳ", "大阪府", "大阪市北区",
                         QStringLiteral("町%1").arg(i * 7919 % 100003));
    ZipFixture::write(dir.file(QStringLiteral("whole.zip")),
                      {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(many)}});
    const QByteArray whole = ZipFixture::bytes(dir.file(QStringLiteral("whole.zip")));
    QFile::remove(dir.file(QStringLiteral("whole.zip")));
    for (const int percent : {30, 50, 70}) {
        for (const int flips : {1, 40}) {
            SCOPED_TRACE(testing::Message() << flips << " bytes changed from " << percent << "%");
            QByteArray bytes = whole;
            // In an archive of 100000 bytes, 30 percent puts the damage at byte 30000. Forty
            // changes at steps of 7 reach 273 bytes further, so more than that has to follow the
            // 70 percent mark. A single change flips one bit; each of the forty flips four.
            const qsizetype at = bytes.size() * percent / 100;
            for (qsizetype i = 0; i < flips; ++i)
                bytes[at + i * 7] =
                    static_cast<char>(bytes[at + i * 7] ^ (flips == 1 ? 0x10 : 0x55));
            TestFiles::write(dir.file(QStringLiteral("bad.zip")), bytes);
            const QStringList infos = refreshWith(QStringLiteral("bad.zip"));
            ASSERT_EQ(infos.size(), 1);
            EXPECT_TRUE(infos[0].contains(QStringLiteral("書庫が壊れています")))
                << infos[0].toStdString();
            EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
        }
    }
}

TEST_F(RefreshFiles, TheOfficeFileReplacesTheOfficesAndOnlyThem) {
    TestFiles::write(dir.file(QStringLiteral("JIGYOSYO.CSV")),
                     Cp932Text::encode(office(QStringLiteral("株式会社　一"), "5308201") +
                                       office(QStringLiteral("株式会社　二"), "5308202")));
    EXPECT_EQ(refreshWith(QStringLiteral("JIGYOSYO.CSV")), QStringList());
    EXPECT_EQ(offices(),
              (QStringList{QStringLiteral("株式会社　一"), QStringLiteral("株式会社　二")}))
        << "a database without the table gets it";
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")}) << "the towns stay";
    EXPECT_EQ(date(), today());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Zanfirel.Bak"))));
    // The old code is "530  " in the file and is stored without its trailing blanks.
    EXPECT_EQ(TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Office"),
                                   QStringLiteral("OldPostCD")),
              (QStringList{QStringLiteral("530"), QStringLiteral("530")}));

    // The same file name now brings one other office. Finding its name alone in the table shows
    // that a refresh replaces the rows and does not add to them.
    TestFiles::write(dir.file(QStringLiteral("JIGYOSYO.CSV")),
                     Cp932Text::encode(office(QStringLiteral("株式会社　三"), "5308203")));
    EXPECT_EQ(refreshWith(QStringLiteral("JIGYOSYO.CSV")), QStringList());
    EXPECT_EQ(offices(), QStringList{QStringLiteral("株式会社　三")});

    TestFiles::write(dir.file(QStringLiteral("KEN_ALL.CSV")), Cp932Text::encode(newTowns));
    EXPECT_EQ(refreshWith(QStringLiteral("KEN_ALL.CSV")), QStringList());
    EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
    EXPECT_EQ(offices(), QStringList{QStringLiteral("株式会社　三")})
        << "a town refresh keeps them";
}

TEST_F(RefreshFiles, AFailedOfficeRefreshKeepsTheOfficesAndTheDate) {
    TestFiles::write(dir.file(QStringLiteral("JIGYOSYO.CSV")),
                     Cp932Text::encode(office(QStringLiteral("株式会社　一"), "5308201")));
    ASSERT_EQ(refreshWith(QStringLiteral("JIGYOSYO.CSV")), QStringList());
    const QString stamped = date();
    // The first refresh stamped today's date. Setting another day lets the test tell a date that
    // was left alone from one stamped again today.
    TestDatabase::execute(mdb(),
                          QStringLiteral("UPDATE [Update] SET [Update].[Update] = '2021/01/01'"));
    // Record 1 is good and record 2 has a code of 5 digits instead of 7, so the failure comes
    // after a usable record. Its office, 二, must not be found in the table afterwards.
    TestFiles::write(dir.file(QStringLiteral("bad.csv")),
                     Cp932Text::encode(office(QStringLiteral("株式会社　二"), "5308202") +
                                       office(QStringLiteral("株式会社　三"), "53082")));
    const QStringList infos = refreshWith(QStringLiteral("bad.csv"));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains(QStringLiteral("bad.csv のレコード 2")))
        << infos[0].toStdString();
    EXPECT_EQ(offices(), QStringList{QStringLiteral("株式会社　一")});
    EXPECT_EQ(date(), QStringLiteral("2021/01/01"));
    EXPECT_FALSE(stamped.isEmpty());
}

TEST_F(RefreshFiles, TownTablesTooNarrowForTheUtf8FileAreMadeAnewWithTheAreasKept) {
    // A database of an earlier make: names of at most 255 characters.
    TestDatabase::rawExecute(
        mdb(), QStringLiteral("DROP TABLE Town; CREATE TABLE Town (OldPostCD TEXT(5), NewPostCD "
                              "TEXT(7), AdDivCD TEXT(2), CitiesCD TEXT(6), TownKanaName TEXT(255), "
                              "TownName TEXT(255)); CREATE INDEX TownByCities ON Town (CitiesCD)"));
    // The postal file holds no area groups, so a refresh that lost them could not restore them
    // from it. This list from before is compared with the one afterwards.
    const QStringList areas = TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Areas"),
                                                   QStringLiteral("AdDivCD"));
    // 297 characters exceed the 255 of this table's column but stay below the 1365 that
    // ATownNameLongerThanItsColumn has refused. The refresh must make a wider table here and not
    // turn the file away.
    const QString longName = QString(297, u'町');
    QByteArray file = utfTowns;
    file.replace("\"梅田\"", "\"" + longName.toUtf8() + "\"");
    TestFiles::write(dir.file(QStringLiteral("utf_ken_all.csv")), file);
    EXPECT_EQ(refreshWith(QStringLiteral("utf_ken_all.csv")), QStringList());
    EXPECT_EQ(towns(), QStringList{longName});
    EXPECT_EQ(TestDatabase::column(mdb(), QStringLiteral("SELECT * FROM Areas"),
                                   QStringLiteral("AdDivCD")),
              areas);
    // SQLite drops the indexes of a table together with it, so the index has to be made again on
    // the new table.
    EXPECT_EQ(TestDatabase::column(mdb(),
                                   QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                                  "'index' AND tbl_name = 'Town'"),
                                   QStringLiteral("name")),
              QStringList{QStringLiteral("TownByCities")});
}

TEST_F(RefreshFiles, AFailedRefreshOfANarrowDatabaseKeepsItsTables) {
    TestDatabase::rawExecute(
        mdb(), QStringLiteral("DROP TABLE Town; CREATE TABLE Town (OldPostCD TEXT(5), NewPostCD "
                              "TEXT(7), AdDivCD TEXT(2), CitiesCD TEXT(6), TownKanaName TEXT(255), "
                              "TownName TEXT(255)); INSERT INTO Town VALUES ('602', '6038000', "
                              "'26', '1', 'ﾁｮｳ', '旧町')"));
    // The first record is good and the second has 2 items, so the refresh fails partway. The
    // column type checked below shows that the old narrow table is still the one in place.
    TestFiles::write(dir.file(QStringLiteral("utf_ken_all.csv")), utfTowns + "\"1\",\"2\"\r\n");
    EXPECT_EQ(refreshWith(QStringLiteral("utf_ken_all.csv")).size(), 1);
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_EQ(TestDatabase::column(mdb(),
                                   QStringLiteral("SELECT type FROM pragma_table_info('Town') "
                                                  "WHERE name = 'TownName'"),
                                   QStringLiteral("type")),
              QStringList{QStringLiteral("TEXT(255)")});
}

TEST_F(RefreshFiles, EachRefreshMakesItsTablesAnewAndKeepsNoTableItReplaced) {
    // A table of the name that a refresh sets the old one aside under is
    // taken for one left behind, and dropped.
    TestDatabase::rawExecute(mdb(), QStringLiteral("CREATE TABLE Town_Replaced (TownName TEXT)"));
    // sqlite_master lists tables, indexes and views alike, so a leftover of one of these kinds
    // would show as an extra name.
    const QString objects = QStringLiteral("SELECT name FROM sqlite_master ORDER BY name");
    TestFiles::write(dir.file(QStringLiteral("KEN_ALL.CSV")), Cp932Text::encode(newTowns));
    EXPECT_EQ(refreshWith(QStringLiteral("KEN_ALL.CSV")), QStringList());
    // Beside them the log of what each refresh changed, and the digest of
    // the rows it wrote.
    const QStringList townTables = {"AdDiv",        "Areas",  "ChangeLog",     "Changes",
                                    "ChangesByLog", "Cities", "CitiesByAdDiv", "DataDate",
                                    "DataDigest",   "Town",   "TownByCities",  "Update"};
    // The Town_Replaced planted above must be gone, which leaves 12 names. The office refresh that
    // follows adds Office as the 13th.
    EXPECT_EQ(TestDatabase::column(mdb(), objects, QStringLiteral("name")), townTables);
    TestFiles::write(dir.file(QStringLiteral("JIGYOSYO.CSV")),
                     Cp932Text::encode(office(QStringLiteral("株式会社　一"), "5308201")));
    EXPECT_EQ(refreshWith(QStringLiteral("JIGYOSYO.CSV")), QStringList());
    const QStringList allTables = {
        "AdDiv",    "Areas",      "ChangeLog", "Changes", "ChangesByLog", "Cities", "CitiesByAdDiv",
        "DataDate", "DataDigest", "Office",    "Town",    "TownByCities", "Update"};
    EXPECT_EQ(TestDatabase::column(mdb(), objects, QStringLiteral("name")), allTables);
    // The backup, not compacted, holds no table set aside either.
    EXPECT_EQ(TestDatabase::column(dir.file(QStringLiteral("Zanfirel.Bak")), objects,
                                   QStringLiteral("name")),
              allTables);
    TestFiles::write(dir.file(QStringLiteral("KEN_ALL.CSV")), Cp932Text::encode(oldTowns));
    EXPECT_EQ(refreshWith(QStringLiteral("KEN_ALL.CSV")), QStringList());
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
    EXPECT_EQ(offices(), QStringList{QStringLiteral("株式会社　一")});
}

TEST_F(RefreshFiles, AViewOfTheSetAsideNameIsRefusedWithTheDataKept) {
    // A view cannot be dropped as a table can, yet it occupies the name that the old Town is to be
    // given. The refresh has to stop with a message and leave the towns as they were.
    TestDatabase::rawExecute(mdb(),
                             QStringLiteral("CREATE VIEW Town_Replaced AS SELECT * FROM Areas"));
    TestFiles::write(dir.file(QStringLiteral("KEN_ALL.CSV")), Cp932Text::encode(newTowns));
    const QStringList shown = refreshWith(QStringLiteral("KEN_ALL.CSV"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("'Town_Replaced' はテーブルではありません。")))
        << shown[0].toStdString();
    EXPECT_EQ(towns(), QStringList{QStringLiteral("旧町")});
}

TEST_F(RefreshFiles, AnOfficeTableThatIsNoPlainTableIsRefused) {
    TestDatabase::rawExecute(mdb(), QStringLiteral("CREATE VIEW Office AS SELECT * FROM Town"));
    // Opening the database has to throw, and the message has to name Office. ADD_FAILURE() reports
    // the case in which nothing was thrown, which would otherwise pass unnoticed.
    try {
        DBEngine::OpenDatabase(mdb());
        ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("'Office'"))) << e.what();
    }
}

// A working directory whose name is no valid UTF-8 is reached by the names of
// its files alone: the chooser lists them and the refresh reads, renames and
// deletes them.
// A file whose name on disk is no UTF-8, as a Japanese system of code page
// 932 writes it, is listed by the name it reads as, and refreshes.
TEST_F(RefreshFiles, AFileNamedInCodePage932IsListedAndRead) {
    // shown is the name as text, by which the chooser lists the file and the test picks it. A byte
    // that cannot be read becomes one U+FFFD, so the 2 such bytes of the last case give 2 of them.
    const struct {
        const char* name;
        QByteArray bytes; // of the name on disk
        QString shown;
        QByteArray content;
    } named[] = {
        {"ACsvFile", Cp932Text::encode(QStringLiteral("郵便番号.csv")),
         QStringLiteral("郵便番号.csv"), Cp932Text::encode(newTowns)},
        {"AZipArchive", Cp932Text::encode(QStringLiteral("全国.ZIP")), QStringLiteral("全国.ZIP"),
         ZipFixture::handMade({{"KEN_ALL.CSV", Cp932Text::encode(newTowns)}})},
        {"BytesOfNeitherEncoding", QByteArray("\xff\xfe.csv"), QStringLiteral("\ufffd\ufffd.csv"),
         Cp932Text::encode(newTowns)},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.name);
        // fopen() takes the bytes of the name as they are, whereas a QFile would encode a QString
        // and might not give these bytes. The name is relative, so the fixture's working directory
        // has to be the current one.
        std::FILE* file = std::fopen(c.bytes.constData(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(c.content.constData(), 1, size_t(c.content.size()), file);
        std::fclose(file);
        EXPECT_EQ(refreshWith(c.shown), QStringList());
        EXPECT_TRUE(listed.contains(c.shown)) << listed.join(u' ').toStdString();
        EXPECT_EQ(towns(), QStringList{QStringLiteral("梅田")});
        ::unlink(c.bytes.constData());
        // With the file deleted and the old town loaded again, 梅田 in the next case can only come
        // from that case's own refresh.
        TestDatabase::importCsv(mdb(), oldTowns);
    }
}

TEST(RefreshInDirectory, WhoseNameIsNoValidUtf8) {
    QTemporaryDir parent;
    // The byte 0xff occurs nowhere in valid UTF-8, so a QString could not carry this path
    // unchanged. It is kept as bytes and handed to the POSIX calls.
    const QByteArray odd = QFile::encodeName(parent.path()) + "/\xff\xfe 郵便";
    ASSERT_EQ(::mkdir(odd.constData(), 0700), 0);
    // The current directory belongs to the whole process, so the former one is kept and restored
    // for the tests that run later.
    char previous[4096];
    ASSERT_TRUE(::getcwd(previous, sizeof previous));
    ASSERT_EQ(::chdir(odd.constData()), 0);
    {
        // From here on the files go by relative names, since a full path would have to contain the
        // part that is not UTF-8.
        TestDatabase::createDelivered(QStringLiteral("Zanfirel.mdb"), "2020/01/01");
        TestDatabase::importCsv(QStringLiteral("Zanfirel.mdb"), oldTowns);
        TestDatabase::createDelivered(QStringLiteral("Zanfirel.Bak"), "2019/01/01");
        ZipFixture::write(QStringLiteral("ken_all.zip"),
                          {{QStringLiteral("KEN_ALL.CSV"), Cp932Text::encode(newTowns)}});
        // number1() is shared by the tests of this process. It is closed first in case an earlier
        // one left it open, and again at the end.
        InputChannel::number1().Close();
        Boxes boxes;
        auto w = openMainWindow();
        ChooserDriver chooser({QStringLiteral("ken_all.zip")});
        w->Menu_DbSet_Click();
        EXPECT_EQ(chooser.listed, QStringList{QStringLiteral("ken_all.zip")});
        for (const auto& s : boxes.shown)
            EXPECT_TRUE(s.question) << s.text.toStdString();
        EXPECT_EQ(TestDatabase::column(QStringLiteral("Zanfirel.mdb"),
                                       QStringLiteral("SELECT * FROM Town"),
                                       QStringLiteral("TownName")),
                  QStringList{QStringLiteral("梅田")});
        // The refresh fills Zanfirel.mdb, renames it to Zanfirel.Bak and then renames the
        // compacted Zanfirel.New to Zanfirel.mdb, so both hold the new town.
        EXPECT_EQ(TestDatabase::column(QStringLiteral("Zanfirel.Bak"),
                                       QStringLiteral("SELECT * FROM Town"),
                                       QStringLiteral("TownName")),
                  QStringList{QStringLiteral("梅田")})
            << "the old backup was deleted and the refreshed file renamed";
        EXPECT_FALSE(QFile::exists(QStringLiteral("Zanfirel.New")));
        // The window is closed while its directory is still the current one, because the database
        // goes by a relative name.
        w.reset();
        InputChannel::number1().Close();
    }
    ASSERT_EQ(::chdir(previous), 0);
    // rmdir() removes a directory only when it is empty, so the three files go first, by paths
    // kept in bytes.
    for (const char* name : {"Zanfirel.mdb", "Zanfirel.Bak", "ken_all.zip"})
        ::unlink((odd + "/" + name).constData());
    ::rmdir(odd.constData());
}

} // namespace
