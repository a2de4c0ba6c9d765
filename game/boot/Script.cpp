/*
 * Turns the text of a script into steps, or into errors that carry their line number. Parse cuts
 * the text into lines, SplitWords cuts a line into words, the command table gives the operation,
 * and a LineReader checks the arguments and fills the Step. A line that fails at one stage skips
 * the later ones and goes to the errors, while reading goes on with the next line. The number and
 * clock helpers write their result only when the whole input is good.
 */
#include "game/boot/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <utility>

namespace script {

namespace {

// A word of a line, with where it stands in the line (for "the rest of the line").
struct Word {
    // Quotes and escapes are already resolved here, while begin and end still count them in the
    // raw line; end is one past the last character.
    std::string text;
    size_t begin = 0, end = 0;
    // The whole word was one quoted string, so its text is exactly what the quotes held.
    bool wholeQuoted = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits a line into words up to its comment; false (and why) on an open quote.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        // A # is looked at only where a word would start, so a#b stays one word.
        if (i == line.size() || line[i] == '#') break;
        Word w;
        w.begin = i;
        bool anyQuote = false, allQuoted = true;
        // Bare and quoted parts that touch make one word: NAME="two words" gives NAME=two words,
        // and "" gives an empty word.
        while (i < line.size() && !IsSpace(line[i])) {
            if (line[i] != '"') {
                allQuoted = false;
                w.text += line[i++];
                continue;
            }
            anyQuote = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped; before another character the
                // backslash stays, so "a\n" holds three characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                w.text += c;
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        }
        w.end = i;
        // True for "on" but false for NAME="on", whose bare part clears allQuoted; RestFrom relies
        // on the difference.
        w.wholeQuoted = anyQuote && allQuoted;
        words.push_back(std::move(w));
    }
    return true;
}

bool ParseNumber(const std::string& s, double& out) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so 1.5s is caught by the end test; it
    // also reads inf and nan, which isfinite turns down.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool ParseWhole(std::string_view s, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Refuses 1.5 and 12x by the end test and too large a value by ec, but lets -3 through, so
    // callers check the range.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool EndsWithPng(std::string_view s) {
    // The name needs at least one character before the extension: .png alone is refused, a.PNG
    // passes.
    if (s.size() <= 4) return false;
    std::string_view ext = s.substr(s.size() - 4);
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(ext[i])) != ".png"[i]) return false;
    return true;
}

// "YYYY-MM-DD" and "HH:MM" with each field in range.
bool ParseClock(std::string_view date, std::string_view time, ClockTime& out) {
    // The fixed lengths keep each substr below inside its text.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 5 || time[2] != ':')
        return false;
    ClockTime c;
    if (!ParseWhole(date.substr(0, 4), c.year) || !ParseWhole(date.substr(5, 2), c.month) ||
        !ParseWhole(date.substr(8, 2), c.day) || !ParseWhole(time.substr(0, 2), c.hour) ||
        !ParseWhole(time.substr(3, 2), c.minute))
        return false;
    using namespace std::chrono;
    year_month_day ymd{year{c.year}, month{static_cast<unsigned>(c.month)},
                       day{static_cast<unsigned>(c.day)}};
    // ok() knows the month lengths: 2024-02-29 passes and 2023-02-29 does not.
    if (c.year < 1970 || !ymd.ok() || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59)
        return false;
    out = c;
    return true;
}

// Read both ways, by word in Parse and by operation in CommandName. A new operation needs a row
// here, a larger count and a case in LineReader::Fill.
constexpr std::array<std::pair<Op, std::string_view>, 19> kCommands{{
    {Op::Wait, "wait"},
    {Op::Tap, "tap"},
    {Op::Drag, "drag"},
    {Op::Swipe, "swipe"},
    {Op::Back, "back"},
    {Op::Ad, "ad"},
    {Op::Solve, "solve"},
    {Op::Misplace, "misplace"},
    {Op::FillWrong, "fill-wrong"},
    {Op::ExpectPanel, "expect-panel"},
    {Op::ExpectNoPanel, "expect-no-panel"},
    {Op::ExpectText, "expect-text"},
    {Op::ExpectActive, "expect-active"},
    {Op::ExpectInteractable, "expect-interactable"},
    {Op::Clock, "clock"},
    {Op::Pause, "pause"},
    {Op::Resume, "resume"},
    {Op::Quit, "quit"},
    {Op::Shot, "shot"},
}};

