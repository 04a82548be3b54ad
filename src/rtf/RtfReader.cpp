/*
 * Turns RTF bytes into the contents of a QTextDocument in one pass. run tells braces, backslashes
 * and plain bytes apart: braces push and pop a State, control words go through a table of handlers
 * that change the State or the document, and plain bytes gather in pendingBytes_. flushBytes
 * decodes these and passes them to appendText, which sends them to the document, the font table,
 * the colour table or nowhere. The bytes must be flushed before the State changes, or they would
 * get the wrong format or code page.
 */
#include "rtf/RtfReader.h"

#include "base/Cp932.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <map>
#include <optional>
#include <vector>

namespace RtfReader {

namespace {

// Where appendText sends decoded text. It is part of the State, so a group inside a skipped group
// is skipped too, and closing the group restores the outer destination.
enum class Destination { Text, FontTable, ColorTable, Skip };

// The settings of one group. The defaults mean 12 points (24 half-points), no font chosen (-1),
// and a code page left to the document (0).
struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int font = -1;
    int color = 0;
    int unicodeSkip = 1;
    int codePage = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Destinations whose text is not part of the document.
constexpr const char* skippedDestinations[] = {
    "pict",         "stylesheet", "info",     "header",       "headerl",
    "headerr",      "headerf",    "footer",   "footerl",      "footerr",
    "footerf",      "footnote",   "object",   "themedata",    "colorschememapping",
    "latentstyles", "datastore",  "xmlnstbl", "listtable",    "listoverridetable",
    "rsidtbl",      "generator",  "filetbl",  "revtbl",       "pgdsctbl",
    "fldinst",      "bkmkstart",  "bkmkend",  "field_unused", "private",
    "nonshppict",   "shp",        "comment",  "author",       "title"};

// Charset 128 is Shift JIS and 0 is ANSI. A result of 0 makes flushBytes fall back to the
// document's code page.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 128:
        return 932;
    case 0:
        return 1252;
    default:
        return 0;
    }
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A control word's number, where one follows the word.
struct Param {
    // Tells \b, which has no number and switches on, from \b0, which switches off.
    bool given = false;
    int value = 0;

    // For switches such as \b and \b0.
    bool on() const { return !given || value != 0; }
};

// Good for one pass over one input: the position and the tables are not reset. The bytes are held
// by reference and must outlive the reader.
class Reader {
public:
    Reader(const QByteArray& rtf, QTextDocument& document)
        : in_(rtf)
        , cursor_(&document) {}

    // False when the bytes are not a readable document.
    bool run();

private:
    using Handler = void (*)(Reader&, State&, Param);
    static const QHash<QByteArray, Handler>& controlWords();

