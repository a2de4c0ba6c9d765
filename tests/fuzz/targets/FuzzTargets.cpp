/*
 * Joins the target lists of the three groups into one registry, finds targets in it by name, and
 * routes failed checks. The list is built on first use and then kept, so pointers from
 * FindTarget() stay valid. FuzzFailure() goes to the installed handler, or prints and aborts
 * without one.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace numgrid_fuzz {

std::vector<FuzzTarget> SaveFileTargets();
std::vector<FuzzTarget> ContentTargets();
std::vector<FuzzTarget> DeveloperFileTargets();

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation
// between files.
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

const std::vector<FuzzTarget>& AllTargets() {
    static const std::vector<FuzzTarget> all = [] {
        std::vector<FuzzTarget> targets = SaveFileTargets();
        for (FuzzTarget& t : ContentTargets()) targets.push_back(t);
        for (FuzzTarget& t : DeveloperFileTargets()) targets.push_back(t);
        return targets;
    }();
    return all;
}

const FuzzTarget* FindTarget(std::string_view name) {
    for (const FuzzTarget& t : AllTargets())
        if (t.name == name) return &t;
    return nullptr;
}

void FuzzFailure(const std::string& what) {
    // With a handler installed this returns, so callers must be able to carry on after a failure.
    if (Handler()) {
        Handler()(what);
        return;
    }
    std::fprintf(stderr, "numgrid fuzz: %s\n", what.c_str());
    std::abort();
}

void SetFuzzFailureHandler(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace numgrid_fuzz
