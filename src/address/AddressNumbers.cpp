#include "address/AddressNumbers.h"

#include "address/AddressFold.h"
#include "address/AddressWords.h"
#include "lookup/TownName.h"

#include <algorithm>

namespace {

using AddressFold::isDigit;

int readNumber(QStringView text, qsizetype& at) {
    int value = 0;
    while (at < text.size() && isDigit(text[at])) {
        // Further digits are passed over but no longer counted, so the value stays within eight
        // digits and cannot overflow, and `at` still ends behind the whole run.
        if (value < 10000000)
            value = value * 10 + (text[at].unicode() - u'0');
        ++at;
    }
    return value;
}

// A note in parentheses that begins at `at`, folded text writing them "("
// and ")": its text and where it ends; an empty text where none begins there.
struct Note {
    QString text;
    qsizetype end = 0;
};

Note noteAt(QStringView text, qsizetype at) {
    if (at >= text.size() || text[at] != u'(')
        return {};
    const TownName::Enclosed note = TownName::enclosedParts(text.sliced(at), u'(', u')').front();
    return {note.content.toString(), at + note.end};
}

} // namespace

AddressNumbers AddressNumbers::read(QStringView folded) {
    AddressNumbers n;
    qsizetype at = 0;
    // 字 before a part of a town only marks it; ノ between the town and its
    // number parts them.
    while (at < folded.size() &&
           (folded[at] == u' ' || folded[at] == u'-' || folded[at] == u'字' || folded[at] == u'ノ'))
        ++at;
    // A note right after the town: 駒込（蛍沢）１２３, 大通西（１～１９丁目）５－８.
    if (const Note note = noteAt(folded, at); !note.text.isEmpty()) {
        n.note = note.text;
        at = note.end;
        while (at < folded.size() && folded[at] == u' ')
            ++at;
    }
    const qsizetype start = at;
    while (at < folded.size() && !isDigit(folded[at]))
        ++at;
    if (at >= folded.size()) {
        n.before = folded.sliced(start).toString();
        return n;
    }
    // 第 belongs to the number after it (第9地割).
    qsizetype beforeEnd = at;
    if (beforeEnd > start && folded[beforeEnd - 1] == u'第')
        --beforeEnd;
    n.before = folded.sliced(start, beforeEnd - start).toString();
    while (at < folded.size() && isDigit(folded[at])) {
        // A floor after the numbers is no number of the address (22号1階).
        qsizetype end = at;
        readNumber(folded, end);
        if (!n.numbers.empty() && end < folded.size() && AddressWords::isFloorMark(folded[end]))
            break;
        n.numbers.push_back(readNumber(folded, at));
        const char16_t unit = AddressWords::readUnit(folded, at);
        n.units.push_back(unit);
        // A separator between numbers: a dash, ノ, or a unit already read.
        const qsizetype mark = at;
        if (at < folded.size() && (folded[at] == u'-' || folded[at] == u'ノ'))
            ++at;
        if (at < folded.size() && folded[at] == u'第')
            ++at;
        if (at >= folded.size() || !isDigit(folded[at]) || (unit == 0 && at == mark)) {
            at = mark;
            break;
        }
    }
    n.after = folded.sliced(at).toString();
    // A lot's part after its number is the part named before it.
    const bool partAfter = n.before.isEmpty() && !n.after.isEmpty() &&
                           QStringView(AddressWords::lotParts).contains(n.after.front()) &&
                           (n.after.size() == 1 || !AddressFold::isKanji(n.after[1].unicode()));
    if (partAfter) {
        n.before = n.after.front();
        n.after.remove(0, 1);
    }
    if (n.note.isEmpty()) {
        qsizetype from = 0;
        while (from < n.after.size() && n.after[from] == u' ')
            ++from;
        n.note = noteAt(n.after, from).text;
    }
    return n;
}

int AddressNumbers::writtenChome() const {
    return numberBefore(u'丁');
}

int AddressNumbers::numberBefore(char16_t unit) const {
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i] == unit)
            return numbers[i];
    return -1;
}

std::vector<int> AddressNumbers::banchi() const {
    for (size_t i = units.size(); i-- > 0;)
        if (QStringView(AddressWords::areaMarks).contains(QChar(units[i])))
            return std::vector<int>(numbers.begin() + static_cast<long>(i) + 1, numbers.end());
    return numbers;
}

AddressNumbers::Floor AddressNumbers::floor(int& number, qsizetype* at) const {
    const QStringView text(after);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            continue;
        const bool b = i > 0 && text[i - 1] == AddressWords::basementLetter;
        const auto word = static_cast<qsizetype>(AddressWords::basementWord.size());
        const bool chika =
            i >= word && text.sliced(i - word, word) == QStringView(AddressWords::basementWord);
        qsizetype end = i;
        const int value = readNumber(text, end);
        const bool storey = end < text.size() && AddressWords::isFloorMark(text[end]);
        const bool basement = b || chika;
        if (basement || storey) {
            number = value;
            if (at)
                *at = i - (chika ? word : b ? 1 : 0);
            return basement ? Floor::Basement : Floor::Above;
        }
        i = end;
    }
    return Floor::None;
}

bool agreeAsFarAsWritten(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t shared = std::min(a.size(), b.size());
    return shared > 0 && std::equal(a.begin(), a.begin() + long(shared), b.begin());
}
