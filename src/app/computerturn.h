// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <QObject>
#include <QTimer>

namespace Melvara {

// One thread that runs searches one after another, started on first use.
// Plain standard threads, so the thread checker sees every hand-over.
class SearchWorker
{
public:
    SearchWorker() = default;
    // Waits for the job under way (searches stop within milliseconds once
    // told to) and drops those not yet started.
    ~SearchWorker();
    SearchWorker(const SearchWorker &) = delete;
    SearchWorker &operator=(const SearchWorker &) = delete;

    void post(std::function<void()> job);
    // Blocks until no job is queued or running.
    void waitIdle();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};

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

    // `worker` may be shared by several turns, so their searches never overlap.
    explicit ComputerTurn(SearchWorker *worker, QObject *parent = nullptr);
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
    // Where the worker leaves an answer for the interface thread to collect.
    struct Mailbox
    {
        std::mutex mutex;
        quint64 generation = 0;
        Play answer;
        bool ready = false;
    };

    void collect();
    void finishIfReady();
    void setThinking(bool thinking);

    SearchWorker *m_worker;
    std::shared_ptr<Mailbox> m_mailbox = std::make_shared<Mailbox>();
    QTimer m_delay;
    // Looks into the mailbox while a search runs: cheaper and plainer than
    // posting events across threads.
    QTimer m_poll;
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