    bool openGroup();
    bool closeGroup();
    void escape();
    void controlWordHere();
    void controlWord(const QByteArray& word, Param param);
    void paragraph();
    void align(State& s, Qt::Alignment alignment);
    void font(State& s, int index);
    void fontCharset(State& s, int charset);
    void unicodeCharacter(const State& s, int value);
    void flushBytes();
    void appendText(const QString& text);
    void byteOfText(char byte);
    QTextCharFormat format() const;
    State& state() { return stack_.back(); }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    // Starts with one State and never loses it, so state() is valid even before the first group
    // opens.
    std::vector<State> stack_{State()};
    QByteArray pendingBytes_;
    // Made at the first bytes in code page 1252, and used for all of them: a
    // code page of one byte a character carries nothing from one call on.
    std::optional<QStringDecoder> windows1252_;
    int skipAfterUnicode_ = 0;
    int documentCodePage_ = 1252;
    std::map<int, QString> fonts_;
    std::map<int, int> fontCodePages_;
    QString fontName_;
    int fontIndex_ = 0;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    bool pendingStar_ = false;
};

// What each control word that the reader knows does; the others are ignored.
const QHash<QByteArray, Reader::Handler>& Reader::controlWords() {
    // Built at the first call and shared by all readers. The lambdas capture nothing, which lets
    // them convert to plain function pointers; what they need comes in as arguments.
    static const QHash<QByteArray, Handler> words = [] {
        QHash<QByteArray, Handler> w;
        const auto paragraph = [](Reader& r, State&, Param) { r.paragraph(); };
        const auto tab = [](Reader& r, State&, Param) { r.appendText(QStringLiteral("\t")); };
        const auto left = [](Reader& r, State& s, Param) { r.align(s, Qt::AlignLeft); };
        for (const char* word : {"par", "sect", "row"})
            w.insert(word, paragraph);
        // Table cells are flattened: each cell ends in a tab, and each row, above, in a new
        // paragraph.
        for (const char* word : {"tab", "cell"})
            w.insert(word, tab);
        for (const char* word : {"pard", "ql"})
            w.insert(word, left);
        w.insert("qc", [](Reader& r, State& s, Param) { r.align(s, Qt::AlignHCenter); });
        w.insert("qr", [](Reader& r, State& s, Param) { r.align(s, Qt::AlignRight); });
        w.insert("qj", [](Reader& r, State& s, Param) { r.align(s, Qt::AlignJustify); });
        w.insert("line",
                 [](Reader& r, State&, Param) { r.appendText(QString(QChar::LineSeparator)); });
        w.insert("b", [](Reader&, State& s, Param p) { s.bold = p.on(); });
        w.insert("i", [](Reader&, State& s, Param p) { s.italic = p.on(); });
        w.insert("ul", [](Reader&, State& s, Param p) { s.underline = p.on(); });
        w.insert("ulnone", [](Reader&, State& s, Param) { s.underline = false; });
        // A missing, zero or negative size falls back to 12 points.
        w.insert("fs", [](Reader&, State& s, Param p) {
            s.halfPoints = p.given && p.value > 0 ? p.value : 24;
        });
        w.insert("plain", [](Reader&, State& s, Param) {
            s.bold = s.italic = s.underline = false;
            s.halfPoints = 24;
        });
        w.insert("f", [](Reader& r, State& s, Param p) { r.font(s, p.value); });
        w.insert("fcharset", [](Reader& r, State& s, Param p) { r.fontCharset(s, p.value); });
        w.insert("cf", [](Reader&, State& s, Param p) { s.color = p.value; });
        // colorSet_ records that the entry names a colour, so that \red0 is black while an entry
        // without components stays an invalid QColor.
        w.insert("red", [](Reader& r, State&, Param p) {
            r.red_ = qBound(0, p.value, 255);
            r.colorSet_ = true;
        });
        w.insert("green", [](Reader& r, State&, Param p) {
            r.green_ = qBound(0, p.value, 255);
            r.colorSet_ = true;
        });
        w.insert("blue", [](Reader& r, State&, Param p) {
            r.blue_ = qBound(0, p.value, 255);
            r.colorSet_ = true;
        });
        w.insert("ansicpg", [](Reader& r, State&, Param p) { r.documentCodePage_ = p.value; });
        // The bound keeps a huge count from swallowing the text that follows.
        w.insert("uc", [](Reader&, State& s, Param p) { s.unicodeSkip = qBound(0, p.value, 16); });
        w.insert("u", [](Reader& r, State& s, Param p) { r.unicodeCharacter(s, p.value); });
        // The change lasts until the group closes and its State is popped.
        w.insert("fonttbl",
                 [](Reader&, State& s, Param) { s.destination = Destination::FontTable; });
        w.insert("colortbl",
                 [](Reader&, State& s, Param) { s.destination = Destination::ColorTable; });
        for (const char* word : skippedDestinations)
            w.insert(word, [](Reader&, State& s, Param) { s.destination = Destination::Skip; });
        return w;
    }();
    return words;
}

QTextCharFormat Reader::format() const {
    const State& s = stack_.back();
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    // Dividing by 2.0 keeps half sizes: \fs21 gives 10.5 points. The upper bound gives 1638
    // points.
    f.setFontPointSize(qBound(1, s.halfPoints, 3276) / 2.0);
    // A font number missing from the table leaves the family unset, so the document's default
    // applies.
    if (const auto it = fonts_.find(s.font); it != fonts_.end() && !it->second.isEmpty())
        f.setFontFamilies({it->second});
    // Entry 0 is the automatic colour and is not applied. In \colortbl;\red255; the first
    // semicolon makes entry 0 and the second makes red entry 1, which \cf1 selects.
    if (s.color > 0 && s.color < static_cast<int>(colors_.size()) && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    return f;
}

// Bytes of text wait here until something other than text comes, so that the
// two bytes of a code page 932 character, given as two \'hh, stay together.
void Reader::flushBytes() {
    if (pendingBytes_.isEmpty())
        return;
    // The code page of the selected font wins over the document's. Any page other than 932 is read
    // as 1252.
    const int codePage = state().codePage ? state().codePage : documentCodePage_;
    QString text;
    if (codePage == 932) {
        text = Cp932::decodeReplacing(pendingBytes_.constData(),
                                      static_cast<size_t>(pendingBytes_.size()));
    } else {
        if (!windows1252_)
            windows1252_.emplace("windows-1252");
        // Latin-1 stands in if Qt has no converter for windows-1252.
        text = windows1252_->isValid() ? QString((*windows1252_)(pendingBytes_))
                                       : QString::fromLatin1(pendingBytes_);
    }
    pendingBytes_.clear();
    appendText(text);
}

void Reader::appendText(const QString& text) {
    switch (state().destination) {
    case Destination::Text:
        cursor_.insertText(text, format());
        break;
    case Destination::FontTable:
        // A name may arrive in several calls, so it collects in fontName_ until its semicolon. For
        // {\f0 Arial;} the handler of \f sets fontIndex_ to 0, and the semicolon stores Arial
        // under it.
        for (QChar c : text) {
            if (c == u';') {
                fonts_[fontIndex_] = fontName_.trimmed();
                fontName_.clear();
            } else if (fontName_.size() < 256) {
                fontName_ += c;
            }
        }
        break;
    case Destination::ColorTable:
        for (QChar c : text) {
            // Only semicolons matter here, as the components come from control words. Entries past
            // 4096 are ignored, so the earlier ones keep their numbers.
            if (c == u';' && colors_.size() < 4096) {
                colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorSet_ = false;
            }
        }
        break;
    case Destination::Skip:
        break;
    }
}

void Reader::byteOfText(char byte) {
    // Each fallback byte counts once, whether written plainly, as \'hh or as an escaped brace,
    // since all of them pass through here.
    if (skipAfterUnicode_ > 0) {
        --skipAfterUnicode_;
        return;
    }
    pendingBytes_.append(byte);
}

// Does nothing inside tables and skipped groups. The new block takes over the format of the
// current one, so alignment carries on until it is changed.
void Reader::paragraph() {
    if (state().destination == Destination::Text)
        cursor_.insertBlock();
}

void Reader::align(State& s, Qt::Alignment alignment) {
    s.alignment = alignment;
    if (s.destination != Destination::Text)
        return;
    // Changes the block the cursor is in, so the alignment covers the whole paragraph, including
    // text already inserted.
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(alignment);
    cursor_.setBlockFormat(block);
}

// In the font table \f starts the entry of a font; elsewhere it selects one,
// and with it the code page of its bytes.
void Reader::font(State& s, int index) {
    if (s.destination == Destination::FontTable) {
        fontIndex_ = index;
        // Drops what is left of an entry that had no closing semicolon.
        fontName_.clear();
        return;
    }
    s.font = index;
    const auto it = fontCodePages_.find(index);
    // A font without a known charset gives 0, which means the document's code page.
    s.codePage = it != fontCodePages_.end() ? it->second : 0;
}

void Reader::fontCharset(State& s, int charset) {
    if (s.destination != Destination::FontTable)
        return;
    fontCodePages_[fontIndex_] = codePageOfCharset(charset);
    // Set for the current group as well, because the font's own name follows in that charset.
    s.codePage = codePageOfCharset(charset);
}

// \uN gives one UTF-16 unit, negative above 32767; the \ucN bytes after it
// are its fallback for readers without Unicode and are skipped.
void Reader::unicodeCharacter(const State& s, int value) {
    const auto unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    // Can go straight to appendText: controlWord has already flushed the bytes before it, so the
    // order is kept.
    appendText(QString(QChar(unit)));
    skipAfterUnicode_ = s.unicodeSkip;
}

void Reader::controlWord(const QByteArray& word, Param param) {
    // Must come before the handler, which may change the format, code page or destination that the
    // waiting bytes belong to.
    flushBytes();
    State& s = state();
    // The word after \* is not looked up, even if it is known: the rest of its group is skipped.
    if (pendingStar_) {
        pendingStar_ = false;
        s.destination = Destination::Skip;
        return;
    }
    // Any control word ends the fallback bytes of a \u before it.
    skipAfterUnicode_ = 0;
    if (const Handler handler = controlWords().value(word))
        handler(*this, s, param);
}

// A backslash, letters, an optional signed number and an optional space.
void Reader::controlWordHere() {
    const qsizetype n = in_.size();
    const qsizetype start = pos_ + 1;
    qsizetype j = start;
    // Takes at most 32 letters; any after that are read as text.
    while (j < n && j - pos_ <= 32 && isLetter(in_[j]))
        ++j;
    const QByteArray word = in_.mid(start, j - start);
    bool negative = false;
    if (j < n && in_[j] == '-') {
        negative = true;
        ++j;
    }
    Param param;
    qint64 value = 0;
    for (; j < n && in_[j] >= '0' && in_[j] <= '9'; ++j) {
        // Keeps the number within an int: the largest value still extended is 99999999, which
        // gives at most 999999999. Further digits are consumed but not added.
        if (value < 100000000)
            value = value * 10 + (in_[j] - '0');
        param.given = true;
    }
    param.value = static_cast<int>(negative ? -value : value);
    // One space belongs to the control word as its delimiter; a second one is text.
    if (j < n && in_[j] == ' ')
        ++j;
    pos_ = j;
    controlWord(word, param);
}

// A backslash and what follows it; the backslash is not the last byte.
void Reader::escape() {
    const char next = in_[pos_ + 1];
    if (isLetter(next)) {
        controlWordHere();
        return;
    }
    // Steps over the backslash and the character after it before the cases below look further.
    pos_ += 2;
    switch (next) {
    case '\'': {
        bool ok = false;
        const int byte = in_.mid(pos_, 2).toInt(&ok, 16);
        // May pass the end of a truncated input, which simply ends the loop in run. The pair
        // \'82\'a0 leaves two bytes waiting, which flushBytes decodes together.
        pos_ += 2;
        if (ok)
            byteOfText(static_cast<char>(byte));
        break;
    }
    case '*':
        pendingStar_ = true;
        break;
    case '\\':
    case '{':
    case '}':
        byteOfText(next);
        break;
    case '~':
        // The waiting bytes come before the space in the source and must be inserted first.
        flushBytes();
        appendText(QString(QChar::Nbsp));
        break;
    case '\r':
    case '\n':
        // An escaped line end means \par. After CR LF only the CR is taken here, and run ignores
        // the LF.
        controlWord(QByteArrayLiteral("par"), {});
        break;
    default:
        break;
    }
}

// False when the nesting passes its bound.
bool Reader::openGroup() {
    flushBytes();
    // The first State is not a group, so 200 groups may be open at once and the 201st fails.
    if (static_cast<int>(stack_.size()) > maxDepth)
        return false;
    // The copy lets a group inherit the outer settings, while its own changes vanish when it
    // closes.
    stack_.push_back(stack_.back());
    ++pos_;
    return true;
}

// False when the group closed is the document's own, which ends the reading.
bool Reader::closeGroup() {
    // The last bytes of the group need its State, so they go out before it is popped.
    flushBytes();
    if (stack_.size() <= 1)
        return false;
    stack_.pop_back();
    ++pos_;
    return true;
}

bool Reader::run() {
    const qsizetype n = in_.size();
    if (n > maxBytes || !in_.startsWith("{\\rtf"))
        return false;
    // Every branch moves pos_ forward or leaves the loop, so reading ends on any input.
    while (pos_ < n) {
        const char c = in_[pos_];
        if (c == '{') {
            if (!openGroup())
                return false;
        } else if (c == '}') {
            if (!closeGroup())
                return true;
        } else if (c == '\\') {
            // A lone backslash at the very end is ignored, and the text before it is still
            // flushed.
            if (pos_ + 1 >= n)
                break;
            escape();
        } else {
            // Line ends in the source are not text.
            if (c != '\r' && c != '\n')
                byteOfText(c);
            ++pos_;
        }
    }
    // Input may end without its closing braces; what was read so far is kept.
    flushBytes();
    return true;
}

} // namespace

bool read(const QByteArray& rtf, QTextDocument& document) {
    document.clear();
    Reader reader(rtf, document);
    if (!reader.run()) {
        // run may have inserted text before the nesting passed its bound, so the partial result is
        // removed.
        document.clear();
        return false;
    }
    return true;
}

} // namespace RtfReader
