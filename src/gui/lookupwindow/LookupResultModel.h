#pragma once

#include "lookup/LookupEntry.h"
#include "lookup/LookupIndex.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

// The found entries as the rows of the result table: 〒, 住所, カナ, 備考. The
// texts of a row are made only when the table shows it.
class LookupResultModel : public QAbstractTableModel {
public:
    enum Column { Code, Address, Reading, Notes, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The rows of the index to show, after the entries given first (the
    // answer of an address); the index must live while they are shown.
    void setRows(const LookupIndex* index, std::vector<uint32_t> rows,
                 std::vector<LookupEntry> first = {});
    void clear();
    LookupEntry entry(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const LookupIndex* index_ = nullptr;
    std::vector<LookupEntry> first_;
    std::vector<uint32_t> rows_;
    // The row asked for last: a table asks for each of its columns in turn.
    mutable std::optional<std::pair<int, LookupEntry>> last_;
};
