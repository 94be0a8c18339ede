// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace Melvara {

// The end of a game, in a strip between the banner and the board so that
// nothing covers the final position: who won, why, and what to do next.
class ResultBar : public QFrame
{
    Q_OBJECT

public:
    explicit ResultBar(QWidget *parent = nullptr);

    // Fills the strip and shows it; `swap` offers a game with the sides
    // swapped (against the computer only).
    void setResult(const QString &title, const QString &headline, const QString &reason, bool swap);
    // Says the result to a screen reader, once, as the game ends.
    void announce();
    void retranslate();
    void applyTheme(bool dark);

    QString title() const { return m_title; }
    QString headline() const;
    QString reason() const;
    // The result as a screen reader says it.
    QString spoken() const;
    QPushButton *newGameButton() const { return m_newGame; }
    QPushButton *swapButton() const { return m_swap; }

signals:
    void newGameRequested();
    void swapRequested();
    // The game has just ended and the strip tells it.
    void announced();

private:
    QString m_title;
    QLabel *m_headline;
    QLabel *m_reason;
    QPushButton *m_newGame;
    QPushButton *m_swap;
};

} // namespace Melvara
