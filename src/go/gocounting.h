// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <cstdint>
#include <set>
#include <vector>

#include "go/gogame.h"

namespace Melvara::Go {

// How the dead stones of a finished position are estimated: playouts from
// the position, half with each side to move, in which each side fills its
// own zone of influence and the open points first and goes into the other's
// zone only when nothing else is left or to capture; a group whose stones
// end up the opponent's in at least DeadShare of them is dead. Fixed
// playouts and seed, so the same position always gets the same answer.
struct DeadStoneOptions
{
    static constexpr double DeadShare = 0.6;
    int playouts = 400;
    std::uint64_t seed = 1;
};

// Stones of the groups the playouts give to the opponent: whole groups.
std::set<Point> estimateDeadStones(const GoBoard &board, const DeadStoneOptions &options = {});

// The count of a finished game as Go players make it: dead stones are taken
// off and count as prisoners; territory is every empty point (dead stones'
// points included) walled in by one side's living stones only; groups in
// seki stay alive and own nothing, nor do the points between them. The
// rules engine's raw count (GoGame::blackScore) takes no stone off.
class GoCounting
{
public:
    GoCounting() = default;
    // Dead points that hold no stone are ignored; a stone brings its group.
    GoCounting(const GoBoard &board, int blackCaptures, int whiteCaptures, double komi,
               const std::set<Point> &dead = {});
    GoCounting(const GoGame &game, const std::set<Point> &dead);
    // The game with the estimate's dead stones.
    static GoCounting proposed(const GoGame &game, const DeadStoneOptions &options = {});
    static GoCounting proposed(const GoBoard &board, int blackCaptures, int whiteCaptures,
                               double komi, const DeadStoneOptions &options = {});

    const GoBoard &board() const { return m_board; }
    double komi() const { return m_komi; }

    const std::set<Point> &dead() const { return m_dead; }
    bool isDead(const Point &p) const { return m_dead.count(p) != 0; }
    // Stones of living groups in seki.
    const std::set<Point> &seki() const { return m_seki; }
    bool isSeki(const Point &p) const { return m_seki.count(p) != 0; }
    // Turns the group of the stone at p from dead to alive or back; false,
    // nothing changed, when p holds no stone.
    bool toggle(const Point &p);

    // The colour whose territory p is (dead stones' points included), or Empty.
    int territoryOwner(const Point &p) const;
    QList<Point> territoryPoints(int color) const;
    int territory(int color) const;
    // Stones the colour captured in play.
    int captures(int color) const;
    // The colour's own stones marked dead.
    int deadStones(int color) const;
    // Captures plus the opponent's dead stones.
    int prisoners(int color) const;
    // Territory plus prisoners, and komi for White.
    double score(int color) const;
    // Black's score minus White's.
    double margin() const { return score(Black) - score(White); }
    // Black or White; Empty for a tie (only with a whole-number komi).
    int winner() const;

    // Whether the proposal's side accepts this marking: it marks dead no
    // group the proposal counts alive and, when `proposer` is given, brings
    // back to life no stone of the proposer's opponent the proposal calls
    // dead. The same marking always agrees.
    bool agreesWith(const GoCounting &proposal, int proposer = Empty) const;

private:
    void recount();

    GoBoard m_board;
    int m_captures[3] = {};
    double m_komi = GoGame::Komi;
    std::set<Point> m_dead;
    std::set<Point> m_seki;
    std::vector<std::uint8_t> m_owner;   // row-major territory owner
    int m_territory[3] = {};
};

} // namespace Melvara::Go
