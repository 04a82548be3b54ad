#include "print/PagePainter.h"

#include "lookup/ResultText.h"
#include "print/CustomerBarcode.h"
#include "print/TextLine.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

namespace PagePainter {

namespace {

using Direction = TextLine::Direction;
using CheckedKind = CheckedRecipient::Check;

const QColor postRed(220, 40, 40);

TextLine vertical(QStringView text) {
    return TextLine::shape(uprightText(text), Direction::Vertical);
}

TextLine horizontal(QStringView text) {
    return TextLine::shape(text, Direction::Horizontal);
}

void drawDigitsInBoxes(QPainter& p, const QString& digits, const double* lefts, double top,
                       QSizeF box, double em) {
    for (qsizetype i = 0; i < std::min<qsizetype>(digits.size(), 7); ++i)
        horizontal(QStringView(digits).mid(i, 1))
            .drawCentred(p, {lefts[i] + box.width() / 2, top + box.height() / 2}, em);
}

void drawBoxes(QPainter& p, const double* lefts, double top, QSizeF box, const QColor& colour,
               double width) {
    p.save();
    p.setPen(QPen(colour, width));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i)
        p.drawRect(QRectF({lefts[i], top}, box));
    p.restore();
}

// The bars from `origin`, across the page or, turned, down along a vertical address.
void drawBarcode(QPainter& p, const CheckedRecipient& r, QPointF origin, bool turned,
                 const CustomerBarcode::Measures& m = CustomerBarcode::Measures::atPoints(10)) {
    const std::vector<int> codes = barcodeCodes(r);
    if (codes.empty())
        return;
    p.save();
    p.translate(origin);
    if (turned)
        p.rotate(90);
    for (const QRectF& bar : CustomerBarcode::barRects(CustomerBarcode::bars(codes), {}, m))
        p.fillRect(bar, Qt::black);
    p.restore();
}

// The name in a vertical column from `top`, the others of the household in
// columns to its left with their given names level with its given name, each
// with its honorific, the block centred on `centreX` and fitted to `length`.
void drawVerticalNames(QPainter& p, const Recipient& r, double centreX, double top, double length,
                       double em) {
    const NameParts main = NameParts::of(r.name);
    QStringList given{main.given};
    given << r.jointNames;
    double familyLength = vertical(main.family).length();
    double givenLength = 0;
    for (const QString& g : given)
        givenLength = std::max(givenLength, vertical(g).length());
    const TextLine honorific = vertical(r.honorific);
    const double gap = main.given.isEmpty() ? 0 : 1;
    const double total = familyLength + gap + givenLength + 0.5 + honorific.length();
    em = std::min(em, length / std::max(total, 1.0));
    const double pitch = em * 1.3;
    const double firstX = centreX + pitch * double(given.size() - 1) / 2;
    vertical(main.family).draw(p, {firstX, top}, em);
    const double givenTop = top + (familyLength + gap) * em;
    const double honorificTop = givenTop + (givenLength + 0.5) * em;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const double x = firstX - pitch * double(i);
        vertical(given[i]).draw(p, {x, givenTop}, em);
        honorific.draw(p, {x, honorificTop}, em);
    }
}

TextLine verticalAddressLine(const CheckedRecipient& r, const PrintOptions& o) {
    return TextLine::shape(verticalAddress(r.recipient.address, r.townEnd, o.numbers, o.hyphen),
                           Direction::Vertical);
}

// Address, building, company and department in vertical lines from `rightX`
// leftwards; returns the x of the line after them.
double drawVerticalAddress(QPainter& p, const CheckedRecipient& r, const PrintOptions& o,
                           double rightX, double top, double bottom, double em) {
    const double pitch = em * 1.45;
    double x = rightX;
    verticalAddressLine(r, o).draw(p, {x, top}, em, bottom - top);
    const Recipient& rc = r.recipient;
    for (const QString& line : {rc.building, rc.company, rc.department}) {
        if (line.isEmpty())
            continue;
        x -= pitch;
        const double indent = line == rc.building ? 3 * em : 2 * em;
        TextLine::shape(verticalAddress(line, 0, o.numbers, o.hyphen), Direction::Vertical)
            .draw(p, {x, top + indent}, em, bottom - top - indent);
    }
    return x - pitch;
}

