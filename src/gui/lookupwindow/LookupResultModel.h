#pragma once

#include "lookup/LookupEntry.h"
#include "lookup/LookupIndex.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>
#include <vector>

// The found entries as the rows of the result table: 〒, 住所, カナ, 備考. The
// texts of a row are made only when the table shows it. The rows of an
// address's answer come first, each with its mark: 確定 or 要確認 for the
// best, 候補 for the others, shown by an icon and a colour and said in full
// by the tooltip and to a screen reader.
class LookupResultModel : public QAbstractTableModel {
public:
    enum Column { Code, Address, Reading, Notes, ColumnCount };
    enum class Mark { Sure, NeedsLook, Candidate };

    struct Answered {
        LookupEntry entry;
        Mark mark;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The rows of the index to show, after the entries given first (the
    // answer of an address); the index must live while they are shown.
    void setRows(const LookupIndex* index, std::vector<uint32_t> rows,
                 std::vector<Answered> first = {});
    void clear();
    LookupEntry entry(int row) const;
    // The mark of a row of the answer; none for a row of the search.
    std::optional<Mark> mark(int row) const;

    // 確定, 要確認, 候補.
    static QString markText(Mark mark);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant markData(int row, int column, int role, const LookupEntry& e) const;

    const LookupIndex* index_ = nullptr;
    std::vector<Answered> first_;
    std::vector<uint32_t> rows_;
    // The row asked for last: a table asks for each of its columns in turn.
    mutable std::optional<std::pair<int, LookupEntry>> last_;
};
