// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One game as the window sees it. Each game answers these questions in its
// own file (src/app/<game>flow.cpp); new game, undo, the computer's turn,
// hints, the end of a game and resuming are written once, in the window,
// against this interface.

#include <QString>

#include <string>
#include <vector>

#include "app/computerturn.h"
#include "app/languagemanager.h"
#include "recordkit/notation.h"
#include "recordkit/record.h"
#include "searchkit/search.h"

class QLabel;
class QWidget;

namespace Melvara {

// Against the computer the person plays first (VsComputer) or second
// (ComputerFirst).
enum GameMode { TwoPlayers = 0, VsComputer = 1, ComputerFirst = 2 };
enum Difficulty { Easy = 0, Medium = 1, Expert = 2, Master = 3 };

// Master's thinking time for a reply and for a hint.
constexpr int MasterMoveMs = 1000;
constexpr int MasterHintMs = 500;

class GameFlow;

// Why a record could not be replayed: the move (from 1) and what its engine
// said; move 0 when the record replayed whole.
struct ReplayError
{
    int move = 0;
    std::string text;
    Records::MoveOutcome outcome;
    bool failed() const { return move > 0; }
};

// What a game calls its two sides, as catalogue keys, player 1 first.
struct SideKeys
{
    const char *name[2];   // "White": "The computer (White) is thinking…"
    const char *named[2];  // "les Blancs" in French: "You play Black: your turn"
    const char *turn[2];   // "White's turn", between two players
    const char *won[2];    // "White wins!", between two players
};

// The sides of the games where Black moves first (Go, Reversi) and of those
// where White does (Checkers, Nine Men's Morris).
inline constexpr SideKeys BlackFirstSides{{"black", "white"}, {"the_black", "the_white"},
                                          {"black_turn", "white_turn"}, {"black_won", "white_won"}};
inline constexpr SideKeys WhiteFirstSides{{"white", "black"}, {"the_white", "the_black"},
                                          {"white_turn", "black_turn"}, {"white_won", "black_won"}};

// What the window does for every game alike.
class FlowHost
{
public:
    // The side the computer plays in the game on `page` (0: two players),
    // and the person's side against it (0: either, two players).
    virtual int computerSide(int page) const = 0;
    virtual int personSide(int page) const = 0;
    // Rewrites the current page's view, banner and controls.
    virtual void updateGameDisplay() = 0;
    // After a move that changed the position: the display, what a screen
    // reader hears (`said`), then the end of the game or the next reply.
    virtual void moved(GameFlow &flow, const QString &said) = 0;
    // The limits of one Master search of `millis` milliseconds.
    virtual Search::Limits masterLimits(int millis) = 0;
    // Rereads the page's banner into the board's accessible description.
    virtual void describeBoard(int page) = 0;
    // The page's buttons and tips follow a change of the view's input mode.
    virtual void controlsChanged() = 0;

protected:
    ~FlowHost() = default;
};

class GameFlow
{
public:
    GameFlow(FlowHost &host, int page)
        : m_host(host)
        , m_page(page)
    {
    }
    virtual ~GameFlow() = default;
    GameFlow(const GameFlow &) = delete;
    GameFlow &operator=(const GameFlow &) = delete;

    int page() const { return m_page; }
    virtual const char *titleKey() const = 0;
    virtual QWidget *view() const = 0;
    virtual QLabel *turnLabel() const = 0;

    // Resets the engine for `mode`, and the view's marks of the last game.
    virtual void newGame(int mode, int difficulty) = 0;
    // The level of the rules engine's own player (0 to 2).
    virtual void setDifficulty(int difficulty) = 0;
    // The player to move (1 or 2), whatever the state of the game.
    virtual int toMove() const = 0;
    virtual bool isOver() const = 0;
    virtual int historySize() const = 0;
    // The snapshots one Undo takes back (0: none), and taking them back.
    virtual int undoCount() const = 0;
    virtual void undo(int steps) = 0;
    // Copies the position into the view and writes the banner.
    virtual void refresh() = 0;
    virtual const SideKeys &sides() const = 0;
    // Once the game is over: the winner (1 or 2), 0 for a draw.
    virtual int winner() const = 0;
    // Why the game ended, in words, with the score where a count decided it.
    virtual QString endReason() const = 0;
    // The computer's decision for the side to move: Master's search, or the
    // level's player. Its answer plays through moved().
    virtual ComputerTurn::Think think(bool master) = 0;
    // Master's search for the person's move, whose answer gets marked.
    virtual ComputerTurn::Think hint() = 0;
    // After a move, once the display shows it.
    virtual void shown() {}

