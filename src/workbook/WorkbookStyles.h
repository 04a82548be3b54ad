/*
 * Collects, during the parse, the two tables that lead from a cell to its number format: xfs_
 * gives a cell format's number format id, and codes_ gives the code for that id. liborcus fills an
 * entry with set_ calls and ends it with a commit_ call, so the values wait in format_ and
 * xfFormat_ in between. Each commit that uses them also resets them, or one entry would leak into
 * the next. ofCellFormat() joins the tables and is meant for use once they are filled.
 */
#pragma once

#include <QString>
#include <map>
#include <orcus/spreadsheet/import_interface.hpp>
#include <vector>

// The styles of a workbook as far as they change how a number shows: each
// cell format's number format, and the number formats' codes. The rest of a
// style (fonts, fills, borders) is passed over.
class WorkbookStyles : public orcus::spreadsheet::iface::import_styles {
public:
    using color_elem_t = orcus::spreadsheet::color_elem_t;
    using underline_t = orcus::spreadsheet::underline_t;
    using underline_width_t = orcus::spreadsheet::underline_width_t;
    using underline_mode_t = orcus::spreadsheet::underline_mode_t;
    using underline_type_t = orcus::spreadsheet::underline_type_t;
    using strikethrough_style_t = orcus::spreadsheet::strikethrough_style_t;
    using strikethrough_type_t = orcus::spreadsheet::strikethrough_type_t;
    using strikethrough_width_t = orcus::spreadsheet::strikethrough_width_t;
    using strikethrough_text_t = orcus::spreadsheet::strikethrough_text_t;
    using fill_pattern_t = orcus::spreadsheet::fill_pattern_t;
    using border_direction_t = orcus::spreadsheet::border_direction_t;
    using border_style_t = orcus::spreadsheet::border_style_t;
    using hor_alignment_t = orcus::spreadsheet::hor_alignment_t;
    using ver_alignment_t = orcus::spreadsheet::ver_alignment_t;

    // The number format of a cell format: its built-in number, and its code
    // where the workbook gives one.
    struct NumberFormat {
        // Stays 0 when the cell format names no number format.
        size_t id = 0;
        QString code;
    };
    // With xfs_ holding 0 and 164, and codes_ holding "000-0000" for 164, cell format 1 gives 164
    // with that code. Cell format 5 is past the end and falls back to id 0. An id without a code
    // gives an empty one, and the id alone must then tell the format.
    NumberFormat ofCellFormat(size_t xf) const {
        const size_t id = xf < xfs_.size() ? xfs_[xf] : 0;
        const auto code = codes_.find(id);
        return {id, code == codes_.end() ? QString() : code->second};
    }

    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(underline_t) override {}
    void set_font_underline_width(underline_width_t) override {}
    void set_font_underline_mode(underline_mode_t) override {}
    void set_font_underline_type(underline_type_t) override {}
    void set_font_underline_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {
    }
    void set_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_strikethrough_style(strikethrough_style_t) override {}
    void set_strikethrough_type(strikethrough_type_t) override {}
    void set_strikethrough_width(strikethrough_width_t) override {}
    void set_strikethrough_text(strikethrough_text_t) override {}
    // The index returned does not matter, since set_xf_font() ignores it; the same holds for
    // fills, borders and protection.
    size_t commit_font() override { return 0; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(fill_pattern_t) override {}
    void set_fill_fg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_fill_bg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    size_t commit_fill() override { return 0; }
    void set_border_count(size_t) override {}
    void set_border_style(border_direction_t, border_style_t) override {}
    void set_border_color(border_direction_t, color_elem_t, color_elem_t, color_elem_t,
                          color_elem_t) override {}
    void set_border_width(border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return 0; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return 0; }
    void set_number_format_count(size_t) override {}
    // Waits in format_ with the code until commit_number_format() stores the two together.
    void set_number_format_identifier(size_t id) override { format_.id = id; }
    void set_number_format_code(std::string_view s) override {
        format_.code = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    size_t commit_number_format() override {
        // Keyed by the workbook's own id, which need not run without gaps. A second code for the
        // same id replaces the first.
        codes_[format_.id] = format_.code;
        // Without this, a format that sets no code would inherit the one before it.
        format_ = {};
        return codes_.size() - 1;
    }
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    // Shared by the three kinds of format committed below, of which only the cell formats are
    // recorded.
    void set_xf_number_format(size_t id) override { xfFormat_ = id; }
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(hor_alignment_t) override {}
    void set_xf_vertical_alignment(ver_alignment_t) override {}
    size_t commit_cell_xf() override {
        // Recorded even when the id is 0: cells refer to their format by its position, so leaving
        // one out would shift those after it.
        xfs_.push_back(xfFormat_);
        // The next cell format starts from 0 again, should it name no number format.
        xfFormat_ = 0;
        return xfs_.size() - 1;
    }
    size_t commit_cell_style_xf() override {
        // Style formats are not looked up by cells, so the id is dropped. Left in place, it would
        // pass to the next cell format that sets none.
        xfFormat_ = 0;
        return 0;
    }
    size_t commit_dxf() override {
        // Dropped for the same reason as in commit_cell_style_xf().
        xfFormat_ = 0;
        return 0;
    }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return 0; }

private:
    NumberFormat format_;
    // A map, because the ids can be sparse: one code under 164 takes a single entry.
    std::map<size_t, QString> codes_;
    size_t xfFormat_ = 0;
    // In the order of the commits; the position is the number that cells give as their format.
    std::vector<size_t> xfs_;
};
