#pragma once

// The kanji that people write for a kanji of the postal data, from Unicode's
// Unihan database and the data itself (scripts/make-kanji-variants.py).
namespace KanjiVariants {

// The form the postal data writes; any other character as it is.
char32_t dataForm(char32_t c);

} // namespace KanjiVariants
