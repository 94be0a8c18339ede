// Dots and Boxes inside the main window: the person's line, the computer's
// reply, and the game's parts of new game, undo and the status refresh.
#include <QLabel>

#include "app/gameflows.h"
#include "app/languagemanager.h"
#include "boardkit/boardkit.h"

namespace Melvara {

const char *DotsAndBoxesFlow::titleKey() const
{
    return "game_dotsandboxes";
}

void DotsAndBoxesFlow::edgeClicked(const DotsAndBoxes::Edge &edge)
{
    if (game.isGameOver() || computerToMove())
        return;
    const int mover = game.currentPlayer();
    if (game.makeMove(edge))
        played(mover, edge);
}

// Marks, then what every line leads to; a screen reader hears which line
// was drawn, and by whom.
void DotsAndBoxesFlow::played(int mover, const DotsAndBoxes::Edge &edge)
{
    board->clearHint();
    board->setLastEdge(game.lastEdge(), game.hasLastEdge());
    moved(tr_("said_by").arg(tr_(mover == 1 ? "blue" : "red"), board->edgeText(edge)));
}

const SideKeys &DotsAndBoxesFlow::sides() const
{
    static const SideKeys keys{{"blue", "red"}, {"the_blue", "the_red"},
                               {"blue_turn", "red_turn"}, {"blue_won", "red_won"}};
    return keys;
}

int DotsAndBoxesFlow::winner() const
{
    return game.result() == DotsAndBoxes::Draw ? 0 : game.result();
}

QString DotsAndBoxesFlow::endReason() const
{
    return countReason(winner() == 0 ? "reason_equal" : "reason_more_boxes", game.score(1),
                       game.score(2));
}

ComputerTurn::Think DotsAndBoxesFlow::think(bool useMaster)
{
    const auto play = [this](const DotsAndBoxes::DotsAndBoxesMoveChoice &choice) {
        const int mover = game.currentPlayer();
        if (choice.found && game.makeMove(choice.edge))
            played(mover, choice.edge);
    };
    if (useMaster)
        return searchJob(master, game, MasterMoveMs, [play](const auto &r) {
            play(r.found ? r.move : DotsAndBoxes::DotsAndBoxesMoveChoice{});
        });
    return [this, play](const std::atomic<bool> *) -> ComputerTurn::Play {
        const DotsAndBoxes::DotsAndBoxesMoveChoice choice =
            ai.bestMove(game.board(), game.currentPlayer());
        return [play, choice] { play(choice); };
    };
}

void DotsAndBoxesFlow::newGame(int mode, int difficulty)
{
    setDifficulty(difficulty);
    game.reset(mode == TwoPlayers ? 0 : 1, difficulty);
    board->setLastEdge(DotsAndBoxes::Edge(), false);
    board->clearHint();
    board->resetCursor();
}

void DotsAndBoxesFlow::undo(int steps)
{
    // The view keeps its last line: it is undrawn again, so it is not shown.
    for (int i = 0; i < steps; ++i)
        game.undoStep();
    board->clearHint();
}

void DotsAndBoxesFlow::refresh()
{
    board->setBoard(game.board());
    board->setCurrentPlayer(game.currentPlayer());
    board->setInteractive(!game.isGameOver() && !computerToMove());

    turn->setText(turnText(game.currentPlayer()));
    detail->setText(scoreLine("score", "blue", game.score(1), "red", game.score(2)));
}

// Against the computer, back to the start of the person's last turn, all
// its lines; between two players one line at a time.
int DotsAndBoxesFlow::undoCount() const
{
    if (personSide() == 0)
        return game.historySize() > 0 ? 1 : 0;
    return undoDepth(game.history(), personSide(),
                     [](const DotsAndBoxes::DotsAndBoxesSnapshot &s) { return s.startsTurn; });
}

bool DotsAndBoxesFlow::isOver() const
{
    return game.isGameOver();
}

void DotsAndBoxesFlow::setDifficulty(int difficulty)
{
    ai.difficulty = difficulty;
}

ComputerTurn::Think DotsAndBoxesFlow::hint()
{
    return searchJob(master, game, MasterHintMs, [this](const auto &r) {
        if (!r.found || !r.move.found)
            return;
        board->setHint(r.move.edge);
        BoardKit::announce(board, tr_("dab_hint").arg(DotsAndBoxes::DotsAndBoxesWidget::edgeText(r.move.edge)));
    });
}

Records::GameKind DotsAndBoxesFlow::recordKind() const
{
    return Records::GameKind::DotsAndBoxes;
}

void DotsAndBoxesFlow::describe(Records::Record &record) const
{
    record.setTag("Rules", game.rules() == DotsAndBoxes::Rules::ExtraTurn ? "standard" : "no-extra-turn");
}

ReplayError DotsAndBoxesFlow::replay(const Records::Record &record)
{
    // Without the tag, the rule set in the window.
    const std::string rules = record.tag("Rules");
    if (rules == "standard")
        game.setRules(DotsAndBoxes::Rules::ExtraTurn);
    else if (rules == "no-extra-turn")
        game.setRules(DotsAndBoxes::Rules::NoExtraTurn);
    return FlowOf::replay(record);
}

void DotsAndBoxesFlow::markLast()
{
    board->setLastEdge(game.lastEdge(), game.hasLastEdge());
}

} // namespace Melvara