// Reads the words of one line after its command into `step`.
class LineReader {
public:
    // Keeps references to the words and the step and a view of the line, so it must not outlive
    // them. step.op has to be set first, since it picks the error prefix and the case in Fill.
    LineReader(std::string_view line, const std::vector<Word>& words, Step& step)
        : line_(line), words_(words), step_(step), name_(CommandName(step.op)) {}

    // What is wrong with the line; empty when it was read.
    std::string Read() {
        Fill();
        return error_;
    }

private:
    void Fill() {
        // Word 0 is the command, so arguments count from 1, and a case that reads arguments checks
        // their number with Args before it touches them.
        switch (step_.op) {
            case Op::Wait:
                if (Args(1, 1, "a number of seconds")) Seconds(1, step_.seconds, false);
                return;
            case Op::Tap:
                if (Args(1, 1, "PANEL/NAME")) TargetAt(1, step_.target);
                return;
            case Op::Drag:
                if (Args(2, 2, "PANEL/NAME PANEL/NAME") && TargetAt(1, step_.target))
                    TargetAt(2, step_.to);
                return;
            case Op::Swipe: {
                if (!Args(4, 4, "PANEL/NAME DX DY S") || !TargetAt(1, step_.target)) return;
                double dx = 0, dy = 0;
                if (!ParseNumber(words_[2].text, dx) || !ParseNumber(words_[3].text, dy)) {
                    Fail("\"" + words_[2].text + " " + words_[3].text +
                         "\" is not a distance DX DY");
                    return;
                }
                step_.dx = static_cast<float>(dx);
                step_.dy = static_cast<float>(dy);
                Seconds(4, step_.seconds, true);
                return;
            }
            case Op::Ad: {
                if (!Args(1, 1, "watch, close or nofill")) return;
                const std::string& a = words_[1].text;
                if (a == "watch")
                    step_.ad = AdAnswer::Watch;
                else if (a == "close")
                    step_.ad = AdAnswer::Close;
                else if (a == "nofill")
                    step_.ad = AdAnswer::NoFill;
                else
                    Fail("\"" + a + "\" is not watch, close or nofill");
                return;
            }
            case Op::Solve:
                // Without a number the count keeps its default of -1, all remaining tiles; a
                // written -1 or 0 is an error.
                if (!Args(0, 1, "an optional number of tiles") || words_.size() == 1) return;
                if (!ParseWhole(words_[1].text, step_.count) || step_.count < 1)
                    Fail("\"" + words_[1].text + "\" is not a number of tiles from 1");
                return;
            case Op::ExpectPanel:
            case Op::ExpectNoPanel:
                if (!Args(1, 1, "a panel name")) return;
                step_.panel = words_[1].text;
                if (step_.panel.empty() || step_.panel.find('/') != std::string::npos)
                    Fail("\"" + step_.panel + "\" is not a panel name");
                return;
            case Op::ExpectText:
                // The upper bound is the word count itself, so there is never too much text; with
                // none given the expected text is empty.
                if (Args(1, words_.size(), "PANEL/NAME and the text") && TargetAt(1, step_.target))
                    step_.text = RestFrom(2);
                return;
            case Op::ExpectActive:
            case Op::ExpectInteractable:
                if (!Args(2, 2, "PANEL/NAME on|off") || !TargetAt(1, step_.target)) return;
                if (words_[2].text != "on" && words_[2].text != "off")
                    Fail("\"" + words_[2].text + "\" is not on or off");
                step_.on = words_[2].text == "on";
                return;
            case Op::Clock:
                if (Args(2, 2, "YYYY-MM-DD HH:MM") &&
                    !ParseClock(words_[1].text, words_[2].text, step_.clock))
                    Fail("\"" + words_[1].text + " " + words_[2].text +
                         "\" is not a moment YYYY-MM-DD HH:MM");
                return;
            case Op::Shot:
                if (!Args(1, 1, "a file name ending in .png")) return;
                step_.text = words_[1].text;
                if (!EndsWithPng(step_.text)) Fail("\"" + step_.text + "\" does not end in .png");
                return;
            case Op::Back:
            case Op::Misplace:
            case Op::FillWrong:
            case Op::Pause:
            case Op::Resume:
            case Op::Quit:
                Args(0, 0, "nothing");
                return;
        }
    }

