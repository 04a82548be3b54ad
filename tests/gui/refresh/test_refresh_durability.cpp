// The order in which a real refresh process syncs and renames the database
// files, as the kernel sees it: every file is on disk before it is renamed into
// place, and the directory is synced after each rename, so that a power cut at
// any moment finds a complete database under one of the names.

#include "support/Cp932Text.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The calls of the trace that concern the database files and their directory,
// in order: "sync <name>" for an fsync or fdatasync of a file of the directory
// (the directory itself is "."), "rename <from> <to>" for a rename that
// succeeded.
QStringList callsOn(const QString& trace, const QString& directory) {
    static const QRegularExpression sync(R"re((?:fsync|fdatasync)\(\d+<([^>]*)>\)\s*=\s*0)re");
    static const QRegularExpression rename(
        R"re(rename(?:at2)?\((?:[^,]*, )?"([^"]*)", (?:[^,]*, )?"([^"]*)".*\)\s*=\s*0)re");
    // A file of the working directory is renamed by its name alone.
    auto name = [&](const QString& path) {
        if (path == directory)
            return QStringLiteral(".");
        if (!path.contains(u'/'))
            return path;
        return path.startsWith(directory + "/") ? path.mid(directory.size() + 1) : QString();
    };
    QStringList calls;
    for (const QString& line : trace.split('\n')) {
        if (const auto m = sync.match(line); m.hasMatch()) {
            if (const QString n = name(m.captured(1)); !n.isEmpty())
                calls << "sync " + n;
        } else if (const auto r = rename.match(line); r.hasMatch()) {
            calls << "rename " + name(r.captured(1)) + " " + name(r.captured(2));
        }
    }
    return calls;
}

TEST(RefreshDurability, EachRenameIsFollowedByASyncOfTheDirectory) {
    if (QProcess::execute("strace", {"-o", "/dev/null", "true"}) != 0)
        GTEST_SKIP() << "strace cannot trace here";
    WorkingTempDir dir;
    QTemporaryDir traceDir;
    TestDatabase::createDelivered(dir.file("Zanfirel.mdb"), "2020/01/01");
    TestDatabase::createDelivered(dir.file("Zanfirel.Bak"), "2019/01/01");
    TestFiles::write(dir.file("new.csv"),
                     Cp932Text::encode("27127,\"530  \",\"5300001\",\"ｵｵｻｶﾌ\",\"ｵｵｻｶｼｷﾀｸ\","
                                       "\"ｳﾒﾀﾞ\",\"大阪府\",\"大阪市北区\",\"梅田\","
                                       "0,0,0,0,0,0\r\n"));
    const QString trace = traceDir.filePath("trace.txt");
    QProcess p;
    // LeakSanitizer cannot run under ptrace: the traced driver leaves its leaks
    // to the tests that run it untraced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", (asan.isEmpty() ? asan : asan + ':') + "detect_leaks=0");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start("strace", {"-f", "-qq", "-y", "-e", "trace=fsync,fdatasync,rename,renameat2", "-o",
                       trace, REFRESH_DRIVER, "new.csv"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << "the refresh succeeds";

    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList calls = callsOn(text, QFileInfo(dir.path()).canonicalFilePath());
    const qsizetype firstRename = calls.indexOf(QRegularExpression("rename .*"));
    ASSERT_GE(firstRename, 0) << text.toStdString();
    EXPECT_EQ(calls.mid(firstRename), (QStringList{"rename Zanfirel.mdb Zanfirel.Bak", "sync .",
                                                   "rename Zanfirel.New Zanfirel.mdb", "sync ."}))
        << calls.join("\n").toStdString();
    EXPECT_TRUE(calls.mid(0, firstRename).contains("sync Zanfirel.New"))
        << "the compacted copy is on disk before it is renamed\n"
        << calls.join("\n").toStdString();
}

} // namespace
