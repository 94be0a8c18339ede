// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Melvara::Reversi {

// The search's signature: the nodes it takes on a fixed set of positions (a
// depth-limited search of middle-game positions and an exact solve of an
// endgame). Any change to the search's order, pruning or evaluation changes
// it; a test pins it and the benchmark reports nodes per second.
std::uint64_t reversiBenchNodes();

} // namespace Melvara::Reversi
