#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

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

    QLabel *titleLabel = nullptr;
    QLabel *subtitleLabel = nullptr;
};

} // namespace Melvara
