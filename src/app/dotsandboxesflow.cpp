// Dots and Boxes inside the main window: the person's line, the computer's
// reply, and the game's parts of new game, undo and the status refresh.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

const char *dotsAndBoxesResultKey(const DotsAndBoxes::DotsAndBoxesGame &game)
{
    return game.result() == DotsAndBoxes::BlueWon ? "blue_won"
        : game.result() == DotsAndBoxes::RedWon   ? "red_won"
                                                   : "draw";
}

QString dotsAndBoxesGameOverText(const DotsAndBoxes::DotsAndBoxesGame &game)
{
    // The score line's words follow the interface language; in French it reads
    // "Score: Bleu 9 - Rouge 7".
    return QStringLiteral("<h3>%1</h3><p>%2: %3 %4 - %5 %6</p>")
        .arg(tr_(dotsAndBoxesResultKey(game)), tr_("score"), tr_("blue"),
             QString::number(game.score(1)), tr_("red"), QString::number(game.score(2)));
}

// Tells a screen reader which line was just drawn, and by whom.
void announceLine(DotsAndBoxes::DotsAndBoxesWidget *view, int player, const DotsAndBoxes::Edge &edge)
{
    BoardKit::announce(view, QStringLiteral("%1: %2").arg(tr_(player == 1 ? "blue" : "red"),
                                                          view->edgeText(edge)));
}

} // namespace

void MainWindow::onDotsAndBoxesEdge(DotsAndBoxes::Edge edge)
{
    if (dotsAndBoxesGame.isGameOver() || dotsAndBoxesComputerTurn())
        return;
    const int mover = dotsAndBoxesGame.currentPlayer();
    if (!dotsAndBoxesGame.makeMove(edge))
        return;
    dotsAndBoxesView->setLastEdge(dotsAndBoxesGame.lastEdge(), dotsAndBoxesGame.hasLastEdge());
    updateGameDisplay();
    announceLine(dotsAndBoxesView, mover, edge);

    if (dotsAndBoxesGame.isGameOver()) {
        showGameOver("game_dotsandboxes", dotsAndBoxesGameOverText(dotsAndBoxesGame));
        return;
    }
    if (dotsAndBoxesComputerTurn())
        QTimer::singleShot(ComputerMoveDelayMs, this, &MainWindow::onDotsAndBoxesAIMove);
}

void MainWindow::onDotsAndBoxesAIMove()
{
    // Also drops a shot that outlived its position (new game, mode change).
    if (!dotsAndBoxesComputerTurn())
        return;
    const DotsAndBoxes::DotsAndBoxesMoveChoice choice =
        dotsAndBoxesAI.bestMove(dotsAndBoxesGame.board(), 2);
    if (!choice.found)
        return;
    dotsAndBoxesGame.makeMove(choice.edge);
    dotsAndBoxesView->setLastEdge(dotsAndBoxesGame.lastEdge(), dotsAndBoxesGame.hasLastEdge());
    updateGameDisplay();
    announceLine(dotsAndBoxesView, 2, choice.edge);

    // Every line passes the turn, so the person is to move now unless the
    // game is over: no further shot is needed.
    if (dotsAndBoxesGame.isGameOver())
        showGameOver("game_dotsandboxes", dotsAndBoxesGameOverText(dotsAndBoxesGame));
}

void MainWindow::dotsAndBoxesNewGame(int mode, int difficulty)
{
    dotsAndBoxesSetDifficulty(difficulty);
    dotsAndBoxesGame.reset(mode == VsComputer ? 1 : 0, difficulty);
    dotsAndBoxesView->setLastEdge(DotsAndBoxes::Edge(), false);
    dotsAndBoxesView->clearHint();
    dotsAndBoxesView->resetCursor();
}

void MainWindow::dotsAndBoxesUndo()
{
    // The view keeps its last line: it is undrawn again, so it is not shown.
    dotsAndBoxesGame.undo();
    dotsAndBoxesView->clearHint();
}

void MainWindow::dotsAndBoxesRefresh()
{
    const bool computerTurn = dotsAndBoxesComputerTurn();
    dotsAndBoxesView->setBoard(dotsAndBoxesGame.board());
    dotsAndBoxesView->setCurrentPlayer(dotsAndBoxesGame.currentPlayer());
    dotsAndBoxesView->setInteractive(!dotsAndBoxesGame.isGameOver() && !computerTurn);

    // After the end the banner keeps the result until undo or a new game.
    if (dotsAndBoxesGame.isGameOver())
        dotsAndBoxesTurnLabel->setText(tr_(dotsAndBoxesResultKey(dotsAndBoxesGame)));
    else
        dotsAndBoxesTurnLabel->setText(
            tr_(dotsAndBoxesGame.currentPlayer() == 1 ? "blue_turn" : "red_turn"));
    dotsAndBoxesDetailLabel->setText(detailText("score", "blue", dotsAndBoxesGame.score(1),
                                                "red", dotsAndBoxesGame.score(2)));
    undoButton->setEnabled(dotsAndBoxesGame.canUndo() && !computerTurn);
}

bool MainWindow::dotsAndBoxesComputerTurn() const
{
    return dotsAndBoxesGame.vsComputer() == 1 && dotsAndBoxesGame.currentPlayer() == 2
        && !dotsAndBoxesGame.isGameOver();
}

void MainWindow::dotsAndBoxesSetDifficulty(int difficulty)
{
    dotsAndBoxesAI.difficulty = difficulty;
}

void MainWindow::dotsAndBoxesHint()
{
    if (dotsAndBoxesGame.isGameOver())
        return;
    // A player of its own: the hint never draws from the computer's generators.
    dotsAndBoxesHintAI.difficulty = Expert;
    const DotsAndBoxes::DotsAndBoxesMoveChoice choice =
        dotsAndBoxesHintAI.bestMove(dotsAndBoxesGame.board(), dotsAndBoxesGame.currentPlayer());
    if (!choice.found)
        return;
    dotsAndBoxesView->setHint(choice.edge);
    BoardKit::announce(dotsAndBoxesView,
                       tr_("dab_hint").arg(DotsAndBoxes::DotsAndBoxesWidget::edgeText(choice.edge)));
}

} // namespace Melvara
