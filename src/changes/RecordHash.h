#pragma once

#include <QStringView>
#include <cstdint>
#include <initializer_list>

// A 64-bit hash of texts that is the same in every build and on every
// machine, since hashes of it are kept in the database (MurmurHash64A over
// the UTF-16 units). Each text is hashed with its length, seeded by the hash
// before it, so that texts cut elsewhere hash otherwise.
uint64_t recordHash(uint64_t seed, std::initializer_list<QStringView> texts);
// The same of bytes.
uint64_t bytesHash(uint64_t seed, const void* bytes, size_t length);
