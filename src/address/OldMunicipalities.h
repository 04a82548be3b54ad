#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// A municipality merged away, with its prefecture and the municipality it is
// part of today: an address may still be written under the old name
// (印旛郡印旛村, 網走郡女満別町).
struct OldMunicipality {
    QString prefecture;
    QString name;
    QString now;
    // The old name folded without its 郡, and without its 市, 町 or 村 as
    // well, as today's towns often begin with either (南丹市美山町静原,
    // 大空町女満別本通).
    QString alone;
    QString stem;
};

// The old municipalities of this folded name, written with or without its
// 郡; null where none is so named.
const std::vector<OldMunicipality>* oldMunicipalitiesNamed(QStringView key);
// The longest folded old name, for reading the text from its longest prefix.
qsizetype longestOldMunicipality();
