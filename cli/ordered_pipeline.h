#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Runs jobs on worker threads and finishes them on the thread that submits
// them, in the order submitted, with at most window jobs submitted and not yet
// finished. The submitting thread runs jobs too while it would otherwise wait
// for the window, so that it is a worker as well. With no worker threads, each
// job is run and finished as it is submitted.
template <typename Job>
class OrderedPipeline {
public:
    // work runs a job on a worker, numbered from 0; the submitting thread is
    // the last, numbered workers. finish takes the job, on the submitting thread.
    using Work = std::function<void(Job&, std::size_t worker)>;
    using Finish = std::function<void(Job&)>;

    OrderedPipeline(std::size_t workers, std::size_t window, Work work, Finish finish)
        : window_(window < 1 ? 1 : window), work_(std::move(work)), finish_(std::move(finish))
    {
        for (std::size_t worker = 0; worker < workers; ++worker)
            threads_.emplace_back([this, worker] { runJobs(worker); });
    }

    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    // Jobs still in flight are run but not finished.
    ~OrderedPipeline()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        jobWaiting_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Finishes, in order, the jobs that are done, and works while the window is full.
    void submit(std::unique_ptr<Job> job)
    {
        if (threads_.empty()) {
            work_(*job, 0);
            finish_(*job);
            return;
        }
        std::unique_lock lock(mutex_);
        slots_.push_back(std::make_unique<Slot>(Slot{std::move(job), false}));
        jobWaiting_.notify_one();
        for (;;) {
            finishDone(lock);
            if (slots_.size() < window_)
                return;
            workOrWait(lock);
        }
    }

    // Runs and finishes every job submitted.
    void drain()
    {
        std::unique_lock lock(mutex_);
        for (finishDone(lock); !slots_.empty(); finishDone(lock))
            workOrWait(lock);
    }

private:
    struct Slot {
        std::unique_ptr<Job> job;
        bool done;
    };

    void runJobs(std::size_t worker)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            jobWaiting_.wait(lock, [this] { return stopping_ || firstWaiting_ < slots_.size(); });
            if (firstWaiting_ == slots_.size())
                return;
            runWaitingJob(lock, worker);
            jobDone_.notify_one();
        }
    }

    // Runs the first job that no worker has taken, without the lock.
    void runWaitingJob(std::unique_lock<std::mutex>& lock, std::size_t worker)
    {
        Slot& slot = *slots_[firstWaiting_++];
        lock.unlock();
        work_(*slot.job, worker);
        lock.lock();
        slot.done = true;
    }

    // On the submitting thread: runs a job that no worker has taken, or else
    // waits until the first job is done.
    void workOrWait(std::unique_lock<std::mutex>& lock)
    {
        if (firstWaiting_ < slots_.size())
            runWaitingJob(lock, threads_.size());
        else
            jobDone_.wait(lock, [this] { return slots_.front()->done; });
    }

    // Finishes the done jobs at the front, without the lock while finish runs.
    void finishDone(std::unique_lock<std::mutex>& lock)
    {
        while (!slots_.empty() && slots_.front()->done) {
            const std::unique_ptr<Slot> slot = std::move(slots_.front());
            slots_.pop_front();
            --firstWaiting_;
            lock.unlock();
            finish_(*slot->job);
            lock.lock();
        }
    }

    const std::size_t window_;
    const Work work_;
    const Finish finish_;
    std::mutex mutex_;
    std::condition_variable jobWaiting_;
    std::condition_variable jobDone_;
    std::deque<std::unique_ptr<Slot>> slots_;  // in the order submitted
    std::size_t firstWaiting_ = 0;             // slots before it have been taken by a worker
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
