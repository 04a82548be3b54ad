#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class ByteSource;
namespace Cp932 {
struct Table;
}

// A sequential text input over a named file of comma-separated items in code
// page 932 or UTF-8. It streams: only a small buffer of the file is held at a
// time. A file whose name ends in .zip is read from its CSV member, inflated
// as it is read.
//
// An item that begins with a double quote runs to the closing quote on the
// same line ("" inside it stands for one quote) and keeps commas and blanks;
// any other item runs to the next comma or line end, without the blanks
// around it. CR LF, CR or LF end a line, and a line end also ends an item.
// Lines holding nothing but blanks are skipped.
class InputChannel {
public:
    // Where the item being read belongs, for the error descriptions.
    struct Place {
        qint64 record;
        int item;
    };

    InputChannel();
    ~InputChannel();
    InputChannel(const InputChannel&) = delete;
    InputChannel& operator=(const InputChannel&) = delete;

    // The program-wide input channel number 1.
    static InputChannel& number1();

    // How the bytes of the items are decoded. FromContent takes UTF-8 when the
    // file starts with a byte-order mark or its first line is UTF-8 that is
    // not plain ASCII, and code page 932 otherwise. In UTF-8 a byte-order
    // mark at the start is not part of the text.
    enum class Encoding { Cp932, Utf8, FromContent };

    void Open(const QString& path, Encoding encoding = Encoding::Cp932);
    // Reads the bytes of the source instead of a file's; name stands for the
    // file in the error descriptions. A channel opened again this way without
    // a Close keeps its buffers.
    void Open(std::unique_ptr<ByteSource> source, const QString& name,
              Encoding encoding = Encoding::Cp932);
    // Closing a channel that is not open does nothing.
    void Close();
    // For a zip member: reads the rest of it, so that a damaged archive, which
    // may inflate to garbage well before its check fails, is reported as what
    // it is rather than by an item of the garbage. Passes on the archive's
    // error; does nothing for a plain file or a closed channel.
    void requireWholeArchive();
    bool IsOpen() const { return source_ != nullptr; }
    // The name of the open file, without its directory; for a zip archive
    // also the member read.
    const QString& name() const { return name_; }
    // The name of the file whose items are read: the member's, without its
    // folders, for a zip archive.
    const QString& contentName() const { return contentName_; }
    bool fromArchive() const { return fromArchive_; }
    // The day the data read was made: the last change of the zip member as
    // the archive records it, or of the file read, in local time. Invalid for
    // a source that is no file, or an archive that records no time.
    QDate dataDate() const { return dataDate_; }
    // The encoding of the open file, Cp932 or Utf8.
    Encoding encoding() const { return encoding_; }
    // True when the file holds no further item.
    bool Eof();
    // The form an item's text is given in: as decoded, or as the tables keep a
    // reading or a name of utf_ken_all.csv (StoredText), made as it is decoded.
    enum class Form { AsDecoded, Reading, Name };
    // The widths of the kana that a reading held as it was read, which tell a
    // reading of KEN_ALL.CSV from one of utf_ken_all.csv.
    enum KanaWidths : unsigned { NoKana = 0, FullWidthKana = 1, HalfWidthKana = 2 };

    // Reads the next item into value; an error names the place.
    void ReadItem(QString& value, const Place& where);
    // The same, in the form asked for. Returns the widths of the kana read
    // where the form is Reading, else NoKana.
    unsigned ReadItem(QString& value, const Place& where, Form form);
    // Hands each line of the rest of the file to line, as its bytes without
    // the line end and undecoded, and reads the file to its end: for looking
    // over a file before it is read. A line longer than the buffer comes in
    // parts.
    void forEachLine(const std::function<void(QByteArrayView)>& line);
    // True when the item read last ended its line, or the file.
    bool LineEnded() const { return atLineStart_; }

    static constexpr size_t maxItemBytes = 4096;

private:
    // What is wrong with an item, each with its own description.
    enum class ItemFault { None, TooLong, QuoteInPlainItem, Unclosed, Undecodable, TextAfterQuote };
    // Where the item that scanItem read ends, past its closing quote if it has
    // one, and what it decoded to.
    struct ScannedItem {
        size_t next = 0;
        qsizetype units = 0;
        ItemFault fault = ItemFault::None;
    };

    int peek();
    int get();
    bool fill();
    void skipBlanks();
    void skipBlankLines();
    bool takeLineEnd(int c);
    void skipToItem(const Place& where);
    bool takeSeparator();
    template <class Decoder> bool scanItem(bool quoted, ScannedItem& item, Decoder decode);
    template <class Decoder> void scanWhole(bool quoted, ScannedItem& item, Decoder decode);
    template <class Decoder>
    void scanInForm(bool quoted, ScannedItem& item, Decoder decode, Form form, unsigned& kana);
    bool startItem(const Place& where);
    void endItem(QString& value, const ScannedItem& item, bool quoted, const Place& where);
    void readStart();
    void assignDecoded(QString& value, qsizetype n) const;
    [[noreturn]] void fail(int number, const QString& what, const Place& where) const;
    [[noreturn]] void failItem(ItemFault fault, const Place& where) const;

    // The bytes read at a time, and the byte stored after them, which ends
    // every scan at the end of the buffer.
    static constexpr size_t bufferSize = 64 * 1024;
    static constexpr char sentinel = '\n';

    std::unique_ptr<ByteSource> source_;
    QString name_;
    QString contentName_;
    bool fromArchive_ = false;
    QDate dataDate_;
    Encoding encoding_ = Encoding::Cp932;
    std::unique_ptr<char[]> buffer_;
    size_t pos_ = 0;
    size_t length_ = 0;
    // The last read found the end of the file.
    bool atEnd_ = false;
    bool atLineStart_ = true;
    qint64 line_ = 1;
    std::unique_ptr<char16_t[]> decoded_;
    const Cp932::Table* table_ = nullptr;
};
