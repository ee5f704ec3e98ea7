// The module that measures texts in the quiz window's font (see WindowFont.h):
// the font fontconfig gives for the design's family, read with FreeType and
// shaped with HarfBuzz, laid out on one line the way the window's toolkit lays
// it out. It needs no window system, so that checking a file stays small.
#include "check/WindowFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr char kDesignFamily[] = "MS Sans Serif";
constexpr char16_t kFormFeed = 0x0C;
constexpr char16_t kSoftHyphen = 0xAD;

// The font file fontconfig matches to the design's family and size, and how
// the user's settings say it is rendered.
struct MatchedFont {
    QByteArray file;
    int index = 0;
    QString family;
    int hintStyle = FC_HINT_FULL;
    bool antialias = true;
};

std::optional<MatchedFont> matchDesignFont(QString &reason) {
    if (FcInit() == FcFalse) {
        reason = QStringLiteral("fontconfig cannot read its configuration");
        return std::nullopt;
    }
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(kDesignFamily));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, WindowFont::kPixels);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8 *file = nullptr;
    if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        if (match != nullptr)
            FcPatternDestroy(match);
        reason = QStringLiteral("fontconfig finds no font for \"%1\"").arg(kDesignFamily);
        return std::nullopt;
    }
    MatchedFont font;
    font.file = reinterpret_cast<const char *>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &font.index);
    FcChar8 *family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        font.family = QString::fromUtf8(reinterpret_cast<const char *>(family));
    FcPatternGetInteger(match, FC_HINT_STYLE, 0, &font.hintStyle);
    FcBool hinting = FcTrue;
    FcPatternGetBool(match, FC_HINTING, 0, &hinting);
    if (hinting == FcFalse)
        font.hintStyle = FC_HINT_NONE;
    FcBool antialias = FcTrue;
    FcPatternGetBool(match, FC_ANTIALIAS, 0, &antialias);
    font.antialias = antialias != FcFalse;
    FcPatternDestroy(match);
    return font;
}

struct FreeTypeDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    void operator()(FT_Face face) const { FT_Done_Face(face); }
    void operator()(hb_font_t *font) const { hb_font_destroy(font); }
    void operator()(hb_buffer_t *buffer) const { hb_buffer_destroy(buffer); }
};

class MeasuredFont : public WindowFont {
  public:
    // Null with the reason when the font cannot be read.
    static std::unique_ptr<MeasuredFont> open(QString &reason);

    QString family() const override { return family_; }
    double drawnWidth(const QString &text) const override;
    double advance(const QString &text) const override;

  private:
    MeasuredFont(const MatchedFont &matched, FT_Library library, FT_Face face);

    struct Glyph {
        FT_Pos advance = 0;  // in 64ths of a pixel
        FT_Pos overhang = 0; // how far its ink reaches past its advance
    };
    // A shaped text: its advance in 64ths of a pixel, its last glyph's overhang.
    struct Run {
        FT_Pos advance = 0;
        FT_Pos lastOverhang = 0;
    };
    const Glyph &glyph(hb_codepoint_t id) const;
    Run shape(const QString &text) const;
    Run shapeRun(const QString &text, qsizetype from, qsizetype to) const;
    static hb_position_t glyphAdvance(hb_font_t *, void *font, hb_codepoint_t id, void *);

    QString family_;
    // Slight or no hinting: glyphs placed at fractions of a pixel, each as far
    // as its outline's advance; stronger hinting: at whole pixels, as hinted.
    bool fractional_;
    FT_Int32 loadFlags_;
    std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter> library_;
    std::unique_ptr<FT_FaceRec_, FreeTypeDeleter> face_;
    std::unique_ptr<hb_font_t, FreeTypeDeleter> font_;
    std::unique_ptr<hb_buffer_t, FreeTypeDeleter> buffer_;
    mutable std::vector<std::optional<Glyph>> glyphs_;
};

std::unique_ptr<MeasuredFont> MeasuredFont::open(QString &reason) {
    const std::optional<MatchedFont> matched = matchDesignFont(reason);
    if (!matched)
        return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        reason = QStringLiteral("FreeType cannot start");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, matched->file.constData(), matched->index, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, WindowFont::kPixels) != 0) {
        if (face != nullptr)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        reason =
            QStringLiteral("FreeType cannot read %1").arg(QString::fromLocal8Bit(matched->file));
        return nullptr;
    }
    return std::unique_ptr<MeasuredFont>(new MeasuredFont(*matched, library, face));
}

