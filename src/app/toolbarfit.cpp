#include "app/toolbarfit.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolBar>

namespace Melvara {

namespace {

constexpr int SignSize = 16;

void drawSign(QPainter &p, ToolBarSign sign)
{
    switch (sign) {
    case ToolBarSign::Home: {
        QPainterPath house;
        house.moveTo(1.5, 8);
        house.lineTo(8, 2);
        house.lineTo(14.5, 8);
        house.moveTo(3.5, 6.5);
        house.lineTo(3.5, 14);
        house.lineTo(12.5, 14);
        house.lineTo(12.5, 6.5);
        house.moveTo(6.5, 14);
        house.lineTo(6.5, 10);
        house.lineTo(9.5, 10);
        house.lineTo(9.5, 14);
        p.drawPath(house);
        break;
    }
    case ToolBarSign::NewGame: {
        // A circle that closes on itself with an arrow: start again.
        const QRectF circle(2.5, 2.5, 11, 11);
        p.drawArc(circle, 60 * 16, 300 * 16);
        QPainterPath head;
        head.moveTo(8.5, 0.8);
        head.lineTo(11, 3.2);
        head.lineTo(8.2, 5.2);
        p.drawPath(head);
        break;
    }
    case ToolBarSign::Record: {
        // A sheet with its corner turned down and lines of moves.
        QPainterPath sheet;
        sheet.moveTo(3.5, 1.5);
        sheet.lineTo(9.5, 1.5);
        sheet.lineTo(12.5, 4.5);
        sheet.lineTo(12.5, 14.5);
        sheet.lineTo(3.5, 14.5);
        sheet.closeSubpath();
        sheet.moveTo(9.5, 1.5);
        sheet.lineTo(9.5, 4.5);
        sheet.lineTo(12.5, 4.5);
        for (const double y : {7.5, 10.0, 12.5}) {
            sheet.moveTo(5.5, y);
            sheet.lineTo(10.5, y);
        }
        p.drawPath(sheet);
        break;
    }
    case ToolBarSign::Undo: {
        QPainterPath arrow;
        arrow.moveTo(3, 6);
        arrow.lineTo(10, 6);
        arrow.arcTo(QRectF(6, 6, 8, 8), 90, -180);
        arrow.lineTo(6, 14);
        arrow.moveTo(6, 2.5);
        arrow.lineTo(2.5, 6);
        arrow.lineTo(6, 9.5);
        p.drawPath(arrow);
        break;
    }
    case ToolBarSign::Sun: {
        p.drawEllipse(QPointF(8, 8), 3, 3);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, -5.5), QPointF(0, -7.2));
            p.restore();
        }
        break;
    }
    case ToolBarSign::Moon: {
        QPainterPath disc;
        disc.addEllipse(QPointF(8, 8), 6, 6);
        QPainterPath bite;
        bite.addEllipse(QPointF(11.5, 5.5), 5, 5);
        p.drawPath(disc.subtracted(bite));
        break;
    }
    case ToolBarSign::Rules: {
        // An open book.
        QPainterPath book;
        book.moveTo(8, 4);
        book.cubicTo(6, 2.5, 3.5, 2.5, 1.5, 3);
        book.lineTo(1.5, 13);
        book.cubicTo(3.5, 12.5, 6, 12.5, 8, 14);
        book.cubicTo(10, 12.5, 12.5, 12.5, 14.5, 13);
        book.lineTo(14.5, 3);
        book.cubicTo(12.5, 2.5, 10, 2.5, 8, 4);
        book.lineTo(8, 14);
        p.drawPath(book);
        break;
    }
    case ToolBarSign::About: {
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(8, 4.6), 0.6, 0.6);
        break;
    }
    }
}

} // namespace

QIcon toolBarIcon(ToolBarSign sign, const QColor &colour, const QColor &disabled)
{
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        for (int ratio : {1, 2}) {
            QPixmap pixmap(SignSize * ratio, SignSize * ratio);
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(mode == QIcon::Normal ? colour : disabled, 1.5, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            drawSign(p, sign);
            p.end();
            icon.addPixmap(pixmap, mode);
        }
    }
    return icon;
}

ToolBarFitter::ToolBarFitter(QToolBar *bar)
    : QObject(bar)
    , bar(bar)
{
    bar->installEventFilter(this);
}

ToolBarFitter::~ToolBarFitter() = default;

void ToolBarFitter::addButton(QPushButton *button)
{
    entries.push_back({button, button->text(), QIcon()});
}

void ToolBarFitter::setText(QPushButton *button, const QString &text, const QIcon &sign)
{
    for (Entry &entry : entries) {
        if (entry.button == button) {
            entry.text = text;
            entry.sign = sign;
            show(entry, entry.compact);
            return;
        }
    }
    button->setText(text);
}

void ToolBarFitter::show(Entry &entry, bool compact)
{
    entry.compact = compact;
    entry.button->setText(compact ? QString() : entry.text);
    entry.button->setIcon(compact ? entry.sign : QIcon());
    entry.button->setToolTip(compact ? entry.text : QString());
}

int ToolBarFitter::widthOf(const QString &text, const QIcon &icon)
{
    // A hidden twin of the buttons, styled by the same rules, measures a
    // text without the real button changing back and forth. It has no parent,
    // so that nobody looking through the window's children meets it.
    if (!probe) {
        probe = std::make_unique<QPushButton>();
        probe->setObjectName(entries.front().button->objectName());
    }
    // Setting a sheet repolishes even when it is the same one; it changes
    // only with the theme.
    const QString sheet = entries.front().button->styleSheet();
    if (probe->styleSheet() != sheet)
        probe->setStyleSheet(sheet);
    probe->setIconSize(entries.front().button->iconSize());
    probe->setText(text);
    probe->setIcon(icon);
    return probe->sizeHint().width();
}

bool ToolBarFitter::isShown(const QPushButton *button) const
{
    // By its action: a button the bar moved to its extension is hidden, but
    // it is meant to be in the row all the same.
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        if (bar->widgetForAction(action) == button)
            return action->isVisible();
    }
    return false;
}

void ToolBarFitter::fit()
{
    if (fitting || entries.empty())
        return;
    fitting = true;
    // What the bar needs with every button in words: its size hint (the
    // width its layout asks for to show each item in the row) with the
    // buttons' present widths swapped for their widths in words.
    int needed = bar->sizeHint().width();
    std::vector<int> saving(entries.size(), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        if (!isShown(entry.button))
            continue;
        const int words = widthOf(entry.text, QIcon());
        needed += words - entry.button->sizeHint().width();
        saving[i] = words - widthOf(QString(), entry.sign);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool compact = needed > bar->width() && saving[i] > 0;
        if (compact)
            needed -= saving[i];
        if (compact != entries[i].compact)
            show(entries[i], compact);
    }
    fitting = false;
}

bool ToolBarFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bar) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::ActionChanged:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Melvara
