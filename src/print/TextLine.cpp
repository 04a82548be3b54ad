/*
 * Shapes text into pieces and paints them. Each span is cut into runs of one font and one way of
 * standing, and each run becomes a piece with glyphs from HarfBuzz, laid after the piece before
 * it. Starts and lengths stay in ems, so one shaped line can be drawn at several sizes. Drawing
 * squeezes the line as a whole if it is too long, then moves or turns the painter for each piece.
 * Pieces only point to their fonts, which the shared PrintFonts owns.
 */
#include "print/TextLine.h"

#include "print/PrintFont.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <hb.h>
#include <unicode/uchar.h>

namespace {

// Characters no Japanese font gives a vertical form, although their
// orientation would let one: they lie on their side instead.
bool alwaysTurned(char32_t c) {
    switch (c) {
    case U'－':
    case U'−':
    case U'-':
    case U'(':
    case U')':
    case U'＜':
    case U'＞':
        return true;
    default:
        return false;
    }
}

struct Shaped {
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    double advance = 0;
};

// The run shaped by HarfBuzz, in ems: vertically with the font's vertical
// forms (each glyph placed from the top of the centre line), or horizontally.
Shaped shapeRun(const ShapingFont& font, QStringView text, bool vertical) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()),
                        0, int(text.size()));
    // Direction, script and language have to be set before shaping; nothing here guesses them from
    // the text.
    hb_buffer_set_direction(buffer, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    const hb_feature_t vert = {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START,
                               HB_FEATURE_GLOBAL_END};
    hb_shape(font.hb(), buffer, vertical ? &vert : nullptr, vertical ? 1 : 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Turns font units into ems: 500 units at 1000 per em are 0.5.
    const double unit = 1.0 / font.unitsPerEm();
    Shaped out;
    double pen = 0;
    for (unsigned i = 0; i < count; ++i) {
        out.glyphs.push_back(info[i].codepoint);
        if (vertical) {
            // HarfBuzz's y axis points up and the painter's down, so signs change: a vertical
            // advance of -1000 units at 1000 per em moves the pen 1 em down the line.
            out.positions.emplace_back(pos[i].x_offset * unit, pen - pos[i].y_offset * unit);
            pen -= pos[i].y_advance * unit;
        } else {
            out.positions.emplace_back(pen + pos[i].x_offset * unit, -pos[i].y_offset * unit);
            pen += pos[i].x_advance * unit;
        }
    }
    out.advance = pen;
    hb_buffer_destroy(buffer);
    return out;
}

// Whether the font has a vertical form of the character.
bool hasVerticalForm(const ShapingFont& font, QStringView c) {
    // Only glyph numbers are compared: a vertical form shows as another glyph, while positions
    // differ between the directions anyway.
    const Shaped vertical = shapeRun(font, c, true);
    const Shaped horizontal = shapeRun(font, c, false);
    return vertical.glyphs != horizontal.glyphs;
}

// How a character stands in a vertical line.
bool standsUpright(const ShapingFont& font, char32_t c, QStringView text) {
    if (alwaysTurned(c))
        return false;
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_ROTATED:
        return false;
    // Characters such as ー and 「 need a glyph of their own to stand and are turned without one, so
    // the font decides.
    case U_VO_TRANSFORMED_ROTATED:
        return hasVerticalForm(font, text);
    default:
        return true;
    }
}

} // namespace

TextLine TextLine::shape(QStringView text, Direction direction) {
    return shape(std::vector<TextSpan>{{text.toString(), false}}, direction);
}

TextLine TextLine::shape(const std::vector<TextSpan>& spans, Direction direction) {
    const PrintFonts& fonts = PrintFonts::instance();
    TextLine line;
    line.direction_ = direction;
    for (const TextSpan& span : spans) {
        const QStringView text(span.text);
        if (span.across && direction == Direction::Vertical) {
            // The whole span is set in the font of its first character; an empty span is dropped
            // in addRun.
            line.addRun(text, Kind::Across, fonts.fontFor(text.isEmpty() ? 0 : text[0].unicode()));
            continue;
        }
        qsizetype runStart = 0;
        Kind runKind = Kind::Horizontal;
        const ShapingFont* runFont = nullptr;
        for (qsizetype i = 0; i < text.size();) {
            // A surrogate pair is read as one character two units wide, so that no run is cut
            // between its halves.
            const char32_t c = QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
                                   ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                   : text[i].unicode();
            const qsizetype width = c > 0xFFFF ? 2 : 1;
            // Blanks and control characters are not reported as missing.
            if (!fonts.canDraw(c) && c > u' ')
                line.missing_ += text.mid(i, width);
            const ShapingFont& font = fonts.fontFor(c);
            Kind kind = Kind::Horizontal;
            if (direction == Direction::Vertical)
                kind = standsUpright(font, c, text.mid(i, width)) ? Kind::Upright : Kind::Turned;
            // A run ends where the font or the way of standing changes: 東京AB in one vertical line
            // becomes an upright run 東京 and a turned run AB. Fonts are compared by address.
            if (runFont && (kind != runKind || &font != runFont)) {
                line.addRun(text.mid(runStart, i - runStart), runKind, *runFont);
                runStart = i;
            }
            runKind = kind;
            runFont = &font;
            i += width;
        }
        // Closes the span's last run; the font is still null if the span was empty.
        if (runFont)
            line.addRun(text.mid(runStart), runKind, *runFont);
    }
    return line;
}

