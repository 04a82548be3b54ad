/*
 * Holds an error's text in UTF-16 and UTF-8, and turns a caught exception into text for the user.
 */
#include "base/AppError.h"

#include <new>
#include <utility>

AppError::AppError(int number, QString description)
    : number_(number)
    , description_(std::move(description))
    , utf8_(description_.toUtf8()) {}

QString describeError(const std::exception_ptr& error) {
    try {
        // Rethrowing lets the catch clauses tell the type, so the pointer must not be null.
        // std::exception stays after the two types derived from it, or it would take theirs.
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        return e.description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("メモリが不足しています。");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("予期しないエラーが発生しました。");
    }
}
