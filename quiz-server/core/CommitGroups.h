#pragma once

#include "server/AttemptStore.h"
#include "server/Lesson.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

// The store's work on a thread of its own (the store's Qt SQL connection is
// made there and used nowhere else), committed in groups: whenever the thread
// is free it takes every request waiting, runs them in one transaction, one
// disk sync for all of them, and only after that commit hands each request its
// reply. A request that fails is undone alone and gets the store's failure; a
// group whose commit fails gives each of its requests the store's failure,
// never its reply.
class CommitGroups {
  public:
    using Open = std::function<std::unique_ptr<AttemptStore>()>;
    using Work = std::function<Reply()>;
    using Done = std::function<void(const Reply &)>;
    // After each group, outside it: committed, or failed and rolled back.
    using After = std::function<void(bool committed)>;

    // Opens the store on the thread; throws what open throws.
    CommitGroups(const Open &open, Lesson::Log log);
    ~CommitGroups();
    CommitGroups(const CommitGroups &) = delete;
    CommitGroups &operator=(const CommitGroups &) = delete;

    // Only for work done on the thread (a lesson whose calls come through submit).
    AttemptStore &store() { return *store_; }

    // Runs work on the thread, in a group of its own, and waits for its
    // commit (start-up); rethrows what work throws.
    void call(const std::function<void()> &work);
    // Queues work. done gets the reply after the commit of work's group, on
    // receiver's thread through its event loop (on the store's thread where
    // receiver is null). After finish, done gets the store's failure at once.
    // Work that goes over many attempts (the lesson's settling, its list, its
    // end) is done alone, each of its store's calls its own transaction as
    // outside a group: in one transaction with other requests, it would hold
    // the rows of many attempts at once, and two servers on one database
    // would wait for each other's.
    enum class Kind { InGroup, Alone };
    void submit(Work work, QObject *receiver, Done done, Kind kind = Kind::InGroup);
    // Set before the first submit.
    void setAfter(After after) { after_ = std::move(after); }
    // Commits what is queued, then ends the thread and closes the store.
    void finish();

  private:
    struct Job {
        Work work;
        QObject *receiver;
        Done done;
        Kind kind;
        Reply reply;
    };
    using Jobs = std::vector<Job>;

    void loop();
    // The replies of the jobs from first to end, or the store's failure for
    // each; true when committed.
    bool runGroup(Jobs &jobs, std::size_t first, std::size_t end);
    bool runAlone(Job &job);
    void deliver(Jobs &jobs, std::size_t first, std::size_t end);

    Lesson::Log log_;
    After after_;
    std::unique_ptr<AttemptStore> store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;
};
