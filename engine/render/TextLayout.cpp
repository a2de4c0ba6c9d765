#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Thai:
            return "Thai";
        case Script::Cjk:
            return "Hani";
        default:
            return "Latn";
    }
}

namespace {

// Width of UTF-8 `s` drawn in `font`, shaped for `script`.
float Width(TTF_Font* font, Script script, const std::string& s) {
    if (s.empty()) return 0;
    TTF_SetFontScriptName(font, ScriptTag(script));
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

// A run of characters drawn with one face.
struct Run {
    FontFace face;
    Script script = Script::Latin;
    int first = 0, count = 0;   // code points [first, first + count)
    std::vector<float> prefix;  // width of the first k characters, k = 0..count
};

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// A line may break before a CJK or Thai character (those scripts use no
// spaces between words), but not before a Thai combining mark.
bool BreaksBefore(uint32_t cp) {
    if (ScriptOf(cp) == Script::Cjk) return true;
    if (ScriptOf(cp) != Script::Thai) return false;
    bool mark = cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
    bool vowelAfter = cp == 0x0E30 || cp == 0x0E32 || cp == 0x0E33 || cp == 0x0E45;
    return !mark && !vowelAfter;
}

std::unordered_map<std::string, std::shared_ptr<const TextBlock>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const TextBlock>> cache;
    return cache;
}

std::shared_ptr<const TextBlock> Build(const TextLayoutRequest& req) {
    auto block = std::make_shared<TextBlock>();
    block->pixelSize = req.pixelSize;
    block->style = req.style;
    FontLibrary& fonts = FontLibrary::Get();
    FontFace primary = fonts.PrimaryFace(req.font, req.style);
    TTF_Font* primaryFont = fonts.Open(primary, req.pixelSize);
    if (!primaryFont) return block;
    block->lineHeight = TTF_FontLineSkip(primaryFont) * req.lineSpacing;

    // Code points of a valid copy of the text ('\r' dropped).
    std::vector<uint32_t> cps;
    for (const CodePoint& c : DecodeUtf8(req.text))
        if (c.value != '\r') cps.push_back(c.value);
    const int n = static_cast<int>(cps.size());

    // Runs: each character takes the face that has it; neutral characters
    // stay in the run they are in when its face has them.
    std::vector<Run> runs;
    std::vector<int> runOf(n, 0);
    for (int i = 0; i < n; ++i) {
        uint32_t cp = cps[i];
        if (cp == '\n') {
            runs.push_back({primary, Script::Latin, i, 1, {}});
            runOf[i] = static_cast<int>(runs.size()) - 1;
            continue;
        }
        bool joined = false;
        if (!runs.empty() && cps[runs.back().first] != '\n' && IsNeutral(cp)) {
            TTF_Font* f = fonts.Open(runs.back().face, req.pixelSize);
            joined = f && TTF_GlyphIsProvided32(f, cp);
        }
        if (!joined) {
            FontFace face = fonts.FaceFor(cp, primary, req.style, req.pixelSize);
            Script script = IsNeutral(cp) ? Script::Latin : ScriptOf(cp);
            joined = !runs.empty() && cps[runs.back().first] != '\n' && runs.back().face == face &&
                     (IsNeutral(cp) || runs.back().script == script);
            if (!joined) runs.push_back({face, script, i, 0, {}});
        }
        if (joined && runs.back().script == Script::Latin && !IsNeutral(cp))
            runs.back().script = ScriptOf(cp);
        ++runs.back().count;
        runOf[i] = static_cast<int>(runs.size()) - 1;
    }
    for (Run& r : runs) {
        if (cps[r.first] == '\n') continue;
        r.count = std::max(r.count, 1);
        TTF_Font* f = fonts.Open(r.face, req.pixelSize);
        std::string s;
        r.prefix.push_back(0);
        for (int k = 0; k < r.count; ++k) {
            AppendUtf8(s, cps[r.first + k]);
            r.prefix.push_back(f ? Width(f, r.script, s) : 0);
        }
    }
    auto advance = [&](int i) {
        const Run& r = runs[runOf[i]];
        if (r.prefix.empty()) return 0.0f;
        int k = i - r.first;
        return r.prefix[k + 1] - r.prefix[k];
    };

    // Lines as ranges of characters, greedy wrapping.
    struct Line {
        int first, end;
    };
    std::vector<Line> lines;
    int start = 0;
    float x = 0;
    int lastBreak = -1;  // a line may start at this character
    for (int i = 0; i <= n; ++i) {
        if (i == n || cps[i] == '\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        float w = advance(i);
        if (BreaksBefore(cps[i])) lastBreak = i;
        if (req.wrapWidth > 0 && x + w > req.wrapWidth && i > start && !IsSpace(cps[i])) {
            int cut = lastBreak > start ? lastBreak : i;
            int end = cut;
            while (end > start && IsSpace(cps[end - 1])) --end;
            lines.push_back({start, end});
            start = cut;
            x = 0;
            for (int k = start; k < i; ++k) x += advance(k);
            lastBreak = -1;
        }
        if (IsSpace(cps[i])) lastBreak = i + 1;
        x += w;
    }

    // Segments: the pieces of runs on each line.
    int ascent = TTF_FontAscent(primaryFont);
    for (int li = 0; li < static_cast<int>(lines.size()); ++li) {
        float lineX = 0;
        int end = lines[li].end;
        while (end > lines[li].first && IsSpace(cps[end - 1])) --end;  // trailing spaces
        for (int i = lines[li].first; i < end;) {
            const Run& r = runs[runOf[i]];
            int segEnd = std::min(end, r.first + r.count);
            TextSegment seg;
            seg.face = r.face;
            seg.script = r.script;
            seg.line = li;
            seg.firstChar = i;
            TTF_Font* f = fonts.Open(r.face, req.pixelSize);
            seg.charX.push_back(0);
            for (int k = i; k < segEnd; ++k) {
                AppendUtf8(seg.text, cps[k]);
                seg.charX.push_back(f ? Width(f, r.script, seg.text) : 0);
            }
            seg.width = seg.charX.back();
            seg.x = lineX;
            seg.height = f ? static_cast<float>(TTF_FontHeight(f)) : 0;
            float baseline = li * block->lineHeight + ascent;
            seg.top = baseline - (f ? TTF_FontAscent(f) : ascent);
            lineX += seg.width;
            block->segments.push_back(std::move(seg));
            i = segEnd;
        }
        block->lineWidths.push_back(lineX);
    }
    return block;
}

std::string CacheKey(const TextLayoutRequest& r) {
    std::string key;
    key.reserve(r.text.size() + r.font.size() + 32);
    key.append(r.text).append("\x1f").append(r.font).append("\x1f");
    key += std::to_string(static_cast<int>(r.style)) + "," + std::to_string(r.pixelSize) + "," +
           std::to_string(std::lround(r.wrapWidth * 16)) + "," +
           std::to_string(std::lround(r.lineSpacing * 1000));
    return key;
}

}  // namespace

Vec2 TextBlock::Size() const {
    float w = 0;
    for (float lw : lineWidths) w = std::max(w, lw);
    return {w, lineWidths.size() * lineHeight};
}

std::shared_ptr<const TextBlock> LayoutText(const TextLayoutRequest& request) {
    auto& cache = Cache();
    std::string key = CacheKey(request);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 4096) cache.clear();  // texts seen once (counters) must not pile up
    auto block = Build(request);
    cache.emplace(std::move(key), block);
    return block;
}

