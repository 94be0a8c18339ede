#include "app/gameselectionwidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "app/languagemanager.h"

namespace Melvara {

namespace {

constexpr int CardMargin = 12;
constexpr int ImageWidth = CardImageSize.width();
constexpr int ImageHeight = CardImageSize.height();
constexpr int ImageRadius = 6;
constexpr int CardWidth = ImageWidth + 2 * CardMargin;
constexpr int CardHeight = 260;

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
    "QFrame#gameCard:hover {  border: 1px solid #71717A;  background-color: #27272D;}",
    "font-size: 15px; font-weight: bold; color: #F4F4F5;",
    "font-size: 11px; color: #A1A1AA; line-height: 1.3;",
    "QPushButton#cardPlayBtn {  background-color: #2E2E34;  color: #F4F4F5;  font-weight: 600;  font-size: 12px;"
    "  padding: 6px 18px;  border-radius: 6px;  border: 1px solid #3F3F46;}"
    "QPushButton#cardPlayBtn:hover {  background-color: #3F3F46;  border-color: #A1A1AA;  color: #FFFFFF;}",
};

const CardTheme lightCards = {
    "font-size: 24px; font-weight: bold; color: #18181B; letter-spacing: 0.5px;",
    "font-size: 13px; color: #71717A; margin-bottom: 4px;",
    "QFrame#gameCard {  background-color: #FFFFFF;  border: 1px solid #E4E4E7;  border-radius: 12px;}"
    "QFrame#gameCard:hover {  border: 1px solid #71717A;  background-color: #FAFAFA;}",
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignCenter);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName("homeTitle");
    titleLabel->setStyleSheet("font-size: 24px; font-weight: bold; letter-spacing: 0.5px;");
    titleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel);

    subtitleLabel = new QLabel(this);
    subtitleLabel->setObjectName("homeSubtitle");
    subtitleLabel->setStyleSheet("font-size: 13px; margin-bottom: 4px;");
    subtitleLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitleLabel);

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
    // Four cards on the first row, three on the second.
    const auto addRow = [&](int first, int end) {
        auto *row = new QHBoxLayout;
        row->setAlignment(Qt::AlignCenter);
        row->setSpacing(16);
        for (int i = first; i < end; ++i)
            row->addWidget(createGameCard(games[i].titleKey, games[i].descKey, games[i].image,
                                          games[i].signal));
        layout->addLayout(row);
    };
    addRow(0, 4);
    addRow(4, int(std::size(games)));

    applyTheme(true);
    retranslateUi();
    connect(LanguageManager::instance(), &LanguageManager::languageChanged, this,
            &GameSelectionWidget::retranslateUi);
}

QFrame *GameSelectionWidget::createGameCard(const QString &titleKey, const QString &descKey,
                                            const QString &imagePath, Signal signal)
{
    auto *card = new QFrame(this);
    card->setObjectName("gameCard");
    card->setFixedSize(CardWidth, CardHeight);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(CardMargin, CardMargin, CardMargin, CardMargin);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignCenter);

    auto *image = new QLabel(card);
    image->setObjectName("cardImage");
    image->setFixedSize(ImageWidth, ImageHeight);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(loadCardPixmap(imagePath, ImageWidth, ImageHeight, ImageRadius));
    layout->addWidget(image, 0, Qt::AlignCenter);

    auto *title = new QLabel(card);
    title->setObjectName("cardTitle");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 0);

    auto *desc = new QLabel(card);
    desc->setObjectName("cardDesc");
    desc->setAlignment(Qt::AlignCenter);
    desc->setWordWrap(true);
    layout->addWidget(desc, 1);

    auto *play = new QPushButton(card);
    play->setObjectName("cardPlayBtn");
    play->setCursor(Qt::PointingHandCursor);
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
    const auto cards = findChildren<QFrame *>("gameCard");
    for (QFrame *card : cards) {
        card->setStyleSheet(theme.frame);
        if (auto *title = card->findChild<QLabel *>("cardTitle"))
            title->setStyleSheet(theme.cardTitle);
        if (auto *desc = card->findChild<QLabel *>("cardDesc"))
            desc->setStyleSheet(theme.cardDesc);
        if (auto *play = card->findChild<QPushButton *>("cardPlayBtn"))
            play->setStyleSheet(theme.playButton);
    }
}

void GameSelectionWidget::retranslateUi()
{
    titleLabel->setText(tr_("choose_game"));
    subtitleLabel->setText(tr_("choose_game_subtitle"));
    const auto cards = findChildren<QFrame *>("gameCard");
    for (QFrame *card : cards) {
        const QString titleKey = card->property("titleKey").toString();
        const QString descKey = card->property("descKey").toString();
        if (auto *title = card->findChild<QLabel *>("cardTitle"))
            title->setText(LanguageManager::instance()->translate(titleKey));
        if (auto *desc = card->findChild<QLabel *>("cardDesc"))
            desc->setText(LanguageManager::instance()->translate(descKey));
        if (auto *play = card->findChild<QPushButton *>("cardPlayBtn"))
            play->setText(tr_("play"));
    }
}

} // namespace Melvara
