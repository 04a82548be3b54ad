#pragma once

#include "import/Refresh.h"

#include <QList>
#include <QUrl>
#include <memory>

class QProgressDialog;
class QWidget;

// The main window as the refresh sees it: a refresh session whose questions
// and messages are the window's boxes and whose work shows the hourglass.
class RefreshHost : public RefreshSession {
public:
    RefreshHost();
    ~RefreshHost() override;
    virtual QWidget* window() = 0;
    bool ask(const QString& question) override;
    bool askDefaultNo(const QString& question) override;
    bool confirmFile(const QString& fileName) override;
    void tell(const QString& message) override;
    // The hourglass; the steps in a progress window over the main window,
    // which the end of the work closes.
    void working(bool busy) override;
    void step(const QString& what, int index, int count) override;

private:
    std::unique_ptr<QProgressDialog> progress_;
};

// The refresh of the menu item Dbｾｯﾄ: the chooser, then the refresh of the
// file confirmed in it (refreshFromFile).
void runRefresh(RefreshHost& host);

// The same refresh from a postal file wherever it is, read there and neither
// moved nor copied: chosen in the desktop's file dialog, which opens in the
// folder of the file chosen last (else the download directory), or dropped
// onto the main window. The chooser's question naming the file comes once
// the file is known to be a postal file, and a summary ends it; a drop of
// anything but one zip or CSV file is refused with a box.
void runRefreshFromFileDialog(RefreshHost& host);
void runRefreshOfDropped(RefreshHost& host, const QList<QUrl>& urls);

// The refresh of the whole country from the national files in the directory
// (refreshNational).
void runRefreshNational(RefreshHost& host, const QString& directory);
