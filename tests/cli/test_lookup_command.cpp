// zanfirel-lookup as scripts meet it: its lines for codes and addresses in
// both formats, its exit statuses and its errors, and its standard input read
// from a pipe as it comes. On a copy of the delivered database, the data of
// the Kinki region with its offices.

#include "CommandRun.h"
#include "support/CaseName.h"
#include "support/Cp932Text.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own temporary directory with a copy of the database and an environment whose
// home lies in the same place, so that tests share no files.
class Command : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(ZANFIREL_DELIVERED_DB, database));
        env = commandEnvironment(dir.path());
    }
    // Puts --db in front of the arguments. Tests that need another database, or a faulty option,
    // call runCommand themselves.
    CommandRun run(QStringList arguments, const QByteArray& input = {}) {
        return runCommand(QStringList{"--db", database} + arguments, input, env);
    }

    // Must stay above `database`, whose initialiser asks it for a path.
    QTemporaryDir dir;
    const QString database = dir.filePath("Zanfirel.mdb");
    QProcessEnvironment env;
};

struct Case {
    const char* name;
    QStringList arguments;
    // The lines written, tabs between the fields.
    QStringList lines;
};

const QString sasaya =
    "604-0983\t京都府\t京都市中京区\t笹屋町\tｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ｻｻﾔﾁｮｳ\t"
    "麩屋町通竹屋町下る、麩屋町通夷川上る、竹屋町通麩屋町西入、竹屋町通麩屋町東入"
    "、竹屋町通御幸町西入、夷川通麩屋町西入、夷川通麩屋町東入\t郵便番号\tsure\t\t\t";
const QString office = "604-8580\t京都府\t京都市中京区\t車屋町通御池上ル塗師屋町３４４番地 "
                       "上原成商事　株式会社\tｳｴﾊﾗｾｲｼﾖｳｼﾞ ｶﾌﾞｼｷｶﾞｲｼﾔ";
// The office's address apart, at the end of its lines; a town leaves them empty.
const QString officeParts = "\t車屋町通御池上ル\t塗師屋町３４４番地\t上原成商事　株式会社";

class Lines : public Command, public testing::WithParamInterface<Case> {};

// The whole output is compared, so the order of the answers and the line feed after the last one
// count too.
TEST_P(Lines, AreTabSeparated) {
    const CommandRun r = run(GetParam().arguments);
    EXPECT_EQ(QString::fromUtf8(r.output), GetParam().lines.join('\n') + '\n') << r.errors.data();
}

