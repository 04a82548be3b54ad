// The towns built from the whole national KEN_ALL.CSV against the file in which
// Japan Post publishes the same data with every split town joined.

#include "answer/PostalData.h"
#include "base/AppError.h"
#include "db/DBEngine.h"
#include "import/PostalImport.h"
#include "import/ZipMember.h"
#include "lookup/LookupIndex.h"
#include "lookup/SearchFold.h"
#include "lookup/TownSource.h"
#include "support/SharedData.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The lines of utf_ken_all.csv, each split into its items.
std::vector<QStringList> joinedFile(const QString& zip) {
    QByteArray content;
    try {
        content = ZipMember::readAll(zip, zip);
    } catch (const AppError&) {
        // An unreadable archive gives no lines; the caller's check of the line count turns that
        // into a failure.
        return {};
    }
    std::vector<QStringList> lines;
    for (const QByteArray& line : content.split('\n')) {
        // The newline at the end of the file leaves an empty piece after the split. Trimming also
        // takes off the carriage return of each line.
        if (line.trimmed().isEmpty())
            continue;
        QStringList items;
        // The split does not look at quotes, so no item may contain a comma. An item in quotes
        // loses its first and last character: the 7 characters of "01101" become 5.
        for (const QString& item : QString::fromUtf8(line.trimmed()).split(u','))
            items << (item.startsWith(u'"') ? item.mid(1, item.size() - 2) : item);
        lines.push_back(items);
    }
    return lines;
}

// The two files write a few characters differently.
QString name(QStringView text) {
    QString s = text.toString();
    // Both sides of the comparison pass through here, so it does not matter which file uses which
    // form of the dash.
    s.replace(u'〜', u'～');
    s.replace(u'−', u'－');
    return s;
}

QString reading(QStringView text) {
    // Compatibility normalization joins a half-width kana with its voiced mark, ｶﾞ to ガ, and makes
    // the full-width hyphen a plain one. It leaves the minus sign alone, so that is replaced by
    // hand.
    QString s = text.toString().normalized(QString::NormalizationForm_KC);
    s.replace(u'−', u'-');
    return s;
}

// The national file is imported once for the whole suite, and the tests share the result. They
// must not change the database; the test that adds offices works on a copy.
class LookupNational : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new WorkingTempDir;
        const QString csv = dir->file("KEN_ALL.CSV");
        // Leaving early keeps towns null, which SetUp reports as a failure of each test.
        if (!SharedData::extractNational(csv))
            return;
        TestDatabase::createDelivered(dir->file("Zanfirel.mdb"));
        importPostalFile(dir->file("Zanfirel.mdb"), csv);
        Database db = DBEngine::OpenDatabase(dir->file("Zanfirel.mdb"));
        towns = new TownSource(db);
    }
    static void TearDownTestSuite() {
        delete towns;
        delete dir;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use towns
        // without checking it.
        if (!towns)
            FAIL() << "data/ken_all.zip could not be unzipped";
    }

    static inline WorkingTempDir* dir = nullptr;
    static inline TownSource* towns = nullptr;
};

TEST_F(LookupNational, TheJoinedTownsEqualTheFileOfJoinedTowns) {
    NEED_SHARED_FILE(zip, "utf_ken_all-2026-05.zip");
    const std::vector<QStringList> lines = joinedFile(zip);
    // The count belongs to this edition of the data. With other data it has to change here and in
    // the two checks of the index size below.
    ASSERT_EQ(lines.size(), 124511u);
    // Towns are compared by position, so one missing town would shift every pair after it.
    ASSERT_EQ(towns->count(), lines.size());
    int differing = 0;
    // Stops after ten differing towns, so that a shift does not print a failure for each town in
    // the country.
    for (size_t i = 0; i < lines.size() && differing < 10; ++i) {
        const QStringList& l = lines[i];
        // Items up to l[8] are read below.
        ASSERT_GE(l.size(), 9) << i;
        const QStringList ours{towns->code(i).toString(),   reading(towns->prefectureKana(i)),
                               reading(towns->cityKana(i)), reading(towns->townKana(i)),
                               name(towns->prefecture(i)),  name(towns->cityName(i)),
                               name(towns->townName(i))};
        const QStringList theirs{l[2],       reading(l[3]), reading(l[4]), reading(l[5]),
                                 name(l[6]), name(l[7]),    name(l[8])};
        EXPECT_EQ(ours, theirs) << "town " << i;
        differing += ours != theirs;
    }
}

