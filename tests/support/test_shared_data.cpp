// A test that needs a file of ../shared/data which is not there: skipped with
// the file's name on a developer's machine, failed on CI.

#include "support/SharedData.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// How the probe ended, and its standard output and error merged into one text.
struct ProbeRun {
    bool passed;
    QString output;
};

// Runs the probe program in a copy of this process's environment in which CI is as the case wants
// it. The inherited CI is removed first, so the cases give the same result on a CI machine.
ProbeRun runProbe(const QString& ci) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CI"));
    // Tests for null, not empty, so that an empty value is still set.
    if (!ci.isNull())
        env.insert(QStringLiteral("CI"), ci);
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(SHARED_DATA_PROBE), {});
    EXPECT_TRUE(probe.waitForFinished(30000));
    // GoogleTest exits with 0 when tests are skipped, so a skipped probe counts as passed; a crash
    // doesn't.
    return {probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
            QString::fromUtf8(probe.readAll())};
}

struct Case {
    const char* name;
    QString ci; // null: CI is not set
    bool passes;
    const char* verdict;
};

// GoogleTest calls this to print the parameter, which gives the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MissingSharedFile : public testing::TestWithParam<Case> {};

const Case cases[] = {
    {"without_ci_it_is_skipped", QString(), true, "[  SKIPPED ]"},
    {"with_ci_empty_it_is_skipped", QStringLiteral(""), true, "[  SKIPPED ]"},
    {"with_ci_set_it_fails", QStringLiteral("true"), false, "[  FAILED  ]"},
};

TEST_P(MissingSharedFile, NamesTheFile) {
    const ProbeRun run = runProbe(GetParam().ci);
    EXPECT_EQ(run.passed, GetParam().passes) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QString::fromLatin1(GetParam().verdict)))
        << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("shared/data/ken_all-1999-01.zip")))
        << qPrintable(run.output);
    // The probe prints these words just after NEED_SHARED_FILE, so finding them would mean that
    // the macro let the test run on.
    EXPECT_FALSE(run.output.contains(QStringLiteral("went on without"))) << "the test stops";
}

INSTANTIATE_TEST_SUITE_P(SharedData, MissingSharedFile, testing::ValuesIn(cases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
