#include <QtTest>

#include <QPainter>

#include <climits>

#include "gofixtures.h"
#include "go/goboardwidget.h"
#include "boardkit/boardkit.h"
#include "imagecompare.h"

using namespace Melvara::Go;

namespace Melvara::Go {
// Reaches the uncached paint, the reference for the cached one.
class GoBoardWidgetTestAccess
{
public:
    static void paintDirect(const GoBoardWidget &view, QPainter &p) { view.paintDirect(p); }
    static int spriteCount(const GoBoardWidget &view) { return view.m_cache.spriteCount(); }
};
} // namespace Melvara::Go
using GoFixtures::boardFrom;

namespace {

QColor pixelAt(QWidget &w, const QPointF &pos)
{
    return w.grab().toImage().pixelColor(pos.toPoint());
}

QPoint at(const GoBoardWidget &w, int row, int col)
{
    return w.intersection(row, col).toPoint();
}

// Ink of a label: the pixels of a rectangle clearly darker than the wood.
QList<bool> inkIn(const QImage &image, const QRect &rect)
{
    QList<bool> ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink.append(image.pixelColor(x, y).red() < 130);
    }
    return ink;
}

// Ink of one text drawn alone, centred in the same rectangle moved by
// `shift` whole pixels, on the wood's colour there (so that its edge pixels
// count as ink as the board's do), in the view's label font.
QList<bool> inkOf(const QString &text, const QFont &base, const QRectF &rect, const QColor &wood,
                  const QPoint &shift)
{
    const QRect area = rect.toAlignedRect();
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(wood);
    QPainter painter(&image);
    painter.translate(-area.topLeft() + shift);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = base;
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(80, 55, 30));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.end();
    return inkIn(image, image.rect());
}

// Pixels where two ink masks differ.
int mismatch(const QList<bool> &a, const QList<bool> &b)
{
    int count = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        count += a.at(i) != b.at(i);
    return count;
}

// Which of the candidate texts the ink in rect shows: the closest drawing.
QString readLabel(const QImage &image, const QRectF &rect, const QStringList &candidates,
                  const QFont &font)
{
    const QList<bool> ink = inkIn(image, rect.toAlignedRect());
    QString best;
    int bestMismatch = INT_MAX;
    for (const QString &text : candidates) {
        // Glyphs may land a pixel apart from one raster to another.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int m = mismatch(ink, inkOf(text, font, rect,
                                                  image.pixelColor(rect.toAlignedRect().topLeft()),
                                                  QPoint(dx, dy)));
                if (m < bestMismatch) {
                    bestMismatch = m;
                    best = text;
                }
            }
        }
    }
    return best;
}

} // namespace

class TstGoView : public QObject
{
    Q_OBJECT

private:
    GoBoardWidget *view = nullptr;

private slots:
    void initTestCase() { Melvara::BoardKit::setAnimationsEnabled(false); }

