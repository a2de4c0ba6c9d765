#pragma once
// The one list of the game's global objects: every singleton enters it when
// it is first made, and other process-wide state (installed services, static
// hooks) enters it where it is set. Dropping them all gives a fresh run, which
// is how each test case starts; the program itself never drops them.

#include <functional>
#include <string>
#include <vector>

class GlobalObjects {
public:
    // Records how to drop the global `name`; a name already listed keeps its first entry.
    static void Add(const std::string& name, std::function<void()> drop);
    // Drops every listed object, the most recently listed first, and empties the list.
    static void DropAll();
    // The names listed, in the order they entered.
    static std::vector<std::string> Names();
};
