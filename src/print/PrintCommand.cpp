/*
 * Carries out a print request from the command line. The request is tested for usage errors first;
 * then the book is read, the rows that are not sure are reported on the error stream, and the
 * remaining cards are written as a PDF. The exit status is gathered on the way: a row that is not
 * sure raises it, and an AppError from reading or writing overrides it.
 */
#include "print/PrintCommand.h"

#include "addressbook/AddressBook.h"
#include "addressbook/BookFile.h"
#include "base/AppError.h"
#include "print/PdfOutput.h"
#include "print/PrintBook.h"

namespace {

void say(FILE* errors, const QString& message) {
    const QByteArray bytes = (QStringLiteral("zanfirel-lookup: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), errors);
}

} // namespace

// Reports the first fault found, so a request with several gets one message at a time. runPrint
// relies on an empty result: it dereferences the layout's lookup untested and takes any number
// style but tcy as kanji.
QString printRequestError(const PrintRequest& request, bool japanese) {
    if (request.book.isEmpty())
        return japanese ? QStringLiteral("--print には --book で住所録を指定してください")
                        : QStringLiteral("--print needs an address book given by --book");
    if (!layoutById(request.layout)) {
        QStringList ids;
        for (const PageLayout& l : pageLayouts())
            ids << l.id;
        return (japanese ? QStringLiteral("--print の用紙は %1 のどれかです")
                         : QStringLiteral("--print takes one of %1"))
            .arg(ids.join(QStringLiteral(", ")));
    }
    if (request.pdf.isEmpty())
        return japanese ? QStringLiteral("--print には --pdf で書き出すファイルを指定してください")
                        : QStringLiteral("--print needs the file to write given by --pdf");
    if (request.numbers != QStringLiteral("kanji") && request.numbers != QStringLiteral("tcy"))
        return japanese ? QStringLiteral("--numbers は kanji か tcy です")
                        : QStringLiteral("--numbers takes kanji or tcy");
    if (request.look != QStringLiteral("skip") && request.look != QStringLiteral("print") &&
        request.look != QStringLiteral("list"))
        return japanese ? QStringLiteral("--look は skip か print か list です")
                        : QStringLiteral("--look takes skip, print or list");
    return {};
}

int runPrint(const PostalData& data, const PrintRequest& request, bool japanese, FILE* errors) {
    const PageLayout& layout = *layoutById(request.layout);
    PrintOptions options;
    options.numbers =
        request.numbers == QStringLiteral("tcy") ? VerticalNumbers::Across : VerticalNumbers::Kanji;
    options.sender = Sender::parse(request.sender);
    int status = 0;
    try {
        const std::unique_ptr<BookFile> file = BookFile::open(request.book);
        // Without a progress callback read has no way to return an empty optional, so it is
        // dereferenced directly; a header without the needed columns throws instead.
        const PrintBook book = *PrintBook::read(file->rows(), data);
        const bool printLook = request.look == QStringLiteral("print");
        bool looks = false;
        for (size_t i = 0; i < book.recipients.size(); ++i) {
            const CheckedRecipient& r = book.recipients[i];
            if (r.check == CheckedRecipient::Check::Sure)
                continue;
            // Even a row that will be printed raises the status when it was not sure.
            status = 1;
            const bool look = r.check == CheckedRecipient::Check::NeedsLook;
            looks = looks || look;
            // A row that needs a look has its own wording under print and list; under skip, and
            // for the other failed checks, it is reported as not printed.
            const QString what = look && printLook
                                     ? (japanese ? QStringLiteral("要確認のまま印刷します (%1)")
                                                 : QStringLiteral("printed, needing a look (%1)"))
                                 : look && request.look == QStringLiteral("list")
                                     ? (japanese ? QStringLiteral("要確認 (%1)")
                                                 : QStringLiteral("needs a look (%1)"))
                                     : (japanese ? QStringLiteral("印刷しません (%1)")
                                                 : QStringLiteral("not printed (%1)"));
            say(errors, bookRowMessage(request.book, book.rows[i], what.arg(r.note)));
        }
        if (looks && request.look == QStringLiteral("list")) {
            say(errors,
                bookMessage(request.book,
                            japanese ? QStringLiteral("要確認の行があるので印刷しません")
                                     : QStringLiteral("nothing printed while rows need a look")));
            return 1;
        }
        // Under list the policy is Skip as well, but rows needing a look have already ended the
        // run above, so only rows that failed otherwise drop out here.
        const std::vector<CheckedRecipient> cards =
            printed(book, printLook ? LookPolicy::Print : LookPolicy::Skip);
        if (cards.empty()) {
            say(errors,
                bookMessage(request.book, japanese ? QStringLiteral("印刷する行がありません")
                                                   : QStringLiteral("no row to print")));
            return 1;
        }
        // No progress is passed, so nothing can stop the writing and the result needs no test;
        // failures arrive as AppError.
        PdfOutput::write(request.pdf, layout, cards, 0, options);
    } catch (const AppError& e) {
        say(errors, e.description());
        return 2;
    }
    return status;
}
