#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QListWidgetItem;

// The chooser of the downloaded postal file: the *.csv and *.zip files of the
// working directory, whatever the case of their names. A file is confirmed
// only by a double-click or Enter and Yes to the question; the result is
// SelectedCSV.
class NewCSVSel : public QDialog {
    Q_OBJECT

public:
    // Creates the chooser afresh, shows it modally and returns once it has
    // closed; SelectedCSV then holds the confirmed name or "".
    static void showModal(QWidget* parent);

    // With a hook set, showModal does not wait for a user: it hands the
    // created, shown chooser to the hook, which acts on it as a user would.
    static void setTestHook(std::function<void(NewCSVSel&)> hook);

    // The question that names a file to refresh from, as the chooser asks it;
    // true for Yes. A file chosen anywhere else is asked about the same way.
    static bool confirm(QWidget* parent, const QString& fileName);

    explicit NewCSVSel(QWidget* parent = nullptr);

    void File1_DblClick();

private:
    void Form_Load();

    QListWidget* File1;
};
