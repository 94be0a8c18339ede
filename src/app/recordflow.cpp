// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of game records: the move list beside each board, the
// review of a past position, redo, and opening and saving records.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "app/movelist.h"
#include "app/recordfiles.h"
#include "app/resultbar.h"
#include "app/theme.h"
#include "boardkit/boardkit.h"

namespace Melvara {

namespace {

// Below this width the lists start folded: the board keeps all the room.
constexpr int OpenListsWidth = 1000;

// Captures and snapshots are left out: the same text by the same player counts as the same move.
bool sameMove(const Records::PlayedMove &a, const Records::PlayedMove &b)
{
    return a.text == b.text && a.player == b.player;
}

int pageOf(Records::GameKind kind)
{
    switch (kind) {
    case Records::GameKind::Checkers: return CheckersPage;
    case Records::GameKind::Go: return GoPage;
    case Records::GameKind::ConnectFour: return ConnectFourPage;
    case Records::GameKind::Reversi: return ReversiPage;
    case Records::GameKind::Quoridor: return QuoridorPage;
    case Records::GameKind::Morris: return MorrisPage;
    case Records::GameKind::DotsAndBoxes: return DotsAndBoxesPage;
    }
    return HomePage;
}

// Games whose rules pass a side with no move by themselves: the same side
// moving twice shows the pass.
bool passesUnwritten(Records::GameKind kind)
{
    return kind == Records::GameKind::Reversi || kind == Records::GameKind::Quoridor;
}

// A view that is not a BoardView gives a null cast and is left alone.
void finishAnimation(QWidget *view)
{
    if (auto *board = dynamic_cast<BoardKit::BoardView *>(view))
        board->finishAnimation();
}

} // namespace

// Brings the current game's list into step with its moves and, during a review, puts the past
// position and the way back on display. The list kept in listedMoves may be longer than the game:
// what lies beyond the game's count is what onRedo() can play again.
void MainWindow::syncMoves()
{
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    const std::vector<Records::PlayedMove> now = game->playedMoves();
    std::vector<Records::PlayedMove> &listed = listedMoves[currentGame];
    // Undone moves stay listed while the game follows them; another move
    // replaces them.
    const bool follows = now.size() <= listed.size()
        && std::equal(now.begin(), now.end(), listed.begin(), sameMove);
    // With A B C listed, a game of A B still matches from the start, so C stays as an undone row.
    // A game of A D does not match, and the list becomes A D.
    if (!follows)
        listed = now;
    const int played = int(now.size());
    // A review beyond the game's moves (they were taken back) ends: the
    // display is written again for the game itself.
    if (reviewMoves >= played) {
        // Cleared before the refresh: -1 is below every possible count, so if the refresh leads
        // back here this branch is not taken again.
        reviewMoves = -1;
        game->turnLabel()->setTextInteractionFlags(Qt::NoTextInteraction);
        game->showPosition(-1);
        updateGameDisplay();
        return;
    }

    const SideKeys &sides = game->sides();
    const bool boxes = game->recordKind() == Records::GameKind::DotsAndBoxes;
    QList<MoveList::Row> rows;
    for (int i = 0; i < int(listed.size()); ++i) {
        const Records::PlayedMove &move = listed[i];
        const bool undone = i >= played;
        const QString side = tr_(sides.name[move.player == 2 ? 1 : 0]);
        // Two moves in a row by one side put a pass row for the other side between them. If moves
        // 5 and 6 are both Red's, the row "Blue pass" appears at i = 5 and carries 5 moves, the
        // same as the row of move 5. Rows can therefore outnumber moves, and a row's index must
        // not be used as a move count.
        if (i > 0 && passesUnwritten(game->recordKind()) && move.player == listed[i - 1].player) {
            const QString other = tr_(sides.name[move.player == 2 ? 0 : 1]);
            rows.append({QStringLiteral("    %1 %2").arg(other, tr_("moves_pass")),
                         QStringLiteral("%1, %2").arg(other, tr_("moves_pass")), i, undone});
        }
        const QString text = move.text == "pass" ? tr_("moves_pass") : QString::fromStdString(move.text);
        // The number goes in first, then side and text together in one arg() call, so a percent
        // sign in either is not filled in again.
        QString shown = QStringLiteral("%1. %2 %3").arg(i + 1).arg(side, text);
        QString spoken = QStringLiteral("%1, %2, %3").arg(i + 1).arg(side, text);
        // Checkers and Morris write their captures in the move itself.
        if (move.captures > 0 && !text.contains(QLatin1Char('x'))) {
            shown += QStringLiteral(" ×%1").arg(move.captures);
            spoken += QStringLiteral(", ")
                + tr_(boxes ? "moves_boxes_spoken" : "moves_captures_spoken").arg(move.captures);
        }
        rows.append({shown, spoken, i + 1, undone});
    }
    // Pages count from 1 here and the lists from 0.
    MoveList *list = moveLists.value(currentGame - 1);
    list->setRows(rows, played, reviewing() ? reviewMoves : played);

    // The branch above has ended any review at or past the game's count, so reviewMoves is a valid
    // index into `now`. A move's snapshot is the position it was played from: the position after 3
    // moves is that of now[3], the fourth move, and 0 gives the start.
    if (!reviewing())
        return;
    // The past position, and in the banner the way back.
    game->showPosition(now[reviewMoves].snapshot);
    finishAnimation(game->view());
    resultBar(currentGame)->hide();
    const QString link = QStringLiteral("<a href=\"#game\" style=\"color: %1;\">%2</a>")
                             .arg(darkTheme ? "#E5A93C" : "#976914", tr_("review_back"));
    QLabel *turn = game->turnLabel();
    // The link needs these flags to answer to mouse and keyboard. They outlast the text, so every
    // way out of a review has to set them back to NoTextInteraction.
    turn->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    turn->setText(reviewMoves == 0 ? tr_("review_sign_start").arg(link)
                                   : tr_("review_sign").arg(reviewMoves).arg(link));
}

void MainWindow::showReview(int moves)
{
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    // Counts the game's own moves, without the undone ones still listed. With 10 played, a request
    // for 4 shows the position after the fourth move, and -2 is raised to 0, the start.
    const int played = int(game->playedMoves().size());
    // The last move is the game itself.
    reviewMoves = moves >= played ? -1 : std::max(moves, 0);
    if (!reviewing()) {
        endReview();
        return;
    }
    updateGameDisplay();
    QLabel *turn = game->turnLabel();
    // The sentence is read back from the label, so the display has to be refreshed first. text()
    // returns a copy: the link's tags are cut from what is spoken, while the label keeps its link.
    BoardKit::announce(game->view(), turn->text().remove(QRegularExpression("<[^>]*>")));
}

// Returns at once when no review is on, so callers need not ask first. It works on currentGame,
// and so has to run before the window turns to another page.
void MainWindow::endReview()
{
    if (!reviewing())
        return;
    // Cleared before updateGameDisplay(), which would otherwise still find a review going on.
    reviewMoves = -1;
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    game->turnLabel()->setTextInteractionFlags(Qt::NoTextInteraction);
    game->showPosition(-1);
    finishAnimation(game->view());
    updateGameDisplay();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // During a review the first click or key on the board only ends it. Returning true keeps the
    // event from the board, so it cannot also play a move in a position the person was not looking
    // at.
    if (reviewing() && watched == boardView(currentGame)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            endReview();
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Tab still leaves the board.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                break;
            endReview();
            return true;
        }
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// One state holds for the lists of all games, so they fold and open together.
void MainWindow::setMoveListsFolded(bool folded)
{
    if (folded == moveListsFolded)
        return;
    moveListsFolded = folded;
    // as_const keeps the loop from detaching the shared container. The layout that holds the list
    // is not known here, so each horizontal one under its parent is tried: setAlignment() changes
    // nothing in a layout without that widget.
    for (MoveList *moves : std::as_const(moveLists)) {
        moves->setFolded(folded);
        // Folded, the strip is only its button, at the top beside the board.
        for (QHBoxLayout *row : moves->parentWidget()->findChildren<QHBoxLayout *>())
            row->setAlignment(moves, folded ? Qt::AlignTop : Qt::Alignment());
    }
}

// A width of 999 folds the lists and 1000 opens them, until moveListsChosen is set; from then on
// the width no longer decides.
void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!moveListsChosen)
        setMoveListsFolded(width() < OpenListsWidth);
}

