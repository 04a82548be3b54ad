/*
 * Runs the lookup command from its arguments to its exit status. runCommand reads the options and
 * goes through the tasks in a fixed order: usage error, help or version, the book commands, the
 * recorded changes, and last what needs the postal data, printing or queries. For queries,
 * Answering takes each one through answerQuery and AnswerFormat to Output, which remembers the
 * first failed write, while messages go out through say. The status is failed for an error, else
 * it tells whether every answer was sure.
 */
#include "cli/LookupCommand.h"

#include "answer/QueryAnswer.h"
#include "base/AppError.h"
#include "cli/BookChangesCommand.h"
#include "cli/BookCommand.h"
#include "cli/ChangesCommand.h"
#include "cli/CommandMessage.h"
#include "cli/CommandOptions.h"
#include "cli/HelpText.h"
#include "cli/InputLines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

QString localized(const CommandContext& context, const QString& japanese, const QString& english) {
    return context.japanese ? japanese : english;
}

// What the system says of a failed write, with the error's name, which reads
// the same in every language.
QString writeFailure(const CommandContext& context, int error) {
    QString why = error == ENOSPC ? localized(context, QStringLiteral("ディスクがいっぱいです"),
                                              QStringLiteral("the disk is full"))
                                  : QString::fromLocal8Bit(std::strerror(error));
    // strerrorname_np returns null for a number it does not know, and the message then stands
    // without a name. A full disk gives "the disk is full (ENOSPC)".
    if (const char* name = strerrorname_np(error))
        why += QStringLiteral(" (%1)").arg(QString::fromLatin1(name));
    return localized(context, QStringLiteral("答えを書き出せません: %1"),
                     QStringLiteral("cannot write the answers: %1"))
        .arg(why);
}

QString waitingText(const CommandContext& context, const QString& file, std::chrono::seconds wait) {
    return localized(
               context,
               QStringLiteral("データベース %1 は他のプログラムが使用中です。最長 %2 秒待ちます "
                              "(--wait 秒数 で変えられます)"),
               QStringLiteral("the database %1 is locked by another program: waiting for "
                              "it up to %2 s (--wait SECONDS changes this)"))
        .arg(file)
        .arg(wait.count());
}

// Why a database cannot be read. A file the engine finds no database ends in
// the engine's English words: said in the user's language instead.
QString readFailure(const CommandContext& context, const AppError& e) {
    const QString& why = e.description();
    const qsizetype engineWords = why.lastIndexOf(u'(');
    // A position above 0 keeps out text without a bracket (-1), where the range would begin before
    // the string, and text that starts with one, of which nothing would be left for the Japanese
    // message.
    const bool english = engineWords > 0 && why.endsWith(u')') &&
                         std::all_of(why.begin() + engineWords, why.end(),
                                     [](QChar c) { return c.unicode() < 0x80; });
    if (e.number() != ErrorNumber::NotADatabase || !english)
        return why;
    return localized(context, why.first(engineWords),
                     QStringLiteral("the file is not a database, or it is damaged"));
}

// The answers' stream. The first write that fails ends the command: nothing
// after it could be written either, and the input may never end.
class Output {
public:
    explicit Output(FILE* file)
        : file_(file) {}

    // stdio buffers, so success here may only mean that the bytes reached memory; a full disk can
    // show as late as flush. EIO stands in when errno is 0, because a zero error_ means that all
    // went well.
    bool write(const QByteArray& bytes) {
        if (error_ == 0 && (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                        file_) != static_cast<size_t>(bytes.size()) ||
                            std::ferror(file_)))
            error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }
    bool flush() {
        if (error_ == 0 && (std::fflush(file_) != 0 || std::ferror(file_)))
            error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }
    bool good() const { return error_ == 0; }
    int error() const { return error_; }

private:
    FILE* file_;
    int error_ = 0;
};

// Answers queries one after the other and gathers the exit status. It keeps references only, so
// the context, data, options and output must outlive it.
class Answering {
public:
    Answering(const CommandContext& context, const PostalData& data, const CommandOptions& options,
              Output& output)
        : context_(context)
        , data_(data)
        , options_(options)
        , output_(output) {}

