#ifndef CV_FILEBATCHWRITER_H
#define CV_FILEBATCHWRITER_H

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QString>

namespace Cv {

class SafeFileWriter;

// Writes a batch of whole files through SafeFileWriter on threads of its
// own: the caller makes the next file's contents while the disk takes the
// last ones. Each file waits in its synced temporary file until finish(),
// which renames them all over their files only when every one was written:
// a failure leaves none of them. As many threads as the process may run on;
// a few files wait at most, so add() waits when the disk is behind.
class FileBatchWriter
{
public:
    FileBatchWriter();
    // Waits for the files still queued and removes what finish() did not
    // put in place.
    ~FileBatchWriter();
    FileBatchWriter(const FileBatchWriter&) = delete;
    FileBatchWriter& operator=(const FileBatchWriter&) = delete;

    // Queues data for path; false, queuing nothing, once a file has failed.
    bool add(const QString& path, const QByteArray& data);
    // Waits for every queued file and, when commit is true and all were
    // written, puts them in place in the order added; otherwise removes
    // them. False when one failed, with the text for Canzo::lastError of the
    // first such file in the order added.
    bool finish(QString* message = nullptr, bool commit = true);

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
    // the files written, by the order added, until finish()
    std::map<int, std::unique_ptr<SafeFileWriter>> _written;
    bool _finished = false;
};

}  // namespace Cv

#endif
