// numgrid-soundgen: writes the game's sound effects and music loop.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/soundgen/SoundBank.h"
#include "tools/soundgen/WavWriter.h"

namespace {

void PrintHelp() {
    std::cout << "numgrid-soundgen - synthesises the game's sounds\n\n"
                 "Usage:\n"
                 "  numgrid-soundgen [--out DIR]            write every sound\n"
                 "  numgrid-soundgen [--out DIR] NAME...    write the named sounds\n\n"
                 "DIR is assets/Resources/Audio by default; each sound goes to DIR/<name>.wav\n"
                 "(mono 16-bit PCM; effects at 44.1 kHz, the BGM loop at 22.05 kHz). Every\n"
                 "sound comes from fixed seeds, so writing it again gives the same bytes.\n"
                 "Regenerate all with: numgrid-soundgen --out assets/Resources/Audio\n\n"
                 "Sounds:\n";
    // The padding is never less than one space, so a long name cannot run into its description;
    // "BGM" gets 13 spaces and starts the same column as the rest.
    for (const auto& r : soundgen::SoundBank::All())
        std::cout << "  " << r.name
                  << std::string(16 - std::min<size_t>(15, std::strlen(r.name)), ' ') << r.about
                  << "\n";
    std::cout << "\nAfter regenerating, run the content tests (numgrid-tests-content).\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "assets/Resources/Audio";
    std::vector<const soundgen::SoundRecipe*> wanted;
    // Every argument is checked before anything is written, so a mistyped name exits with 2 and
    // leaves no files behind. An --out with nothing after it ends in the unknown-option branch,
    // and the last of several --out values wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            const auto* recipe = soundgen::SoundBank::Find(arg);
            if (recipe == nullptr) {
                std::cerr << "unknown sound " << arg << " (see --help)\n";
                return 2;
            }
            wanted.push_back(recipe);
        } else {
            std::cerr << "unknown option " << arg << " (see --help)\n";
            return 2;
        }
    }
    if (wanted.empty())
        for (const auto& r : soundgen::SoundBank::All()) wanted.push_back(&r);

    std::error_code ec;
    // A directory that already exists is not an error, and missing parents are made too.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "cannot make " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    int failed = 0;
    // Each clip is made, written and dropped before the next, so only one is held at a time. A
    // failed write is counted and the rest still go ahead; the exit code is then 1.
    for (const auto* r : wanted) {
        const soundgen::Clip clip = r->make();
        const auto file = out / (std::string(r->name) + ".wav");
        std::string error;
        // The rate comes from the clip, which lets effects and music differ.
        if (!soundgen::WavWriter::Write(file, clip.Pcm(), clip.Rate(), error)) {
            std::cerr << error << "\n";
            ++failed;
            continue;
        }
        std::cerr << "wrote " << file.string() << " (" << clip.Seconds() << " s)\n";
    }
    return failed == 0 ? 0 : 1;
}
