#include "gui/viewer/TextForm.h"

#include "base/DatabaseFiles.h"
#include "base/PathRule.h"
#include "gui/ui/Twips.h"
#include "gui/viewer/RichTextBox.h"

#include <QWindow>

TextForm::TextForm(QWidget* parent)
    : QDialog(parent) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);
    const qreal dpi = Twips::logicalDpi(this);
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAccessibleName(QStringLiteral("説明"));
    RichTextBox1->setGeometry(Twips::toPixels(0, 0, 5535, 4095, dpi));
    setGeometry(Twips::toPixels(1140, 1515, 6495, 4665, dpi));
    Form_Load();
}

void TextForm::showModal(QWidget* parent) {
    TextForm form(parent);
    form.exec();
}

void TextForm::Form_Load() {
    setWindowTitle(QStringLiteral("説  明"));
    RichTextBox1->SetFileName(PathRule::testedPath(DatabaseFiles::explanation()));
}

// The view keeps 100 twips less than the window's outer width and 400 less than
// its outer height, and never reaches past the client area, where a thick
// frame would hide its scroll bars; a window smaller than that leaves it at no
// size at all.
void TextForm::Form_Resize() {
    const qreal dpi = Twips::logicalDpi(this);
    const QSize outer = frameGeometry().size();
    const int height = qBound(0, outer.height() - Twips::toPixels(400, dpi), this->height());
    const int width = qBound(0, outer.width() - Twips::toPixels(100, dpi), this->width());
    RichTextBox1->setGeometry(0, 0, width, height);
}

void TextForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Form_Resize();
}

// A window manager gives the window its frame after the show, and tells no
// resize of it: the view is sized again when the window is exposed, by then
// within its frame.
void TextForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    windowHandle()->installEventFilter(this);
    Form_Resize();
}

bool TextForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        Form_Resize();
    return QDialog::eventFilter(watched, event);
}
