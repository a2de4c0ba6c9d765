#pragma once
// A record of which equation led to which while a board was generated, one
// edge per step from a parent equation to a son. Nothing in the game fills it
// yet; it is kept for tools that want to draw a generated board's walk.

#include <string>
#include <vector>

namespace boardmodel {

// One step of the walk: from equation `Parent` to equation `Son` (board indexes).
struct Edge {
    int Parent = -1;
    int Son = -1;
};

// A named point of the graph.
struct Node {
    std::string id;
};

// The walk's edges, one shared record created on first use.
class Grouph {
public:
    // The one record.
    static Grouph& Instance() {
        static Grouph instance;
        return instance;
    }

    // Records a step from `parent` to `son`.
    void AddEdge(int parent, int son) { edges.push_back({parent, son}); }

    std::vector<Edge> edges;
};

}  // namespace boardmodel
