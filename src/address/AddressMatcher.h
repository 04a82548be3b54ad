#pragma once

#include "address/AddressAnswer.h"

#include <QStringView>

class AddressIndex;

// Reads an address as people write it (with or without the prefecture and
// the 郡, numbers in any width or in kanji, Kyoto's streets, a building and a
// name after it) and tells the postal code it has: a building's floor, an
// office at the address, the town whose conditions its numbers meet, or the
// city's code, with the other candidates after it when the address does not
// decide. A leading postal code (〒604-0983) is passed over.
AddressAnswer matchAddress(const AddressIndex& index, QStringView text);

// What the lookup's notes say of a candidate: "住所から: 丁目の範囲",
// "住所から: 要確認 (番地が必要)", "住所から: 候補".
QString matchNote(const AddressAnswer& answer, size_t candidate);
