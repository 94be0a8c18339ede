// What every board view shares in how it looks: a keyboard cursor that only
// keys bring up, marks kept inside the board's frame, pieces and holes that
// stand out from what lies behind them, and coordinates where they belong,
// turning with the board, clear of pieces and readable.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/languagemanager.h"
#include "boardkit/boardkit.h"
#include "checkers/checkerswidget.h"
#include "connectfour/connectfourwidget.h"
#include "contrast.h"
#include "dotsandboxes/dotsandboxeswidget.h"
#include "go/goboardwidget.h"
#include "imagecompare.h"
#include "labelreader.h"
#include "mainwindowaccess.h"
#include "morris/morriswidget.h"
#include "quoridor/quoridorwidget.h"
#include "reversi/reversiwidget.h"

using namespace Melvara;

namespace {

// The two themes' window backgrounds: the views paint on either.
const QColor DarkWindow(0x14, 0x14, 0x16);
const QColor LightWindow(0xF4, 0xF4, 0xF6);

// Renders with no flags, so neither the widget's window background nor its child widgets are
// drawn. Wherever the view itself paints nothing, the given background shows through unchanged,
// which lets a test choose the theme behind a board or recognise bare pixels by their colour.
QImage paintOver(QWidget &view, const QColor &background)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Sent straight to the view, so it has been handled when this returns and does not depend on where
// the real pointer is. No button is held: this is hovering, not dragging.
void moveMouse(QWidget &view, const QPointF &at)
{
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}

// The darkest pixel on a circle of radius r round c, over a few angles.
QColor darkestOnCircle(const QImage &image, const QPointF &c, double from, double to)
{
    // White is the lightest start, so the first darker pixel replaces it. Sixteen angles, 22.5
    // degrees apart, are tried at every half pixel of radius from one bound to the other; the
    // whole ring must lie inside the image.
    QColor darkest(255, 255, 255);
    for (double r = from; r <= to; r += 0.5) {
        for (int a = 0; a < 16; ++a) {
            const double t = a * M_PI / 8;
            const QPoint p = (c + QPointF(std::cos(t), std::sin(t)) * r).toPoint();
            const QColor here = image.pixelColor(p);
            if (luminance(here) < luminance(darkest))
                darkest = here;
        }
    }
    return darkest;
}

// The values index GameNames and are what the loops from 0 to 6 pass as the game, so a new game
// has to be added to both lists in the same place.
enum Game { CheckersGame, GoGame, ConnectFourGame, ReversiGame, QuoridorGame, MorrisGame, DotsGame };
const char *const GameNames[] = {"checkers", "go",    "connect four",  "reversi",
                                 "quoridor", "morris", "dots and boxes"};

std::unique_ptr<QWidget> makeView(int game)
{
    switch (game) {
    case CheckersGame: {
        auto view = std::make_unique<Checkers::CheckersWidget>();
        Checkers::CheckersBoard empty;
        empty.clear();
        view->setBoard(empty);   // pieces would cover parts of the numbers' boxes
        return view;
    }
    case GoGame: return std::make_unique<Go::GoBoardWidget>();
    case ConnectFourGame: return std::make_unique<ConnectFour::ConnectFourWidget>();
    case ReversiGame: return std::make_unique<Reversi::ReversiWidget>();
    case QuoridorGame: return std::make_unique<Quoridor::QuoridorWidget>();
    case MorrisGame: return std::make_unique<Morris::MorrisWidget>();
    default: return std::make_unique<DotsAndBoxes::DotsAndBoxesWidget>();
    }
}

// Does nothing for the games whose views are not turned here, so a test can call it for any game
// without asking first.
void setTurned(QWidget &view, int game, bool turned)
{
    if (game == CheckersGame)
        static_cast<Checkers::CheckersWidget &>(view).setTurned(turned);
    else if (game == QuoridorGame)
        static_cast<Quoridor::QuoridorWidget &>(view).setTurned(turned);
}

// One coordinate as it should stand: its text and the box it is written
// in, in screen order.
using LabelReader::Label;

// The labels' order matters: the expected text and the text read from the picture are both joined
// in it. One size and one colour serve all the labels of a view.
struct Coordinates
{
    std::vector<Label> labels;
    double pixelSize = 0;   // of the bold text
    QColor colour;
    QStringList candidates() const
    {
        QStringList all;
        for (const Label &l : labels)
            if (!all.contains(l.text))
                all.append(l.text);
        return all;
    }
};

QString letter(int i)
{
    return QString(QChar('a' + i));
}

// Where each view writes its coordinates, worked out from its geometry: top
// and left of the board, below Connect Four's holes, in the top left corner
// of each dark square of Checkers. Turned boards list theirs reversed.
Coordinates coordinatesOf(int game, QWidget &widget, bool turned)
{
    // Offsets, text sizes and colours are written out here rather than asked of the view; only the
    // board's rectangle, scale and cell positions come from it. A view that moves, resizes or
    // recolours its coordinates therefore needs the same change here. The view must have its final
    // size before this is called.
    Coordinates c;
    auto add = [&](const QRectF &box, const QString &text,
                   Qt::Alignment align = Qt::AlignCenter) { c.labels.push_back({box, text, align}); };
    switch (game) {
    case CheckersGame: {
        const QRectF b = static_cast<Checkers::CheckersWidget &>(widget).boardRect();
        const double q = b.width() / 8;
        c.pixelSize = 0.16 * q;
        c.colour = QColor(250, 240, 220);
        // Row by row on the screen: 32 down to 1, or turned 1 up to 32.
        int n = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if ((row + col) % 2 == 1) {
                    // Counted before use, so n runs from 1 to 32. The square at row 0, column 1 is
                    // the first and reads 33 - 1 = 32; the one at row 5, column 6 is the 24th and
                    // reads 9, or 24 when turned.
                    ++n;
                    add(QRectF(b.x() + (col + 0.04) * q, b.y() + row * q, 0.5 * q, 0.3 * q),
                        QString::number(turned ? n : 33 - n), Qt::AlignLeft | Qt::AlignTop);
                }
        break;
    }
    case GoGame: {
        auto &v = static_cast<Go::GoBoardWidget &>(widget);
        const double s = v.scale();
        const QRectF square = v.boardRect();
        c.pixelSize = 12 * s;
        c.colour = QColor(80, 55, 30);
        for (int i = 0; i < 9; ++i) {
            // The letters skip I, as is usual on Go boards, so the ninth column is J and the plain
            // letter helper would not do. Each box is centred on its line by the intersection's
            // own position.
            add(QRectF(v.intersection(0, i).x() - 10 * s, square.y() + 6 * s, 20 * s, 16 * s),
                QString(QLatin1Char("ABCDEFGHJ"[i])));
            // Row 0 is at the top and reads 9, so the corner point at row 0, column 0 is A9.
            add(QRectF(square.x() + 6 * s, v.intersection(i, 0).y() - 8 * s, 16 * s, 16 * s),
                QString::number(9 - i));
        }
        break;
    }
    case ConnectFourGame: {
        auto &v = static_cast<ConnectFour::ConnectFourWidget &>(widget);
        const QRectF b = v.boardRect();
        const double s = v.scale();
        const double cw = b.width() / 7;
        const double ch = b.height() / 6;
        c.pixelSize = 11 * s;
        c.colour = Qt::white;
        // From the holes' rims down to the frame's.
        const double top = v.cellCentre(0, 0).y() + 0.4 * std::min(cw, ch) + s;
        // Row 0 is the bottom row here, so its holes are the ones just above the numbers. The
        // holes' radius is 0.4 of the shorter cell side; the box starts one scaled pixel below
        // that and reaches 6.5 scaled pixels past the board's rectangle.
        for (int k = 0; k < 7; ++k)
            add(QRectF(b.x() + k * cw, top, cw, b.bottom() + 6.5 * s - top), QString::number(k + 1));
        break;
    }
    case ReversiGame: {
        const QRectF b = static_cast<Reversi::ReversiWidget &>(widget).boardRect();
        const double cell = b.width() / 8;
        // The text stays at 10 pixels in a 12 pixel margin whatever the board's size; the other
        // views' label sizes grow with the board.
        c.pixelSize = 10;
        c.colour = QColor(200, 215, 200);
        for (int i = 0; i < 8; ++i) {
            add(QRectF(b.x() + i * cell, b.y() - 12, cell, 12), letter(i));
            add(QRectF(b.x() - 12, b.y() + i * cell, 12, cell), QString::number(i + 1));
        }
        break;
    }
    case QuoridorGame: {
        auto &v = static_cast<Quoridor::QuoridorWidget &>(widget);
        const QRectF b = v.boardRect();
        const double k = v.scale();
        const double cell = v.cellSize();
        // Labels step by a square plus a gap, but each box is only a square wide, so the text is
        // centred on the square and not on the pitch.
        const double pitch = cell + v.gapSize();
        c.pixelSize = 10 * k;
        c.colour = QColor(205, 178, 140);
        for (int i = 0; i < 9; ++i) {
            // Turning reverses both directions: the letters run from i to a instead of a to i, and
            // the numbers down the side from 1 to 9 instead of 9 to 1.
            add(QRectF(b.x() + i * pitch, b.y() - 12 * k, cell, 12 * k), letter(turned ? 8 - i : i));
            add(QRectF(b.x() - 12 * k, b.y() + i * pitch, 12 * k, cell),
                QString::number(turned ? i + 1 : 9 - i));
        }
        break;
    }
    case MorrisGame: {
        auto &v = static_cast<Morris::MorrisWidget &>(widget);
        const QPointF corner = v.pointPos(0);
        // Points 0 and 2 are the two ends of the top side, six grid steps apart, so the seven
        // letters and seven numbers each fall on a grid line. The boxes are one step wide and
        // start half a step before their line to be centred on it.
        const double step = (v.pointPos(2).x() - corner.x()) / 6;
        const double k = std::max(1.0, std::min(v.width(), v.height()) / 540.0);
        c.pixelSize = 10 * k;
        c.colour = QColor(165, 160, 180);
        for (int i = 0; i < 7; ++i) {
            add(QRectF(corner.x() + (i - 0.5) * step, corner.y() - 30.7 * k, step, 10 * k), letter(i));
            add(QRectF(corner.x() - 30.7 * k, corner.y() + (i - 0.5) * step, 10 * k, step),
                QString::number(7 - i));
        }
        break;
    }
    default: {
        auto &v = static_cast<DotsAndBoxes::DotsAndBoxesWidget &>(widget);
        const QRectF b = v.boardRect();
        // The scale does not go below 1, so in a small view the text and its margin keep their
        // size while the dots move closer together.
        const double s = std::max(1.0, std::min(v.width(), v.height()) / 520.0);
        c.pixelSize = 11 * s;
        c.colour = QColor(180, 175, 200);
        for (int i = 0; i < 5; ++i) {
            // Five dots a side give five letters and five numbers, each box 42 scaled pixels long
            // and centred on its dot. The number for row 0, at the top, is 5.
            add(QRectF(v.dotPosition(0, i).x() - 21 * s, b.y() - 21 * s, 42 * s, 11 * s), letter(i));
            add(QRectF(b.x() - 21 * s, v.dotPosition(i, 0).y() - 21 * s, 11 * s, 42 * s),
                QString::number(5 - i));
        }
        break;
    }
    }
    return c;
}

// The texts read in the labels' boxes, joined, and the first box whose
// pixels its reading does not explain better than bare background.
QString readAll(const QImage &image, const Coordinates &c, const QFont &font, QString *loose)
{
    // Each box is read against all the texts of the view, not just the one that belongs there. Two
    // labels that had changed places would so be read as each other and show up in the joined
    // text.
    const QStringList candidates = c.candidates();
    QStringList texts;
    for (const Label &label : c.labels) {
        const LabelReader::Reading r =
            LabelReader::read(image, label, candidates, c.colour, c.pixelSize, font);
        texts.append(r.text);
        // Reading goes on after a doubtful box, so the caller still gets the full text to compare,
        // while only the first doubt is kept. The string passed in must therefore start empty.
        // Fewer than 3 ink pixels count as doubtful even if the reading fits, since a nearly blank
        // box proves nothing.
        if (loose->isEmpty() && (r.ink < 3 || r.off >= r.blank))
            *loose = QStringLiteral("%1 read as %2: %3 ink pixels, %4 off of %5")
                         .arg(label.text, r.text)
                         .arg(r.ink)
                         .arg(r.off)
                         .arg(r.blank);
    }
    return texts.join(QLatin1Char(' '));
}

// Joined in the same order and with the same separator as readAll, so the two strings compare
// directly and a failure prints both sequences whole.
QString expectedText(const Coordinates &c)
{
    QStringList texts;
    for (const Label &label : c.labels)
        texts.append(label.text);
    return texts.join(QLatin1Char(' '));
}

// Pieces on every square, point or line next to the coordinates, with the
// marks that stay on the board between moves.
void crowd(QWidget &widget, int game)
{
    // Go has no case and falls to the default, which changes nothing, so a test that needs a
    // crowded board has to leave Go out.
    switch (game) {
    case CheckersGame: {
        Checkers::CheckersBoard full;
        full.clear();
        // All 32 dark squares are filled, rows 0 to 3 with 2 and rows 4 to 7 with 1. The second
        // member is true in columns 1 and 5, so pieces are drawn with it both set and unset.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if ((row + col) % 2 == 1)
                    full.set(row, col, Checkers::Piece{row < 4 ? 2 : 1, col % 4 == 1});
        static_cast<Checkers::CheckersWidget &>(widget).setBoard(full);
        break;
    }
    case ConnectFourGame: {
        auto &v = static_cast<ConnectFour::ConnectFourWidget &>(widget);
        ConnectFour::ConnectFourBoard full;
        // The two sides alternate up each column and the pattern shifts every two columns, so the
        // bottom row begins 1, 1, 2, 2. The four cells marked as winning are those very cells: the
        // view is simply told to mark them, since what counts is the marks lying next to the
        // numbers.
        for (int col = 0; col < 7; ++col)
            for (int row = 0; row < 6; ++row)
                full.dropPiece(col, (row + col / 2) % 2 + 1);
        v.setBoard(full);
        v.setLastMove(0, 6);
        v.setWinningCells({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
        break;
    }
    case ReversiGame: {
        auto &v = static_cast<Reversi::ReversiWidget &>(widget);
        Reversi::ReversiBoard full{};
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                full[size_t(row)][size_t(col)] = (row + col) % 2 + 1;
        v.setBoard(full);
        // The corner square touches both the row of letters and the column of numbers, so its mark
        // is tried against both.
        v.setLastMove({0, 0}, true);
        break;
    }
    case QuoridorGame: {
        auto &v = static_cast<Quoridor::QuoridorWidget &>(widget);
        Quoridor::QuoridorBoard board;
        // Walls and pawns are put in the first row and first column, the places nearest the
        // letters above and the numbers on the left.
        board.placeWall(Quoridor::Wall{0, 1, Quoridor::Horizontal});
        board.placeWall(Quoridor::Wall{3, 0, Quoridor::Vertical});
        board.setPawn(1, {0, 0});
        board.setPawn(2, {4, 0});
        v.setBoard(board);
        v.setCurrentPlayer(1);
        break;
    }
    case MorrisGame: {
        auto &v = static_cast<Morris::MorrisWidget &>(widget);
        Morris::MorrisBoard full{};
        for (int p = 0; p < Morris::PointCount; ++p)
            full[size_t(p)] = p % 2 + 1;
        v.setBoard(full);
        v.setLastMove(0, 1, true);
        v.setCurrentPlayer(2);
        v.setMustRemove(true);   // red rims on the pieces that may be taken
        break;
    }
    case DotsGame: {
        auto &v = static_cast<DotsAndBoxes::DotsAndBoxesWidget &>(widget);
        DotsAndBoxes::DotsAndBoxesBoard board;
        // Both loops start at 1, which leaves the horizontal edge at 0, 0 undrawn for the hint set
        // below. The last edge marked, 0, 1, is one the loop has drawn.
        for (int col = 1; col < DotsAndBoxes::BoxCount; ++col)
            board.horizontalLines[0][col] = true;
        for (int row = 1; row < DotsAndBoxes::BoxCount; ++row)
            board.verticalLines[row][0] = true;
        v.setBoard(board);
        v.setLastEdge(DotsAndBoxes::Edge{DotsAndBoxes::Horizontal, 0, 1}, true);
        v.setHint(DotsAndBoxes::Edge{DotsAndBoxes::Horizontal, 0, 0});
        break;
    }
    default: break;
    }
}

} // namespace

// Each private slot is a test, and a slot with the same name ending in _data supplies its rows.
// The tests paint views into images and measure the pixels; only the cursor and Go tests show a
// window, the rest render views that stay hidden.
class TestBoardLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Pictures are taken right after a change and compared pixel by pixel, so a board still
        // moving towards its new look would make the results depend on timing.
        BoardKit::setAnimationsEnabled(false);
        BoardKit::setTranslator(&tr_);
    }