    // The game as a record: its kind, its moves in notation, and what only
    // one game writes (Go's komi and count).
    virtual Records::GameKind recordKind() const = 0;
    virtual std::vector<Records::PlayedMove> playedMoves() const = 0;
    virtual void describe(Records::Record &record) const { (void)record; }
    // Plays one move's text for the side to move, marks included; the
    // caller announces it. Anything but Played leaves the game as it was.
    virtual Records::MoveOutcome playText(const std::string &text) = 0;
    // Replaces the game by `record` replayed from a new game in `mode`; on
    // an error the game is exactly as it was.
    virtual ReplayError load(const Records::Record &record, int mode, int difficulty) = 0;
    // Whether `record` replays, the game and its view left as they are.
    virtual ReplayError check(const Records::Record &record) = 0;
    // The view shows the position with `snapshots` steps of history, read
    // only; a negative count shows the game itself again.
    virtual void showPosition(int snapshots) = 0;

    bool computerToMove() const
    {
        const int computer = m_host.computerSide(m_page);
        return computer != 0 && !isOver() && toMove() == computer;
    }

    // Whose turn it is, in the person's terms against the computer.
    QString turnText(int player) const;
    // Who won: "You won" against the computer, the winner's name between two.
    QString resultText() const;

    // Changes with every change of position (a move, a capture, a pass, an
    // undo, a new game): an answer worked out for an older one is stale.
    quint64 serial() const { return m_serial; }
    void touch() { ++m_serial; }

protected:
    // Every move of either side ends here, once its marks are set.
    void moved(const QString &said = {})
    {
        touch();
        m_host.moved(*this, said);
    }
    int computerSide() const { return m_host.computerSide(m_page); }
    int personSide() const { return m_host.personSide(m_page); }
    // "More discs: Black 40 – White 24": the reason `key` with each side's count.
    QString countReason(const char *key, const QString &first, const QString &second) const;
    QString countReason(const char *key, int first, int second) const
    {
        return countReason(key, QString::number(first), QString::number(second));
    }

    // A Master search on the worker for the side to move of `game`; `apply`
    // gets its result back on the interface thread.
    template <class EngineT, class GameT, class ApplyT>
    ComputerTurn::Think searchJob(EngineT &engine, const GameT &game, int millis, ApplyT apply)
    {
        // The search owns a copy of the position; only the worker touches
        // the engine, one search at a time.
        const Search::Limits limits = m_host.masterLimits(millis);
        return [&engine, game, limits, apply](const std::atomic<bool> *stop) -> ComputerTurn::Play {
            const auto result = engine.search(game, limits, stop);
            return [apply, result] { apply(result); };
        };
    }

    FlowHost &m_host;

private:
    const int m_page;
    quint64 m_serial = 0;
};

// How many snapshots one Undo takes back: to the newest earlier position
// where a turn starts (`startsTurn`) with `side` to move, or with anyone to
// move when `side` is 0. None (0) when the history holds no such position.
template <class History, class StartsTurn>
int undoDepth(const History &history, int side, StartsTurn startsTurn)
{
    for (int i = int(history.size()) - 1; i >= 0; --i) {
        const auto &snapshot = history[i];
        if (startsTurn(snapshot) && (side == 0 || snapshot.currentPlayer == side))
            return int(history.size()) - i;
    }
    return 0;
}

// Each game's notation module, found by argument lookup (from outside the
// flows, whose members of the same names would hide it).
namespace FlowNotation {
template <class G>
std::vector<Records::PlayedMove> movesOf(const G &game)
{
    return playedMoves(game);
}
template <class G>
Records::MoveOutcome play(G &game, const std::string &text)
{
    return playMove(game, text);
}
} // namespace FlowNotation

// The parts of one game that the window owns: its rules engine, player and
// Master by value, its view and banner labels as pages of the window.
template <class GameT, class AIT, class MasterT, class ViewT>
class FlowOf : public GameFlow
{
public:
    struct Parts
    {
        GameT &game;
        AIT &ai;
        MasterT &master;
        ViewT *view;
        QLabel *turn;
        QLabel *detail;   // none where the banner has one line
    };

