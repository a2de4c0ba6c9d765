#include "game/base/GlobalObjects.h"

#include <algorithm>
#include <utility>

namespace {

struct Entry {
    std::string name;
    std::function<void()> drop;
};

std::vector<Entry>& List() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

void GlobalObjects::Add(const std::string& name, std::function<void()> drop) {
    std::vector<Entry>& list = List();
    if (std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; }))
        return;
    list.push_back({name, std::move(drop)});
}

void GlobalObjects::DropAll() {
    // Dropping one object may make or list another (a destructor reaching a
    // manager); keep going until the list stays empty.
    for (int round = 0; round < 4 && !List().empty(); ++round) {
        std::vector<Entry> list = std::move(List());
        List().clear();
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->drop) it->drop();
    }
}

std::vector<std::string> GlobalObjects::Names() {
    std::vector<std::string> names;
    for (const Entry& e : List()) names.push_back(e.name);
    return names;
}
