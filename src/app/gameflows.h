// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seven games' flows: each answers the window's questions for its game
// and takes its board's input. Bodies in src/app/<game>flow.cpp.

#include <QPushButton>

#include "app/gameflow.h"
#include "checkers/checkersai.h"
#include "checkers/checkersgame.h"
#include "checkers/checkersmaster.h"
#include "checkers/checkersnotation.h"
#include "checkers/checkerswidget.h"
#include "connectfour/connectfourai.h"
#include "connectfour/connectfourgame.h"
#include "connectfour/connectfourmaster.h"
#include "connectfour/connectfournotation.h"
#include "connectfour/connectfourwidget.h"
#include "dotsandboxes/dotsandboxesai.h"
#include "dotsandboxes/dotsandboxesgame.h"
#include "dotsandboxes/dotsandboxesmaster.h"
#include "dotsandboxes/dotsandboxesnotation.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "go/goai.h"
#include "go/goboardwidget.h"
#include "go/gogame.h"
#include "go/gomaster.h"
#include "go/gonotation.h"
#include "morris/morrisai.h"
#include "morris/morrisgame.h"
#include "morris/morrismaster.h"
#include "morris/morrisnotation.h"
#include "morris/morriswidget.h"
#include "quoridor/quoridorai.h"
#include "quoridor/quoridorgame.h"
#include "quoridor/quoridormaster.h"
#include "quoridor/quoridornotation.h"
#include "quoridor/quoridorwidget.h"
#include "reversi/reversiai.h"
#include "reversi/reversigame.h"
#include "reversi/reversimaster.h"
#include "reversi/reversinotation.h"
#include "reversi/reversiwidget.h"

namespace Melvara {

// The overrides every game gives.
#define MELVARA_GAME_FLOW                                                                  \
    const char *titleKey() const override;                                                 \
    void newGame(int mode, int difficulty) override;                                       \
    void setDifficulty(int difficulty) override;                                           \
    bool isOver() const override;                                                          \
    void undo(int steps) override;                                                         \
    void refresh() override;                                                               \
    const SideKeys &sides() const override;                                                \
    int winner() const override;                                                           \
    QString endReason() const override;                                                    \
    ComputerTurn::Think think(bool master) override;                                       \
    ComputerTurn::Think hint() override;                                                   \
    Records::GameKind recordKind() const override;                                         \
    void markLast() override;

class CheckersFlow final
    : public FlowOf<Checkers::CheckersGame, Checkers::CheckersAI, Checkers::CheckersMaster,
                    Checkers::CheckersWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    void moveRequested(const Checkers::Move &move);

private:
    void played(const Checkers::Move &move);
};

class GoFlow final : public FlowOf<Go::GoGame, Go::GoAI, Go::GoMaster, Go::GoBoardWidget>
{
public:
    // The banner's buttons: Pass while playing, Done and Resume while the
    // players count.
    struct Buttons
    {
        QPushButton *pass;
        QPushButton *done;
        QPushButton *resume;
    };
    GoFlow(FlowHost &host, int page, const Parts &parts, const Buttons &buttons)
        : FlowOf(host, page, parts)
        , buttons(buttons)
    {
    }
    MELVARA_GAME_FLOW
    // Nobody is to move while the players count.
    int toMove() const override;
    void pointClicked(const Go::Point &p);
    void passTurn();
    // Ends the game with the count as marked, when both sides agree.
    void countDone();
    // Back to play from the count: the side that did not pass last moves.
    void countResume();
    bool isCounting() const { return counting && !agreed; }
    void describe(Records::Record &record) const override;

private:
    void played(const QString &said);
    void sayRefused(const Go::Point &p, int player);
    void startCounting();
    void reviewing(bool on) override { inReview = on; }
    // The record's komi and handicap stones, then its moves.
    ReplayError replay(const Records::Record &record) override;
    bool resumePlay() override { return game.resume(); }
    void forgetCount();
    // "Black: territory 27 + prisoners 1 = 28", and White's with the komi.
    QStringList countLines(const Go::GoCounting &count) const;
    const Buttons buttons;
    // After two passes: the estimate (the computer's proposal), the marking
    // as the players leave it, and whether it ended the game.
    std::optional<Go::GoCounting> proposal;
    std::optional<Go::GoCounting> counting;
    bool agreed = false;
    // Play resumed because the computer did not accept the marking.
    bool disputed = false;
    // A past position is shown: no count on it.
    bool inReview = false;
};

class ConnectFourFlow final
    : public FlowOf<ConnectFour::ConnectFourGame, ConnectFour::ConnectFourAI,
                    ConnectFour::ConnectFourMaster, ConnectFour::ConnectFourWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    void columnSelected(int col);

private:
    void played(int player, int col);
};

class ReversiFlow final
    : public FlowOf<Reversi::ReversiGame, Reversi::ReversiAI, Reversi::ReversiMaster,
                    Reversi::ReversiWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    void cellClicked(int r, int c);
    void describe(Records::Record &record) const override;

private:
    void played();
};

class QuoridorFlow final
    : public FlowOf<Quoridor::QuoridorGame, Quoridor::QuoridorAI, Quoridor::QuoridorMaster,
                    Quoridor::QuoridorWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    int undoCount() const override;
    void pawnMove(const Quoridor::Position &dest);
    void wall(const Quoridor::Wall &wall);
    // The detail line: walls left, and in wall mode how to turn a wall.
    QString detailText(bool wallMode) const;
    void shown() override;

private:
    void played();
};

class MorrisFlow final
    : public FlowOf<Morris::MorrisGame, Morris::MorrisAI, Morris::MorrisMaster, Morris::MorrisWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    void describe(Records::Record &record) const override;
    int undoCount() const override;
    void pointClicked(int pt);
    void move(int from, int to);
    void capture(int pt);

private:
    void playTurn(const Morris::MorrisTurn &turn);
};

class DotsAndBoxesFlow final
    : public FlowOf<DotsAndBoxes::DotsAndBoxesGame, DotsAndBoxes::DotsAndBoxesAI,
                    DotsAndBoxes::DotsAndBoxesMaster, DotsAndBoxes::DotsAndBoxesWidget>
{
public:
    using FlowOf::FlowOf;
    MELVARA_GAME_FLOW
    // The rule travels with the record: [Rules "standard"] (the extra turn)
    // or [Rules "no-extra-turn"], the engine's own words.
    void describe(Records::Record &record) const override;
    ReplayError replay(const Records::Record &record) override;
    int undoCount() const override;
    void edgeClicked(const DotsAndBoxes::Edge &edge);

private:
    void played(int mover, const DotsAndBoxes::Edge &edge);
};

#undef MELVARA_GAME_FLOW

} // namespace Melvara
