#ifndef CV_SAMPLESTORE_H
#define CV_SAMPLESTORE_H

#include <functional>
#include <memory>
#include <vector>

#include <QtGlobal>

class QTemporaryFile;

namespace Cv {

// Rendered samples kept for a later pass: in memory up to a bound, beyond it
// in a temporary file of raw floats in the system's temporary folder, removed
// with the store.
class SampleStore
{
public:
    // Takes each block read back and the samples given so far, this block's
    // included; false stops.
    using Sink = std::function<bool(float* block, qint64 samplesDone)>;

    // blockSamples divides every append; memoryBytes is rounded up to whole blocks.
    SampleStore(int blockSamples, qint64 memoryBytes);
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    // One block; false when the temporary file cannot be written.
    bool append(const float* block);
    // Every block in order; false when the sink stopped or a read failed.
    bool replay(const Sink& sink);

    qint64 samples() const { return _memorySamples + _fileSamples; }
    bool spilled() const { return _file != nullptr; }
    // The temporary file's name while it exists.
    QString fileName() const;

private:
    const int _block;
    qint64 _memoryLimit;
    std::vector<std::unique_ptr<float[]>> _chunks;
    int _chunkSamples;
    qint64 _memorySamples = 0;
    std::unique_ptr<QTemporaryFile> _file;
    qint64 _fileSamples = 0;
};

}  // namespace Cv

#endif
