#pragma once

#include <QString>

// A town name parted into what belongs to the address and the notes about it.
struct TownAddress {
    QString town;
    QString kana;
    QString notes;

    bool operator==(const TownAddress&) const = default;
};

// The notes of a town name, kept out of its address:
// - "以下に掲載がない場合" and "…の次に番地がくる場合" stand for the city as a
//   whole: the address is the city's alone, the whole name is the note;
// - so does the city's own name followed by 一円 ("利島村一円" in 利島村), while
//   a town that is named 一円 keeps its name;
// - a part in （…） is a note (a list of 丁目 or 番地, "その他", "次のビルを除く"),
//   except a floor of a building ("（９階）", "（地階・階層不明）") and a part
//   that names the wing the floor is in ("（高層棟）（９階）"): the code is that
//   floor's, so it belongs to the address;
// - a （ that is never closed opens a note that runs to the end.
// The reading loses its parts in (…) when the name lost any of its own.
TownAddress splitNotes(const QString& townName, const QString& townKana, const QString& cityName);
