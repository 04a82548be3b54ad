/*
 * Runs an action and turns an AppError it throws into a value that tests can compare; an exception
 * of another type passes through to the caller.
 */
#include "support/Failure.h"

#include "base/AppError.h"

#include <gtest/gtest.h>

Failure failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

int errorNumber(const std::function<void()>& action) {
    const Failure failure = failureOf(action);
    EXPECT_TRUE(failure.number == 0 || !failure.description.isEmpty())
        << "error " << failure.number << " says nothing";
    return failure.number;
}