    void init()
    {
        view = new GoBoardWidget;
        view->resize(500, 500);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    void cleanup()
    {
        delete view;
        view = nullptr;
    }

    void geometry()
    {
        QCOMPARE(view->boardRect(), QRectF(20, 20, 460, 460));
        // The outer lines 46 inside the square leave the coordinates' band
        // clear of stones on them.
        QCOMPARE(view->spacing(), 46.0);
        QVERIFY(qAbs(view->stoneRadius() - 20.24) < 0.001);
        QCOMPARE(view->intersection(0, 0), QPointF(66, 66));
        QCOMPARE(view->intersection(8, 8), QPointF(434, 434));

        view->resize(700, 500);   // centred in the wider widget
        QCOMPARE(view->boardRect(), QRectF(120, 20, 460, 460));
        view->resize(200, 150);   // never below 240 pixels
        QCOMPARE(view->boardRect(), QRectF(-20, -45, 240, 240));
    }

    void hitRadius_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<Point>("expected");
        const double d = 46;
        QTest::newRow("on (0,0)") << QPointF(66, 66) << true << Point{0, 0};
        QTest::newRow("0.47 spacing right") << QPointF(66 + 0.47 * d, 66) << true << Point{0, 0};
        QTest::newRow("0.47 spacing up-left")
            << QPointF(434 - 0.47 * d / std::sqrt(2.0), 434 - 0.47 * d / std::sqrt(2.0)) << true
            << Point{8, 8};
        QTest::newRow("0.5 spacing: between") << QPointF(66 + 0.5 * d, 66) << false << Point{};
        QTest::newRow("centre of a square") << QPointF(66 + 0.5 * d, 66 + 0.5 * d) << false << Point{};
        QTest::newRow("outside the board") << QPointF(5, 5) << false << Point{};
        QTest::newRow("bottom row") << QPointF(66 + 3 * d, 434 + 10) << true << Point{8, 3};
    }
    void hitRadius()
    {
        QFETCH(QPointF, pos);
        QFETCH(bool, hit);
        QFETCH(Point, expected);
        const OptionalPoint p = view->pointAt(pos);
        QCOMPARE(bool(p), hit);
        if (hit)
            QCOMPARE(*p, expected);
    }

