// SPDX-License-Identifier: GPL-3.0-or-later
#include "morris/morriseval.h"

namespace Melvara::Morris {

namespace {

struct SideTerms
{
    int score = 0;   // everything but the threats' tempo
    int threats = 0; // empty points where the side could close a mill next turn
    int slides = 0;  // slides (after placing)
};

SideTerms sideTerms(const Position &pos, int s)
{
    const EvalWeights &w = evalWeights;
    const MorrisMasks &mm = morrisMasks();
    const Mask own = pos.pieces[s];
    const Mask other = pos.pieces[s ^ 1];
    const Mask free = pos.empty();
    const bool placing = pos.inHand[s] > 0;
    const bool flying = pos.flies(s);

    SideTerms t;
    t.score = (popCount(own) + pos.inHand[s]) * w.piece;

    Mask closing = 0;
    for (Mask mill : mm.mills) {
        const Mask mine = own & mill;
        if (mine == mill) {
            t.score += w.closedMill;
            continue;
        }
        if (popCount(mine) != 2 || !(free & mill))
            continue;
        const int hole = lowest(free & mill);
        if (placing) {
            t.score += w.twoPlacing;
            closing |= bit(hole);
        } else if (flying || (mm.adjacent[hole] & own & ~mill)) {
            closing |= bit(hole);
        }
    }
    t.threats = popCount(closing);
    t.score += t.threats * (flying ? w.threatFlying : placing ? 0 : w.threat);

    if (placing) {
        for (Mask m = own; m; m &= m - 1)
            t.score += popCount(mm.adjacent[lowest(m)] & free) * w.placingSpace;
        return t;
    }
    if (flying)
        return t;

    for (Mask m = own; m; m &= m - 1) {
        const int p = lowest(m);
        const Mask exits = mm.adjacent[p] & free;
        if (!exits) {
            t.score -= w.blocked;
            continue;
        }
        t.slides += popCount(exits);
        for (int k = 0; k < 2; ++k) {
            const Mask mill = mm.millsThrough[p][k];
            if ((own & mill) != mill)
                continue;
            // The piece steps out of a closed mill: a double mill when the
            // step closes another, an open mill when no enemy can fill the gap.
            for (Mask e = exits & ~mill; e; e &= e - 1) {
                const int to = lowest(e);
                const Mask after = (own & ~bit(p)) | bit(to);
                const Mask a = mm.millsThrough[to][0];
                const Mask b = mm.millsThrough[to][1];
                if ((after & a) == a || (after & b) == b)
                    t.score += w.doubleMill;
                else if (!(mm.adjacent[p] & other))
                    t.score += w.openMill;
            }
        }
    }
    t.score += t.slides * w.mobility;
    return t;
}

} // namespace

int evaluate(const Position &pos)
{
    const EvalWeights &w = evalWeights;
    const int me = pos.side;
    const int them = me ^ 1;
    const SideTerms mine = sideTerms(pos, me);
    const SideTerms theirs = sideTerms(pos, them);
    int score = mine.score - theirs.score;
    if (mine.threats > 0)
        score += w.threatToMove;
    else if (theirs.threats > 1)
        score -= w.secondThreat;
    // A side with next to no slides is close to losing by blocking.
    if (pos.inHand[them] == 0 && !pos.flies(them) && theirs.slides <= 2)
        score += w.cornered * (3 - theirs.slides) / 3;
    if (pos.inHand[me] == 0 && !pos.flies(me) && mine.slides <= 2)
        score -= w.cornered * (3 - mine.slides) / 3;
    return score;
}

} // namespace Melvara::Morris