INSTANTIATE_TEST_SUITE_P(
    Queries, Lines,
    testing::Values(
        Case{"Code", {"6040983"}, {"6040983\t" + sasaya}},
        Case{"CodeWrittenWithMarkAndDash", {"〒604-0983"}, {"〒604-0983\t" + sasaya}},
        Case{"CodeOfFullWidthDigits", {"６０４０９８３"}, {"６０４０９８３\t" + sasaya}},
        // Every town of the code, a line each, in the data's order.
        Case{"CodeOfSeveralTowns",
             {"5100863"},
             {"5100863\t510-0863\t三重県\t四日市市\t磯津\tﾐｴｹﾝ ﾖｯｶｲﾁｼ ｲｿﾂﾞ\t\t郵便番号\tsure\t\t\t",
              "5100863\t510-0863\t三重県\t四日市市\t大里町\tﾐｴｹﾝ ﾖｯｶｲﾁｼ "
              "ｵｵｻﾞﾄﾁｮｳ\t\t郵便番号\tsure\t\t\t",
              "5100863\t510-0863\t三重県\t四日市市\t塩浜\tﾐｴｹﾝ ﾖｯｶｲﾁｼ ｼｵﾊﾏ\t\t郵便番号\tsure\t\t\t",
              "5100863\t510-0863\t三重県\t四日市市\t塩浜栄町\tﾐｴｹﾝ ﾖｯｶｲﾁｼ "
              "ｼｵﾊﾏｻｶｴﾏﾁ\t\t郵便番号\tsure\t\t\t"}},
        Case{"CodeOfAnOffice",
             {"6048580"},
             {"6048580\t" + office + "\t事業所\t郵便番号\tsure" + officeParts}},
        Case{"Address",
             {"京都市中京区油小路通二条下る二条油小路町２８５"},
             {"京都市中京区油小路通二条下る二条油小路町２８５\t604-0051\t京都府\t京都市中京区\t"
              "二条油小路町	ｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ ﾆｼﾞｮｳｱﾌﾞﾗﾉｺｳｼﾞﾁｮｳ	住所から: "
              "町域	町域	sure			"}},
        // An office's own code is sure where the address names the office.
        Case{"AddressOfAnOffice",
             {"京都府京都市中京区車屋町通御池上ル塗師屋町３４４番地 上原成商事"},
             {"京都府京都市中京区車屋町通御池上ル塗師屋町３４４番地 上原成商事	" + office +
              "	住所から: 事業所	事業所	sure" + officeParts}},
        // The best candidate alone, needing a look.
        Case{"AddressThatDoesNotDecide",
             {"京都府京都市右京区西院笠目町6"},
             {"京都府京都市右京区西院笠目町6\t615-0058\t京都府\t京都市右京区\t西院笠目町\t"
              "ｷｮｳﾄﾌ ｷｮｳﾄｼｳｷｮｳｸ ｻｲｲﾝｶｻﾒﾁｮｳ\t住所から: 要確認 (同じ住所の事業所)\t"
              "同じ住所の事業所\tlook\t\t\t"}},
        Case{"CityWithoutATown",
             {"京都府京都市中京区"},
             {"京都府京都市中京区\t604-0000\t京都府\t京都市中京区\t\tｷｮｳﾄﾌ ｷｮｳﾄｼﾅｶｷﾞｮｳｸ\t"
              "住所から: 要確認 (町域が見つからない)\t町域が見つからない\tlook\t\t\t"}},
        // A query without an answer keeps its place.
        Case{"CodeNotInTheData",
             {"1000001", "6040983"},
             {"1000001\t\t\t\t\t\t\t該当する郵便番号がない\tnone\t\t\t", "6040983\t" + sasaya}},
        Case{"NoAddress",
             {"こんにちは"},
             {"こんにちは\t\t\t\t\t\t\t住所として読めない\tnone\t\t\t"}},
        Case{"TabInTheQuery", {"6040983\t"}, {"6040983 \t" + sasaya}},
        Case{"QueryAfterTheEndOfOptions", {"--", "-6040983"}, {"-6040983\t" + sasaya}}),
    ByCaseName());

TEST_F(Command, JsonLinesHaveTheFieldsAndTheAlternatives) {
    const CommandRun r = run({"--json", "5100863", "京都府京都市右京区西院笠目町6", "1000001",
                              "京都市中京区\"油小路\"\\"});
    const QStringList lines = QString::fromUtf8(r.output).split('\n');
    ASSERT_EQ(lines.size(), 5) << r.output.data();
    EXPECT_EQ(
        lines[0],
        R"({"query":"5100863","code":"510-0863","prefecture":"三重県","city":"四日市市",)"
        R"("town":"磯津","kana":"ﾐｴｹﾝ ﾖｯｶｲﾁｼ ｲｿﾂﾞ","notes":"","office":false,"how":"郵便番号",)"
        R"("certainty":"sure","alternatives":[)"
        R"({"code":"510-0863","prefecture":"三重県","city":"四日市市","town":"大里町",)"
        R"("kana":"ﾐｴｹﾝ ﾖｯｶｲﾁｼ ｵｵｻﾞﾄﾁｮｳ","notes":"","office":false},)"
        R"({"code":"510-0863","prefecture":"三重県","city":"四日市市","town":"塩浜",)"
        R"("kana":"ﾐｴｹﾝ ﾖｯｶｲﾁｼ ｼｵﾊﾏ","notes":"","office":false},)"
        R"({"code":"510-0863","prefecture":"三重県","city":"四日市市","town":"塩浜栄町",)"
        R"("kana":"ﾐｴｹﾝ ﾖｯｶｲﾁｼ ｼｵﾊﾏｻｶｴﾏﾁ","notes":"","office":false}]})");
    EXPECT_TRUE(lines[1].startsWith(
        R"({"query":"京都府京都市右京区西院笠目町6","code":"615-0058","prefecture":"京都府",)"
        R"("city":"京都市右京区","town":"西院笠目町","kana":"ｷｮｳﾄﾌ ｷｮｳﾄｼｳｷｮｳｸ ｻｲｲﾝｶｻﾒﾁｮｳ",)"
        R"x("notes":"住所から: 要確認 (同じ住所の事業所)","office":false,)x"
        R"("how":"同じ住所の事業所","certainty":"look","alternatives":[{"code":"615-8558",)"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(R"("notes":"住所から: 候補","office":true,"office_town":)"));
    EXPECT_EQ(lines[2], R"({"query":"1000001","code":null,"prefecture":null,"city":null,)"
                        R"("town":null,"kana":null,"notes":null,"office":null,)"
                        R"("how":"該当する郵便番号がない","certainty":"none","alternatives":[]})");
    EXPECT_TRUE(lines[3].startsWith(R"({"query":"京都市中京区\"油小路\"\\",)"))
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], "");
}