// The sender's address lines hold no town the data was asked for: every
// number in them is written as the recipient's numbers after the town are.
void drawSender(QPainter& p, const Sender& s, const PrintOptions& o) {
    if (s.isEmpty())
        return;
    p.save();
    p.translate(o.senderOffset);
    static constexpr double lefts[7] = {5.0, 9.0, 13.0, 17.6, 21.6, 25.6, 29.6};
    const QSizeF box(3.6, 5.4);
    const double boxTop = 134.0;
    drawBoxes(p, lefts, boxTop, box, postRed, 0.2);
    drawDigitsInBoxes(p, s.code, lefts, boxTop, box, 3.6);
    const double em = 3.8;
    double x = 30.0;
    for (const QString& line : s.address) {
        TextLine::shape(verticalAddress(line, 0, o.numbers, o.hyphen), Direction::Vertical)
            .draw(p, {x, 70}, em, 130 - 70);
        x -= em * 1.4;
    }
    vertical(s.name).draw(p, {std::min(x - 1.5, 14.0), 86}, 5.0, 130 - 86);
    p.restore();
}

void paintPostcard(QPainter& p, const CheckedRecipient& r, const PrintOptions& o) {
    using namespace PostcardBoxes;
    if (o.forms)
        drawBoxes(p, left, top, {width, height}, postRed, 0.3);
    drawDigitsInBoxes(p, r.code, left, top, {width, height}, 6.0);
    const double nameLeft = drawVerticalAddress(p, r, o, 88.8, 27.0, 136.0, 5.6);
    drawVerticalNames(p, r.recipient, std::min(50.0, nameLeft - 6), 34.0, 148.0 - 34 - 14, 9.5);
    drawSender(p, o.sender, o);
}

void paintVerticalEnvelope(QPainter& p, const PageLayout& l, const CheckedRecipient& r,
                           const PrintOptions& o) {
    using namespace PostcardBoxes;
    // The boxes stand as on a postcard, measured from the right edge.
    double lefts[7];
    for (int i = 0; i < 7; ++i)
        lefts[i] = l.paper.width() - (100.0 - left[i]);
    if (o.forms)
        drawBoxes(p, lefts, top, {width, height}, postRed, 0.3);
    drawDigitsInBoxes(p, r.code, lefts, top, {width, height}, 6.0);
    const double em = l.paper.width() > 100 ? 6.6 : 5.8;
    const double right = l.paper.width() - 14;
    const double nameX = drawVerticalAddress(p, r, o, right, 32, l.paper.height() - 20, em);
    drawBarcode(p, r, {nameX + em / 2, 40}, true);
    drawVerticalNames(p, r.recipient, std::min(l.paper.width() / 2, nameX - 10), 48,
                      l.paper.height() - 48 - 25, em * 1.6);
}

// Where the bars of a horizontal block in `area` stand: at least 10 mm from
// every edge of the mail piece (a label may sit at an envelope's edge, so its
// own edges count), the largest of 8 to 10 points that fits, or none.
struct BarcodePlace {
    double left = 0;
    double top = 0;
    double bottom = 0;
    CustomerBarcode::Measures measures;
};

std::optional<BarcodePlace> barcodePlace(QRectF area, QSizeF piece) {
    using CustomerBarcode::Measures;
    const double edge = Measures::edgeDistance;
    const QRectF room(QPointF(edge, edge), piece - QSizeF(2 * edge, 2 * edge));
    const double left = std::max(area.left(), room.left());
    const double width = std::min(area.right(), room.right()) - left;
    const double points = 10 * width / Measures::atPoints(10).length();
    if (points < 8)
        return std::nullopt;
    const Measures m = Measures::atPoints(std::min(points, 10.0));
    const double bottom = std::min(area.bottom(), room.bottom());
    // The address and the name need a few lines above the bars.
    if (bottom - m.longHeight - m.quietZone - area.top() < 12)
        return std::nullopt;
    return BarcodePlace{left, room.top(), bottom, m};
}

// The name and its honorific in a line from `x`, the others of the household
// in lines under it with their given names and honorifics level with its own.
double drawHorizontalNames(QPainter& p, const Recipient& r, QRectF area, double y, double em) {
    const NameParts main = NameParts::of(r.name);
    const double familyLength = horizontal(main.family).length() + (main.given.isEmpty() ? 0 : 0.5);
    double givenLength = horizontal(main.given).length();
    for (const QString& g : r.jointNames)
        givenLength = std::max(givenLength, horizontal(g).length());
    const TextLine honorific = horizontal(r.honorific);
    const double total = familyLength + givenLength + 1 + honorific.length();
    em = std::min(em, area.width() / total);
    const double x = area.left() + (area.width() - total * em) / 2;
    QStringList given{main.given};
    given << r.jointNames;
    for (qsizetype i = 0; i < given.size(); ++i) {
        y += em * 1.3;
        const double baseline = y - 0.25 * em;
        if (i == 0)
            horizontal(main.family).draw(p, {x, baseline}, em);
        horizontal(given[i]).draw(p, {x + familyLength * em, baseline}, em);
        honorific.draw(p, {x + (familyLength + givenLength + 1) * em, baseline}, em);
    }
    return y;
}

