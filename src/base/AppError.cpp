/*
 * Keeps a UTF-8 copy of the description, so that what() returns a pointer that lasts as long as
 * the error.
 */
#include "base/AppError.h"

#include <utility>

AppError::AppError(int number, QString description)
    : number_(number)
    , description_(std::move(description))
    , utf8_(description_.toUtf8()) {}
