#include "import/PostalFile.h"

#include "base/AppError.h"
#include "base/InvisibleCharacters.h"
#include "base/Kana.h"
#include "import/InputChannel.h"
#include "import/StoredText.h"

#include <array>
#include <utility>

namespace {

constexpr int townItems = 15;
constexpr int officeItems = 13;
// The items of a town record that hold readings.
constexpr int firstReading = 3;
constexpr int lastReading = 5;
// And those that hold names.
constexpr int firstName = 6;
constexpr int lastName = 8;

// The form that each item of a line of utf_ken_all.csv is read in.
constexpr auto storedFormOf = [] {
    std::array<InputChannel::Form, PostalFileReader::maxItems + 1> forms{};
    for (int i = 0; i < PostalFileReader::maxItems + 1; ++i)
        forms[i] = i >= firstReading && i <= lastReading ? InputChannel::Form::Reading
                   : i >= firstName && i <= lastName     ? InputChannel::Form::Name
                                                         : InputChannel::Form::AsDecoded;
    return forms;
}();

// The widths of the kana in the text, as the channel tells them of an item it
// reads in a stored form. Every record's readings are told so: the loop over
// plain units, without a branch, is one the compiler makes wide.
unsigned kanaWidths(const QString& text) {
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    unsigned full = 0;
    unsigned half = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        full |= Kana::isFullWidth(units[i]);
        half |= Kana::isHalfWidth(units[i]);
    }
    return (full ? InputChannel::FullWidthKana : InputChannel::NoKana) |
           (half ? InputChannel::HalfWidthKana : InputChannel::NoKana);
}

