#pragma once

#include <QStringView>
#include <cstdint>
#include <span>

class AddressIndex;

// Whether the name of another town of the city, written right after a 大字's
// name (with a 字 between where `afterJi`), names that town rather than a
// place in the 大字. KEN_ALL writes the 町 of some 大字 as towns of their own
// (長野市大字中御所岡田町 is 岡田町, 須坂市大字須坂東横町 is 東横町), those of
// others as the 大字's parts (鶴賀（緑町）), and a 大字 whose records are all
// named parts holds no other place (南長野（幅下） beside the town 西後町). A
// 小字 often bears the name of a town elsewhere in the city (青森市大字大野字
// 前田 is 大野): after a 字 only a 大字 of named parts gives way; and a town
// named 町 is no 大字 of 町 (蒲郡市形原町港町 is 形原町).
bool namesTownOfItsOwn(const AddressIndex& index, QStringView oaza,
                       std::span<const uint32_t> oazaEntries, QStringView next, bool afterJi);
