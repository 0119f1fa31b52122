// Immediate dominators of a flow graph.
#pragma once

#include <vector>

namespace kestrel {

// Successor lists of nodes 0..size-1.
using FlowGraph = std::vector<std::vector<int>>;

// The immediate dominator of every node reachable from `root`: the last node
// before it that every path from the root passes. idom[root] is root itself;
// unreachable nodes get -1. Cooper, Harvey and Kennedy's iteration over the
// reverse postorder.
std::vector<int> ImmediateDominators(const FlowGraph& successors, int root);

}  // namespace kestrel
