#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// What Japan Post writes into a town's name, read once for every user of it:
// the name before its notes, the notes' parts in （…） (outermost only; a （
// that is never closed runs to the end), whether the record stands for its
// city as a whole, and a building's floor among the parts.
namespace TownName {

// A part between an opening and a closing mark: where it starts and ends
// (after its closing mark, or the end of the text when it is never closed),
// and what it holds.
struct Enclosed {
    qsizetype begin;
    qsizetype end;
    QStringView content;
};

// The outermost parts of the text between open and close, nested ones within
// them; a close with no open before it is text.
std::vector<Enclosed> enclosedParts(QStringView text, QChar open, QChar close);
// The text without those parts and their marks: an office's notes in
// parentheses, a town's exceptions in 「」.
QString withoutEnclosed(QStringView text, QChar open, QChar close);

// Records that stand for their city as a whole: "以下に掲載がない場合" and the
// city's own name followed by 一円 ("利島村一円" in 利島村) for the rest of
// the city, "…の次に番地がくる場合" for its addresses that go on with a number.
// A town that is named 一円 keeps its name.
enum class WholeCity { No, Rest, NumberNext };
WholeCity wholeCity(QStringView name, QStringView cityName);

// A building's floor as a part names it: "９階" (digits of either width), or
// the basement and unknown floors "地階・階層不明".
struct Floor {
    int number = 0;
    bool basementOrUnknown = false;
};
std::optional<Floor> floorOf(QStringView part);

// The name before its notes, as an office's address names the town.
QStringView withoutNotes(QStringView name);

// A town's name read into its parts.
struct Parts {
    QStringView base;
    std::vector<Enclosed> notes;
};
Parts read(QStringView name);

} // namespace TownName
