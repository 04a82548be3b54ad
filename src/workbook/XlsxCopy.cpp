/*
 * Writes texts into one sheet of an xlsx archive by splicing bytes, without a document tree, so
 * that what lies outside the edited places passes through as it was. write copies the input to a
 * temporary file, finds the parts of the sheet and of the shared strings through the workbook's
 * relationships, has withCells rebuild the sheet, puts the parts back and renames the file to the
 * output last. withCells walks the rows beside the sorted cells and hands each touched row to
 * SheetWriter, which may append texts to SharedStrings; that table's XML is therefore taken only
 * after the walk.
 */
#include "workbook/XlsxCopy.h"

#include "base/AppError.h"
#include "workbook/WriteError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <cstdio>
#include <vector>
#include <zip.h>

namespace XlsxCopy {

namespace {

QString fileMessage(const QString& path, const QString& text) {
    return QStringLiteral("ファイル %1: %2").arg(QDir::toNativeSeparators(path), text);
}

// Throws without knowing of an open archive: a caller that holds one must discard it first, as a
// zip_t pointer is not freed by unwinding.
[[noreturn]] void fail(const QString& path, const QString& text) {
    throw AppError(ErrorNumber::DeviceIOError, fileMessage(path, text));
}

// For text between tags only: quotes stay as they are, so the result does not fit inside an
// attribute.
QByteArray escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    // XML 1.0 allows no characters below 0x20 but tab, line feed and carriage return. The others
    // are dropped, since a single one would make the whole part unreadable.
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            out += c;
    }
    return out.toUtf8();
}

// The value of an attribute in a start tag, or nothing.
std::optional<QByteArray> attribute(QByteArrayView tag, QByteArrayView name) {
    for (qsizetype at = tag.indexOf(name); at >= 0; at = tag.indexOf(name, at + 1)) {
        // A match counts only as a whole name: white space before it and an equals sign after it.
        // Looking for "r" in a row's tag, the "r" of "row" fails the first test; looking for "s",
        // the start of "spans" fails the second.
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\n' || tag[at - 1] == '\r');
        qsizetype p = at + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (!starts || p >= tag.size() || tag[p] != '=')
            continue;
        ++p;
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\''))
            continue;
        const char quote = tag[p];
        const qsizetype end = tag.indexOf(quote, p + 1);
        if (end < 0)
            return std::nullopt;
        // The value is returned raw, its entities not decoded, so it can be put back into a tag
        // unchanged.
        return tag.sliced(p + 1, end - p - 1).toByteArray();
    }
    return std::nullopt;
}

// A cell reference's column from 0 ("B2" → 1), or -1.
int columnOf(QByteArrayView reference) {
    // Letters are digits from 1 to 26 in base 26: "AA1" gives 1, then 1 * 26 + 1 = 27, and so the
    // column 26 from 0.
    int column = 0;
    qsizetype i = 0;
    // 16384 is the number of columns a sheet of Excel has. Stopping once past it also keeps a long
    // run of letters from overflowing the int.
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && column <= 16384;
         ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    return i == 0 || column > 16384 ? -1 : column - 1;
}

// An element of the sheet's XML: where it starts, its start tag and where
// it ends, its content between.
struct Element {
    // -1 tells that no element was found; the loops over next end on it.
    qsizetype start = -1;
    // The position just after the start tag's closing bracket, where the content begins. For a
    // self-closed element it equals end.
    qsizetype tagEnd = 0;
    qsizetype end = 0;
    bool empty = false;
};

// The next element `<prefix name` from `from` up to `limit`.
Element next(const QByteArray& xml, const QByteArray& open, const QByteArray& close, qsizetype from,
             qsizetype limit) {
    Element e;
    for (qsizetype at = xml.indexOf(open, from); at >= 0 && at < limit;
         at = xml.indexOf(open, at + 1)) {
        // The name must end here, or a search for a cell's "c" would also stop at "cols", and one
        // for "row" at "rowBreaks".
        const char after = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
        if (after != ' ' && after != '>' && after != '/' && after != '\t' && after != '\n' &&
            after != '\r')
            continue;
        const qsizetype gt = xml.indexOf('>', at);
        if (gt < 0 || gt >= limit)
            return e;
        e.start = at;
        e.tagEnd = gt + 1;
        e.empty = xml[gt - 1] == '/';
        if (e.empty) {
            e.end = e.tagEnd;
        } else {
            // The first closing tag after the start tag is taken as this element's own, which
            // holds for rows and cells because neither nests in its own kind.
            const qsizetype closing = xml.indexOf(close, e.tagEnd);
            if (closing < 0 || closing >= limit)
                return Element();
            e.end = closing + close.size();
        }
        return e;
    }
    return e;
}

