#pragma once

#include <chrono>
#include <functional>

// How long a reader waits for a lock another process holds on the file, and
// whom it tells as it begins to wait. Once a refresh's pages spill from its
// cache it holds the file for the rest of its transaction, seconds on a slow
// disk: a reader waits for it, and then reads the refreshed data.
struct LockWait {
    std::chrono::milliseconds longest{60000};
    // Called once, when the lock is first met; may be empty.
    std::function<void()> waiting;
};
