/*
 * Compares the prefectures a database holds with those its area groups list, and keeps what is
 * lacking. of() does all the reading, so the other methods work from the kept lists without the
 * database. An empty list of missing prefectures means the whole country, which is also the answer
 * when either table is absent.
 */
#include "answer/DataCoverage.h"

#include "answer/CountryCities.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace {

QStringList column(Database& db, const QString& statement) {
    QStringList values;
    for (Recordset rs = db.OpenRecordset(statement); !rs.Eof(); rs.MoveNext())
        values << rs.Text(0);
    return values;
}

} // namespace

DataCoverage DataCoverage::of(Database& db) {
    DataCoverage coverage;
    if (!db.HasTable(QStringLiteral("Areas")) || !db.HasTable(QStringLiteral("AdDiv")))
        return coverage;
    // Ordered by code, as the area query below is: the region test compares whole lists, order
    // included.
    coverage.held_ = column(db, QStringLiteral("SELECT AdDivName FROM AdDiv ORDER BY AdDivCD"));
    QMap<QString, QStringList> regions;
    for (Recordset rs = db.OpenRecordset(QStringLiteral(
             "SELECT Areas.Group, Areas.AdDivName FROM Areas ORDER BY Areas.AdDivCD"));
         !rs.Eof(); rs.MoveNext()) {
        const QString prefecture = rs.Text(1);
        regions[rs.Text(0)] << prefecture;
        if (!coverage.held_.contains(prefecture))
            coverage.missing_ << prefecture;
    }
    // A file without prefectures holds no part of the country to tell.
    if (coverage.held_.isEmpty())
        coverage.missing_.clear();
    if (!coverage.missing_.isEmpty()) {
        coverage.heldCities_ = column(db, QStringLiteral("SELECT DISTINCT CitiesName FROM Cities"));
        // Starts with the held cities and takes in each missing one as it is added, so a name
        // shared by two missing prefectures is listed once.
        QSet<QString> seen(coverage.heldCities_.begin(), coverage.heldCities_.end());
        for (const CountryCity& c : countryCities())
            if (coverage.missing_.contains(c.prefecture) && !seen.contains(c.city)) {
                seen.insert(c.city);
                coverage.missingCities_ << c.city;
            }
    }
    // Needs the same prefectures exactly: a region of six of which five are held does not match,
    // and outsideText then names the five.
    for (auto region = regions.cbegin(); region != regions.cend(); ++region)
        if (region.value() == coverage.held_)
            coverage.region_ = region.key();
    return coverage;
}

QString DataCoverage::outsideText() const {
    if (isWhole())
        return QString();
    const QString held =
        !region_.isEmpty() ? region_ + QStringLiteral("地方") : held_.join(QStringLiteral("、"));
    return QStringLiteral("このデータは%1だけです。ﾂｰﾙ → 全国のデータに更新 で全国を検索できます")
        .arg(held);
}

bool DataCoverage::namesMissingPrefecture(QStringView text) const {
    for (const QString& prefecture : missing_)
        if (text.contains(prefecture))
            return true;
    // In 大阪市中央区 the missing 中央区 is found as well, but the held 大阪市中央区 contains it and stands in
    // the text, so it does not count. In 中央区銀座 no held city covers it, and it does.
    const auto namedHeld = [&](const QString& city) {
        return std::any_of(heldCities_.begin(), heldCities_.end(), [&](const QString& held) {
            return held.contains(city) && text.contains(held);
        });
    };
    return std::any_of(missingCities_.begin(), missingCities_.end(), [&](const QString& city) {
        return text.contains(city) && !namedHeld(city);
    });
}
