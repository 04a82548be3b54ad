#pragma once

// The kanji that people write for a kanji of the postal data, from Unicode's
// Unihan database and the data itself (scripts/make-kanji-variants.py).
#include <QString>
#include <vector>

namespace KanjiVariants {

// The form the postal data writes; any other character as it is.
char32_t dataForm(char32_t c);
// Whether a unit of the Basic Multilingual Plane has another form: a look-up
// that a text can be scanned with before anything is changed in it.
bool hasDataForm(char16_t c);

// Kanji of two forms that the national data writes both ways (澤 and 沢,
// 條 and 条), which no folding may join: a town or city that the data writes
// one way is still written the other way by people (四条畷市 for 四條畷市,
// 多藪町 for 多薮町). The name with each such kanji in its other form, a pair
// at a time; none when it holds none.
std::vector<QString> localForms(const QString& name);

} // namespace KanjiVariants
