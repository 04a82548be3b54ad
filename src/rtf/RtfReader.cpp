#include "rtf/RtfReader.h"

#include "base/Cp932.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <map>
#include <vector>

namespace RtfReader {

namespace {

enum class Destination { Text, FontTable, ColorTable, Skip };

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
bool isSkippedDestination(const QByteArray& word) {
    static const char* const skipped[] = {
        "pict",         "stylesheet", "info",     "header",       "headerl",
        "headerr",      "headerf",    "footer",   "footerl",      "footerr",
        "footerf",      "footnote",   "object",   "themedata",    "colorschememapping",
        "latentstyles", "datastore",  "xmlnstbl", "listtable",    "listoverridetable",
        "rsidtbl",      "generator",  "filetbl",  "revtbl",       "pgdsctbl",
        "fldinst",      "bkmkstart",  "bkmkend",  "field_unused", "private",
        "nonshppict",   "shp",        "comment",  "author",       "title"};
    for (const char* s : skipped)
        if (word == s)
            return true;
    return false;
}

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

class Reader {
public:
    Reader(const QByteArray& rtf, QTextDocument& document)
        : in_(rtf)
        , cursor_(&document) {}

    bool run();

private:
    bool controlWord(const QByteArray& word, bool hasParam, int param);
    void flushBytes();
    void appendText(const QString& text);
    void byteOfText(char byte);
    QTextCharFormat format() const;
    State& state() { return stack_.back(); }

