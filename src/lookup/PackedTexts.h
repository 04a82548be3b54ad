#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// Entries of a lookup with their texts packed: Entry is a struct whose first
// member, a uint32_t, is where its texts start, and whose other members hold
// their lengths (PackedTexts::shortLength) and whatever else it keeps.
template <class Entry> class PackedEntries {
public:
    // Adds the entry with its texts, which start where its first member says.
    void add(Entry entry, std::initializer_list<QStringView> texts) {
        entry.text = texts_.append(texts);
        entries_.push_back(entry);
    }
    size_t size() const { return entries_.size(); }
    const Entry& operator[](size_t item) const { return entries_[item]; }
    // The units of the item's texts from `from` on, `length` of them.
    QStringView text(size_t item, qsizetype from, qsizetype length) const {
        return texts_.view(entries_[item].text + from, length);
    }
    // Gives back the room held beyond the entries and their texts, once all
    // are in.
    void shrink() {
        texts_.squeeze();
        entries_.shrink_to_fit();
    }

private:
    std::vector<Entry> entries_;
    PackedTexts texts_;
};
