#include "checkers/checkersgame.h"

namespace Melvara::Checkers {

namespace {

// Jump and king-step directions, in the order that decides move order.
constexpr int Directions[4][2] = {{-1, -1}, {-1, +1}, {+1, -1}, {+1, +1}};

bool crowningRow(int color, int row)
{
    return (color == 1 && row == 0) || (color == 2 && row == 7);
}

// Depth-first search of the capture chains of the piece `piece` now standing
// on `at`. The working board is modified during a jump and restored after it,
// so no copy is made per jump.
void collectCaptures(CheckersBoard &work, Piece piece, Square start, Square at, QList<Square> &path,
                     QList<Move> &out)
{
    const int enemy = piece.color == 1 ? 2 : 1;
    bool jumped = false;
    for (const auto &d : Directions) {
        const Square over{at.row + d[0], at.col + d[1]};
        const Square land{at.row + 2 * d[0], at.col + 2 * d[1]};
        if (!land.isOnBoard() || work.at(over).color != enemy || work.at(land).color != 0)
            continue;
        jumped = true;
        const Piece overPiece = work.at(over);
        work.set(at, Piece{});
        work.set(over, Piece{});
        work.set(land, piece);
        path.append(over);

        collectCaptures(work, piece, start, land, path, out);

        path.removeLast();
        work.set(land, Piece{});
        work.set(over, overPiece);
        work.set(at, piece);
    }
    if (!jumped && !path.isEmpty()) {
        Move m;
        m.from = start;
        m.to = at;
        m.captured = path;
        m.promotes = crowningRow(piece.color, at.row);
        out.append(m);
    }
}

} // namespace

void CheckersBoard::clear()
{
    for (auto &row : cells)
        for (auto &cell : row)
            cell = Piece{};
}

CheckersBoard CheckersBoard::initial()
{
    CheckersBoard b;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if ((r + c) % 2 == 0)
                continue;
            if (r <= 2)
                b.cells[r][c] = Piece{2, 0};
            else if (r >= 5)
                b.cells[r][c] = Piece{1, 0};
        }
    }
    return b;
}

bool operator==(const CheckersBoard &a, const CheckersBoard &b)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (a.cells[r][c] != b.cells[r][c])
                return false;
    return true;
}

QList<Move> legalMoves(const CheckersBoard &board, int player)
{
    QList<Move> captures;
    QList<Move> steps;
    if (player != 1 && player != 2)
        return steps;
    // One allocation up front instead of regrowing: this runs at every search node.
    steps.reserve(48);

    CheckersBoard work = board;
    QList<Square> path;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Piece piece = work.cells[r][c];
            if (piece.color != player)
                continue;
            const Square from{r, c};
            collectCaptures(work, piece, from, from, path, captures);

            for (int i = 0; i < 4; ++i) {
                const int dr = Directions[i][0];
                // Men step forward only: up for White, down for Black.
                if (!piece.king && ((player == 1 && dr > 0) || (player == 2 && dr < 0)))
                    continue;
                const Square to{r + dr, c + Directions[i][1]};
                if (!to.isOnBoard() || work.at(to).color != 0)
                    continue;
                Move m;
                m.from = from;
                m.to = to;
                m.promotes = crowningRow(player, to.row);
                steps.append(m);
            }
        }
    }
    return captures.isEmpty() ? steps : captures;
}

bool hasLegalMove(const CheckersBoard &board, int player)
{
    if (player != 1 && player != 2)
        return false;
    const int enemy = player == 1 ? 2 : 1;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Piece piece = board.cells[r][c];
            if (piece.color != player)
                continue;
            for (const auto &d : Directions) {
                const Square to{r + d[0], c + d[1]};
                const Square land{r + 2 * d[0], c + 2 * d[1]};
                // Any first jump starts a capture chain, so a move exists.
                if (land.isOnBoard() && board.at(to).color == enemy && board.at(land).color == 0)
                    return true;
                const bool forward = piece.king || (player == 1 ? d[0] < 0 : d[0] > 0);
                if (forward && to.isOnBoard() && board.at(to).color == 0)
                    return true;
            }
        }
    }
    return false;
}

QList<Move> movesFrom(const CheckersBoard &board, Square square, int player)
{
    QList<Move> out;
    if (!square.isOnBoard())
        return out;
    for (const Move &m : legalMoves(board, player))
        if (m.from == square)
            out.append(m);
    return out;
}

void applyMove(CheckersBoard &board, const Move &move)
{
    if (!move.from.isOnBoard() || !move.to.isOnBoard())
        return;
    Piece piece = board.at(move.from);
    if (piece.color == 0)
        return;
    board.set(move.from, Piece{});
    for (const Square &s : move.captured)
        board.set(s, Piece{});
    // Crowning looks only at the end of the whole move.
    if (crowningRow(piece.color, move.to.row))
        piece.king = 1;
    board.set(move.to, piece);
}

int countPieces(const CheckersBoard &board, int color)
{
    int n = 0;
    for (const auto &row : board.cells)
        for (const Piece &p : row)
            if (p.color == color)
                ++n;
    return n;
}

void registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<Square>();
        qRegisterMetaType<Move>();
        qRegisterMetaType<Move>("Checkers::Move");
        return true;
    }();
    Q_UNUSED(done);
}

CheckersGame::CheckersGame()
{
    registerMetaTypes();
    m_board = CheckersBoard::initial();
}

bool CheckersGame::reset(int vsComputer, int difficulty)
{
    if ((vsComputer != 0 && vsComputer != 1) || difficulty < 0 || difficulty > 2)
        return false;
    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    m_board = CheckersBoard::initial();
    m_currentPlayer = 1;
    m_result = InProgress;
    m_whiteCaptures = 0;
    m_blackCaptures = 0;
    m_pliesWithoutProgress = 0;
    m_drawReason = DrawReason::None;
    m_history.clear();
    return true;
}

bool CheckersGame::makeMove(const Move &move)
{
    if (m_result != InProgress)
        return false;
    // Only a move the generator offers is played, so a stray request can
    // never corrupt the position. `promotes` is informational and not compared.
    const Move *legal = nullptr;
    const QList<Move> moves = legalMoves(m_board, m_currentPlayer);
    for (const Move &m : moves) {
        if (m.from == move.from && m.to == move.to && m.captured == move.captured) {
            legal = &m;
            break;
        }
    }
    if (!legal)
        return false;

    m_history.append(
        CheckersSnapshot{m_board, m_currentPlayer, m_whiteCaptures, m_blackCaptures, m_pliesWithoutProgress});
    // Captures and men's moves cannot be taken back on the board, so they
    // start a new stretch in which positions may repeat.
    if (!legal->captured.isEmpty() || !m_board.at(legal->from).king)
        m_pliesWithoutProgress = 0;
    else
        ++m_pliesWithoutProgress;
    if (m_currentPlayer == 1)
        m_whiteCaptures += int(legal->captured.size());
    else
        m_blackCaptures += int(legal->captured.size());
    applyMove(m_board, *legal);
    m_currentPlayer = m_currentPlayer == 1 ? 2 : 1;
    updateResult();
    checkDraw();
    return true;
}

void CheckersGame::updateResult()
{
    if (countPieces(m_board, 1) == 0)
        m_result = BlackWon;
    else if (countPieces(m_board, 2) == 0)
        m_result = WhiteWon;
    else if (!hasLegalMove(m_board, m_currentPlayer))
        m_result = m_currentPlayer == 1 ? BlackWon : WhiteWon;
    else
        m_result = InProgress;
}

void CheckersGame::checkDraw()
{
    // A win or loss on the same move stands.
    m_drawReason = DrawReason::None;
    if (m_result != InProgress)
        return;
    if (repetitionCount() >= RepetitionLimit)
        m_drawReason = DrawReason::Repetition;
    else if (m_pliesWithoutProgress >= NoProgressPlyLimit)
        m_drawReason = DrawReason::NoProgress;
    if (m_drawReason != DrawReason::None)
        m_result = Draw;
}

int CheckersGame::repetitionCount() const
{
    // Earlier positions cannot come back across a capture or a man's move,
    // so only the current stretch is searched.
    const qsizetype n = m_history.size();
    const qsizetype first = n - qMin(qsizetype(m_pliesWithoutProgress), n);
    int count = 1;
    for (qsizetype i = first; i < n; ++i) {
        const CheckersSnapshot &s = m_history.at(i);
        if (s.currentPlayer == m_currentPlayer && s.board == m_board)
            ++count;
    }
    return count;
}

bool CheckersGame::undo()
{
    if (m_history.isEmpty() || m_result != InProgress)
        return false;
    const int count = (m_vsComputer == 1 && m_history.size() >= 2) ? 2 : 1;
    for (int i = 0; i < count; ++i)
        undoStep();
    return true;
}

bool CheckersGame::setPosition(const CheckersBoard &board, int currentPlayer, int pliesWithoutProgress)
{
    if ((currentPlayer != 1 && currentPlayer != 2) || pliesWithoutProgress < 0
        || pliesWithoutProgress >= NoProgressPlyLimit)
        return false;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const Piece p = board.cells[r][c];
            const bool valid = p.color == 0 ? p.king == 0
                                            : (p.color == 1 || p.color == 2) && (p.king == 0 || p.king == 1)
                                                  && (r + c) % 2 == 1;
            if (!valid)
                return false;
        }
    }
    m_board = board;
    m_currentPlayer = currentPlayer;
    m_whiteCaptures = 0;
    m_blackCaptures = 0;
    m_pliesWithoutProgress = pliesWithoutProgress;
    m_drawReason = DrawReason::None;
    m_history.clear();
    updateResult();
    return true;
}

bool CheckersGame::undoStep()
{
    if (m_history.isEmpty())
        return false;
    const CheckersSnapshot s = m_history.takeLast();
    m_board = s.board;
    m_currentPlayer = s.currentPlayer;
    m_whiteCaptures = s.whiteCaptures;
    m_blackCaptures = s.blackCaptures;
    m_pliesWithoutProgress = s.pliesWithoutProgress;
    // Only a game in progress is ever snapshotted.
    m_result = InProgress;
    m_drawReason = DrawReason::None;
    return true;
}

} // namespace Melvara::Checkers
