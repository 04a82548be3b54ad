#pragma once

#include <QListWidget>

// An unsorted single-selection list whose items carry an integer as item data.
// It emits Click when the user selects an item with the mouse or the keys;
// clearing or filling it from code, and the focus arriving, emit nothing.
class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int ListIndex() const;
    // The text of the selected item, or "" when none is selected.
    QString Text() const;
    int ListCount() const { return count(); }
    QString List(int index) const;
    void AddItem(const QString& text);
    // The index of the item added last.
    int NewIndex() const { return count() - 1; }
    void SetItemData(int index, int value);
    int ItemData(int index) const;
    void Clear();

signals:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    int changingFromCode_ = 0;
};
