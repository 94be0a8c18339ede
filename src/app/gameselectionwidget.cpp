#include "app/gameselectionwidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "app/languagemanager.h"

namespace Melvara {

namespace {

constexpr int CardMargin = 12;
constexpr int ImageWidth = CardImageSize.width();
constexpr int ImageHeight = CardImageSize.height();
constexpr int ImageRadius = 6;
constexpr int CardWidth = ImageWidth + 2 * CardMargin;
constexpr int CardHeight = 260;
// Cards shrink a little to keep four in a row on the smallest window, and
// grow up to twice their size on a large one.
constexpr int MinCardWidth = CardWidth * 4 / 5;
constexpr int MaxCardWidth = CardWidth * 2;
// Between two cards of a row, and between two rows.
constexpr int GridSpacing = 16;
constexpr int MaxColumns = 4;
constexpr int PageMarginX = 12;
constexpr int PageMarginY = 10;

struct CardTheme {
    const char *title;
    const char *subtitle;
    const char *frame;
    const char *cardTitle;
    const char *cardDesc;
    const char *playButton;
};

const CardTheme darkCards = {
    "font-size: 24px; font-weight: bold; color: #F4F4F5; letter-spacing: 0.5px;",
    "font-size: 13px; color: #A1A1AA; margin-bottom: 4px;",
    "QFrame#gameCard {  background-color: #202024;  border: 1px solid #323238;  border-radius: 12px;}"
    "QFrame#gameCard:hover {  border: 1px solid #71717A;  background-color: #27272D;}"
    "QFrame#gameCard:focus {  border: 2px solid #E5A93C;}",
    "font-size: 15px; font-weight: bold; color: #F4F4F5;",
    "font-size: 11px; color: #A1A1AA; line-height: 1.3;",
    "QPushButton#cardPlayBtn {  background-color: #2E2E34;  color: #F4F4F5;  font-weight: 600;  font-size: 12px;"
    "  padding: 6px 18px;  border-radius: 6px;  border: 1px solid #3F3F46;}"
    "QPushButton#cardPlayBtn:hover {  background-color: #3F3F46;  border-color: #A1A1AA;  color: #FFFFFF;}",
};

const CardTheme lightCards = {
    "font-size: 24px; font-weight: bold; color: #18181B; letter-spacing: 0.5px;",
    "font-size: 13px; color: #66666E; margin-bottom: 4px;",
    "QFrame#gameCard {  background-color: #FFFFFF;  border: 1px solid #E4E4E7;  border-radius: 12px;}"
    "QFrame#gameCard:hover {  border: 1px solid #71717A;  background-color: #FAFAFA;}"
    "QFrame#gameCard:focus {  border: 2px solid #976914;}",
    "font-size: 15px; font-weight: bold; color: #18181B;",
    "font-size: 11px; color: #71717A; line-height: 1.3;",
    "QPushButton#cardPlayBtn {  background-color: #F4F4F5;  color: #18181B;  font-weight: 600;  font-size: 12px;"
    "  padding: 6px 18px;  border-radius: 6px;  border: 1px solid #D4D4D8;}"
    "QPushButton#cardPlayBtn:hover {  background-color: #E4E4E7;  border-color: #71717A;  color: #000000;}",
};

} // namespace

QPixmap loadCardPixmap(const QString &path, int width, int height, int radius)
{
    QPixmap source(path);
    if (source.isNull()) {
        // Falls back to the file of the same relative name beside the working directory.
        const QString onDisk = path.startsWith(QLatin1String(":/")) ? path.mid(2) : path;
        source = QPixmap(onDisk);
    }
    if (width <= 0 || height <= 0)
        return QPixmap();
    if (source.isNull()) {
        QPixmap placeholder(width, height);
        placeholder.fill(QColor(40, 40, 44));
        return placeholder;
    }

    const QPixmap scaled = source.scaled(width, height, Qt::KeepAspectRatioByExpanding,
                                         Qt::SmoothTransformation);
    const QPixmap cut = scaled.copy((scaled.width() - width) / 2, (scaled.height() - height) / 2,
                                    width, height);

    QPixmap result(width, height);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width, height), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(0, 0, cut);
    return result;
}

