#include "BatchInsert.h"

#include "Sqlite.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>

namespace sqlite {

namespace {

// Enough rows to spread the cost of a statement's start and end; few enough
// parameters for any build of the engine.
constexpr size_t maxRowsPerStatement = 64;
constexpr size_t maxParameters = 999;

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

bool isInteger(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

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
        names << quoted(c);
        places << QStringLiteral("?");
    }
    const QString oneRow = u'(' + places.join(u',') + u')';
    QStringList allRows;
    for (size_t i = 0; i < rows; ++i)
        allRows << oneRow;
    return connection_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                   .arg(quoted(table_), names.join(u','), allRows.join(u',')));
}

void BatchInsert::appendText(QStringView text) {
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    held_.text.insert(held_.text.end(), begin, begin + text.size());
}

void BatchInsert::add(const std::vector<QVariant>& row) {
    for (const QVariant& v : row) {
        Value value{Value::Kind::Null, 0, 0, held_.text.size(), 0};
        if (v.isNull()) {
        } else if (v.typeId() == QMetaType::QString) {
            value.kind = Value::Kind::Text;
            appendText(*static_cast<const QString*>(v.constData()));
        } else if (isInteger(v)) {
            value.kind = Value::Kind::Integer;
            value.integer = v.toLongLong();
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            value.kind = Value::Kind::Real;
            value.real = v.toDouble();
        } else {
            value.kind = Value::Kind::Text;
            appendText(v.toString());
        }
        value.length = held_.text.size() - value.offset;
        held_.values.push_back(value);
    }
    const size_t rows = held_.values.size() / columns_.size();
    if (rows >= rowsPerStatement_ || !connection_.inTransaction())
        flush();
}

void BatchInsert::bindRow(Statement& statement, const Rows& rows, size_t row,
                          int firstParameter) const {
    // An empty text must not be bound through a null pointer, which reads as null.
    static const char16_t empty[] = u"";
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Value& v = rows.values[row * columns_.size() + c];
        const int index = firstParameter + static_cast<int>(c);
        switch (v.kind) {
        case Value::Kind::Null:
            statement.bindNull(index);
            break;
        case Value::Kind::Integer:
            statement.bindInteger(index, v.integer);
            break;
        case Value::Kind::Real:
            statement.bindReal(index, v.real);
            break;
        case Value::Kind::Text:
            statement.bindText(index, v.length ? rows.text.data() + v.offset : empty, v.length);
            break;
        }
    }
}

void BatchInsert::flush() {
    if (held_.values.empty())
        return;
    // The rows move out first: a statement stepped here may ask the connection
    // to write what is pending, and must find nothing of these rows.
    std::swap(held_, writing_);
    const auto done = qScopeGuard([this] { writing_.clear(); });
    const size_t rows = writing_.values.size() / columns_.size();
    const int width = static_cast<int>(columns_.size());
    size_t row = 0;
    for (; rows - row >= rowsPerStatement_; row += rowsPerStatement_) {
        if (!multiple_)
            multiple_ = prepareInsert(rowsPerStatement_);
        for (size_t r = 0; r < rowsPerStatement_; ++r)
            bindRow(*multiple_, writing_, row + r, static_cast<int>(r) * width + 1);
        multiple_->step();
        multiple_->reset();
    }
    for (; row < rows; ++row) {
        if (!single_)
            single_ = prepareInsert(1);
        bindRow(*single_, writing_, row, 1);
        single_->step();
        single_->reset();
    }
}

void BatchInsert::discard() {
    held_.clear();
}

} // namespace sqlite
