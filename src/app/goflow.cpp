// The Go page's play flow: the person's stones and passes, the computer's
// replies, and Go's part of new game, undo, the status refresh and the hint.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/mainwindow.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

constexpr int RefusalShownMs = 2500;

const char *goWinnerKey(const Go::GoGame &game)
{
    return game.winner() == Go::Black ? "black_won" : "white_won";
}

const char *goTurnKey(int player)
{
    return player == Go::Black ? "black_turn" : "white_turn";
}

const char *goPassKey(int player)
{
    return player == Go::Black ? "go_black_passes" : "go_white_passes";
}

// "Black plays D5", for the screen reader.
QString goMoveText(int player, const Go::Point &p, int boardSize)
{
    return tr_(player == Go::Black ? "go_black_plays" : "go_white_plays")
        .arg(Go::GoBoardWidget::pointName(p, boardSize));
}

} // namespace

void MainWindow::onGoPointClicked(Go::Point p)
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    const int player = goGame.currentPlayer();
    if (!goGame.playMove(p)) {
        if (goGame.board().contains(p) && goGame.board().cell(p) == Go::Empty)
            goSayRefused(p, player);
        return;
    }
    goPlayed(goMoveText(player, p, goGame.board().size()));
}

// Why a stone may not go on an empty point, in the banner for a moment: a
// point that only the ko forbids, otherwise a suicide.
void MainWindow::goSayRefused(const Go::Point &p, int player)
{
    const bool ko = goGame.board().isLegalMove(p, player, std::nullopt);
    const QString why = tr_(ko ? "go_illegal_ko" : "go_illegal_suicide");
    goTurnLabel->setText(why);
    BoardKit::announce(goView, why);
    QTimer::singleShot(RefusalShownMs, goTurnLabel, [this, why] {
        // Only if nothing has written the banner since.
        if (goTurnLabel->text() == why)
            goRefresh();
    });
}

void MainWindow::onGoPassTurn()
{
    if (goGame.gameOver() || goComputerTurn())
        return;
    const int player = goGame.currentPlayer();
    goGame.pass();
    goPlayed(tr_(goPassKey(player)));
}

// Marks, banner, announcement and what comes next, after either side's stone
// or pass. Every end names the score, whoever passed last.
void MainWindow::goPlayed(const QString &said)
{
    goView->setHint(std::nullopt);
    goView->setLastMove(goGame.lastMove());
    updateGameDisplay();
    BoardKit::announce(goView, said);
    if (!goGame.gameOver()) {
        scheduleComputerMove();
        return;
    }
    // Numbers as the engine gives them; the words in the interface language.
    showGameOver("game_go",
                 QStringLiteral("<h3>%1</h3><p>%2</p>")
                     .arg(tr_(goWinnerKey(goGame)),
                          scoreLine("score", "black", QString::number(goGame.blackScore(), 'g'),
                                    "white", QString::number(goGame.whiteScore(), 'g'))));
}

ComputerTurn::Think MainWindow::goThink(bool master)
{
    // No point: the computer passes.
    const auto play = [this](const Go::OptionalPoint &move) {
        const int player = goGame.currentPlayer();
        if (move && goGame.playMove(*move)) {
            goPlayed(goMoveText(player, *move, goGame.board().size()));
        } else {
            goGame.pass();
            goPlayed(tr_(goPassKey(player)));
        }
    };
    if (master)
        return searchJob(goMaster, goGame, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : Go::OptionalPoint{}); });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const Go::OptionalPoint move = goAI.bestMove(goGame, goGame.currentPlayer(), goGame.koPoint());
        return [play, move] { play(move); };
    };
}

void MainWindow::goNewGame(int mode, int difficulty)
{
    goAI.difficulty = difficulty;
    goGame.reset(mode == TwoPlayers ? 0 : 1, difficulty, 9);
    goView->setLastMove(std::nullopt);
    goView->setHint(std::nullopt);
    goView->setCursorPoint(Go::Point{4, 4});
}

void MainWindow::goUndo(int steps)
{
    for (int i = 0; i < steps; ++i)
        goGame.undoStep();
    goView->setLastMove(goGame.lastMove());
    goView->setHint(std::nullopt);
    // A stone that comes back (a capture taken back) is no new move: show
    // the board as it is, without settling it in.
    goView->setBoard(goGame.board());
    goView->finishAnimation();
}

int MainWindow::goUndoCount() const
{
    return undoDepth(goGame.history(), personSide(GoPage), [](const auto &) { return true; });
}

bool MainWindow::goIsOver() const
{
    return goGame.gameOver() != 0;
}

int MainWindow::goHistorySize() const
{
    return int(goGame.history().size());
}

void MainWindow::goRefresh()
{
    const bool over = goGame.gameOver() != 0;
    const bool computerTurn = goComputerTurn();
    goView->setBoard(goGame.board());
    goView->setCurrentPlayer(goGame.currentPlayer());
    goView->setKoPoint(goGame.koPoint());
    goView->setInteractive(!over && !computerTurn);

    QString turn;
    if (over) {
        // The result stays in the banner until undo or a new game.
        turn = tr_(goWinnerKey(goGame));
    } else {
        turn = tr_(goTurnKey(goGame.currentPlayer()));
        // One pass so far: the side that just passed is the one not to move.
        if (goGame.consecutivePasses() == 1)
            turn = tr_(goPassKey(Go::opponent(goGame.currentPlayer()))) + QStringLiteral(" — ")
                + turn;
    }
    goTurnLabel->setText(turn);
    goDetailLabel->setText(detailText("captures", "black", goGame.blackCaptures(), "white",
                                      goGame.whiteCaptures()));
    goPassButton->setEnabled(!over && !computerTurn);
}

bool MainWindow::goComputerTurn() const
{
    return !goGame.gameOver() && goGame.currentPlayer() == computerSide(GoPage);
}

void MainWindow::goSetDifficulty(int difficulty)
{
    goAI.difficulty = difficulty;
}

ComputerTurn::Think MainWindow::goHint()
{
    return searchJob(goMaster, goGame, MasterHintMs, [this](const auto &r) {
        const Go::OptionalPoint move = r.found ? r.move : Go::OptionalPoint{};
        goView->setHint(move);
        if (move) {
            BoardKit::announce(goView, tr_("go_hint").arg(Go::GoBoardWidget::pointName(
                                           *move, goGame.board().size())));
            return;
        }
        // No stone worth playing: say so in the banner until the next refresh.
        goTurnLabel->setText(tr_(goTurnKey(goGame.currentPlayer())) + QStringLiteral(" — ")
                             + tr_("go_hint_pass"));
        describeBoard(GoPage);
        BoardKit::announce(goView, tr_("go_hint_pass"));
    });
}

} // namespace Melvara
