// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectfour/connectfourbench.h"

#include "connectfour/connectfoursolver.h"

namespace Melvara::ConnectFour {

std::uint64_t connectFourBenchNodes()
{
    // Prefixes of one drawn game (columns, Red first), 26 to 18 cells empty.
    static const char Game[] = "331650114266141231434452363064260555520200";
    static const int Plies[] = {16, 18, 20, 22, 24};
    std::uint64_t total = 0;
    for (int plies : Plies) {
        ConnectFourSolver solver(262139); // a fixed table size: the count must not vary
        Bits::Position pos;
        for (int i = 0; i < plies; ++i)
            pos.play(Game[i] - '0');
        Search::Limits none{0, 0, 1};
        Search::Budget budget(none, nullptr);
        bool ok = false;
        solver.solve(pos, budget, ok);
        total += budget.nodes();
    }
    return total;
}

} // namespace Melvara::ConnectFour