    FlowOf(FlowHost &host, int page, const Parts &parts)
        : GameFlow(host, page)
        , game(parts.game)
        , ai(parts.ai)
        , master(parts.master)
        , board(parts.view)
        , turn(parts.turn)
        , detail(parts.detail)
    {
    }

    QWidget *view() const override { return board; }
    QLabel *turnLabel() const override { return turn; }
    int toMove() const override { return game.currentPlayer(); }
    int historySize() const override { return int(game.history().size()); }
    // Back to the person's previous move; a game whose turns may span
    // several snapshots says where a turn starts.
    int undoCount() const override
    {
        return undoDepth(game.history(), personSide(), [](const auto &) { return true; });
    }

    std::vector<Records::PlayedMove> playedMoves() const override
    {
        return FlowNotation::movesOf(game);
    }

    Records::MoveOutcome playText(const std::string &text) override
    {
        const Records::MoveOutcome outcome = FlowNotation::play(game, text);
        if (outcome.played()) {
            markLast();
            touch();
        }
        return outcome;
    }

    ReplayError load(const Records::Record &record, int mode, int difficulty) override
    {
        const GameT kept = game;
        newGame(mode, difficulty);
        const ReplayError error = replay(record);
        if (error.failed())
            game = kept;
        markLast();
        touch();
        return error;
    }

    ReplayError check(const Records::Record &record) override
    {
        // From this game's own start: its history taken back whole.
        const GameT kept = game;
        while (game.undoStep()) {
        }
        const ReplayError error = replay(record);
        game = kept;
        return error;
    }

    void showPosition(int snapshots) override
    {
        if (snapshots < 0 || snapshots >= historySize()) {
            reviewing(false);
            refresh();
            markLast();
            return;
        }
        // The engine's own undo on the game itself, put back at once: the
        // view copies the position and keeps nothing of the game.
        const GameT kept = game;
        while (historySize() > snapshots && game.undoStep()) {
        }
        reviewing(true);
        markLast();
        refresh();
        game = kept;
    }

protected:
    // The marks of the last move, read from the game (after a replay, a redo
    // or a review); none where the view keeps them itself.
    virtual void markLast() {}
    // The view enters or leaves a review (Go hides its count meanwhile).
    virtual void reviewing(bool on) { (void)on; }
    // The record's moves, from the new game; the first refusal stops it.
    virtual ReplayError replay(const Records::Record &record)
    {
        for (std::size_t i = 0; i < record.moves.size(); ++i) {
            const std::string &text = record.moves[i];
            const int mover = i < record.movers.size() ? record.movers[i] : 0;
            Records::MoveOutcome outcome;
            // A colour that moves twice in a row: the other side passed.
            if (mover != 0 && mover != game.currentPlayer()) {
                outcome = FlowNotation::play(game, "pass");
                if (!outcome.played() || mover != game.currentPlayer())
                    return {int(i) + 1, text, {Records::MoveStatus::Illegal, "not this side's turn"}};
            }
            outcome = FlowNotation::play(game, text);
            if (!outcome.played())
                return {int(i) + 1, text, outcome};
        }
        return {};
    }

protected:
    GameT &game;
    AIT &ai;
    MasterT &master;
    ViewT *const board;
    QLabel *const turn;
    QLabel *const detail;
};

// Why the rules drew a game (Checkers, Nine Men's Morris): the third time
// a position stands, or `moves` moves each without progress; empty for a
// game not drawn so.
template <class DrawReason>
QString ruledDraw(DrawReason reason, const char *noProgressKey, int moves)
{
    if (reason == DrawReason::Repetition)
        return tr_("reason_repetition");
    if (reason == DrawReason::NoProgress)
        return tr_(noProgressKey).arg(moves);
    return {};
}

// "Captures: White 3 | Black 1": the score line of the banners and of the
// end-of-game messages alike, with the translated keys.
QString scoreLine(const char *titleKey, const char *firstKey, const QString &first,
                  const char *secondKey, const QString &second);
QString scoreLine(const char *titleKey, const char *firstKey, int first, const char *secondKey,
                  int second);

} // namespace Melvara
