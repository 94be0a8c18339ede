// The Go page's play flow: the person's stones and passes, the computer's
// replies, and Go's part of new game, undo, the status refresh and the hint.
#include <cmath>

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

int GoFlow::toMove() const
{
    return isCounting() ? 0 : game.currentPlayer();
}

void GoFlow::pointClicked(const Go::Point &p)
{
    if (isCounting()) {
        // A stone turns its whole group dead or alive; the count follows.
        if (!counting->toggle(p))
            return;
        touch();
        m_host.updateGameDisplay();
        BoardKit::announce(board, board->countingDescription());
        return;
    }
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

// Marks, then what every stone or pass leads to; two passes open the count.
void GoFlow::played(const QString &said)
{
    board->setHint(std::nullopt);
    board->setLastMove(game.lastMove());
    disputed = false;
    if (!game.gameOver()) {
        moved(said);
        return;
    }
    startCounting();
    board->setCounting(counting);
    moved(said + QStringLiteral(". ") + board->countingDescription());
}

// The players count with the estimate's dead stones marked; against the
// computer that marking is its proposal.
void GoFlow::startCounting()
{
    proposal = Go::GoCounting::proposed(game);
    counting = proposal;
    agreed = false;
}

void GoFlow::forgetCount()
{
    proposal.reset();
    counting.reset();
    agreed = false;
    board->setCounting(std::nullopt);
}

void GoFlow::countDone()
{
    if (!isCounting())
        return;
    // The computer accepts no marking that kills a group it counts alive:
    // the disputed stones are settled on the board, as Go servers do.
    const int computer = computerSide();
    if (computer != 0 && !counting->agreesWith(*proposal, computer)) {
        countResume();
        disputed = true;
        m_host.updateGameDisplay();
        BoardKit::announce(board, tr_("go_count_disagree"));
        return;
    }
    agreed = true;
    moved();
}

void GoFlow::countResume()
{
    if (!isCounting())
        return;
    // The side that did not pass last moves, with no pass pending.
    forgetCount();
    game.resume();
    moved();
}

QStringList GoFlow::countLines(const Go::GoCounting &count) const
{
    const auto number = [](double v) { return QString::number(v, 'g'); };
    return {tr_("go_count_black")
                .arg(count.territory(Go::Black))
                .arg(count.prisoners(Go::Black))
                .arg(number(count.score(Go::Black))),
            tr_("go_count_white")
                .arg(count.territory(Go::White))
                .arg(count.prisoners(Go::White))
                .arg(number(count.komi()), number(count.score(Go::White)))};
}

const SideKeys &GoFlow::sides() const
{
    return BlackFirstSides;
}

int GoFlow::winner() const
{
    const int won = counting ? counting->winner() : game.winner();
    return won == Go::Black ? 1 : won == Go::White ? 2 : 0;
}

// The margin and the count it comes from, whoever passed last.
QString GoFlow::endReason() const
{
    if (!counting)
        return {};
    const int won = counting->winner();
    const QString margin = won == Go::Empty
        ? tr_("go_result_jigo")
        : tr_("go_result_margin")
              .arg(tr_(won == Go::Black ? "go_black" : "go_white"),
                   QString::number(std::abs(counting->margin()), 'g'));
    return margin + QLatin1Char('\n') + countLines(*counting).join(QLatin1Char('\n'));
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
    forgetCount();
    disputed = false;
    ai.difficulty = difficulty;
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty, 9);
    // An opened record may have brought its own komi.
    game.setKomi(Go::GoGame::Komi);
    board->setLastMove(std::nullopt);
    board->setHint(std::nullopt);
    board->setCursorPoint(Go::Point{4, 4});
}

void GoFlow::undo(int steps)
{
    // From the count: back to play before the last pass (the person's own,
    // against the computer).
    forgetCount();
    disputed = false;
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->setLastMove(game.lastMove());
    board->setHint(std::nullopt);
    // A stone that comes back (a capture taken back) is no new move: show
    // the board as it is, without settling it in.
    board->setBoard(game.board());
    board->finishAnimation();
}

bool GoFlow::isOver() const
{
    return game.gameOver() != 0 && agreed;
}

void GoFlow::refresh()
{
    const bool over = isOver();
    const bool computer = computerToMove();
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setKoPoint(game.koPoint());
    // A past position under review shows no count.
    const std::optional<Go::GoCounting> &shownCount = inReview ? std::nullopt : counting;
    board->setCounting(shownCount);
    board->setInteractive(!over && !computer);

    QString text;
    QString score;
    if (shownCount) {
        // The count as it stands; after Done the window names the result.
        text = tr_("go_count_prompt");
        score = countLines(*shownCount).join(QLatin1Char('\n'));
    } else {
        text = turnText(game.currentPlayer());
        // One pass so far: the side that just passed is the one not to move.
        if (game.consecutivePasses() == 1)
            text = tr_(goPassKey(Go::opponent(game.currentPlayer()))) + QStringLiteral(" — ") + text;
        else if (disputed)
            text = tr_("go_count_disagree") + QStringLiteral(" — ") + text;
        score = scoreLine("captures", "black", game.blackCaptures(), "white", game.whiteCaptures())
            + QStringLiteral(" | ") + tr_("go_komi").arg(QString::number(game.komi(), 'g'));
    }
    // The prompt takes two lines beside the count, rather than pushing it
    // out of a narrow window.
    turn->setWordWrap(isCounting());
    turn->setText(text);
    detail->setText(score);
    const bool counting = isCounting();
    buttons.pass->setVisible(!counting);
    buttons.pass->setEnabled(!over && !computer);
    buttons.done->setVisible(counting);
    buttons.resume->setVisible(counting);
}

void GoFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think GoFlow::hint()
{
    // While counting there is no move to suggest.
    if (isCounting())
        return [](const std::atomic<bool> *) { return ComputerTurn::Play{}; };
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

Records::GameKind GoFlow::recordKind() const
{
    return Records::GameKind::Go;
}

void GoFlow::markLast()
{
    board->setLastMove(game.lastMove());
    // A record that ends with two passes opens the count, as play does.
    if (game.gameOver() && !counting && !inReview)
        startCounting();
}

ReplayError GoFlow::replay(const Records::Record &record)
{
    // Each record brings its own komi; one without says nothing of it.
    game.reset(game.vsComputer(), game.difficulty(), 9);
    game.setKomi(record.hasKomi ? record.komi : Go::GoGame::Komi);
    if (!record.setupSecond.empty())
        return {1, record.setupSecond.front(), {Records::MoveStatus::Illegal, "white setup stones"}};
    if (!record.setupFirst.empty()) {
        QList<Go::Point> stones;
        for (const std::string &text : record.setupFirst) {
            const std::optional<Go::Point> point = Go::parsePoint(text, 9);
            if (!point)
                return {1, text, {Records::MoveStatus::NotAMove, "not a point"}};
            stones << *point;
        }
        if (!game.placeHandicap(stones))
            return {1, record.setupFirst.front(), {Records::MoveStatus::Illegal, "handicap"}};
    }
    return FlowOf::replay(record);
}

void GoFlow::describe(Records::Record &record) const
{
    record.hasKomi = true;
    record.komi = game.komi();
    if (isOver() && counting) {
        const double margin = std::abs(counting->margin());
        record.setTag("Result", Records::resultTag(Records::GameKind::Go, winner(),
                                                   QString::number(margin, 'g').toStdString()));
    }
}

} // namespace Melvara
