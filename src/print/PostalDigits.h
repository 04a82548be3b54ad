#pragma once

#include <QString>
#include <QStringView>

// The 7 digits of a postal code written as 604-0983, 〒６０４－０９８３ or
// 6040983, else an empty text.
QString postalDigits(QStringView code);
