/*
 * Checks the rules of the board game and its game object without a window: which moves are
 * generated and in what order, what a move does to the board, and when a game is won, drawn or
 * undone. Positions are written as eight text rows with row 0 on top, and moves are compared as
 * text or played through makeMove. Some tests call legalMoves, movesFrom and applyMove on a bare
 * board; others use CheckersGame, which adds turn, captures, result and history. Colour 1 is
 * White, moving towards row 0, and colour 2 is Black, moving towards row 7. Refusals and undos are
 * mostly checked by comparing GameState snapshots taken before and after.
 */
#include <QTest>

#include "checkers/checkersgame.h"
#include "checkersfixtures.h"

using namespace Melvara::Checkers;
using namespace CheckersFixtures;

// Lets DrawReason travel in a test data column, which noProgressLimit needs. The macro specialises
// a global template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(Melvara::Checkers::DrawReason)

namespace {

// Counts the move sequences of exactly `depth` plies by walking the whole tree on bare boards. A
// side with no legal move adds 0, so a line that ends early is not counted.
quint64 perft(const CheckersBoard &board, int player, int depth)
{
    // A sequence that has reached full length counts as one, so at depth 1 the sum is simply the
    // number of legal moves.
    if (depth == 0)
        return 1;
    quint64 n = 0;
    for (const Move &m : legalMoves(board, player)) {
        // Every sibling move must start from the same position, so each is applied to its own copy
        // and nothing has to be taken back.
        CheckersBoard copy = board;
        applyMove(copy, m);
        n += perft(copy, player == 1 ? 2 : 1, depth - 1);
    }
    return n;
}

// The same count through the game object, exercising makeMove and undo.
quint64 gamePerft(CheckersGame &game, int depth)
{
    if (depth == 0)
        return 1;
    quint64 n = 0;
    // The list is taken once, before the game is changed. The loop then relies on undo bringing
    // back the very position these moves belong to.
    const QList<Move> moves = legalMoves(game.board(), game.currentPlayer());
    for (const Move &m : moves) {
        const CheckersBoard before = game.board();
        // Giving up with 0 makes the total fall short of the expected count, so a refused move
        // shows up in the caller's comparison.
        if (!game.makeMove(m))
            return 0;
        n += gamePerft(game, depth - 1);
        // No game ends within the opening plies counted here, so undo always applies.
        if (!game.undo())
            return 0;
        // Checked after each undo, because a board left slightly wrong would distort the counts of
        // all the sibling moves that follow.
        if (game.board() != before)
            return 0;
    }
    return n;
}

// A snapshot of what a refused move must leave alone and an undo must bring back. It holds the
// length of the history, not its entries, and leaves out the two draw counters, which the draw
// tests compare themselves.
struct GameState
{
    CheckersBoard board;
    int player, result, white, black;
    qsizetype history;
    bool operator==(const GameState &o) const
    {
        return board == o.board && player == o.player && result == o.result && white == o.white
               && black == o.black && history == o.history;
    }
};

GameState stateOf(const CheckersGame &g)
{
    return {g.board(), g.currentPlayer(), g.result(), g.whiteCaptures(), g.blackCaptures(), g.history().size()};
}

// White's man on (4,1) takes Black's only man, which ends the game at once.
void takeBlacksLastMan(CheckersGame &g)
{
    // A failing check here returns from this helper alone, not from the test that called it.
    // Callers therefore ask QTest::currentTestFailed() before they go on.
    QVERIFY(g.setPosition(boardFrom({"........",
                                     "........",
                                     "........",
                                     "..b.....",
                                     ".w......",
                                     "........",
                                     "........",
                                     "w......."}),
                          1));
    // Taking is compulsory, so the list holds nothing but (4,1) over (3,2) to (2,3), and the man
    // on (7,0) adds no step. That makes first() a sure choice.
    QVERIFY(g.makeMove(legalMoves(g.board(), 1).first()));
    QCOMPARE(g.result(), int(WhiteWon));
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself
// but fills the table for the slot of the same name, which then runs once per row.
class TestCheckersEngine : public QObject
{
    Q_OBJECT

private slots:
    void initialPosition()
    {
        const CheckersGame g;
        QCOMPARE(countPieces(g.board(), 1), 12);
        QCOMPARE(countPieces(g.board(), 2), 12);
        QCOMPARE(g.currentPlayer(), 1);
        QCOMPARE(g.result(), int(InProgress));
        QCOMPARE(g.vsComputer(), 0);
        QCOMPARE(g.difficulty(), 1);
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                const Piece p = g.board().at(r, c);
                const bool dark = (r + c) % 2 == 1;
                // Light squares are empty, dark squares on rows 0 to 2 hold Black and those on
                // rows 5 to 7 hold White. For example (2,1) has the odd sum 3 and row 2, so 2 is
                // expected, while (4,1) is dark but lies between the camps, so 0. Three rows of
                // four dark squares give the 12 pieces a side.
                const int expected = !dark ? 0 : r <= 2 ? 2 : r >= 5 ? 1 : 0;
                QCOMPARE(p.color, expected);
                QCOMPARE(p.king, 0);
            }
        }
    }

