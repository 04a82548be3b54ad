/*
 * Keeps the table of papers and works out where each card or label falls. single makes a paper
 * with one cell that fills it, and labels starts from that and sets the grid. The table is built
 * on the first call and is constant afterwards, so a pointer from layoutById stays good for as
 * long as the table lives.
 */
#include "print/PageLayout.h"

#include <algorithm>

namespace {

PageLayout single(const char* id, const char16_t* title, PageLayout::Kind kind,
                  QPageSize::PageSizeId size, bool lying) {
    PageLayout l;
    l.id = QString::fromLatin1(id);
    l.title = QString::fromUtf16(title);
    l.kind = kind;
    l.pageSize = size;
    const QSizeF mm = QPageSize(size).size(QPageSize::Millimeter);
    l.paper = lying ? mm.transposed() : mm;
    // With one column, one row and no offset, this makes cell return the whole paper, so cards and
    // labels share the same arithmetic.
    l.label = l.paper;
    return l;
}

PageLayout labels(const char* id, const char16_t* title, int columns, int rows, QSizeF label,
                  QPointF first) {
    PageLayout l = single(id, title, PageLayout::Kind::Labels, QPageSize::A4, false);
    l.columns = columns;
    l.rows = rows;
    l.label = label;
    l.firstLabel = first;
    return l;
}

} // namespace

QRectF PageLayout::cell(int index) const {
    // The index may run on over several sheets: on the 12-label sheet, index 15 becomes 3, the
    // second column of the second row, at 105.0 and 63.5 mm.
    const int i = index % perPage();
    return {firstLabel + QPointF((i % columns) * label.width(), (i / columns) * label.height()),
            label};
}

int PageLayout::pageCount(int count, int start) const {
    if (count <= 0)
        return 0;
    // A start past the sheet counts as its last place. The places skipped are added before
    // rounding up: 3 addresses from place 10 of 12 give (10 + 3 + 11) / 12 = 2 pages.
    const int first = std::clamp(start, 0, perPage() - 1);
    return (first + count + perPage() - 1) / perPage();
}

const std::vector<PageLayout>& pageLayouts() {
    using K = PageLayout::Kind;
    static const std::vector<PageLayout> layouts{
        single("postcard", u"はがき", K::Postcard, QPageSize::Postcard, false),
        single("chou3", u"長形3号", K::VerticalEnvelope, QPageSize::EnvelopeChou3, false),
        single("chou4", u"長形4号", K::VerticalEnvelope, QPageSize::EnvelopeChou4, false),
        single("kaku2", u"角形2号", K::HorizontalEnvelope, QPageSize::EnvelopeKaku2, false),
        single("you4", u"洋形4号", K::HorizontalEnvelope, QPageSize::EnvelopeYou4, true),
        labels("label12", u"ラベル 12面", 2, 6, {86.4, 42.3}, {18.6, 21.2}),
        labels("label18", u"ラベル 18面", 3, 6, {70.0, 42.3}, {0.0, 21.6}),
        labels("label21", u"ラベル 21面", 3, 7, {70.0, 42.4}, {0.0, 0.1}),
        labels("label24", u"ラベル 24面", 3, 8, {66.0, 33.9}, {6.0, 12.9}),
        labels("label44", u"ラベル 44面", 4, 11, {48.3, 25.4}, {8.4, 8.8}),
    };
    return layouts;
}

const PageLayout* layoutById(QStringView id) {
    for (const PageLayout& l : pageLayouts())
        if (l.id == id)
            return &l;
    return nullptr;
}