    void clickEmitsThePoint_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("(0,0) exactly") << QPoint(66, 66) << 0 << 0;
        QTest::newRow("22 px right of (0,0)") << QPoint(88, 66) << 0 << 0;
        QTest::newRow("(8,8)") << QPoint(434, 434) << 8 << 8;
        QTest::newRow("near (2,7)") << QPoint(402, 150) << 2 << 7;
    }
    void clickEmitsThePoint()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, row);
        QFETCH(int, col);
        QSignalSpy spy(view, &GoBoardWidget::pointClicked);
        QTest::mouseClick(view, Qt::LeftButton, {}, pos);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Point>(), (Point{row, col}));
    }

    void clicksThatEmitNothing()
    {
        QSignalSpy spy(view, &GoBoardWidget::pointClicked);
        view->setBoard(boardFrom({"X........", ".........", ".........", ".........", ".........",
                                  ".........", ".........", ".........", "........O"}));
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(89, 66));   // 23 px: between lines
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 0, 0));   // black stone
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 8, 8));   // white stone
        QTest::mouseClick(view, Qt::RightButton, {}, at(*view, 4, 4));
        QTest::mouseClick(view, Qt::MiddleButton, {}, at(*view, 4, 4));
        view->setInteractive(false);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 4, 4));
        QCOMPARE(spy.count(), 0);

        view->setInteractive(true);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 4, 4));
        QCOMPARE(spy.count(), 1);
    }

    void paintsBoardAndStones()
    {
        view->setBoard(boardFrom({"X........", ".........", ".........", ".........", ".........",
                                  ".........", ".........", ".........", "........O"}));
        const QImage image = view->grab().toImage();
        // Wood near the top-left corner of the board square, between two
        // numbers: close to (226, 185, 120).
        const QColor wood = image.pixelColor(30, 89);
        QVERIFY2(qAbs(wood.red() - 226) < 10 && qAbs(wood.green() - 185) < 12
                     && qAbs(wood.blue() - 120) < 15,
                 qPrintable(wood.name()));
        // The black stone's body is dark, the white stone's light, both shaded
        // with the light from the top left.
        const QColor black = image.pixelColor(66 + 6, 66 + 6);
        QVERIFY2(black.red() < 60 && black.green() < 60 && black.blue() < 60, qPrintable(black.name()));
        const QColor blackHighlight = image.pixelColor(66 - 7, 66 - 7);
        QVERIFY(blackHighlight.red() > black.red());
        const QColor white = image.pixelColor(434 - 5, 434 - 5);
        QVERIFY2(white.red() > 225 && white.green() > 225, qPrintable(white.name()));
        // Star point at (2,2), plain wood beside it.
        QVERIFY(image.pixelColor(at(*view, 2, 2) + QPoint(2, 1)).red() < 90);
        QVERIFY(image.pixelColor(at(*view, 2, 2) + QPoint(8, 8)).red() > 180);
        // The drop shadow below the board, outside the wood.
        const QColor shadow = image.pixelColor(250, 484);
        const QColor outside = image.pixelColor(250, 495);
        QVERIFY2(shadow.lightness() < outside.lightness() - 40,
                 qPrintable(shadow.name() + " " + outside.name()));
    }

    void coordinateLabels()
    {
        // Empty board: no stone shadow reaches the labels.
        const QImage image = view->grab().toImage();
        const QRectF square = view->boardRect();
        QStringList letters;
        for (QChar c = QLatin1Char('A'); c <= QLatin1Char('T'); c = QChar(c.unicode() + 1))
            letters.append(QString(c));
        QStringList numbers;
        for (int n = 1; n <= 19; ++n)
            numbers.append(QString::number(n));

        QString columns;
        QStringList rows;
        for (int i = 0; i < 9; ++i) {
            const QRectF letterRect(view->intersection(0, i).x() - 10, square.y() + 6, 20, 16);
            columns += readLabel(image, letterRect, letters, view->font());
            const QRectF numberRect(square.x() + 6, view->intersection(i, 0).y() - 8, 16, 16);
            rows.append(readLabel(image, numberRect, numbers, view->font()));
        }
        QCOMPARE(columns, QStringLiteral("ABCDEFGHJ"));
        QCOMPARE(rows.join(QLatin1Char(' ')), QStringLiteral("9 8 7 6 5 4 3 2 1"));
    }

    // Stones on the edge lines leave every coordinate pixel as it was, at
    // the smallest, the preferred and a large size.
    void labelsClearOfEdgeStones_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("minimum") << QSize(360, 360);
        QTest::newRow("preferred") << QSize(520, 520);
        QTest::newRow("large") << QSize(960, 900);
    }
    void labelsClearOfEdgeStones()
    {
        QFETCH(QSize, size);
        GoBoardWidget goban;
        goban.resize(size);
        goban.setInteractive(false);
        const QImage empty = renderView(goban, 1.0);
        GoBoard edges(9);
        for (int i = 0; i < 9; ++i) {
            edges.setCell(Point{0, i}, i % 2 ? White : Black);
            edges.setCell(Point{i, 0}, i % 2 ? Black : White);
        }
        goban.setBoard(edges);
        const QImage stones = renderView(goban, 1.0);

        // Ink: the dark pixels on the wood above the top line and left of
        // the first one, where the labels are.
        const QPointF corner = goban.intersection(0, 0);
        const QRectF square = goban.boardRect();
        int ink = 0;
        for (int y = int(square.top()) + 5; y < int(corner.y()) - 2; ++y) {
            for (int x = int(square.left()) + 5; x < int(square.right()) - 5; ++x) {
                if (empty.pixelColor(x, y).red() > 150)
                    continue;
                ++ink;
                QVERIFY2(empty.pixel(x, y) == stones.pixel(x, y),
                         qPrintable(QStringLiteral("label pixel %1,%2 covered").arg(x).arg(y)));
            }
        }
        for (int x = int(square.left()) + 5; x < int(corner.x()) - 2; ++x) {
            for (int y = int(corner.y()) - 2; y < int(square.bottom()) - 5; ++y) {
                if (empty.pixelColor(x, y).red() > 150)
                    continue;
                ++ink;
                QVERIFY2(empty.pixel(x, y) == stones.pixel(x, y),
                         qPrintable(QStringLiteral("label pixel %1,%2 covered").arg(x).arg(y)));
            }
        }
        QVERIFY2(ink > 150, qPrintable(QString::number(ink)));
    }

    void ringMarksTheLastStone()
    {
        view->setBoard(boardFrom({".........", ".........", ".........", ".........", "....X....",
                                  ".........", "......O..", ".........", "........."}));
        const double ring = 0.45 * view->stoneRadius();
        const QPointF onBlackRing = view->intersection(4, 4) + QPointF(ring, 0);
        const QPointF onWhiteRing = view->intersection(6, 6) + QPointF(ring, 0);

        const QColor plainBlack = pixelAt(*view, onBlackRing);
        QVERIFY(plainBlack.red() < 80);

        view->setLastMove(Point{4, 4});
        const QColor gold = pixelAt(*view, onBlackRing);
        QVERIFY2(gold.red() > 180 && gold.green() > 120 && gold.blue() < 110, qPrintable(gold.name()));

        view->setLastMove(Point{6, 6});
        const QColor red = pixelAt(*view, onWhiteRing);
        QVERIFY2(red.red() > 180 && red.green() < 120, qPrintable(red.name()));
        QCOMPARE(pixelAt(*view, onBlackRing), plainBlack);

        view->setLastMove(std::nullopt);   // after a pass
        QVERIFY(pixelAt(*view, onWhiteRing).green() > 180);
    }

    void hoverStone()
    {
        view->setBoard(boardFrom({".........", ".........", ".........", "...O.....", ".........",
                                  ".........", ".........", ".........", "........."}));
        // A spot inside the stone's disc, off the grid lines.
        const QPoint offset(8, 8);
        const QColor bare = pixelAt(*view, at(*view, 5, 5) + offset);

        QTest::mouseMove(view, at(*view, 5, 5));
        QCOMPARE(view->hoverPoint(), OptionalPoint(Point{5, 5}));
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        const QColor hovered = pixelAt(*view, at(*view, 5, 5) + offset);
        QVERIFY2(hovered.red() < bare.red() - 50, qPrintable(hovered.name()));   // translucent black
        QVERIFY(hovered.red() > 60);                                              // but not opaque

        view->setCurrentPlayer(White);
        const QColor whiteHover = pixelAt(*view, at(*view, 5, 5) + offset);
        QVERIFY2(whiteHover.red() > hovered.red() + 80 && whiteHover.blue() > bare.blue() + 30,
                 qPrintable(whiteHover.name()));

        view->setInteractive(false);
        QCOMPARE(pixelAt(*view, at(*view, 5, 5) + offset), bare);

        // Over a stone: the point is tracked, but nothing is drawn and no hand.
        view->setInteractive(true);
        const QColor stone = pixelAt(*view, at(*view, 3, 3) + offset);
        QTest::mouseMove(view, at(*view, 3, 3));
        QCOMPARE(view->hoverPoint(), OptionalPoint(Point{3, 3}));
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(pixelAt(*view, at(*view, 3, 3) + offset), stone);

        // Between intersections nothing is hovered.
        QTest::mouseMove(view, at(*view, 5, 5) + QPoint(25, 25));
        QVERIFY(!view->hoverPoint());

        QTest::mouseMove(view, at(*view, 5, 5));
        QVERIFY(view->hoverPoint());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        QVERIFY(!view->hoverPoint());
        QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(pixelAt(*view, at(*view, 5, 5) + offset), bare);
    }

    void pictureAtThePreferredSizeUnchanged()
    {
        GoBoardWidget goban;
        goban.resize(goban.sizeHint());
        goban.setBoard(boardFrom({"X........", "..O......", "...X.....", "....XO...", "...OX....",
                                  ".........", "......O..", ".........", "X.......O"}));
        goban.setLastMove(Point{4, 4});
        const QImage before(QStringLiteral(GO_TEST_DATA "/goboard_520.png"));
        QVERIFY(!before.isNull());
        const ImageDifference d = compareImages(before, renderView(goban, 1.0));
        QVERIFY(d.sizesMatch);
        QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
    }

    void everythingGrowsTogether()
    {
        // Twice the preferred size draws the preferred picture at twice the scale.
        GoBoardWidget small;
        GoBoardWidget large;
        small.resize(520, 520);
        large.resize(1040, 1040);
        for (GoBoardWidget *g : {&small, &large}) {
            g->setBoard(boardFrom({".........", "..O......", "...X.....", ".........", "....X....",
                                   ".........", "......O..", ".........", "........."}));
            g->setLastMove(Point{6, 6});
        }
        QCOMPARE(large.scale(), 2.0);
        QCOMPARE(large.boardRect(), QRectF(40, 40, 960, 960));
        QCOMPARE(large.intersection(0, 0), QPointF(132, 132));
        QCOMPARE(large.pointAt(QPointF(132 + 0.47 * large.spacing(), 132)), OptionalPoint(Point{0, 0}));
        const ImageDifference d = compareImages(renderView(small, 2.0), renderView(large, 1.0));
        QVERIFY(d.sizesMatch);
        // Text hinting differs a little between the two; shapes must not.
        QVERIFY2(d.pixelsOver1 <= d.pixels / 200, qPrintable(d.describe()));
    }

    // Counting: stones stand for their groups, empty points do nothing;
    // dead stones are faded and crossed, territory shows as squares.
    void countingMode()
    {
        const QStringList rows{"...X.O...", "...X.O...", "...X.O...", "...X.O...", ".O.X.O...",
                               "...X.O...", "...X.O...", "...X.O...", "...X.O..."};
        const GoBoard board = boardFrom(rows);
        view->setBoard(board);
        const QImage before = view->grab().toImage();
        const GoCounting count = GoCounting::proposed(board, 0, 0, 5.5);
        view->setCounting(count);
        QVERIFY(view->isCounting());
        QSignalSpy spy(view, &GoBoardWidget::pointClicked);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 0, 0));   // empty: nothing
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 4, 1));   // B5
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Point>(), (Point{4, 1}));
        view->setCursorPoint(Point{2, 5});
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).value<Point>(), (Point{2, 5}));

        const QImage image = view->grab().toImage();
        // A white territory square at H1: light, rimmed dark, on the wood.
        const QPoint h1 = at(*view, 8, 7);
        QVERIFY(image.pixelColor(h1).lightness() > 230);
        QVERIFY(before.pixelColor(h1 + QPoint(9, 9)) == image.pixelColor(h1 + QPoint(9, 9)));
        // A black one at A9, dark.
        QVERIFY(image.pixelColor(at(*view, 0, 0)).lightness() < 40);
        // The dead stone: its crossed centre is dark red, not white.
        const QColor cross = image.pixelColor(at(*view, 4, 1) + QPoint(5, 5));
        QVERIFY2(cross.red() > cross.green() + 40, qPrintable(cross.name()));
        // The neutral column between the walls stays bare wood.
        QCOMPARE(image.pixelColor(at(*view, 4, 4) + QPoint(6, 6)),
                 before.pixelColor(at(*view, 4, 4) + QPoint(6, 6)));
        if (qEnvironmentVariableIsSet("GO_VIEW_GRAB")) {
            view->resize(850, 640);
            view->grab().save(qEnvironmentVariable("GO_VIEW_GRAB"));
        }

        // What a screen reader hears, from the catalogue's keys.
        Melvara::BoardKit::setTranslator([](const char *key) {
            return QString::fromUtf8(key) + QStringLiteral(" %1 %2");
        });
        const QString said = view->countingDescription();
        Melvara::BoardKit::setTranslator(nullptr);
        QVERIFY2(said.contains(QStringLiteral("go_count_dead_list B5")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("go_count_territory_black 27 A9, B9")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("go_count_territory_white 27 G9")), qPrintable(said));

        view->setCounting(std::nullopt);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 4, 1));   // a stone again: nothing
        QCOMPARE(spy.count(), 2);
        QVERIFY(view->countingDescription().isEmpty());
    }

    void keyboardCursor()
    {
        Melvara::BoardKit::setTranslator([](const char *key) { return QString::fromLatin1(key) + " %1"; });
        QSignalSpy spy(view, &GoBoardWidget::pointClicked);
        view->setBoard(boardFrom({".........", ".........", ".........", ".........", "....X....",
                                  ".........", ".........", ".........", "........."}));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(view->cursorPoint(), (Point{4, 4}));
        QCOMPARE(view->cursorText(), QStringLiteral("go_point_black E5"));
        QTest::keyClick(view, Qt::Key_Return);   // occupied: nothing
        QCOMPARE(spy.count(), 0);

        // Arrows move and stop at the edges; Home and End go to the row's ends.
        struct Step { Qt::Key key; int presses; Point at; };
        const Step steps[] = {{Qt::Key_Up, 6, {0, 4}}, {Qt::Key_Left, 1, {0, 3}},
                              {Qt::Key_End, 1, {0, 8}}, {Qt::Key_Down, 10, {8, 8}},
                              {Qt::Key_Home, 1, {8, 0}}, {Qt::Key_Right, 2, {8, 2}}};
        for (const Step &step : steps) {
            for (int i = 0; i < step.presses; ++i)
                QTest::keyClick(view, step.key);
            QCOMPARE(view->cursorPoint(), step.at);
        }
        QCOMPARE(view->cursorText(), QStringLiteral("go_point_legal C1"));
        QTest::keyClick(view, Qt::Key_Enter);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Point>(), (Point{8, 2}));

        // Refused while the view takes no input, and a ko point is told as such.
        view->setInteractive(false);
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
        view->setKoPoint(Point{8, 2});
        QCOMPARE(view->cursorText(), QStringLiteral("go_point_illegal C1"));
        Melvara::BoardKit::setTranslator(nullptr);
    }

    void cursorAndHintMarks()
    {
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        // The cursor shows once keys are used: there and back to (4, 4).
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Left);
        const double reach = view->stoneRadius() + 7;
        const QRect around = QRectF(view->intersection(4, 4) - QPointF(reach, reach),
                                    QSizeF(2 * reach, 2 * reach)).toRect();
        // Dark and white pixels of the cursor's two rings around the point.
        auto contrast = [&](const QImage &image) {
            int count = 0;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    count += image.pixelColor(x, y).lightness() < 50 || image.pixelColor(x, y).lightness() > 240;
            return count;
        };
        const QImage focused = view->grab().toImage();
        view->clearFocus();
        QTRY_VERIFY(!view->hasFocus());
        const QImage unfocused = view->grab().toImage();
        // Only with focus.
        QVERIFY2(contrast(focused) > contrast(unfocused) + 200,
                 qPrintable(QStringLiteral("%1 %2").arg(contrast(focused)).arg(contrast(unfocused))));

        const QPoint hintAt = at(*view, 2, 6) + QPoint(3, 3);
        const QColor wood = unfocused.pixelColor(hintAt);
        view->setHint(Point{2, 6});
        const QColor hinted = view->grab().toImage().pixelColor(hintAt);
        // Violet, the hint colour of every board.
        QVERIFY2(hinted.blue() > hinted.green() + 60 && hinted.red() > hinted.green() + 20,
                 qPrintable(hinted.name()));
        view->setHint(std::nullopt);
        QCOMPARE(view->grab().toImage().pixelColor(hintAt), wood);
    }

    void newStoneSettlesAndEndsAsTheStillPicture()
    {
        Melvara::BoardKit::setAnimationsEnabled(true);
        const GoBoard before = boardFrom({".........", ".........", "..X......", ".........",
                                          "....O....", ".........", ".........", ".........",
                                          "........."});
        GoBoard after = before;
        after.setCell(Point{4, 5}, Black);
        view->setBoard(before);
        QVERIFY(!view->isAnimating());   // two stones at once: no settling
        view->setBoard(after);
        QVERIFY(view->isAnimating());
        // A click meanwhile only ends it.
        QSignalSpy spy(view, &GoBoardWidget::pointClicked);
        QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 0, 0));
        QVERIFY(!view->isAnimating());
        QCOMPARE(spy.count(), 0);

        // Undone while settling: the true board at once.
        view->setBoard(before);
        view->setBoard(after);
        QVERIFY(view->isAnimating());
        view->setBoard(before);
        QVERIFY(!view->isAnimating());

        view->setBoard(after);
        QTRY_VERIFY(!view->isAnimating());
        Melvara::BoardKit::setAnimationsEnabled(false);
        view->clearFocus();   // the keyboard cursor is no part of the position
        GoBoardWidget still;
        still.resize(view->size());
        still.setBoard(after);
        const ImageDifference d = compareImages(renderView(still, 1.0), renderView(*view, 1.0));
        QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
    }

    void setBoardCopiesItsSize()
    {
        GoBoard small(5);
        small.setCell(Point{0, 0}, Black);
        view->setBoard(small);
        QCOMPARE(view->board().size(), 5);
        QCOMPARE(view->spacing(), (460.0 - 92.0) / 4);
        QCOMPARE(view->pointAt(view->intersection(4, 4)), OptionalPoint(Point{4, 4}));
        small.setCell(Point{1, 1}, White);   // the view holds its own copy
        QCOMPARE(view->board().cell(1, 1), Empty);
    }

    void cachedPaintMatchesDirect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("boardSize");
        QTest::newRow("520x520") << QSize(520, 520) << 1.0 << 9;
        // Intersections off the pixel grid, so sprites need sub-pixel offsets.
        QTest::newRow("537x511") << QSize(537, 511) << 1.0 << 9;
        QTest::newRow("537x511 at 2x") << QSize(537, 511) << 2.0 << 9;
        QTest::newRow("13x13 at 555x555") << QSize(555, 555) << 1.0 << 13;
    }

    void cachedPaintMatchesDirect()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(int, boardSize);
        GoBoardWidget busy;
        busy.resize(size);
        GoBoard board(boardSize);
        for (int row = 0; row < boardSize; ++row)
            for (int col = 0; col < boardSize; ++col)
                if ((row * 7 + col * 3) % 5 < 3)
                    board.setCell(Point{row, col}, (row + col) % 3 ? Black : White);
        busy.setBoard(board);
        busy.setLastMove(Point{3, 3});
        busy.setCurrentPlayer(White);
        QCOMPARE(board.cell(2, 3), Empty);
        QMouseEvent move(QEvent::MouseMove, busy.intersection(2, 3), QPointF(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&busy, &move);
        QCOMPARE(busy.hoverPoint(), OptionalPoint(Point{2, 3}));

        const QImage reference = renderView(busy, ratio, [&](QPainter &p) {
            GoBoardWidgetTestAccess::paintDirect(busy, p);
        });
        const QImage cached = renderView(busy, ratio);
        QVERIFY(GoBoardWidgetTestAccess::spriteCount(busy) > 0);
        // Twice: the second paint comes wholly from the caches.
        const QImage again = renderView(busy, ratio);
        for (const QImage &image : {cached, again}) {
            const ImageDifference d = compareImages(reference, image);
            QVERIFY(d.sizesMatch);
            QVERIFY2(d.maxChannel <= 3 && d.pixelsOver1 <= d.pixels / 1000, qPrintable(d.describe()));
        }
        // And the comparison sees a real change: the preview gone.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&busy, &leave);
        QVERIFY(compareImages(reference, renderView(busy, ratio)).maxChannel > 40);
    }
};

QTEST_MAIN(TstGoView)
#include "tst_go_view.moc"
