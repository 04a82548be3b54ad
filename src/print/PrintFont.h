#pragma once

#include <QRawFont>
#include <QString>
#include <memory>
#include <vector>

struct hb_font_t;

// A font that text is printed in: Qt's raw font, whose glyphs are drawn and
// embedded in a PDF with their text, and HarfBuzz's view of the same tables,
// which shapes runs (vertical forms) with the same glyph numbers.
class ShapingFont {
public:
    explicit ShapingFont(const QRawFont& raw);
    ~ShapingFont();
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;

    const QRawFont& raw() const { return raw_; }
    hb_font_t* hb() const { return hb_; }
    // Font units per em: HarfBuzz's positions are in them.
    int unitsPerEm() const { return unitsPerEm_; }
    bool supports(char32_t c) const { return raw_.supportsCharacter(c); }

private:
    QRawFont raw_;
    hb_font_t* hb_ = nullptr;
    int unitsPerEm_ = 1000;
};

// The fonts of a printed page: IPAex Mincho, which has vertical forms, added
// to the application from its file so that Qt embeds it with its text, and the
// other installed fonts for characters it lacks. Made on the thread that
// paints, once.
class PrintFonts {
public:
    static const PrintFonts& instance();

    // Whether the main font was found; without it pages print in fallbacks.
    bool hasMain() const { return hasMain_; }
    QString mainFamily() const { return mainFamily_; }
    // The font that draws the character: the main one, else the first fallback
    // that has it, else the main one (which draws its missing-glyph box).
    const ShapingFont& fontFor(char32_t c) const;
    const ShapingFont& main() const { return *fonts_.front(); }
    // Whether any of the fonts has the character.
    bool canDraw(char32_t c) const;

private:
    PrintFonts();
    const ShapingFont* fallbackFor(char32_t c) const;

    bool hasMain_ = false;
    QString mainFamily_;
    std::vector<std::unique_ptr<ShapingFont>> fonts_;
};
