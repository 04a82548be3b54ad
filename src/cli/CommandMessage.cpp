/*
 * Writes messages and answers as bytes to the context's two C streams, flushing after each write.
 */
#include "cli/CommandMessage.h"

void say(const CommandContext& context, const QString& message) {
    const QByteArray bytes = (QStringLiteral("zanfirel-lookup: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), context.errors);
    std::fflush(context.errors);
}

bool writeOut(const CommandContext& context, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), context.output);
    // A short fwrite sets the stream's error flag, so its count need not be looked at.
    return std::fflush(context.output) == 0 && !std::ferror(context.output);
}
