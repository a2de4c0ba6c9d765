// numgrid-levelgen: writes the boards and recipe tables the game ships.
#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/levelgen/ContentTables.h"

namespace {

// The table list is read from Tables(), so a new row appears here without an edit. Main also
// prints this when no table is named.
void PrintHelp() {
    std::cout
        << "numgrid-levelgen - makes the game's boards and recipe tables\n\n"
           "Usage:\n"
           "  numgrid-levelgen [--out DIR] [--verbose] TABLE...   write the named tables\n"
           "  numgrid-levelgen [--out DIR] [--verbose] --all      write every table\n"
           "  numgrid-levelgen --sample MODE COUNT SEED           print grades of sample boards\n\n"
           "DIR is the resource folder, assets/Resources by default. Every table is made\n"
           "from its own fixed seed, so writing it again gives the same files. Layouts go\n"
           "to Board/ModeSelect/<difficulty>/Level-<id> (guide boards to Board/Guide/).\n\n"
           "Tables (TABLE, count, first id, seed):\n";
    for (const auto& t : levelgen::Tables())
        std::cout << "  " << t.resource << "  (" << t.count << ", " << t.firstId << ", " << t.seed
                  << ")\n      " << t.about << "\n      regenerate: numgrid-levelgen " << t.resource
                  << "\n";
    std::cout << "\nAfter regenerating, run the content tests (numgrid-tests-content).\n";
}

// A whole number in [lo, hi] written in full ("12", not "12x" or "1e3").
template <typename T>
std::optional<T> NumberIn(std::string_view text, T lo, T hi) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no leading space and takes no plus sign. Empty text and numbers too big for
    // T come back as an error in ec, and "12x" stops before the end of the text, so each of these
    // is refused rather than cut short or clamped.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// Returns the exit code for bad arguments, 2, so that callers can return its result directly.
// Failed generation gives 1 instead.
int Refuse(const std::string& why) {
    std::cerr << "numgrid-levelgen: " << why << " (see --help)\n";
    return 2;
}

// Prints figures without writing a file. Board i uses seed + i, so board 5 of seed 100 comes back
// alone with COUNT 1 and SEED 105. The profile and the limit of 4000 match those of the pools, so
// the seed WriteTable works out for a pool level shows that same board here.
int Sample(int mode, int count, uint64_t seed) {
    // The cast relies on Main having checked that mode lies in 0 to 3.
    const auto profile = boardmodel::LevelProfile::For(static_cast<equalitys::Mode>(mode));
    const auto start = std::chrono::steady_clock::now();
    int made = 0;
    for (int i = 0; i < count; ++i) {
        boardmodel::LevelGenerator generator(seed + static_cast<uint64_t>(i));
        auto level = generator.Generate(profile, 4000);
        // Unlike WriteTable, a failed board does not end the run; it shows up in the exit code at
        // the end.
        if (!level) {
            std::cout << "board " << i << ": failed\n";
            continue;
        }
        ++made;
        const auto span = level->board.Span();
        std::cout << "board " << i << ": " << span.x << "x" << span.y << ", "
                  << level->board.Equations().size() << " equations, "
                  << level->board.Blanks().size() << " blanks, grade "
                  << static_cast<int>(level->report.grade) << ", direct "
                  << level->report.directSteps << ", rounds " << level->report.eliminationRounds
                  << ", guesses " << level->report.guesses << "\n";
    }
    // The time covers failed boards and the printing too.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << made << " boards in " << seconds << " s\n";
    return made == count ? 0 : 1;
}

// Reads all the arguments before writing any table, so --out and --verbose work before or after
// the names. --help and --sample act as soon as they are reached, and what follows them is not
// read.
int Main(int argc, char** argv) {
    std::filesystem::path out = "assets/Resources";
    bool verbose = false;
    bool all = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--out") {
            if (i + 1 >= argc) return Refuse("--out needs a folder");
            // Stepping i past the value keeps the folder from being taken for a table name.
            out = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--sample") {
            // For "--sample 1 5 42" argc is 5 and i is 1, so i + 3 = 4 is the last valid index.
            if (i + 3 >= argc) return Refuse("--sample needs MODE COUNT SEED");
            auto mode = NumberIn(argv[i + 1], 0, 3);
            auto count = NumberIn(argv[i + 2], 1, 100000);
            // The type is spelled out because 0 and UINT64_MAX differ in type and T could not be
            // deduced.
            auto seed = NumberIn<uint64_t>(argv[i + 3], 0, UINT64_MAX);
            if (!mode) return Refuse("MODE is 0 to 3, not " + std::string(argv[i + 1]));
            if (!count) return Refuse("COUNT is 1 to 100000, not " + std::string(argv[i + 2]));
            if (!seed) return Refuse("SEED is a whole number, not " + std::string(argv[i + 3]));
            return Sample(*mode, *count, *seed);
        } else if (!arg.empty() && arg[0] != '-') {
            // Names are collected unchecked here and compared with the known tables after the
            // writing. An empty argument falls through to the refusal below.
            names.push_back(arg);
        } else {
            return Refuse("unknown option " + arg);
        }
    }
    if (!all && names.empty()) {
        PrintHelp();
        return Refuse("name a TABLE or --all");
    }
    int failed = 0;
    // Going through the tables rather than the names writes a table once even if it is named
    // twice, and in the order of Tables(). A table that fails does not stop the next.
    for (const auto& t : levelgen::Tables()) {
        const bool wanted = all || std::find(names.begin(), names.end(), t.resource) != names.end();
        if (!wanted) continue;
        std::cerr << "writing " << t.resource << "\n";
        if (!levelgen::WriteTable(t, out, verbose)) ++failed;
    }
    // An unknown name is reported after the known tables have been written, and makes the exit
    // code 1 even together with --all.
    for (const auto& n : names) {
        bool known = false;
        for (const auto& t : levelgen::Tables()) known |= t.resource == n;
        if (!known) {
            std::cerr << "numgrid-levelgen: unknown table " << n << " (see --help)\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Exceptions arrive here from as deep as WriteText, whose create_directories throws when a
        // folder cannot be made.
        return Main(argc, argv);
    } catch (const std::exception& e) {
        // A full disk or an unwritable folder: say so instead of aborting.
        std::cerr << "numgrid-levelgen: " << e.what() << "\n";
        return 1;
    }
}
