#pragma once

#include "lookup/LookupEntry.h"

#include <QString>
#include <vector>

// A town or an office that an address may be at, as the lookup shows it
// (its notes say how the address was matched), with its address's parts.
struct AddressCandidate {
    LookupEntry entry;
    QString prefecture;
    QString city;
    // The town without its notes, or the office's town, the rest of its
    // address and its name.
    QString town;
    bool office = false;
};

// What an address gives: the best candidate first, then the others.
struct AddressAnswer {
    enum class Certainty {
        NotAnAddress, // no prefecture or city read: a text for the term search
        None,         // an address, but no town or city of the data fits it
        Sure,         // the first candidate is the address's code
        NeedsLook     // the address does not decide: the first is the best guess
    };
    Certainty certainty = Certainty::NotAnAddress;
    std::vector<AddressCandidate> candidates;
    // How it was matched, in a few words ("丁目の範囲", "番地が必要").
    QString how;
};
