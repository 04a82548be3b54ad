#include "address/OfficeChoice.h"

#include "address/AddressFold.h"
#include "address/AddressWords.h"
#include "address/SharedName.h"

#include <algorithm>

namespace {

using Office = AddressIndex::Office;

// The offices of a town as the address sees them: those there, those at its
// very numbers, and the one whose name the text gives most of.
struct OfficesThere {
    const Office* named = nullptr;
    qsizetype namedLength = 0;
    // Another office's name shares as much with the text.
    bool tie = false;
    std::vector<const Office*> there;
    std::vector<const Office*> same;
};

bool atNumbers(const Office& o, const AddressNumbers& n, const QString& text) {
    return o.numbers.size() <= n.numbers.size() &&
           std::equal(o.numbers.begin(), o.numbers.end(), n.numbers.begin()) &&
           (o.restText.isEmpty() || text.contains(o.restText));
}

OfficesThere officesThere(const AddressIndex& index, uint32_t town, const AddressNumbers& n,
                          const QString& text) {
    OfficesThere t;
    for (const Office& o : index.offices(town)) {
        if (!atNumbers(o, n, text)) {
            // The text that gives an office's whole name in its town names it,
            // though it writes the numbers otherwise (田向3丁目1-1 for 字毘沙門平1).
            if (o.name.size() >= 4 && text.contains(o.name) && o.name.size() > t.namedLength) {
                t.named = &o;
                t.namedLength = o.name.size();
                t.there.push_back(&o);
            }
            continue;
        }
        t.there.push_back(&o);
        // An office at the town alone (不老町) is at an address of no numbers;
        // one whose address gives fewer numbers is at it when the text gives
        // the rest of its address too (2丁目JRタワーオフィスプラザさっぽろ8F).
        if (o.numbers.size() == n.numbers.size() ||
            (o.restText.size() >= 4 && text.contains(o.restText)))
            t.same.push_back(&o);
        // The name as the text gives it apart from the office's own address:
        // a building named for the office (ＺＯＺＯＢＡＳＥつくば) or sharing
        // a word with its name (札幌センタービル, 消防試験研究センター) names
        // no office, unless the office is the building (仙台マークワン).
        const QString apart =
            o.restText.isEmpty() || o.restText == o.name ? text : QString(text).remove(o.restText);
        const qsizetype length = sharedNameLength(o.name, apart);
        t.tie = t.tie || (length > 0 && length == t.namedLength);
        if (length > t.namedLength) {
            t.named = &o;
            t.namedLength = length;
            t.tie = false;
        }
    }
    return t;
}

// Whether an address of no lot (南一条西3丁目) is a block that holds other
// offices at lots of their own, as a city's centre does: the one at the
// block alone is then no likelier than they.
bool blockOfOthers(const AddressIndex& index, uint32_t town, const AddressNumbers& n,
                   const Office& at) {
    if (!n.banchi().empty())
        return false;
    for (const Office& o : index.offices(town))
        if (&o != &at && o.numbers.size() > n.numbers.size() &&
            agreeAsFarAsWritten(o.numbers, n.numbers))
            return true;
    return false;
}

// Whether the text gives the office's whole name only as the place of
// someone else: its premises or building, or a floor of it.
bool namedOnlyAsAPlace(const QString& text, const QString& name) {
    bool found = false;
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        found = true;
        const QStringView after = QStringView(text).sliced(at + name.size());
        const bool place =
            (!after.isEmpty() && AddressFold::isDigit(after.front())) ||
            std::any_of(std::begin(AddressWords::placeOfName), std::end(AddressWords::placeOfName),
                        [&](std::u16string_view word) { return after.startsWith(word); });
        if (!place)
            return false;
    }
    return found;
}

} // namespace

std::optional<OfficeChoice> chooseOffice(const AddressIndex& index, uint32_t town,
                                         const AddressNumbers& n, const QString& text) {
    const OfficesThere t = officesThere(index, town, n, text);
    const Office* named = t.named;
    bool sure = named && !t.tie && (t.namedLength == named->name.size() || t.there.size() == 1) &&
                (named->name == named->restText || !namedOnlyAsAPlace(text, named->name));
    // An office named only by a part of its name needs its numbers, or
    // the rest of its address (字東谷).
    if (named && named->numbers.empty() && named->restText.isEmpty() &&
        t.namedLength < named->name.size())
        named = nullptr;
    // The one office at the address's numbers comes first, its code being
    // delivered there too, but needs a look when the text names no office:
    // others of no code of their own may be at that address. Not so where
    // the text gives no lot (南一条西3丁目 holds a whole block of offices
    // and shops), nor for a tower's tenant.
    if (!named && t.same.size() == 1 && !t.same.front()->towerTenant &&
        !blockOfOthers(index, town, n, *t.same.front())) {
        named = t.same.front();
        sure = false;
    }
    if (!named)
        return std::nullopt;
    return OfficeChoice{named->item, sure, t.named == named && t.namedLength == named->name.size(),
                        sure ? QStringLiteral("事業所") : QStringLiteral("同じ住所の事業所")};
}

std::vector<uint32_t> officesAt(const AddressIndex& index, uint32_t town, const AddressNumbers& n,
                                const QString& text) {
    std::vector<uint32_t> found;
    for (const Office& o : index.offices(town)) {
        const bool atNumbers = agreeAsFarAsWritten(o.numbers, n.numbers);
        // Offices at the town alone, or at a part of it that the text gives.
        const bool atTown = o.numbers.empty() && n.numbers.empty() &&
                            (o.restText.isEmpty() || text.contains(o.restText));
        if (atNumbers || atTown)
            found.push_back(o.item);
    }
    return found;
}

std::vector<uint32_t> officesNamed(const AddressIndex& index, const AddressIndex::City& city,
                                   const QString& text) {
    std::vector<uint32_t> found;
    if (text.isEmpty())
        return found;
    for (uint32_t o : city.offices) {
        const Office& office = index.office(o);
        if (office.name.size() >= 4 && text.contains(office.name))
            found.push_back(office.item);
    }
    return found;
}

std::vector<uint32_t> corporationsNamed(const AddressIndex& index, uint32_t town,
                                        const QString& text, const QString& townName,
                                        const QString& cityName) {
    std::vector<uint32_t> found;
    if (text.isEmpty())
        return found;
    QString plain;
    for (const Office& o : index.offices(town)) {
        if (o.corporation.isEmpty())
            continue;
        if (plain.isEmpty())
            plain = withoutPlaceNames(text, townName, cityName);
        if (sharedNameLength(o.corporation, plain) >= 6)
            found.push_back(o.item);
    }
    return found;
}
