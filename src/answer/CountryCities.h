#pragma once

#include <QString>
#include <vector>

// The cities of the whole country, as Japan Post's national file names them.
struct CountryCity {
    QString prefecture;
    QString city;
};

const std::vector<CountryCity>& countryCities();
