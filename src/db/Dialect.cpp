/*
 * Rewrites a statement token by token instead of parsing it. toSqlite splits the text, lets three
 * passes edit the token list in place, and joins it again in render, which also quotes names and
 * expands First. Tokens keep their exact text, white space included, so what no rule touches comes
 * out as it went in. Keywords and names are told apart by their place in the list, so the helpers
 * take the whole list and an index. singleTable uses the same tokens to decide whether a result
 * set may add rows.
 */
#include "db/Dialect.h"

#include "db/QuotedName.h"

#include <vector>

namespace Dialect {

namespace {

enum class Kind { Space, Word, Bracketed, String, Number, Symbol };

struct Token {
    Kind kind;
    QString text;

    // A bracketed token is no Word, so [Order] can never be taken for the keyword.
    bool isWord(const char* word) const {
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QChar c) const { return kind == Kind::Symbol && text == c; }
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c.unicode() > 0x7f;
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const qsizetype start = i;
        const QChar c = s[i];
        Kind kind;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            kind = Kind::Space;
        } else if (c == u'[') {
            while (i < n && s[i] != u']')
                ++i;
            // Takes in the closing bracket; when it is missing, i is already n and qMin keeps it
            // there.
            i = qMin(i + 1, n);
            kind = Kind::Bracketed;
        } else if (c == u'\'') {
            ++i;
            while (i < n) {
                // A doubled apostrophe is skipped as a pair, so 'a''b' stays one token and words
                // inside a literal are not rewritten.
                if (s[i] == u'\'' && i + 1 < n && s[i + 1] == u'\'')
                    i += 2;
                else if (s[i++] == u'\'')
                    break;
            }
            kind = Kind::String;
        } else if (c.isDigit()) {
            // Digits are tested before word characters, which include them: 1.5 becomes one
            // Number, while T1 starts with a letter and stays one Word.
            while (i < n && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            kind = Kind::Number;
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            kind = Kind::Word;
        } else {
            ++i;
            kind = Kind::Symbol;
        }
        tokens.push_back({kind, s.mid(start, i - start)});
    }
    return tokens;
}

// Index of the next token that is not white space, or size() when none.
size_t nextSignificant(const std::vector<Token>& t, size_t i) {
    while (i < t.size() && t[i].kind == Kind::Space)
        ++i;
    return i;
}

size_t firstSignificant(const std::vector<Token>& t) {
    return nextSignificant(t, 0);
}

QString nameOf(const Token& token) {
    // [Area] and an unclosed [Area both give Area.
    if (token.kind == Kind::Bracketed)
        return token.text.mid(1, token.text.size() - (token.text.endsWith(u']') ? 2 : 1));
    return token.text;
}

bool isName(const Token& t) {
    return t.kind == Kind::Word || t.kind == Kind::Bracketed;
}

// Words that SQLite reserves but the program uses as names of tables and columns.
bool isKeywordUsedAsName(const std::vector<Token>& t, size_t i) {
    const Token& token = t[i];
    // GROUP and ORDER are keywords only in front of BY, and UPDATE only as the first token: in
    // UPDATE Areas SET Update = 1 the second Update is a name.
    if (token.isWord("Group") || token.isWord("Order")) {
        const size_t next = nextSignificant(t, i + 1);
        return !(next < t.size() && t[next].isWord("BY"));
    }
    if (token.isWord("Update"))
        return i != firstSignificant(t);
    return false;
}

QString renderName(const std::vector<Token>& t, size_t i) {
    if (t[i].kind == Kind::Bracketed || isKeywordUsedAsName(t, i))
        return quotedName(nameOf(t[i]));
    return t[i].text;
}

// "DELETE T.* FROM T" and "DELETE * FROM T": the part between DELETE and FROM
// names nothing SQLite needs.
void dropDeleteTarget(std::vector<Token>& t) {
    const size_t first = firstSignificant(t);
    if (first >= t.size() || !t[first].isWord("DELETE"))
        return;
    size_t from = first + 1;
    while (from < t.size() && !t[from].isWord("FROM"))
        ++from;
    if (from < t.size())
        t.erase(t.begin() + static_cast<std::ptrdiff_t>(first + 1),
                t.begin() + static_cast<std::ptrdiff_t>(from));
    // The erased range may have held the only space after DELETE, so one goes back in: DELETE T.*
    // FROM T becomes DELETE FROM T.
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(first + 1),
             Token{Kind::Space, QStringLiteral(" ")});
}

// "UPDATE T SET T.c = v": SQLite takes no table in front of a column to set.
void dropUpdateQualifiers(std::vector<Token>& t) {
    const size_t first = firstSignificant(t);
    if (first >= t.size() || !t[first].isWord("UPDATE"))
        return;
    const size_t table = nextSignificant(t, first + 1);
    if (table >= t.size() || !isName(t[table]))
        return;
    const QString target = nameOf(t[table]);
    for (size_t i = table + 1; i + 1 < t.size(); ++i) {
        if (isName(t[i]) && nameOf(t[i]).compare(target, Qt::CaseInsensitive) == 0 &&
            t[i + 1].isSymbol(u'.')) {
            // After the erase i stands on the column itself and the loop steps past it, so a
            // column named like its table is kept: T.T leaves T. The scan runs to the end, so
            // WHERE loses the qualifiers too.
            t.erase(t.begin() + static_cast<std::ptrdiff_t>(i),
                    t.begin() + static_cast<std::ptrdiff_t>(i + 2));
        }
    }
}

