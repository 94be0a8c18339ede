// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QListWidget;
class QToolButton;

namespace Melvara {

// The moves of a game beside its board, folded away to a narrow strip when
// room is short. A row holds the moves played up to it; clicking a row, or
// the arrow keys, Home and End in the list, asks for that position.
class MoveList : public QFrame
{
    Q_OBJECT

public:
    struct Row
    {
        QString shown;    // "12. Black D4 ×2"
        QString spoken;   // what a screen reader says
        int moves = 0;    // the moves played up to and including this row
        bool undone = false;
    };

    explicit MoveList(QWidget *parent = nullptr);

    // The rows after the start row; `played` moves are in the game, the rest
    // greyed. `shownMoves` marks the row of the position on the board.
    void setRows(const QList<Row> &rows, int played, int shownMoves);
    void setFolded(bool folded);
    bool isFolded() const { return m_folded; }
    void retranslate();
    void applyTheme(bool dark);
    QListWidget *list() const { return m_list; }
    QToolButton *foldButton() const { return m_fold; }

signals:
    // The position after `moves` moves; the game's own count goes back to it.
    void reviewRequested(int moves);
    // The person folded or opened the list.
    void foldRequested(bool folded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askFor(int row);
    int rowOfMoves(int moves) const;

    QLabel *m_title;
    QToolButton *m_fold;
    QListWidget *m_list;
    bool m_folded = false;
    int m_played = 0;
    bool m_dark = true;
};

} // namespace Melvara
