// Text: font choice (Latin or CJK), line wrapping, and a cache of rendered
// text blocks keyed by everything that changes their pixels except colour
// (colour is applied as a tint when drawn, so fades cost nothing).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/MediaLibraries.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

constexpr int kCjkFaceIndex = HC_FONT_CJK_FACE;  // the Simplified Chinese face of the CJK font
constexpr int kMaxBlockSide = 8192; // bigger text blocks are cut, not allocated
constexpr size_t kCacheSoftLimit = 512;

// ---------------------------------------------------------------- UTF-8

/// Next code point; advances i. Invalid bytes come back as themselves (one byte).
unsigned NextCodePoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length; 0 marks a byte that cannot start a character.
  // For E4 B8 AD the length is 3, the lead byte leaves 4, and the two following bytes build 0x138
  // and then 0x4E2D.
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // Also catches a character cut off by the end of the string. At least one byte is consumed on
  // each path, so loops over a string always end.
  if (len == 0 || i + len > s.size()) {
    ++i;
    return b;
  }
  unsigned cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the next call can still read a valid character that
      // starts right after it.
      ++i;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  return cp;
}

// Decides both the default font and where a line may break. Invalid bytes come back as at most
// 0xFF, below the first range, so they never count as CJK.
bool IsCjk(unsigned cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// ---------------------------------------------------------------- fonts

struct FontFace {
  std::string file;
  int index = 0;
};

// The two keywords win, then a path inside the data folder. An empty or refused spec falls through
// to a choice by content, where one CJK character moves the whole text to the CJK font.
FontFace ResolveFace(const std::string& spec, const std::string& text) {
  if (spec == "latin") return {HC_FONT_LATIN, 0};
  if (spec == "cjk") return {HC_FONT_CJK, kCjkFaceIndex};
  if (!spec.empty()) {
    if (Resources::IsSafePath(spec)) return {Resources::DataDir() + "/" + spec, 0};
    Log::Warning("text font \"", spec, "\": not a path inside the data folder; using the default font");
  }
  return HasCjk(text) ? FontFace{HC_FONT_CJK, kCjkFaceIndex} : FontFace{HC_FONT_LATIN, 0};
}

/// Open fonts by (file, face, pixel size, style); closed at exit.
struct FontTable {
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open;
  std::map<std::string, bool> failed;
  ~FontTable() {
    const TtfFunctions* ttf = open.empty() ? nullptr : Ttf();
    if (!ttf) return;
    // Fonts have to be closed before TTF_Quit, which ends the library they belong to.
    for (auto& [key, f] : open) ttf->TTF_CloseFont(f);
    if (ttf->TTF_WasInit()) ttf->TTF_Quit();
  }
};

// The table owns the returned font, so callers must not close it. Null means it could not be
// opened.
TTF_Font* GetFont(const FontFace& face, int px, int style) {
  static FontTable table;
  auto& fonts = table.open;
  auto& failed = table.failed;
  auto key = std::make_tuple(face.file, face.index, px, style);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  // A failure is remembered for the file, at all sizes and styles, so a text drawn each frame does
  // not retry and log each time. Fonts already open are found before this test and keep working.
  if (failed.count(face.file)) return nullptr;
  const TtfFunctions* ttf = Ttf();
  if (!ttf) {
    failed[face.file] = true;
    return nullptr;
  }
  if (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0) {
    Log::Error("text: the font library cannot start: ", TTF_GetError());
    failed[face.file] = true;
    return nullptr;
  }
  TTF_Font* f = ttf->TTF_OpenFontIndex(face.file.c_str(), px, face.index);
  if (!f) {
    Log::Error("text: cannot open the font ", face.file, ": ", TTF_GetError());
    failed[face.file] = true;
    return nullptr;
  }
  // The style is a setting of the font object itself, which is why it is part of the key: texts
  // with different styles must not share one object.
  ttf->TTF_SetFontStyle(f, style);
  ttf->TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts[key] = f;
  return f;
}

int TtfStyle(Text::FontStyle s) {
  switch (s) {
    case Text::FontStyle::Bold: return TTF_STYLE_BOLD;
    case Text::FontStyle::Italic: return TTF_STYLE_ITALIC;
    case Text::FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case Text::FontStyle::Normal: break;
  }
  return TTF_STYLE_NORMAL;
}

// ---------------------------------------------------------------- layout

struct TextLines {
  // lines and widths run in parallel: widths[i] is the pixel width of lines[i] after trimming.
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineSkip = 0;   // pixels between baselines (with line spacing)
  int fontHeight = 0;
  int width = 0;
  int height = 0;
};

int Measure(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  // A string that cannot be measured counts as 0 wide, so the wrapping code takes it as fitting.
  if (s.empty() || Ttf()->TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

/// Breaks a paragraph into units that may end a line: a word with its
/// trailing spaces, or a single CJK character.
std::vector<std::string> Units(const std::string& para) {
  // "ab cd" followed by one CJK character gives "ab ", "cd" and that character. Joined again, the
  // units give the paragraph unchanged, so wrapping loses no text before the trim.
  std::vector<std::string> units;
  std::string cur;
  size_t i = 0;
  while (i < para.size()) {
    size_t start = i;
    unsigned cp = NextCodePoint(para, i);
    std::string ch = para.substr(start, i - start);
    if (IsCjk(cp)) {
      if (!cur.empty()) units.push_back(std::move(cur));
      // A moved-from string has unspecified content; clear() makes it empty again before it is
      // reused.
      cur.clear();
      units.push_back(ch);
    } else if (cp == ' ' || cp == '\t') {
      cur += ch;
      units.push_back(std::move(cur));
      cur.clear();
    } else {
      if (!cur.empty() && (cur.back() == ' ' || cur.back() == '\t')) {
        units.push_back(std::move(cur));
        cur.clear();
      }
      cur += ch;
    }
  }
  if (!cur.empty()) units.push_back(std::move(cur));
  return units;
}

TextLines LayoutLines(TTF_Font* f, const std::string& text, int wrapPx, float lineSpacing, int maxLines) {
  TextLines out;
  out.fontHeight = Ttf()->TTF_FontHeight(f);
  // At least 1 pixel, even for zero or negative spacing, because Draw also divides by a step
  // computed this way. A font skip of 20 with a spacing of 1.5 gives 30.
  out.lineSkip = std::max(1, static_cast<int>(std::lround(Ttf()->TTF_FontLineSkip(f) * std::max(0.0f, lineSpacing))));
  auto push = [&](std::string line) {
    // Lines past maxLines are dropped; 0 or less means no limit.
    if (maxLines > 0 && static_cast<int>(out.lines.size()) >= maxLines) return;
    line = TrimRight(std::move(line));
    out.widths.push_back(Measure(f, line));
    out.lines.push_back(std::move(line));
  };
  size_t pos = 0;
  // The <= lets empty text, or the end after a final newline, produce one more empty line: "a\n"
  // gives two lines. Setting pos to size + 1 ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string para = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    if (wrapPx <= 0) {
      push(para);
      continue;
    }
    std::string line;
    for (const std::string& unit : Units(para)) {
      // The test ignores trailing blanks, so a space after the last word may hang over the edge
      // without forcing a break. An empty line takes any unit, and the loop below cuts it if it is
      // too wide.
      if (line.empty() || Measure(f, TrimRight(line + unit)) <= wrapPx) {
        line += unit;
      } else {
        push(line);
        line = unit;
      }
      // A unit wider than the rect alone is split by characters.
      while (Measure(f, TrimRight(line)) > wrapPx && line.size() > 1) {
        // Finds the longest prefix of whole characters that fits; stepping with NextCodePoint
        // keeps a multi-byte character from being cut in half.
        size_t i = 0, lastFit = 0;
        while (i < line.size()) {
          size_t j = i;
          NextCodePoint(line, j);
          if (Measure(f, line.substr(0, j)) > wrapPx) break;
          lastFit = j;
          i = j;
        }
        // Not even one character fits, so one is taken anyway. Without this the line would never
        // get shorter and the loop would not end.
        if (lastFit == 0) {
          size_t j = 0;
          NextCodePoint(line, j);
          lastFit = j;
        }
        // A single character wider than the limit stays whole and overhangs, so width can be
        // larger than wrapPx.
        if (lastFit >= line.size()) break;
        push(line.substr(0, lastFit));
        line = line.substr(lastFit);
      }
    }
    push(line);
  }
  for (int w : out.widths) out.width = std::max(out.width, w);
  int n = static_cast<int>(out.lines.size());
  // The last line needs its full height and the others only the step: 3 lines with a skip of 20
  // and a font height of 18 make 58.
  out.height = n == 0 ? 0 : (n - 1) * out.lineSkip + out.fontHeight;
  return out;
}

// ---------------------------------------------------------------- rendered block cache

struct Block {
  std::shared_ptr<Texture> texture;  // null when the text has no visible pixels
  int width = 0, height = 0;         // pixels
  float pixelScale = 1;              // pixels per canvas unit it was rastered at
  long long lastFrame = 0;
};

std::unordered_map<std::string, Block>& BlockCache() {
  static std::unordered_map<std::string, Block> cache;
  return cache;
}

// Runs only when a new block is about to be made. At frame 100 a block last drawn in frame 97 goes
// and one from frame 98 stays, so blocks in current use survive even if the cache stays above the
// limit.
void TrimCache() {
  auto& c = BlockCache();
  if (c.size() <= kCacheSoftLimit) return;
  long long now = Time::frameCount();
  for (auto it = c.begin(); it != c.end();) {
    if (now - it->second.lastFrame > 2) it = c.erase(it);
    else ++it;
  }
}

Block RenderBlock(TTF_Font* f, const TextLines& tl, int halign) {
  Block b;
  b.width = std::min(tl.width, kMaxBlockSide);
  b.height = std::min(tl.height, kMaxBlockSide);
  // An empty block is a valid result: it has no texture, and Draw caches it like the others.
  if (b.width <= 0 || b.height <= 0) return b;
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, b.width, b.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!dst) return b;
  SDL_FillRect(dst, nullptr, 0);
  // White glyphs take on the exact colour passed at draw time, so one block serves all colours.
  SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < tl.lines.size(); ++i) {
    int y = static_cast<int>(i) * tl.lineSkip;
    // The surface may have been cut to kMaxBlockSide; lines below its edge would not be seen.
    if (y >= b.height) break;
    if (tl.lines[i].empty()) continue;
    SDL_Surface* line = Ttf()->TTF_RenderUTF8_Blended(f, tl.lines[i].c_str(), white);
    if (!line) continue;
    // Copies the pixels with their alpha. Blending onto the transparent surface would darken the
    // soft glyph edges.
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    // In a block 100 wide, a line of 40 starts at 0, 30 or 60 for left, centre and right.
    int x = halign == 0 ? 0 : halign == 1 ? (b.width - line->w) / 2 : b.width - line->w;
    SDL_Rect to{x, y, line->w, line->h};
    SDL_BlitSurface(line, nullptr, dst, &to);
    SDL_FreeSurface(line);
  }
  b.texture = Texture::FromSurface(dst, "text");
  return b;
}

