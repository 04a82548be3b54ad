// Japan Post's real files of 2026-05, read from their zip archives as they are
// downloaded.

#include "import/InputChannel.h"
#include "import/PostalFile.h"
#include "support/CaseName.h"

#include "support/QtPrinters.h"
#include "support/SharedData.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct RealFile {
    const char* name;
    const char* zip;
    PostalFileKind kind;
    qint64 records;
    // One record, items 1 to 9 joined by "|".
    qint64 sample;
    const char* sampleItems;
};

const RealFile realFiles[] = {
    {"KenAll", "ken_all-2026-05.zip", PostalFileKind::KenAll, 124825, 1,
     "01101|060|0600000|ﾎｯｶｲﾄﾞｳ|ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ|ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ|北海道|札幌市中央区|"
     "以下に掲載がない場合"},
    {"UtfKenAll", "utf_ken_all-2026-05.zip", PostalFileKind::UtfKenAll, 124511, 1,
     "01101|060|0600000|ﾎｯｶｲﾄﾞｳ|ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ|ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ|北海道|札幌市中央区|"
     "以下に掲載がない場合"},
    {"Jigyosyo", "jigyosyo-2026-05.zip", PostalFileKind::Jigyosyo, 22416, 1,
     "01101|(ｶﾌﾞ) ﾆﾎﾝｹｲｻﾞｲｼﾝﾌﾞﾝｼﾔ ｻﾂﾎﾟﾛｼｼﾔ|株式会社　日本経済新聞社　札幌支社|北海道|札幌市中央区|"
     "北一条西|６丁目１－２アーバンネット札幌ビル２Ｆ|0608621|060"},
};

// The first nine items of a record, the old code without its padding.
QString sampleOf(const PostalFileReader& reader) {
    if (reader.kind() == PostalFileKind::Jigyosyo) {
        const OfficeRecord& r = reader.office();
        return QStringList{r.GovCD,       r.OfficeKanaName, r.OfficeName,
                           r.AdDivName,   r.CitiesName,     r.TownName,
                           r.AddressRest, r.NewPostCD,      r.OldPostCD.trimmed()}
            .join(u'|');
    }
    const PostRecord& r = reader.town();
    return QStringList{r.GovCD,         r.OldPostCD.trimmed(), r.NewPostCD,
                       r.AdDivKanaName, r.CitiesKanaName,      r.TownKanaName,
                       r.AdDivName,     r.CitiesName,          r.TownName}
        .join(u'|');
}

// The project keeps copies of two of the files in data/.
QString projectCopyOf(const char* zip) {
    if (qstrcmp(zip, "ken_all-2026-05.zip") == 0)
        return SharedData::nationalZip();
    if (qstrcmp(zip, "jigyosyo-2026-05.zip") == 0)
        return SharedData::officesZip();
    return QString();
}

class RealFiles : public testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, ReadWholeFromTheirArchives) {
    QString zip = projectCopyOf(GetParam().zip);
    if (zip.isEmpty()) {
        NEED_SHARED_FILE(shared, GetParam().zip);
        zip = shared;
    }
    InputChannel channel;
    channel.Open(zip, InputChannel::Encoding::FromContent);
    PostalFileReader reader(channel);
    EXPECT_EQ(reader.kind(), GetParam().kind);
    qint64 records = 0;
    while (reader.next()) {
        if (++records == GetParam().sample) {
            EXPECT_EQ(sampleOf(reader), QString::fromUtf8(GetParam().sampleItems));
        }
    }
    EXPECT_EQ(records, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(PostalFile, RealFiles, testing::ValuesIn(realFiles), ByCaseName());

// The texts of each record, the codes, readings and names.
std::vector<QStringList> townsOf(const QString& zip) {
    InputChannel channel;
    channel.Open(zip, InputChannel::Encoding::FromContent);
    PostalFileReader reader(channel);
    std::vector<QStringList> towns;
    while (reader.next()) {
        const PostRecord& r = reader.town();
        towns.push_back({r.GovCD, r.OldPostCD, r.NewPostCD, r.AdDivKanaName, r.CitiesKanaName,
                         r.TownKanaName, r.AdDivName, r.CitiesName, r.TownName});
    }
    return towns;
}

// KEN_ALL.CSV splits a long town over records of the same codes: while the
// name holds more opening than closing parentheses, the next record goes on
// with it, and its reading is added only where it differs from the one before.
std::vector<QStringList> joinSplitTowns(const std::vector<QStringList>& records) {
    std::vector<QStringList> towns;
    QString previousReading;
    for (const QStringList& r : records) {
        if (!towns.empty()) {
            QStringList& open = towns.back();
            if (open[8].count(u'（') > open[8].count(u'）') && open[0] == r[0] && open[2] == r[2]) {
                open[8] += r[8];
                if (r[5] != previousReading)
                    open[5] += r[5];
                previousReading = r[5];
                continue;
            }
        }
        towns.push_back(r);
        previousReading = r[5];
    }
    return towns;
}

TEST(PostalFile, TheUtf8FileStoresTheTextsOfKenAll) {
    const QString kenAll = SharedData::nationalZip();
    NEED_SHARED_FILE(utf, "utf_ken_all-2026-05.zip");
    const std::vector<QStringList> joined = joinSplitTowns(townsOf(kenAll));
    const std::vector<QStringList> towns = townsOf(utf);
    ASSERT_EQ(towns.size(), joined.size());
    int different = 0;
    for (size_t i = 0; i < towns.size(); ++i)
        if (towns[i] != joined[i] && ++different <= 5)
            ADD_FAILURE() << "town " << i + 1 << ": " << towns[i].join(u'|').toStdString()
                          << "\n  KEN_ALL: " << joined[i].join(u'|').toStdString();
    EXPECT_EQ(different, 0);
}

} // namespace
