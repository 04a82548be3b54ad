#pragma once

#include <QPointF>
#include <QString>
#include <QStringView>
#include <vector>

class QPainter;
class ShapingFont;

// A part of a line's text; `across` sets up to two digits side by side in one
// character's place of a vertical line (縦中横).
struct TextSpan {
    QString text;
    bool across = false;
};

// One line of printed text, vertical or horizontal, shaped by HarfBuzz in the
// print fonts: vertical forms where the font has them, characters that lie on
// their side in vertical writing turned 90°, characters the main font lacks
// from a fallback. Measures are in ems until drawn.
class TextLine {
public:
    enum class Direction { Vertical, Horizontal };

    static TextLine shape(const std::vector<TextSpan>& spans, Direction direction);
    static TextLine shape(QStringView text, Direction direction);

    // The length along the line, in ems.
    double length() const { return length_; }
    Direction direction() const { return direction_; }
    // The characters that no installed font has.
    const QString& missing() const { return missing_; }

    // Draws the line with an em of `em` mm. A vertical line's `origin` is the
    // top of its centre line, a horizontal one's the start of its baseline.
    // A line longer than `maxLength` mm (when above 0) is compressed to it.
    void draw(QPainter& painter, QPointF origin, double em, double maxLength = 0) const;
    // Draws a horizontal line with the middle of its em box at `centre`.
    void drawCentred(QPainter& painter, QPointF centre, double em, double maxLength = 0) const;
    // The length drawn with an em of `em` mm, no longer than `maxLength` when above 0.
    double drawnLength(double em, double maxLength = 0) const;

private:
    enum class Kind { Upright, Turned, Across, Horizontal };
    struct Piece {
        Kind kind = Kind::Horizontal;
        const ShapingFont* font = nullptr;
        std::vector<quint32> glyphs;
        // In ems: upright glyphs from the top of the centre line, the others
        // along their own baseline from the piece's start.
        std::vector<QPointF> positions;
        double start = 0;   // where the piece begins along the line
        double advance = 0; // its length along the line
        double width = 0;   // the width of a piece set across
    };

    void addRun(QStringView text, Kind kind, const ShapingFont& font);
    void drawPiece(QPainter& painter, const Piece& piece, double em) const;

    Direction direction_ = Direction::Horizontal;
    std::vector<Piece> pieces_;
    double length_ = 0;
    QString missing_;
};