// Plays undone moves again from listedMoves, through playText(). Say the person is player 1, six
// moves are listed and the game stands at four: move 5 is the person's, the computer's move 6
// follows, and the loop stops because player 1 is to move again.
void MainWindow::onRedo()
{
    GameFlow *game = flow(currentGame);
    if (!game)
        return;
    endReview();
    const std::vector<Records::PlayedMove> &listed = listedMoves[currentGame];
    // The number of moves in the game is also the index of the first undone one.
    std::size_t next = game->playedMoves().size();
    if (next >= listed.size() || game->isOver())
        return;
    // Only after the checks above, so that a redo with nothing to play leaves the computer's turn
    // alone; and before the loop, so that no reply meant for the old position arrives among the
    // replayed moves.
    cancelComputer();
    // As undo took them back: to the person's next turn against the
    // computer, one move between two players.
    const int person = personSide(currentGame);
    bool any = false;
    while (next < listed.size() && !game->isOver()) {
        const std::string text = listed[next].text;
        // A refused move ends the redo, but those already played stay in the game.
        if (!game->playText(text).played())
            break;
        any = true;
        ++next;
        if (person == 0 || game->toMove() == person)
            break;
    }
    if (!any)
        return;
    computerStuck[currentGame] = false;
    // Called once for the whole batch, not for each move.
    moved(*game, {});
}