// The load flags for the glyphs' metrics follow the rendering the user's
// settings ask for: unhinted or slightly hinted outlines are loaded for light
// hinting, hinted ones for the target they are drawn to.
MeasuredFont::MeasuredFont(const MatchedFont &matched, FT_Library library, FT_Face face)
    : family_(matched.family), fractional_(matched.hintStyle <= FC_HINT_SLIGHT),
      loadFlags_(FT_LOAD_DEFAULT | (matched.hintStyle == FC_HINT_NONE ? FT_LOAD_TARGET_LIGHT
                                    : !matched.antialias              ? FT_LOAD_TARGET_MONO
                                    : fractional_                     ? FT_LOAD_TARGET_LIGHT
                                                                      : FT_LOAD_TARGET_NORMAL)),
      library_(library), face_(face), buffer_(hb_buffer_create()),
      glyphs_(static_cast<std::size_t>(face->num_glyphs)) {
    // HarfBuzz's own font for the glyphs and kerning, under one that takes
    // each glyph's advance from glyph().
    hb_font_t *parent = hb_ft_font_create_referenced(face);
    font_.reset(hb_font_create_sub_font(parent));
    hb_font_destroy(parent);
    hb_font_funcs_t *funcs = hb_font_funcs_create();
    hb_font_funcs_set_glyph_h_advance_func(funcs, glyphAdvance, nullptr, nullptr);
    hb_font_funcs_make_immutable(funcs);
    hb_font_set_funcs(font_.get(), funcs, this, nullptr);
    hb_font_funcs_destroy(funcs);
}

hb_position_t MeasuredFont::glyphAdvance(hb_font_t *, void *font, hb_codepoint_t id, void *) {
    return static_cast<hb_position_t>(static_cast<const MeasuredFont *>(font)->glyph(id).advance);
}

const MeasuredFont::Glyph &MeasuredFont::glyph(hb_codepoint_t id) const {
    static const Glyph missing;
    if (id >= glyphs_.size())
        return missing;
    std::optional<Glyph> &known = glyphs_[id];
    if (!known) {
        known.emplace();
        FT_Face face = face_.get();
        if (FT_Load_Glyph(face, id, loadFlags_) == 0) {
            const FT_Glyph_Metrics &metrics = face->glyph->metrics;
            // linearHoriAdvance is in 65536ths of a pixel, cut to 64ths.
            known->advance =
                fractional_ ? face->glyph->linearHoriAdvance >> 10 : face->glyph->advance.x;
            known->overhang =
                std::max<FT_Pos>(0, metrics.horiBearingX + metrics.width - metrics.horiAdvance);
        }
    }
    return *known;
}

// The characters from `from` to `to`, all of one script, shaped as one run;
// a form feed takes no room and ends no text with ink.
MeasuredFont::Run MeasuredFont::shapeRun(const QString &text, qsizetype from, qsizetype to) const {
    hb_buffer_t *buffer = buffer_.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()),
                        static_cast<int>(text.size()), static_cast<unsigned>(from),
                        static_cast<int>(to - from));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font_.get(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    Run run;
    for (unsigned i = 0; i < count; ++i) {
        const bool formFeed = text[infos[i].cluster] == kFormFeed;
        if (!formFeed)
            run.advance +=
                fractional_ ? positions[i].x_advance : (positions[i].x_advance + 32) & -64;
        run.lastOverhang = formFeed ? 0 : glyph(infos[i].codepoint).overhang;
    }
    return run;
}

// A text is shaped in runs of one script each; characters common to all
// scripts (blanks, digits, signs) go with the run before them, or with the
// first one at the start.
MeasuredFont::Run MeasuredFont::shape(const QString &text) const {
    hb_unicode_funcs_t *unicode = hb_unicode_funcs_get_default();
    Run whole;
    qsizetype start = 0;
    hb_script_t current = HB_SCRIPT_COMMON;
    auto add = [&](qsizetype end) {
        const Run run = shapeRun(text, start, end);
        whole.advance += run.advance;
        whole.lastOverhang = run.lastOverhang;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, text[i].unicode());
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED)
            continue;
        if (current != HB_SCRIPT_COMMON && script != current) {
            add(i);
            start = i;
        }
        current = script;
    }
    if (start < text.size())
        add(text.size());
    return whole;
}

double MeasuredFont::advance(const QString &text) const { return static_cast<double>(shape(text).advance) / 64.0; }

// As the window draws a line: "&&" is "&" and any other "&" marks an access
// key and is not drawn; tabs and line ends are blanks; a soft hyphen at the
// end is drawn as a hyphen; the ink of the last glyph counts where it reaches
// past its advance.
double MeasuredFont::drawnWidth(const QString &text) const {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                line += text[++i];
            continue;
        }
        line += c == u'\t' || c == u'\n' || c == u'\r' ? QChar(u' ') : c;
    }
    const bool hyphenAtEnd = line.endsWith(QChar(kSoftHyphen));
    if (hyphenAtEnd)
        line.chop(1);
    Run run = shape(line);
    if (hyphenAtEnd) {
        const Run hyphen = shape(QStringLiteral("-"));
        run.advance += hyphen.advance;
        run.lastOverhang = hyphen.lastOverhang;
    }
    return static_cast<double>(run.advance + run.lastOverhang) / 64.0;
}

} // namespace

// The font, opened at the first call; null with the reason when it cannot be.
extern "C" Q_DECL_EXPORT const WindowFont *quizFileWindowFont(QString *reason) {
    static QString failure;
    static const std::unique_ptr<MeasuredFont> font = MeasuredFont::open(failure);
    *reason = failure;
    return font.get();
}
