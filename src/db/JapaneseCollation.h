#pragma once

// Compares two UTF-8 texts in the Japanese order of the ICU collator for "ja":
// kana in gojūon order, a voiced mark counting after the plain kana, half- and
// full-width forms together. Texts the collator finds equal are ordered by
// their bytes, so that the order is total.
int compareJapanese(const char* a, int lengthA, const char* b, int lengthB);

// The same for two UTF-16 texts, lengths in code units.
int compareJapanese16(const char16_t* a, int lengthA, const char16_t* b, int lengthB);

// Opens the collator, which the first comparison does otherwise: some tenths
// of a millisecond that a thread of the start can take ahead of the window's
// first query.
void prepareJapaneseCollator();
