#pragma once

#include "changes/DataChange.h"

#include <vector>

// The changes from one data set to another of the same subject: items found
// alike in both are left out; of the rest, an item of the old data and one of
// the new are the same item moved when they are the same town in its city
// (or the same office by its name) under another code or at
// another address, then renamed when they share a code; what is left was
// removed or added. Where several could pair, they pair in the order given.
// The changes come grouped by prefecture and city, in the order the new data
// (then the old) lists them.
std::vector<DataChange> compareData(ChangeSubject subject, const std::vector<ComparedItem>& before,
                                    const std::vector<ComparedItem>& after);
