#ifndef CV_SAFEFILEWRITER_H
#define CV_SAFEFILEWRITER_H

#include <QByteArray>
#include <QString>

class QFile;

namespace Cv {

// Replaces a file's contents without ever leaving it half written: the data
// go to a temporary file beside it, reach the disk and are renamed over it.
// The file keeps its permissions (0644 when new); a link is followed to
// the file it names; a folder or device in its place is refused, as is a
// locked file or a folder without write permission (also for root). On
// failure the file is as it was and the temporary file is gone.
//
// Writers that make the file themselves at a path (a sound file library, a
// PDF printer) call open(), write into tempPath() and call commit(); the
// temporary file goes when they give up (cancel() or the destructor).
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
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // When backupPath is not empty, the file as it was is copied there
    // before it is replaced.
    bool write(const QByteArray& data, const QString& backupPath = QString());

    // Checks the file and makes the empty temporary file.
    bool open();
    // Writes data into the temporary file made by open(), for commit().
    bool writeTemp(const QByteArray& data);
    // Syncs the temporary file to the disk, before commit() (which then has
    // nothing left to sync while the file is as it left it); false, the
    // file removed, when it cannot.
    bool syncTemp();
    // Syncs the temporary file as the writer left it, unless syncTemp()
    // did so and it has not changed since, and renames it over the file.
    // The writer must have reported its own write errors.
    bool commit();
    // Removes the temporary file made by open().
    void cancel();
    // open(), writeTemp(data) and syncTemp() at once, through one opening
    // of the temporary file.
    bool writeSynced(const QByteArray& data);

    // Writes an exported file; false with Canzo::lastError set.
    static bool writeFile(const QString& path, const QByteArray& data);
    // The text for Canzo::lastError after a failed export.
    QString exportMessage() const;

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
    bool checkTarget();
    // Checks the target and makes the temporary file beside it, open for writing.
    bool createTemp(QFile& f);
    // Makes the temporary file with data synced to the disk and closes it;
    // removes it when it cannot.
    bool writeTempFile(const QByteArray& data);
    bool replace(const QString& backupPath);
    // Syncs the temporary file and closes it; removes it when it cannot.
    bool syncTempFile();
    // The temporary file as it is on the disk: which file, its size and
    // when it changed; empty when it is no regular file.
    QByteArray tempIdentity() const;

    // the path as given, and the file it names
    QString _given;
    QString _path;
    QString _temp;
    bool _existed = false;
    // the temporary file of open() is there
    bool _opened = false;
    // the temporary file as syncTemp() left it, empty when not synced
    QByteArray _synced;
    Failure _failure = Failure::None;
    QString _error;
    // the file an open failure is about when it is not the one given
    QString _failedPath;
};

}  // namespace Cv

#endif
