#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QLayout>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/gameselectionwidget.h"
#include "app/languagemanager.h"

using namespace Melvara;

namespace {

QList<QFrame *> cards(GameSelectionWidget &page)
{
    // Layout order: row by row, left to right.
    QList<QFrame *> found = page.findChildren<QFrame *>("gameCard");
    std::sort(found.begin(), found.end(), [](QFrame *a, QFrame *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return found;
}

// A picture whose left, middle and right thirds (or top, middle, bottom) differ.
QImage striped(int w, int h, bool vertical)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        if (vertical)
            p.fillRect(QRect(i * w / 3, 0, w / 3 + 1, h), colours[i]);
        else
            p.fillRect(QRect(0, i * h / 3, w, h / 3 + 1), colours[i]);
    }
    return image;
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void init() { LanguageManager::instance()->setLanguage(French); }

    void eachPlayButtonEmitsOnlyItsOwnSignal_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("titleKey");
        const char *keys[] = {"game_checkers", "game_go", "game_connectfour", "game_reversi",
                              "game_quoridor", "game_morris", "game_dotsandboxes"};
        for (int i = 0; i < 7; ++i)
            QTest::newRow(keys[i]) << i << QString(keys[i]);
    }

    void eachPlayButtonEmitsOnlyItsOwnSignal()
    {
        QFETCH(int, card);
        QFETCH(QString, titleKey);
        GameSelectionWidget page;
        page.resize(1034, 650);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        const QList<QFrame *> all = cards(page);
        QCOMPARE(all.size(), 7);
        QCOMPARE(all[card]->property("titleKey").toString(), titleKey);

        QList<QSignalSpy *> spies = {
            new QSignalSpy(&page, &GameSelectionWidget::checkersSelected),
            new QSignalSpy(&page, &GameSelectionWidget::goSelected),
            new QSignalSpy(&page, &GameSelectionWidget::connectFourSelected),
            new QSignalSpy(&page, &GameSelectionWidget::reversiSelected),
            new QSignalSpy(&page, &GameSelectionWidget::quoridorSelected),
            new QSignalSpy(&page, &GameSelectionWidget::morrisSelected),
            new QSignalSpy(&page, &GameSelectionWidget::dotsAndBoxesSelected)};

        // A click on the card's picture or title does nothing.
        QTest::mouseClick(all[card]->findChild<QLabel *>("cardImage"), Qt::LeftButton);
        QTest::mouseClick(all[card], Qt::LeftButton, {}, QPoint(5, 5));
        for (auto *spy : spies)
            QCOMPARE(spy->count(), 0);

        QTest::mouseClick(all[card]->findChild<QPushButton *>("cardPlayBtn"), Qt::LeftButton);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(spies[i]->count(), i == card ? 1 : 0);
        qDeleteAll(spies);
    }

    void textsFollowTheLanguage()
    {
        GameSelectionWidget page;
        QFrame *reversi = cards(page)[3];
        QCOMPARE(page.findChild<QLabel *>("homeTitle")->text(), QString("Choisissez votre jeu"));
        QCOMPARE(reversi->findChild<QPushButton *>("cardPlayBtn")->text(), QString("Jouer"));

        LanguageManager::instance()->setLanguage(English);
        QCOMPARE(page.findChild<QLabel *>("homeTitle")->text(), QString("Choose Your Game"));
        QCOMPARE(reversi->findChild<QLabel *>("cardTitle")->text(), QString("Reversi (Othello)"));
        QCOMPARE(reversi->findChild<QLabel *>("cardDesc")->text(),
                 QString("Trap and flip opponent discs to your color on an 8x8 board. "
                         "A minute to learn, a lifetime to master!"));
        QCOMPARE(reversi->findChild<QPushButton *>("cardPlayBtn")->text(), QString("Play"));
        QCOMPARE(cards(page)[6]->findChild<QLabel *>("cardTitle")->text(), QString("Dots and Boxes"));
        // The same widgets: retranslated in place, not rebuilt.
        QCOMPARE(cards(page)[3], reversi);
    }

    // Short and long descriptions alike: the titles sit at one height on
    // every card, in every language.
    void cardTitlesLineUp()
    {
        GameSelectionWidget page;
        page.resize(1034, 650);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (Language lang : {French, English, Arabic}) {
            LanguageManager::instance()->setLanguage(lang);
            QCoreApplication::processEvents();
            QStringList tops;
            QSet<int> distinct;
            for (QFrame *card : cards(page)) {
                card->layout()->activate();
                const int top = card->findChild<QLabel *>("cardTitle")->y();
                tops << QString::number(top);
                distinct.insert(top);
            }
            QVERIFY2(distinct.size() == 1, qPrintable(tops.join(QLatin1Char(' '))));
        }
    }

