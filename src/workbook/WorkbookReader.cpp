/*
 * Turns a workbook's bytes into one WorkbookSheet of text. fromBytes() has the archive checked,
 * then runs parsed() in a child process and carries the outcome back through a QDataStream. In
 * parsed(), liborcus drives a Factory, which hands out the shared strings, the styles and a Sheet
 * per worksheet; the Sheets look strings up by index during the parse and number formats at its
 * end. Only the wanted Sheet keeps its cells, though the others are still held to the limits.
 * Problems found inside the callbacks travel as Refused and become an AppError in parsed().
 */
#include "workbook/WorkbookReader.h"

#include "base/AppError.h"
#include "workbook/ChildProcess.h"
#include "workbook/NumberShown.h"
#include "workbook/WorkbookArchive.h"
#include "workbook/WorkbookStyles.h"

#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <map>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

namespace {

// What stops the reading, with the message for the user; liborcus passes it
// through untouched.
struct Refused {
    // Complete as it stands, with the file's name in it. The struct is not a std::exception, so
    // parsed() needs a handler of its own for it.
    QString message;
};

QString fileMessage(const QString& path, const QString& text) {
    return QStringLiteral("ファイル %1: %2").arg(QDir::toNativeSeparators(path), text);
}

// Groups the digits for messages: 1048576 becomes 1,048,576.
QString number(qint64 n) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(n);
}

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

class Strings : public iface::import_shared_strings {
public:
    // The index returned is the position in strings_, by which cells later refer to the string.
    // Nothing may be skipped or merged here, or the indexes after it would shift.
    size_t append(std::string_view s) override {
        strings_.push_back(text(s));
        return strings_.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override {}
    // A string with mixed formatting arrives in pieces. They gather here, without their fonts,
    // until commit_segments() stores them as one entry.
    void append_segment(std::string_view s) override { segments_ += text(s); }
    size_t commit_segments() override {
        strings_.push_back(std::move(segments_));
        // A moved-from QString has no promised content, so it is cleared before the next string's
        // segments are added.
        segments_.clear();
        return strings_.size() - 1;
    }
    // The pointer is good until the next string is added, since the vector may then move its
    // elements. An index past the end gives null, which set_string() turns into a refusal.
    const QString* at(size_t index) const {
        return index < strings_.size() ? &strings_[index] : nullptr;
    }

private:
    std::vector<QString> strings_;
    QString segments_;
};

// The cells of one sheet, kept only for the sheet asked for.
class Sheet : public iface::import_sheet,
              public iface::import_formula,
              public iface::import_sheet_properties {
public:
    // The strings and styles are held by reference and may still be filling up when the sheet is
    // made; the Factory owning them must outlive it.
    Sheet(QString path, QString name, const Strings& strings, const WorkbookStyles& styles,
          bool kept)
        : path_(std::move(path))
        , name_(std::move(name))
        , strings_(strings)
        , styles_(styles)
        , kept_(kept) {}

    // The sheet is its own formula importer, so a formula's result goes through the same
    // set_value(), set_bool() and put() as a plain cell.
    iface::import_formula* get_formula() override { return this; }
    iface::import_sheet_properties* get_sheet_properties() override { return this; }
    void set_column_width(col_t, double, orcus::length_unit_t) override {}
    void set_column_hidden(col_t, bool) override {}
    void set_row_height(row_t, double, orcus::length_unit_t) override {}
    void set_row_hidden(row_t, bool) override {}
    void set_merge_cell_range(const orcus::spreadsheet::range_t&) override {}
    void set_auto(row_t row, col_t col, std::string_view s) override { put(row, col, text(s)); }
    // Looked up at once, so the shared strings must have been read before the cells that point to
    // them. This also runs for sheets that are not kept: a bad index there refuses the workbook
    // too.
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t index) override {
        const QString* s = strings_.at(index);
        if (!s)
            refuse(
                row,
                QStringLiteral("共有文字列の %1 番を指していますが、表にありません。").arg(index));
        put(row, col, *s);
    }
    void set_value(row_t row, col_t col, double value) override {
        put(row, col, NumberShown::general(value));
        // The text just put is provisional. The number is kept beside it so that rows() can format
        // it once the cell's format is known.
        if (kept_)
            numbers_[{row, col}] = value;
    }
    void set_bool(row_t row, col_t col, bool value) override {
        put(row, col, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        // A number noted earlier for this cell would make rows() write over TRUE or FALSE.
        if (kept_)
            numbers_.erase({row, col});
    }
    void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                       double second) override {
        QString shown = QDate(year, month, day).toString(QStringLiteral("yyyy/MM/dd"));
        // A time of midnight is left out: 2027, 1, 3 with zeros shows 2027/01/03, and with 13, 5,
        // 0 it shows 2027/01/03 13:05:00. Fractions of a second are cut off, not rounded.
        if (hour || minute || second != 0)
            shown += QStringLiteral(" %1:%2:%3")
                         .arg(hour)
                         .arg(minute, 2, 10, QChar(u'0'))
                         .arg(static_cast<int>(second), 2, 10, QChar(u'0'));
        put(row, col, shown);
    }
    void set_format(row_t row, col_t col, size_t xf) override {
        // Format 0 is not noted, so such a number stays as general() wrote it.
        if (kept_ && xf)
            formats_[{row, col}] = xf;
    }
    void set_format(row_t, col_t, row_t, col_t, size_t) override {}
    void fill_down_cells(row_t row, col_t col, row_t size) override {
        const QString value = cell(row, col);
        // The source row itself is not counted: row 4 with size 3 fills rows 5, 6 and 7. put()
        // checks the limits for each of them.
        for (row_t r = 1; r <= size; ++r)
            put(row + r, col, value);
    }
    orcus::spreadsheet::range_size_t get_sheet_size() const override {
        return {WorkbookLimits::maxRows, WorkbookLimits::maxColumns};
    }