size_t matchingParen(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].isSymbol(u'('))
            ++depth;
        else if (t[i].isSymbol(u')') && --depth == 0)
            return i;
    }
    return t.size();
}

// What a token outside parentheses is to an ORDER BY list: part of a term,
// the end of a term, or the end of the list.
enum class InOrder { Term, TermEnd, ListEnd };

InOrder placeInOrder(const Token& token) {
    // This is asked only at depth 0, where a closing parenthesis is one opened before the list, as
    // around a subquery.
    if (token.isSymbol(u';') || token.isSymbol(u')') || token.isWord("LIMIT"))
        return InOrder::ListEnd;
    if (token.isSymbol(u',') || token.isWord("ASC") || token.isWord("DESC"))
        return InOrder::TermEnd;
    return InOrder::Term;
}

// Every term after ORDER BY gets "COLLATE ja", which orders text in Japanese
// order and leaves numbers as they are.
void addOrderCollation(std::vector<Token>& t) {
    const std::vector<Token> collate{{Kind::Space, QStringLiteral(" ")},
                                     {Kind::Word, QStringLiteral("COLLATE")},
                                     {Kind::Space, QStringLiteral(" ")},
                                     {Kind::Word, QStringLiteral("ja")}};
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isWord("ORDER") || isKeywordUsedAsName(t, i))
            continue;
        // isKeywordUsedAsName returned false, so BY is there and j starts just after it.
        size_t j = nextSignificant(t, i + 1) + 1;
        int depth = 0;
        size_t lastInTerm = 0;
        bool inTerm = false;
        // Running one step beyond the last token lets the end of the statement close the last term
        // like any other list end.
        for (; j <= t.size(); ++j) {
            // Inside parentheses a comma separates arguments, not terms.
            const InOrder place = j == t.size() ? InOrder::ListEnd
                                  : depth == 0  ? placeInOrder(t[j])
                                                : InOrder::Term;
            // The collation goes right after the term's last token, before any ASC or DESC: "a
            // DESC, b" becomes "a COLLATE ja DESC, b COLLATE ja". Clearing inTerm keeps the comma
            // after DESC from adding a second one, and j moves by the four tokens inserted to stay
            // on the same token.
            if (place != InOrder::Term && inTerm) {
                t.insert(t.begin() + static_cast<std::ptrdiff_t>(lastInTerm + 1), collate.begin(),
                         collate.end());
                j += collate.size();
                inTerm = false;
            }
            if (place == InOrder::ListEnd)
                break;
            if (t[j].isSymbol(u'('))
                ++depth;
            else if (t[j].isSymbol(u')'))
                --depth;
            if (place == InOrder::Term && t[j].kind != Kind::Space) {
                inTerm = true;
                lastInTerm = j;
            }
        }
        i = j;
    }
}

// First(arg) becomes First(arg, T.rowid) for an argument T.c, First(arg, rowid)
// otherwise: the aggregate then keeps the value of the row read first.
QString render(const std::vector<Token>& t, size_t begin, size_t end) {
    QString out;
    for (size_t i = begin; i < end; ++i) {
        const Token& token = t[i];
        const size_t open = nextSignificant(t, i + 1);
        if (token.isWord("First") && open < end && t[open].isSymbol(u'(')) {
            const size_t close = matchingParen(t, open);
            // Without a closing parenthesis in range, First is left as it was.
            if (close < end) {
                std::vector<size_t> arg;
                for (size_t k = open + 1; k < close; ++k)
                    if (t[k].kind != Kind::Space)
                        arg.push_back(k);
                QString order = QStringLiteral("rowid");
                // First([Group].Name) becomes First("Group".Name, "Group".rowid); an argument of
                // another shape, such as a + b, gets the plain rowid.
                if (arg.size() == 3 && isName(t[arg[0]]) && t[arg[1]].isSymbol(u'.'))
                    order = renderName(t, arg[0]) + QStringLiteral(".rowid");
                out += token.text + u'(' + render(t, open + 1, close) + QStringLiteral(", ") +
                       order + u')';
                i = close;
                continue;
            }
        }
        out += isName(token) ? renderName(t, i) : token.text;
    }
    return out;
}

} // namespace

QString toSqlite(const QString& statement) {
    std::vector<Token> t = tokenize(statement);
    dropDeleteTarget(t);
    dropUpdateQualifiers(t);
    addOrderCollation(t);
    return render(t, 0, t.size());
}

std::optional<QString> singleTable(const QString& statement) {
    const std::vector<Token> t = tokenize(statement);
    std::vector<const Token*> s;
    for (const Token& token : t)
        if (token.kind != Kind::Space)
            s.push_back(&token);
    if (s.size() < 4 || !s[0]->isWord("SELECT") || !s[1]->isSymbol(u'*') || !s[2]->isWord("FROM") ||
        !isName(*s[3]))
        return std::nullopt;
    // Only a semicolon, WHERE or ORDER may follow the table. A comma or a JOIN yields nullopt, as
    // new rows would have no single table to go to.
    if (s.size() > 4 && !s[4]->isSymbol(u';') && !s[4]->isWord("WHERE") && !s[4]->isWord("ORDER"))
        return std::nullopt;
    // Returned without brackets, as loadTableColumns binds it as a value and BatchInsert quotes it
    // itself.
    return nameOf(*s[3]);
}

QString quoteText(const QString& value) {
    QString escaped = value;
    return escaped.replace(u'\'', QLatin1String("''"));
}

} // namespace Dialect