// DIR in the arguments and in `says` stands for the test's temporary directory. The rows are built
// before any fixture exists, so the real path can only be filled in when the test runs.
struct StatusCase {
    const char* name;
    QStringList arguments;
    int status;
    // What standard error says, in part; nothing for a good run.
    QString says;
};

class Status : public Command, public testing::WithParamInterface<StatusCase> {};

TEST_P(Status, TellsHowTheQueriesWent) {
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("DIR", dir.path());
    if (arguments.contains(dir.path() + "/text.mdb"))
        TestFiles::write(dir.path() + "/text.mdb", "no database\n");
    const CommandRun r = runCommand(arguments, {}, env);
    EXPECT_EQ(r.status, GetParam().status) << r.errors.data();
    const QString errors = QString::fromUtf8(r.errors);
    if (GetParam().says.isEmpty())
        EXPECT_EQ(errors, "");
    else
        EXPECT_TRUE(errors.contains(QString(GetParam().says).replace("DIR", dir.path())))
            << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Queries, Status,
    testing::Values(
        StatusCase{"AllSure", {"--db", "DIR/Zanfirel.mdb", "6040983", "大阪市北区梅田"}, 0, ""},
        StatusCase{"OneNotFound",
                   {"--db", "DIR/Zanfirel.mdb", "6040983", "1000001"},
                   1,
                   "このデータは近畿地方だけです"},
        StatusCase{"OneNeedingALook", {"--db", "DIR/Zanfirel.mdb", "京都府京都市中京区"}, 1, ""},
        StatusCase{"UnknownOption", {"--db", "DIR/Zanfirel.mdb", "--jsn", "6040983"}, 2, "--jsn"},
        StatusCase{"DatabaseOptionWithoutAFile", {"6040983", "--db"}, 2, "--db"},
        StatusCase{"MissingDatabase", {"--db", "DIR/none.mdb", "6040983"}, 2, "DIR/none.mdb"},
        StatusCase{"FileThatIsNoDatabase", {"--db=DIR/text.mdb", "6040983"}, 2, "DIR/text.mdb"},
        StatusCase{"Help", {"--help"}, 0, ""}),
    ByCaseName());

// A script that reads only the output must not mistake a failed run for answers.
TEST_F(Command, AnErrorWritesNoAnswers) {
    const CommandRun r = runCommand({"--db", dir.filePath("none.mdb"), "6040983"}, {}, env);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "");
}

// The locale variables are tried in the usual order: LC_ALL, then LC_MESSAGES, then LANG.
TEST_F(Command, HelpIsInTheLanguageOfTheLocaleOfMessages) {
    // A null pointer leaves the variable unset; commandEnvironment has already removed whatever
    // the tests' own environment held.
    const auto helpFor = [&](const QString& lang, const char* lcAll, const char* lcMessages) {
        QProcessEnvironment e = commandEnvironment(dir.path(), lang);
        if (lcAll)
            e.insert("LC_ALL", lcAll);
        if (lcMessages)
            e.insert("LC_MESSAGES", lcMessages);
        return QString::fromUtf8(runCommand({"--help"}, {}, e).output);
    };
    EXPECT_TRUE(helpFor("ja_JP.UTF-8", nullptr, nullptr).startsWith("使い方: zanfirel-lookup"));
    EXPECT_TRUE(helpFor("C.UTF-8", nullptr, nullptr).startsWith("Usage: zanfirel-lookup"));
    EXPECT_TRUE(helpFor("C.UTF-8", "ja_JP.UTF-8", nullptr).startsWith("使い方:"));
    // LC_ALL wins although LANG asks for Japanese.
    EXPECT_TRUE(helpFor("ja_JP.UTF-8", "C", nullptr).startsWith("Usage:"));
    EXPECT_TRUE(helpFor("C.UTF-8", nullptr, "ja_JP.UTF-8").startsWith("使い方:"));
    EXPECT_TRUE(helpFor("ja_JP.UTF-8", nullptr, nullptr).contains("コードページ 932"));
}

