// The Go page's play flow: the person's stones and passes, the computer's
// replies, and Go's part of new game, undo, the status refresh and the hint.
#include <QLabel>
#include <QTimer>

#include "app/gameflows.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

constexpr int RefusalShownMs = 2500;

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

const char *GoFlow::titleKey() const
{
    return "game_go";
}

void GoFlow::pointClicked(const Go::Point &p)
{
    if (game.gameOver() || computerToMove())
        return;
    const int player = game.currentPlayer();
    if (!game.playMove(p)) {
        if (game.board().contains(p) && game.board().cell(p) == Go::Empty)
            sayRefused(p, player);
        return;
    }
    played(goMoveText(player, p, game.board().size()));
}

// Why a stone may not go on an empty point, in the banner for a moment: a
// point that only the ko forbids, otherwise a suicide.
void GoFlow::sayRefused(const Go::Point &p, int player)
{
    const bool ko = game.board().isLegalMove(p, player, std::nullopt);
    const QString why = tr_(ko ? "go_illegal_ko" : "go_illegal_suicide");
    turn->setText(why);
    BoardKit::announce(board, why);
    QTimer::singleShot(RefusalShownMs, turn, [this, why] {
        // Only if nothing has written the banner since.
        if (turn->text() == why)
            refresh();
    });
}

void GoFlow::passTurn()
{
    if (game.gameOver() || computerToMove())
        return;
    const int player = game.currentPlayer();
    game.pass();
    played(tr_(goPassKey(player)));
}

// Marks, then what every stone or pass leads to.
void GoFlow::played(const QString &said)
{
    board->setHint(std::nullopt);
    board->setLastMove(game.lastMove());
    moved(said);
}

const SideKeys &GoFlow::sides() const
{
    static const SideKeys keys{{"black", "white"}, {"the_black", "the_white"},
                               {"black_turn", "white_turn"}, {"black_won", "white_won"}};
    return keys;
}

int GoFlow::winner() const
{
    return game.winner() == Go::Black ? 1 : game.winner() == Go::White ? 2 : 0;
}

// Every end names the score, whoever passed last: numbers as the engine
// gives them, the words in the interface language.
QString GoFlow::endReason() const
{
    return countReason(winner() == 0 ? "reason_equal" : "reason_more_points",
                       QString::number(game.blackScore(), 'g'),
                       QString::number(game.whiteScore(), 'g'));
}

ComputerTurn::Think GoFlow::think(bool useMaster)
{
    // No point: the computer passes.
    const auto play = [this](const Go::OptionalPoint &move) {
        const int player = game.currentPlayer();
        if (move && game.playMove(*move)) {
            played(goMoveText(player, *move, game.board().size()));
        } else {
            game.pass();
            played(tr_(goPassKey(player)));
        }
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs,
                         [play](const auto &r) { play(r.found ? r.move : Go::OptionalPoint{}); });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const Go::OptionalPoint move = ai.bestMove(game, game.currentPlayer(), game.koPoint());
        return [play, move] { play(move); };
    };
}

void GoFlow::newGame(int mode, int difficulty)
{
    ai.difficulty = difficulty;
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty, 9);
    board->setLastMove(std::nullopt);
    board->setHint(std::nullopt);
    board->setCursorPoint(Go::Point{4, 4});
}

void GoFlow::undo(int steps)
{
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->setLastMove(game.lastMove());
    board->setHint(std::nullopt);
    // A stone that comes back (a capture taken back) is no new move: show
    // the board as it is, without settling it in.
    board->setBoard(game.board());
    board->finishAnimation();
}

int GoFlow::undoCount() const
{
    return undoDepth(game.history(), personSide(), [](const auto &) { return true; });
}

int GoFlow::toMove() const
{
    return game.currentPlayer();
}

bool GoFlow::isOver() const
{
    return game.gameOver() != 0;
}

int GoFlow::historySize() const
{
    return int(game.history().size());
}

void GoFlow::refresh()
{
    const bool over = isOver();
    const bool computer = computerToMove();
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setKoPoint(game.koPoint());
    board->setInteractive(!over && !computer);

    QString text = turnText(game.currentPlayer());
    // One pass so far: the side that just passed is the one not to move.
    if (!over && game.consecutivePasses() == 1)
        text = tr_(goPassKey(Go::opponent(game.currentPlayer()))) + QStringLiteral(" — ") + text;
    turn->setText(text);
    detail->setText(scoreLine("captures", "black", game.blackCaptures(), "white", game.whiteCaptures()));
    passButton->setEnabled(!over && !computer);
}

void GoFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think GoFlow::hint()
{
    return searchJob(master, game, MasterHintMs, [this](const auto &r) {
        const Go::OptionalPoint move = r.found ? r.move : Go::OptionalPoint{};
        board->setHint(move);
        if (move) {
            BoardKit::announce(board, tr_("go_hint").arg(Go::GoBoardWidget::pointName(
                                          *move, game.board().size())));
            return;
        }
        // No stone worth playing: say so in the banner until the next refresh.
        turn->setText(turnText(game.currentPlayer()) + QStringLiteral(" — ")
                      + tr_("go_hint_pass"));
        m_host.describeBoard(page());
        BoardKit::announce(board, tr_("go_hint_pass"));
    });
}

} // namespace Melvara
