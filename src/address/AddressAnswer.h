#pragma once

#include "address/AddressCandidate.h"

#include <QString>
#include <vector>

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