// Both helpers need TextAnchor to run in rows of three, left to right and top to bottom:
// MiddleRight is 5, which gives column 2 and row 1.
int HAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VAlign(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

}  // namespace

bool HasCjk(const std::string& s) {
  size_t i = 0;
  while (i < s.size())
    if (IsCjk(NextCodePoint(s, i))) return true;
  return false;
}

Vec2 MeasureText(const std::string& text, int pixelSize, const std::string& font) {
  TTF_Font* f = GetFont(ResolveFace(font, text), std::max(1, pixelSize), TTF_STYLE_NORMAL);
  if (!f || text.empty()) return {0, 0};
  // No wrapping and no line limit, but newlines still break, so the width is that of the widest
  // line.
  TextLines tl = LayoutLines(f, text, 0, 1, 0);
  return {static_cast<float>(tl.width), static_cast<float>(tl.height)};
}

Vec2 Text::preferredSize() const {
  if (text.empty()) return {0, 0};
  RectTransform* rt = rectTransform();
  // Here one pixel stands for one canvas unit. The 0.01 keeps a width such as 119.995 from being
  // floored to 119 and wrapping a line that fits.
  int wrap = horizontalOverflow == HorizontalOverflow::Wrap && rt && rt->rect().width > 0
                 ? static_cast<int>(std::floor(rt->rect().width + 0.01f))
                 : 0;
  // Asked every frame by the layout groups and fitters that hold the text:
  // the inputs are compared as they are, without building a key.
  PrefKey key{fontSize, static_cast<int>(fontStyle), lineSpacing, wrap};
  if (prefValid_ && key == prefKey_ && text == prefText_ && font == prefFont_) return pref_;
  TTF_Font* f = GetFont(ResolveFace(font, text), std::max(1, fontSize), TtfStyle(fontStyle));
  // Not stored as a result, so the stored size still belongs to its own key.
  if (!f) return {0, 0};
  // The width is what the text would take without wrapping, while the height follows the current
  // width when wrapping is on.
  TextLines unwrapped = LayoutLines(f, text, 0, lineSpacing, 0);
  float h = static_cast<float>(unwrapped.height);
  if (wrap > 0) h = static_cast<float>(LayoutLines(f, text, wrap, lineSpacing, 0).height);
  prefKey_ = key;
  prefText_ = text;
  prefFont_ = font;
  prefValid_ = true;
  pref_ = {static_cast<float>(unwrapped.width), h};
  return pref_;
}

