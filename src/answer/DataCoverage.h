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
    // The text names a prefecture the data lacks.
    bool namesMissingPrefecture(QStringView text) const;

private:
    QStringList held_;
    QStringList missing_;
    // The area group whose prefectures the data holds, exactly; else empty.
    QString region_;
};