TEST_F(Command, ReadsEveryLineOfItsInputInOrder) {
    // A byte-order mark, CR LF, a line in code page 932, an empty line and a
    // last line without its LF.
    const QByteArray input = "\xEF\xBB\xBF"
                             "6040983\r\n" +
                             Cp932Text::encode("大阪市北区梅田") + "\n\n" + QByteArray("1000001");
    const CommandRun r = run({}, input);
    EXPECT_EQ(r.status, 1) << r.errors.data();
    const QStringList lines = QString::fromUtf8(r.output).split('\n');
    ASSERT_EQ(lines.size(), 5) << r.output.data();
    EXPECT_EQ(lines[0], "6040983\t" + sasaya);
    EXPECT_TRUE(lines[1].startsWith("大阪市北区梅田\t530-0001\t大阪府\t大阪市北区\t梅田\t"))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], "\t\t\t\t\t\t\t空の行\tnone\t\t\t");
    EXPECT_EQ(lines[3], "1000001\t\t\t\t\t\t\t該当する郵便番号がない\tnone\t\t\t");
    EXPECT_EQ(lines[4], "");
}

TEST_F(Command, ByteThatIsNoCharacterOfEitherEncodingIsReplaced) {
    const CommandRun r = run({}, "604\xFF"
                                 "0983\n");
    EXPECT_EQ(QString::fromUtf8(r.output),
              "604\uFFFD0983\t\t\t\t\t\t\t住所として読めない\tnone\t\t\t\n");
}

// The start of a code asks for every town and office of the codes that
// begin so, as 検索 shows them.
TEST_F(Command, TheStartOfACodeGivesEveryEntryOfItsCodes) {
    for (const char* start : {"604", "60400", "〒６０４－００"}) {
        const CommandRun r = run({start});
        EXPECT_EQ(r.status, 0) << start;
        QStringList lines = QString::fromUtf8(r.output).split('\n');
        lines.removeLast();
        EXPECT_GT(lines.size(), 10) << start;
        for (const QString& line : lines) {
            const QStringList fields = line.split('\t');
            ASSERT_EQ(fields.size(), 12) << line.toStdString();
            EXPECT_TRUE(
                fields[1].startsWith(QString::fromUtf8(start).size() > 3 ? "604-00" : "604-"))
                << line.toStdString();
            EXPECT_EQ(fields[7], "郵便番号の前方一致");
            EXPECT_EQ(fields[8], "sure");
        }
    }
    const CommandRun none = run({"09"});
    EXPECT_EQ(none.output, "09\t\t\t\t\t\t\t該当する郵便番号がない\tnone\t\t\t\n");
}

// What the address reading does not find, the term search may: the best
// match first, the others as alternatives, needing a look.
TEST_F(Command, AnAddressNotReadIsAnsweredFromTheTermSearch) {
    const CommandRun r = run({"中京区二条油小路町", "--json", "梅田"});
    EXPECT_EQ(r.status, 1);
    const QStringList lines = QString::fromUtf8(r.output).split('\n');
    ASSERT_EQ(lines.size(), 3) << r.output.data();
    EXPECT_TRUE(lines[0].startsWith(R"({"query":"中京区二条油小路町","code":"604-0051",)"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(R"("how":"語で検索","certainty":"look")"));
    // The town whose whole name is the term comes before 梅田町 of 守山市.
    EXPECT_TRUE(lines[1].startsWith(R"({"query":"梅田","code":"530-0001","prefecture":"大阪府",)"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains("守山市"));
}

// --first: one line a query, for scripts that paste columns side by side.
TEST_F(Command, FirstGivesOneLineAQuery) {
    const CommandRun r = run({"--first"}, "5100863\n6040983\n1000001\n604\n");
    QStringList lines = QString::fromUtf8(r.output).split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), 4) << r.output.data();
    EXPECT_TRUE(lines[0].startsWith("5100863\t510-0863\t三重県\t四日市市\t磯津\t"));
    EXPECT_EQ(lines[1], "6040983\t" + sasaya);
    EXPECT_TRUE(lines[2].startsWith("1000001\t\t"));
    EXPECT_TRUE(lines[3].startsWith("604\t604-0000\t"));
}

