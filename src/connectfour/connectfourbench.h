// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Melvara::ConnectFour {

// The solver's signature: the nodes it takes to solve a fixed set of
// positions with a fresh table. Any change to the search's order or pruning
// changes it; a test pins it and the benchmark reports nodes per second.
std::uint64_t connectFourBenchNodes();

} // namespace Melvara::ConnectFour
