#ifndef CV_FILEBATCHWRITER_H
#define CV_FILEBATCHWRITER_H

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Cv {

// Writes a batch of whole files, each through SafeFileWriter (complete or
// absent), on threads of its own: the caller makes the next file's contents
// while the disk takes the last ones. As many threads as the process may
// run on; a few files wait at most, so add() waits when the disk is behind.
class FileBatchWriter
{
public:
    FileBatchWriter();
    // Waits for the files still queued.
    ~FileBatchWriter();
    FileBatchWriter(const FileBatchWriter&) = delete;
    FileBatchWriter& operator=(const FileBatchWriter&) = delete;

    // Queues data for path; false, queuing nothing, once a file has failed.
    bool add(const QString& path, const QByteArray& data);
    // Waits for every queued file. False when one failed, with the text
    // for Canzo::lastError of the first such file in the order added.
    bool finish(QString* message = nullptr);

    // The processors this process may run on, at least one.
    static int usableCores();

private:
    struct Job {
        int index;
        QString path;
        QByteArray data;
    };
    void run();
    // Writes the file, keeping the first failure in the order added.
    void write(const Job& job);

    const int _threadCount;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _queued;
    std::condition_variable _taken;
    std::deque<Job> _jobs;
    int _added = 0;
    bool _closing = false;
    int _failedIndex = -1;
    QString _failure;
};

}  // namespace Cv

#endif
