/*
 * Carries jobs from the callers' threads through a locked queue to one worker thread that opens,
 * uses and closes the store, and carries the replies back. submit fills queue_; loop swaps the
 * whole queue out, cuts it into stretches, has runGroup or runAlone fill in each reply, and then
 * calls deliver. Only queue_ and stopping_ are guarded by mutex_. Replies leave after the commit,
 * so no receiver hears of a change that a rollback then takes back.
 */
#include "server/CommitGroups.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"

#include <QMetaObject>
#include <QObject>

#include <future>

namespace {

Reply storeFailed() {
    return Reply{Refusal::StoreFailed, refusalText(Refusal::StoreFailed).status, {}};
}

} // namespace

// Blocks in ready.get() until the thread has reported on open, which is why the thread may hold
// open by reference.
CommitGroups::CommitGroups(const Open &open, Lesson::Log log) : log_(std::move(log)) {
    std::promise<void> opened;
    std::future<void> ready = opened.get_future();
    thread_ = std::thread([this, &open, &opened] {
        try {
            store_ = open();
        } catch (...) {
            opened.set_exception(std::current_exception());
            return;
        }
        opened.set_value();
        loop();
    });
    try {
        ready.get();
    } catch (...) {
        // The thread has already returned, but destroying a std::thread that was not joined ends
        // the program, and ~CommitGroups does not run when the constructor throws.
        thread_.join();
        throw;
    }
}

CommitGroups::~CommitGroups() { finish(); }

void CommitGroups::loop() {
    for (;;) {
        std::vector<Job> group;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is tested under the lock, so a job queued before the wait began is not
            // missed. An empty queue after the wait means stopping; queued jobs still run first.
            wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (queue_.empty())
                break;
            group.swap(queue_);
        }
        for (std::size_t first = 0; first < group.size();) {
            // Order is kept: InGroup, InGroup, Alone, InGroup is handled as [0,2), [2,3) and
            // [3,4), each delivered before the next begins.
            std::size_t end = first + 1;
            bool committed = false;
            if (group[first].kind == Kind::Alone) {
                committed = runAlone(group[first]);
            } else {
                while (end < group.size() && group[end].kind == Kind::InGroup)
                    ++end;
                committed = runGroup(group, first, end);
            }
            deliver(group, first, end);
            if (after_)
                after_(committed);
            first = end;
        }
    }
    store_.reset();
}

bool CommitGroups::runAlone(Job &job) {
    try {
        job.reply = job.work();
        return true;
    } catch (const StoreError &error) {
        log_(QStringLiteral("store failed: %1").arg(QString::fromLocal8Bit(error.what())));
    } catch (const EInOutError &error) {
        log_(QStringLiteral("question file failed: %1").arg(decodeCp1251(error.message())));
    }
    job.reply = storeFailed();
    return false;
}

// Each job runs between markRequest and keepRequest. If the second of three fails, only its
// changes are undone and the other two keep their replies.
bool CommitGroups::runGroup(Jobs &jobs, std::size_t first, std::size_t end) {
    try {
        store_->beginGroup();
        for (std::size_t i = first; i < end; ++i) {
            Job &job = jobs[i];
            store_->markRequest();
            QString failure;
            try {
                job.reply = job.work();
                store_->keepRequest();
                continue;
            } catch (const StoreError &error) {
                failure =
                    QStringLiteral("store failed: %1").arg(QString::fromLocal8Bit(error.what()));
            } catch (const EInOutError &error) {
                failure =
                    QStringLiteral("question file failed: %1").arg(decodeCp1251(error.message()));
            }
            log_(failure);
            job.reply = storeFailed();
            // Thrown outside the inner try, so it reaches the outer catch: the earlier jobs'
            // changes are gone too, and the group cannot go on.
            if (!store_->undoRequest())
                throw StoreError("the database undid the whole group");
        }
        store_->commitGroup();
        return true;
    } catch (const StoreError &error) {
        log_(QStringLiteral("store failed, %1 requests refused: %2")
                 .arg(end - first)
                 .arg(QString::fromLocal8Bit(error.what())));
        store_->rollbackGroup();
    }
    // Overwrites the replies of jobs that succeeded as well, since their changes were rolled back.
    for (std::size_t i = first; i < end; ++i)
        jobs[i].reply = storeFailed();
    return false;
}

// Receivers A, A, B, A give three events, not two: only neighbours are joined, which keeps the
// order of the jobs. The replies are moved out of jobs on the way.
void CommitGroups::deliver(Jobs &jobs, std::size_t from, std::size_t to) {
    // One event for each run of replies to one receiver.
    for (std::size_t first = from; first < to;) {
        QObject *receiver = jobs[first].receiver;
        std::size_t end = first + 1;
        while (end < to && jobs[end].receiver == receiver)
            ++end;
        if (receiver == nullptr) {
            for (std::size_t i = first; i < end; ++i)
                if (jobs[i].done)
                    jobs[i].done(jobs[i].reply);
        } else {
            auto replies = std::make_shared<std::vector<std::pair<Done, Reply>>>();
            for (std::size_t i = first; i < end; ++i)
                replies->emplace_back(std::move(jobs[i].done), std::move(jobs[i].reply));
            QMetaObject::invokeMethod(
                receiver,
                [replies] {
                    for (const auto &[done, reply] : *replies)
                        if (done)
                            done(reply);
                },
                Qt::QueuedConnection);
        }
        first = end;
    }
}

// The job refers to this call's locals, which live until done.get() returns. Calling it on the
// store's thread would wait for itself forever.
void CommitGroups::call(const std::function<void()> &work) {
    std::exception_ptr thrown;
    std::promise<void> committed;
    std::future<void> done = committed.get_future();
    submit(
        [&work, &thrown] {
            try {
                work();
            } catch (...) {
                thrown = std::current_exception();
            }
            return Reply{};
        },
        nullptr, [&committed](const Reply &) { committed.set_value(); });
    done.get();
    if (thrown)
        std::rethrow_exception(thrown);
}

void CommitGroups::submit(Work work, QObject *receiver, Done done, Kind kind) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_) {
            queue_.push_back(Job{std::move(work), receiver, std::move(done), kind, {}});
            wake_.notify_one();
            return;
        }
    }
    // Runs on the caller's thread with the mutex released, so done may call submit again without a
    // deadlock.
    if (done)
        done(storeFailed());
}

void CommitGroups::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // False on a second call, so the destructor can follow an explicit finish.
    if (thread_.joinable())
        thread_.join();
}