    void themeToggleRestoresDarkSheets()
    {
        GameSelectionWidget page;
        auto sheets = [&] {
            QStringList all;
            for (QWidget *w : page.findChildren<QWidget *>())
                all << w->objectName() + "=" + w->styleSheet();
            return all;
        };
        const QStringList dark = sheets();
        QVERIFY(page.findChild<QLabel *>("homeTitle")->styleSheet().contains("#F4F4F5"));
        page.applyTheme(false);
        QVERIFY(sheets() != dark);
        QVERIFY(cards(page)[0]->styleSheet().contains("background-color: #FFFFFF;"));
        // A shade darker than the cards' grey: 4.5:1 on the light page.
        QCOMPARE(page.findChild<QLabel *>("homeSubtitle")->styleSheet(),
                 QString("font-size: 13px; color: #66666E; margin-bottom: 4px;"));
        page.applyTheme(true);
        QCOMPARE(sheets(), dark);
    }

    void cardPicturesComeFromTheResources()
    {
        GameSelectionWidget page;
        for (QFrame *card : cards(page)) {
            const QPixmap pixmap = card->findChild<QLabel *>("cardImage")->pixmap();
            QCOMPARE(pixmap.size(), QSize(201, 105));
            // Rounded: the corner is transparent, the centre opaque.
            const QImage image = pixmap.toImage();
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(100, 52)), 255);
        }
    }

    void cardResourcesAreStoredAtTheirLargestSize()
    {
        // As large as a card shows them on a large window, and no larger:
        // that would only cost decoding at start-up.
        for (const char *path : {":/img/dames.png", ":/img/go.png", ":/img/connect_four.png",
                                 ":/img/reversi.png", ":/img/quoridor.png",
                                 ":/img/nine_mens_morris.png", ":/img/dot_and_boxes.png"}) {
            QImageReader reader(QString::fromLatin1(path));
            QCOMPARE(reader.format(), QByteArray("png"));
            QCOMPARE(reader.size(), QSize(402, 210));
        }
    }

    void missingPictureGivesSquareGreyPlaceholder()
    {
        const QImage image = loadCardPixmap(":/img/no_such_card.png", 201, 105, 6).toImage();
        QCOMPARE(image.size(), QSize(201, 105));
        for (QPoint p : {QPoint(0, 0), QPoint(200, 104), QPoint(100, 50)})
            QCOMPARE(QColor(image.pixel(p)), QColor(40, 40, 44));
    }

    void pictureOnDiskReplacesMissingResource()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath("img"));
        QImage green(40, 21, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(dir.filePath("img/only_on_disk.png")));
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QImage image = loadCardPixmap(":/img/only_on_disk.png", 201, 105, 6).toImage();
        QDir::setCurrent(before);
        QCOMPARE(QColor(image.pixel(100, 52)), QColor(Qt::green));
    }

    void widePictureIsCutAtTheSidesTallOneAtTopAndBottom()
    {
        QTemporaryDir dir;
        // 3:1 wide: scaled to height 105 (width 315), 57 px cut off each side,
        // so the left edge lands inside the red third and the right inside the blue.
        const QString wide = dir.filePath("wide.png");
        QVERIFY(striped(300, 100, true).save(wide));
        const QImage w = loadCardPixmap(wide, 201, 105, 0).toImage();
        QCOMPARE(w.size(), QSize(201, 105));
        QCOMPARE(QColor(w.pixel(2, 52)), QColor(Qt::red));
        QCOMPARE(QColor(w.pixel(100, 52)), QColor(Qt::green));
        QCOMPARE(QColor(w.pixel(198, 52)), QColor(Qt::blue));

        // 1:3 tall: scaled to width 201, cut equally at top and bottom.
        const QString tall = dir.filePath("tall.png");
        QVERIFY(striped(100, 300, false).save(tall));
        const QImage t = loadCardPixmap(tall, 201, 105, 0).toImage();
        QCOMPARE(QColor(t.pixel(100, 0)), QColor(Qt::green));
        QCOMPARE(QColor(t.pixel(100, 104)), QColor(Qt::green));

        // A 2:1 picture cut from a 3-stripe image keeps the middle of the red stripe at x=0.
        const QImage strip = striped(603, 105, true);
        QVERIFY(strip.save(dir.filePath("strip.png")));
        const QImage s = loadCardPixmap(dir.filePath("strip.png"), 201, 105, 0).toImage();
        QCOMPARE(QColor(s.pixel(0, 50)), QColor(Qt::green));
    }
};

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
