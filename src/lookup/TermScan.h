#pragma once

#include <QStringView>

// Finding a term in the keys of all entries, the path of every search by name.
namespace TermScan {

// The first place from `from` on where `term` occurs in `text`, or -1. Two
// units of the term, at `first` and `second` (which may be the same), are
// compared at eight places at once, so that only places where both match are
// compared in full: with the term's rarest units chosen, even a term of
// frequent kana ("ンン") costs little more than a pass over the text.
qsizetype next(QStringView text, qsizetype from, QStringView term, qsizetype first,
               qsizetype second);

} // namespace TermScan
