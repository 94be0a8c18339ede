#include "quoridor/quoridorgame.h"

#include <array>

namespace Melvara::Quoridor {

void registerMetaTypes()
{
    qRegisterMetaType<Position>("Melvara::Quoridor::Position");
    qRegisterMetaType<Wall>("Melvara::Quoridor::Wall");
    qRegisterMetaType<UIMode>("Melvara::Quoridor::UIMode");
}

namespace {

bool inside(int row, int col)
{
    return row >= 0 && row < QuoridorBoard::Size && col >= 0 && col < QuoridorBoard::Size;
}

struct Step
{
    int dr;
    int dc;
};

// Up, down, left, right: the order decides move lists and search order.
constexpr Step Directions[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

// ---------------------------------------------------------------- board

void QuoridorBoard::clear()
{
    player1 = {8, 4};
    player2 = {0, 4};
    wallList.clear();
}

Position QuoridorBoard::pawn(int player) const
{
    return player == 1 ? player1 : player2;
}

void QuoridorBoard::setPawn(int player, Position pos)
{
    if (player == 1)
        player1 = pos;
    else
        player2 = pos;
}

bool QuoridorBoard::hasWon(int player) const
{
    return player == 1 ? player1.row == 0 : player2.row == 8;
}

bool QuoridorBoard::isBlocked(int r1, int c1, int r2, int c2) const
{
    // Placed walls hold anchors in 0..7, so w + 1 never overflows whatever
    // the caller passes.
    if (r1 == r2) {
        const int k = qMin(c1, c2);
        for (const Wall &w : wallList) {
            if (w.orientation == Vertical && w.col == k && (w.row == r1 || w.row + 1 == r1))
                return true;
        }
        return false;
    }
    if (c1 == c2) {
        const int r = qMin(r1, r2);
        for (const Wall &w : wallList) {
            if (w.orientation == Horizontal && w.row == r && (w.col == c1 || w.col + 1 == c1))
                return true;
        }
        return false;
    }
    return false;
}

int QuoridorBoard::shortestPath(int player) const
{
    const Position start = pawn(player);
    // A pawn put off the board by setPawn has no path.
    if (!start.isOnBoard())
        return -1;
    const int goal = player == 1 ? 0 : 8;
    if (start.row == goal)
        return 0;

    std::array<int, Size * Size> dist;
    dist.fill(-1);
    std::array<Position, Size * Size> queue;
    int head = 0;
    int tail = 0;
    dist[start.row * Size + start.col] = 0;
    queue[tail++] = start;
    while (head < tail) {
        const Position cur = queue[head++];
        const int d = dist[cur.row * Size + cur.col];
        if (cur.row == goal)
            return d;
        for (const Step &s : Directions) {
            const int nr = cur.row + s.dr;
            const int nc = cur.col + s.dc;
            if (!inside(nr, nc) || isBlocked(cur.row, cur.col, nr, nc)
                || dist[nr * Size + nc] != -1)
                continue;
            dist[nr * Size + nc] = d + 1;
            queue[tail++] = {nr, nc};
        }
    }
    return -1;
}

QList<Position> QuoridorBoard::legalPawnMoves(int player) const
{
    QList<Position> moves;
    const Position p = pawn(player);
    const Position o = pawn(player == 1 ? 2 : 1);
    if (!p.isOnBoard())
        return moves;

    for (const Step &s : Directions) {
        const Position n{p.row + s.dr, p.col + s.dc};
        if (!n.isOnBoard() || isBlocked(p.row, p.col, n.row, n.col))
            continue;
        if (n != o) {
            moves.append(n);
            continue;
        }
        const Position j{n.row + s.dr, n.col + s.dc};
        if (j.isOnBoard() && !isBlocked(n.row, n.col, j.row, j.col)) {
            moves.append(j);
            continue;
        }
        // Jump walled off or off the board: step aside from the other pawn.
        const Position sides[2] = {
            s.dr != 0 ? Position{o.row, o.col - 1} : Position{o.row - 1, o.col},
            s.dr != 0 ? Position{o.row, o.col + 1} : Position{o.row + 1, o.col}};
        for (const Position &side : sides) {
            if (side.isOnBoard() && !isBlocked(o.row, o.col, side.row, side.col))
                moves.append(side);
        }
    }
    return moves;
}

bool QuoridorBoard::isLegalPawnMove(int player, Position pos) const
{
    return legalPawnMoves(player).contains(pos);
}

bool QuoridorBoard::slotFree(const Wall &wall) const
{
    if (wall.row < 0 || wall.row > 7 || wall.col < 0 || wall.col > 7)
        return false;
    if (wall.orientation != Horizontal && wall.orientation != Vertical)
        return false;
    for (const Wall &w : wallList) {
        // Same slot, or two walls crossing at their centres.
        if (w.row == wall.row && w.col == wall.col)
            return false;
        if (wall.orientation == Horizontal && w.orientation == Horizontal && w.row == wall.row
            && (w.col == wall.col - 1 || w.col == wall.col + 1))
            return false;
        if (wall.orientation == Vertical && w.orientation == Vertical && w.col == wall.col
            && (w.row == wall.row - 1 || w.row == wall.row + 1))
            return false;
    }
    return true;
}

bool QuoridorBoard::canPlaceWall(const Wall &wall) const
{
    if (!slotFree(wall))
        return false;
    QuoridorBoard trial = *this;
    trial.wallList.append(wall);
    return trial.shortestPath(1) != -1 && trial.shortestPath(2) != -1;
}

bool QuoridorBoard::placeWall(const Wall &wall)
{
    if (!canPlaceWall(wall))
        return false;
    wallList.append(wall);
    return true;
}

std::optional<Wall> QuoridorBoard::firstPlaceableWall() const
{
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            for (int o = Horizontal; o <= Vertical; ++o) {
                const Wall w{r, c, o};
                if (canPlaceWall(w))
                    return w;
            }
        }
    }
    return std::nullopt;
}

// ----------------------------------------------------------------- game

void QuoridorGame::reset(int vsComputer, int difficulty)
{
    // An unknown mode or level is refused: the game in progress stays as it is.
    if ((vsComputer != 0 && vsComputer != 1) || difficulty < 0 || difficulty > 2)
        return;
    m_board.clear();
    m_currentPlayer = 1;
    m_wallsLeft[0] = WallsPerPlayer;
    m_wallsLeft[1] = WallsPerPlayer;
    m_winner = 0;
    m_vsComputer = vsComputer;
    m_difficulty = difficulty;
    m_history.clear();
}

int QuoridorGame::wallsLeft(int player) const
{
    if (player == 1 || player == 2)
        return m_wallsLeft[player - 1];
    return 0;
}

bool QuoridorGame::movePawn(Position pos)
{
    if (m_winner != 0 || !m_board.isLegalPawnMove(m_currentPlayer, pos))
        return false;
    pushSnapshot();
    m_board.setPawn(m_currentPlayer, pos);
    if (m_board.hasWon(m_currentPlayer)) {
        m_winner = m_currentPlayer;
        return true;
    }
    m_currentPlayer = opponentOf(m_currentPlayer);
    passIfStuck();
    return true;
}

bool QuoridorGame::placeWall(const Wall &wall)
{
    if (m_winner != 0 || wallsLeft(m_currentPlayer) <= 0 || !m_board.canPlaceWall(wall))
        return false;
    pushSnapshot();
    m_board.placeWall(wall);
    --m_wallsLeft[m_currentPlayer - 1];
    m_currentPlayer = opponentOf(m_currentPlayer);
    passIfStuck();
    return true;
}

void QuoridorGame::undo()
{
    if (m_history.isEmpty())
        return;
    if (m_vsComputer == 1 && m_history.size() >= 2)
        m_history.removeLast();
    // Restoring an automatic pass would only stall again: take back the move
    // that forced it as well.
    while (m_history.size() >= 2 && m_history.last().automaticPass)
        m_history.removeLast();
    restore(m_history.takeLast());
}

bool QuoridorGame::canAct(int player) const
{
    if (!m_board.legalPawnMoves(player).isEmpty())
        return true;
    return wallsLeft(player) > 0 && m_board.firstPlaceableWall().has_value();
}

void QuoridorGame::pushSnapshot(bool automaticPass)
{
    QuoridorSnapshot s;
    s.board = m_board;
    s.currentPlayer = m_currentPlayer;
    s.wallsLeft[0] = m_wallsLeft[0];
    s.wallsLeft[1] = m_wallsLeft[1];
    s.winner = m_winner;
    s.automaticPass = automaticPass;
    m_history.append(s);
}

void QuoridorGame::restore(const QuoridorSnapshot &s)
{
    m_board = s.board;
    m_currentPlayer = s.currentPlayer;
    m_wallsLeft[0] = s.wallsLeft[0];
    m_wallsLeft[1] = s.wallsLeft[1];
    m_winner = s.winner;
}

void QuoridorGame::passIfStuck()
{
    if (m_winner != 0 || canAct(m_currentPlayer))
        return;
    pushSnapshot(true);
    m_currentPlayer = opponentOf(m_currentPlayer);
}

bool QuoridorGame::undoStep()
{
    if (m_history.isEmpty())
        return false;
    restore(m_history.takeLast());
    return true;
}

} // namespace Melvara::Quoridor
