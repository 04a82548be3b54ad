/*
 * Serves search results to a table view as one list made of two parts: ready entries first, then
 * row numbers that are looked up in the index on demand. setRows() replaces both parts within a
 * model reset, and data() goes through entry(), which keeps the last looked-up row.
 */
#include "gui/lookupwindow/LookupResultModel.h"

#include "lookup/ResultText.h"

void LookupResultModel::setRows(const LookupIndex* index, std::vector<uint32_t> rows,
                                std::vector<LookupEntry> first) {
    beginResetModel();
    index_ = index;
    first_ = std::move(first);
    rows_ = std::move(rows);
    // The same row number may now mean another entry, so the kept one has to go.
    last_.reset();
    endResetModel();
}

void LookupResultModel::clear() {
    setRows(nullptr, {});
}

LookupEntry LookupResultModel::entry(int row) const {
    const auto r = static_cast<size_t>(row);
    if (r < first_.size())
        return first_[r];
    // With 2 entries in first_, row 5 is rows_[3]. The row must be below rowCount(), which also
    // keeps a null index_ from being used, as clear() leaves no rows.
    if (!last_ || last_->first != row)
        last_.emplace(row, index_->entry(rows_[r - first_.size()]));
    return last_->second;
}

int LookupResultModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(first_.size() + rows_.size());
}

int LookupResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LookupResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const LookupEntry e = entry(index.row());
    switch (index.column()) {
    case Code:
        return ResultText::displayCode(e.code);
    case Address:
        return e.address;
    case Reading:
        return e.reading;
    case Notes:
        return e.notes;
    default:
        return {};
    }
}

QVariant LookupResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QString titles[] = {QStringLiteral("〒"), QStringLiteral("住所"),
                                     QStringLiteral("カナ"), QStringLiteral("備考")};
    return section >= 0 && section < ColumnCount ? titles[section] : QVariant();
}
