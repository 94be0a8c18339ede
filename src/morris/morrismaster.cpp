// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morrismaster.h"

#include <algorithm>

#include "morris/morrisposition.h"
#include "morris/morrissearch.h"

namespace Melvara::Morris {

std::uint64_t MorrisRecord::keyOf(const MorrisGame &game)
{
    return Position::fromGame(game).key;
}

// Walks a copy of the game back through its snapshots, so the caller's game is untouched. The
// current position is not in the list.
MorrisRecord MorrisRecord::fromGame(const MorrisGame &game)
{
    // Pieces on the board and in hand together: a placement only shifts one between the two, so
    // the sum falls only with a capture, say from 18 to 17.
    auto material = [](const MorrisGame &g) {
        return g.countPieces(1) + g.countPieces(2) + g.piecesToPlace(1) + g.piecesToPlace(2);
    };
    const int now = material(game);
    MorrisRecord r;
    MorrisGame past = game;
    while (!past.historyEmpty() && int(r.keys.size()) < NoProgressPlyLimit) {
        past.undoStep();
        // A capture between here and there: nothing older can come back.
        if (material(past) != now)
            break;
        r.keys.push_back(keyOf(past));
    }
    // Collected newest first; the record is kept oldest first.
    std::reverse(r.keys.begin(), r.keys.end());
    // The game keeps the exact count, set-ups included.
    r.pliesWithoutCapture = game.pliesWithoutProgress();
    return r;
}

// Call it once the turn is complete, capture included, as the key also reflects a capture still
// owed. After a capture the list holds just the new position, with a count of 0.
void MorrisRecord::add(const MorrisGame &game, bool captured)
{
    if (captured) {
        keys.clear();
        pliesWithoutCapture = 0;
    } else {
        ++pliesWithoutCapture;
    }
    keys.push_back(keyOf(game));
}

MorrisMaster::MorrisMaster(int tableMegabytes) : m_tableMegabytes(tableMegabytes) {}

// Defined here, where MorrisSearcher is a complete type, as the unique_ptr needs to destroy it.
MorrisMaster::~MorrisMaster() = default;

// A copy starts with an empty table of the same size.
MorrisMaster::MorrisMaster(const MorrisMaster &other) : m_tableMegabytes(other.m_tableMegabytes) {}

MorrisMaster &MorrisMaster::operator=(const MorrisMaster &other)
{
    if (this != &other) {
        m_tableMegabytes = other.m_tableMegabytes;
        // The next search builds a new searcher with the copied size.
        m_searcher.reset();
    }
    return *this;
}

Search::Result<MorrisMaster::Move> MorrisMaster::search(const MorrisGame &game,
                                                        const Search::Limits &limits,
                                                        const std::atomic<bool> *stop)
{
    return search(game, MorrisRecord::fromGame(game), limits, stop);
}

Search::Result<MorrisMaster::Move> MorrisMaster::search(const MorrisGame &game,
                                                        const MorrisRecord &record,
                                                        const Search::Limits &limits,
                                                        const std::atomic<bool> *stop)
{
    Search::Result<Move> r;
    if (game.isOver())
        return r;
    if (!m_searcher)
        m_searcher = std::make_unique<MorrisSearcher>(m_tableMegabytes);
    const Position root = Position::fromGame(game);
    // The record ends with the current position; the searcher wants it apart.
    std::vector<std::uint64_t> earlier = record.keys;
    // A record kept by add ends with the root, one from fromGame does not. Left in, the root would
    // look like an earlier occurrence of itself.
    if (!earlier.empty() && earlier.back() == root.key)
        earlier.pop_back();
    const Search::Result<Turn> found =
        m_searcher->run(root, earlier, record.pliesWithoutCapture, limits, stop);
    r.found = found.found;
    r.move = {found.move.from, found.move.to, found.move.capture};
    r.value = found.value;
    r.depth = found.depth;
    r.nodes = found.nodes;
    r.millis = found.millis;
    return r;
}

} // namespace Melvara::Morris
