#include <QLabel>
#include <QPushButton>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

const char *quoridorResultKey(int winner)
{
    return winner == 1 ? "p1_won" : "p2_won";
}

QString quoridorResultText(int winner)
{
    return QStringLiteral("<h3>%1</h3>").arg(tr_(quoridorResultKey(winner)));
}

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

void MainWindow::onQuoridorPawnMove(Quoridor::Position dest)
{
    if (quoridorGame.isGameOver() || quoridorComputerTurn())
        return;
    if (quoridorGame.movePawn(dest))
        quoridorPlayed();
}

void MainWindow::onQuoridorWall(Quoridor::Wall wall)
{
    if (quoridorGame.isGameOver() || quoridorComputerTurn())
        return;
    if (quoridorGame.placeWall(wall))
        quoridorPlayed();
}

// Banner, marks and what comes next, after either side's move. A side that
// had to pass leaves the other to move again: the computer then replies once
// more, from the shared scheduling.
void MainWindow::quoridorPlayed()
{
    quoridorView->clearHint();
    updateGameDisplay();
    quoridorView->showPlayedMove();
    if (quoridorGame.isGameOver())
        showGameOver("game_quoridor", quoridorResultText(quoridorGame.winner()));
    else
        scheduleComputerMove();
}

ComputerTurn::Think MainWindow::quoridorThink(bool master)
{
    const auto play = [this](const Quoridor::QuoridorAIMove &move) {
        bool moved = false;
        if (move.kind == Quoridor::QuoridorAIMove::WallMove)
            moved = quoridorGame.placeWall(move.wall);
        else if (move.kind == Quoridor::QuoridorAIMove::PawnMove)
            moved = quoridorGame.movePawn(move.pawn);
        if (moved)
            quoridorPlayed();
        else
            updateGameDisplay();
    };
    if (master)
        return searchJob(quoridorMaster, quoridorGame, MasterMoveMs, [play](const auto &r) {
            Quoridor::QuoridorAIMove none;
            none.kind = Quoridor::QuoridorAIMove::None;
            play(r.found ? r.move : none);
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const int me = quoridorGame.currentPlayer();
        const Quoridor::QuoridorAIMove move =
            quoridorAI.bestMove(quoridorGame.board(), me, quoridorGame.wallsLeft(me));
        return [play, move] { play(move); };
    };
}

void MainWindow::onQuoridorToggleMode()
{
    quoridorView->setMode(quoridorView->mode() == Quoridor::UIMode::MovePawn
                              ? Quoridor::UIMode::PlaceWall
                              : Quoridor::UIMode::MovePawn);
    retranslateUi();
}

void MainWindow::quoridorNewGame(int mode, int difficulty)
{
    quoridorAI.difficulty = difficulty;
    quoridorGame.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    quoridorView->setMode(Quoridor::UIMode::MovePawn);
    quoridorView->clearHint();
    quoridorView->resetCursor();
    quoridorModeButton->setText(tr_("mode_wall"));
    // The board's tip names the wall keys only in wall mode.
    setBoardTips();
}

void MainWindow::quoridorUndo(int steps)
{
    for (int i = 0; i < steps; ++i)
        quoridorGame.undoStep();
    quoridorView->clearHint();
}

int MainWindow::quoridorUndoCount() const
{
    // Back to a real turn: a position where the side to move had to pass is
    // never one.
    return undoDepth(quoridorGame.history(), personSide(QuoridorPage),
                     [](const Quoridor::QuoridorSnapshot &s) { return !s.automaticPass; });
}

bool MainWindow::quoridorIsOver() const
{
    return quoridorGame.isGameOver();
}

int MainWindow::quoridorHistorySize() const
{
    return quoridorGame.historySize();
}

void MainWindow::quoridorRefresh()
{
    const bool computerTurn = quoridorComputerTurn();
    const bool wallMode = quoridorView->mode() == Quoridor::UIMode::PlaceWall;
    quoridorView->setBoard(quoridorGame.board());
    quoridorView->setCurrentPlayer(quoridorGame.currentPlayer());
    quoridorView->setInteractive(!quoridorGame.isGameOver() && !computerTurn);
    quoridorView->setLastMove(quoridorLastMove(quoridorGame));

    // After the end the banner keeps the result; a pass is told for the turn
    // it gave away.
    QString turn = tr_(quoridorGame.currentPlayer() == 1 ? "p1_turn" : "p2_turn");
    const QList<Quoridor::QuoridorSnapshot> &history = quoridorGame.history();
    if (quoridorGame.isGameOver())
        turn = tr_(quoridorResultKey(quoridorGame.winner()));
    else if (!history.isEmpty() && history.last().automaticPass)
        turn = tr_(history.last().currentPlayer == 1 ? "quoridor_p1_passes"
                                                     : "quoridor_p2_passes")
               + QStringLiteral(" — ") + turn;
    quoridorTurnLabel->setText(turn);

    quoridorDetailLabel->setText(quoridorDetail(wallMode));
}

QString MainWindow::quoridorDetail(bool wallMode) const
{
    QString detail = tr_("quoridor_walls_line")
                         .arg(tr_("walls_left"))
                         .arg(quoridorGame.wallsLeft(1))
                         .arg(quoridorGame.wallsLeft(2));
    // On a line of its own: beside the walls left it runs past a narrow
    // window's banner in French.
    if (wallMode)
        detail += QLatin1Char('\n') + tr_("rotate_wall");
    return detail;
}

bool MainWindow::quoridorComputerTurn() const
{
    return !quoridorGame.isGameOver() && quoridorGame.currentPlayer() == computerSide(QuoridorPage);
}

void MainWindow::quoridorSetDifficulty(int difficulty)
{
    quoridorAI.difficulty = difficulty;
}

ComputerTurn::Think MainWindow::quoridorHint()
{
    const int player = quoridorGame.currentPlayer();
    return searchJob(quoridorMaster, quoridorGame, MasterHintMs, [this, player](const auto &r) {
        if (!r.found || r.move.kind == Quoridor::QuoridorAIMove::None) {
            // Nothing to play: the banner says so until the next refresh.
            quoridorTurnLabel->setText(tr_("quoridor_hint_none"));
            describeBoard(QuoridorPage);
            BoardKit::announce(quoridorView, tr_("quoridor_hint_none"));
            return;
        }
        const Quoridor::QuoridorAIMove &move = r.move;
        quoridorView->setHint(move);
        Quoridor::PlayedMove said;
        said.player = player;
        if (move.kind == Quoridor::QuoridorAIMove::WallMove) {
            said.kind = Quoridor::PlayedMove::WallMove;
            said.wall = move.wall;
        } else {
            said.kind = Quoridor::PlayedMove::Step;
            said.from = quoridorGame.board().pawn(player);
            said.to = move.pawn;
        }
        BoardKit::announce(quoridorView,
                           tr_("quoridor_hint_said").arg(Quoridor::QuoridorWidget::describe(said)));
    });
}

} // namespace Melvara
