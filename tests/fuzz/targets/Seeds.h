#pragma once
// Seed inputs built from a sample of a loader's own files, in the forms that
// break loaders: nesting far deeper than any file we make, numbers no field
// can hold, invalid UTF-8, a byte order mark, very long strings, the wrong
// kind of value under each key, and the sample cut short.

#include <string>
#include <vector>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace numgrid_fuzz {

// Arrays nested `levels` deep: "[[[...]]]".
std::string DeepArrays(int levels);
// Objects nested `levels` deep: {"a":{"a":...}}.
std::string DeepObjects(int levels);

// The hostile forms of a JSON text `sample` (named after `name`): the whole
// text deeply nested, with a byte order mark, cut short, as invalid UTF-8,
// and, when it is an object, each top-level key holding a huge number, a
// string, a list and invalid UTF-8 in turn (past the first twelve keys a
// huge number and a string only); its first key also fractions, negative
// and out-of-range numbers, other kinds, a very long string and deep nesting.
std::vector<Seed> HostileForms(const std::string& name, const std::string& sample);

// The same for a file of one JSON object per line (the language files).
std::vector<Seed> HostileLines(const std::string& name, const std::string& sample);

}  // namespace numgrid_fuzz
