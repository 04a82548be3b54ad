#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class Database;

// Which prefectures a database holds of the country's: the delivered file
// holds one region, a refresh from the national files all of them.
class DataCoverage {
public:
    // The prefectures of AdDiv against those of the area groups (Areas); a
    // file without the area groups counts as holding the whole country.
    static DataCoverage of(Database& db);

    bool isWhole() const { return missing_.isEmpty(); }
    // "このデータは近畿地方だけです。ﾂｰﾙ → 全国のデータに更新 で全国を検索できます", or
    // with the prefectures named where they are no whole region; empty for
    // the whole country.
    QString outsideText() const;
    // The text names a prefecture the data lacks, or a city of one (千代田区,
    // 札幌市中央区) that is no part of a city the text names of the data
    // (大阪市中央区).
    bool namesMissingPrefecture(QStringView text) const;

private:
    QStringList held_;
    QStringList missing_;
    // The cities of the prefectures missing, but for those of a name the
    // data holds too (美浜町 in 福井県 and 和歌山県).
    QStringList missingCities_;
    QStringList heldCities_;
    // The area group whose prefectures the data holds, exactly; else empty.
    QString region_;
};
