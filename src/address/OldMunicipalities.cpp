/*
 * Builds, on first use, a hash from folded old names to the municipalities that bore them, and
 * keeps it unchanged for the rest of the run. A name that several places shared lists them all, so
 * a caller still has to check the prefecture.
 */
#include "address/OldMunicipalities.h"

#include "address/AddressFold.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

struct Row {
    const char16_t* prefecture;
    const char16_t* name;
    const char16_t* now;
};

constexpr Row rows[] = {
#include "address/OldMunicipalityTable.inc"
};

struct Table {
    QHash<QString, std::vector<OldMunicipality>> named;
    qsizetype longest = 0;
};

QString withoutCounty(const QString& name) {
    const qsizetype county = name.indexOf(u'郡');
    return county < 0 ? name : name.sliced(county + 1);
}

const Table& table() {
    static const Table made = [] {
        Table t;
        for (const Row& row : rows) {
            const QString name = QString::fromUtf16(row.name);
            const QString alone = withoutCounty(name);
            OldMunicipality old{
                QString::fromUtf16(row.prefecture), name, QString::fromUtf16(row.now), {}};
            // 西吉野村 gives 西吉野村, 西吉野 and 西吉野町; for 美山町 the third equals the first and is dropped.
            // The name must not be empty here.
            const QString stem = alone.first(alone.size() - 1);
            old.towns = QStringList{alone, stem, stem + u'町'};
            old.towns.removeDuplicates();
            for (QString& town : old.towns)
                town = AddressFold::fold(town);
            QStringList written{AddressFold::fold(name), AddressFold::fold(alone)};
            // A name without 郡 gives the same key twice, which would list the municipality twice
            // under it.
            written.removeDuplicates();
            for (const QString& key : written) {
                t.named[key].push_back(old);
                t.longest = std::max(t.longest, key.size());
            }
        }
        return t;
    }();
    return made;
}

} // namespace

// The pointer stays valid, as nothing is added to the table once it is made.
const std::vector<OldMunicipality>* oldMunicipalitiesNamed(QStringView key) {
    // A look-up key over the caller's units: nothing is copied.
    const auto found = table().named.constFind(QString::fromRawData(key.data(), key.size()));
    return found == table().named.cend() ? nullptr : &found.value();
}

qsizetype longestOldMunicipality() {
    return table().longest;
}
