/*
 * Shows how a game ended, as a strip with a headline, a reason and buttons for a new game and for
 * swapping sides. The two labels hold the words themselves: setResult() fills them, and the spoken
 * sentence is put together from them each time it is needed. Showing the strip and announcing it
 * are separate calls, so setResult() has to come before announce(). The buttons only pass their
 * clicks on as signals. A change of language renews the buttons alone; headline and reason keep
 * their words until the next setResult().
 */
#include "app/resultbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/languagemanager.h"
#include "app/theme.h"
#include "boardkit/boardkit.h"

namespace Melvara {

ResultBar::ResultBar(QWidget *parent)
    : QFrame(parent)
{
    // The style sheet in applyTheme() selects by this name. Without it the strip would lose its
    // ground and border.
    setObjectName("resultBar");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 6);
    auto *words = new QVBoxLayout;
    words->setSpacing(2);
    m_headline = new QLabel(this);
    m_reason = new QLabel(this);
    m_reason->setWordWrap(true);
    words->addWidget(m_headline);
    words->addWidget(m_reason);
    // The stretch of 1 gives the words all the spare width, and the buttons keep their own size at
    // the end.
    layout->addLayout(words, 1);
    m_newGame = new QPushButton(this);
    m_swap = new QPushButton(this);
    for (QPushButton *button : {m_newGame, m_swap}) {
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    connect(m_newGame, &QPushButton::clicked, this, &ResultBar::newGameRequested);
    connect(m_swap, &QPushButton::clicked, this, &ResultBar::swapRequested);
    // These two write to the labels and buttons, so they come after all of them are made.
    retranslate();
    applyTheme(true);
    hide();
}

// The labels are filled before spoken() is called, because it reads them back; the other way
// round, the description would tell the previous result.
void ResultBar::setResult(const QString &title, const QString &headline, const QString &reason,
                          bool swap)
{
    m_title = title;
    m_headline->setText(headline);
    m_reason->setText(reason);
    m_swap->setVisible(swap);
    setAccessibleName(title);
    setAccessibleDescription(spoken());
    show();
}

QString ResultBar::spoken() const
{
    // "You lost. Four in a row", "You won! Four in a row".
    const QString head = headline();
    return head + (head.endsWith(QLatin1Char('!')) ? QStringLiteral(" ") : QStringLiteral(". "))
        + reason();
}

// The signal goes out after the words have been handed over, so a listener can count on the
// announcement having been made.
void ResultBar::announce()
{
    BoardKit::announce(this, spoken());
    emit announced();
}

QString ResultBar::headline() const
{
    return m_headline->text();
}

QString ResultBar::reason() const
{
    return m_reason->text();
}

void ResultBar::retranslate()
{
    m_newGame->setText(tr_("new_game"));
    m_swap->setText(tr_("swap_sides"));
    m_swap->setToolTip(tr_("swap_sides_tip"));
}

void ResultBar::applyTheme(bool dark)
{
    // The banner's colours, so the strip reads as its continuation; every
    // text at 4.5:1 or more on its ground.
    setStyleSheet(dark ? QStringLiteral("#resultBar { background-color: #1F1F23; border: 1px solid "
                                        "#E5A93C; border-radius: 10px; }")
                       : QStringLiteral("#resultBar { background-color: #FFFFFF; border: 1px solid "
                                        "#976914; border-radius: 10px; }"));
    // The strip's own sheet matches only its name, so the labels and buttons are each given
    // theirs.
    m_headline->setStyleSheet(turnLabelStyleSheet(dark));
    m_reason->setStyleSheet(dark ? QStringLiteral("font-size: 14px; color: #D4D4D8;")
                                 : QStringLiteral("font-size: 14px; color: #3F3F46;"));
    const QString button =
        dark ? QStringLiteral("QPushButton { background-color: #383248; border: 1px solid #E5A93C; "
                              "color: #F0EDF6; padding: 6px 14px; font-weight: bold; "
                              "border-radius: 6px; } QPushButton:hover { background-color: #463E5A; }")
             : QStringLiteral("QPushButton { background-color: #F4F4F5; border: 1px solid #976914; "
                              "color: #18181B; padding: 6px 14px; font-weight: bold; "
                              "border-radius: 6px; } QPushButton:hover { background-color: #E4E4E7; }");
    m_newGame->setStyleSheet(button);
    m_swap->setStyleSheet(button);
}

} // namespace Melvara
