// Quoridor inside the main window: the person's steps and walls, the
// computer's reply, and the game's parts of new game, undo and the refresh.
#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

// The newest move that changed the board, read from the history: the
// snapshot before it against the position after it. Automatic passes change
// nothing and are skipped.
Quoridor::PlayedMove quoridorLastMove(const Quoridor::QuoridorGame &game)
{
    using Quoridor::PlayedMove;
    const QList<Quoridor::QuoridorSnapshot> &history = game.history();
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        const Quoridor::QuoridorSnapshot &before = history.at(i);
        if (before.automaticPass)
            continue;
        const Quoridor::QuoridorBoard &after =
            i + 1 < history.size() ? history.at(i + 1).board : game.board();
        PlayedMove move;
        move.player = before.currentPlayer;
        if (after.walls().size() > before.board.walls().size()) {
            move.kind = PlayedMove::WallMove;
            move.wall = after.walls().last();
        } else {
            move.kind = PlayedMove::Step;
            move.from = before.board.pawn(move.player);
            move.to = after.pawn(move.player);
        }
        return move;
    }
    return {};
}

} // namespace

const char *QuoridorFlow::titleKey() const
{
    return "game_quoridor";
}

void QuoridorFlow::pawnMove(const Quoridor::Position &dest)
{
    if (game.isGameOver() || computerToMove())
        return;
    if (game.movePawn(dest))
        played();
}

void QuoridorFlow::wall(const Quoridor::Wall &wall)
{
    if (game.isGameOver() || computerToMove())
        return;
    if (game.placeWall(wall))
        played();
}

// Marks, then what every move leads to. A side that had to pass leaves the
// other to move again: the computer then replies once more.
void QuoridorFlow::played()
{
    board->clearHint();
    moved();
}

void QuoridorFlow::shown()
{
    board->showPlayedMove();
}

const SideKeys &QuoridorFlow::sides() const
{
    static const SideKeys keys{{"red", "blue"}, {"the_red", "the_blue"},
                               {"p1_turn", "p2_turn"}, {"p1_won", "p2_won"}};
    return keys;
}

int QuoridorFlow::winner() const
{
    return game.winner();
}

QString QuoridorFlow::endReason() const
{
    return tr_("reason_far_row");
}

ComputerTurn::Think QuoridorFlow::think(bool useMaster)
{
    const auto play = [this](const Quoridor::QuoridorAIMove &move) {
        bool done = false;
        if (move.kind == Quoridor::QuoridorAIMove::WallMove)
            done = game.placeWall(move.wall);
        else if (move.kind == Quoridor::QuoridorAIMove::PawnMove)
            done = game.movePawn(move.pawn);
        if (done)
            played();
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs, [play](const auto &r) {
            Quoridor::QuoridorAIMove none;
            none.kind = Quoridor::QuoridorAIMove::None;
            play(r.found ? r.move : none);
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const int me = game.currentPlayer();
        const Quoridor::QuoridorAIMove move = ai.bestMove(game.board(), me, game.wallsLeft(me));
        return [play, move] { play(move); };
    };
}

void QuoridorFlow::newGame(int mode, int difficulty)
{
    ai.difficulty = difficulty;
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    board->clearHint();
    // Blue starts at the top: a person playing Blue sees the board turned.
    board->setTurned(personSide() == 2);
    board->resetCursor();
    if (board->mode() != Quoridor::UIMode::MovePawn) {
        board->setMode(Quoridor::UIMode::MovePawn);
        // The mode button and the board's tip follow the mode.
        m_host.controlsChanged();
    }
}

void QuoridorFlow::undo(int steps)
{
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->clearHint();
}

int QuoridorFlow::undoCount() const
{
    // Back to a real turn: a position where the side to move had to pass is
    // never one.
    return undoDepth(game.history(), personSide(),
                     [](const Quoridor::QuoridorSnapshot &s) { return !s.automaticPass; });
}

bool QuoridorFlow::isOver() const
{
    return game.isGameOver();
}

void QuoridorFlow::refresh()
{
    const bool wallMode = board->mode() == Quoridor::UIMode::PlaceWall;
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setInteractive(!game.isGameOver() && !computerToMove());
    board->setLastMove(quoridorLastMove(game));

    // After the end the banner keeps the result; a pass is told for the turn
    // it gave away.
    QString text = turnText(game.currentPlayer());
    const QList<Quoridor::QuoridorSnapshot> &history = game.history();
    if (!game.isGameOver() && !history.isEmpty() && history.last().automaticPass)
        text = tr_(history.last().currentPlayer == 1 ? "quoridor_p1_passes" : "quoridor_p2_passes")
            + QStringLiteral(" — ") + text;
    turn->setText(text);
    detail->setText(detailText(wallMode));
}

QString QuoridorFlow::detailText(bool wallMode) const
{
    QString text = tr_("quoridor_walls_line")
                       .arg(tr_("walls_left"))
                       .arg(game.wallsLeft(1))
                       .arg(game.wallsLeft(2));
    // On a line of its own: beside the walls left it runs past a narrow
    // window's banner in French.
    if (wallMode)
        text += QLatin1Char('\n') + tr_("rotate_wall");
    return text;
}

void QuoridorFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think QuoridorFlow::hint()
{
    const int player = game.currentPlayer();
    return searchJob(master, game, MasterHintMs, [this, player](const auto &r) {
        if (!r.found || r.move.kind == Quoridor::QuoridorAIMove::None) {
            // Nothing to play: the banner says so until the next refresh.
            turn->setText(tr_("quoridor_hint_none"));
            m_host.describeBoard(page());
            BoardKit::announce(board, tr_("quoridor_hint_none"));
            return;
        }
        const Quoridor::QuoridorAIMove &move = r.move;
        board->setHint(move);
        Quoridor::PlayedMove said;
        said.player = player;
        if (move.kind == Quoridor::QuoridorAIMove::WallMove) {
            said.kind = Quoridor::PlayedMove::WallMove;
            said.wall = move.wall;
        } else {
            said.kind = Quoridor::PlayedMove::Step;
            said.from = game.board().pawn(player);
            said.to = move.pawn;
        }
        BoardKit::announce(board, tr_("quoridor_hint_said").arg(Quoridor::QuoridorWidget::describe(said)));
    });
}

Records::GameKind QuoridorFlow::recordKind() const
{
    return Records::GameKind::Quoridor;
}

// The view shows the move played when the display follows (shown()).
void QuoridorFlow::markLast() {}

} // namespace Melvara
