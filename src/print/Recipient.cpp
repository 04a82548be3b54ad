#include "print/Recipient.h"

#include "addressbook/BookAnswers.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool names(const QString& header, std::initializer_list<const char16_t*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char16_t* w) {
        return header.contains(QStringView(w), Qt::CaseInsensitive);
    });
}

} // namespace

RecipientColumns RecipientColumns::fromHeader(const QStringList& header) {
    RecipientColumns c;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString h = header[i].trimmed();
        // The more particular words first: 会社の住所 is an address, 連名 a name.
        if (names(h, {u"連名"}))
            c.joint.push_back(i);
        else if (names(h, {u"敬称"}))
            c.honorific.push_back(i);
        else if (names(h, {u"郵便", u"〒", u"zip", u"postal"}))
            c.postalCode.push_back(i);
        else if (names(h, {u"建物", u"方書", u"building"}))
            c.building.push_back(i);
        else if (names(h, {u"都道府県", u"住所", u"所在地", u"市区町村", u"番地", u"address"}))
            c.address.push_back(i);
        else if (names(h, {u"部署", u"所属", u"department"}))
            c.department.push_back(i);
        else if (names(h, {u"会社", u"勤務先", u"company"}))
            c.company.push_back(i);
        else if (names(h, {u"氏名", u"名前", u"宛名", u"name"}))
            c.name.push_back(i);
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
    if (r.honorific.isEmpty())
        r.honorific = QStringLiteral("様");
    static const QRegularExpression separators(QStringLiteral("[、,，/／ \\x{3000}]"));
    for (const QString& n : joined(items, joint).split(separators, Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            r.jointNames << n.trimmed();
    return r;
}

NameParts NameParts::of(const QString& name) {
    const QString n = name.trimmed();
    const qsizetype blank =
        std::min<qsizetype>(n.indexOf(u' ') < 0 ? n.size() : n.indexOf(u' '),
                            n.indexOf(QChar(0x3000)) < 0 ? n.size() : n.indexOf(QChar(0x3000)));
    return {n.left(blank), n.mid(blank).trimmed()};
}
