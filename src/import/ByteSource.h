#pragma once

#include <cstddef>

// Where the input channel reads its bytes from: a file, or a member of a zip
// archive inflated as it is read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into data and returns how many it read, 0 only at
    // the end. A failure is an AppError that names the file.
    virtual size_t read(char* data, size_t size) = 0;
};
