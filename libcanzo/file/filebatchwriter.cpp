/*
 * Hands files from the calling thread to worker threads and settles the whole batch at the end.
 * add queues a job, run takes it, and write leaves a synced writer in _written, which finish
 * commits or cancels after joining the threads. _mutex guards the queue, the results and the
 * failure while workers run; _threads belongs to the caller's side, so add and finish must not
 * overlap.
 */
#include "file/filebatchwriter.h"

#include <sched.h>

#include <system_error>

#include "file/safefilewriter.h"

namespace Cv {

int FileBatchWriter::usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    return qMax(1, CPU_COUNT(&set));
}

FileBatchWriter::FileBatchWriter()
    : _threadCount(usableCores())
{
}

FileBatchWriter::~FileBatchWriter()
{
    // left without finish(), as when an exception passes: nothing is put in place
    finish(nullptr, false);
}

bool FileBatchWriter::add(const QString& path, const QByteArray& data)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // a few files ahead of the disk at most
    _taken.wait(lock, [this] { return _jobs.size() < size_t(2 * _threadCount) || _failedIndex >= 0; });
    if (_failedIndex >= 0 || _closing) {
        return false;
    }
    _jobs.push_back({ _added++, path, data });
    // Threads start one per added file up to the limit, so a batch of two files starts no more
    // than two.
    if (int(_threads.size()) < _threadCount) {
        try {
            _threads.emplace_back(&FileBatchWriter::run, this);
        } catch (const std::system_error&) {
            // without a thread of its own the file is written here
            if (_threads.empty()) {
                Job job = std::move(_jobs.back());
                _jobs.pop_back();
                // write takes _mutex itself and would deadlock if it were still held here.
                lock.unlock();
                write(job);
                return true;
            }
        }
    }
    lock.unlock();
    _queued.notify_one();
    return true;
}

void FileBatchWriter::write(const Job& job)
{
    auto writer = std::make_unique<SafeFileWriter>(job.path);
    if (writer->writeSynced(job.data)) {
        std::lock_guard<std::mutex> lock(_mutex);
        _written[job.index] = std::move(writer);
        return;
    }
    const QString message = writer->exportMessage();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Workers end in no fixed order: if file 5 fails and then file 3, the message of file 3 is
        // the one kept.
        if (_failedIndex < 0 || job.index < _failedIndex) {
            _failedIndex = job.index;
            _failure = message;
        }
    }
    // Wakes an add waiting for room, which then returns false.
    _taken.notify_all();
}

void FileBatchWriter::run()
{
    for (;;) {
        std::unique_lock<std::mutex> lock(_mutex);
        _queued.wait(lock, [this] { return !_jobs.empty() || _closing; });
        // Empty here implies closing, so queued jobs are drained before the thread ends.
        if (_jobs.empty()) {
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // files queued after a failed one are left unwritten
        const bool skip = _failedIndex >= 0 && job.index > _failedIndex;
        lock.unlock();
        _taken.notify_all();
        if (!skip) {
            write(job);
        }
    }
}

bool FileBatchWriter::finish(QString* message, bool commit)
{
    {
        // Set under the lock, so that a worker about to sleep cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(_mutex);
        _closing = true;
    }
    _queued.notify_all();
    for (std::thread& t : _threads) {
        t.join();
    }
    _threads.clear();
    // The destructor calls finish again; the outcome of the first call stands.
    if (!_finished) {
        _finished = true;
        for (auto& [index, writer] : _written) {
            if (!commit || _failedIndex >= 0) {
                writer->cancel();
            } else if (!writer->commit()) {
                // Makes the loop cancel the writers that come after this one.
                _failedIndex = index;
                _failure = writer->exportMessage();
            }
        }
        _written.clear();
    }
    if (message) {
        *message = _failure;
    }
    return _failedIndex < 0;
}

}  // namespace Cv
