#pragma once

#include <QDialog>

class RichTextBox;

// The explanation window: a sizable window whose rich-text view fills it,
// showing Zanfirel.rtf of the working directory.
class TextForm : public QDialog {
    Q_OBJECT

public:
    // Creates the window afresh, shows it modally and returns once it closed.
    static void showModal(QWidget* parent);

    explicit TextForm(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();

    RichTextBox* RichTextBox1;
};
