#pragma once

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// A 64-bit hash of texts that is the same in every build and on every
// little-endian machine, since hashes of it are kept in the database: the
// texts' bytes (UTF-16 units for a text) are taken 8 at a time, each text
// after its length, so that texts cut elsewhere hash otherwise, and the
// whole is mixed once at the end (the finalizer of MurmurHash3).
uint64_t recordHash(uint64_t seed, std::initializer_list<QStringView> texts);
// The same of bytes.
uint64_t bytesHash(uint64_t seed, const void* bytes, size_t length);
