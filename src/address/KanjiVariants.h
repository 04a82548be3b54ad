#pragma once

// The kanji that people write for a kanji of the postal data, from Unicode's
// Unihan database and the data itself (scripts/make-kanji-variants.py).
namespace KanjiVariants {

// The form the postal data writes; any other character as it is.
char32_t dataForm(char32_t c);
// Whether a unit of the Basic Multilingual Plane has another form: a look-up
// that a text can be scanned with before anything is changed in it.
bool hasDataForm(char16_t c);

} // namespace KanjiVariants
