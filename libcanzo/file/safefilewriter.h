#ifndef CV_SAFEFILEWRITER_H
#define CV_SAFEFILEWRITER_H

#include <QByteArray>
#include <QString>

class QFile;

namespace Cv {

// Replaces a file's contents without ever leaving it half written: the data
// go to a temporary file beside it, reach the disk and are renamed over it.
// The file keeps its permissions (0644 when new); a link is followed to
// the file it names; a folder or device in its place is refused. On
// failure the file is as it was and the temporary file is gone.
class SafeFileWriter
{
public:
    enum class Failure { None, Locked, Open, Write, Rename };

    // The file-system steps; tests replace them to make one fail.
    class Steps
    {
    public:
        virtual ~Steps() = default;
        virtual qint64 write(QFile& f, const QByteArray& data);
        // Flushes and syncs to the disk.
        virtual bool flush(QFile& f);
        virtual bool close(QFile& f);
        // Replaces to atomically.
        virtual bool rename(const QString& from, const QString& to);
    };

    explicit SafeFileWriter(const QString& path);

    // When backupPath is not empty, the file as it was is copied there
    // before it is replaced.
    bool write(const QByteArray& data, const QString& backupPath = QString());

    // A write-protected file, or one only root could write, is locked.
    static bool isLocked(const QString& path);
    Failure failure() const { return _failure; }
    // The system's text for the failed step.
    const QString& errorString() const { return _error; }
    const QString& tempPath() const { return _temp; }
    // The text for Canzo::lastError: openFormat (%1 openPath, %2 the
    // error) when the temporary file cannot be made, writeFormat (%1 the
    // error) when writing, flushing or closing it fails.
    QString message(const QString& openFormat, const QString& openPath, const QString& writeFormat) const;

    // null: the real steps; not owned.
    static void setSteps(Steps* steps);

private:
    bool fail(Failure f, const QString& error);

    QString _path;
    QString _temp;
    Failure _failure = Failure::None;
    QString _error;
};

}  // namespace Cv

#endif
