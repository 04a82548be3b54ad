/*
 * Two tables of kanji pairs serve different needs: one turns a written kanji into its data form,
 * one way only, the other swaps either form for the other. A scan can ask hasDataForm of each
 * UTF-16 unit and call dataForm only on a hit.
 */
#include "address/KanjiVariants.h"

#include <algorithm>
#include <bitset>
#include <iterator>

namespace KanjiVariants {

namespace {

struct Variant {
    char32_t written;
    char32_t data;
};

// Must stay sorted by the written form, since dataForm finds its entry by binary search.
constexpr Variant variants[] = {
#include "address/KanjiVariantTable.inc"
};

struct BasicPlane {
    std::bitset<0x10000> varies;
    BasicPlane() {
        for (const Variant& v : variants)
            if (v.written < 0x10000)
                varies.set(v.written);
    }
};

// Each pair once; either form is written for the other.
constexpr std::pair<char16_t, char16_t> localPairs[] = {
    {u'澤', u'沢'}, {u'濱', u'浜'}, {u'螢', u'蛍'}, {u'藪', u'薮'}, {u'渕', u'淵'},
    {u'篭', u'籠'}, {u'祗', u'祇'}, {u'餅', u'餠'}, {u'竃', u'竈'}, {u'區', u'区'},
    {u'條', u'条'}, {u'舟', u'船'}, {u'諫', u'諌'}, {u'冨', u'富'}};

} // namespace

// Each form changes one kanji wherever it stands and leaves the rest: 澤條 gives 沢條 and 澤条, not 沢条.
std::vector<QString> localForms(const QString& name) {
    std::vector<QString> forms;
    for (const auto& [a, b] : localPairs)
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
            if (name.contains(QChar(from)))
                forms.push_back(QString(name).replace(QChar(from), QChar(to)));
    return forms;
}

bool hasDataForm(char16_t c) {
    static const BasicPlane plane;
    return plane.varies.test(c);
}

char32_t dataForm(char32_t c) {
    if (c < 0x3400)
        return c;
    const auto found = std::lower_bound(std::begin(variants), std::end(variants), c,
                                        [](const Variant& v, char32_t k) { return v.written < k; });
    return found != std::end(variants) && found->written == c ? found->data : c;
}

} // namespace KanjiVariants
