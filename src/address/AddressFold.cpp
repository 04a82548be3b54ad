#include "address/AddressFold.h"

#include "address/AddressWords.h"
#include "address/KanjiVariants.h"
#include "lookup/SearchFold.h"

#include <algorithm>

namespace AddressFold {

namespace {

int digitValue(char16_t c) {
    static constexpr char16_t digits[] = u"〇一二三四五六七八九";
    // The place in the table is the value: 五 stands at index 5.
    for (int d = 0; d < 10; ++d)
        if (digits[d] == c)
            return d;
    return -1;
}

int multiplier(char16_t c) {
    switch (c) {
    case u'十':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    default:
        return 0;
    }
}

bool isAsciiAlnum(QChar c) {
    return isDigit(c) || (c >= u'a' && c <= u'z');
}

} // namespace

QString withoutLinks(QStringView folded) {
    QString out;
    out.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t c = folded[i].unicode();
        // Both neighbours must be kanji, so a ケ at either end or beside kana stays.
        if ((c == u'ケ' || c == u'之') && i > 0 && i + 1 < folded.size() &&
            isKanji(folded[i - 1].unicode()) && isKanji(folded[i + 1].unicode()))
            continue;
        out += folded[i];
    }
    return out;
}

bool isKanji(char16_t c) {
    // 々 lies outside both ranges, so it is named by itself.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == u'々';
}

bool isKanjiNumeral(char16_t c) {
    return digitValue(c) >= 0 || multiplier(c) > 0;
}

int kanjiNumber(QStringView run) {
    // Nine digits at most keep the value within an int: 999999999 fits, ten digits might not.
    if (run.isEmpty() || run.size() > 9)
        return -1;
    bool positional = true;
    // One multiplier anywhere makes the run a sum; without any, 二〇五 is read digit by digit as 205.
    for (QChar c : run)
        if (multiplier(c.unicode()) > 0)
            positional = false;
    int value = 0;
    if (positional) {
        for (QChar c : run) {
            const int d = digitValue(c.unicode());
            if (d < 0)
                return -1;
            value = value * 10 + d;
        }
        return value;
    }
    // 二千三百五十 = 2×1000 + 3×100 + 5×10; a multiplier alone counts one.
    int pending = -1;
    for (QChar c : run) {
        const int m = multiplier(c.unicode());
        if (m > 0) {
            // For 二十三, 二 waits as 2, 十 adds 2×10 and clears it, and 三 is added after the loop: 23.
            value += (pending < 0 ? 1 : pending) * m;
            pending = -1;
        } else {
            const int d = digitValue(c.unicode());
            // Two digits in a row beside a multiplier, as in 二三十, make no number.
            if (d < 0 || pending >= 0)
                return -1;
            pending = d;
        }
    }
    return value + (pending < 0 ? 0 : pending);
}

namespace {

// Whether folding changes a unit of the lookup's folding or what stands
// around it; most names hold none such and are the lookup's folding as it is.
bool changes(char16_t c) {
    // Each character that the loop in fold treats specially must be listed here, or a name holding
    // only that one is returned before the loop sees it.
    return c <= u' ' || c == 0x3000 || isKanjiNumeral(c) || c == u'大' || c == u'ノ' ||
           c == u'ー' || c == u'ガ' || QChar::isSurrogate(c) || KanjiVariants::hasDataForm(c);
}

// A run of kanji numerals at `i` that counts something (二丁目, 南九条, 第二;
// not 八戸 or 九十九里), written as digits; false, and nothing written, for
// any other.
bool appendCountingNumber(const QString& folded, qsizetype& i, QString& out) {
    qsizetype end = i;
    while (end < folded.size() && isKanjiNumeral(folded[end].unicode()))
        ++end;
    const int value = kanjiNumber(QStringView(folded).sliced(i, end - i));
    const bool counts = (end < folded.size() && AddressWords::isCounter(folded[end].unicode())) ||
                        (!out.isEmpty() && out.back() == u'第');
    if (value < 0 || !counts)
        return false;
    out += QString::number(value);
    // 政和第二６１１９: the digits after it are another number.
    if (end < folded.size() && isDigit(folded[end]))
        out += u' ';
    i = end - 1;
    return true;
}

// A character as the postal data writes it, its other forms as its one.
void appendDataForm(const QString& folded, qsizetype& i, QString& out) {
    const char16_t c = folded[i].unicode();
    char32_t u = c;
    if (QChar::isHighSurrogate(c) && i + 1 < folded.size() &&
        QChar::isLowSurrogate(folded[i + 1].unicode()))
        u = QChar::surrogateToUcs4(c, folded[++i].unicode());
    const char32_t v = KanjiVariants::dataForm(u);
    if (QChar::requiresSurrogates(v)) {
        out += QChar(QChar::highSurrogate(v));
        out += QChar(QChar::lowSurrogate(v));
    } else {
        out += QChar(static_cast<char16_t>(v));
    }
}

} // namespace

QString fold(QStringView text) {
    const QString folded = SearchFold::fold(text);
    if (std::none_of(folded.cbegin(), folded.cend(), [](QChar c) { return changes(c.unicode()); }))
        return folded;
    QString out;
    out.reserve(folded.size());
    bool blank = false;
    auto nextIsNumber = [&](qsizetype i) {
        return i < folded.size() && (isDigit(folded[i]) || isKanjiNumeral(folded[i].unicode()));
    };
    auto lastIsDigit = [&] { return !out.isEmpty() && isDigit(out.back()); };
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t c = folded[i].unicode();
        if (c <= u' ' || c == 0x3000) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty() && isAsciiAlnum(out.back()))
            out += u' ';
        blank = false;
        if (isKanjiNumeral(c) && appendCountingNumber(folded, i, out))
            continue;
        if (c == u'大' && i + 1 < folded.size() && folded[i + 1] == u'字') {
            ++i;
            continue;
        }
        if (c == u'ノ') {
            // ノ parts numbers (1ノ189); after a name, right before its
            // number, it is the name's (中ノ２０２ for the town 中ノ町, not 中).
            const bool name = !out.isEmpty() && isKanji(out.back().unicode()) &&
                              !AddressWords::isCounter(out.back().unicode());
            if ((lastIsDigit() && nextIsNumber(i + 1)) ||
                (name && i + 1 < folded.size() && isDigit(folded[i + 1])))
                out += u'ノ';
            continue;
        }
        if (c == u'ー' && lastIsDigit() && nextIsNumber(i + 1))
            out += u'-';
        else if (c == u'ガ')
            out += u'ケ';
        else
            appendDataForm(folded, i, out);
    }
    return out;
}

} // namespace AddressFold
