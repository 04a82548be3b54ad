/*
 * Feeds the result table from two sources laid end to end: the marked entries of an address
 * answer, held whole in first_, then the rows of the index, held as numbers in rows_ and turned
 * into entries on demand. Every row number is therefore tested against the size of first_ before
 * it is used. setRows replaces both parts at once inside a model reset; data takes its texts from
 * entry and leaves icons, colours and accessible texts to markData.
 */
#include "gui/lookupwindow/LookupResultModel.h"

#include "lookup/ResultText.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

using Mark = LookupResultModel::Mark;

// Fills the circle of the icon; a candidate falls through to grey.
QColor markColour(Mark mark) {
    switch (mark) {
    case Mark::Sure:
        return QColor(0x1e, 0x7b, 0x34);
    case Mark::NeedsLook:
        return QColor(0xc2, 0x6a, 0x00);
    case Mark::Candidate:
        break;
    }
    return QColor(0x80, 0x80, 0x80);
}

// The row's tint: light enough that the text reads as on any row.
QColor rowColour(Mark mark) {
    // Asked for the best row alone, as markData gives a candidate no tint. Anything but Sure gets
    // the orange one.
    return mark == Mark::Sure ? QColor(0xe4, 0xf4, 0xe6) : QColor(0xfd, 0xf0, 0xd5);
}

// A filled circle with ✓ for 確定, ! for 要確認 and · for 候補: told apart by
// their shape as well as by their colour.
QIcon markIcon(Mark mark) {
    const int size = 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(markColour(mark));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The round cap is what makes the single points drawn below visible as dots of the pen's
    // width.
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (mark) {
    case Mark::Sure:
        p.drawPolyline(QPolygonF({{4.5, 8.5}, {7, 11}, {11.5, 5.5}}));
        break;
    case Mark::NeedsLook:
        p.drawLine(QPointF(8, 4), QPointF(8, 9));
        p.drawPoint(QPointF(8, 12));
        break;
    case Mark::Candidate:
        p.drawPoint(QPointF(8, 8));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

QString LookupResultModel::markText(Mark mark) {
    switch (mark) {
    case Mark::Sure:
        return QStringLiteral("確定");
    case Mark::NeedsLook:
        return QStringLiteral("要確認");
    case Mark::Candidate:
        break;
    }
    return QStringLiteral("候補");
}

// The old rows and the index they refer to are dropped together between the begin and end of the
// reset, so no view sees rows of one index with the other.
void LookupResultModel::setRows(const LookupIndex* index, std::vector<uint32_t> rows,
                                std::vector<Answered> first) {
    beginResetModel();
    index_ = index;
    first_ = std::move(first);
    rows_ = std::move(rows);
    // The remembered row belongs to the old contents; kept, it would show an old entry under the
    // same row number.
    last_.reset();
    endResetModel();
}

// With no rows left the null index is not read, since entry reaches it only for a row past first_.
void LookupResultModel::clear() {
    setRows(nullptr, {});
}

// The row must be within rowCount; it is not checked here. With 3 answered entries, row 1 is
// first_[1] and row 5 is rows_[2].
LookupEntry LookupResultModel::entry(int row) const {
    const auto r = static_cast<size_t>(row);
    if (r < first_.size())
        return first_[r].entry;
    // One entry is kept, so the several roles and columns asked for in one row build it once.
    if (!last_ || last_->first != row)
        last_.emplace(row, index_->entry(rows_[r - first_.size()]));
    return last_->second;
}

std::optional<LookupResultModel::Mark> LookupResultModel::mark(int row) const {
    const auto r = static_cast<size_t>(row);
    return r < first_.size() ? std::optional(first_[r].mark) : std::nullopt;
}

// A valid parent is a cell, and cells of a table have no children.
int LookupResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(first_.size() + rows_.size());
}

int LookupResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LookupResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Made for the other roles too, because markData needs the code and the notes.
    const LookupEntry e = entry(index.row());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return markData(index.row(), index.column(), role, e);
    QString text;
    switch (index.column()) {
    case Code:
        text = ResultText::displayCode(e.code);
        break;
    case Address:
        text = e.address;
        break;
    case Reading:
        text = e.reading;
        break;
    case Notes:
        text = e.notes;
        break;
    default:
        return {};
    }
    const std::optional<Mark> m = mark(index.row());
    // On a marked row the tooltip adds a second line with the mark and the notes, whichever column
    // the mouse is over.
    if (role == Qt::ToolTipRole && m)
        return text + u'\n' + markText(*m) + QStringLiteral(": ") + e.notes;
    return text;
}

QVariant LookupResultModel::markData(int row, int column, int role, const LookupEntry& e) const {
    const std::optional<Mark> m = mark(row);
    // Rows of the search have no mark and keep the view's defaults for all these roles.
    if (!m)
        return {};
    switch (role) {
    case Qt::DecorationRole:
        return column == Code ? QVariant(markIcon(*m)) : QVariant();
    case Qt::BackgroundRole:
        // An empty value leaves a candidate with the table's own alternating colours.
        return *m == Mark::Candidate ? QVariant() : QVariant(rowColour(*m));
    case Qt::AccessibleTextRole:
        return column == Code ? QVariant(ResultText::displayCode(e.code) + u' ' + markText(*m))
                              : QVariant();
    case Qt::AccessibleDescriptionRole:
        return markText(*m) + QStringLiteral(": ") + e.notes;
    default:
        return {};
    }
}

QVariant LookupResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString titles[] = {QStringLiteral("〒"), QStringLiteral("住所"),
                                     QStringLiteral("カナ"), QStringLiteral("備考")};
    // The range check keeps the section within the four titles, which stand in the order of
    // Column.
    return section >= 0 && section < ColumnCount ? titles[section] : QVariant();
}