    // A mouse player never sees the keyboard cursor; a key brings it up, a
    // mouse move over the board takes it away, and while shown it stays
    // inside the board's own picture.
    void cursorOnlyAfterKeys_data()
    {
        QTest::addColumn<int>("game");
        const char *names[] = {"checkers", "go", "connect four", "reversi", "quoridor", "morris",
                               "dots and boxes"};
        for (int g = 0; g < 7; ++g)
            QTest::newRow(names[g]) << g;
    }
    void cursorOnlyAfterKeys()
    {
        QFETCH(int, game);
        std::unique_ptr<QWidget> view;
        // The numbers are the rows' values, so the cases must keep the order of the names in the
        // data function.
        switch (game) {
        case 0: view = std::make_unique<Checkers::CheckersWidget>(); break;
        case 1: view = std::make_unique<Go::GoBoardWidget>(); break;
        case 2: view = std::make_unique<ConnectFour::ConnectFourWidget>(); break;
        case 3: view = std::make_unique<Reversi::ReversiWidget>(); break;
        case 4: view = std::make_unique<Quoridor::QuoridorWidget>(); break;
        case 5: view = std::make_unique<Morris::MorrisWidget>(); break;
        default: view = std::make_unique<DotsAndBoxes::DotsAndBoxesWidget>(); break;
        }
        view->resize(view->sizeHint());
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        // Focus is given as a click would give it, so only the key presses below can account for a
        // cursor appearing.
        view->setFocus(Qt::MouseFocusReason);
        QVERIFY(view->hasFocus());

        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        // Works as a marker: a pixel still of this colour after painting is one the view left
        // bare, which is how the count below tells the board's picture from what is round it.
        const QColor fill(70, 74, 82);
        moveMouse(*view, centre);
        const QImage mouse = paintOver(*view, fill);
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_Left);
        const QImage keys = paintOver(*view, fill);
        moveMouse(*view, centre);
        const QImage mouseAgain = paintOver(*view, fill);

