/*
 * Walks the rows of one SELECT and, when the constructor is given a table, adds rows to that
 * table. Reading steps select_, while AddNew, SetField and Update fill pending_ and hand it to a
 * BatchInsert. adding_ switches between the two: while it is set, fields are read by name from the
 * new row and reading by position is refused. Sizes and integer ranges are checked against the
 * declared column types as values are set, so a value that does not fit throws at SetField and not
 * at Update.
 */
#include "db/Recordset.h"

#include "base/AppError.h"
#include "db/BatchInsert.h"
#include "db/Sqlite.h"
#include "db/VariantKinds.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

AppError itemNotFound(const QString& name) {
    return AppError(ErrorNumber::ItemNotFound,
                    QStringLiteral("項目 '%1' はこのコレクションにありません。").arg(name));
}

AppError fieldTooSmall(const QString& column, qsizetype size, qsizetype valueSize) {
    return AppError(ErrorNumber::FieldTooSmall,
                    QStringLiteral("フィールド '%1' のサイズ (%2 文字) が小さすぎるため、"
                                   "%3 文字の値を格納できません。")
                        .arg(column)
                        .arg(size)
                        .arg(valueSize));
}

AppError outOfRange(const QString& column, qint64 n) {
    return AppError(ErrorNumber::NumericOverflow,
                    QStringLiteral("フィールド '%1' の値 %2 は範囲外です。").arg(column).arg(n));
}

// Two strings alike unit for unit; inline, as column names are short.
bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size()) * 2) == 0;
}

AppError noCurrentRecord() {
    return AppError(ErrorNumber::NoCurrentRecord,
                    QStringLiteral("カレント レコードがありません。"));
}

} // namespace

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Recordset::Recordset(std::shared_ptr<sqlite::Connection> connection, const QString& sqliteStatement,
                     const QString& table)
    : connection_(std::move(connection)) {
    select_ = connection_->prepare(sqliteStatement);
    for (int i = 0; i < select_->columnCount(); ++i)
        selectColumns_.push_back(select_->columnName(i));
    // Without a table, columns_ and table_ stay empty and AddNew refuses.
    if (!table.isEmpty())
        loadTableColumns(table);
    // The first step makes the first row current; an empty result sets eof_ from the start.
    eof_ = !select_->step();
}

void Recordset::loadTableColumns(const QString& table) {
    auto info = connection_->prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    info->bind(1, table);
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)\\)"));
    while (info->step()) {
        const QString type = info->value(1).toString().toUpper();
        Column c{info->value(0).toString(), Column::Type::Other, 0, 0, 0};
        if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))) {
            c.type = Column::Type::Text;
            const auto m = sizePattern.match(type);
            // VARCHAR(50) allows 50 UTF-16 units; a text type without a length allows 255.
            c.size = m.hasMatch() ? m.captured(1).toLongLong() : 255;
        } else if (type.contains(QLatin1String("INT"))) {
            c.type = Column::Type::Integer;
            // SMALLINT holds -32768 to 32767 and TINYINT 0 to 255; other integer types are held to
            // 32 bits. For columns of other kinds min and max stay 0 and are not consulted.
            if (type.contains(QLatin1String("SMALL")))
                c.min = INT16_MIN, c.max = INT16_MAX;
            else if (type.contains(QLatin1String("TINY")))
                c.min = 0, c.max = UINT8_MAX;
            else
                c.min = INT32_MIN, c.max = INT32_MAX;
        } else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("DOUB")) ||
                   type.contains(QLatin1String("FLOA"))) {
            c.type = Column::Type::Real;
        }
        columns_.push_back(c);
    }
    table_ = table;
}

bool Recordset::IsOpen() const {
    // The statement can become invalid while select_ still points to it, as when the Database is
    // closed under the result set.
    return select_ && select_->isValid();
}

void Recordset::requireOpen() const {
    if (!IsOpen())
        throw AppError(ErrorNumber::ObjectClosed,
                       QStringLiteral("レコードセットは閉じられています。"));
}

