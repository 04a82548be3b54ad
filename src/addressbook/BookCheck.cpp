/*
 * Checks each data row of an address book against the postal data, counts the verdicts and works
 * out what to write back for a row. check joins the chosen address columns, takes the code's item
 * and keeps one outcome per row, at the same index as in the book. writes then turns an outcome
 * into cells to replace and values to append, whose order must stay that of the names from
 * addedColumns. Counts can be taken again from the kept outcomes without another lookup.
 */
#include "addressbook/BookCheck.h"

#include "addressbook/BookAnswers.h"
#include "addressbook/BookRows.h"
#include "base/AppError.h"

#include <QLocale>

namespace BookCheck {

namespace {

// Rows between two reports of the progress and two looks at the cancel.
constexpr size_t reportEvery = 100;

QString number(size_t n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qulonglong>(n));
}

// The first row that is not blank; rowCount() when there is none, so callers must compare before
// using it as an index.
size_t headerRow(const BookRows& book) {
    size_t r = 0;
    while (r < book.rowCount() && book.isBlank(r))
        ++r;
    return r;
}

// A code and address that agree count as sure, so the summary has no number of its own for them.
void count(Counts& counts, RowCheck::Verdict verdict) {
    switch (verdict) {
    case RowCheck::Verdict::Sure:
    case RowCheck::Verdict::Agrees:
        ++counts.sure;
        break;
    case RowCheck::Verdict::NeedsLook:
        ++counts.needsLook;
        break;
    case RowCheck::Verdict::Differs:
        ++counts.differs;
        break;
    case RowCheck::Verdict::None:
        ++counts.none;
        break;
    }
}

// The address's text after the prefecture, city and town it begins with.
QString restOf(const QString& address, const BookAnswers::Place& place) {
    // The joined address has blanks between its columns, which would stop the parts from matching.
    // "東京都 港区 芝公園 4-2-8" becomes "東京都港区芝公園4-2-8", and taking off the three parts leaves "4-2-8".
    QString rest = QString(address).remove(u' ').remove(u'　');
    // A part the text does not begin with is passed over, so an address written without its
    // prefecture still loses its city and town.
    for (const QString& part : {place.prefecture, place.city, place.town})
        if (!part.isEmpty() && rest.startsWith(part))
            rest = rest.mid(part.size());
    return rest;
}

// The address's parts into the book's columns of their kinds; what has no
// column of its own goes into the first 住所 column, or else the first of the
// address. The other address columns but the building's are emptied.
void writeAddress(const BookColumns& columns, const BookAnswers::Place& place, RowWrites& out) {
    // There must be at least one address column, as front() is used below; writes() tests this
    // before calling.
    const std::vector<qsizetype> address = columns.address();
    QString rest;
    std::vector<std::pair<qsizetype, QString>> parts;
    const std::pair<ColumnKind, QString> kinds[] = {{ColumnKind::Prefecture, place.prefecture},
                                                    {ColumnKind::City, place.city},
                                                    {ColumnKind::Town, place.town}};
    // With a prefecture column and a 住所 column, 東京都 goes to the first, while city and town gather
    // in `rest` for the second.
    for (const auto& [kind, text] : kinds) {
        if (const auto c = columns.first(kind))
            parts.emplace_back(*c, text);
        else
            rest += text;
    }
    if (!rest.isEmpty()) {
        const auto c = columns.first(ColumnKind::Address);
        const qsizetype into = c ? *c : address.front();
        const auto same = std::find_if(parts.begin(), parts.end(),
                                       [&](const auto& p) { return p.first == into; });
        // The target column may already hold a part. With a prefecture column alone, `rest` is
        // added after 東京都 there; a second entry for that column would never be found by the loop
        // below.
        if (same == parts.end())
            parts.emplace_back(into, rest);
        else
            same->second += rest;
    }
    // Columns without a part get an empty text, so that old pieces of the address do not remain
    // beside the new one. The building is left alone because a place has no value for it.
    for (const qsizetype c : address) {
        if (columns.kind(c) == ColumnKind::Building)
            continue;
        const auto part =
            std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == c; });
        out.cells.emplace_back(c, part == parts.end() ? QString() : part->second);
    }
}

} // namespace

QString summaryText(const Counts& counts) {
    QString text = QStringLiteral("%1 件中 %2 件確定、%3 件要確認")
                       .arg(number(counts.rows), number(counts.sure), number(counts.needsLook));
    if (counts.differs)
        text += QStringLiteral("、%1 件不一致").arg(number(counts.differs));
    return text + QStringLiteral("、%1 件該当なし").arg(number(counts.none));
}

QString unevenText(const Counts& counts) {
    return counts.uneven
               ? QStringLiteral("%1 行は項目の数が見出しと違います").arg(number(counts.uneven))
               : QString();
}

// Each condition here has its counterpart in writes(); changing one without the other would put
// values under the wrong headings.
QStringList addedColumns(const Settings& settings) {
    QStringList names;
    if (!settings.columns.code())
        names << QStringLiteral("郵便番号");
    if (settings.columns.address().empty())
        names << QStringLiteral("住所");
    names << QStringLiteral("照合") << QStringLiteral("候補");
    if (settings.kana)
        names << QStringLiteral("住所カナ");
    if (settings.split)
        names << QStringLiteral("都道府県") << QStringLiteral("市区町村") << QStringLiteral("町域")
              << QStringLiteral("番地以降");
    return names;
}