// Builds the XML of single cells and rows for withCells. It keeps no position in the sheet, but
// each non-empty cell it builds adds a text to the shared strings when there is a table, so a cell
// must be built just once, and only if it is going to be output.
class SheetWriter {
public:
    SheetWriter(const QByteArray& xml, QByteArray prefix, SharedStrings* strings)
        : xml_(xml)
        , p_(std::move(prefix))
        , strings_(strings) {}

    QByteArray cell(int row, int column, const QString& text,
                    const std::optional<QByteArray>& style) const {
        // Rows and columns count from 0 here and the reference counts rows from 1: row 1, column 1
        // is written as "B2".
        QByteArray out =
            '<' + p_ + "c r=\"" + columnName(column).toLatin1() + QByteArray::number(row + 1) + '"';
        if (style)
            out += " s=\"" + *style + '"';
        // An empty text clears the cell: no type and no value, but the style stays, and nothing is
        // added to the table.
        if (text.isEmpty())
            return out + "/>";
        // The type "s" makes the value an index into the shared strings, not the text itself.
        if (strings_)
            return out + " t=\"s\"><" + p_ + "v>" + QByteArray::number(strings_->add(text)) + "</" +
                   p_ + "v></" + p_ + "c>";
        // Without a table the text stands in the cell. The xml:space attribute keeps its leading
        // and trailing blanks.
        return out + " t=\"inlineStr\"><" + p_ + "is><" + p_ + "t xml:space=\"preserve\">" +
               escaped(text) + "</" + p_ + "t></" + p_ + "is></" + p_ + "c>";
    }

    // A row's cells with those written merged in, in column order.
    QByteArray row(const Element& e, int number, const std::map<int, QString>& written) const {
        QByteArray tag = xml_.mid(e.start, e.tagEnd - e.start);
        // The span of columns is a hint that the cells written may pass.
        static const QRegularExpression spans(QStringLiteral(" spans=\"[^\"]*\""));
        tag = QString::fromUtf8(tag).remove(spans).toUtf8();
        // A self-closed row has to be opened to take cells: the slash and bracket are cut off and
        // a plain bracket put back, its attributes staying.
        if (e.empty)
            tag = tag.left(tag.size() - 2).trimmed() + '>';
        std::vector<std::pair<int, QByteArray>> cells;
        // The texts still to be placed: those that meet an existing cell are taken out below, and
        // the rest become new cells.
        std::map<int, QString> left = written;
        if (!e.empty) {
            const QByteArray open = '<' + p_ + 'c', close = "</" + p_ + "c>";
            int column = -1;
            for (Element c = next(xml_, open, close, e.tagEnd, e.end); c.start >= 0;
                 c = next(xml_, open, close, c.end, e.end)) {
                const QByteArrayView start(xml_.constData() + c.start, c.tagEnd - c.start);
                const auto reference = attribute(start, "r");
                // A cell may leave out its reference and then follows the one before it: after
                // "B2", column 1, it is column 2. Starting from -1 puts a first such cell in
                // column 0.
                column = reference ? columnOf(*reference) : column + 1;
                QByteArray bytes = xml_.mid(c.start, c.end - c.start);
                const auto w = left.find(column);
                if (w != left.end()) {
                    // Looks for the formula element under the sheet's own prefix, with or without
                    // attributes. Such a cell keeps its bytes.
                    const bool formula =
                        bytes.contains('<' + p_ + "f>") || bytes.contains('<' + p_ + "f ");
                    // Only the style is carried over from the old cell; its type and value go, as
                    // they describe the old content.
                    if (!formula)
                        bytes = cell(number, column, w->second, attribute(start, "s"));
                    // Erased for a formula too, or the loop below would add a second cell at the
                    // same reference.
                    left.erase(w);
                }
                cells.emplace_back(column, std::move(bytes));
            }
        }
        for (const auto& [column, text] : left)
            cells.emplace_back(column, cell(number, column, text, std::nullopt));
        // The new cells were appended behind the old ones, while a row has to list its cells by
        // ascending column.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QByteArray out = tag;
        for (const auto& c : cells)
            out += c.second;
        return out + "</" + p_ + "row>";
    }

