#pragma once

#include <QVariant>

// Which of the engine's kinds of value a variant holds.
namespace VariantKinds {

inline bool isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

inline bool isReal(const QVariant& v) {
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

inline bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

} // namespace VariantKinds
