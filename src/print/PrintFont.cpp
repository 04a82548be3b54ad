/*
 * Builds the fonts that text is shaped with and picks one for a character. One shared set is made
 * on first use, the main font in front if it loads and the installed fallbacks behind it, and
 * lookups walk it in that order. Each entry pairs a Qt raw font with a HarfBuzz font that reads
 * its tables through a callback.
 */
#include "print/PrintFont.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <hb-ot.h>
#include <hb.h>

namespace {

// Where Debian's fonts-ipaexfont-mincho puts the font, and the name it gives.
constexpr const char* mainFontFile = "/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf";
constexpr const char* mainFontFamily = "IPAexMincho";

// The fonts tried, in order, for a character the main font lacks.
constexpr const char* fallbackFamilies[] = {"IPAexGothic",      "IPAMincho",   "IPAGothic",
                                            "Noto Sans CJK JP", "DejaVu Sans", "DejaVu Serif"};

hb_blob_t* fontTable(hb_face_t*, hb_tag_t tag, void* user) {
    const auto* raw = static_cast<const QRawFont*>(user);
    // The tag's four bytes, highest first, are its letters: 0x636D6170 gives "cmap".
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    const QByteArray table = raw->fontTable(name);
    if (table.isEmpty())
        return nullptr;
    // The table's bytes may go when this function returns, so HarfBuzz takes its own copy.
    return hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE,
                          nullptr, nullptr);
}

QRawFont rawFontOf(const QString& family) {
    QFont font(family);
    font.setPixelSize(100);
    // Without merging, a character the family lacks stays missing here, and fallbackFor chooses
    // the substitute.
    font.setStyleStrategy(QFont::NoFontMerging);
    return QRawFont::fromFont(font);
}

} // namespace

ShapingFont::ShapingFont(const QRawFont& raw)
    : raw_(raw) {
    // The face keeps this pointer and may ask for tables later, so it must be the member, not the
    // parameter, and the object must not move in memory.
    hb_face_t* face = hb_face_create_for_tables(fontTable, &raw_, nullptr);
    unitsPerEm_ = int(hb_face_get_upem(face));
    hb_ = hb_font_create(face);
    hb_face_destroy(face);
    // With the scale equal to the units per em, shaped positions come in font units.
    hb_font_set_scale(hb_, unitsPerEm_, unitsPerEm_);
}

ShapingFont::~ShapingFont() {
    hb_font_destroy(hb_);
}

const PrintFonts& PrintFonts::instance() {
    static const PrintFonts fonts;
    return fonts;
}

PrintFonts::PrintFonts() {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(mainFontFile));
    const QStringList added = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    mainFamily_ = added.isEmpty() ? QString::fromLatin1(mainFontFamily) : added.front();
    const QRawFont main = rawFontOf(mainFamily_);
    // Qt may answer an unknown family with a substitute, so the name is compared too. A
    // substituted font is still used below, but hasMain_ stays false.
    hasMain_ = main.isValid() && main.familyName() == mainFamily_;
    if (main.isValid())
        fonts_.push_back(std::make_unique<ShapingFont>(main));
    const QStringList installed = QFontDatabase::families();
    for (const char* name : fallbackFamilies) {
        const QString family = QString::fromLatin1(name);
        if (!installed.contains(family) || family == mainFamily_)
            continue;
        const QRawFont raw = rawFontOf(family);
        if (raw.isValid() && raw.familyName() == family)
            fonts_.push_back(std::make_unique<ShapingFont>(raw));
    }
    if (fonts_.empty())
        fonts_.push_back(std::make_unique<ShapingFont>(rawFontOf(QFont().defaultFamily())));
}

const ShapingFont* PrintFonts::fallbackFor(char32_t c) const {
    for (const auto& font : fonts_)
        if (font->supports(c))
            return font.get();
    return nullptr;
}

// A character that no font supports falls to the main font, so the caller gets a font either way;
// canDraw tells the two cases apart.
const ShapingFont& PrintFonts::fontFor(char32_t c) const {
    const ShapingFont* font = fallbackFor(c);
    return font ? *font : main();
}

bool PrintFonts::canDraw(char32_t c) const {
    return fallbackFor(c) != nullptr;
}