void TextLine::addRun(QStringView text, Kind kind, const ShapingFont& font) {
    if (text.isEmpty())
        return;
    // Only upright runs are shaped vertically. Turned and across runs are laid out horizontally
    // and placed as a whole when drawn.
    Shaped shaped = shapeRun(font, text, kind == Kind::Upright);
    Piece piece;
    piece.kind = kind;
    piece.font = &font;
    piece.glyphs = std::move(shaped.glyphs);
    piece.positions = std::move(shaped.positions);
    piece.start = length_;
    // A piece set across takes one em of the line whatever its own width, which is kept apart for
    // narrowing it later.
    piece.advance = kind == Kind::Across ? 1.0 : shaped.advance;
    piece.width = shaped.advance;
    length_ += piece.advance;
    pieces_.push_back(std::move(piece));
}

void TextLine::draw(QPainter& painter, QPointF origin, double em, double maxLength) const {
    const double full = length_ * em;
    // 12 ems at 5 mm are 60 mm; with at most 45 mm the squeeze is 0.75. An empty line would divide
    // by zero, hence the test.
    const double squeeze = full > 0 ? drawnLength(em, maxLength) / full : 1.0;
    painter.save();
    // Moving before scaling keeps the origin itself out of the squeeze, which acts only along the
    // line.
    painter.translate(origin);
    if (direction_ == Direction::Vertical)
        painter.scale(1, squeeze);
    else
        painter.scale(squeeze, 1);
    for (const Piece& piece : pieces_)
        drawPiece(painter, piece, em);
    painter.restore();
}

double TextLine::drawnLength(double em, double maxLength) const {
    const double full = length_ * em;
    return maxLength > 0 ? std::min(full, maxLength) : full;
}

void TextLine::drawCentred(QPainter& painter, QPointF centre, double em, double maxLength) const {
    const QRawFont& raw = PrintFonts::instance().main().raw();
    // The height of the em box's middle above the baseline, in ems. An ascent of 0.88 and a
    // descent of 0.12 give 0.38, so the baseline goes 0.38 em below the centre. The main font is
    // measured even if the line uses fallbacks.
    const double middle = (raw.ascent() - raw.descent()) / 2 / raw.pixelSize();
    draw(painter, centre + QPointF(-drawnLength(em, maxLength) / 2, middle * em), em, maxLength);
}

void TextLine::drawPiece(QPainter& painter, const Piece& piece, double em) const {
    QRawFont raw = piece.font->raw();
    // Set on a copy, and before the metrics are read, so that ascent and descent are in the size
    // drawn.
    raw.setPixelSize(em);
    // The em box's middle relative to the baseline, to centre what lies across the line.
    const double middle = (raw.ascent() - raw.descent()) / 2 / em;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({piece.glyphs.begin(), piece.glyphs.end()});
    QList<QPointF> positions;
    positions.reserve(qsizetype(piece.positions.size()));
    for (const QPointF& p : piece.positions)
        positions.append(p * em);
    run.setPositions(positions);
    painter.save();
    switch (piece.kind) {
    case Kind::Upright:
        painter.translate(0, piece.start * em);
        break;
    case Kind::Turned:
        painter.translate(0, piece.start * em);
        // After the turn the run's x axis points down the line and its y axis to the left, so the
        // next shift moves the baseline left until the em box is centred on the line.
        painter.rotate(90);
        painter.translate(0, middle * em);
        break;
    case Kind::Across: {
        // Two digits fit one character's place; wider ones are narrowed to it.
        const double scale = piece.width > 1 ? 1 / piece.width : 1.0;
        // Starts half the narrowed width left of the centre line, with the baseline below the
        // middle of the place: a start of 3 and a middle of 0.38 put it at 3.88 em.
        painter.translate(-piece.width * scale * em / 2, (piece.start + 0.5 + middle) * em);
        painter.scale(scale, 1);
        break;
    }
    case Kind::Horizontal:
        painter.translate(piece.start * em, 0);
        break;
    }
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}
