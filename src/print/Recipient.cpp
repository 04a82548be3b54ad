/*
 * Turns the rows of an address book into recipients. The header's words are matched to column
 * kinds, the marked columns are gathered into one list of indexes per role, and a row's items are
 * then joined through those lists. The marks stand between the two steps, so marks set in another
 * way serve as well as guessed ones.
 */
#include "print/Recipient.h"

#include "addressbook/BookAnswers.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// A word counts anywhere in the header and in either case, so "ZIP Code" matches zip.
bool names(const QString& header, std::initializer_list<const char16_t*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char16_t* w) {
        return header.contains(QStringView(w), Qt::CaseInsensitive);
    });
}

} // namespace

// The first test that matches decides: "Company Name" holds both company and name and is marked
// Company, since that test comes earlier. A header that matches none gets no mark.
BookColumns RecipientColumns::guess(const QStringList& header) {
    BookColumns c;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString h = header[i].trimmed();
        // The more particular words first: 会社の住所 is an address, 連名 a name.
        if (names(h, {u"連名"}))
            c.mark(i, ColumnKind::Joint);
        else if (names(h, {u"敬称"}))
            c.mark(i, ColumnKind::Honorific);
        else if (names(h, {u"郵便", u"〒", u"zip", u"postal"}))
            c.mark(i, ColumnKind::Code);
        else if (names(h, {u"建物", u"方書", u"building"}))
            c.mark(i, ColumnKind::Building);
        else if (names(h, {u"都道府県", u"住所", u"所在地", u"市区町村", u"番地", u"address"}))
            c.mark(i, ColumnKind::Address);
        else if (names(h, {u"部署", u"所属", u"department"}))
            c.mark(i, ColumnKind::Department);
        else if (names(h, {u"会社", u"勤務先", u"company"}))
            c.mark(i, ColumnKind::Company);
        else if (names(h, {u"氏名", u"名前", u"宛名", u"name"}))
            c.mark(i, ColumnKind::Name);
    }
    return c;
}

RecipientColumns RecipientColumns::of(const BookColumns& marks) {
    RecipientColumns c;
    for (size_t i = 0; i < marks.kinds.size(); ++i) {
        const auto column = static_cast<qsizetype>(i);
        switch (marks.kinds[i]) {
        case ColumnKind::Other:
            break;
        case ColumnKind::Code:
            c.postalCode.push_back(column);
            break;
        case ColumnKind::Prefecture:
        // The parts of an address share one list in the book's column order, so they are joined
        // into one address.
        case ColumnKind::City:
        case ColumnKind::Town:
        case ColumnKind::Address:
            c.address.push_back(column);
            break;
        case ColumnKind::Building:
            c.building.push_back(column);
            break;
        case ColumnKind::Name:
            c.name.push_back(column);
            break;
        case ColumnKind::Company:
            c.company.push_back(column);
            break;
        case ColumnKind::Department:
            c.department.push_back(column);
            break;
        case ColumnKind::Joint:
            c.joint.push_back(column);
            break;
        case ColumnKind::Honorific:
            c.honorific.push_back(column);
            break;
        }
    }
    return c;
}

Recipient RecipientColumns::recipient(const QStringList& items) const {
    using BookAnswers::joined;
    Recipient r;
    r.name = joined(items, name);
    r.postalCode = joined(items, postalCode);
    r.address = joined(items, address);
    r.building = joined(items, building);
    r.company = joined(items, company);
    r.department = joined(items, department);
    r.honorific = joined(items, honorific);
    // Tested on the joined text, so a row whose honorific comes out empty gets 様 even when the
    // book has a column for it.
    if (r.honorific.isEmpty())
        r.honorific = QStringLiteral("様");
    // Commas, slashes and blanks of both widths part the names: 花子、太郎 gives two.
    static const QRegularExpression separators(QStringLiteral("[、,，/／ \\x{3000}]"));
    for (const QString& n : joined(items, joint).split(separators, Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            r.jointNames << n.trimmed();
    return r;
}

NameParts NameParts::of(const QString& name) {
    const QString n = name.trimmed();
    // A blank that is not found counts as the end of the name, so the smaller value is the first
    // blank or the whole length. 山田 太郎 has it at 2, which leaves 山田 and, once trimmed, 太郎.
    const qsizetype blank =
        std::min<qsizetype>(n.indexOf(u' ') < 0 ? n.size() : n.indexOf(u' '),
                            n.indexOf(QChar(0x3000)) < 0 ? n.size() : n.indexOf(QChar(0x3000)));
    return {n.left(blank), n.mid(blank).trimmed()};
}
