#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// Values for the columns of a table row: text, an integer, a real, bytes or
// null. All text lies in one UTF-16 buffer, that keeps its room when the
// values are reset, so that values reused row after row allocate nothing.
// Bytes are held as the caller's QByteArray, shared rather than copied: a
// digest's blob is large, and copied once more only by the engine.
class RowValues {
public:
    struct Value {
        enum class Kind { Null, Integer, Real, Text, Bytes } kind;
        qint64 integer;
        double real;
        size_t offset;
        size_t length;
    };

    // Leaves `count` null values and no text.
    void reset(size_t count);
    size_t size() const { return values_.size(); }
    const Value& operator[](size_t i) const { return values_[i]; }
    // The text of a text value; it stays valid until text is next added. An
    // empty text still points somewhere: a null pointer reads as null.
    const char16_t* text(const Value& v) const { return v.length ? text_.data() + v.offset : u""; }

    void setNull(size_t i) { values_[i] = Value{Value::Kind::Null, 0, 0, 0, 0}; }
    void setInteger(size_t i, qint64 n) { values_[i] = Value{Value::Kind::Integer, n, 0, 0, 0}; }
    void setReal(size_t i, double r) { values_[i] = Value{Value::Kind::Real, 0, r, 0, 0}; }
    void setText(size_t i, QStringView text);
    // The bytes of a bytes value, valid until the values are reset.
    const char* bytes(const Value& v) const { return bytes_[v.offset].constData(); }
    void setBytes(size_t i, const QByteArray& bytes);
    // Text, an integer, a real, bytes or null as the variant holds it;
    // anything else as its text.
    void set(size_t i, const QVariant& value);
    QVariant variant(size_t i) const;
    // Lets go of the bytes held, once the row is written.
    void releaseBytes() { bytes_.clear(); }

private:
    std::vector<Value> values_;
    std::vector<char16_t> text_;
    std::vector<QByteArray> bytes_;
};
