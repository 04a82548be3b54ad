#include "cli/LookupCommand.h"

#include "answer/QueryAnswer.h"
#include "base/AppError.h"
#include "cli/BookCommand.h"
#include "cli/ChangesCommand.h"
#include "cli/CommandOptions.h"
#include "cli/HelpText.h"
#include "cli/InputLines.h"

namespace {

void write(FILE* out, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

void say(const CommandContext& context, const QString& message) {
    write(context.errors, (QStringLiteral("zanfirel-lookup: ") + message + u'\n').toUtf8());
}

class Answering {
public:
    Answering(const CommandContext& context, const PostalData& data, AnswerFormat::Kind format)
        : context_(context)
        , data_(data)
        , format_(format) {}

    void answer(const QString& query) {
        const QueryAnswer a = answerQuery(data_, query);
        allSure_ = allSure_ && a.found.certainty == AddressAnswer::Certainty::Sure;
        write(context_.output, AnswerFormat::lines(format_, query, a));
    }
    int status() const { return allSure_ ? CommandStatus::allSure : CommandStatus::someUnsure; }

private:
    const CommandContext& context_;
    const PostalData& data_;
    AnswerFormat::Kind format_;
    bool allSure_ = true;
};

} // namespace

int runCommand(const CommandContext& context) {
    const CommandOptions options = readOptions(context.arguments, context.japanese);
    if (!options.error.isEmpty()) {
        say(context, options.error);
        say(context, context.japanese ? QStringLiteral("使い方は zanfirel-lookup --help")
                                      : QStringLiteral("see zanfirel-lookup --help"));
        return CommandStatus::failed;
    }
    if (options.help) {
        write(context.output, HelpText::help(context.japanese).toUtf8());
        return CommandStatus::allSure;
    }
    if (options.version) {
        write(context.output,
              QByteArrayLiteral("zanfirel-lookup (Zanfirel) " ZANFIREL_VERSION "\n"));
        return CommandStatus::allSure;
    }
    if (!options.book.isEmpty())
        return runBookCommand(context, options);
    if (options.changes)
        return runChangesCommand(context, options);
    QString file;
    std::unique_ptr<PostalData> data;
    try {
        data = DatabaseChoice::read(options.database, context.places, file);
    } catch (const AppError& e) {
        say(context, (context.japanese ? QStringLiteral("データベース %1 を読めません: %2")
                                       : QStringLiteral("cannot read the database %1: %2"))
                         .arg(file, e.description()));
        return CommandStatus::failed;
    }
    Answering answering(context, *data, options.format);
    if (!options.queries.isEmpty()) {
        for (const QString& query : options.queries)
            answering.answer(query);
    } else {
        // Every answer made is out before the command waits for more input.
        InputLines lines(context.input, [&] { std::fflush(context.output); });
        try {
            for (QString line; lines.next(line);)
                answering.answer(line);
        } catch (const AppError& e) {
            std::fflush(context.output);
            say(context, e.description());
            return CommandStatus::failed;
        }
    }
    if (std::fflush(context.output) != 0 || std::ferror(context.output)) {
        say(context, context.japanese ? QStringLiteral("答えを書き出せません")
                                      : QStringLiteral("cannot write the answers"));
        return CommandStatus::failed;
    }
    return answering.status();
}