void Text::Draw(const GraphicDraw& d) {
  RectTransform* rt = rectTransform();
  if (!rt || !d.renderer || text.empty()) return;
  // An override replaces both the colour and the tint, but alpha still applies. A fully
  // transparent text returns before any layout work.
  Color col = d.colorOverride ? *d.colorOverride : color * tintColor();
  col.a *= d.alpha;
  if (col.a <= 0) return;
  float pps = d.pixelsPerUnit > 1e-4f ? d.pixelsPerUnit : 1e-4f;
  Rect rc = rt->rect();
  FontFace face = ResolveFace(font, text);
  int style = TtfStyle(fontStyle);
  bool truncate = verticalOverflow == VerticalOverflow::Truncate;
  // Keys hold whole pixel sizes, so a pulsing scale reuses a handful of blocks;
  // without best fit the rect is measured at the rounded scale the glyphs use.
  int fixedPx = std::max(1, static_cast<int>(std::lround(std::max(1, fontSize) * pps)));
  // Font size 14 at 1.1 pixels per unit rounds to 15 pixels, so the scale is 15/14 and a rect 200
  // wide wraps at 214 pixels. Using 1.1 would wrap at 220 and let lines run past the rect.
  float layoutScale = resizeTextForBestFit ? pps : static_cast<float>(fixedPx) / static_cast<float>(std::max(1, fontSize));
  int wrapPx = horizontalOverflow == HorizontalOverflow::Wrap
                   ? static_cast<int>(std::floor(std::fabs(rc.width) * layoutScale + 0.01f))
                   : 0;
  int boxH = static_cast<int>(std::floor(std::fabs(rc.height) * layoutScale + 0.01f));
  // Whatever changes the pixels has to be in this key, or a stale block would be drawn. The colour
  // is left out on purpose.
  std::string key;
  key.reserve(text.size() + face.file.size() + 48);
  key += face.file;
  key += '|';
  key += std::to_string(face.index) + '|' + std::to_string(style) + '|' + std::to_string(wrapPx) + '|' +
         std::to_string(HAlign(alignment)) + '|' + std::to_string(lineSpacing) + '|';
  // The box height matters only to these two modes; leaving it out otherwise lets a resized rect
  // keep its block.
  if (resizeTextForBestFit || truncate) key += std::to_string(boxH) + '|';
  key += resizeTextForBestFit ? "fit" + std::to_string(resizeTextMinSize) + "-" + std::to_string(resizeTextMaxSize) +
                                    "@" + std::to_string(std::lround(pps * 64))
                              : std::to_string(fixedPx);
  key += truncate ? "t|" : "o|";
  key += text;

  auto& cache = BlockCache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    TrimCache();
    int px = fixedPx;
    int size = std::max(1, fontSize);
    if (resizeTextForBestFit) {
      // Largest size in [min, max] whose wrapped text fits the rect.
      int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
      // The fallback when no size fits: the minimum is used and the text may overflow.
      size = lo;
      while (lo <= hi) {
        // A binary search, which relies on larger sizes needing more room. From 10 to 40 it tries
        // 25; if that fits it goes on with 26 to 40, otherwise with 10 to 24.
        int mid = (lo + hi) / 2;
        TTF_Font* f = GetFont(face, std::max(1, static_cast<int>(std::lround(mid * pps))), style);
        if (!f) break;
        TextLines tl = LayoutLines(f, text, wrapPx, lineSpacing, 0);
        // The width is checked too because LayoutLines lets a single wide character pass the wrap
        // limit.
        bool fits = tl.height <= boxH && (wrapPx <= 0 || tl.width <= wrapPx);
        if (fits) {
          size = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
      px = std::max(1, static_cast<int>(std::lround(size * pps)));
    }
    TTF_Font* f = GetFont(face, px, style);
    if (!f) return;
    int maxLines = 0;
    if (truncate) {
      int skip = std::max(1, static_cast<int>(std::lround(Ttf()->TTF_FontLineSkip(f) * std::max(0.0f, lineSpacing))));
      // Counts whole lines: a box of 100 with a font height of 18 and a skip of 20 gives 82 / 20 +
      // 1 = 5, which needs 98 pixels.
      maxLines = boxH >= Ttf()->TTF_FontHeight(f) ? (boxH - Ttf()->TTF_FontHeight(f)) / skip + 1 : 0;
      // LayoutLines reads 0 as unlimited, so "none" needs a value of its own. It leads to an empty
      // block, which is cached so the work is not repeated each frame.
      if (maxLines == 0) maxLines = -1;  // nothing fits
    }
    TextLines tl = maxLines < 0 ? TextLines{} : LayoutLines(f, text, wrapPx, lineSpacing, maxLines);
    if (tl.width > kMaxBlockSide || tl.height > kMaxBlockSide)
      Log::Warning("text of ", text.size(), " bytes is ", tl.width, "x", tl.height, " pixels; cut to ", kMaxBlockSide);
    Block nb = RenderBlock(f, tl, HAlign(alignment));
    // The ratio after rounding, not pps, so that dividing by it gives the block's true size in
    // canvas units.
    nb.pixelScale = static_cast<float>(px) / static_cast<float>(size);
    it = cache.emplace(key, std::move(nb)).first;
  }
  Block& b = it->second;
  // Stamped before the texture test, so blocks without pixels also stay cached while in use.
  b.lastFrame = Time::frameCount();
  if (!b.texture) return;

  // The block was rastered at pixelScale pixels per unit; drawn at the exact scale.
  float bw = static_cast<float>(b.width) / b.pixelScale, bh = static_cast<float>(b.height) / b.pixelScale;
  int ha = HAlign(alignment), va = VAlign(alignment);
  float x = ha == 0 ? rc.x : ha == 1 ? rc.x + (rc.width - bw) / 2 : rc.xMax() - bw;
  // y points up, so upper alignment hangs from yMax. In a rect from 0 to 50, a block 20 high
  // starts at 30, 15 or 0.
  float y = va == 0 ? rc.yMax() - bh : va == 1 ? rc.y + (rc.height - bh) / 2 : rc.y;
  Affine2 m = d.toScreen;
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
    // Unrotated: put the block's top-left corner on a whole pixel so glyphs stay crisp.
    Vec2 tl = m.Apply({x, y + bh});
    Vec2 snapped{std::round(tl.x), std::round(tl.y)};
    // Only the translation changes, by at most half a pixel per axis; the scale stays exact. A
    // corner at 10.4 moves by -0.4.
    m.tx += snapped.x - tl.x;
    m.ty += snapped.y - tl.y;
  }
  d.renderer->DrawQuad(b.texture.get(), m, {x, y, bw, bh}, {0, 0, 1, 1}, col);
}

void Text::Reflect(TypeBuilder<Text>& t) {
  // The alignment names must stay in enum order, on which HAlign and VAlign also depend.
  t.Inherit<Graphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Enum("fontStyle", &Text::fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"})
      .Field("lineSpacing", &Text::lineSpacing)
      .Enum("alignment", &Text::alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
             "LowerCenter", "LowerRight"})
      .Enum("horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"})
      .Enum("verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"})
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

}  // namespace eng
