/*
 * Asks for one file to open, through Qt's static dialog or, when set, a hook that answers in its
 * place.
 */
#include "gui/ui/FileDialog.h"

#include <QFileDialog>

namespace FileDialog {

namespace {

std::function<QString(const Request&)>& testHook() {
    static std::function<QString(const Request&)> hook;
    return hook;
}

} // namespace

void setTestHook(std::function<QString(const Request&)> hook) {
    testHook() = std::move(hook);
}

QString openFile(QWidget* parent, const Request& request) {
    if (testHook())
        return testHook()(request);
    // Qt expects the filters in one string, separated by ";;".
    return QFileDialog::getOpenFileName(parent, request.caption, request.directory,
                                        request.filters.join(QStringLiteral(";;")), nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

} // namespace FileDialog