    // A row the sheet did not have: it carries its number and no other attribute, and its cells
    // have no style. The map's order is already the column order.
    QByteArray newRow(int number, const std::map<int, QString>& written) const {
        QByteArray out = '<' + p_ + "row r=\"" + QByteArray::number(number + 1) + "\">";
        for (const auto& [column, text] : written)
            out += cell(number, column, text, std::nullopt);
        return out + "</" + p_ + "row>";
    }

private:
    // A reference, not a copy: the sheet's bytes must outlive the writer.
    const QByteArray& xml_;
    // The namespace prefix with its colon, such as "x:", or empty. New elements need the same
    // prefix as the sheet's, or they would fall outside its namespace.
    QByteArray p_;
    // Not owned; null means that texts are written inline.
    SharedStrings* strings_;
};

// The dimension widened to the cells written.
QByteArray widened(QByteArray xml, const Cells& cells) {
    static const QRegularExpression dimension(
        QStringLiteral("<((?:\\w+:)?)dimension ref=\"([A-Z]+)(\\d+)(?::([A-Z]+)(\\d+))?\""));
    // The dimension stands ahead of the rows, so the head of the sheet is enough, and a large
    // sheet is not converted to a QString for it.
    const QString text = QString::fromUtf8(xml.left(4096));
    const QRegularExpressionMatch m = dimension.match(text);
    if (!m.hasMatch() || cells.empty())
        return xml;
    // A sheet of one cell may give a single reference, such as "A1", which is then both corners.
    const QString lastColumn = m.captured(4).isEmpty() ? m.captured(2) : m.captured(4);
    const int lastRow = (m.captured(5).isEmpty() ? m.captured(3) : m.captured(5)).toInt();
    int column = columnOf(lastColumn.toLatin1());
    int row = lastRow - 1;
    // Only the last corner moves. "B2:C10" with a text at row 11, column 4, both from 0, becomes
    // "B2:E12".
    for (const auto& [r, written] : cells) {
        row = std::max(row, r);
        if (!written.empty())
            column = std::max(column, written.rbegin()->first);
    }
    const QString replaced =
        QStringLiteral("<%1dimension ref=\"%2%3:%4%5\"")
            .arg(m.captured(1), m.captured(2), m.captured(3), columnName(column))
            .arg(row + 1);
    const QByteArray before = m.captured(0).toUtf8();
    // Searched for again in the bytes, because the match's offsets count UTF-16 units and not
    // bytes.
    const qsizetype at = xml.indexOf(before);
    return xml.replace(at, before.size(), replaced.toUtf8());
}

// A missing member, one over 1 GiB and a short read all give an empty array, so callers test only
// for emptiness.
QByteArray readMember(zip_t* archive, const char* name) {
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    if (index < 0)
        return {};
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        stat.size > (1ull << 30))
        return {};
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return {};
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t n = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return n == static_cast<zip_int64_t>(stat.size) ? bytes : QByteArray();
}

// Names in the archive have no leading slash. A target that starts with one counts from the
// archive's root, another from the workbook's folder: "worksheets/sheet1.xml" becomes
// "xl/worksheets/sheet1.xml".
QString partOf(const QString& target) {
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

// The part of the workbook's table of shared strings, or "".
QString stringsPart(zip_t* archive) {
    QXmlStreamReader rels(readMember(archive, "xl/_rels/workbook.xml.rels"));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            rels.name() == QStringLiteral("Relationship") &&
            rels.attributes()
                .value(QStringLiteral("Type"))
                .endsWith(QStringLiteral("/sharedStrings")))
            return partOf(rels.attributes().value(QStringLiteral("Target")).toString());
    return QString();
}

// The part of the workbook's sheet `index`: the workbook lists its sheets in
// order, each by a relationship that names its part.
QString sheetPart(zip_t* archive, int index) {
    QXmlStreamReader workbook(readMember(archive, "xl/workbook.xml"));
    QString id;
    // n moves on only at sheet elements, since the tests before it cut the expression short at
    // others. The loop stops as soon as an id is found.
    for (int n = 0; !workbook.atEnd() && id.isEmpty();)
        if (workbook.readNext() == QXmlStreamReader::StartElement &&
            workbook.name() == QStringLiteral("sheet") && n++ == index)
            for (const QXmlStreamAttribute& a : workbook.attributes())
                if (a.name() == QStringLiteral("id"))
                    id = a.value().toString();
    QXmlStreamReader rels(readMember(archive, "xl/_rels/workbook.xml.rels"));
    while (!rels.atEnd())
        if (rels.readNext() == QXmlStreamReader::StartElement &&
            rels.name() == QStringLiteral("Relationship") &&
            rels.attributes().value(QStringLiteral("Id")) == id) {
            return partOf(rels.attributes().value(QStringLiteral("Target")).toString());
        }
    return QString();
}

