/*
 * Fills the document with either a file or the built-in text, and puts the cursor at the start
 * after each load so that the view begins at the top.
 */
#include "gui/viewer/RichTextBox.h"

#include "base/FileNames.h"
#include "gui/ui/Fonts.h"
#include "rtf/BuiltInText.h"
#include "rtf/RtfReader.h"

#include <QFile>

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent) {
    setReadOnly(true);
    setFont(Fonts::msPGothicFont(9));
    document()->setDefaultFont(font());
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
    showBuiltIn();
}

void RichTextBox::showBuiltIn() {
    RtfReader::read(builtInExplanation(), *document());
    moveCursor(QTextCursor::Start);
}

bool RichTextBox::SetFileName(const QString& path) {
    // The name is kept even when the load fails, so FileName() can name a file that is not the
    // text on view.
    fileName_ = path;
    QFile file(FileNames::resolve(path));
    // The size is tested before the read, so a file over the limit is refused whole instead of
    // being shown cut off at maxBytes.
    if (file.open(QIODevice::ReadOnly) && file.size() <= RtfReader::maxBytes &&
        RtfReader::read(file.read(RtfReader::maxBytes), *document())) {
        moveCursor(QTextCursor::Start);
        return true;
    }
    showBuiltIn();
    return false;
}