bool isDigits(const QString& text, qsizetype length) {
    if (text.size() != length)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

PostalFileReader::PostalFileReader(InputChannel& input)
    : input_(input) {
    if (input_.Eof())
        throw AppError(ErrorNumber::BadInputItem,
                       QStringLiteral("%1 にはレコードがありません。").arg(input_.name()));
    record_ = 1;
    const int count = readLine();
    for (const PostalFileKind kind : postalFileKinds) {
        if (isOfKind(kind, count)) {
            kind_ = kind;
            if (kind_ == PostalFileKind::UtfKenAll)
                takeStoredForms();
            return;
        }
    }
    throw AppError(ErrorNumber::BadInputItem,
                   QStringLiteral("%1 は日本郵便の郵便番号データ (%2) のどれの形でもありません。"
                                  "レコード 1 は%3です。")
                       .arg(input_.name(), listedPostalFileNames(), shapeOfRecord(count)));
}

const QString& PostalFileReader::fileName() const {
    return input_.name();
}

bool PostalFileReader::next() {
    if (firstPending_) {
        firstPending_ = false;
    } else {
        if (input_.Eof())
            return false;
        ++record_;
        const int count = readLine();
        const int items = kind_ == PostalFileKind::Jigyosyo ? officeItems : townItems;
        if (count != items)
            failRecord(QStringLiteral("は %1 の形ではありません (%2)。%1 のレコードには項目が "
                                      "%3 個必要です。")
                           .arg(fileNameOf(kind_), shapeOfRecord(count))
                           .arg(items));
        if (!isOfKind(kind_, count))
            failRecord(QStringLiteral("は %1 の形ではありません (%2)。ファイルの途中で種類が"
                                      "変わっています。")
                           .arg(fileNameOf(kind_), shapeOfRecord(count)));
    }
    if (kind_ == PostalFileKind::Jigyosyo)
        takeOffice();
    else
        takeTown();
    return true;
}

// The items of one line, as many as maxItems and one more, which tells that
// the line has more than any record.
int PostalFileReader::readLine() {
    int count = 0;
    if (storedForms_) {
        readingKana_ = InputChannel::NoKana;
        do {
            readingKana_ |=
                input_.ReadItem(items_[count], {record_, count + 1}, storedFormOf[count]);
            ++count;
        } while (!input_.LineEnded() && count < maxItems + 1);
        return count;
    }
    do {
        input_.ReadItem(items_[count], {record_, count + 1});
        ++count;
    } while (!input_.LineEnded() && count < maxItems + 1);
    return count;
}

// The first record of utf_ken_all.csv, read as it is to tell the kind, takes
// the stored forms of its texts; the records after it are read in them.
void PostalFileReader::takeStoredForms() {
    for (int i = firstReading; i <= lastReading; ++i)
        items_[i] = StoredText::reading(std::move(items_[i]));
    for (int i = firstName; i <= lastName; ++i)
        items_[i] = StoredText::name(std::move(items_[i]));
    storedForms_ = true;
}

// The widths of the kana of the record's readings as they were read.
unsigned PostalFileReader::readingWidths() const {
    if (storedForms_)
        return readingKana_;
    unsigned widths = InputChannel::NoKana;
    for (int i = firstReading; i <= lastReading; ++i)
        widths |= kanaWidths(items_[i]);
    return widths;
}

bool PostalFileReader::isOfKind(PostalFileKind kind, int count) const {
    const bool utf8 = input_.encoding() == InputChannel::Encoding::Utf8;
    switch (kind) {
    case PostalFileKind::KenAll:
    case PostalFileKind::UtfKenAll:
        if (count != townItems || utf8 != (kind == PostalFileKind::UtfKenAll))
            return false;
        return (readingWidths() &
                (utf8 ? InputChannel::HalfWidthKana : InputChannel::FullWidthKana)) == 0;
    case PostalFileKind::Jigyosyo:
        break;
    }
    return count == officeItems && !utf8 &&
           (kanaWidths(items_[1]) & InputChannel::FullWidthKana) == 0;
}

// The encoding, the number of items and, for a record of 15, the width of
// the kana of its readings.
QString PostalFileReader::shapeOfRecord(int count) const {
    const QString encoding = input_.encoding() == InputChannel::Encoding::Utf8
                                 ? QStringLiteral("UTF-8")
                                 : QStringLiteral("シフト JIS (コードページ 932)");
    const QString items = count > maxItems ? QStringLiteral("%1 を超える数").arg(maxItems)
                                           : QStringLiteral("%1 個").arg(count);
    QString shape = QStringLiteral("%1 で項目が %2").arg(encoding, items);
    if (count == townItems) {
        const unsigned widths = readingWidths();
        const bool full = (widths & InputChannel::FullWidthKana) != 0;
        const bool half = (widths & InputChannel::HalfWidthKana) != 0;
        if (full || half)
            shape += full && half ? QStringLiteral("、読みに全角と半角のカナ")
                     : full       ? QStringLiteral("、読みは全角カナ")
                                  : QStringLiteral("、読みは半角カナ");
    }
    return shape;
}

void PostalFileReader::failRecord(const QString& what) const {
    throw AppError(ErrorNumber::BadInputItem,
                   QStringLiteral("%1 のレコード %2 %3").arg(input_.name()).arg(record_).arg(what));
}

void PostalFileReader::takeTown() {
    QString* const fields[] = {&town_.GovCD,         &town_.OldPostCD,      &town_.NewPostCD,
                               &town_.AdDivKanaName, &town_.CitiesKanaName, &town_.TownKanaName,
                               &town_.AdDivName,     &town_.CitiesName,     &town_.TownName,
                               &town_.Flag1,         &town_.Flag2,          &town_.Flag3,
                               &town_.Flag4,         &town_.Flag5,          &town_.Flag6};
    for (int i = 0; i < townItems; ++i)
        std::swap(*fields[i], items_[i]);
}

void PostalFileReader::takeOffice() {
    QString* const fields[] = {
        &office_.GovCD,          &office_.OfficeKanaName, &office_.OfficeName,
        &office_.AdDivName,      &office_.CitiesName,     &office_.TownName,
        &office_.AddressRest,    &office_.NewPostCD,      &office_.OldPostCD,
        &office_.PostOfficeName, &office_.OfficeKind,     &office_.MultipleFlag,
        &office_.CorrectionFlag};
    for (int i = 0; i < officeItems; ++i)
        std::swap(*fields[i], items_[i]);
    if (!isDigits(office_.NewPostCD, 7))
        failRecord(QStringLiteral("の 8 番目の項目、個別番号 '%1' が 7 桁の数字ではありません。")
                       .arg(shownVisibly(office_.NewPostCD)));
    if (office_.OfficeKind != u"0" && office_.OfficeKind != u"1")
        failRecord(QStringLiteral("の 11 番目の項目、種別 '%1' が 0 (事業所) でも 1 (私書箱) でも"
                                  "ありません。")
                       .arg(shownVisibly(office_.OfficeKind)));
}
