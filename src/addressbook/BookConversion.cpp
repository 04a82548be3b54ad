#include "addressbook/BookConversion.h"

#include "addressbook/AddressBook.h"
#include "answer/PostalData.h"
#include "base/AppError.h"
#include "base/ByteOrderMark.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

namespace BookConversion {

namespace {

// Rows between two reports of the progress and two looks at the cancel.
constexpr size_t reportEvery = 100;

// The index of the header row: the first that is not blank.
size_t headerRow(const AddressBook& book) {
    size_t r = 0;
    while (r < book.rowCount() && book.row(r).isBlank())
        ++r;
    return r;
}

QString fileError(const QString& path, const QSaveFile& file) {
    return bookMessage(path, QStringLiteral("書き込めません (%1)").arg(file.errorString()));
}

} // namespace

QString summaryText(const Counts& counts) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    auto n = [&](size_t v) { return japanese.toString(static_cast<qulonglong>(v)); };
    return QStringLiteral("%1 件中 %2 件確定、%3 件要確認、%4 件該当なし")
        .arg(n(counts.rows), n(counts.sure), n(counts.needsLook), n(counts.none));
}

size_t dataRows(const AddressBook& book, bool header) {
    size_t rows = 0;
    for (size_t r = 0; r < book.rowCount(); ++r)
        rows += !book.row(r).isBlank();
    return header && rows > 0 ? rows - 1 : rows;
}

void checkColumns(const AddressBook& book, const Settings& settings) {
    if (settings.columns.empty())
        throw AppError(ErrorNumber::BadInputItem,
                       bookMessage(book.path(), QStringLiteral("住所の列が選ばれていません。")));
    const qsizetype needed = *std::max_element(settings.columns.begin(), settings.columns.end());
    for (size_t r = 0; r < book.rowCount(); ++r) {
        const CsvRecord record = book.row(r);
        const auto items = static_cast<qsizetype>(record.items.size());
        if (!record.isBlank() && items <= needed)
            throw AppError(ErrorNumber::BadInputItem,
                           bookRowMessage(book.path(), r + 1,
                                          QStringLiteral("項目が %1 個しかなく、選んだ %2 列目が"
                                                         "ありません。")
                                              .arg(items)
                                              .arg(needed + 1)));
    }
}

bool isSameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

QString proposedOutput(const QString& input) {
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-郵便番号.csv"));
}

std::unique_ptr<PostalData> readData(const QString& database) {
    std::unique_ptr<PostalData> data = PostalData::read(database, PostalData::Reading::Direct);
    data->addresses();
    return data;
}

std::optional<Counts> convert(const AddressBook& book, const Settings& settings,
                              const PostalData& data, const QString& output,
                              const Progress& progress) {
    if (isSameFile(book.path(), output))
        throw AppError(ErrorNumber::FileAlreadyExists,
                       bookMessage(output, QStringLiteral("元の住所録には書き込めません。"
                                                          "別の名前を選んでください。")));
    checkColumns(book, settings);
    const TextCoding::Encoding encoding = book.encoding();
    auto added = [&](const QStringList& texts) {
        QByteArray bytes;
        for (const QString& text : texts)
            bytes += ',' + CsvRecord::quoted(TextCoding::encode(text, encoding));
        return bytes;
    };

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(ErrorNumber::PermissionDenied, fileError(output, file));
    QByteArray out;
    if (encoding == TextCoding::Encoding::Utf8)
        out += utf8ByteOrderMark;
    const QByteArray& bytes = book.bytes();
    const size_t header = settings.header ? headerRow(book) : book.rowCount();
    Counts counts;
    counts.rows = dataRows(book, settings.header);
    size_t done = 0;
    for (size_t r = 0; r < book.rowCount(); ++r) {
        const CsvRecord record = book.row(r);
        out += QByteArrayView(bytes).sliced(record.start, record.end - record.start);
        if (r == header) {
            out += added(BookAnswers::addedColumns(settings.kind));
        } else if (!record.isBlank()) {
            const BookAnswers::Answer a = BookAnswers::answer(
                data, settings.kind, BookAnswers::joined(book.items(r), settings.columns));
            QStringList texts{a.found, BookAnswers::verdictText(a.verdict)};
            if (settings.kind == BookAnswers::Kind::Addresses)
                texts << a.candidates;
            out += added(texts);
            switch (a.verdict) {
            case BookAnswers::Verdict::Sure:
                ++counts.sure;
                break;
            case BookAnswers::Verdict::NeedsLook:
                ++counts.needsLook;
                break;
            case BookAnswers::Verdict::None:
                ++counts.none;
                break;
            }
            ++done;
        }
        out += QByteArrayView(bytes).sliced(record.end, record.lineEndLength);
        if (done % reportEvery == 0 || r + 1 == book.rowCount()) {
            if (progress.cancelled && progress.cancelled->load()) {
                file.cancelWriting();
                return std::nullopt;
            }
            if (file.write(out) != out.size())
                throw AppError(ErrorNumber::DeviceIOError, fileError(output, file));
            out.clear();
            if (progress.report)
                progress.report(done, counts.rows);
        }
    }
    if (!file.commit())
        throw AppError(ErrorNumber::DeviceIOError, fileError(output, file));
    return counts;
}

} // namespace BookConversion
