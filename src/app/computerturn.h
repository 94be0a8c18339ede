// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QObject>
#include <QTimer>

class QThreadPool;

namespace Melvara {

// The computer's turn, written once for every game: the delay before a reply,
// the search on the worker thread, and the guarantee that an answer nobody
// wants any more is never played.
//
// A job is a `Think`: it decides (reading only what it captured) and returns
// the `Play` step that applies its answer on the interface thread. A job on
// the worker thread starts at once and is played no sooner than the delay;
// any other job runs on the interface thread when the delay ends.
class ComputerTurn : public QObject
{
    Q_OBJECT

public:
    using Play = std::function<void()>;
    using Think = std::function<Play(const std::atomic<bool> *stop)>;

    // `worker` runs the jobs that leave the interface thread, one at a time,
    // and may be shared by several turns so their searches never overlap.
    ComputerTurn(QThreadPool *worker, QObject *parent = nullptr);
    ~ComputerTurn() override;

    // Drops any job in hand, then starts this one.
    void start(Think think, bool onWorker, int delayMs);
    // Drops the job in hand: a search is told to stop, its answer ignored.
    void cancel();

    // A job is waiting for its delay or its answer.
    bool pending() const { return m_pending; }
    // A search is running on the worker for this turn.
    bool thinking() const { return m_thinking; }

signals:
    void thinkingChanged(bool thinking);

private:
    void finishIfReady();
    void setThinking(bool thinking);

    QThreadPool *m_worker;
    QTimer m_delay;
    Think m_think;
    Play m_answer;
    std::shared_ptr<std::atomic<bool>> m_stop;
    quint64 m_generation = 0;
    bool m_pending = false;
    bool m_onWorker = false;
    bool m_delayDone = false;
    bool m_answered = false;
    bool m_thinking = false;
};

} // namespace Melvara
