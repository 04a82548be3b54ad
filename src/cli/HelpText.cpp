/*
 * Chooses the language of the command's help and holds the two texts. prefersJapanese decides from
 * locale values handed to it and reads no environment itself; help returns one of two fixed
 * strings, with nothing filled in at run time. The caller writes the string as it stands, so its
 * line breaks and its closing newline are part of it.
 */
#include "cli/HelpText.h"

namespace HelpText {

// The first value that is not empty decides alone, even against a later one: with lcAll "C" and
// lang "ja_JP.UTF-8" the answer is false, while with the first two empty the same lang gives true.
// An empty value counts as not set. The comparison heeds case and looks at the first two letters
// only, so country and encoding make no difference.
bool prefersJapanese(const QString& lcAll, const QString& lcMessages, const QString& lang) {
    for (const QString* value : {&lcAll, &lcMessages, &lang})
        if (!value->isEmpty())
            return value->startsWith(QStringLiteral("ja"));
    // Nothing set means the C locale, hence English.
    return false;
}

// Both texts describe the same behaviour and are kept in step by hand: an option, a JSON key or an
// exit status changed in one must be changed in the other. Numbers are written out here rather
// than taken from the code: 64 KiB is InputLines::longestLine, 65536 bytes, and a new limit there
// would leave the help behind.
QString help(bool japanese) {
    if (japanese)
        return QStringLiteral(
            "使い方: zanfirel-lookup [--json] [--first] [--db ファイル] [--wait 秒数]\n"
            "                        [郵便番号または住所]...\n"
            "\n"
            "郵便番号から町域と事業所を、住所から郵便番号を調べます。\n"
            "引数がなければ標準入力から1行に1件ずつ読み、読んだ順に答えます\n"
            "(1行ごとに答えを書き出すので、パイプの先でもすぐ読めます)。\n"
            "\n"
            "  6040983, 〒604-0983    7桁の郵便番号: その番号の町域と事業所をすべて\n"
            "  604, 60400             郵便番号の先頭: そう始まる番号の町域と事業所をすべて\n"
            "  京都市中京区...        住所: その郵便番号と、決まらないときは候補\n"
            "                         (住所として読めないときは語の検索で、要確認)\n"
            "\n"
            "オプション:\n"
            "  --json        JSON Lines で書く (1件に1行のオブジェクト)\n"
            "  --first       郵便番号の問い合わせにも最初の1行だけ (1件に1行)\n"
            "  --db ファイル  このデータベースを読む\n"
            "  --wait 秒数   データベースを他のプログラムが使用中のとき、待つ長さ (既定 60)\n"
            "  --help, -h    この説明\n"
            "  --version     版\n"
            "\n"
            "入力: UTF-8。先頭のバイト順マーク (BOM) は読み飛ばします。UTF-8 として\n"
            "正しくない行はコードページ 932 (シフト JIS) として読みます。行末は LF か CR LF。\n"
            "64 KiB を超える行は読まず、none と答えます。\n"
            "\n"
            "出力 (既定): 答え1件にタブ区切りの1行。問い合わせ、郵便番号 (604-0983)、\n"
            "都道府県、市区町村、町域、読み、備考、照合の方法、sure (確定) / look (要確認)\n"
            "/ none (該当なし)、事業所ならその町域、残りの住所、名前。郵便番号の問い合わせは\n"
            "町域と事業所ごとに1行です。--json では同じ項目を英語のキー query, code,\n"
            "prefecture, city, town, kana, notes, office (事業所には office_town,\n"
            "office_rest, office_name), how, certainty で、ほかの候補を配列 alternatives\n"
            "で書きます。\n"
            "\n"
            "データベース: --db のファイル、なければメニューから起動した Zanfirel が使う\n"
            "Zanfirel.mdb (~/.local/share/Zanfirel/)、それもなければ配布されたもの\n"
            "(../share/zanfirel/)。読み取り専用で、書き込みもロックもしません。\n"
            "\n"
            "終了コード: 0 すべて確定、1 要確認か該当なしがある、\n"
            "2 使い方の誤りかデータベースが読めない。\n");
    // Literals standing side by side are joined into one, so a line of the help ends only where a
    // newline escape is written; leaving one out would run two lines together. The sample queries
    // are the same in both languages.
    return QStringLiteral(
        "Usage: zanfirel-lookup [--json] [--first] [--db FILE] [--wait SECONDS]\n"
        "                       [CODE-OR-ADDRESS]...\n"
        "\n"
        "Looks up the towns and offices of a Japanese postal code, and the postal\n"
        "code of an address. Without arguments it reads one query a line from\n"
        "standard input and answers each in order, writing every answer out as soon\n"
        "as it is made, so that it works at the end of a pipe.\n"
        "\n"
        "  6040983, 〒604-0983    a 7-digit code: every town and office of it\n"
        "  604, 60400             the start of a code: those of every code so begun\n"
        "  京都市中京区...        an address: its code, and the candidates when the\n"
        "                         address does not decide (when it cannot be read,\n"
        "                         those of the term search, needing a look)\n"
        "\n"
        "Options:\n"
        "  --json        write JSON Lines (one object a query, one a line)\n"
        "  --first       a code's first town or office alone: one line a query\n"
        "  --db FILE     read this database\n"
        "  --wait SECONDS  how long to wait for a database another program holds\n"
        "                locked (60 unless given)\n"
        "  --help, -h    this help\n"
        "  --version     the version\n"
        "\n"
        "Input: UTF-8. A byte-order mark at the start is skipped. A line that is not\n"
        "valid UTF-8 is read as code page 932 (Shift JIS). Lines end in LF or CR LF.\n"
        "A line longer than 64 KiB is not read, and answered none.\n"
        "\n"
        "Output (default): a tab-separated line an answer: the query, the code\n"
        "(604-0983), prefecture, city, town, kana, notes, how it was matched, and\n"
        "sure, look (needs a look) or none (no answer), and for an office its town,\n"
        "the rest of its address and its name. A code query gives a line for each\n"
        "of its towns and offices. --json writes the same fields under the keys\n"
        "query, code, prefecture, city, town, kana, notes, office (and for an office\n"
        "office_town, office_rest, office_name), how, certainty, and the other\n"
        "candidates as the array alternatives.\n"
        "\n"
        "Database: the --db FILE, else the Zanfirel.mdb that Zanfirel uses when\n"
        "started from the menu (~/.local/share/Zanfirel/), else the delivered one\n"
        "(../share/zanfirel/). It is opened read-only, never written or locked.\n"
        "\n"
        "Exit status: 0 when every query was answered surely, 1 when some needed a\n"
        "look or had no answer, 2 for a usage error or a database that cannot be\n"
        "read.\n");
}

} // namespace HelpText