    // A formula's cell holds the value it last gave.
    void set_position(row_t row, col_t col) override {
        // The result calls below carry no position of their own, so this must come before them.
        formulaRow_ = row;
        formulaColumn_ = col;
    }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override {
        put(formulaRow_, formulaColumn_, text(value));
    }
    void set_result_value(double value) override { set_value(formulaRow_, formulaColumn_, value); }
    void set_result_bool(bool value) override { set_bool(formulaRow_, formulaColumn_, value); }
    void set_result_empty() override {}
    // Nothing is left to do, as each result was stored when it arrived.
    void commit() override {}

    // A number shows as its cell's format makes it: a date, or a code of
    // 000-0000.
    std::vector<QStringList> rows() {
        // Formats and values can arrive in either order, so they are joined here, after the parse.
        // A format on a cell without a number, such as text or an empty cell, changes nothing.
        for (const auto& [at, xf] : formats_) {
            const auto number = numbers_.find(at);
            if (number != numbers_.end()) {
                const WorkbookStyles::NumberFormat f = styles_.ofCellFormat(xf);
                cells_[at.first][at.second] = NumberShown::formatted(number->second, f.id, f.code);
            }
        }
        std::vector<QStringList> out;
        // The last row holding a value sets the length: cells in rows 0 and 4 give five lists, of
        // which 1 to 3 are empty.
        if (!cells_.empty())
            out.resize(static_cast<size_t>(cells_.rbegin()->first) + 1);
        for (const auto& [row, cells] : cells_) {
            QStringList& items = out[static_cast<size_t>(row)];
            for (const auto& [col, value] : cells) {
                // Gaps are filled so that an item's place is its column: values in columns 0 and 3
                // give four items, the middle two empty. Nothing is added after the last value, so
                // rows may differ in length.
                while (items.size() < col)
                    items << QString();
                items << value;
            }
        }
        return out;
    }

private:
    [[noreturn]] void refuse(row_t row, const QString& what) const {
        // Rows count from 0 here and from 1 for the user, hence the added 1.
        throw Refused{fileMessage(
            path_, QStringLiteral("シート「%1」の %2 行目: %3").arg(name_, number(row + 1), what))};
    }
    // The one way into cells_ during the parse. The limits are tested before kept_, so an
    // oversized sheet refuses the workbook even when another sheet was asked for.
    void put(row_t row, col_t col, const QString& value) {
        if (row < 0 || col < 0)
            return;
        // Row 1048575 is the last accepted, since rows count from 0.
        if (row >= WorkbookLimits::maxRows)
            refuse(row, QStringLiteral("行が多すぎます。%1 行までのシートを読めます。")
                            .arg(number(WorkbookLimits::maxRows)));
        if (col >= WorkbookLimits::maxColumns)
            refuse(row, QStringLiteral("列が多すぎます。%1 列までのシートを読めます。")
                            .arg(number(WorkbookLimits::maxColumns)));
        if (value.size() > WorkbookLimits::maxCellLength)
            refuse(row,
                   QStringLiteral("%1 列目のセルに %2 文字あり、%3 文字を超えるセルは読めません。")
                       .arg(col + 1)
                       .arg(number(value.size()), number(WorkbookLimits::maxCellLength)));
        // Empty text is not stored, so blank cells at the end do not lengthen the sheet in rows().
        if (kept_ && !value.isEmpty())
            cells_[row][col] = value;
    }
    QString cell(row_t row, col_t col) const {
        const auto r = cells_.find(row);
        if (r == cells_.end())
            return QString();
        const auto c = r->second.find(col);
        return c == r->second.end() ? QString() : c->second;
    }

