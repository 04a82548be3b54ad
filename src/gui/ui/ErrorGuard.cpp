/*
 * Runs a handler and turns whatever it throws, of any type, into an information box instead of
 * passing it on.
 */
#include "gui/ui/ErrorGuard.h"

#include "base/AppError.h"
#include "gui/ui/MessageBox.h"

namespace ErrorGuard {

void run(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        show(parent, std::current_exception());
    }
}

void show(QWidget* parent, const std::exception_ptr& error) {
    MessageBox::information(parent, describeError(error));
}

} // namespace ErrorGuard
