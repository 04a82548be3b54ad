/*
 * Parses the built-in table of tab-separated lines into prefecture and city pairs, once, at the
 * first call.
 */
#include "answer/CountryCities.h"

#include <QStringList>

const std::vector<CountryCity>& countryCities() {
    static const std::vector<CountryCity> cities = [] {
        static const char table[] =
#include "CountryCities.inc"
            ;
        std::vector<CountryCity> all;
        for (const QString& line : QString::fromUtf8(table).split(u'\n', Qt::SkipEmptyParts)) {
            // A line without a tab, or with nothing before it, is passed over.
            const qsizetype tab = line.indexOf(u'\t');
            if (tab > 0)
                all.push_back({line.first(tab), line.sliced(tab + 1)});
        }
        return all;
    }();
    return cities;
}
