// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Master search's fingerprint: a handful of positions, each searched to
// a fixed depth, and the total node count. A change meant to leave the
// search alone must leave the count alone; one that changes it says so.

#include <cstdint>

namespace Melvara::Checkers {

struct MasterBench
{
    std::uint64_t nodes = 0;
    std::int64_t millis = 0;
    int positions = 0;
};

MasterBench runMasterBench();

} // namespace Melvara::Checkers
