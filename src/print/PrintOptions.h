#pragma once

#include "print/VerticalAddress.h"

#include <QPointF>
#include <QString>
#include <QStringList>

// The sender printed at the lower left of a postcard: a code, the address in
// one or two lines and the name, given as lines ("604-0983", the address,
// the name) parted by new lines or " / ".
struct Sender {
    QString code;
    QStringList address;
    QString name;

    static Sender parse(const QString& text);
    bool isEmpty() const { return code.isEmpty() && address.isEmpty() && name.isEmpty(); }
};

// How the cards of an address book are printed.
struct PrintOptions {
    VerticalNumbers numbers = VerticalNumbers::Kanji;
    VerticalHyphen hyphen = VerticalHyphen::Bar;
    Sender sender;
    // Moves all that is printed, to meet a printer's or a card's own shift (mm).
    QPointF offset;
    // Moves the sender on a postcard (mm).
    QPointF senderOffset;
    // The preview shows what the paper has printed on it already: the red
    // boxes of a postcard, the edges of the paper and of the labels.
    bool forms = false;
};