bool Recordset::Eof() const {
    requireOpen();
    return eof_;
}

void Recordset::MoveNext() {
    requireOpen();
    if (eof_)
        throw noCurrentRecord();
    eof_ = !select_->step();
}

// Column names match regardless of case. A result set has a handful of
// columns: a scan without allocation beats hashing lower-cased names on the
// import's hot path.
// Fields are mostly set in column order, so the column after the last one
// found is tried first.
int Recordset::tableColumn(const QString& name) const {
    // When three columns are set in table order, each call hits at once and moves nextColumn_ on
    // by one. After the third it equals size(), so the bounds test sends the next call to the
    // scans.
    if (nextColumn_ < columns_.size() && sameName(columns_[nextColumn_].name, name))
        return static_cast<int>(nextColumn_++);
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].name, name)) {
            nextColumn_ = i + 1;
            return static_cast<int>(i);
        }
    // Tried last, so that an exact match wins over an earlier column whose name differs only in
    // case.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw itemNotFound(name);
}

QVariant Recordset::Field(const QString& name) const {
    requireOpen();
    if (adding_)
        return pending_.variant(static_cast<size_t>(tableColumn(name)));
    for (size_t i = 0; i < selectColumns_.size(); ++i) {
        if (selectColumns_[i].compare(name, Qt::CaseInsensitive) == 0) {
            // Tested after the name is found, so an unknown name is reported as such even past the
            // last row.
            if (eof_)
                throw noCurrentRecord();
            return select_->value(static_cast<int>(i));
        }
    }
    throw itemNotFound(name);
}

QVariant Recordset::Field(int column) const {
    requireCurrentRow(column);
    return select_->value(column);
}

QString Recordset::Text(int column) const {
    requireCurrentRow(column);
    return select_->text(column);
}

// requireCurrentRow throws for each condition tested here, so the read is reached only with a
// current row and a valid column.
QStringView Recordset::TextView(int column) const {
    // The checks of every field of a whole table, in one test; the statement
    // itself refuses to read once it is closed.
    if (eof_ || adding_ || !select_ || column < 0 ||
        static_cast<size_t>(column) >= selectColumns_.size())
        requireCurrentRow(column);
    return select_->textView(column);
}

void Recordset::requireCurrentRow(int column) const {
    requireOpen();
    if (adding_ || column < 0 || static_cast<size_t>(column) >= selectColumns_.size())
        throw itemNotFound(QString::number(column));
    if (eof_)
        throw noCurrentRecord();
}

QVariant Recordset::converted(const Column& column, const QVariant& value) const {
    if (value.isNull())
        return QVariant();
    switch (column.type) {
    case Column::Type::Text: {
        // Fifteen significant digits hide binary rounding: the sum of 0.1 and 0.2 becomes the text
        // 0.3, not 0.30000000000000004.
        const QString text = VariantKinds::isReal(value)
                                 ? QString::number(value.toDouble(), 'g', 15)
                                 : value.toString();
        if (text.size() > column.size)
            throw fieldTooSmall(column.name, column.size, text.size());
        return QVariant(text);
    }
    case Column::Type::Integer: {
        bool ok = false;
        // Text must be a whole number once trimmed: " 42 " gives 42, while "4a" clears ok.
        const qint64 n = VariantKinds::isReal(value) ? value.toLongLong(&ok)
                                                     : value.toString().trimmed().toLongLong(&ok);
        // A double must equal the integer made from it: 3.0 is stored as 3, while 2.5 throws.
        if (!ok ||
            (value.typeId() == QMetaType::Double && value.toDouble() != static_cast<double>(n)))
            throw AppError(ErrorNumber::ConversionError,
                           QStringLiteral("フィールド '%1' に値 '%2' を格納できません。"
                                          "データ型が一致しません。")
                               .arg(column.name, value.toString()));
        requireInRange(column, n);
        return QVariant(n);
    }
    case Column::Type::Real:
        return QVariant(value.toDouble());
    case Column::Type::Other:
        // A type that loadTableColumns did not recognise takes the value unchanged.
        break;
    }
    return value;
}

