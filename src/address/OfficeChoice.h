#pragma once

#include "address/AddressIndex.h"
#include "address/AddressNumbers.h"

#include <QString>
#include <optional>
#include <vector>

// The offices with codes of their own at an address: which one the text
// names or the numbers place, and the others it may mean. `text` is what the
// address says besides its town and numbers' units, folded, without 字.
struct OfficeChoice {
    // The office's item among the lookup's offices.
    uint32_t office = 0;
    // Whether the text decides it: it names the office (its whole name, or
    // a part of it where no other office is there).
    bool sure = false;
    // Whether the text gives the office's whole name.
    bool wholeName = false;
    QString how;
};

// The office at the address's numbers (or at the part of them that the
// office's address gives) whose name the text gives, or, needing a look, the
// one office at its numbers; none where the text names none and several are
// there.
std::optional<OfficeChoice> chooseOffice(const AddressIndex& index, uint32_t town,
                                         const AddressNumbers& n, const QString& text);

// Offices at the address's numbers, or at numbers that begin or end with
// them, or at the town alone for an address of no numbers, that the text
// does not decide between.
std::vector<uint32_t> officesAt(const AddressIndex& index, uint32_t town, const AddressNumbers& n,
                                const QString& text);

// Offices of the city at other addresses whose whole name the text gives (a
// campus of a university whose code is its head office's).
std::vector<uint32_t> officesNamed(const AddressIndex& index, const AddressIndex::City& city,
                                   const QString& text);

// Offices of the town of a corporation (a hospital group, a university) that
// the text names a place of: six characters in a row of its name, apart
// from the town's and the city's, which many names hold.
std::vector<uint32_t> corporationsNamed(const AddressIndex& index, uint32_t town,
                                        const QString& text, const QString& townName,
                                        const QString& cityName);