// The member's bytes replaced, deflated; the bytes must live until the
// archive is closed.
bool replace(zip_t* archive, const QString& name, const QByteArray& bytes) {
    const zip_int64_t index = zip_name_locate(archive, name.toUtf8().constData(), 0);
    zip_source_t* source = index < 0
                               ? nullptr
                               : zip_source_buffer(archive, bytes.constData(),
                                                   static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!source)
        return false;
    // The archive owns the source only once this succeeds; after a failure it is still ours to
    // free.
    if (zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        zip_source_free(source);
        return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    return true;
}

} // namespace

QString columnName(int column) {
    QString name;
    // There is no digit for zero, hence the 1 taken off at each step: column 27 starts as 28,
    // gives "B" and leaves 1, which gives "A", so "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

SharedStrings::SharedStrings(QByteArray xml)
    : xml_(std::move(xml)) {
    static const QRegularExpression sst(QStringLiteral("<((?:\\w+:)?)sst\\b"));
    prefix_ = sst.match(QString::fromUtf8(xml_.left(4096))).captured(1).toUtf8();
    const QByteArray open = '<' + prefix_ + "si";
    // Cells refer to texts by position, so the entries themselves are counted rather than the
    // table's count attributes being relied on. The character after the name keeps longer names
    // out.
    for (qsizetype at = xml_.indexOf(open); at >= 0; at = xml_.indexOf(open, at + 1)) {
        const char after = at + open.size() < xml_.size() ? xml_[at + open.size()] : '\0';
        count_ += after == '>' || after == ' ' || after == '/';
    }
}

int SharedStrings::add(const QString& text) {
    // Equal texts are not merged: each call appends an entry. With 3 entries in the table, the
    // first call returns 3 and the second 4.
    added_ << text;
    return count_ + static_cast<int>(added_.size()) - 1;
}

QByteArray SharedStrings::xml() const {
    QByteArray out = xml_;
    const QByteArray close = "</" + prefix_ + "sst>";
    QByteArray items;
    for (const QString& text : added_)
        items += '<' + prefix_ + "si><" + prefix_ + "t xml:space=\"preserve\">" + escaped(text) +
                 "</" + prefix_ + "t></" + prefix_ + "si>";
    // The new entries go right before the closing tag, behind the old ones, which keeps the old
    // indexes valid and makes those returned by add come true.
    const qsizetype at = out.lastIndexOf(close);
    if (at < 0)
        return {};
    out.insert(at, items);
    // Both counts only grow by the texts added: a count of uses, and of texts.
    for (const char* name : {"count", "uniqueCount"}) {
        const QRegularExpression attribute(
            QStringLiteral("\\b%1=\"(\\d+)\"").arg(QLatin1String(name)));
        // Read anew for each attribute, as the replacement before may have changed the tag's
        // length.
        const QString head = QString::fromUtf8(out.left(out.indexOf('>', out.indexOf("sst")) + 1));
        const QRegularExpressionMatch m = attribute.match(head);
        // A count the table does not state is not added.
        if (!m.hasMatch())
            continue;
        const QByteArray replaced = QByteArray(name) + "=\"" +
                                    QByteArray::number(m.captured(1).toLongLong() + added_.size()) +
                                    '"';
        out.replace(out.indexOf(m.captured(0).toUtf8()), m.captured(0).toUtf8().size(), replaced);
    }
    return out;
}

QByteArray withCells(const QByteArray& sheetXml, const Cells& cells, SharedStrings* strings) {
    static const QRegularExpression sheetData(QStringLiteral("<((?:\\w+:)?)sheetData\\b"));
    const QRegularExpressionMatch m = sheetData.match(QString::fromUtf8(sheetXml));
    if (!m.hasMatch())
        return {};
    const QByteArray prefix = m.captured(1).toUtf8();
    // From here on positions are byte offsets into sheetXml; the regular expression served only to
    // learn the prefix.
    const qsizetype open = sheetXml.indexOf('<' + prefix + "sheetData");
    const qsizetype openEnd = sheetXml.indexOf('>', open) + 1;
    const bool empty = sheetXml[openEnd - 2] == '/';
    const QByteArray closeTag = "</" + prefix + "sheetData>";
    const qsizetype close = empty ? openEnd : sheetXml.indexOf(closeTag, openEnd);
    if (openEnd <= 0 || close < 0)
        return {};
    const SheetWriter writer(sheetXml, prefix, strings);
    // A self-closed sheetData is left out here and written as an open tag instead, its closing tag
    // following after the new rows.
    QByteArray out = sheetXml.left(empty ? open : openEnd);
    if (empty)
        out += '<' + prefix + "sheetData>";
    // A merge of two ordered lists: the sheet's rows, expected in ascending order, and the map's.
    // With rows 1 and 5 in the sheet and a text for row 3, the new row goes out just before row 5.
    auto pending = cells.begin();
    const QByteArray rowOpen = '<' + prefix + "row", rowClose = "</" + prefix + "row>";
    qsizetype at = openEnd;
    int number = -1;
    for (Element e = next(sheetXml, rowOpen, rowClose, at, close); e.start >= 0;
         e = next(sheetXml, rowOpen, rowClose, at, close)) {
        const auto reference =
            attribute(QByteArrayView(sheetXml.constData() + e.start, e.tagEnd - e.start), "r");
        number = reference ? reference->toInt() - 1 : number + 1;
        // Whatever stands between two rows, such as line breaks, is copied too.
        out += sheetXml.mid(at, e.start - at);
        for (; pending != cells.end() && pending->first < number; ++pending)
            out += writer.newRow(pending->first, pending->second);
        if (pending != cells.end() && pending->first == number) {
            out += writer.row(e, number, pending->second);
            ++pending;
        } else {
            out += sheetXml.mid(e.start, e.end - e.start);
        }
        at = e.end;
    }
    out += sheetXml.mid(at, close - at);
    // Rows below the sheet's last one, or all of them where the sheet had none.
    for (; pending != cells.end(); ++pending)
        out += writer.newRow(pending->first, pending->second);
    out += empty ? closeTag + sheetXml.mid(openEnd) : sheetXml.mid(close);
    return widened(out, cells);
}

void write(const QString& input, int sheet, const Cells& cells, const QString& output) {
    const QFileInfo target(output);
    // Made in the output's own folder, so that the rename at the end stays within one file system.
    QTemporaryFile temporary(
        target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    QFile source(input);
    if (!temporary.open() || !source.open(QIODevice::ReadOnly))
        fail(output, QStringLiteral("書き込めません (%1)").arg(temporary.errorString()));
    const QByteArray bytes = source.readAll();
    if (temporary.write(bytes) != bytes.size() || !temporary.flush())
        throw AppError(ErrorNumber::DeviceIOError,
                       WriteError::message(output, temporary.errorString(), bytes.size()));
    // Closing keeps the file on disk; libzip opens it by name.
    temporary.close();
    const QByteArray name = QFile::encodeName(temporary.fileName());
    int code = 0;
    zip_t* archive = zip_open(name.constData(), 0, &code);
    if (!archive)
        fail(input, QStringLiteral("ブックを開けません。"));
    const QString part = sheetPart(archive, sheet);
    const QString stringsName = stringsPart(archive);
    const QByteArray stringsXml = stringsName.isEmpty()
                                      ? QByteArray()
                                      : readMember(archive, stringsName.toUtf8().constData());
    std::optional<SharedStrings> strings;
    // Without a table, or with one that cannot be read, strings stays empty and the texts go
    // inline.
    if (!stringsXml.isEmpty())
        strings.emplace(stringsXml);
    const QByteArray xml = withCells(readMember(archive, part.toUtf8().constData()), cells,
                                     strings ? &*strings : nullptr);
    // Must come after withCells, which adds the texts: taken earlier, the table would lack the
    // entries that the cells refer to.
    const QByteArray table = strings ? strings->xml() : QByteArray();
    // The helpers above report failure by an empty result, so a sheet number past the last one
    // ends here as well as XML that has no sheetData.
    if (part.isEmpty() || xml.isEmpty() || (strings && table.isEmpty())) {
        zip_discard(archive);
        fail(input, QStringLiteral("シート %1 の XML が読めません。").arg(sheet + 1));
    }
    if (!replace(archive, part, xml) || (strings && !replace(archive, stringsName, table))) {
        zip_discard(archive);
        fail(output, QStringLiteral("書き込めません。"));
    }
    // libzip carries out the replacements only now and reads xml and table while doing so, which
    // is why both are still alive here.
    if (zip_close(archive) != 0) {
        const zip_error_t* error = zip_get_error(archive);
        // A failed close leaves the archive open and its error inside it, so the text is copied
        // before the discard frees both.
        const QString reason =
            QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t*>(error)));
        zip_discard(archive);
        // The copy is written again beside the first: both must fit.
        throw AppError(ErrorNumber::DeviceIOError,
                       WriteError::message(output, reason, 2 * bytes.size()));
    }
    if (std::rename(name.constData(), QFile::encodeName(output).constData()) != 0)
        fail(output,
             QStringLiteral("書き込めません (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
    // Until here a throw lets the destructor delete the temporary file. After the rename its old
    // name is no longer ours to remove.
    temporary.setAutoRemove(false);
}

} // namespace XlsxCopy
