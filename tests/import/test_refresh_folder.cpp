// The folder in which the refresh's file dialog opens, with the user's
// settings, home and download directory in a temporary directory.

#include "import/RefreshFolder.h"

#include "base/UserSettings.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fixture object of its own, and so a fresh directory and an empty configuration.
// The environment belongs to the whole process, so it is put back after each test.
class Folder : public testing::Test {
protected:
    void SetUp() override {
        // This path is for QSettings; the XDG_CONFIG_HOME set below is where Qt looks for
        // user-dirs.dirs. Both name the same directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path("config"));
        for (const char* name : {"config", "home"})
            QDir().mkpath(path(name));
        qputenv("HOME", path("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
    }
    void TearDown() override {
        qputenv("HOME", home_);
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing. Putting back a null value would leave the variable set, so it
        // is removed instead.
        if (configHome_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome_);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // The download directory as the desktop names it in user-dirs.dirs.
    void downloadsAt(const char* name) {
        QFile dirs(path("config") + QStringLiteral("/user-dirs.dirs"));
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // $HOME is written as it stands, for the reader of the file to expand. The file is closed
        // when `dirs` goes out of scope, before the test asks for the folder.
        dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/" + QByteArray(name) + "\"\n");
    }

    QTemporaryDir dir;
    // Member initializers run before SetUp, so these two hold the values from outside the test.
    QByteArray home_ = qgetenv("HOME");
    QByteArray configHome_ = qgetenv("XDG_CONFIG_HOME");
};

TEST_F(Folder, TheDownloadDirectoryWhileNoFileWasChosen) {
    downloadsAt("ダウンロード");
    EXPECT_EQ(RefreshFolder::start(), path("home")) << "the directory is not there yet";
    QDir().mkpath(path("home/ダウンロード"));
    EXPECT_EQ(RefreshFolder::start(), path("home/ダウンロード"));
}

TEST_F(Folder, WithoutADownloadDirectoryTheHome) {
    EXPECT_EQ(RefreshFolder::start(), path("home")) << "~/Downloads is not there";
    QDir().mkpath(path("home/Downloads"));
    EXPECT_EQ(RefreshFolder::start(), path("home/Downloads")) << "Qt's default for it";
}

TEST_F(Folder, TheFolderOfTheFileChosenLastWhileItIsThere) {
    QDir().mkpath(path("home/Downloads"));
    QDir().mkpath(path("郵便 データ/2026"));
    RefreshFolder::remember(path("郵便 データ/2026/utf_ken_all.zip"));
    EXPECT_EQ(RefreshFolder::start(), path("郵便 データ/2026"));
    // A new UserSettings object is asked, so the folder must have reached the settings and not
    // just a variable in the process.
    EXPECT_EQ(UserSettings().value("Refresh/folder").toString(), path("郵便 データ/2026"))
        << "kept in the user's settings for the next start";
    QDir(path("郵便 データ")).removeRecursively();
    EXPECT_EQ(RefreshFolder::start(), path("home/Downloads"));
}

} // namespace
