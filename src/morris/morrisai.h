#pragma once

#include <optional>
#include <random>

#include "morris/morrisboard.h"

namespace Melvara::Morris {

// Rule-based player without look-ahead: own mill first, then (above Easy)
// blocking, then preferred points or a seeded random pick. The random picks
// come from three generators, one per operation, made on their first use and
// shared by every MorrisAI for the rest of the run, unless a player is given
// its own (a hint player must not move the computer's sequences on).
class MorrisAI
{
public:
    int choosePlacement(const MorrisBoard &board, int player);
    MorrisMove chooseMove(const MorrisBoard &board, int player, bool flying);
    int chooseCapture(const MorrisBoard &board, int player);

    // From now on this player draws from generators of its own, seeded as
    // the shared ones (a later call keeps them going); a copy carries on
    // from the same state.
    void useOwnGenerators();
    // Starts the shared sequences over, as at program start (for tests).
    static void restartSharedGenerators();

    int difficulty = 1;

    struct Generators
    {
        std::mt19937 placement{777};
        std::mt19937 move{888};
        std::mt19937 capture{999};
    };

private:
    Generators &generators();

    std::optional<Generators> m_own;
};

} // namespace Melvara::Morris