// The horizontal block of a label or envelope in `area`: code, address,
// building, company, department, the names with their honorifics, the
// barcode under them where it fits.
void paintHorizontal(QPainter& p, QRectF area, QSizeF piece, const CheckedRecipient& r, double em) {
    const Recipient& rc = r.recipient;
    const std::optional<BarcodePlace> bars = barcodePlace(area, piece);
    std::vector<std::pair<QString, double>> lines;
    if (!r.code.isEmpty())
        lines.emplace_back(u'〒' + ResultText::displayCode(r.code), 0.9);
    lines.emplace_back(rc.address, 1.0);
    for (const QString& line : {rc.building, rc.company, rc.department})
        if (!line.isEmpty())
            lines.emplace_back(line, 1.0);
    double height = 0;
    for (const auto& line : lines)
        height += line.second * 1.3;
    const double nameSize = 1.5;
    height += nameSize * 1.3 * double(1 + rc.jointNames.size());
    const double textBottom =
        bars ? bars->bottom - bars->measures.longHeight - bars->measures.quietZone : area.bottom();
    em = std::min(em, (textBottom - area.top()) / height);
    double y = area.top();
    for (const auto& [text, size] : lines) {
        y += size * em * 1.3;
        horizontal(text).draw(p, {area.left(), y - 0.3 * size * em}, size * em, area.width());
    }
    y = drawHorizontalNames(p, rc, area, y, nameSize * em);
    if (bars)
        drawBarcode(p, r, {bars->left, std::max(y + bars->measures.quietZone, bars->top)}, false,
                    bars->measures);
}

// The block of a horizontal envelope or a label, in mm from its top left,
// and the size of its text.
std::pair<QRectF, double> horizontalArea(const PageLayout& l) {
    if (l.kind == PageLayout::Kind::Labels) {
        const double margin = std::min(4.0, l.label.height() / 10);
        return {QRectF(QPointF(margin, margin), l.label - QSizeF(2 * margin, 2 * margin)), 4.2};
    }
    const bool large = l.paper.width() > 200 && l.paper.height() > 200;
    return {large ? QRectF(40, 45, 160, 110) : QRectF(80, 28, 140, 62), large ? 7.0 : 5.5};
}

void paintHorizontalBlock(QPainter& p, const PageLayout& l, const CheckedRecipient& r) {
    const auto [area, em] = horizontalArea(l);
    paintHorizontal(p, area, l.label, r, em);
}

} // namespace

bool printsBarcode(const PageLayout& layout) {
    switch (layout.kind) {
    case PageLayout::Kind::Postcard:
        return false;
    case PageLayout::Kind::VerticalEnvelope:
        return true;
    case PageLayout::Kind::HorizontalEnvelope:
    case PageLayout::Kind::Labels:
        return barcodePlace(horizontalArea(layout).first, layout.label).has_value();
    }
    return false;
}

double dotsPerMm(double dpi) {
    return dpi / 25.4;
}

void paintCard(QPainter& painter, const PageLayout& layout, const CheckedRecipient& recipient,
               const PrintOptions& options) {
    switch (layout.kind) {
    case PageLayout::Kind::Postcard:
        paintPostcard(painter, recipient, options);
        break;
    case PageLayout::Kind::VerticalEnvelope:
        paintVerticalEnvelope(painter, layout, recipient, options);
        break;
    case PageLayout::Kind::HorizontalEnvelope:
    case PageLayout::Kind::Labels:
        paintHorizontalBlock(painter, layout, recipient);
        break;
    }
}

void paintPage(QPainter& painter, const PageLayout& layout,
               const std::vector<CheckedRecipient>& recipients, int page, int start,
               const PrintOptions& options) {
    const int perPage = layout.perPage();
    if (options.forms) {
        painter.save();
        painter.fillRect(QRectF({0, 0}, layout.paper), Qt::white);
        painter.setPen(QPen(Qt::lightGray, 0.2));
        painter.drawRect(QRectF({0, 0}, layout.paper));
        if (layout.kind == PageLayout::Kind::Labels)
            for (int place = 0; place < perPage; ++place)
                painter.drawRect(layout.cell(place));
        painter.restore();
    }
    const int first =
        layout.kind == PageLayout::Kind::Labels ? std::clamp(start, 0, perPage - 1) : 0;
    for (int place = 0; place < perPage; ++place) {
        const long long index = (long long)(page)*perPage + place - first;
        if (index < 0 || index >= (long long)(recipients.size()))
            continue;
        const QRectF cell = layout.cell(place);
        painter.save();
        // Ink is black on every device, whatever a widget's palette says.
        painter.setPen(Qt::black);
        painter.translate(cell.topLeft() + options.offset);
        painter.setClipRect(QRectF({0, 0}, cell.size()));
        paintCard(painter, layout, recipients[size_t(index)], options);
        painter.restore();
    }
}

} // namespace PagePainter
