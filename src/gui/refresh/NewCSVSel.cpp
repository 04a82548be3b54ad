#include "gui/refresh/NewCSVSel.h"

#include "base/FileNames.h"
#include "base/PostalFilePatterns.h"
#include "gui/ui/ErrorGuard.h"
#include "gui/ui/Fonts.h"
#include "gui/ui/MessageBox.h"
#include "gui/ui/Twips.h"
#include "import/SelectedCSV.h"

#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>

namespace {

std::function<void(NewCSVSel&)>& testHook() {
    static std::function<void(NewCSVSel&)> hook;
    return hook;
}

const QString caption = QStringLiteral("最新指定");

} // namespace

void NewCSVSel::setTestHook(std::function<void(NewCSVSel&)> hook) {
    testHook() = std::move(hook);
}

void NewCSVSel::showModal(QWidget* parent) {
    NewCSVSel chooser(parent);
    // The hook runs synchronously and the chooser is a local, so a hook must not keep the
    // reference after it returns.
    if (testHook()) {
        chooser.show();
        testHook()(chooser);
        return;
    }
    chooser.exec();
}

NewCSVSel::NewCSVSel(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const qreal dpi = Twips::logicalDpi(this);
    const QRect area = Twips::toPixels(1140, 1515, 2955, 2850, dpi);
    setFixedSize(area.size());
    setGeometry(area);
    // The labels in the list's family, so that the window is written in one
    // font; the list at its own size.
    setFont(Fonts::msPGothicFont(9));

    auto* label1 = new QLabel(QStringLiteral("ダウンロードCSVファイル"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(Twips::toPixels(120, 90, 2415, 225, dpi));

    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(Twips::toPixels(90, 360, 2685, 1740, dpi));
    File1->setFont(Fonts::msPGothicFont(12));
    File1->setAccessibleName(label1->text());

    auto* label2 = new QLabel(
        QStringLiteral("DBに作成するファイルを選んでダブルクリックしてください。"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    // The instruction takes the width and the height the window has below
    // the list, which its two or three lines need whole in a Japanese font;
    // its place in the layout is too small for them.
    label2->setGeometry(Twips::toPixels(120, 2130, 2955 - 120 - 60, 2850 - 2130 - 15, dpi));
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label2->setWordWrap(true);

    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this] { ErrorGuard::run(this, [this] { File1_DblClick(); }); });
    // Enter on the selected file asks as a double-click does, for the user
    // without a mouse.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), File1);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this,
                [this] { ErrorGuard::run(this, [this] { File1_DblClick(); }); });
    }
    Form_Load();
    File1->setFocus();
}

// Each showing starts with no file confirmed and the directory as it is now.
// The directory is read by its relative name, which reaches it also where its
// absolute name is no valid UTF-8.
void NewCSVSel::Form_Load() {
    SelectedCSV() = QString();
    QStringList names;
    // Hidden files stay hidden, as in the desktop's own lists.
    for (const QString& name : FileNames::readableFiles(QStringLiteral(".")))
        if (!name.startsWith(u'.') && PostalFilePatterns::matches(name))
            names << name;
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    File1->addItems(names);
}

void NewCSVSel::File1_DblClick() {
    const QListWidgetItem* item = File1->currentItem();
    // Enter can arrive with no current item, for example when the list is empty.
    if (!item)
        return;
    const QString name = item->text();
    // On No the chooser stays open, so another file can be picked.
    if (confirm(this, name)) {
        SelectedCSV() = name;
        accept();
    }
}

bool NewCSVSel::confirm(QWidget* parent, const QString& fileName) {
    return MessageBox::question(parent,
                                QStringLiteral("ファイル ") + fileName +
                                    QStringLiteral(" で最新に更新します。"),
                                caption) == MessageBox::Yes;
}
