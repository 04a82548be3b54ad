#include "gui/ui/ListBox.h"

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Each line keeps its own width and is never shortened with "…": a line
    // longer than the first, or than the list, is shown whole by scrolling.
    setTextElideMode(Qt::ElideNone);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (changingFromCode_ == 0 && ListIndex() >= 0)
            emit Click();
    });
}

int ListBox::ListIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString ListBox::Text() const {
    const int index = ListIndex();
    return index < 0 ? QString() : item(index)->text();
}

QString ListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::AddItem(const QString& text) {
    ++changingFromCode_;
    addItem(text);
    --changingFromCode_;
}

void ListBox::SetItemData(int index, int value) {
    if (QListWidgetItem* it = item(index))
        it->setData(Qt::UserRole, value);
}

int ListBox::ItemData(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void ListBox::Clear() {
    ++changingFromCode_;
    clear();
    --changingFromCode_;
}

// A click never takes the selection away, as Ctrl+click or Ctrl+Space would:
// an item once chosen stays chosen until another is.
QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        flags =
            index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return flags;
}
