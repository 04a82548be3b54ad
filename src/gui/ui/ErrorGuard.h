#pragma once

#include <exception>
#include <functional>

class QWidget;

// An error that escapes an event handler never ends the program: its
// description is shown in an information box and the program goes on.
namespace ErrorGuard {

void run(QWidget* parent, const std::function<void()>& handler);
void show(QWidget* parent, const std::exception_ptr& error);

} // namespace ErrorGuard