void ClearTextLayouts() {
    Cache().clear();
}

void PlaceGlyphs(const TextBlock& block, const Rect& rect, TextAnchor alignment,
                 float unitsPerPixel, bool truncate, const Color& color,
                 std::vector<TextGlyphQuad>& quads, std::vector<GlyphSource>& sources) {
    quads.clear();
    sources.clear();
    Vec2 frac = AnchorFractions(alignment);
    int lineCount = static_cast<int>(block.lineWidths.size());
    if (truncate && block.lineHeight > 0) {
        // Lines that do not fit below the top are dropped; the first always shows.
        int fit =
            static_cast<int>(std::floor(rect.height / (block.lineHeight * unitsPerPixel) + 1e-3f));
        lineCount = std::clamp(fit, std::min(1, lineCount), lineCount);
    }
    float blockH = lineCount * block.lineHeight * unitsPerPixel;
    float top = rect.y + rect.height - (rect.height - blockH) * (1 - frac.y);
    for (int s = 0; s < static_cast<int>(block.segments.size()); ++s) {
        const TextSegment& seg = block.segments[s];
        if (seg.line >= lineCount) break;
        float lineW = block.lineWidths[seg.line] * unitsPerPixel;
        float left = rect.x + (rect.width - lineW) * frac.x + seg.x * unitsPerPixel;
        float y1 = top - seg.top * unitsPerPixel;
        float y0 = y1 - seg.height * unitsPerPixel;
        int chars = static_cast<int>(seg.charX.size()) - 1;
        for (int k = 0; k < chars; ++k) {
            float a = seg.charX[k], b = k + 1 == chars ? seg.width : seg.charX[k + 1];
            float x0 = left + a * unitsPerPixel, x1 = left + b * unitsPerPixel;
            TextGlyphQuad q;
            q.charIndex = seg.firstChar + k;
            q.line = seg.line;
            q.corners = {Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}};
            q.colors = {color, color, color, color};
            quads.push_back(q);
            float w = seg.width > 0 ? seg.width : 1;
            sources.push_back({s, a / w, b / w});
        }
    }
}

int BestFitSize(const Text& text, Vec2 box) {
    int lo = text.bestFitMinSize(), hi = text.bestFitMaxSize();
    bool wrap = text.horizontalOverflow() == HorizontalOverflow::Wrap;
    auto fits = [&](int size) {
        TextLayoutRequest req{text.text(), text.font(),      text.fontStyle(),
                              size,        wrap ? box.x : 0, text.lineSpacing()};
        Vec2 s = LayoutText(req)->Size();
        return s.x <= box.x + 0.5f && s.y <= box.y + 0.5f;
    };
    if (fits(hi)) return hi;
    while (lo < hi) {  // the largest size that fits lies in [lo, hi)
        int mid = (lo + hi + 1) / 2;
        if (mid < hi && fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::max(lo, text.bestFitMinSize());
}

void InstallTextMeasurer() {
    Text::SetMeasurer([](const Text& t, float wrapWidth) {
        int size = t.fontSize();
        if (size <= 0 || t.text().empty()) return Vec2{0, 0};
        TextLayoutRequest req{t.text(), t.font(), t.fontStyle(), size, wrapWidth, t.lineSpacing()};
        return LayoutText(req)->Size();
    });
}

}  // namespace engine
