#include "db/BatchInsert.h"

#include "base/AppError.h"

#include "db/QuotedName.h"
#include "db/Sqlite.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

namespace sqlite {

namespace {

// Enough rows to spread the cost of a statement's start and end; few enough
// parameters for any build of the engine.
constexpr size_t maxRowsPerStatement = 256;
constexpr size_t maxParameters = 999;

} // namespace

BatchInsert::BatchInsert(Connection& connection, QString table, std::vector<QString> columns)
    : connection_(connection)
    , table_(std::move(table))
    , columns_(std::move(columns))
    , rowsPerStatement_(std::clamp<size_t>(maxParameters / std::max<size_t>(columns_.size(), 1), 1,
                                           maxRowsPerStatement)) {}

BatchInsert::~BatchInsert() = default;

bool BatchInsert::isFor(const QString& table, const std::vector<QString>& columns) const {
    return table_ == table && columns_ == columns;
}

std::unique_ptr<Statement> BatchInsert::prepareInsert(size_t rows) const {
    QStringList names;
    QStringList places;
    for (const QString& c : columns_) {
        names << quotedName(c);
        places << QStringLiteral("?");
    }
    const QString oneRow = u'(' + places.join(u',') + u')';
    QStringList allRows;
    for (size_t i = 0; i < rows; ++i)
        allRows << oneRow;
    return connection_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(quotedName(table_), names.join(u','), allRows.join(u',')));
}

void BatchInsert::add(RowValues& row) {
    // Its statements stay bound from row to row: a row of another width would
    // leave a parameter on text that is gone.
    if (row.size() != columns_.size())
        throw AppError(ErrorNumber::ItemNotFound,
                       QStringLiteral("行の項目数 %1 がテーブル '%2' の列数 %3 と違います。")
                           .arg(row.size())
                           .arg(table_)
                           .arg(columns_.size()));
    if (heldRows_ == held_.size())
        held_.emplace_back();
    std::swap(held_[heldRows_++], row);
    if (heldRows_ >= rowsPerStatement_ || !connection_.inTransaction())
        flush();
}

void BatchInsert::flush() {
    if (heldRows_ == 0)
        return;
    // The rows move out first: a statement stepped here may ask the connection
    // to write what is pending, and must find nothing of these rows.
    std::swap(held_, writing_);
    std::swap(heldRows_, writingRows_);
    // Bytes shared with their caller are let go of once written.
    const auto done = qScopeGuard([this] {
        for (size_t row = 0; row < writingRows_; ++row)
            writing_[row].releaseBytes();
        writingRows_ = 0;
    });
    const size_t width = columns_.size();
    size_t row = 0;
    for (; writingRows_ - row >= rowsPerStatement_; row += rowsPerStatement_) {
        if (!multiple_)
            multiple_ = prepareInsert(rowsPerStatement_);
        for (size_t i = 0; i < rowsPerStatement_; ++i)
            multiple_->bind(writing_[row + i], i * width + 1);
        multiple_->step();
        multiple_->rewind();
    }
    for (; row < writingRows_; ++row) {
        if (!single_)
            single_ = prepareInsert(1);
        single_->bind(writing_[row], 1);
        single_->step();
        single_->rewind();
    }
}

void BatchInsert::discard() {
    heldRows_ = 0;
}

} // namespace sqlite
