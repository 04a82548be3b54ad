#include "print/CustomerBarcode.h"

#include "address/AddressFold.h"
#include "print/PostalDigits.h"

#include <algorithm>

namespace CustomerBarcode {

namespace {

// The units after which a number written in kanji is a number of the address.
constexpr std::u16string_view numberUnits[] = {u"丁目", u"丁", u"番地", u"番", u"号",
                                               u"地割", u"線", u"の",   u"ノ"};

bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool unitFollows(QStringView text, qsizetype at) {
    const QStringView rest = text.mid(at);
    return std::any_of(std::begin(numberUnits), std::end(numberUnits), [&](std::u16string_view u) {
        return rest.startsWith(QStringView(u.data(), qsizetype(u.size())));
    });
}

// Digits, capital letters and hyphens, every other character a hyphen; kanji
// numerals as digits where a unit follows them, else left out.
QString numbersLettersAndHyphens(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&' || c == u'/' || c == u'・' || c == u'.')
            continue;
        if (AddressFold::isKanjiNumeral(c.unicode())) {
            qsizetype end = i;
            while (end < text.size() && AddressFold::isKanjiNumeral(text[end].unicode()))
                ++end;
            const int value = AddressFold::kanjiNumber(text.mid(i, end - i));
            if (value >= 0 && unitFollows(text, end))
                out += QString::number(value);
            i = end - 1;
            continue;
        }
        out += isDigit(c) || isLetter(c) ? c : QChar(u'-');
    }
    return out;
}

// Two or more letters in a row name something (a building, a wing) and are no
// part of the number; they part the numbers around them as any word does.
void partAtWords(QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && isLetter(text[end]))
            ++end;
        if (end - i >= 2)
            std::fill(text.begin() + i, text.begin() + end, QChar(u'-'));
        i = std::max(end, i + 1);
    }
}

// An F after digits is a floor: its number stands, the F parts it from what follows.
void partAtFloors(QString& text) {
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == u'F' && isDigit(text[i - 1]))
            text[i] = u'-';
}

// One hyphen between numbers, none beside a letter nor at either end.
QString tidiedHyphens(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'-') {
            out += c;
            continue;
        }
        const bool afterLetter = out.isEmpty() || isLetter(out.back()) || out.back() == u'-';
        qsizetype next = i;
        while (next < text.size() && text[next] == u'-')
            ++next;
        const bool beforeLetter = next == text.size() || isLetter(text[next]);
        if (!afterLetter && !beforeLetter)
            out += u'-';
        i = next - 1;
    }
    return out;
}

// The 13 places of a 住所表示番号: a letter takes a control code and a digit
// and keeps only the control code where it falls on the last place.
std::array<int, addressPlaces> places(QStringView number) {
    std::array<int, addressPlaces> out;
    out.fill(cc4);
    int at = 0;
    for (QChar c : number) {
        if (at == addressPlaces)
            break;
        if (isDigit(c)) {
            out[at++] = c.unicode() - u'0';
        } else if (c == u'-') {
            out[at++] = hyphen;
        } else if (isLetter(c)) {
            const int letter = c.unicode() - u'A';
            out[at++] = cc1 + letter / 10;
            if (at < addressPlaces)
                out[at++] = letter % 10;
        }
    }
    return out;
}

std::vector<int> withPostalCode(const QString& digits, const std::array<int, addressPlaces>& a) {
    std::vector<int> out;
    out.reserve(codeCount);
    for (QChar c : digits)
        out.push_back(c.unicode() - u'0');
    out.insert(out.end(), a.begin(), a.end());
    out.push_back(checkDigit(out));
    return out;
}

} // namespace

QString addressNumber(QStringView afterTown) {
    const QString folded = afterTown.toString().normalized(QString::NormalizationForm_KC).toUpper();
    QString text = numbersLettersAndHyphens(folded);
    partAtWords(text);
    partAtFloors(text);
    return tidiedHyphens(text);
}

std::vector<int> codes(QStringView postalCode, QStringView addressNumber) {
    const QString digits = postalDigits(postalCode);
    if (digits.isEmpty())
        return {};
    return withPostalCode(digits, places(addressNumber));
}

std::vector<int> officeCodes(QStringView postalCode) {
    const QString digits = postalDigits(postalCode);
    if (digits.isEmpty())
        return {};
    std::array<int, addressPlaces> blank;
    blank.fill(cc4);
    return withPostalCode(digits, blank);
}

int checkDigit(const std::vector<int>& codes20) {
    int sum = 0;
    for (int c : codes20)
        sum += c;
    return (19 - sum % 19) % 19;
}

QString bars(const std::vector<int>& codes) {
    static constexpr const char16_t* codeBars[] = {
        u"144", u"114", u"132", u"312", u"123", u"141", u"321", u"213", u"231", u"411",
        u"414", u"324", u"342", u"234", u"432", u"243", u"423", u"441", u"111"};
    QString out = QStringLiteral("13");
    for (int c : codes)
        out += QStringView(codeBars[c]);
    out += QStringLiteral("31");
    return out;
}

QString codeName(int code) {
    if (code < hyphen)
        return QString::number(code);
    if (code == hyphen)
        return QStringLiteral("-");
    return QStringLiteral("CC") + QString::number(code - hyphen);
}

Measures Measures::atPoints(double points) {
    const double scale = std::clamp(points, 8.0, 11.5) / 10.0;
    Measures m;
    m.pitch *= scale;
    m.width *= scale;
    m.longHeight *= scale;
    m.timingHeight *= scale;
    return m;
}

std::vector<QRectF> barRects(const QString& bars, QPointF origin, const Measures& m) {
    const double timingTop = (m.longHeight - m.timingHeight) / 2;
    const double timingBottom = timingTop + m.timingHeight;
    std::vector<QRectF> out;
    out.reserve(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
        double top = 0;
        double bottom = m.longHeight;
        switch (bars[i].unicode()) {
        case u'2':
            bottom = timingBottom;
            break;
        case u'3':
            top = timingTop;
            break;
        case u'4':
            top = timingTop;
            bottom = timingBottom;
            break;
        default:
            break;
        }
        out.emplace_back(origin.x() + double(i) * m.pitch, origin.y() + top, m.width, bottom - top);
    }
    return out;
}

} // namespace CustomerBarcode
