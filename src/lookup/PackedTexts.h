#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

// The texts of many entries kept one after the other in one string, each
// entry holding where its texts start and how long each one is: far less
// memory than a string for every text. A text is kept up to 65,535 units, so
// that its length fits 16 bits.
class PackedTexts {
public:
    // The length a text is kept at.
    static uint16_t shortLength(QStringView text) {
        return static_cast<uint16_t>(std::min<qsizetype>(text.size(), 0xFFFF));
    }

    // Appends the texts, each cut to its short length, and returns where the
    // first one starts.
    uint32_t append(std::initializer_list<QStringView> texts);
    // The units from `start` on, `length` of them.
    QStringView view(qsizetype start, qsizetype length) const {
        return QStringView(texts_).sliced(start, length);
    }
    // Gives back the room held beyond the texts, once all are in.
    void squeeze() { texts_.squeeze(); }

private:
    QString texts_;
};
