#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Melvara {

// Size of the picture on each home page card; the card images are stored at it.
inline constexpr QSize CardImageSize(201, 105);

// The card picture at exactly width x height with rounded corners; a grey
// placeholder when the image can be found neither in the resources nor on disk.
QPixmap loadCardPixmap(const QString &path, int width, int height, int radius);

// The home page: a title, a subtitle and one card per game.
class GameSelectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GameSelectionWidget(QWidget *parent = nullptr);

    void applyTheme(bool dark);
    void retranslateUi();

    // Cards per row for the page's present width: four when they fit, fewer
    // on a narrow window.
    int columns() const { return columnCount; }
    // The width of every card: it grows with the window.
    int cardWidth() const { return currentCardWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void checkersSelected();
    void goSelected();
    void connectFourSelected();
    void reversiSelected();
    void quoridorSelected();
    void morrisSelected();
    void dotsAndBoxesSelected();

private:
    using Signal = void (GameSelectionWidget::*)();
    QFrame *createGameCard(const QString &titleKey, const QString &descKey,
                           const QString &imagePath, Signal signal);

    void fitCardHeight();
    // Every card (and its picture) at `width`.
    void setCardWidth(int width);
    // Shows the sign below the cards while more of the page is hidden there.
    void updateMoreSign();
    // Lays the cards out in rows of `count`, the last one centred.
    void reflow(int count);
    // The card drawn next to `from` in the arrow key's direction, or none.
    QFrame *neighbour(QFrame *from, int key) const;

    QLabel *titleLabel = nullptr;
    QLabel *subtitleLabel = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *grid = nullptr;
    QVBoxLayout *rows = nullptr;
    QList<QFrame *> cards;
    QPushButton *moreSign = nullptr;
    int columnCount = 0;
    int currentCardWidth = 0;
    // A card's height at the usual picture size, for the words it holds.
    int cardsHeight = 0;
};

} // namespace Melvara