    const QByteArray& in_;
    QTextCursor cursor_;
    std::vector<State> stack_{State()};
    QByteArray pendingBytes_;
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

QTextCharFormat Reader::format() const {
    const State& s = stack_.back();
    QTextCharFormat f;
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontPointSize(qBound(1, s.halfPoints, 3276) / 2.0);
    if (const auto it = fonts_.find(s.font); it != fonts_.end() && !it->second.isEmpty())
        f.setFontFamilies({it->second});
    if (s.color > 0 && s.color < static_cast<int>(colors_.size()) && colors_[s.color].isValid())
        f.setForeground(colors_[s.color]);
    return f;
}

// Bytes of text wait here until something other than text comes, so that the
// two bytes of a code page 932 character, given as two \'hh, stay together.
void Reader::flushBytes() {
    if (pendingBytes_.isEmpty())
        return;
    const int codePage = state().codePage ? state().codePage : documentCodePage_;
    QString text;
    if (codePage == 932) {
        text = Cp932::decodeReplacing(pendingBytes_.constData(),
                                      static_cast<size_t>(pendingBytes_.size()));
    } else {
        QStringDecoder decoder("windows-1252");
        text = decoder.isValid() ? QString(decoder(pendingBytes_))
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
    if (skipAfterUnicode_ > 0) {
        --skipAfterUnicode_;
        return;
    }
    pendingBytes_.append(byte);
}

bool Reader::controlWord(const QByteArray& word, bool hasParam, int param) {
    flushBytes();
    State& s = state();
    if (pendingStar_) {
        pendingStar_ = false;
        s.destination = Destination::Skip;
        return true;
    }
    if (word == "par" || word == "sect" || word == "row") {
        flushBytes();
        if (s.destination == Destination::Text)
            cursor_.insertBlock();
    } else if (word == "pard" || word == "ql" || word == "qc" || word == "qr" || word == "qj") {
        s.alignment = word == "qc"   ? Qt::AlignHCenter
                      : word == "qr" ? Qt::AlignRight
                      : word == "qj" ? Qt::AlignJustify
                                     : Qt::AlignLeft;
        if (s.destination == Destination::Text) {
            QTextBlockFormat block = cursor_.blockFormat();
            block.setAlignment(s.alignment);
            cursor_.setBlockFormat(block);
        }
    } else if (word == "line") {
        flushBytes();
        appendText(QString(QChar::LineSeparator));
    } else if (word == "tab" || word == "cell") {
        flushBytes();
        appendText(QStringLiteral("\t"));
    } else if (word == "b") {
        flushBytes();
        s.bold = !hasParam || param != 0;
    } else if (word == "i") {
        flushBytes();
        s.italic = !hasParam || param != 0;
    } else if (word == "ul") {
        flushBytes();
        s.underline = !hasParam || param != 0;
    } else if (word == "ulnone") {
        flushBytes();
        s.underline = false;
    } else if (word == "fs") {
        flushBytes();
        s.halfPoints = hasParam && param > 0 ? param : 24;
    } else if (word == "plain") {
        flushBytes();
        s.bold = s.italic = s.underline = false;
        s.halfPoints = 24;
    } else if (word == "f") {
        flushBytes();
        if (s.destination == Destination::FontTable) {
            fontIndex_ = param;
            fontName_.clear();
        } else {
            s.font = param;
            const auto it = fontCodePages_.find(param);
            s.codePage = it != fontCodePages_.end() ? it->second : 0;
        }
    } else if (word == "fcharset") {
        if (s.destination == Destination::FontTable) {
            fontCodePages_[fontIndex_] = codePageOfCharset(param);
            s.codePage = codePageOfCharset(param);
        }
    } else if (word == "cf") {
        flushBytes();
        s.color = param;
    } else if (word == "red" || word == "green" || word == "blue") {
        (word == "red" ? red_ : word == "green" ? green_ : blue_) = qBound(0, param, 255);
        colorSet_ = true;
    } else if (word == "ansicpg") {
        documentCodePage_ = param;
    } else if (word == "uc") {
        s.unicodeSkip = qBound(0, param, 16);
    } else if (word == "u") {
        flushBytes();
        const auto unit = static_cast<char16_t>(param < 0 ? param + 65536 : param);
        appendText(QString(QChar(unit)));
        skipAfterUnicode_ = s.unicodeSkip;
        return true;
    } else if (word == "fonttbl") {
        flushBytes();
        s.destination = Destination::FontTable;
    } else if (word == "colortbl") {
        flushBytes();
        s.destination = Destination::ColorTable;
    } else if (isSkippedDestination(word)) {
        flushBytes();
        s.destination = Destination::Skip;
    }
    skipAfterUnicode_ = 0;
    return true;
}

bool Reader::run() {
    const qsizetype n = in_.size();
    if (n > maxBytes || !in_.startsWith("{\\rtf"))
        return false;
    qsizetype i = 0;
    while (i < n) {
        const char c = in_[i];
        if (c == '{') {
            flushBytes();
            if (static_cast<int>(stack_.size()) > maxDepth)
                return false;
            stack_.push_back(stack_.back());
            ++i;
        } else if (c == '}') {
            flushBytes();
            if (stack_.size() <= 1)
                return true;
            stack_.pop_back();
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= n)
                break;
            const char next = in_[i + 1];
            if (next == '\'') {
                bool ok = false;
                const int byte = in_.mid(i + 2, 2).toInt(&ok, 16);
                i += 4;
                if (ok)
                    byteOfText(static_cast<char>(byte));
            } else if (next == '*') {
                pendingStar_ = true;
                i += 2;
            } else if (next == '\\' || next == '{' || next == '}') {
                byteOfText(next);
                i += 2;
            } else if (next == '~') {
                flushBytes();
                appendText(QString(QChar::Nbsp));
                i += 2;
            } else if (next == '\r' || next == '\n') {
                controlWord("par", false, 0);
                i += 2;
            } else if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
                qsizetype j = i + 1;
                while (j < n && j - i <= 32 &&
                       ((in_[j] >= 'a' && in_[j] <= 'z') || (in_[j] >= 'A' && in_[j] <= 'Z')))
                    ++j;
                const QByteArray word = in_.mid(i + 1, j - i - 1);
                bool hasParam = false;
                bool negative = false;
                qint64 param = 0;
                if (j < n && in_[j] == '-') {
                    negative = true;
                    ++j;
                }
                while (j < n && in_[j] >= '0' && in_[j] <= '9') {
                    if (param < 100000000)
                        param = param * 10 + (in_[j] - '0');
                    hasParam = true;
                    ++j;
                }
                if (j < n && in_[j] == ' ')
                    ++j;
                i = j;
                controlWord(word, hasParam, static_cast<int>(negative ? -param : param));
            } else {
                i += 2;
            }
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else {
            byteOfText(c);
            ++i;
        }
    }
    flushBytes();
    return true;
}

} // namespace

bool read(const QByteArray& rtf, QTextDocument& document) {
    document.clear();
    Reader reader(rtf, document);
    if (!reader.run()) {
        document.clear();
        return false;
    }
    return true;
}

} // namespace RtfReader