    QString path_;
    QString name_;
    const Strings& strings_;
    const WorkbookStyles& styles_;
    bool kept_;
    std::map<std::pair<row_t, col_t>, double> numbers_;
    std::map<std::pair<row_t, col_t>, size_t> formats_;
    std::map<row_t, std::map<col_t, QString>> cells_;
    // Negative until set_position() is called; put() ignores such a position.
    row_t formulaRow_ = -1;
    col_t formulaColumn_ = -1;
};

// Where "A1", "$B$2" or "Sheet1!C3" is, as the sheets name their cells.
class References : public iface::import_reference_resolver {
public:
    explicit References(QString path)
        : path_(std::move(path)) {}

    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
        QString a = text(address);
        // Drops the sheet's name and the dollar signs: "Sheet1!$C$3" becomes "C3". Without a '!'
        // lastIndexOf() gives -1, and mid(0) keeps the whole text.
        a = a.mid(a.lastIndexOf(u'!') + 1).remove(u'$').toUpper();
        int column = 0, row = 0;
        qsizetype i = 0;
        // Letters are digits of base 26 with A as 1: "AA" is 1 * 26 + 1 = 27, column 26 from 0.
        // Both loops stop once past the limit, so a long run of letters or digits cannot overflow
        // an int.
        for (; i < a.size() && a[i] >= u'A' && a[i] <= u'Z' && column <= WorkbookLimits::maxColumns;
             ++i)
            column = column * 26 + (a[i].unicode() - u'A' + 1);
        for (qsizetype d = i; d < a.size() && row <= WorkbookLimits::maxRows; ++d) {
            if (!a[d].isDigit())
                refuse(a);
            row = row * 10 + a[d].digitValue();
        }
        // Refuses a reference without letters, without digits, or with row 0, which would become
        // -1 below.
        if (i == 0 || i == a.size() || row == 0)
            refuse(a);
        // The sheet is given as 0 whatever name stood before the '!'.
        return {0, row - 1, column - 1};
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
        const qsizetype colon = static_cast<qsizetype>(range.find(':'));
        // find() returns npos when there is no colon, which the cast turns into -1. A single cell
        // is then both ends of the range.
        if (colon < 0)
            return {resolve_address(range), resolve_address(range)};
        return {resolve_address(range.substr(0, static_cast<size_t>(colon))),
                resolve_address(range.substr(static_cast<size_t>(colon) + 1))};
    }

private:
    [[noreturn]] void refuse(const QString& reference) const {
        throw Refused{
            fileMessage(path_, QStringLiteral("セルの位置 '%1' が読めません。").arg(reference))};
    }

    QString path_;
};

class Factory : public iface::import_factory {
public:
    Factory(QString path, int wanted)
        : path_(std::move(path))
        , wanted_(wanted)
        , references_(path_) {}

    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_styles* get_styles() override { return &styles_; }
    iface::import_reference_resolver*
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override {
        return &references_;
    }
    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index,
                                      std::string_view name) override {
        names_ << text(name);
        sheets_.push_back(
            std::make_unique<Sheet>(path_, names_.back(), strings_, styles_, index == wanted_));
        return sheets_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        const qsizetype i = names_.indexOf(text(name));
        return i < 0 ? nullptr : sheets_[static_cast<size_t>(i)].get();
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        return index >= 0 && static_cast<size_t>(index) < sheets_.size()
                   ? sheets_[static_cast<size_t>(index)].get()
                   : nullptr;
    }
    void finalize() override {}

    const QStringList& names() const { return names_; }
    Sheet* sheet(int index) {
        return index >= 0 && static_cast<size_t>(index) < sheets_.size()
                   ? sheets_[static_cast<size_t>(index)].get()
                   : nullptr;
    }

private:
    QString path_;
    int wanted_;
    // Declared before sheets_, so that the strings and styles are destroyed after the sheets that
    // refer to them.
    Strings strings_;
    WorkbookStyles styles_;
    References references_;
    QStringList names_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

