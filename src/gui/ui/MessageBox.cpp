/*
 * Builds the program's boxes and turns the button pressed into Yes or No. The functions that show
 * a box look first at one shared hook: when it is set, it receives a Shown record and no box is
 * made. Otherwise a make function builds the box, which runs modally and is destroyed on return.
 */
#include "gui/ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace MessageBox {

namespace {

// A local static is made on first use, so a hook can be set even while other files' globals are
// being initialised.
std::function<int(const Shown&)>& testHook() {
    static std::function<int(const Shown&)> hook;
    return hook;
}

QString titleOrDefault(const QString& title) {
    return title.isEmpty() ? applicationTitle : title;
}

} // namespace

void setTestHook(std::function<int(const Shown&)> hook) {
    testHook() = std::move(hook);
}

std::unique_ptr<QMessageBox> makeQuestionBox(QWidget* parent, const QString& text,
                                             const QString& title, bool defaultNo) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, titleOrDefault(title), text,
                                             QMessageBox::NoButton, parent);
    QPushButton* yes = box->addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box->addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    box->setDefaultButton(defaultNo ? no : yes);
    // Escape or closing the window counts as No, also where Yes is the default.
    box->setEscapeButton(no);
    return box;
}

std::unique_ptr<QMessageBox> makeInformationBox(QWidget* parent, const QString& text,
                                                const QString& title) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, titleOrDefault(title), text,
                                             QMessageBox::NoButton, parent);
    box->setDefaultButton(box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    return box;
}

int question(QWidget* parent, const QString& text, const QString& title) {
    if (testHook())
        return testHook()({true, text, titleOrDefault(title)});
    const auto box = makeQuestionBox(parent, text, title);
    box->exec();
    // Yes is the default button here, so comparing with it is enough; with defaultNo the same test
    // would turn the answers round.
    return box->clickedButton() == box->defaultButton() ? Yes : No;
}

int questionDefaultNo(QWidget* parent, const QString& text, const QString& title) {
    if (testHook())
        return testHook()({true, text, titleOrDefault(title), true});
    const auto box = makeQuestionBox(parent, text, title, true);
    box->exec();
    // The default is No here, so the button's role decides; no clicked button at all also gives
    // No.
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::YesRole
               ? Yes
               : No;
}

void information(QWidget* parent, const QString& text, const QString& title) {
    if (testHook()) {
        // The hook's answer is dropped, as there is nothing to choose.
        testHook()({false, text, titleOrDefault(title)});
        return;
    }
    makeInformationBox(parent, text, title)->exec();
}

} // namespace MessageBox