    // Fixes the order as well as the set of moves: start squares row by row from the left, and for
    // each one the left step before the right. Other tests take first() or index into the list, so
    // they lean on this order.
    void openingMovesInOrder()
    {
        const QStringList expected{"(5,0)-(4,1)", "(5,2)-(4,1)", "(5,2)-(4,3)", "(5,4)-(4,3)",
                                   "(5,4)-(4,5)", "(5,6)-(4,5)", "(5,6)-(4,7)"};
        QCOMPARE(movesText(legalMoves(CheckersBoard::initial(), 1)), expected);
        // Black mirrors it from row 2, stepping down.
        const QStringList black{"(2,1)-(3,0)", "(2,1)-(3,2)", "(2,3)-(3,2)", "(2,3)-(3,4)",
                                "(2,5)-(3,4)", "(2,5)-(3,6)", "(2,7)-(3,6)"};
        QCOMPARE(movesText(legalMoves(CheckersBoard::initial(), 2)), black);
    }

    void perftFromStart_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint64>("nodes");
        QTest::newRow("1") << 1 << quint64(7);
        // After one White step no piece can be taken yet, so each of the 7 openings meets the same
        // 7 replies: 7 x 7 = 49.
        QTest::newRow("2") << 2 << quint64(49);
        // From here contact matters. After (5,2)-(4,3) and (2,5)-(3,4), for instance, White has to
        // take, and all its other moves drop out of the count.
        QTest::newRow("3") << 3 << quint64(302);
        QTest::newRow("4") << 4 << quint64(1469);
    }
    void perftFromStart()
    {
        QFETCH(int, depth);
        QFETCH(quint64, nodes);
        QCOMPARE(perft(CheckersBoard::initial(), 1, depth), nodes);
        CheckersGame g;
        // The same number must come out of the game object, which ties makeMove and undo to the
        // plain generator. The two checks below then show that all the undoing has led back to an
        // untouched start.
        QCOMPARE(gamePerft(g, depth), nodes);
        QCOMPARE(g.board(), CheckersBoard::initial());
        QVERIFY(g.history().isEmpty());
    }

    void generationLeavesBoardUntouched()
    {
        // The capture search works on a copy it restores; the input never changes.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           "..b.b...",
                                           "........",
                                           "..b.b...",
                                           "...w....",
                                           "........",
                                           "........"});
        const CheckersBoard before = b;
        // Makes sure the search found something, since a search that did no work would leave the
        // board unchanged too.
        QVERIFY(!legalMoves(b, 1).isEmpty());
        QCOMPARE(b, before);
    }

    void captureIsCompulsory()
    {
        // (5,4) could step, but (5,0) can take, so only the capture is legal.
        const CheckersBoard b = boardFrom({".b......",
                                           "........",
                                           "........",
                                           "........",
                                           ".b......",
                                           "w...w...",
                                           "........",
                                           "........"});
        QCOMPARE(movesText(legalMoves(b, 1)), QStringList{"(5,0)x(3,2)[(4,1)]"});
        // The duty to take holds for the whole side, so asking about one piece must give the same
        // answer: (5,4) has free squares ahead and still gets no move.
        QVERIFY(movesFrom(b, Square{5, 4}, 1).isEmpty());
        QCOMPARE(movesFrom(b, Square{5, 0}, 1).size(), 1);
        // The jump lands on row 3, short of row 0, so it does not crown.
        QVERIFY(legalMoves(b, 1).first().promotes == false);
    }

    // Men step forward only but take in all four directions. The landing square lies as far beyond
    // the enemy as the start lies before it: from (4,3) over (5,2) it is (6,1).
    void manCapturesInEveryDirection_data()
    {
        QTest::addColumn<int>("enemyRow");
        QTest::addColumn<int>("enemyCol");
        QTest::addColumn<QString>("expected");
        // White man on (4,3); one Black man beside it.
        QTest::newRow("up-left") << 3 << 2 << "(4,3)x(2,1)[(3,2)]";
        QTest::newRow("up-right") << 3 << 4 << "(4,3)x(2,5)[(3,4)]";
        QTest::newRow("down-left (backward)") << 5 << 2 << "(4,3)x(6,1)[(5,2)]";
        QTest::newRow("down-right (backward)") << 5 << 4 << "(4,3)x(6,5)[(5,4)]";
    }
    void manCapturesInEveryDirection()
    {
        QFETCH(int, enemyRow);
        QFETCH(int, enemyCol);
        QFETCH(QString, expected);
        CheckersBoard b;
        b.set(4, 3, Piece{1, 0});
        b.set(enemyRow, enemyCol, Piece{2, 0});
        b.set(0, 7, Piece{2, 0}); // a far piece so Black is not wiped out
        QCOMPARE(movesText(legalMoves(b, 1)), QStringList{expected});

        // And the mirrored case for a Black man.
        CheckersBoard m;
        m.set(4, 3, Piece{2, 0});
        m.set(enemyRow, enemyCol, Piece{1, 0});
        // A man here also has free squares to step to, so exactly one move, and that one with a
        // captured piece, shows that no step is mixed in. For Black the backward cases are the two
        // upward rows.
        QCOMPARE(legalMoves(m, 2).size(), 1);
        QVERIFY(!legalMoves(m, 2).first().captured.isEmpty());
    }

    // The man on (7,0) adds nothing either: its one forward square is held by its own side on
    // (6,1), and a friendly piece cannot be jumped even though (5,2) behind it is free.
    void blockedJumpIsNoCapture()
    {
        // Landing square occupied or off the board: no capture, so steps stay legal.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           "........",
                                           "........",
                                           "........",
                                           "b.......",
                                           ".w......",
                                           "w.......",
                                           });
        // (6,1) over (5,0) would land on (4,-1), off the board.
        QCOMPARE(movesText(legalMoves(b, 1)), QStringList{"(6,1)-(5,2)"});
    }

    // A chain has to be played to its end and is listed as a single move with the jumped squares
    // in order, so a caller cannot stop half-way.
    void doubleJumpIsOneMove()
    {
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           "........",
                                           "..b.....",
                                           "........",
                                           "..b.....",
                                           ".w......",
                                           "........"});
        // (6,1) over (5,2) to (4,3), over (3,2) to (2,1); stopping at (4,3) is not offered.
        QCOMPARE(movesText(legalMoves(b, 1)), QStringList{"(6,1)x(2,1)[(5,2),(3,2)]"});
    }

    void twoPathsToTheSameSquareAreTwoMoves()
    {
        // A ring of four Black men around an empty square: the White man can run
        // the ring either way round, passing back through its own start square.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           ".b.b....",
                                           "........",
                                           ".b.b....",
                                           "..w.....",
                                           "........",
                                           "........"});
        // Both moves start and end on (5,2) and differ just in the order of the jumped squares.
        // That is why the captured list has to be part of a move's identity.
        const QStringList expected{"(5,2)x(5,2)[(4,1),(2,1),(2,3),(4,3)]",
                                   "(5,2)x(5,2)[(4,3),(2,3),(2,1),(4,1)]"};
        QCOMPARE(movesText(legalMoves(b, 1)), expected);

        CheckersBoard after = b;
        // Either way round takes all four men, so it does not matter which of the two comes first.
        applyMove(after, legalMoves(b, 1).first());
        QCOMPARE(countPieces(after, 2), 0);
        // With the same start and end square, a move that set the target first and cleared the
        // start afterwards would wipe out its own man.
        QCOMPARE(after.at(5, 2), (Piece{1, 0}));
    }

    // Shows how the search reports a fork: the common first jump over (4,3) is repeated at the
    // head of each complete chain.
    void branchingChainsInDepthFirstOrder()
    {
        // After the first jump to (3,2) the man can go on up-left or up-right:
        // both complete chains, in direction order, and nothing half-way.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           ".b.b....",
                                           "........",
                                           "...b....",
                                           "....w...",
                                           "........",
                                           "........"});
        const QStringList expected{"(5,4)x(1,0)[(4,3),(2,1)]", "(5,4)x(1,4)[(4,3),(2,3)]"};
        QCOMPARE(movesText(legalMoves(b, 1)), expected);
    }

    void crowningOnlyAtTheEndOfAMove()
    {
        // Ends on row 0: crowned.
        const CheckersBoard ends = boardFrom({"........",
                                              "..b.....",
                                              ".w......",
                                              "........",
                                              "........",
                                              "........",
                                              "........",
                                              ".......b"});
        QList<Move> moves = legalMoves(ends, 1);
        QCOMPARE(movesText(moves), QStringList{"(2,1)x(0,3)[(1,2)]"});
        // `promotes` is worked out when moves are generated, before anything is played, and the
        // board below confirms that applying the move really crowns the man.
        QVERIFY(moves.first().promotes);
        CheckersBoard b = ends;
        applyMove(b, moves.first());
        QCOMPARE(b.at(0, 3), (Piece{1, 1}));

        // Touches row 0 mid-chain and jumps back down: still a man.
        const CheckersBoard through = boardFrom({"........",
                                                 "..b.b...",
                                                 ".w......",
                                                 "........",
                                                 "........",
                                                 "........",
                                                 "........",
                                                 ".......b"});
        moves = legalMoves(through, 1);
        QCOMPARE(movesText(moves), QStringList{"(2,1)x(2,5)[(1,2),(1,4)]"});
        // Crowning looks at the last square alone. The man passes (0,3), jumps over (1,4) and
        // comes to rest on (2,5), so it is not flagged and is still a man after the move.
        QVERIFY(!moves.first().promotes);
        b = through;
        applyMove(b, moves.first());
        QCOMPARE(b.at(2, 5), (Piece{1, 0}));

        // A Black man stepping onto row 7.
        CheckersBoard black;
        black.set(6, 1, Piece{2, 0});
        moves = legalMoves(black, 2);
        QCOMPARE(movesText(moves), (QStringList{"(6,1)-(7,0)", "(6,1)-(7,2)"}));
        // Black's far row is row 7, and both landing squares lie on it, so both steps must carry
        // the flag.
        QVERIFY(moves.at(0).promotes && moves.at(1).promotes);
        applyMove(black, moves.at(1));
        QCOMPARE(black.at(7, 2), (Piece{2, 1}));
    }

    // Kings here do not slide: even on an open board a king has four steps, listed up-left,
    // up-right, down-left, down-right.
    void kingStepsOneSquareEveryWay()
    {
        CheckersBoard b;
        b.set(4, 3, Piece{1, 1});
        b.set(0, 7, Piece{2, 0});
        QCOMPARE(movesText(legalMoves(b, 1)),
                 (QStringList{"(4,3)-(3,2)", "(4,3)-(3,4)", "(4,3)-(5,2)", "(4,3)-(5,4)"}));
        // A king that is already crowned stays a king and is flagged as on its row.
        b.set(1, 2, Piece{1, 1});
        const QList<Move> fromRowOne = movesFrom(b, Square{1, 2}, 1);
        QCOMPARE(movesText(fromRowOne), (QStringList{"(1,2)-(0,1)", "(1,2)-(0,3)", "(1,2)-(2,1)", "(1,2)-(2,3)"}));
        // The flag follows from the landing row, whether or not the piece is a king already: (0,1)
        // is on row 0 and sets it, (2,1) is not and leaves it clear.
        QVERIFY(fromRowOne.at(0).promotes);
        QVERIFY(!fromRowOne.at(2).promotes);
    }

    // The two men are not next to each other, so no capture hides their steps. White's row numbers
    // fall and Black's rise.
    void menStepOnlyForward()
    {
        CheckersBoard b;
        b.set(4, 3, Piece{1, 0});
        b.set(2, 5, Piece{2, 0});
        QCOMPARE(movesText(legalMoves(b, 1)), (QStringList{"(4,3)-(3,2)", "(4,3)-(3,4)"}));
        QCOMPARE(movesText(legalMoves(b, 2)), (QStringList{"(2,5)-(3,4)", "(2,5)-(3,6)"}));
    }

    // Reads outside the board give an empty Piece, and an unknown player or square gives no moves,
    // so callers may pass raw values without checking them first.
    void cellReadsAndBadArguments()
    {
        const CheckersBoard b = CheckersBoard::initial();
        QCOMPARE(b.at(-1, 0), Piece{});
        QCOMPARE(b.at(0, 8), Piece{});
        QCOMPARE(b.at(8, 1), Piece{});
        // The extreme integers catch a bounds test that does arithmetic first, such as adding an
        // offset, and overflows.
        QCOMPARE(b.at(INT_MIN, INT_MAX), Piece{});
        QVERIFY(legalMoves(b, 0).isEmpty());
        QVERIFY(legalMoves(b, 3).isEmpty());
        QVERIFY(legalMoves(b, -1).isEmpty());
        QVERIFY(!hasLegalMove(b, 0) && !hasLegalMove(b, 3) && hasLegalMove(b, 1));
        QVERIFY(movesFrom(b, Square{-1, 0}, 1).isEmpty());
        // The square holds a White man, and asking for Black's moves from it must not return
        // White's.
        QVERIFY(movesFrom(b, Square{5, 0}, 2).isEmpty());
        QCOMPARE(movesFrom(b, Square{5, 2}, 1).size(), 2);
        // Colour 0 counts the empty squares, light ones included: 64 - 24 = 40.
        QCOMPARE(countPieces(b, 0), 40);
        QCOMPARE(countPieces(b, 7), 0);

        // applyMove ignores moves that leave the board or start on an empty square.
        CheckersBoard c = b;
        Move off = step(5, 0, -1, -1);
        applyMove(c, off);
        QCOMPARE(c, b);
        applyMove(c, step(4, 1, 5, 0));
        QCOMPARE(c, b);
        off = step(5, 0, 4, 1);
        // Captured squares outside the board are skipped and the rest of the move is still carried
        // out. applyMove does not judge legality; makeMove does, and it refuses such a list in
        // illegalMovesAreRefused.
        off.captured = {Square{99, 99}, Square{-3, 2}};
        applyMove(c, off);
        QCOMPARE(c.at(4, 1), (Piece{1, 0}));
        // Still 12, so the man has left (5,0) and was not doubled.
        QCOMPARE(countPieces(c, 1), 12);
    }

    void lossByNoPiece()
    {
        CheckersGame g;
        takeBlacksLastMan(g);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(g.whiteCaptures(), 1);
        // The turn passes even when the move ends the game, so currentPlayer names the side that
        // has lost, not the one that moved last.
        QCOMPARE(g.currentPlayer(), 2);
    }

    // A player who is to move and cannot has lost, whatever is left on the board.
    void lossByNoMoveWithPiecesLeft()
    {
        // White's only man on (7,0) is blocked by (6,1) with (5,2) behind it.
        CheckersGame g;
        QVERIFY(g.setPosition(boardFrom({".b......",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "..b.....",
                                         ".b......",
                                         "w......."}),
                              2));
        // White is already blocked here, but it is Black's turn. The lack of moves counts once the
        // turn reaches White, after Black's unrelated step from (0,1).
        QCOMPARE(g.result(), int(InProgress));
        QVERIFY(g.makeMove(step(0, 1, 1, 0)));
        QCOMPARE(g.currentPlayer(), 1);
        QCOMPARE(countPieces(g.board(), 1), 1);
        QCOMPARE(g.result(), int(BlackWon));
        // One move has been played, yet the result alone is enough to rule out undo.
        QVERIFY(!g.canUndo());
        QVERIFY(!hasLegalMove(g.board(), 1));
        QVERIFY(hasLegalMove(g.board(), 2));
    }

    // Forward, (3,0) and (3,2) are occupied; a jump over the first leaves the board and over the
    // second lands on the taken square (2,3). That leaves (5,2) with (6,3) free behind it.
    void onlyABackwardCaptureLeft()
    {
        // The man cannot step or jump forward; its one move is a capture
        // backwards, which the quick existence test must see too.
        const CheckersBoard b = boardFrom({"........",
                                           "........",
                                           "...b....",
                                           "b.b.....",
                                           ".w......",
                                           "..b.....",
                                           "........",
                                           "........"});
        QVERIFY(hasLegalMove(b, 1));
        QCOMPARE(movesText(legalMoves(b, 1)), QStringList{"(4,1)x(6,3)[(5,2)]"});
        CheckersBoard blocked = b;
        // Filling the landing square removes the last move, so hasLegalMove and legalMoves have to
        // agree on the negative case as well.
        blocked.set(6, 3, Piece{2, 0});
        QVERIFY(legalMoves(blocked, 1).isEmpty());
        QVERIFY(!hasLegalMove(blocked, 1));
    }

    // Once there is a result, move and undo are both refused without a trace, and reset is the way
    // back to a running game.
    void finishedGameRefusesEverything()
    {
        CheckersGame g;
        takeBlacksLastMan(g);
        if (QTest::currentTestFailed())
            return;
        const GameState over = stateOf(g);
        QVERIFY(!g.undo());
        QVERIFY(!g.makeMove(step(2, 3, 1, 2)));
        QVERIFY(!g.makeMove(Move{}));
        QCOMPARE(stateOf(g), over);
        QVERIFY(g.reset(0, 1));
        QCOMPARE(g.result(), int(InProgress));
        QCOMPARE(g.board(), CheckersBoard::initial());
    }

    void illegalMovesAreRefused_data()
    {
        QTest::addColumn<Move>("move");
        // Adds a list of jumped squares to a plain step, so the rows below can name the right
        // start and target with a wrong path.
        auto capture = [](int fr, int fc, int tr, int tc, QList<Square> caps) {
            Move m = step(fr, fc, tr, tc);
            m.captured = caps;
            return m;
        };
        // Position: White (5,0) must take (4,1); (5,4) could otherwise step.
        QTest::newRow("default") << Move{};
        QTest::newRow("step while a capture is due") << step(5, 4, 4, 5);
        // Shaped like a proper Black move, but it is White's turn.
        QTest::newRow("enemy piece") << step(4, 1, 5, 2);
        QTest::newRow("empty square") << step(4, 3, 3, 4);
        QTest::newRow("off the board") << step(5, 0, 4, -1);
        QTest::newRow("negative") << step(-2, -2, -3, -3);
        QTest::newRow("huge") << step(INT_MAX, INT_MIN, 3, 2);
        QTest::newRow("capture, path missing") << step(5, 0, 3, 2);
        QTest::newRow("capture, wrong jumped square") << capture(5, 0, 3, 2, {Square{4, 3}});
        // (0,1) does hold a Black man, so the extra entry names a real enemy. It is refused
        // because the path must equal the generated one, here just (4,1).
        QTest::newRow("capture, extra jumped square") << capture(5, 0, 3, 2, {Square{4, 1}, Square{0, 1}});
        QTest::newRow("capture, stray path entries") << capture(5, 0, 3, 2, {Square{4, 1}, Square{-9, 40}});
    }
    void illegalMovesAreRefused()
    {
        QFETCH(Move, move);
        CheckersGame g;
        QVERIFY(g.setPosition(boardFrom({".b......",
                                         "........",
                                         "........",
                                         "........",
                                         ".b......",
                                         "w...w...",
                                         "........",
                                         "........"}),
                              1));
        const GameState before = stateOf(g);
        QVERIFY(!g.makeMove(move));
        QCOMPARE(stateOf(g), before);
        // The real capture is accepted, and `promotes` plays no part in the match.
        Move legal = legalMoves(g.board(), 1).first();
        // A caller cannot crown a man by setting the flag: makeMove finds the matching legal move
        // by its squares and path, and the man that lands on (3,2) is still a man.
        legal.promotes = true;
        QVERIFY(g.makeMove(legal));
        QCOMPARE(g.board().at(3, 2), (Piece{1, 0}));
    }

    void resetAndSetPositionRefuseBadValues()
    {
        CheckersGame g;
        // A move is played first so that the state differs from a fresh game. A refused call that
        // had reset something anyway would then be noticed.
        QVERIFY(g.makeMove(step(5, 0, 4, 1)));
        const GameState before = stateOf(g);
        QVERIFY(!g.reset(2, 1));
        QVERIFY(!g.reset(-1, 1));
        QVERIFY(!g.reset(0, 3));
        QVERIFY(!g.reset(1, -1));
        QVERIFY(!g.setPosition(CheckersBoard::initial(), 0));
        QVERIFY(!g.setPosition(CheckersBoard::initial(), 3));
        CheckersBoard bad = CheckersBoard::initial();
        // Written straight into the cells, as the next faults are too. setPosition has to check
        // every cell for itself: no piece on a light square, a known colour, and a king flag of 0
        // or 1.
        bad.cells[3][3] = Piece{1, 0}; // a light square
        QVERIFY(!g.setPosition(bad, 1));
        bad = CheckersBoard::initial();
        bad.cells[3][2] = Piece{4, 0};
        QVERIFY(!g.setPosition(bad, 1));
        bad.cells[3][2] = Piece{1, 2};
        QVERIFY(!g.setPosition(bad, 1));
        QCOMPARE(stateOf(g), before);
        // The first argument chooses two players or the computer (0 or 1), the second a level from
        // 0 to 2, so this call sits at the upper end of both.
        QVERIFY(g.reset(1, 2));
        QCOMPARE(g.vsComputer(), 1);
        QCOMPARE(g.difficulty(), 2);
        QVERIFY(g.history().isEmpty());
    }

    void countersAndUndoTwoPlayers()
    {
        // White takes two in one move.
        CheckersGame g;
        QVERIFY(g.setPosition(boardFrom({".b......",
                                         "........",
                                         "........",
                                         "..b.....",
                                         "........",
                                         "..b.....",
                                         ".w......",
                                         "b...w..."}),
                              1));
        // A position that was set up is a new beginning, with no earlier move to take back.
        QVERIFY(!g.canUndo());
        QVERIFY(!g.undo());
        const GameState start = stateOf(g);

        QVERIFY(g.makeMove(legalMoves(g.board(), 1).first()));
        // The counter grows by the number of pieces taken, not by the number of moves: one move
        // from (6,1) over (5,2) and (3,2) adds 2.
        QCOMPARE(g.whiteCaptures(), 2);
        QCOMPARE(g.blackCaptures(), 0);
        QCOMPARE(g.currentPlayer(), 2);
        QVERIFY(g.canUndo());
        const GameState afterWhite = stateOf(g);

        QVERIFY(g.undo());
        QCOMPARE(stateOf(g), start);
        QVERIFY(g.makeMove(legalMoves(g.board(), 1).first()));
        // Replaying the move after the undo must lead to the same counters. Captures left over
        // from the first time would give 4 here.
        QCOMPARE(stateOf(g), afterWhite);
    }

    // Against the computer one undo takes back a pair of moves, so that the person is to move
    // again, or a single move if there is no more.
    void undoAgainstTheComputer()
    {
        CheckersGame g;
        QVERIFY(g.reset(1, 1));
        const GameState start = stateOf(g);
        QVERIFY(g.makeMove(step(5, 0, 4, 1)));
        // With one snapshot, one move comes back.
        QVERIFY(g.undo());
        QCOMPARE(stateOf(g), start);

        QVERIFY(g.makeMove(step(5, 0, 4, 1)));
        // The game object does not move by itself; the test plays Black's replies through the same
        // makeMove.
        QVERIFY(g.makeMove(step(2, 1, 3, 2)));
        const GameState afterTwo = stateOf(g);
        QVERIFY(g.makeMove(step(5, 2, 4, 3)));
        QVERIFY(g.makeMove(step(3, 2, 5, 4) /* not legal */) == false);
        // Black's man on (3,2) has to take (4,1) here, because (5,0) behind it is empty. The undo
        // that follows must therefore give back a captured piece as well as the squares.
        QVERIFY(g.makeMove(legalMoves(g.board(), 2).first()));
        QCOMPARE(g.history().size(), 4);
        QVERIFY(g.undo());
        QCOMPARE(stateOf(g), afterTwo);
        QVERIFY(g.undo());
        QCOMPARE(stateOf(g), start);

        // The same moves in a two-player game come back one at a time.
        QVERIFY(g.reset(0, 1));
        QVERIFY(g.makeMove(step(5, 0, 4, 1)));
        QVERIFY(g.makeMove(step(2, 1, 3, 2)));
        QVERIFY(g.undo());
        QCOMPARE(g.history().size(), 1);
        QCOMPARE(g.currentPlayer(), 2);
    }

    // Two kings each side shuffle out and back: the start position comes
    // back after 4 plies and a third time after 8.
    void threefoldRepetitionDraws()
    {
        CheckersGame g;
        QVERIFY(g.setPosition(boardFrom({".....B..",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "..W....."}),
                              1));
        const Move cycle[4] = {step(7, 2, 6, 1), step(0, 5, 1, 4), step(6, 1, 7, 2), step(1, 4, 0, 5)};
        // The position set up counts as the first occurrence. Plies 1 to 3 reach new positions,
        // ply 4 brings the start back (2), plies 5 to 7 repeat the earlier three, and ply 8 is the
        // start for the third time.
        const int counts[8] = {1, 1, 1, 2, 2, 2, 2, 3};
        for (int ply = 0; ply < 8; ++ply) {
            QCOMPARE(g.result(), int(InProgress));
            QVERIFY(g.makeMove(cycle[ply % 4]));
            QCOMPARE(g.repetitionCount(), counts[ply]);
            QCOMPARE(g.pliesWithoutProgress(), ply + 1);
        }
        // One step short (the 7th ply, a second occurrence) played on; the 8th draws.
        QCOMPARE(g.result(), int(Draw));
        QVERIFY(g.isOver());
        QCOMPARE(g.drawReason(), DrawReason::Repetition);
        // A drawn game is finished like a won one: no move, no undo.
        const GameState over = stateOf(g);
        QVERIFY(!g.makeMove(cycle[0]));
        QVERIFY(!g.canUndo());
        QVERIFY(!g.undo());
        QCOMPARE(stateOf(g), over);
        QCOMPARE(g.pliesWithoutProgress(), 8);
        QVERIFY(g.reset(0, 1));
        QCOMPARE(g.drawReason(), DrawReason::None);
        QCOMPARE(g.pliesWithoutProgress(), 0);
        // The opening position is entered in the record at once, so a new game begins at 1, not 0.
        QCOMPARE(g.repetitionCount(), 1);
    }

    void noProgressCounter_data()
    {
        QTest::addColumn<int>("fr");
        QTest::addColumn<int>("fc");
        QTest::addColumn<int>("tr");
        QTest::addColumn<int>("tc");
        QTest::addColumn<int>("after");
        // From 30 plies without progress, in the position below.
        QTest::newRow("king step counts") << 7 << 0 << 6 << 1 << 31;
        QTest::newRow("man step resets") << 5 << 6 << 4 << 7 << 0;
        QTest::newRow("king capture resets") << 3 << 4 << 1 << 2 << 0;
    }
    void noProgressCounter()
    {
        QFETCH(int, fr);
        QFETCH(int, fc);
        QFETCH(int, tr);
        QFETCH(int, tc);
        QFETCH(int, after);
        CheckersGame g;
        // White: kings (3,4) and (7,0), man (5,6); Black: man (2,3), king (0,7).
        // Only the king on (3,4) can take, so the other rows are played with
        // Black's man out of reach.
        const bool capture = fr == 3;
        QVERIFY(g.setPosition(boardFrom({".......B",
                                         "........",
                                         capture ? "...b...." : "........",
                                         "....W...",
                                         "........",
                                         "......w.",
                                         "........",
                                         "W......."}),
                              1, 30));
        Move m = step(fr, fc, tr, tc);
        // step leaves the list of jumped squares empty, and makeMove would refuse the jump from
        // (3,4) to (1,2) without (2,3) in it.
        if (capture)
            m.captured = {Square{2, 3}};
        QVERIFY(g.makeMove(m));
        QCOMPARE(g.pliesWithoutProgress(), after);
        QCOMPARE(g.result(), int(InProgress));
        // Undo gives the count back exactly.
        QVERIFY(g.undo());
        QCOMPARE(g.pliesWithoutProgress(), 30);
    }

    // Black's last man on (6,1) is walled in when White's king steps to (7,2).
    void noProgressLimit_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("result");
        QTest::addColumn<DrawReason>("reason");
        // After (7,4) Black's man can still step to (7,2), so the ply limit alone decides the
        // result in this row and the next.
        QTest::newRow("79th ply plays on") << 78 << 4 << int(InProgress) << DrawReason::None;
        QTest::newRow("80th ply draws") << 79 << 4 << int(Draw) << DrawReason::NoProgress;
        // After (7,2) both steps of Black's man are blocked, as is its jump over (5,2) by the king
        // on (4,3). White has won, and the win is judged before the limit of 80.
        QTest::newRow("a win on the 80th ply stands") << 79 << 2 << int(WhiteWon) << DrawReason::None;
    }
    void noProgressLimit()
    {
        QFETCH(int, before);
        QFETCH(int, toCol);
        QFETCH(int, result);
        QFETCH(DrawReason, reason);
        CheckersGame g;
        QVERIFY(g.setPosition(boardFrom({"........",
                                         "........",
                                         "........",
                                         "........",
                                         "...W....",
                                         "..W.....",
                                         ".b.W....",
                                         "W......."}),
                              1, before));
        QVERIFY(g.makeMove(step(6, 3, 7, toCol)));
        QCOMPARE(g.pliesWithoutProgress(), before + 1);
        QCOMPARE(g.result(), result);
        QCOMPARE(g.drawReason(), reason);
        // The starting count must lie from 0 up to one below the limit, since a game set up at the
        // limit would already be drawn.
        QVERIFY(!g.setPosition(g.board(), 1, NoProgressPlyLimit));
        QVERIFY(!g.setPosition(g.board(), 1, -1));
    }

    // Undo in the middle of a repetition cycle gives back both the count
    // of plies and the record of positions, so the draw still comes on time.
    void undoRestoresCountersAndRecord()
    {
        CheckersGame g;
        // setPosition keeps this mode, which is why each undo further down takes back two plies.
        QVERIFY(g.reset(1, 1)); // two snapshots per undo
        QVERIFY(g.setPosition(boardFrom({".B......",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "........",
                                         "....W..."}),
                              1, 20));
        const Move cycle[4] = {step(7, 4, 6, 5), step(0, 1, 1, 2), step(6, 5, 7, 4), step(1, 2, 0, 1)};
        QList<QPair<int, int>> seen; // (plies, repetitions) before each ply
        for (int ply = 0; ply < 7; ++ply) {
            // Stored before the ply is played, so seen.at(n) describes the game after n plies. At
            // n = 1 that is 21 plies and one occurrence.
            seen.append({g.pliesWithoutProgress(), g.repetitionCount()});
            QVERIFY(g.makeMove(cycle[ply % 4]));
        }
        QCOMPARE(g.repetitionCount(), 2);
        // Back two plies at a time (against the computer), to ply 3 and then 1.
        QVERIFY(g.undo());
        QVERIFY(g.undo());
        QVERIFY(g.undo());
        QCOMPARE(g.history().size(), 1);
        QCOMPARE((QPair<int, int>{g.pliesWithoutProgress(), g.repetitionCount()}), seen.at(1));
        // Goes on from ply 1, where the undos ended. Entries left in the record by the plies taken
        // back would bring the draw too early, and the result check before each ply would catch
        // that.
        for (int ply = 1; ply < 8; ++ply) {
            QCOMPARE(g.result(), int(InProgress));
            QVERIFY(g.makeMove(cycle[ply % 4]));
        }
        QCOMPARE(g.drawReason(), DrawReason::Repetition);
        // 20 plies from the set-up plus the 8 that stand; the 6 that were undone must not be
        // counted.
        QCOMPARE(g.pliesWithoutProgress(), 28);
    }

    void metaTypeIsRegistered()
    {
        const CheckersGame g;
        QVERIFY(QMetaType::fromName("Melvara::Checkers::Move").isValid());
        // The shorter name has to resolve to the same type, so that code looking Move up by either
        // string gets one and the same metatype.
        QCOMPARE(QMetaType::fromName("Checkers::Move"), QMetaType::fromType<Move>());
        Move m = step(5, 0, 4, 1);
        // A non-empty list makes the comparison below cover the jumped squares too, not just the
        // plain fields.
        m.captured = {Square{1, 2}};
        const QVariant v = QVariant::fromValue(m);
        QCOMPARE(v.value<Move>(), m);
    }
};

// The rules need no display, so the test runs on a core application. The moc file is included
// after it because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestCheckersEngine)
#include "tst_checkers_engine.moc"
