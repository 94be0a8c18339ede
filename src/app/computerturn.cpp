// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/computerturn.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Melvara {

SearchWorker::~SearchWorker()
{
    {
        // Set under the lock so run() cannot test m_quit and then go to sleep just after the
        // wake-up has passed.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void SearchWorker::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

// Must not be called from inside a job, which would wait for itself to end.
void SearchWorker::waitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void SearchWorker::run()
{
#ifdef __linux__
    // Searches yield to the interface thread: on a busy machine the window
    // keeps its frames and the search takes what is left.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
        if (m_quit)
            break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Raised under the same lock as the pop, so waitIdle() never sees an empty queue while a
        // job is in hand.
        m_busy = true;
        lock.unlock();
        job();
        // Frees what the job captured before the worker counts as idle, and outside the lock.
        job = nullptr;
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

ComputerTurn::ComputerTurn(SearchWorker *worker, QObject *parent)
    : QObject(parent), m_worker(worker)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        m_delayDone = true;
        finishIfReady();
    });
    m_poll.setInterval(8);
    connect(&m_poll, &QTimer::timeout, this, &ComputerTurn::collect);
}

ComputerTurn::~ComputerTurn()
{
    cancel();
}

void ComputerTurn::start(Think think, bool onWorker, int delayMs)
{
    cancel();
    m_pending = true;
    m_onWorker = onWorker;
    m_delayDone = false;
    m_answered = false;
    m_delay.start(delayMs);
    if (!onWorker) {
        m_think = std::move(think);
        return;
    }

    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    setThinking(true);
    // The job holds shared pointers instead of this, so the mailbox outlives a turn destroyed in
    // mid-search.
    m_worker->post([stop, job = std::move(think), mailbox = m_mailbox, generation = m_generation] {
        Play answer = job(stop.get());
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        // cancel() raises the flag before taking this lock: either the answer is dropped here, or
        // cancel() empties the mailbox after it.
        if (stop->load())
            return;
        mailbox->generation = generation;
        mailbox->answer = std::move(answer);
        mailbox->ready = true;
    });
    m_poll.start();
}

void ComputerTurn::cancel()
{
    ++m_generation;
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
    m_delay.stop();
    m_poll.stop();
    m_think = nullptr;
    m_answer = nullptr;
    m_pending = false;
    {
        std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        m_mailbox->answer = nullptr;
        m_mailbox->ready = false;
    }
    setThinking(false);
}

void ComputerTurn::collect()
{
    {
        std::lock_guard<std::mutex> lock(m_mailbox->mutex);
        // Each cancel raises the number, so an answer posted under 3 no longer matches once the
        // turn is at 4.
        if (!m_mailbox->ready || m_mailbox->generation != m_generation)
            return;
        m_answer = std::move(m_mailbox->answer);
        m_mailbox->answer = nullptr;
        m_mailbox->ready = false;
    }
    m_poll.stop();
    m_answered = true;
    setThinking(false);
    finishIfReady();
}

// Runs after the delay and after the answer; the later of the two plays. With a 500 ms delay, an
// answer at 200 waits for the timer, while one at 900 is played when collect() brings it.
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
        // There is no stop flag on the interface thread, so a job started this way must accept
        // null.
        Think think = std::move(m_think);
        play = think ? think(nullptr) : Play();
    }
    // Cleared before play() runs, so a play that calls start() does not have its new job wiped.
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