GameSelectionWidget::GameSelectionWidget(QWidget *parent)
    : QWidget(parent)
{
    // The page scrolls when the window is too short for its rows.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(this);
    scroll->setObjectName("homeScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a Tab stop of its own: it shows no mark, and a focused card is
    // scrolled into view anyway.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet("QScrollArea#homeScroll { background: transparent; }");
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(PageMarginX, PageMarginY, PageMarginX, PageMarginY);
    layout->setSpacing(8);
    // The stretches centre the title and the cards as one block when the
    // page is taller than they are.
    layout->addStretch(1);

    titleLabel = new QLabel(content);
    titleLabel->setObjectName("homeTitle");
    titleLabel->setStyleSheet("font-size: 24px; font-weight: bold; letter-spacing: 0.5px;");
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);

    subtitleLabel = new QLabel(content);
    subtitleLabel->setObjectName("homeSubtitle");
    subtitleLabel->setStyleSheet("font-size: 13px; margin-bottom: 4px;");
    subtitleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitleLabel);

    grid = new QWidget(content);
    grid->setObjectName("homeGrid");
    rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(GridSpacing);
    // Exactly as large as its rows: extra room would open gaps between them.
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(grid, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    scroll->setWidget(content);
    // The window's own background shows behind the cards in both themes.
    content->setAutoFillBackground(false);

    static const struct {
        const char *titleKey;
        const char *descKey;
        const char *image;
        Signal signal;
    } games[] = {
        {"game_checkers", "game_checkers_desc", ":/img/dames.png",
         &GameSelectionWidget::checkersSelected},
        {"game_go", "game_go_desc", ":/img/go.png", &GameSelectionWidget::goSelected},
        {"game_connectfour", "game_connectfour_desc", ":/img/connect_four.png",
         &GameSelectionWidget::connectFourSelected},
        {"game_reversi", "game_reversi_desc", ":/img/reversi.png",
         &GameSelectionWidget::reversiSelected},
        {"game_quoridor", "game_quoridor_desc", ":/img/quoridor.png",
         &GameSelectionWidget::quoridorSelected},
        {"game_morris", "game_morris_desc", ":/img/nine_mens_morris.png",
         &GameSelectionWidget::morrisSelected},
        {"game_dotsandboxes", "game_dotsandboxes_desc", ":/img/dot_and_boxes.png",
         &GameSelectionWidget::dotsAndBoxesSelected},
    };
    for (const auto &game : games)
        cards << createGameCard(game.titleKey, game.descKey, game.image, game.signal);
    // Four cards on the first row, three on the second, until the window is
    // resized.
    reflow(MaxColumns);
    setCardWidth(CardWidth);

    // Over the foot of the page while cards are hidden below: a click
    // scrolls down to them.
    moreSign = new QPushButton(this);
    moreSign->setObjectName("homeMoreSign");
    moreSign->setFocusPolicy(Qt::NoFocus);
    moreSign->setCursor(Qt::PointingHandCursor);
    connect(moreSign, &QPushButton::clicked, this, [this] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GameSelectionWidget::updateMoreSign);
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &GameSelectionWidget::updateMoreSign);

    applyTheme(true);
    retranslateUi();
    connect(LanguageManager::instance(), &LanguageManager::languageChanged, this,
            &GameSelectionWidget::retranslateUi);
}

void GameSelectionWidget::reflow(int count)
{
    if (count == columnCount)
        return;
    columnCount = count;
    while (QLayoutItem *row = rows->takeAt(0)) {
        // The cards stay; only the rows that held them go.
        if (QLayout *inner = row->layout()) {
            while (QLayoutItem *item = inner->takeAt(0))
                delete item;
        }
        delete row;
    }
    for (int first = 0; first < cards.size(); first += count) {
        auto *row = new QHBoxLayout;
        row->setAlignment(Qt::AlignCenter);
        row->setSpacing(GridSpacing);
        for (int i = first; i < qMin(first + count, int(cards.size())); ++i)
            row->addWidget(cards[i]);
        rows->addLayout(row);
    }
}

void GameSelectionWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Room for the scroll bar is kept whether it shows or not, so that its
    // coming and going never changes the count.
    const int room = width() - 2 * PageMarginX
                     - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                            scroll->verticalScrollBar());
    const int count = qBound(1, (room + GridSpacing) / (MinCardWidth + GridSpacing), MaxColumns);
    reflow(count);
    // As wide as the row allows, but no taller than lets every row show:
    // only the picture grows with the card, the words keep their size.
    const int rowCount = (int(cards.size()) + count - 1) / count;
    const int titles = titleLabel->sizeHint().height() + subtitleLabel->sizeHint().height() + 16;
    const int roomHeight = height() - 2 * PageMarginY - titles - (rowCount - 1) * GridSpacing;
    const int words = qMax(CardHeight, cardsHeight) - ImageHeight;
    const int tallest = (roomHeight / rowCount - words) * ImageWidth / ImageHeight + 2 * CardMargin;
    const int widest = (room - (count - 1) * GridSpacing) / count;
    setCardWidth(qBound(MinCardWidth, qMin(widest, tallest), MaxCardWidth));
    updateMoreSign();
}

void GameSelectionWidget::setCardWidth(int width)
{
    if (width == currentCardWidth)
        return;
    currentCardWidth = width;
    const int imageWidth = width - 2 * CardMargin;
    const int imageHeight = imageWidth * ImageHeight / ImageWidth;
    for (QFrame *card : std::as_const(cards)) {
        card->setFixedWidth(width);
        if (auto *image = card->findChild<QLabel *>("cardImage")) {
            image->setFixedSize(imageWidth, imageHeight);
            image->setPixmap(loadCardPixmap(card->property("image").toString(), imageWidth,
                                            imageHeight, ImageRadius));
        }
    }
    fitCardHeight();
}

void GameSelectionWidget::updateMoreSign()
{
    if (!moreSign)
        return;
    const QScrollBar *bar = scroll->verticalScrollBar();
    const bool more = bar->value() < bar->maximum();
    if (more) {
        moreSign->adjustSize();
        moreSign->move((width() - moreSign->width()) / 2, height() - moreSign->height() - 8);
        moreSign->raise();
    }
    moreSign->setVisible(more);
}

QFrame *GameSelectionWidget::neighbour(QFrame *from, int key) const
{
    // Follows the cards as drawn, so that in a right-to-left layout Right
    // still moves to the card on the right.
    const QPoint origin = from->mapTo(grid, from->rect().center());
    QFrame *best = nullptr;
    int bestDistance = 0;
    for (QFrame *card : cards) {
        if (card == from)
            continue;
        const QPoint p = card->mapTo(grid, card->rect().center());
        const int dx = p.x() - origin.x();
        const int dy = p.y() - origin.y();
        int distance = -1;
        switch (key) {
        case Qt::Key_Left:
            distance = (dy == 0 && dx < 0) ? -dx : -1;
            break;
        case Qt::Key_Right:
            distance = (dy == 0 && dx > 0) ? dx : -1;
            break;
        // Between two cards as near, Down takes the left one and Up the
        // right one, so that Down then Up comes back where it started.
        case Qt::Key_Up:
            distance = dy < 0 ? -dy * 10000 + 2 * qAbs(dx) + (dx < 0) : -1;
            break;
        case Qt::Key_Down:
            distance = dy > 0 ? dy * 10000 + 2 * qAbs(dx) + (dx > 0) : -1;
            break;
        default:
            break;
        }
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = card;
            bestDistance = distance;
        }
    }
    return best;
}