// Needs a page with a game, since the flow is used without a check; saveRecord() makes sure of it.
// Only moves still in the game are written, not the undone ones in the list.
Records::Record MainWindow::currentRecord() const
{
    const GameFlow *game = flow(currentGame);
    Records::Record record;
    record.game = game->recordKind();
    for (const Records::PlayedMove &move : game->playedMoves()) {
        record.moves.push_back(move.text);
        record.movers.push_back(move.player);
    }
    // The day of saving, not the day the game was played.
    record.setTag("Date", QDate::currentDate().toString("yyyy.MM.dd").toStdString());
    // The computer's side is named; a person's name is not known.
    const int computer = computerSide(currentGame);
    if (computer != 0) {
        static const char *const levels[] = {"Easy", "Medium", "Expert", "Master"};
        const std::string name =
            std::string("Melvara ") + levels[std::clamp(gameDifficulty[currentGame], 0, 3)];
        // Decides which colour tag belongs to player 1. A computer playing side 2 is named under
        // White in Go and Reversi, and under Black in the other games.
        const bool firstMovesBlack = record.game == Records::GameKind::Go
            || record.game == Records::GameKind::Reversi;
        const char *firstTag = firstMovesBlack ? "Black" : "White";
        const char *secondTag = firstMovesBlack ? "White" : "Black";
        record.setTag(computer == 1 ? firstTag : secondTag, name);
    }
    // An unfinished game passes -1 in place of a winner.
    record.setTag("Result", Records::resultTag(record.game, game->isOver() ? game->winner() : -1));
    // Go's komi and count, Reversi's discs.
    game->describe(record);
    return record;
}

QString MainWindow::saveRecord(const QString &path)
{
    if (!flow(currentGame))
        return tr_("record_err_write").arg(path);
    return writeRecordFile(path, Records::write(currentRecord()));
}

