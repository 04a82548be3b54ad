#pragma once

#include "changes/ChangeLog.h"
#include "db/Database.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// 更新の内容: what a refresh changed, the last one first and the earlier ones
// by their dates, grouped by prefecture and city with their counts, narrowed
// by a text typed (a code, a name or a reading, in any width), and saved as
// CSV. The database is read through a copy in memory made as the window
// opens, so that it never stands in the way of a refresh.
class ChangesWindow : public QDialog {
    Q_OBJECT

public:
    // Opens the window over the parent; a database that cannot be read is
    // told in a box and no window is shown.
    static void open(QWidget* parent, const QString& databasePath);

    ChangesWindow(Database snapshot, QWidget* parent = nullptr);
    ~ChangesWindow() override;

    QComboBox* refreshes() const { return refreshes_; }
    QLineEdit* search() const { return search_; }
    QTreeWidget* tree() const { return tree_; }
    QLabel* counts() const { return counts_; }
    // Asks where to save the changes shown, proposing a name in the user's
    // documents, and writes them there.
    void save();

    // With a hook set, no dialog shows: the hook gets the name proposed and
    // returns the file chosen, or "" for a cancel.
    static void setSaveHook(std::function<QString(const QString& proposed)> hook);

private:
    void entryChosen();
    void fill();

    Database snapshot_;
    std::vector<ChangeEntry> entries_;
    std::vector<DataChange> changes_;
    QComboBox* refreshes_;
    QLineEdit* search_;
    QLabel* counts_;
    QTreeWidget* tree_;
    QPushButton* save_;
};
