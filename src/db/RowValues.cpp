/*
 * Holds the values of one row in small entries of equal size, with their contents kept apart:
 * texts lie end to end in one UTF-16 buffer, byte arrays in a list. reset must give the row its
 * width before a value is set, since the setters index without a check.
 */
#include "db/RowValues.h"

#include "db/VariantKinds.h"

void RowValues::reset(size_t count) {
    values_.assign(count, Value{Value::Kind::Null, 0, 0, 0, 0});
    text_.clear();
    bytes_.clear();
}

void RowValues::setText(size_t i, QStringView text) {
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    // The offset is read before the text is appended: after "ab", the text "cde" gets offset 2 and
    // length 3. Offsets stay right when the growing buffer moves, as pointers would not.
    values_[i] = Value{Value::Kind::Text, 0, 0, text_.size(), static_cast<size_t>(text.size())};
    text_.insert(text_.end(), begin, begin + text.size());
}

void RowValues::setBytes(size_t i, const QByteArray& bytes) {
    // The offset here is the array's index in the list, not a position in bytes.
    values_[i] = Value{Value::Kind::Bytes, 0, 0, bytes_.size(), static_cast<size_t>(bytes.size())};
    bytes_.push_back(bytes);
}

void RowValues::set(size_t i, const QVariant& value) {
    // Asked first because a null variant can still carry a type, and would be stored as an empty
    // text or a zero.
    if (value.isNull())
        setNull(i);
    else if (VariantKinds::isText(value))
        setText(i, *static_cast<const QString*>(value.constData()));
    else if (VariantKinds::isInteger(value))
        setInteger(i, value.toLongLong());
    else if (VariantKinds::isReal(value))
        setReal(i, value.toDouble());
    else if (value.typeId() == QMetaType::QByteArray)
        setBytes(i, value.toByteArray());
    else
        setText(i, value.toString());
}

QVariant RowValues::variant(size_t i) const {
    const Value& v = values_[i];
    switch (v.kind) {
    case Value::Kind::Integer:
        return QVariant(v.integer);
    case Value::Kind::Real:
        return QVariant(v.real);
    case Value::Kind::Text:
        // The QString copies its characters, so the result outlives a later reset.
        return QVariant(
            QString(reinterpret_cast<const QChar*>(text(v)), static_cast<qsizetype>(v.length)));
    case Value::Kind::Bytes:
        return QVariant(bytes_[v.offset]);
    case Value::Kind::Null:
        break;
    }
    return QVariant();
}