size_t dataRows(const BookRows& book, bool header) {
    size_t rows = 0;
    for (size_t r = 0; r < book.rowCount(); ++r)
        rows += !book.isBlank(r);
    // The header is the first row that is not blank, hence counted above. The test for zero keeps
    // the unsigned number from wrapping round in a blank book.
    return header && rows > 0 ? rows - 1 : rows;
}

void checkColumns(const BookRows& book, const Settings& settings) {
    if (settings.columns.empty())
        throw AppError(ErrorNumber::BadInputItem,
                       QStringLiteral("ファイル %1: 住所の列も郵便番号の列も選ばれていません。")
                           .arg(book.name()));
}

std::optional<Checked> check(const BookRows& book, const Settings& settings, const BookData& data,
                             const Progress& progress) {
    checkColumns(book, settings);
    Checked out;
    out.rows.resize(book.rowCount());
    out.addresses.resize(book.rowCount());
    // Without a header this is an index no row has, so the loop below skips no row on its account.
    out.header = settings.header ? headerRow(book) : book.rowCount();
    // The expected width comes from the header, or from the first row with content where there is
    // no header.
    const size_t widthRow = settings.header ? out.header : headerRow(book);
    out.width = widthRow < book.rowCount() ? book.items(widthRow).size() : 0;
    const std::vector<qsizetype> address = settings.columns.address();
    const std::optional<qsizetype> code = settings.columns.code();
    // Widened to take in each chosen column: column index 6 needs a width of 7 even if the header
    // has five items.
    for (const qsizetype c : address)
        out.width = std::max(out.width, c + 1);
    if (code)
        out.width = std::max(out.width, *code + 1);
    out.counts.rows = dataRows(book, settings.header);
    size_t done = 0;
    for (size_t r = 0; r < book.rowCount(); ++r) {
        // Skipped rows keep an empty outcome and address, which leaves both lists in step with the
        // book's row numbers.
        if (r == out.header || book.isBlank(r))
            continue;
        const QStringList items = book.items(r);
        // Books whose rows have no lengths of their own are never counted as uneven.
        out.counts.uneven += book.rowsHaveLengths() && items.size() != out.width;
        out.addresses[r] = BookAnswers::joined(items, address);
        // A row too short to reach the code column is checked as if its code were empty.
        const QString codeText = code && *code < items.size() ? items[*code] : QString();
        out.rows[r] = RowCheck::check(data, codeText, out.addresses[r]);
        count(out.counts, out.rows[r]->verdict);
        ++done;
        // The second test gives a last report at the full count: 250 rows report at 100, 200 and
        // 250. Cancelling is looked at only at these points and drops the results so far.
        if (done % reportEvery == 0 || done == out.counts.rows) {
            if (progress.cancelled && progress.cancelled->load())
                return std::nullopt;
            if (progress.report)
                progress.report(done, out.counts.rows);
        }
    }
    return out;
}

// For use after outcomes have changed. The numbers of rows and uneven rows do not depend on
// verdicts and are kept; the four verdict counts start again from zero.
Counts recount(const Checked& checked) {
    Counts counts = checked.counts;
    counts.sure = counts.needsLook = counts.differs = counts.none = 0;
    for (const auto& row : checked.rows)
        if (row)
            count(counts, row->verdict);
    return counts;
}

RowWrites writes(const Settings& settings, const RowCheck::Outcome& outcome,
                 const QString& address) {
    RowWrites out;
    const RowCheck::Choice* choice = outcome.choice();
    const std::optional<qsizetype> code = settings.columns.code();
    const QString writtenCode = choice && choice->writesCode ? choice->place.code : QString();
    // An added column needs a value in every row, even an empty one, to keep later values in
    // place. A code column of the book is touched only when there is a code to write, so its old
    // text otherwise stays.
    if (!code)
        out.added << writtenCode;
    else if (!writtenCode.isEmpty())
        out.cells.emplace_back(*code, writtenCode);
    const bool addressColumns = !settings.columns.address().empty();
    if (choice && choice->writesAddress && addressColumns)
        writeAddress(settings.columns, choice->place, out);
    if (!addressColumns)
        out.added << (choice && choice->writesAddress ? choice->place.address : QString());
    // These two are added whatever the outcome, after any code and address, as addedColumns names
    // them.
    out.added << RowCheck::verdictText(outcome.verdict) << outcome.note;
    if (settings.kana)
        out.added << (choice ? choice->place.kana : QString());
    if (settings.split) {
        // The rest of the address is given only when the row's own address stays; one written from
        // the place has no further text. Without a choice, four empty values keep the columns
        // aligned.
        if (choice)
            out.added << choice->place.prefecture << choice->place.city << choice->place.town
                      << (choice->writesAddress ? QString() : restOf(address, choice->place));
        else
            out.added << QString() << QString() << QString() << QString();
    }
    return out;
}

} // namespace BookCheck
