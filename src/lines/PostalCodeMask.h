#pragma once

#include <QString>

// The postal code through the mask "!@@@-@@@@": three characters, "-", four,
// filled from the left, a blank for each place the value leaves empty. A value
// of more than seven characters keeps its further characters after the mask.
QString postalCodeMask(const QString& code);
