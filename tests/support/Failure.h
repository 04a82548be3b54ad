#pragma once

#include <QString>
#include <functional>

// What an action's error said; number 0 and no description when it threw none.
struct Failure {
    int number = 0;
    QString description;
};

// Runs the action and catches the program's error it throws.
Failure failureOf(const std::function<void()>& action);
// The number of the error the action throws, 0 when none; an error without a
// description fails the test, since every error must say what went wrong.
int errorNumber(const std::function<void()>& action);
