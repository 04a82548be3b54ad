#pragma once

#include <QTextEdit>

// A read-only rich-text view with scroll bars that holds the built-in
// explanation and shows a rich-text file handed to it by name.
class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Shows the rich-text file at the path; when it is missing, unreadable or
    // not rich text, the built-in text shows instead. False in that case.
    bool SetFileName(const QString& path);
    const QString& FileName() const { return fileName_; }

private:
    void showBuiltIn();
    QString fileName_;
};
