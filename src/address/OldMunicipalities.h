#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A municipality merged away, with its prefecture and the municipality it is
// part of today: an address may still be written under the old name
// (印旛郡印旛村, 網走郡女満別町).
struct OldMunicipality {
    QString prefecture;
    QString name;
    QString now;
    // The beginnings that today's towns under it often have, folded: the
    // old name without its 郡 (南丹市美山町静原), without its 市, 町 or 村
    // as well (大空町女満別本通), and a village's as a 町 (五條市西吉野町).
    QStringList towns;
};

// The old municipalities of this folded name, written with or without its
// 郡; null where none is so named.
const std::vector<OldMunicipality>* oldMunicipalitiesNamed(QStringView key);
// The longest folded old name, for reading the text from its longest prefix.
qsizetype longestOldMunicipality();