    bool answer(const QString& query) {
        const QueryAnswer a = answerQuery(data_, query);
        // Once a run: a script's every query after it would say the same.
        if (a.outside && !toldOutside_) {
            toldOutside_ = true;
            say(context_, data_.coverage().outsideText());
        }
        return write(query, a);
    }
    // A line too long to be read has no answer, and says so.
    bool refuse(const InputLine& line) {
        say(context_, localized(context_, QStringLiteral("%1 行目は %2 KiB を超えるため読みません"),
                                QStringLiteral("line %1 is longer than %2 KiB and is not read"))
                          .arg(line.number)
                          .arg(InputLines::longestLine / 1024));
        // The line still gets an answer in its place among the others, and certainty None makes
        // the status someUnsure. The query is written empty, since the text was not kept.
        QueryAnswer none;
        none.found.certainty = AddressAnswer::Certainty::None;
        none.found.how = QStringLiteral("行が長すぎる");
        return write(QString(), none);
    }
    int status() const { return allSure_ ? CommandStatus::allSure : CommandStatus::someUnsure; }

private:
    bool write(const QString& query, const QueryAnswer& a) {
        // Once false it stays false: one unsure answer among a thousand decides the status.
        allSure_ = allSure_ && a.found.certainty == AddressAnswer::Certainty::Sure;
        return output_.write(AnswerFormat::lines(options_.format, query, a, options_.first));
    }

    const CommandContext& context_;
    const PostalData& data_;
    const CommandOptions& options_;
    Output& output_;
    bool allSure_ = true;
    bool toldOutside_ = false;
};

} // namespace

int runCommand(const CommandContext& context) {
    const CommandOptions options = readOptions(context.arguments, context.japanese);
    Output output(context.output);
    // Tested before the help: "--help --foo" ends in the error.
    if (!options.error.isEmpty()) {
        say(context, options.error);
        say(context, localized(context, QStringLiteral("使い方は zanfirel-lookup --help"),
                               QStringLiteral("see zanfirel-lookup --help")));
        return CommandStatus::failed;
    }
    if (options.help || options.version) {
        output.write(options.help
                         ? HelpText::help(context.japanese).toUtf8()
                         : QByteArrayLiteral("zanfirel-lookup (Zanfirel) " ZANFIREL_VERSION "\n"));
        if (output.flush())
            return CommandStatus::allSure;
        say(context, writeFailure(context, output.error()));
        return CommandStatus::failed;
    }
    // Goes before the plain book command, whose test would otherwise take this case when nothing
    // is printed.
    if (!options.book.isEmpty() && options.changesSince.isValid())
        return runBookChangesCommand(context, options);
    // A book with --print goes on, as printing needs the data read below.
    if (!options.book.isEmpty() && !options.printing)
        return runBookCommand(context, options);
    if (options.changes)
        return runChangesCommand(context, options);
    // A negative descriptor stands for no input. It matters only when queries must be read: those
    // given as arguments, and printing, do without.
    if (options.queries.isEmpty() && context.input < 0 && !options.printing) {
        say(context, localized(context, QStringLiteral("標準入力がありません"),
                               QStringLiteral("no standard input")));
        return CommandStatus::failed;
    }
    QString file;
    std::unique_ptr<PostalData> data;
    try {
        // file is still empty here. DatabaseChoice::read sets it before it opens, and the lambda
        // refers to it, so the waiting message names the file being opened.
        const LockWait wait{options.wait,
                            [&] { say(context, waitingText(context, file, options.wait)); }};
        data = DatabaseChoice::read(options.database, context.places, file, wait);
    } catch (const AppError& e) {
        say(context, localized(context, QStringLiteral("データベース %1 を読めません: %2"),
                               QStringLiteral("cannot read the database %1: %2"))
                         .arg(file, readFailure(context, e)));
        return CommandStatus::failed;
    }
    if (options.printing)
        return runPrint(*data, options.print, context.japanese, context.errors);
    Answering answering(context, *data, options, output);
    if (!options.queries.isEmpty()) {
        for (const QString& query : options.queries)
            if (!answering.answer(query))
                break;
    } else {
        // Every answer made is out before the command waits for more input.
        InputLines lines(context.input, [&] { output.flush(); });
        try {
            // good comes before next: after a failed write no further line is waited for, and the
            // flush below reports the failure.
            for (InputLine line; output.good() && lines.next(line);)
                line.tooLong ? answering.refuse(line) : answering.answer(line.text);
        } catch (const AppError& e) {
            // Answers made before the read failed still go out.
            output.flush();
            say(context, e.description());
            return CommandStatus::failed;
        }
    }
    // The last answers may still be buffered, and an earlier write error comes back from flush as
    // well, so both end in one message.
    if (!output.flush()) {
        say(context, writeFailure(context, output.error()));
        return CommandStatus::failed;
    }
    return answering.status();
}