size_t Recordset::addingColumn(const QString& name) const {
    requireOpen();
    if (!adding_)
        throw AppError(ErrorNumber::UpdateWithoutAddNew,
                       QStringLiteral("AddNew を実行せずにフィールドを設定しようとしました。"));
    return static_cast<size_t>(tableColumn(name));
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    const size_t index = addingColumn(name);
    // setInteger applies the column's rules to whole numbers without building a QVariant for the
    // result.
    if (VariantKinds::isInteger(value))
        return setInteger(index, value.toLongLong());
    pending_.set(index, converted(columns_[index], value));
}

// Text into a text column, the import's every field, goes without a variant.
void Recordset::SetField(const QString& name, const QString& value) {
    const size_t index = addingColumn(name);
    const Column& column = columns_[index];
    if (column.type != Column::Type::Text)
        return pending_.set(index, converted(column, QVariant(value)));
    if (value.size() > column.size)
        throw fieldTooSmall(column.name, column.size, value.size());
    pending_.setText(index, value);
}

void Recordset::setInteger(size_t index, qint64 n) {
    const Column& column = columns_[index];
    switch (column.type) {
    case Column::Type::Text: {
        // The longest qint64, -9223372036854775808, has 20 characters, so to_chars cannot run out
        // of room. It writes no terminating null; the length comes from the end it returns.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        char16_t text[24];
        // Digits are ASCII, so copying them one by one widens them to UTF-16: 1200 gives length 4
        // and is refused by a column of size 3.
        const auto length = static_cast<qsizetype>(std::copy(digits, end, text) - text);
        if (length > column.size)
            throw fieldTooSmall(column.name, column.size, length);
        return pending_.setText(index, QStringView(text, length));
    }
    case Column::Type::Integer:
        requireInRange(column, n);
        return pending_.setInteger(index, n);
    case Column::Type::Real:
        return pending_.setReal(index, static_cast<double>(n));
    case Column::Type::Other:
        return pending_.setInteger(index, n);
    }
}

void Recordset::requireInRange(const Column& column, qint64 n) {
    // Both limits are allowed: in a SMALLINT column 32767 passes and 32768 throws.
    if (n < column.min || n > column.max)
        throw outOfRange(column.name, n);
}

void Recordset::SetField(const QString& name, const char* value) {
    SetField(name, QString::fromUtf8(value));
}

void Recordset::AddNew() {
    requireOpen();
    if (table_.isEmpty())
        throw AppError(ErrorNumber::ReadOnly,
                       QStringLiteral("このレコードセットは更新できません。"));
    // The last Update swapped pending_ for a row the batch had used, so its width and values must
    // be set up anew.
    pending_.reset(columns_.size());
    nextColumn_ = 0;
    adding_ = true;
}

void Recordset::Update() {
    requireOpen();
    if (!adding_)
        throw AppError(ErrorNumber::UpdateWithoutAddNew,
                       QStringLiteral("AddNew を実行せずに Update を実行しました。"));
    // Made at the first Update and kept for later ones. The names follow columns_, the order in
    // which pending_ holds its values, since the INSERT binds by position.
    if (!insert_) {
        std::vector<QString> names;
        for (const Column& c : columns_)
            names.push_back(c.name);
        insert_ = connection_->batchInsert(table_, names);
    }
    // Cleared before add, which may write and throw: after a failure the row cannot be sent again
    // without a new AddNew.
    adding_ = false;
    insert_->add(pending_);
}

void Recordset::Close() {
    insert_.reset();
    // Dropping the statement is what closes the result set: requireOpen throws ObjectClosed from
    // then on.
    select_.reset();
    adding_ = false;
    eof_ = true;
}
