#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// One line of the input: its text, or only its number when it is too long to
// be read.
struct InputLine {
    QString text;
    // Counted from 1.
    qint64 number = 0;
    bool tooLong = false;
};

// The queries of standard input, one a line, read as they come: a line is
// given as soon as its end has been read. A byte-order mark at the start is
// passed over; a line that is not valid UTF-8 is read as code page 932 (the
// encoding of files saved by Japanese Windows), where a byte that is no
// character there either becomes U+FFFD. A CR before the LF is dropped, and a
// last line without LF is a line. A line longer than longestLine is not
// kept: only its end is looked for, so that memory stays bounded whatever
// the input holds.
class InputLines {
public:
    static constexpr qsizetype longestLine = 64 * 1024;

    // Reads the file descriptor; beforeWaiting is called each time the lines
    // read so far are used up and more must be read, which may wait.
    InputLines(int fd, std::function<void()> beforeWaiting);

    // The next line; false at the end of the input. Throws AppError when the
    // input cannot be read.
    bool next(InputLine& line);

private:
    bool fill();

    int fd_;
    std::function<void()> beforeWaiting_;
    QByteArray buffer_;
    qsizetype start_ = 0;
    qint64 number_ = 0;
    bool ended_ = false;
    bool first_ = true;
};

// One line's bytes as text: UTF-8, else code page 932.
QString decodeLine(QByteArrayView bytes);