WorkbookSheet parsed(const QString& path, const QByteArray& archive, int index);

} // namespace

namespace WorkbookReader {

WorkbookSheet read(const QString& path, int index) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            ErrorNumber::FileNotFound,
            fileMessage(path, QStringLiteral("開けません (%1)").arg(file.errorString())));
    // Tested before readAll(), so an oversized file is not loaded into memory.
    if (file.size() > WorkbookLimits::maxInflatedBytes)
        throw AppError(ErrorNumber::BadInputItem,
                       fileMessage(path, QStringLiteral("%1 MB を超えるファイルは扱えません。")
                                             .arg(WorkbookLimits::maxInflatedBytes >> 20)));
    return fromBytes(path, file.readAll(), index);
}

WorkbookSheet fromBytes(const QString& path, const QByteArray& bytes, int index) {
    const QByteArray archive = WorkbookArchive::checked(path, bytes);
    // liborcus asserts on some damaged workbooks: it parses in a child
    // process, so that such a book is refused instead of ending the program.
    const std::optional<QByteArray> result = ChildProcess::run([&] {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        try {
            const WorkbookSheet sheet = parsed(path, archive, index);
            // The parent reads these back in the same order and with the same types: the flag,
            // then either the error's message or the sheet, whose row count precedes its rows. A
            // change here needs the same change below.
            stream << true << sheet.name << sheet.sheets << sheet.index
                   << static_cast<qint64>(sheet.rows.size());
            for (const QStringList& row : sheet.rows)
                stream << row;
        } catch (const AppError& e) {
            // An exception cannot cross from one process to another, so its text is sent and
            // thrown anew by the parent.
            stream << false << e.description();
        }
        return out;
    });
    if (!result)
        throw AppError(
            ErrorNumber::BadInputItem,
            fileMessage(path, QStringLiteral("壊れたブックです (読む途中で止まりました)。")));
    QDataStream stream(*result);
    bool ok = false;
    stream >> ok;
    if (!ok) {
        QString message;
        stream >> message;
        throw AppError(ErrorNumber::BadInputItem, message);
    }
    WorkbookSheet sheet;
    qint64 rows = 0;
    stream >> sheet.name >> sheet.sheets >> sheet.index >> rows;
    // The count is signed, and a negative one would become a huge size_t.
    sheet.rows.resize(static_cast<size_t>(std::max<qint64>(rows, 0)));
    for (QStringList& row : sheet.rows)
        stream >> row;
    return sheet;
}

} // namespace WorkbookReader

namespace {

WorkbookSheet parsed(const QString& path, const QByteArray& archive, int index) {
    Factory factory(path, index);
    // A view, not a copy: the archive must stay alive until the parse is done.
    const std::string_view stream(archive.constData(), static_cast<size_t>(archive.size()));
    const auto* data = reinterpret_cast<const unsigned char*>(archive.constData());
    try {
        if (orcus::orcus_xlsx::detect(data, stream.size())) {
            orcus::orcus_xlsx(&factory).read_stream(stream);
        } else if (orcus::orcus_ods::detect(data, stream.size())) {
            orcus::orcus_ods(&factory).read_stream(stream);
        } else {
            throw AppError(ErrorNumber::BadInputItem,
                           fileMessage(path, QStringLiteral("Excel (.xlsx) や OpenDocument (.ods) "
                                                            "のブックではありません。")));
        }
    } catch (const Refused& r) {
        throw AppError(ErrorNumber::BadInputItem, r.message);
    } catch (const AppError&) {
        // Stands before the general handler, so that the message thrown above is passed on without
        // being wrapped in a second one.
        throw;
    } catch (const std::exception& e) {
        throw AppError(ErrorNumber::BadInputItem,
                       fileMessage(path, QStringLiteral("ブックとして読めません (%1)")
                                             .arg(QString::fromUtf8(e.what()))));
    }
    // Null for a negative index or one past the last sheet. Messages count from 1, so index 2 is
    // reported as sheet 3.
    Sheet* sheet = factory.sheet(index);
    if (!sheet)
        throw AppError(
            ErrorNumber::BadInputItem,
            fileMessage(path,
                        factory.names().isEmpty()
                            ? QStringLiteral("シートがありません。")
                            : QStringLiteral("%1 枚目のシートはありません。").arg(index + 1)));
    // rows() comes after the whole parse, when the styles it needs are complete.
    return {factory.names()[index], factory.names(), index, sheet->rows()};
}

} // namespace
