// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/adapters.h"

namespace Melvara::Engine {

// Turns a game's name into its adapter; the name list and the chain of comparisons are separate,
// so a new game must be added to both.
const std::vector<std::string> &gameNames()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<std::string> names = {"go", "reversi", "checkers", "connectfour",
                                                   "quoridor", "morris", "dotsandboxes"};
    return names;
}

std::unique_ptr<GameAdapter> makeAdapter(const std::string &game, const Settings &settings)
{
    if (game == "go")
        return makeGoAdapter(settings);
    if (game == "reversi")
        return makeReversiAdapter(settings);
    if (game == "checkers")
        return makeCheckersAdapter(settings);
    if (game == "connectfour")
        return makeConnectFourAdapter(settings);
    if (game == "quoridor")
        return makeQuoridorAdapter(settings);
    if (game == "morris")
        return makeMorrisAdapter(settings);
    if (game == "dotsandboxes")
        return makeDotsAndBoxesAdapter(settings);
    // Comparison is exact and case-sensitive, so "Go" or an empty name ends here.
    return nullptr;
}

} // namespace Melvara::Engine
