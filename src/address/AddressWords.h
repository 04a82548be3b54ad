#pragma once

#include <QChar>
#include <QStringView>
#include <string_view>

// The words of Japanese addresses that the matching knows, in one place, as
// folded text writes them (AddressFold): what a number counts, how a floor
// is written, what a building's name is made of, the kinds of company and
// body before or after a name. A new unit or kind is one more line of a list.
namespace AddressWords {

// What a number of an address or of a town's notes counts.
enum class Unit { None, Chome, Banchi, Go, Chiwari, Sen, Jo, Ku };

// A unit's words after a number, a longer word before the shorter one it
// begins with; the mark is the character the matching writes for the unit.
struct UnitWord {
    std::u16string_view word;
    char16_t mark;
    Unit unit;
};
inline constexpr UnitWord unitWords[] = {
    {u"丁目", u'丁', Unit::Chome},   {u"丁", u'丁', Unit::Chome},  {u"町目", u'丁', Unit::Chome},
    {u"番地", u'番', Unit::Banchi},  {u"番", u'番', Unit::Banchi}, {u"号", u'号', Unit::Go},
    {u"地割", u'地', Unit::Chiwari}, {u"線", u'線', Unit::Sen},    {u"条", u'条', Unit::Jo},
    {u"区", u'区', Unit::Ku}};

// The units that name an area whose 番地 follow: 丁目, 地割, 線.
inline constexpr std::u16string_view areaMarks = u"丁地線";

// The mark of a unit, and the unit of a mark; 0 and None for none.
char16_t unitMark(Unit unit);
Unit unitOfMark(char16_t mark);
// The unit written at `at`, as its mark, moving `at` past its word; 0 where
// none is.
char16_t readUnit(QStringView folded, qsizetype& at);

// A floor: 9階 or 9F (folded 9f) after its number; 地下1階 and B1 (b1) below
// the ground.
inline constexpr char16_t floorWord = u'階';
inline constexpr char16_t floorLetter = u'f';
inline constexpr char16_t basementLetter = u'b';
inline constexpr std::u16string_view basementWord = u"地下";

// The marks of a lot's part, written before its number or after it
// (土居甲941, 土居941番地甲); a town's notes name the part ("土居（甲・乙）").
inline constexpr std::u16string_view lotParts = u"甲乙丙";
bool isFloorMark(QChar c);

// A character after a number that says what the number counts: a unit's
// mark or a floor's word (二丁目, 南九条, 三階, not 八戸).
bool isCounter(char16_t c);

// Kyoto's streets: 油小路通二条下ル. A street's name ends in 通; the direction
// after it is written in several forms (folded, る as ル and が as ケ), each
// compared as one (上ル, 上る and 上がる as 上); a town's name follows a
// direction's last character.
inline constexpr char16_t streetWord = u'通';
struct StreetForm {
    std::u16string_view written;
    std::u16string_view form;
};
inline constexpr StreetForm streetForms[] = {
    {u"上ケル", u"上"}, {u"下ケル", u"下"}, {u"上ル", u"上"}, {u"下ル", u"下"}, {u"入ル", u"入"}};
inline constexpr std::u16string_view directionForms = u"入上下";
inline constexpr std::u16string_view directionEnds = u"ル入上下";
// The side of the street a direction may go on with: 清和院口上る東側.
inline constexpr std::u16string_view streetSides[] = {u"東側", u"西側", u"南側", u"北側"};

// The marks that end a label or other text before an address, as folded
// text writes them: 住所：, 【所在地】, 日本、, a blank after a name.
inline constexpr std::u16string_view leadEnds = u" :】]」）)、,";

// What any building's name may hold, and so tells no building from another.
inline constexpr std::u16string_view buildingWords[] = {u"ビルディング", u"ビル", u"タワー"};
// What people write after a building's name: 恵比寿ガーデンプレイスタワー,
// クイーンズタワーC棟, 新館.
inline constexpr std::u16string_view buildingEndings[] = {u"タワー", u"ビル", u"棟", u"館"};

// What follows a name that says where the addressee is rather than who:
// inside a body (仙台北税務署内) or in its building (北海道新聞社ビル,
// 宇部市役所庁舎, ＴＮＣ放送会館), as its floor does (福井新聞社７階).
inline constexpr std::u16string_view placeOfName[] = {u"内", u"ビル", u"庁舎",  u"会館",
                                                      u"館", u"棟",   u"タワー"};

// What the name of a town ends with that Japan Post names after an
// institution, the institution's addresses having a code of their own
// (山陽小野田市の市立病院 and 労災病院, 小山町の自衛隊富士学校, 綾瀬市の厚木航空基地).
inline constexpr std::u16string_view institutionWords[] = {u"病院", u"学校", u"基地"};

// The kinds of company and body written before or after an office's name,
// which an address leaves out; a longer kind before one it holds.
inline constexpr std::u16string_view companyKinds[] = {
    u"株式会社",     u"有限会社",     u"合同会社",     u"医療法人社団", u"医療法人財団",
    u"医療法人",     u"社会福祉法人", u"学校法人",     u"国立大学法人", u"公立大学法人",
    u"独立行政法人", u"一般社団法人", u"公益社団法人", u"一般財団法人", u"公益財団法人"};
// A body of that word in its name (法人) may run several places under one
// code: a hospital group, a university.
inline constexpr std::u16string_view corporationWord = u"法人";

} // namespace AddressWords