// Everything that can fail comes before cancelComputer(); from there on the record is taken. An
// empty string means it was opened.
QString MainWindow::openRecord(const QString &path)
{
    const RecordFile file = readRecordFile(path);
    if (!file.error.isEmpty())
        return file.error;
    const int page = pageOf(file.record.game);
    GameFlow *game = flow(page);
    if (!game)
        return tr_("record_err_unknown_game");
    // Only Dots and Boxes looks at this tag, and a record without it is accepted.
    if (const std::string rules = file.record.tag("Rules"); page == DotsAndBoxesPage
        && !rules.empty() && rules != "standard" && rules != "no-extra-turn")
        return tr_("record_err_rules");
    // Checked first, so that a bad record leaves every game as it was.
    if (const ReplayError error = game->check(file.record); error.failed())
        return replayErrorText(error);

    // Both steps still concern the game on display, so they come before currentGame changes. A
    // computer move left pending could otherwise land in the loaded game.
    cancelComputer();
    endReview();
    // Mode and difficulty come from the window's boxes, not from the record.
    const int mode = modeCombo->currentIndex();
    const int difficulty = difficultyCombo->currentIndex();
    gameMode[page] = mode;
    gameDifficulty[page] = difficulty;
    computerStuck[page] = false;
    // The game is given Expert at most, while gameDifficulty keeps the choice as it was made.
    game->load(file.record, mode, std::min(difficulty, int(Expert)));
    // Replaces the page's list outright, so undone moves of the earlier game cannot be redone into
    // this one.
    listedMoves[page] = game->playedMoves();
    // The record may have brought the other Dots and Boxes rule.
    const bool wasBlocked = dotsAndBoxesExtraTurn->blockSignals(true);
    // Signals are blocked so that ticking the box to match the game does not count as the person
    // changing the rule.
    dotsAndBoxesExtraTurn->setChecked(dotsAndBoxesGame.rules() == DotsAndBoxes::Rules::ExtraTurn);
    dotsAndBoxesExtraTurn->blockSignals(wasBlocked);

    currentGame = page;
    stack->setCurrentIndex(page);
    setGameControlsVisible(true);
    syncDifficultyBox();
    finishBoardAnimations();
    updateGameDisplay();
    // A record that ends in a finished game tells its result at once. Otherwise play goes on from
    // its last position, where the computer may be the one to move.
    if (game->isOver())
        resultBar(page)->announce();
    else
        scheduleComputerMove();
    return {};
}

void MainWindow::onOpenRecord()
{
    const QString path = QFileDialog::getOpenFileName(this, tr_("record_open_title"), QString(),
                                                      recordFilter());
    // A cancelled dialog gives an empty path, which is no error.
    if (!path.isEmpty())
        openRecordAndReport(path);
}

void MainWindow::openRecordAndReport(const QString &path)
{
    const QString error = openRecord(path);
    if (error.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, tr_("record_open_failed"), error, QMessageBox::Ok, this);
    setProgramIcon(box);
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(error);
    box.exec();
}

void MainWindow::onSaveRecord()
{
    const GameFlow *game = flow(currentGame);
    if (!game)
        return;
    // The suffix follows the game, and so does the text: saveRecord() passes the path only to the
    // writing, so the name chosen does not change the format.
    const QString suffix = QString::fromLatin1(Records::suffix(game->recordKind()));
    QString path = QFileDialog::getSaveFileName(
        this, tr_("record_save_title"),
        QStringLiteral("melvara-%1.%2").arg(QDate::currentDate().toString("yyyy-MM-dd"), suffix),
        recordFilter());
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + suffix;
    const QString error = saveRecord(path);
    if (error.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, tr_("record_save_failed"), error, QMessageBox::Ok, this);
    setProgramIcon(box);
    box.setAccessibleName(box.windowTitle());
    box.setAccessibleDescription(error);
    box.exec();
}

} // namespace Melvara
