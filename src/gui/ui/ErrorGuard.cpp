/*
 * Turns exceptions into message boxes: run catches whatever a handler throws and passes it to
 * show, which rethrows it to pick a text by type.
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
    QString description;
    try {
        std::rethrow_exception(error);
    } catch (const AppError& e) {
        description = e.description();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise take it and show
        // what() instead.
        description = QStringLiteral("メモリが不足しています。");
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("予期しないエラーが発生しました。");
    }
    MessageBox::information(parent, description);
}

} // namespace ErrorGuard
