#pragma once
// The loaders that read bytes from disk, each as a fuzz target: a function
// that gives one input to the loader as the game would meet it (a save file
// in the data folder, a layout or a table among the resources), then uses
// what was loaded the way the game does and checks what must hold whatever
// the bytes were. A broken promise is reported through FuzzFailure, which
// aborts under libFuzzer and fails the case in the test suite.
//
// Each target has seeds: the shipped files (or the files the game writes)
// of its kind, and the forms that broke loaders elsewhere (deep nesting,
// huge numbers, invalid UTF-8, a byte order mark, very long strings).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numgrid_fuzz {

using Bytes = std::span<const uint8_t>;

// One input of a seed corpus, with a name for its file.
struct Seed {
    std::string name;
    std::string bytes;
};

struct FuzzTarget {
    // Its name: the fuzzer is numgrid-fuzz-<name>, its corpus and
    // regression folders are named after it.
    std::string_view name;
    // Runs one input.
    void (*run)(Bytes input);
    // The seed corpus.
    std::vector<Seed> (*seeds)();
};

// Every target, in a fixed order.
const std::vector<FuzzTarget>& AllTargets();
// The target called `name`; null when there is none.
const FuzzTarget* FindTarget(std::string_view name);

// Reports a broken promise: by default it prints `what` and aborts, so
// libFuzzer keeps the input; the test suite installs a handler that fails
// the running case instead.
void FuzzFailure(const std::string& what);
void SetFuzzFailureHandler(std::function<void(const std::string&)> handler);

}  // namespace numgrid_fuzz
