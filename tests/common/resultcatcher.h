#pragma once

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "app/resultbar.h"

// Keeps what the result strips said as each game ended: the game's title,
// and the headline and reason as "headline — reason". Watches every strip
// alive when it is made.
class ResultCatcher : public QObject
{
public:
    ResultCatcher()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *bar = qobject_cast<Melvara::ResultBar *>(widget);
            if (!bar)
                continue;
            connect(bar, &Melvara::ResultBar::announced, this, [this, bar] {
                ++seen;
                title = bar->title();
                text = bar->headline() + QStringLiteral(" — ") + bar->reason();
                swapOffered = !bar->swapButton()->isHidden();
                this->bar = bar;
                titles << title;
                texts << text;
            });
        }
    }

    int seen = 0;
    // The last end's.
    QString title;
    QString text;
    bool swapOffered = false;
    Melvara::ResultBar *bar = nullptr;
    // Every end's, in order.
    QStringList titles;
    QStringList texts;
};