// Names fold character by character wherever they can; that must give what
// normalizing gives.
TEST_F(LookupNational, EveryNameFoldsAsNormalizationDoes) {
    int differing = 0;
    // A town can count twice, once for its names and once for its readings, and the limit is
    // checked only between towns: from 9, the count can still reach 11.
    for (size_t i = 0; i < towns->count() && differing < 10; ++i) {
        for (const QString& text :
             {towns->prefecture(i) + towns->cityName(i) + towns->townName(i).toString(),
              towns->prefectureKana(i) + towns->cityKana(i) + towns->townKana(i).toString()}) {
            const QString folded = SearchFold::fold(text);
            EXPECT_EQ(folded, SearchFold::foldByNormalizing(text)) << i;
            differing += folded != SearchFold::foldByNormalizing(text);
        }
    }
}

TEST_F(LookupNational, EveryTownIsFoundByItsCodeAndListedWhereTheMainWindowListsIt) {
    Database db = DBEngine::OpenDatabase(dir->file("Zanfirel.mdb"));
    std::vector<std::unique_ptr<EntrySource>> sources;
    sources.push_back(std::make_unique<TownSource>(db));
    const LookupIndex index(std::move(sources));
    ASSERT_EQ(index.size(), 124511u);
    size_t placed = 0;
    for (uint32_t row = 0; row < index.size(); ++row) {
        const LookupEntry e = index.entry(row);
        placed += e.place.has_value();
        // Codes may repeat but never fall from one row to the next. Two towns can share a code, as
        // 6180000 shows below.
        if (row > 0) {
            ASSERT_LE(index.code(row - 1), index.code(row));
        }
    }
    EXPECT_EQ(placed, index.size());
    // The limit of 10 is above the two rows expected, so a third would be noticed.
    const LookupIndex::Found found = index.search(readQuery(QStringLiteral("6180000")), 10);
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(index.entry(found.rows[0]).address, "京都府乙訓郡大山崎町");
    EXPECT_EQ(index.entry(found.rows[1]).address, "大阪府三島郡島本町");
}

// Real offices of JIGYOSYO.CSV as the lookup shows them beside the towns.
TEST_F(LookupNational, OfficesAreFoundByCodeNameAndReadingAndShownAtTheirTownOrCity) {
    const QString jigyosyo = SharedData::officesZip();
    const QString offices = dir->file("offices.mdb");
    // QFile::copy does not overwrite, so a file left under this name would make the copy fail.
    QFile::remove(offices);
    ASSERT_TRUE(QFile::copy(dir->file("Zanfirel.mdb"), offices));
    importPostalFile(offices, jigyosyo);
    const std::unique_ptr<PostalData> data = PostalData::read(offices, PostalData::Reading::Direct);
    const LookupIndex& index = data->lookup();
    EXPECT_EQ(index.size(), 124511u + 22416u);

    // Gives the one entry that a query must find. With no row it returns an empty entry, so the
    // expectations after it fail instead of reading past the end of the rows.
    const auto only = [&](const QString& query) {
        const LookupIndex::Found found = index.search(readQuery(query), 10);
        EXPECT_EQ(found.rows.size(), 1u) << query.toStdString();
        return found.rows.empty() ? LookupEntry{} : index.entry(found.rows[0]);
    };
    const LookupEntry paper = only(QStringLiteral("060-8621"));
    EXPECT_EQ(paper.address, "北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ "
                             "株式会社　日本経済新聞社　札幌支社");
    EXPECT_EQ(paper.reading, "(ｶﾌﾞ) ﾆﾎﾝｹｲｻﾞｲｼﾝﾌﾞﾝｼﾔ ｻﾂﾎﾟﾛｼｼﾔ");
    EXPECT_EQ(paper.notes, "事業所");
    ASSERT_TRUE(paper.place);
    EXPECT_TRUE(paper.place->townName.startsWith("北一条西"))
        << "札幌市中央区 lists a town 北一条西";
    EXPECT_FALSE(paper.place->townCode.isEmpty());
    EXPECT_EQ(only(QStringLiteral("日本経済新聞社 札幌支社")), paper);
    // The query is in full-width kana and the stored reading in half-width; they meet only because
    // both are folded.
    EXPECT_EQ(only(QStringLiteral("ニホンケイザイシンブンシヤ サツポロ")), paper);

    const LookupEntry bank = only(QStringLiteral("6048666"));
    EXPECT_EQ(bank.address, "京都府京都市中京区河原町通二条下る一之船入町５３５（中京郵便局私書箱"
                            "第１９号） 日本銀行　京都支店");
    EXPECT_EQ(bank.notes, "私書箱");
    // Fatal, because the lines below look into the place.
    ASSERT_TRUE(bank.place);
    EXPECT_TRUE(bank.place->townCode.isEmpty()) << "no town of that name: the city is shown";
    EXPECT_EQ(bank.place->cityName, "京都市中京区");
    EXPECT_EQ(bank.place->group, "近畿");
}

} // namespace
