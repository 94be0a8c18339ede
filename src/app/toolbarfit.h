#pragma once

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPushButton>
#include <QString>

#include <memory>
#include <vector>

class QToolBar;

namespace Melvara {

// The small line drawings a tool bar button shows when it has no room for
// its words.
enum class ToolBarSign { Home, NewGame, Undo, Sun, Moon, Rules, About, Record };

// `sign` drawn in the button's text colour, and in its disabled text colour
// for a disabled button, 16 pixels square.
QIcon toolBarIcon(ToolBarSign sign, const QColor &colour, const QColor &disabled);

// Keeps every item of a tool bar in its row. When the words of all its
// buttons do not fit the bar's width, buttons give up their words for their
// sign, one after the other in the order they were added, until the row fits;
// the words then show as the button's tool tip. Rechecked whenever the bar is
// resized or its items change, so Qt never moves an item to the extension menu.
class ToolBarFitter : public QObject
{
    Q_OBJECT

public:
    explicit ToolBarFitter(QToolBar *bar);
    ~ToolBarFitter() override;

    void addButton(QPushButton *button);
    // The button's words and the sign that stands for them when room is short.
    // Call fit() once the texts are set: one fit serves them all.
    void setText(QPushButton *button, const QString &text, const QIcon &sign);
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QPushButton *button;
        QString text;
        QIcon sign;
        bool compact = false;
    };
    void show(Entry &entry, bool compact);
    int widthOf(const QString &text, const QIcon &icon);
    bool isShown(const QPushButton *button) const;

    QToolBar *bar;
    std::vector<Entry> entries;
    std::unique_ptr<QPushButton> probe;
    bool fitting = false;
};

} // namespace Melvara
