// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/movelist.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/languagemanager.h"

namespace Melvara {

namespace {

// Shows a game's moves as a foldable list and turns clicks and keys on it into requests, without
// touching the game. setRows rebuilds the list and stores in each row how many moves its position
// holds and whether it was undone; rowOfMoves, askFor and eventFilter work from that stored data,
// not from row numbers. The widget reports through reviewRequested and foldRequested, and the
// receiver answers by calling setRows or setFolded.
constexpr int OpenWidth = 196;
// MovesRole holds the count of moves in the row's position, 0 for the start row.
constexpr int MovesRole = Qt::UserRole;
constexpr int UndoneRole = Qt::UserRole + 1;

} // namespace

MoveList::MoveList(QWidget *parent)
    : QFrame(parent)
{
    setObjectName("moveList");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    m_fold = new QToolButton(this);
    m_fold->setAutoRaise(true);
    m_fold->setFocusPolicy(Qt::StrongFocus);
    // The button only asks: m_folded stays as it is until setFolded is called.
    connect(m_fold, &QToolButton::clicked, this, [this] { emit foldRequested(!m_folded); });
    header->addWidget(m_title, 1);
    header->addWidget(m_fold, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_list = new QListWidget(this);
    m_list->setObjectName("moveListRows");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // The filter sees a key before the list does, so the arrows step through positions instead of
    // moving the list's own selection.
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { askFor(m_list->row(item)); });
    layout->addWidget(m_list, 1);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    applyTheme(true);
    setFolded(false);
    retranslate();
}

// `played` is the last position the keys may ask for; `shownMoves` picks the row to highlight.
void MoveList::setRows(const QList<Row> &rows, int played, int shownMoves)
{
    m_played = played;
    // Clearing and selecting below would otherwise emit the list's selection signals; the earlier
    // blocking state is restored at the end.
    const bool blocked = m_list->blockSignals(true);
    // Rebuilt whole: a game has at most a few hundred moves.
    m_list->clear();
    // The start position is always row 0, so rows[i] lands in row i + 1; retranslate and the
    // fallback of rowOfMoves rely on this.
    auto *start = new QListWidgetItem(tr_("moves_start"), m_list);
    start->setData(MovesRole, 0);
    start->setData(UndoneRole, false);
    const QColor greyed(m_dark ? "#A1A1AA" : "#52525B");
    for (const Row &row : rows) {
        auto *item = new QListWidgetItem(row.shown, m_list);
        item->setData(MovesRole, row.moves);
        item->setData(UndoneRole, row.undone);
        // Grey and italics can't be heard, so the spoken text says that a move was undone.
        item->setData(Qt::AccessibleTextRole,
                      row.undone ? tr_("moves_undone_spoken").arg(row.spoken) : row.spoken);
        if (row.undone) {
            item->setForeground(greyed);
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
    }
    const int current = rowOfMoves(shownMoves);
    m_list->setCurrentRow(current);
    if (QListWidgetItem *item = m_list->item(current)) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        m_list->scrollToItem(item);
    }
    m_list->blockSignals(blocked);
}

int MoveList::rowOfMoves(int moves) const
{
    // The last row that holds exactly that many moves (a pass row shares
    // its count with the move before it).
    int found = 0;
    // With counts 0, 1, 2, 2 in the rows, asking for 2 gives row 3; a count that no row matches
    // gives the start row.
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->data(MovesRole).toInt() == moves && !item->data(UndoneRole).toBool())
            found = row;
    }
    return found;
}

void MoveList::askFor(int row)
{
    const QListWidgetItem *item = m_list->item(row);
    // An undone move is no position of the game: redo brings it back.
    if (!item || item->data(UndoneRole).toBool())
        return;
    emit reviewRequested(item->data(MovesRole).toInt());
}

// Steps by moves, not rows: with counts 0, 1, 2, 2, 3, Down from either 2 asks for 3, and Up asks
// for 1.
bool MoveList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int shown = m_list->currentItem() ? m_list->currentItem()->data(MovesRole).toInt() : 0;
    int target = -1;
    switch (key->key()) {
    case Qt::Key_Left:
        // Left means back in a left-to-right layout and forward in a right-to-left one.
        target = rtl ? shown + 1 : shown - 1;
        break;
    case Qt::Key_Right:
        target = rtl ? shown - 1 : shown + 1;
        break;
    case Qt::Key_Up:
        target = shown - 1;
        break;
    case Qt::Key_Down:
        target = shown + 1;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = m_played;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        target = shown;
        break;
    default:
        return QFrame::eventFilter(watched, event);
    }
    // Left at the start gives -1, and Right after the last of 5 moves gives 6: neither asks for
    // anything.
    if (target >= 0 && target <= m_played)
        emit reviewRequested(target);
    // The key is consumed even when out of range, or the list would move its highlight by itself.
    return true;
}

void MoveList::setFolded(bool folded)
{
    m_folded = folded;
    m_title->setVisible(!folded);
    m_list->setVisible(!folded);
    // The 12 is the layout's margin of 6 on either side of the button.
    setFixedWidth(folded ? m_fold->sizeHint().width() + 12 : OpenWidth);
    setSizePolicy(QSizePolicy::Fixed, folded ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // The button's sign and tool tip depend on m_folded, so they are renewed after it changes.
    retranslate();
}

void MoveList::retranslate()
{
    m_title->setText(tr_("moves_title"));
    // The arrow points where the list goes: towards the board to fold.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Open, the arrow is ▸ left to right and ◂ right to left; folded, the ☰ below replaces it.
    const bool pointsRight = m_folded == rtl;
    m_fold->setText(pointsRight ? QStringLiteral("▸") : QStringLiteral("◂"));
    if (m_folded)
        m_fold->setText(QStringLiteral("☰"));
    const QString action = tr_(m_folded ? "moves_show" : "moves_hide");
    m_fold->setToolTip(action);
    m_fold->setAccessibleName(action);
    m_list->setAccessibleName(tr_("moves_title"));
    // There is no start row until setRows has run once. The other rows keep their text until the
    // next setRows.
    if (QListWidgetItem *start = m_list->item(0))
        start->setText(tr_("moves_start"));
}

void MoveList::applyTheme(bool dark)
{
    // Kept for setRows, which picks the grey of undone moves from it. The selectors below match
    // the object names given in the constructor.
    m_dark = dark;
    // The banner's grounds; every text at 4.5:1 or more on them.
    setStyleSheet(dark ? QStringLiteral(
                      "#moveList { background-color: #1F1F23; border: 1px solid #3F3F46; border-radius: 10px; }"
                      "#moveList QLabel { color: #F4F4F5; font-weight: bold; }"
                      "#moveList QToolButton { color: #F4F4F5; font-size: 16px; padding: 2px 6px; }"
                      "#moveListRows { background-color: #18181B; color: #F4F4F5; border: none; }"
                      "#moveListRows::item:selected { background-color: #E5A93C; color: #18181B; }")
                       : QStringLiteral(
                      "#moveList { background-color: #FFFFFF; border: 1px solid #D4D4D8; border-radius: 10px; }"
                      "#moveList QLabel { color: #18181B; font-weight: bold; }"
                      "#moveList QToolButton { color: #18181B; font-size: 16px; padding: 2px 6px; }"
                      "#moveListRows { background-color: #FAFAFA; color: #18181B; border: none; }"
                      "#moveListRows::item:selected { background-color: #976914; color: #FFFFFF; }"));
}

} // namespace Melvara
