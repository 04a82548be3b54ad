#pragma once

#include <QRectF>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// Japan Post's customer barcode (カスタマバーコード): the postal code, the
// 住所表示番号 read from the address after its town, and a check digit, each
// a code of three bars between a start and a stop code, which the post's
// machines read to sort the mail.
namespace CustomerBarcode {

// A code's value as the check digit counts it: 0–9 the digits, 10 the hyphen,
// 11–18 the control codes CC1–CC8.
constexpr int hyphen = 10;
constexpr int cc1 = 11;
constexpr int cc2 = 12;
constexpr int cc3 = 13;
constexpr int cc4 = 14;

constexpr int addressPlaces = 13;
// Postal code, 住所表示番号 and check digit.
constexpr int codeCount = 7 + addressPlaces + 1;
// Start, the codes of three bars each, stop.
constexpr int barCount = 2 + 3 * codeCount + 2;

// The 住所表示番号 of the part of an address after its town ("3丁目30-8
// 郵便ビル403号" gives "3-30-8-403"): its numbers, hyphens and single letters.
QString addressNumber(QStringView afterTown);

// The 21 codes of a postal code (7 digits, a hyphen allowed) and a
// 住所表示番号; empty when the postal code is not 7 digits.
std::vector<int> codes(QStringView postalCode, QStringView addressNumber);
// The codes of an office with a code of its own, whose 住所表示番号 is blank.
std::vector<int> officeCodes(QStringView postalCode);

// The check digit that makes the sum of the 20 codes and it a multiple of 19.
int checkDigit(const std::vector<int>& codes20);

// The bars of the codes, start and stop included, one character each:
// '1' long, '2' upper semi-long, '3' lower semi-long, '4' timing.
QString bars(const std::vector<int>& codes);

// A code's text as the post's manual writes it: "3", "-", "CC4".
QString codeName(int code);

// The bars' measures in mm at a size of 8 to 11.5 points.
struct Measures {
    double pitch = 1.2;
    double width = 0.6;
    double longHeight = 3.6;
    double timingHeight = 1.2;
    // Free space around the bars, and the least distance from the paper's edges.
    static constexpr double quietZone = 2.0;
    static constexpr double edgeDistance = 10.0;

    static Measures atPoints(double points);
    double length() const { return (barCount - 1) * pitch + width; }
};

// The bars as rectangles in mm, the top left of the long bars at `origin`.
std::vector<QRectF> barRects(const QString& bars, QPointF origin, const Measures& measures);

} // namespace CustomerBarcode
