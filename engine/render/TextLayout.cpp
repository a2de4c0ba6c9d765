#include "engine/render/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
        case Script::Devanagari:
            return "Deva";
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

constexpr uint32_t kEllipsis = 0x2026;

bool IsHangul(uint32_t cp) {
    return (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) ||
           (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xD7B0 && cp <= 0xD7FF);
}

// ICU's breakers, made once (their rules and the Thai dictionary load on
// first use). Layout runs on the game thread only.
icu::BreakIterator* Breaker(bool lines) {
    static std::unique_ptr<icu::BreakIterator> line, character;
    auto& slot = lines ? line : character;
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(
            lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status)
                  : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            LogError(std::string("Text: ICU has no break rules: ") + u_errorName(status));
            slot.reset();
        }
    }
    return slot.get();
}

// Where a line may start (`line`) and where characters begin (`cluster`,
// so a cut never splits a letter from its marks), by code point index,
// n + 1 entries. Korean keeps its words whole: no break between two Hangul
// letters, only at spaces, as Korean is set.
void FindBreaks(const std::vector<uint32_t>& cps, std::vector<char>& line,
                std::vector<char>& cluster) {
    const int n = static_cast<int>(cps.size());
    line.assign(n + 1, 0);
    cluster.assign(n + 1, 0);
    icu::UnicodeString text;
    std::vector<int> cpAt;  // UTF-16 index -> code point index
    cpAt.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        text.append(static_cast<UChar32>(cps[i]));
        while (static_cast<int>(cpAt.size()) < text.length()) cpAt.push_back(i);
    }
    cpAt.push_back(n);
    auto mark = [&](icu::BreakIterator* it, std::vector<char>& out) {
        if (!it) {
            std::fill(out.begin(), out.end(), 1);  // without ICU: anywhere
            return;
        }
        it->setText(text);
        for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
            out[cpAt[std::min<int32_t>(b, static_cast<int32_t>(cpAt.size()) - 1)]] = 1;
    };
    mark(Breaker(true), line);
    mark(Breaker(false), cluster);
    for (int i = 1; i < n; ++i)
        if (line[i] && IsHangul(cps[i - 1]) && IsHangul(cps[i])) line[i] = 0;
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
        bool ellipsis = false;
    };
    std::vector<char> canBreak, clusterStart;
    if (req.wrapWidth > 0) FindBreaks(cps, canBreak, clusterStart);
    std::vector<Line> lines;
    int start = 0;
    float x = 0;
    int lastBreak = -1;    // the latest place in this line where a new one may start
    int lastCluster = -1;  // the latest character start in this line
    for (int i = 0; i <= n; ++i) {
        if (i == n || cps[i] == '\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastBreak = lastCluster = -1;
            continue;
        }
        float w = advance(i);
        if (req.wrapWidth > 0 && i > start) {
            if (canBreak[i]) lastBreak = i;
            if (clusterStart[i]) lastCluster = i;
        }
        if (req.wrapWidth > 0 && x + w > req.wrapWidth && i > start && !IsSpace(cps[i])) {
            int cut = lastBreak;
            if (cut < 0) {
                // One word wider than the line: cut it between characters.
                block->wordsCut = true;
                cut = lastCluster;
                if (cut < 0) {  // a single character wider than the line stays whole
                    cut = i + 1;
                    while (cut < n && !clusterStart[cut]) ++cut;
                }
            }
            int end = cut;
            while (end > start && IsSpace(cps[end - 1])) --end;
            lines.push_back({start, end});
            start = cut;
            x = 0;
            lastBreak = lastCluster = -1;
            if (cut > i) {  // the wide character went with the line before
                i = cut - 1;
                continue;
            }
            // Characters from the cut up to this one open the new line.
            for (int k = start; k <= i; ++k) {
                if (k > start && canBreak[k]) lastBreak = k;
                if (k > start && clusterStart[k]) lastCluster = k;
                x += advance(k);
            }
            continue;
        }
        x += w;
    }

    // Too many lines for the height: the last one that fits ends in "…".
    if (req.maxHeight > 0 && block->lineHeight > 0) {
        int fit =
            std::max(1, static_cast<int>(std::floor(req.maxHeight / block->lineHeight + 1e-3f)));
        if (static_cast<int>(lines.size()) > fit) {
            lines.resize(fit);
            Line& last = lines.back();
            block->ellipsis = true;
            // The ellipsis takes the face of the character before it when that has one.
            FontFace face = primary;
            Script script = Script::Latin;
            if (last.end > last.first) {
                const Run& before = runs[runOf[last.end - 1]];
                TTF_Font* f = fonts.Open(before.face, req.pixelSize);
                if (f && TTF_GlyphIsProvided32(f, kEllipsis)) {
                    face = before.face;
                    script = before.script;
                }
            }
            TTF_Font* ef = fonts.Open(face, req.pixelSize);
            std::string dots;
            AppendUtf8(dots, kEllipsis);
            float dotsWidth = ef ? Width(ef, script, dots) : 0;
            cps.push_back(kEllipsis);
            runs.push_back({face, script, n, 1, {0, dotsWidth}});
            runOf.push_back(static_cast<int>(runs.size()) - 1);
            // Characters go from the end until the line and the ellipsis fit.
            auto lineWidth = [&](int end) {
                float w = 0;
                for (int k = last.first; k < end; ++k) w += advance(k);
                return w;
            };
            int end = last.end;
            float limit = req.wrapWidth > 0 ? req.wrapWidth : 1e30f;
            while (end > last.first && lineWidth(end) + dotsWidth > limit) {
                --end;
                while (end > last.first && !clusterStart.empty() && !clusterStart[end]) --end;
            }
            while (end > last.first && IsSpace(cps[end - 1])) --end;
            last.end = end;
            last.ellipsis = true;
        }
    }

    // Segments: the pieces of runs on each line.
    int ascent = TTF_FontAscent(primaryFont);
    for (int li = 0; li < static_cast<int>(lines.size()); ++li) {
        float lineX = 0;
        int end = lines[li].end;
        while (end > lines[li].first && IsSpace(cps[end - 1])) --end;  // trailing spaces
        auto addSegment = [&](int from, int to, int firstChar) {
            const Run& r = runs[runOf[from]];
            TextSegment seg;
            seg.face = r.face;
            seg.script = r.script;
            seg.line = li;
            seg.firstChar = firstChar;
            TTF_Font* f = fonts.Open(r.face, req.pixelSize);
            seg.charX.push_back(0);
            for (int k = from; k < to; ++k) {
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
        };
        for (int i = lines[li].first; i < end;) {
            const Run& r = runs[runOf[i]];
            int segEnd = std::min(end, r.first + r.count);
            addSegment(i, segEnd, i);
            i = segEnd;
        }
        if (lines[li].ellipsis) addSegment(n, n + 1, end);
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
           std::to_string(std::lround(r.lineSpacing * 1000)) + "," +
           std::to_string(std::lround(r.maxHeight * 16));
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

namespace {

// The largest size in [lo, hi] at which `text` fits `box` without cutting a
// word, or lo when none does. Sizes that fit form a prefix of the range, so
// it is a binary search.
int LargestFittingSize(const Text& text, Vec2 box, int lo, int hi) {
    bool wrap = text.horizontalOverflow() == HorizontalOverflow::Wrap;
    auto fits = [&](int size) {
        TextLayoutRequest req{text.text(), text.font(),      text.fontStyle(),
                              size,        wrap ? box.x : 0, text.lineSpacing()};
        auto block = LayoutText(req);
        Vec2 s = block->Size();
        return !block->wordsCut && s.x <= box.x + 0.5f && s.y <= box.y + 0.5f;
    };
    if (hi <= lo || fits(hi)) return std::max(hi, lo);
    while (lo < hi) {  // the largest size that fits lies in [lo, hi)
        int mid = (lo + hi + 1) / 2;
        if (mid < hi && fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

int BestFitSize(const Text& text, Vec2 box) {
    return LargestFittingSize(text, box, text.bestFitMinSize(), text.bestFitMaxSize());
}

int FittedSize(const Text& text, Vec2 box) {
    if (text.bestFit()) return BestFitSize(text, box);
    if (text.shrinkToFit())
        return LargestFittingSize(text, box, std::min(text.minFontSize(), text.fontSize()),
                                  text.fontSize());
    return text.fontSize();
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
