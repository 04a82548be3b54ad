/*
 * Builds small xlsx workbooks in memory as a table from part name to bytes, and moves such tables
 * to and from zip files. A workbook is put together from sheet names, ready-made row XML and a
 * list of shared strings; one fixed sample with customer rows is built the same way. Writing
 * stores each table entry as one zip entry and reading turns each zip entry back into one, so a
 * test can compare or alter single parts by name. Failure to create or finish an archive throws,
 * while an archive that can't be opened for reading gives an empty table.
 */
#include "XlsxFixture.h"

#include <QStringList>
#include <stdexcept>
#include <zip.h>

namespace XlsxFixture {

// The three growing texts (content types, workbook, relationships) get one entry per sheet and are
// closed only after the loop, so they must stay in step. Names, strings and row XML go in as
// given, without escaping: a caller's text with & or < must already be XML.
Parts workbook(const std::map<int, std::pair<QString, QByteArray>>& sheets,
               const QStringList& sharedStrings) {
    Parts parts;
    QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/"
        "vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    QByteArray book =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships\"><sheets>";
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\">";
    // The map's key serves as file number, sheetId and relationship id at once: key 2 gives
    // xl/worksheets/sheet2.xml, sheetId 2 and rId2. The map runs through its keys in ascending
    // order, so the sheets are listed in that order too.
    for (const auto& [n, sheet] : sheets) {
        const QByteArray number = QByteArray::number(n);
        const QByteArray part = "worksheets/sheet" + number + ".xml";
        types += "<Override PartName=\"/xl/" + part +
                 "\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        book += "<sheet name=\"" + sheet.first.toUtf8() + "\" sheetId=\"" + number +
                "\" r:id=\"rId" + number + "\"/>";
        // Targets are relative to xl/, where the workbook part lies, so the path has no xl/ here,
        // while the content types and the part's own name need it.
        rels += "<Relationship Id=\"rId" + number +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                "worksheet\" Target=\"" +
                part + "\"/>";
        parts[QStringLiteral("xl/") + QString::fromUtf8(part)] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<dimension ref=\"A1:D4\"/><cols><col min=\"1\" max=\"1\" width=\"20\" "
            "customWidth=\"1\"/></cols><sheetData>" +
            sheet.second + "</sheetData></worksheet>";
    }
    // Ids that end in a letter can't clash with a sheet's rId and number.
    rels += "<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rIdT\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
            "2006/relationships/styles\" Target=\"styles.xml\"/></Relationships>";
    // Cells of type s refer to these strings by their position from 0, so the list's order
    // matters. Both counts are the list's length.
    QByteArray strings = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                         "count=\"" +
                         QByteArray::number(sharedStrings.size()) + "\" uniqueCount=\"" +
                         QByteArray::number(sharedStrings.size()) + "\">";
    for (const QString& s : sharedStrings)
        strings += "<si><t>" + s.toUtf8() + "</t></si>";
    parts[QStringLiteral("[Content_Types].xml")] = types + "</Types>";
    // The package's entry point: a reader finds xl/workbook.xml through this relationship.
    parts[QStringLiteral("_rels/.rels")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    parts[QStringLiteral("xl/workbook.xml")] = book + "</sheets></workbook>";
    parts[QStringLiteral("xl/_rels/workbook.xml.rels")] = rels;
    parts[QStringLiteral("xl/sharedStrings.xml")] = strings + "</sst>";
    // A cell's s attribute counts the cellXfs from 0: s="1" picks the second, whose number format
    // 49 is text.
    parts[QStringLiteral("xl/styles.xml")] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"IPAGothic\"/></font></fonts>"
        "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
        "<borders count=\"1\"><border/></borders>"
        "<cellStyleXfs count=\"1\"><xf/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf/><xf numFmtId=\"49\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>";
    return parts;
}

// Sheet 1 mixes the kinds of cell a reader meets: shared strings, a plain number in text style
// (B2), a formula with its stored result xy (D3), and cells left out altogether (D2, B3). The
// strings aren't used in list order: A3 takes index 7 (鈴木) and C3 index 6. Sheet 2 holds only
// index 8.
Parts customers() {
    return workbook(
        {{1,
          {QStringLiteral("顧客"),
           "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
           "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>"
           "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c><c r=\"B2\" s=\"1\"><v>183132</v></c>"
           "<c r=\"C2\" t=\"s\"><v>5</v></c></row>"
           "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>7</v></c><c r=\"C3\" t=\"s\"><v>6</v></c>"
           "<c r=\"D3\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c></row>"}},
         {2, {QStringLiteral("メモ"), "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>8</v></c></row>"}}},
        {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所"),
         QStringLiteral("備考"), QStringLiteral("山田"), QStringLiteral("秋田県能代市二ツ井町種"),
         QStringLiteral("石川県金沢市大桑町"), QStringLiteral("鈴木"), QStringLiteral("そのまま")});
}

// An existing file at the path is replaced, not added to.
void write(const QString& path, const Parts& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create the workbook");
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it, and reads it only in zip_close. The bytes must therefore stay alive and unchanged
        // until then, which holds because they belong to parts.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // The file is written here, so errors in writing it show up only now.
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write the workbook");
}

Parts read(const QString& path) {
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    Parts parts;
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        // Sized by the entry's uncompressed length, so the read below fills it whole and clearing
        // it first would be wasted.
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        parts[QString::fromUtf8(stat.name)] = bytes;
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return parts;
}

} // namespace XlsxFixture