bool GameSelectionWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *card = qobject_cast<QFrame *>(watched);
    if (!card || !cards.contains(card))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Only for the keyboard: a card scrolled under a pressed button would
        // move the button away before the release, and the click would be lost.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            scroll->ensureWidgetVisible(card, 0, GridSpacing);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (QFrame *next = neighbour(card, key->key()))
                next->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (auto *play = card->findChild<QPushButton *>("cardPlayBtn"))
                play->click();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QFrame *GameSelectionWidget::createGameCard(const QString &titleKey, const QString &descKey,
                                            const QString &imagePath, Signal signal)
{
    auto *card = new QFrame(grid);
    card->setObjectName("gameCard");
    card->setFixedSize(CardWidth, CardHeight);
    card->setProperty("image", imagePath);
    // The card, not its button, takes the keyboard focus: arrows move between
    // cards, Enter or Space chooses one.
    card->setFocusPolicy(Qt::StrongFocus);
    card->installEventFilter(this);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(CardMargin, CardMargin, CardMargin, CardMargin);
    layout->setSpacing(8);

    auto *image = new QLabel(card);
    image->setObjectName("cardImage");
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image, 0, Qt::AlignCenter);

    auto *title = new QLabel(card);
    title->setObjectName("cardTitle");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 0);

    auto *desc = new QLabel(card);
    desc->setObjectName("cardDesc");
    // From the top of the room left: the titles stay in line on a row
    // whatever the length of the descriptions.
    desc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    desc->setWordWrap(true);
    layout->addWidget(desc, 1);

    auto *play = new QPushButton(card);
    play->setObjectName("cardPlayBtn");
    play->setCursor(Qt::PointingHandCursor);
    play->setFocusPolicy(Qt::NoFocus);
    connect(play, &QPushButton::clicked, this, signal);
    layout->addWidget(play, 0, Qt::AlignCenter);

    card->setProperty("titleKey", titleKey);
    card->setProperty("descKey", descKey);
    return card;
}

void GameSelectionWidget::applyTheme(bool dark)
{
    const CardTheme &theme = dark ? darkCards : lightCards;
    titleLabel->setStyleSheet(theme.title);
    subtitleLabel->setStyleSheet(theme.subtitle);
    for (QFrame *card : cards) {
        card->setStyleSheet(theme.frame);
        if (auto *title = card->findChild<QLabel *>("cardTitle"))
            title->setStyleSheet(theme.cardTitle);
        if (auto *desc = card->findChild<QLabel *>("cardDesc"))
            desc->setStyleSheet(theme.cardDesc);
        if (auto *play = card->findChild<QPushButton *>("cardPlayBtn"))
            play->setStyleSheet(theme.playButton);
    }
    // Dark text on amber in both themes: 8:1.
    moreSign->setStyleSheet(QStringLiteral(
        "QPushButton#homeMoreSign { background-color: #E5A93C; color: #18181B; font-weight: 600; "
        "font-size: 12px; padding: 5px 14px; border-radius: 12px; border: none; }"));
}

void GameSelectionWidget::retranslateUi()
{
    titleLabel->setText(tr_("choose_game"));
    moreSign->setText(QStringLiteral("▾ ") + tr_("home_more_below"));
    moreSign->setAccessibleName(tr_("home_more_below"));
    updateMoreSign();
    subtitleLabel->setText(tr_("choose_game_subtitle"));
    for (QFrame *card : cards) {
        const QString titleKey = card->property("titleKey").toString();
        const QString descKey = card->property("descKey").toString();
        const QString title = LanguageManager::instance()->translate(titleKey);
        const QString desc = LanguageManager::instance()->translate(descKey);
        card->setAccessibleName(title);
        card->setAccessibleDescription(desc);
        if (auto *cardTitle = card->findChild<QLabel *>("cardTitle"))
            cardTitle->setText(title);
        if (auto *cardDesc = card->findChild<QLabel *>("cardDesc"))
            cardDesc->setText(desc);
        if (auto *play = card->findChild<QPushButton *>("cardPlayBtn")) {
            play->setText(tr_("play"));
            play->setAccessibleName(tr_("play_game").arg(title));
        }
    }
    fitCardHeight();
}

void GameSelectionWidget::fitCardHeight()
{
    // All cards as tall as the longest description needs, and never less
    // than the usual height: a squeezed card would shift its title and
    // button, and the titles of a row would no longer line up.
    const int width = currentCardWidth > 0 ? currentCardWidth : CardWidth;
    const int picture = (width - 2 * CardMargin) * ImageHeight / ImageWidth;
    int height = CardHeight - ImageHeight + picture;
    for (QFrame *card : std::as_const(cards)) {
        for (QWidget *child : card->findChildren<QWidget *>())
            child->ensurePolished();
        QLayout *layout = card->layout();
        layout->invalidate();
        height = qMax(height, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                          : layout->totalSizeHint().height());
    }
    for (QFrame *card : std::as_const(cards))
        card->setFixedHeight(height);
    // What the words need, whatever the picture's size.
    cardsHeight = height - picture + ImageHeight;
}

} // namespace Melvara
