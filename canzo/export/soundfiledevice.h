#ifndef CV_SOUNDFILEDEVICE_H
#define CV_SOUNDFILEDEVICE_H

#include <QIODevice>
#include <QString>

#include <sndfile.h>

namespace Cv {

// A write-only device that writes interleaved stereo float frames into a
// sound file through libsndfile.
class SoundFileDevice : public QIODevice
{
    Q_OBJECT

public:
    // format is a libsndfile format code.
    SoundFileDevice(const QString& name, int sampleRate, int format, QObject* parent = nullptr);
    ~SoundFileDevice() override;

    // Only modes with write access; false, with no file made, for a format
    // libsndfile does not write.
    bool open(OpenMode mode) override;
    void close() override;
    // Whether the file was made.
    bool created() const { return _created; }
    // A write or the closing of the file failed.
    bool failed() const { return _failed; }
    // Why the first write or the closing failed.
    const QString& failure() const { return _failure; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    // Whole frames only; -1 when the library wrote fewer than given.
    qint64 writeData(const char* data, qint64 size) override;

private:
    void closeFile();
    static QString reason(int code, const QString& library);
    void fail(const QString& reason);

    SF_INFO _info;
    SNDFILE* _handle = nullptr;
    QString _name;
    bool _created = false;
    bool _failed = false;
    QString _failure;
};

}  // namespace Cv

#endif
