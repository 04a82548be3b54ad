#pragma once

#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <vector>

// A kind of paper an address book is printed on: a postcard, an envelope, or
// an A4 sheet of labels. Measures are in mm from the paper's top left.
struct PageLayout {
    enum class Kind { Postcard, VerticalEnvelope, HorizontalEnvelope, Labels };

    // The name on the command line ("postcard", "chou3", "label12").
    QString id;
    // The name shown ("はがき", "長形3号", "ラベル 12面").
    QString title;
    Kind kind = Kind::Postcard;
    QPageSize::PageSizeId pageSize = QPageSize::Postcard;
    // The paper as it is fed: 洋形4号 lies on its side to be written across.
    QSizeF paper;
    // A sheet of labels: columns × rows of `label` from the first's top left.
    int columns = 1;
    int rows = 1;
    QSizeF label;
    QPointF firstLabel;

    bool isVertical() const { return kind == Kind::Postcard || kind == Kind::VerticalEnvelope; }
    int perPage() const { return columns * rows; }
    // The place of the card or label `index` on its sheet, counted along the rows.
    QRectF cell(int index) const;
    // The pages that `count` addresses take from the `start`th place on (labels).
    int pageCount(int count, int start) const;
};

const std::vector<PageLayout>& pageLayouts();
// The layout of the id, or nullptr.
const PageLayout* layoutById(QStringView id);

// The postal-code boxes printed on postcards (JIS): their left edges, from the
// paper's left, and their top and size.
namespace PostcardBoxes {
constexpr double left[7] = {44.3, 51.3, 58.3, 65.9, 72.7, 79.5, 86.3};
constexpr double top = 12.0;
constexpr double width = 5.7;
constexpr double height = 8.0;
} // namespace PostcardBoxes