        const ImageDifference shown = compareImages(mouse, keys);
        QVERIFY2(shown.pixelsOver1 > 20, qPrintable(shown.describe()));
        // The mouse is back at the very same point, so any hover mark is the same in both pictures
        // and a single differing pixel means something of the cursor was left.
        const ImageDifference hidden = compareImages(mouse, mouseAgain);
        QVERIFY2(hidden.pixelsOver1 == 0, qPrintable(hidden.describe()));

        // Every pixel the cursor changed lies on the board's picture, none on
        // the bare background round it.
        int outside = 0;
        for (int y = 0; y < keys.height(); ++y)
            for (int x = 0; x < keys.width(); ++x)
                if (keys.pixel(x, y) != mouse.pixel(x, y) && mouse.pixelColor(x, y) == fill)
                    ++outside;
        QCOMPARE(outside, 0);
    }

    // Empty holes stand 3:1 from the frame round them, pieces 3:1 from the
    // ring of the hole they sit in.
    void connectFourHolesAndPieces_data() { themes(); }
    void connectFourHolesAndPieces()
    {
        QFETCH(QColor, window);
        ConnectFour::ConnectFourWidget view;
        view.resize(view.sizeHint());
        ConnectFour::ConnectFourBoard board;
        board.dropPiece(0, 1);
        board.dropPiece(1, 2);
        view.setBoard(board);
        const QImage image = paintOver(view, window);
        const QPointF a = view.cellCentre(0, 0);
        const QPointF b = view.cellCentre(0, 1);
        const QPointF up = view.cellCentre(1, 0);
        // The distance between neighbouring holes is taken both ways and the shorter one sets the
        // radius. Rows count upwards, so the hole of row 1 has the smaller y and the difference
        // comes out positive.
        const double R = 0.4 * std::min(b.x() - a.x(), a.y() - up.y());

        // Row 0 holds the two pieces, so the empty holes start at row 1. The last column is left
        // out because each frame sample is taken halfway to the hole on the right; that point is
        // at least half a cell from both centres, beyond the radius of 0.4.
        for (int row = 1; row < 6; ++row) {
            for (int col = 0; col + 1 < 7; ++col) {
                const QPointF hole = view.cellCentre(row, col);
                const QPointF frame = (hole + view.cellCentre(row, col + 1)) / 2;
                const QColor holeColour = image.pixelColor((hole + QPointF(0.8 * R, 0)).toPoint());
                const QColor frameColour = image.pixelColor(frame.toPoint());
                QVERIFY2(contrast(holeColour, frameColour) >= 3.0,
                         qPrintable(holeColour.name() + " in " + frameColour.name()));
            }
        }
        for (int col : {0, 1}) {
            const QPointF c = view.cellCentre(0, col);
            // Sampled off the centre but well inside the piece, about 0.42 of the radius out,
            // while the ring is searched within 3 percent of the full radius. The darkest pixel is
            // taken there so that a blended edge pixel does not stand for the ring.
            const QColor body = image.pixelColor((c + QPointF(0.3 * R, 0.3 * R)).toPoint());
            const QColor ring = darkestOnCircle(image, c, 0.97 * R, 1.03 * R);
            QVERIFY2(contrast(body, ring) >= 3.0, qPrintable(body.name() + " in " + ring.name()));
        }
    }

    // Squares stand 3:1 from the grooves between them, pawns 3:1 from their
    // square by their rim.
    void quoridorSquaresAndPawns_data() { themes(); }
    void quoridorSquaresAndPawns()
    {
        QFETCH(QColor, window);
        Quoridor::QuoridorWidget view;
        view.resize(view.sizeHint());
        view.setBoard(Quoridor::QuoridorBoard());
        const QImage image = paintOver(view, window);
        const double cell = view.cellSize();
        for (int row : {1, 4, 7}) {
            for (int col : {1, 4, 7}) {
                const QRectF r = view.cellRect(row, col);
                if (row == 4 && col == 4)
                    continue;
                // A third of a square from the centre is still inside the square, whose edge is at
                // one half. The midpoint between this centre and the next square's falls in the
                // groove, and column 7 still has column 8 to its right.
                const QColor square = image.pixelColor(r.center().toPoint() + QPoint(int(cell / 3), 0));
                const QPointF between = (r.center() + view.cellRect(row, col + 1).center()) / 2;
                const QColor groove = image.pixelColor(between.toPoint());
                QVERIFY2(contrast(square, groove) >= 3.0,
                         qPrintable(square.name() + " on " + groove.name()));
            }
        }
        for (int player : {1, 2}) {
            const Quoridor::Position at = Quoridor::QuoridorBoard().pawn(player);
            const QRectF r = view.cellRect(at.row, at.col);
            // Four pixels in from the corner lies outside the pawn, whose rim is looked for at
            // 0.38 of a square from the centre, so the square's own colour is what the rim is
            // compared with.
            const QColor square = image.pixelColor((r.topLeft() + QPointF(4, 4)).toPoint());
            const QColor rim = darkestOnCircle(image, r.center(), 0.38 * cell - 1, 0.38 * cell + 0.5);
            QVERIFY2(contrast(square, rim) >= 3.0, qPrintable(rim.name() + " on " + square.name()));
        }
    }

    // A point where the stone would be suicide or break the ko shows no
    // hover stone; a click there says why in the banner for a moment.
    void goRefusalSaidAndNoHoverStone_data()
    {
        QTest::addColumn<bool>("ko");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("said");
        // The expected sentences are written out in each language instead of being fetched by key,
        // so a missing or changed translation fails the test.
        QTest::newRow("suicide en") << false << int(English)
                                    << "Not allowed: the stone would have no liberties (suicide)";
        QTest::newRow("suicide fr") << false << int(French)
                                    << "Coup interdit\u00a0: la pierre n'aurait aucune liberté (suicide)";
        QTest::newRow("suicide ar") << false << int(Arabic) << "نقلة ممنوعة: لن تبقى للحجر أي حرية (انتحار)";
        QTest::newRow("ko en") << true << int(English) << "Not allowed: ko, the stone cannot be retaken at once";
        QTest::newRow("ko fr") << true << int(French) << "Coup interdit\u00a0: ko, reprise immédiate impossible";
        QTest::newRow("ko ar") << true << int(Arabic) << "نقلة ممنوعة: كو، لا يجوز الاسترداد فورًا";
    }
    void goRefusalSaidAndNoHoverStone()
    {
        using A = MainWindowTestAccess::Go;
        QFETCH(bool, ko);
        QFETCH(int, language);
        QFETCH(QString, said);
        LanguageManager::instance()->setLanguage(Language(language));
        MainWindow w;
        A::restartOnModeChange(w);
        w.resize(1050, 750);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startGo();
        A::mode(w)->setCurrentIndex(TwoPlayers);
        // Suicide: White walls in the corner point A9 and Black is to play.
        // Ko: Black has just taken White's stone on B8; White may not take
        // back there at once.
        Go::GoGame &game = A::game(w);
        // Black plays first and the sides alternate. Black's stones at 8, 8 and 8, 7 are far from
        // the corner and only pass the turn, while White takes 0, 1 and 1, 0, the two neighbours
        // of the corner.
        const std::vector<Go::Point> suicide = {{8, 8}, {0, 1}, {8, 7}, {1, 0}};
        // White's eighth move at 1, 1 has a single liberty left, at 1, 2. Black's ninth takes it
        // there and is itself left with 1, 1 as its only liberty, which is the retaking the rule
        // forbids. Black's stone at 8, 8 is there to give White the turn for the eighth move.
        const std::vector<Go::Point> koFight = {{0, 1}, {0, 2}, {1, 0}, {1, 3}, {2, 1},
                                               {2, 2}, {8, 8}, {1, 1}, {1, 2}};
        for (const Go::Point &p : ko ? koFight : suicide)
            QVERIFY(game.playMove(p));
        const Go::Point refused = ko ? Go::Point{1, 1} : Go::Point{0, 0};
        QVERIFY(!game.isLegalMove(refused));
        A::refresh(w);
        Go::GoBoardWidget *view = A::view(w);
        // Taken after the refresh, so it is the banner for the position just set up, to be
        // compared when the refusal has gone.
        const QString before = A::turn(w)->text();

        moveMouse(*view, view->intersection(refused.row, refused.col));
        const QImage illegal = paintOver(*view, DarkWindow);
        moveMouse(*view, view->intersection(4, 4));
        moveMouse(*view, view->intersection(5, 5));
        const QImage legal = paintOver(*view, DarkWindow);
        // With the pointer gone there is no hover stone at all, so this picture is the baseline:
        // the refused point must match it exactly and the legal point must differ from it plainly.
        // Without the second check a view that drew no hover stones would pass.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        const QImage none = paintOver(*view, DarkWindow);
        QCOMPARE(compareImages(illegal, none).pixelsOver1, 0);
        QVERIFY(compareImages(legal, none).pixelsOver1 > 50);

        const qsizetype played = game.history().size();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          view->intersection(refused.row, refused.col).toPoint());
        // In the ko row this point held the White stone that was taken, so an empty cell also
        // shows that the click did not put it back. The history is checked as well, since a
        // refused move must not be recorded.
        QCOMPARE(game.board().cell(refused), Go::Empty);
        QCOMPARE(game.history().size(), played);
        QCOMPARE(A::turn(w)->text(), said);
        // The turn comes back to the banner (waited for once: it takes a while).
        if (!ko && language == English)
            QTRY_COMPARE_WITH_TIMEOUT(A::turn(w)->text(), before, 4000);
        // The language manager outlives this window, and the tests that follow would otherwise run
        // in the last row's language.
        LanguageManager::instance()->setLanguage(English);
    }

    // The names fit three rings of eight points, the outer one first, each going clockwise from
    // its top left corner. Point 12 is 8 + 4, the bottom right corner of the middle ring, f2, and
    // point 23 is the last of the inner ring, c4. Index 24 is past the end and gives an empty
    // name.
    void morrisPointNames()
    {
        using Morris::MorrisWidget;
        QCOMPARE(MorrisWidget::pointName(0), QStringLiteral("a7"));
        QCOMPARE(MorrisWidget::pointName(1), QStringLiteral("d7"));
        QCOMPARE(MorrisWidget::pointName(4), QStringLiteral("g1"));
        QCOMPARE(MorrisWidget::pointName(12), QStringLiteral("f2"));
        QCOMPARE(MorrisWidget::pointName(23), QStringLiteral("c4"));
        QCOMPARE(MorrisWidget::pointName(24), QString());
    }

    // Every coordinate reads as its notation says, in order, where it
    // belongs: at the preferred size, in the smallest window's room, large,
    // turned, and with the interface right to left (the boards are not
    // mirrored, nor their labels).
    void coordinatesWhereTheyBelong_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<bool>("rightToLeft");
        for (int g = 0; g < 7; ++g) {
            // The view is made only to be asked for its preferred size and is destroyed at the end
            // of the statement.
            const QSize preferred = makeView(g)->sizeHint();
            // The 850 x 640 window leaves a board 502 high.
            const QSize smallest(preferred.width(), 502);
            QTest::addRow("%s", GameNames[g]) << g << preferred << false << false;
            QTest::addRow("%s smallest", GameNames[g]) << g << smallest << false << false;
            QTest::addRow("%s large", GameNames[g]) << g << preferred * 1.7 << false << false;
            QTest::addRow("%s right to left", GameNames[g]) << g << preferred << false << true;
            // Only these two views can be turned. They are turned at the smallest size too, giving
            // 32 rows in all: four for each of the seven games and two more for each of these.
            if (g == CheckersGame || g == QuoridorGame) {
                QTest::addRow("%s turned", GameNames[g]) << g << preferred << true << false;
                QTest::addRow("%s turned smallest", GameNames[g]) << g << smallest << true << false;
            }
        }
    }
    void coordinatesWhereTheyBelong()
    {
        QFETCH(int, game);
        QFETCH(QSize, size);
        QFETCH(bool, turned);
        QFETCH(bool, rightToLeft);
        if (rightToLeft)
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        std::unique_ptr<QWidget> view = makeView(game);
        view->resize(size);
        // Painted once before turning: the cached layer must follow.
        paintOver(*view, DarkWindow);
        setTurned(*view, game, turned);
        const QImage image = paintOver(*view, DarkWindow);
        // Put back before the first check, not at the end: a failing check returns at once and
        // would leave the direction, which belongs to the whole application, set for the tests
        // that follow.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);

        const Coordinates c = coordinatesOf(game, *view, turned);
        QString loose;
        // The text is compared first and fills loose as it goes. The second check is needed
        // because the reader picks the best of the candidates, so a box with hardly any matching
        // ink could still come out as the right text.
        QCOMPARE(readAll(image, c, view->font(), &loose), expectedText(c));
        QVERIFY2(loose.isEmpty(), qPrintable(loose));
    }

    // Pieces, rims, walls and line marks on every place beside the
    // coordinates leave each of their pixels as it was.
    void coordinatesClearOfPieces_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QSize>("size");
        // Go is left out because crowd adds nothing to its board, and the test asks for more than
        // 1000 changed pixels.
        for (int g : {CheckersGame, ConnectFourGame, ReversiGame, QuoridorGame, MorrisGame, DotsGame}) {
            const QSize preferred = makeView(g)->sizeHint();
            QTest::addRow("%s", GameNames[g]) << g << preferred;
            QTest::addRow("%s smallest", GameNames[g]) << g << QSize(preferred.width(), 502);
        }
    }
    void coordinatesClearOfPieces()
    {
        QFETCH(int, game);
        QFETCH(QSize, size);
        std::unique_ptr<QWidget> view = makeView(game);
        view->resize(size);
        const QImage empty = paintOver(*view, DarkWindow);
        crowd(*view, game);
        const QImage crowded = paintOver(*view, DarkWindow);
        // Shows that the crowd was really painted. If the board had stayed empty, every later
        // comparison would hold without testing anything.
        QVERIFY(compareImages(empty, crowded).pixelsOver1 > 1000);

        const Coordinates c = coordinatesOf(game, *view, false);
        int ink = 0;
        for (const Label &label : c.labels) {
            const QRect box = LabelReader::inside(label.box, empty);
            // The box's background and its ink are both taken from the empty board, where nothing
            // can cover a label.
            const QColor back = LabelReader::background(empty, box);
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb p = empty.pixel(x, y);
                    // Only the pixels of the text itself must stay the same; the background inside
                    // a box may change as pieces and marks come near.
                    if (!LabelReader::isInk(p, c.colour, back))
                        continue;
                    ++ink;
                    QVERIFY2(crowded.pixel(x, y) == p,
                             qPrintable(QStringLiteral("%1: pixel %2,%3 covered").arg(label.text).arg(x).arg(y)));
                }
            }
        }
        // Without this, labels that were not drawn or not recognised would leave nothing to
        // compare and pass. It asks for more than ten ink pixels a label on average, so more than
        // 320 for the 32 numbers of Checkers.
        QVERIFY2(ink > 10 * int(c.labels.size()), qPrintable(QString::number(ink)));
    }

    // Each coordinate stands 4.5:1 from what is behind it, in both themes:
    // its strongest ink against the commonest colour of its box. Checkers'
    // numbers are also read on the amber of the last move.
    void coordinatesContrast_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QColor>("window");
        for (int g = 0; g < 7; ++g) {
            QTest::addRow("%s dark", GameNames[g]) << g << DarkWindow;
            QTest::addRow("%s light", GameNames[g]) << g << LightWindow;
        }
    }
    void coordinatesContrast()
    {
        QFETCH(int, game);
        QFETCH(QColor, window);
        std::unique_ptr<QWidget> view = makeView(game);
        view->resize(view->sizeHint());
        if (game == CheckersGame) {
            // From square 9 to 13 (rows 5 and 4), both tinted.
            Checkers::Move move;
            // This is a square from the unturned numbering: 24th in screen order, so 33 - 24 = 9.
            // The other, at row 4, column 7, is 20th and reads 13. The move is only shown as a
            // tint, on a board that makeView has left empty.
            move.from = Checkers::Square{5, 6};
            move.to = Checkers::Square{4, 7};
            static_cast<Checkers::CheckersWidget &>(*view).setLastMove(move);
        }
        const QImage image = paintOver(*view, window);
        const Coordinates c = coordinatesOf(game, *view, false);
        for (const Label &label : c.labels) {
            const QRect box = LabelReader::inside(label.box, image);
            const QColor back = LabelReader::background(image, box);
            // A ratio of 1 is a colour against itself, so a box with no text fails. The best pixel
            // counts rather than an average, because the smoothed edges of thin strokes are blends
            // and would pull an average down.
            double strongest = 1;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    strongest = std::max(strongest, contrast(image.pixelColor(x, y), back));
            QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3")
                                                      .arg(label.text)
                                                      .arg(strongest)
                                                      .arg(back.name())));
        }
    }

    // The coordinates are drawn in the view's font: a new font redraws the
    // cached board as a view built with it draws it.
    void coordinatesFollowTheFont()
    {
        QFont serif(QStringLiteral("DejaVu Serif"));
        for (int g = 0; g < 7; ++g) {
            // The order is the point of the test. The first view is painted in its old font before
            // the new one is set, so it has a cached board to throw away; the second gets the font
            // before it is ever painted and has nothing stale.
            std::unique_ptr<QWidget> changed = makeView(g);
            std::unique_ptr<QWidget> fresh = makeView(g);
            changed->resize(changed->sizeHint());
            fresh->resize(fresh->sizeHint());
            const QImage before = paintOver(*changed, DarkWindow);
            changed->setFont(serif);
            fresh->setFont(serif);
            const QImage after = paintOver(*changed, DarkWindow);
            // The first comparison shows that the new font changes the picture at all, the second
            // that no trace of the old one remains. The games share one test without rows, so the
            // name is given as the message to tell which one failed.
            QVERIFY2(compareImages(before, after).pixelsOver1 > 20, GameNames[g]);
            QVERIFY2(compareImages(after, paintOver(*fresh, DarkWindow)).pixelsOver1 == 0, GameNames[g]);
        }
    }

private:
    // Kept out of the private slots, or Qt Test would run it as a test of its own. The data
    // functions that call it get one row for each theme's background.
    void themes()
    {
        QTest::addColumn<QColor>("window");
        QTest::newRow("dark") << DarkWindow;
        QTest::newRow("light") << LightWindow;
    }
};

// Supplies main with a QApplication, which the widgets need. The class is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestBoardLook)
#include "tst_boardlook.moc"
