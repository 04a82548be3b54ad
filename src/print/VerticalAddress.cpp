/*
 * Prepares addresses and other text for vertical lines. The part up to the town's end is only
 * widened; the rest is normalised first and then read piece by piece, with runs of digits, hyphens
 * between digits and other characters each treated in their own way. Neighbouring upright texts
 * grow into one span, while a span set across stays alone.
 */
#include "print/VerticalAddress.h"

#include "base/Kana.h"

namespace {

constexpr char16_t kanjiDigits[] = u"〇一二三四五六七八九";

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The long vowel marks ー and ｰ count too, which is harmless to words because the caller replaces a
// hyphen only between two digits.
bool isHyphen(QChar c) {
    switch (c.unicode()) {
    case u'-':
    case u'‐':
    case u'‑':
    case u'–':
    case u'—':
    case u'―':
    case u'−':
    case u'ｰ':
    case u'ー':
        return true;
    default:
        return false;
    }
}

} // namespace

QString kanjiNumeral(QStringView digits) {
    QString out;
    // Up to two digits are read as a number: 35 gives 三十五, 10 gives 十 and 0 gives 〇. A leading
    // zero, as in 05, goes digit by digit so that it is kept.
    if (digits.size() <= 2 && !(digits.size() == 2 && digits[0] == u'0')) {
        const int value = digits.toInt();
        const int tens = value / 10;
        const int ones = value % 10;
        if (tens > 1)
            out += kanjiDigits[tens];
        if (tens > 0)
            out += u'十';
        if (ones > 0 || tens == 0)
            out += kanjiDigits[ones];
        return out;
    }
    // Each character indexes the table, so the digits must be ASCII ones.
    for (QChar c : digits)
        out += kanjiDigits[c.unicode() - u'0'];
    return out;
}

QString uprightText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (Kana::isHalfWidth(c.unicode())) {
            // Half-width katakana lie on their side in vertical writing; their
            // full-width forms, voiced marks joined, stand.
            qsizetype end = i;
            while (end < text.size() && Kana::isHalfWidth(text[end].unicode()))
                ++end;
            // The run is normalised as a whole, since ｶ and ﾞ join into ガ only when they are
            // together.
            out += text.mid(i, end - i).toString().normalized(QString::NormalizationForm_KC);
            i = end - 1;
        } else if (c > u' ' && c.unicode() < 0x7F && c != u'-') {
            out += QChar(char16_t(c.unicode() + Kana::fullWidthAsciiOffset));
        } else if (c == u' ') {
            out += QChar(0x3000);
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<TextSpan> verticalAddress(QStringView address, qsizetype townEnd,
                                      VerticalNumbers numbers, VerticalHyphen hyphen) {
    std::vector<TextSpan> spans;
    auto add = [&](const QString& text, bool across) {
        if (!across && !spans.empty() && !spans.back().across)
            spans.back().text += text;
        else
            spans.push_back({text, across});
    };
    // An end outside the address is brought into range; a negative one leaves everything to the
    // part after the town.
    townEnd = std::clamp<qsizetype>(townEnd, 0, address.size());
    add(uprightText(address.left(townEnd)), false);
    // Makes full-width digits and hyphens ASCII, so that ３－５ is read as 3-5.
    const QString rest = address.mid(townEnd).toString().normalized(QString::NormalizationForm_KC);
    for (qsizetype i = 0; i < rest.size();) {
        if (isDigit(rest[i])) {
            qsizetype end = i;
            while (end < rest.size() && isDigit(rest[end]))
                ++end;
            // 12 becomes 十二 or one span set across; 403 becomes 四〇三 or, too long for one place,
            // ４０３.
            const QStringView digits = QStringView(rest).mid(i, end - i);
            if (numbers == VerticalNumbers::Kanji)
                add(kanjiNumeral(digits), false);
            else if (digits.size() <= 2)
                add(digits.toString(), true);
            else
                add(uprightText(digits), false);
            i = end;
            continue;
        }
        const bool betweenNumbers =
            i > 0 && i + 1 < rest.size() && isDigit(rest[i - 1]) && isDigit(rest[i + 1]);
        if (isHyphen(rest[i]) && betweenNumbers)
            add(hyphen == VerticalHyphen::No ? QStringLiteral("の") : QStringLiteral("ー"), false);
        else
            add(uprightText(QStringView(rest).mid(i, 1)), false);
        ++i;
    }
    return spans;
}