    // Returns false so that a check can report and leave in one statement.
    bool Fail(std::string why) {
        error_ = std::string(name_) + ": " + why;
        return false;
    }

    // Whether the line has `lo` to `hi` words after its command.
    bool Args(size_t lo, size_t hi, const char* usage) {
        // Parse passes no empty word list, so this cannot wrap below zero; drag A/B C/D gives 2.
        size_t n = words_.size() - 1;
        if (n >= lo && n <= hi) return true;
        return Fail(std::string("takes ") + usage + " (" + std::to_string(n) + " given)");
    }

    bool Seconds(size_t i, double& out, bool zeroAllowed) {
        const std::string& s = words_[i].text;
        if (!ParseNumber(s, out)) return Fail("\"" + s + "\" is not a number of seconds");
        // A wait of 0 fails here, while a swipe over 0 seconds is accepted.
        if (out < 0 || (!zeroAllowed && out == 0))
            return Fail(std::string("the time must be ") + (zeroAllowed ? "0 or more" : "above 0"));
        if (out > kMaxSeconds) return Fail(s + " s is longer than the longest wait (3600 s)");
        return true;
    }

    bool TargetAt(size_t i, Target& out) {
        const std::string& s = words_[i].text;
        size_t slash = s.find('/');
        size_t eq = s.find('=');
        // The first slash splits, so GameUI/Top/Score is panel GameUI with selector Top/Score. In
        // A=b/c the slash belongs to the text after the =, so no panel is named.
        if (slash == std::string::npos || slash == 0 || (eq != std::string::npos && eq < slash))
            return Fail("\"" + s + "\" is not PANEL/NAME");
        out.panel = s.substr(0, slash);
        // Selector brackets are not taken on the panel part, so List[2]/Item is refused.
        if (out.panel.find_first_of("[]") != std::string::npos)
            return Fail("\"" + out.panel + "\" is not a panel name");
        std::string why;
        auto sel = engine::ObjectSelector::Parse(std::string_view(s).substr(slash + 1), &why);
        if (!sel) return Fail("\"" + s + "\": " + why);
        out.object = std::move(*sel);
        return true;
    }

    // The rest of the line from word `i`, as written; one quoted word gives what it quotes.
    std::string RestFrom(size_t i) const {
        if (i >= words_.size()) return {};
        // A lone quoted word yields its inner text, outer spaces included; several words are cut
        // from the raw line, so their spacing and quotes stay.
        if (i + 1 == words_.size() && words_[i].wholeQuoted) return words_[i].text;
        return std::string(line_.substr(words_[i].begin, words_.back().end - words_[i].begin));
    }

    std::string_view line_;
    const std::vector<Word>& words_;
    Step& step_;
    std::string_view name_;
    std::string error_;
};

}  // namespace

std::string Target::ToString() const {
    return panel + "/" + object.ToString();
}

std::string_view CommandName(Op op) {
    for (const auto& [o, name] : kCommands)
        if (o == op) return name;
    return "?";
}

Script Parse(std::string_view text) {
    Script out;
    int lineNo = 0;
    size_t pos = 0;
    // A text that ends in a newline gives one more, empty line, which is skipped; setting pos to
    // size + 1 after the last line ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // IsSpace does not count a carriage return, so without this the word back from a text with
        // Windows line ends would be an unknown command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::vector<Word> words;
        std::string error;
        if (!SplitWords(line, words, error)) {
            out.errors.push_back({lineNo, error});
            continue;
        }
        if (words.empty()) continue;

        Step step;
        step.line = lineNo;
        step.source =
            std::string(line.substr(words.front().begin, words.back().end - words.front().begin));
        bool known = false;
        for (const auto& [op, name] : kCommands)
            if (words[0].text == name) {
                step.op = op;
                known = true;
            }
        if (!known) {
            out.errors.push_back({lineNo, "unknown command \"" + words[0].text + "\""});
            continue;
        }
        // step.op is set by now; a step with an error is dropped below, so half-filled fields
        // never reach the script.
        error = LineReader(line, words, step).Read();
        if (!error.empty())
            out.errors.push_back({lineNo, std::move(error)});
        else
            out.steps.push_back(std::move(step));
    }
    return out;
}

}  // namespace script