TEST_F(Command, AnOfficesAddressIsGivenApartInJson) {
    const CommandRun r = run({"--json", "6048580", "6040983"});
    const QStringList lines = QString::fromUtf8(r.output).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(
        R"("office":true,"office_town":"車屋町通御池上ル","office_rest":"塗師屋町３４４番地",)"
        R"("office_name":"上原成商事　株式会社","how":"郵便番号")"))
        << lines[0].toStdString();
    EXPECT_FALSE(lines[1].contains("office_town"));
}

// A code or an address of a prefecture the data lacks is said to be outside
// it, once a run, on standard error.
TEST_F(Command, AQueryOutsideTheDataSaysWhatTheDataHolds) {
    const CommandRun r = run({"1000001", "東京都千代田区千代田1-1", "6049999"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(QString::fromUtf8(r.errors),
              "zanfirel-lookup: このデータは近畿地方だけです。ﾂｰﾙ → 全国のデータに更新 "
              "で全国を検索できます\n");
    // A code of a region the data holds is no code of it, not outside.
    EXPECT_EQ(run({"6049999", "京都市中京区ほげ町"}).errors, "");
    // A city of a prefecture the data lacks, written without its prefecture.
    for (const char* city : {"千代田区千代田1-1", "札幌市中央区大通西99"})
        EXPECT_TRUE(QString::fromUtf8(run({city}).errors).contains(u"近畿地方だけ")) << city;
}

// A file that is no database is said so in the user's language, naming it.
TEST_F(Command, AFileThatIsNoDatabaseIsSaidSoInTheUsersLanguage) {
    const QString text = dir.filePath("text.mdb");
    TestFiles::write(text, QByteArray(4096, 'x'));
    const CommandRun english = run({"--db", text, "6040983"});
    EXPECT_EQ(english.status, 2);
    EXPECT_EQ(QString::fromUtf8(english.errors),
              "zanfirel-lookup: cannot read the database " + text +
                  ": the file is not a database, or it is damaged\n");
    const CommandRun japanese =
        runCommand({"--db", text, "6040983"}, {}, commandEnvironment(dir.path(), "ja_JP.UTF-8"));
    EXPECT_EQ(QString::fromUtf8(japanese.errors),
              "zanfirel-lookup: データベース " + text + " を読めません: データベース '" + text +
                  "' を開けません。データベースではないか、ファイルが壊れています。\n");
}

TEST_F(Command, EmptyInputGivesNoLinesAndSuccess) {
    const CommandRun r = run({}, {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
}

// The first answer comes out of the pipe while its writer has not written
// the next line: the command answers as it reads.
TEST_F(Command, AnswersEachLineOfAPipeBeforeTheNextComes) {
    // Uses QProcess directly, since runCommand sends all the input and closes it before it reads
    // anything.
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(ZANFIREL_LOOKUP, {"--db", database, "--json"});
    ASSERT_TRUE(p.waitForStarted());
    // Data may arrive in pieces, so the wait is repeated until a whole line is there. If nothing
    // comes for 60 seconds, the text returned fails the comparison and the test does not hang.
    const auto nextLine = [&] {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return QString("(no line)");
        return QString::fromUtf8(p.readLine());
    };
    p.write("6040983\n");
    EXPECT_TRUE(nextLine().startsWith(R"({"query":"6040983","code":"604-0983")"));
    p.write("大阪市北区梅田\n");
    EXPECT_TRUE(nextLine().startsWith(R"({"query":"大阪市北区梅田","code":"530-0001")"));
    // Both answers came while the input was still open; only closing it below ends the command.
    EXPECT_EQ(p.state(), QProcess::Running);
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().data();
    // Nothing may follow the two lines already read.
    EXPECT_EQ(p.readAllStandardOutput(), "");
}

} // namespace
