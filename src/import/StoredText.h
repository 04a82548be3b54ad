#pragma once

#include <QString>

// The texts of utf_ken_all.csv as the tables keep them, which is as
// KEN_ALL.CSV gives them, so that both files store the same text. Each takes
// the text by value and converts it where it is: a text moved in costs no copy.
namespace StoredText {

// A reading: kana, letters, digits and signs in their half-width forms (a
// voiced kana becomes two characters), and − (U+2212) as "-". Kana that have
// no half-width form stay as they are.
QString reading(QString text);

// A name: 〜 (U+301C) as ～ (U+FF5E) and − (U+2212) as － (U+FF0D), the
// characters that code page 932 gives for the same text.
QString name(QString text);

} // namespace StoredText
