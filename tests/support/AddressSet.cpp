#include "support/AddressSet.h"

#include "address/AddressIndex.h"
#include "address/AddressMatcher.h"
#include "import/ZipMember.h"
#include "lookup/OfficeSource.h"
#include "lookup/TownSource.h"

#include <QSet>

namespace AddressSet {

namespace {

QByteArray readAll(ByteSource& source) {
    QByteArray bytes;
    char buffer[1 << 16];
    while (const size_t n = source.read(buffer, sizeof buffer))
        bytes.append(buffer, static_cast<qsizetype>(n));
    return bytes;
}

// Records of quoted or plain items, quotes doubled within quotes.
std::vector<QStringList> records(const QString& text) {
    std::vector<QStringList> out;
    QStringList record;
    QString item;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                item += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                item += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << item;
            item.clear();
        } else if (c == u'\n') {
            record << item;
            item.clear();
            out.push_back(record);
            record.clear();
        } else if (c != u'\r') {
            item += c;
        }
    }
    if (!item.isEmpty() || !record.isEmpty())
        out.push_back(record << item);
    return out;
}

} // namespace

std::vector<Row> read(const QString& zip) {
    ZipMember::Opened member = ZipMember::open(zip, zip);
    const std::vector<QStringList> all = records(QString::fromUtf8(readAll(*member.source)));
    std::vector<Row> rows;
    for (size_t r = 1; r < all.size(); ++r)
        if (all[r].size() >= 5)
            rows.push_back({all[r][0], all[r][2], all[r][3], all[r][4]});
    return rows;
}

Score score(const AddressIndex& index, const std::vector<Row>& rows, bool withName) {
    QSet<QString> codes;
    for (size_t t = 0; t < index.townSource().count(); ++t)
        codes.insert(index.townSource().code(t).toString());
    for (size_t o = 0; o < index.officeSource().count(); ++o)
        codes.insert(index.officeSource().code(o).toString());
    Score s;
    for (const Row& row : rows) {
        ++s.rows;
        if (!codes.contains(row.code))
            continue;
        ++s.answerable;
        const AddressAnswer answer =
            matchAddress(index, withName ? row.address + u'　' + row.name : row.address);
        const auto& c = answer.candidates;
        const bool sure = answer.certainty == AddressAnswer::Certainty::Sure;
        const bool right =
            !c.empty() &&
            (c[0].entry.code == row.code ||
             (c[0].office && c.size() > 1 && !c[1].office && c[1].entry.code == row.code));
        bool among = false;
        for (const AddressCandidate& candidate : c)
            among = among || candidate.entry.code == row.code;
        if (answer.certainty == AddressAnswer::Certainty::NeedsLook)
            ++s.needsLook;
        if (right) {
            ++s.firstRight;
            continue;
        }
        s.amongAlternatives += among;
        s.sureWrong += sure;
        s.misses.push_back({row, c.empty() ? QString() : c[0].entry.code, sure, among,
                            c.empty() ? QString() : c[0].entry.notes});
    }
    return s;
}

} // namespace AddressSet
