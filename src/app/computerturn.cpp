// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/computerturn.h"

#include <QThreadPool>

namespace Melvara {

ComputerTurn::ComputerTurn(QThreadPool *worker, QObject *parent)
    : QObject(parent), m_worker(worker)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        m_delayDone = true;
        finishIfReady();
    });
}

ComputerTurn::~ComputerTurn()
{
    cancel();
    // A job still on the worker refers to this turn: let it see its stop flag
    // and end first (a few milliseconds at most).
    m_worker->waitForDone();
}

void ComputerTurn::start(Think think, bool onWorker, int delayMs)
{
    cancel();
    m_pending = true;
    m_onWorker = onWorker;
    m_delayDone = false;
    m_answered = false;
    m_think = std::move(think);
    m_delay.start(delayMs);
    if (!onWorker)
        return;

    const quint64 generation = m_generation;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    Think job = std::move(m_think);
    m_think = nullptr;
    setThinking(true);
    m_worker->start([this, generation, stop, job] {
        Play answer = job(stop.get());
        if (stop->load())
            return;
        // Back on the interface thread, where a turn that has moved on since
        // drops it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, answer] {
                if (m_generation != generation)
                    return;
                m_answer = answer;
                m_answered = true;
                finishIfReady();
            },
            Qt::QueuedConnection);
    });
}

void ComputerTurn::cancel()
{
    ++m_generation;
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
    m_delay.stop();
    m_think = nullptr;
    m_answer = nullptr;
    m_pending = false;
    setThinking(false);
}

void ComputerTurn::finishIfReady()
{
    if (!m_pending || !m_delayDone)
        return;
    Play play;
    if (m_onWorker) {
        if (!m_answered)
            return;
        play = std::move(m_answer);
    } else {
        Think think = std::move(m_think);
        play = think ? think(nullptr) : Play();
    }
    m_pending = false;
    m_answer = nullptr;
    m_think = nullptr;
    m_stop.reset();
    setThinking(false);
    if (play)
        play();
}

void ComputerTurn::setThinking(bool thinking)
{
    if (m_thinking == thinking)
        return;
    m_thinking = thinking;
    emit thinkingChanged(thinking);
}

} // namespace Melvara
