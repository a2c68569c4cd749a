/*
 * Keeps equal blocks of floats in the order they came, first in memory chunks and then, once the
 * memory limit is reached, in a temporary file. append fills the two in turn, and replay reads the
 * chunks before the file, so the blocks come back in their original order.
 */
#include "samplestore.h"

#include <algorithm>
#include <cstring>

#include <QDir>
#include <QTemporaryFile>

namespace Cv {

namespace {

// Memory is taken in chunks of about a megabyte, so that growing never
// copies what is kept.
constexpr qint64 storeChunkBytes = 1 << 20;

}  // namespace

SampleStore::SampleStore(int blockSamples, qint64 memoryBytes)
    : _block(std::max(1, blockSamples))
{
    // With blocks of 1024 samples, 4096 bytes each, a chunk holds 256 blocks, and a bound of 5000
    // bytes rounds up to 2 blocks. Chunks are whole blocks, so no block is split between two.
    const qint64 blockBytes = qint64(_block) * qint64(sizeof(float));
    _chunkSamples = int(std::max<qint64>(1, storeChunkBytes / blockBytes) * _block);
    _memoryLimit = (std::max<qint64>(0, memoryBytes) + blockBytes - 1) / blockBytes * _block;
}

// Defined here because deleting the file needs the complete QTemporaryFile type.
SampleStore::~SampleStore() = default;

QString SampleStore::fileName() const
{
    return _file ? _file->fileName() : QString();
}

bool SampleStore::append(const float* block)
{
    // Once the file exists, memory is not used again, which keeps the order.
    if (!_file && _memorySamples + _block <= _memoryLimit) {
        const qint64 inChunk = _memorySamples % _chunkSamples;
        if (inChunk == 0) {
            _chunks.emplace_back(new float[size_t(_chunkSamples)]);
        }
        memcpy(_chunks.back().get() + inChunk, block, size_t(_block) * sizeof(float));
        _memorySamples += _block;
        return true;
    }
    if (!_file) {
        _file.reset(new QTemporaryFile(QDir(QDir::tempPath()).filePath("cantovia-render-XXXXXX.raw")));
        if (!_file->open()) {
            return false;
        }
    }
    const qint64 bytes = qint64(_block) * qint64(sizeof(float));
    if (_file->write(reinterpret_cast<const char*>(block), bytes) != bytes) {
        return false;
    }
    _fileSamples += _block;
    return true;
}

bool SampleStore::replay(const Sink& sink)
{
    // The sink gets a copy, so it may scale the block in place without changing what is kept.
    std::vector<float> buffer(static_cast<size_t>(_block));
    qint64 done = 0;
    for (qint64 at = 0; at < _memorySamples; at += _block) {
        const float* from = _chunks[size_t(at / _chunkSamples)].get() + at % _chunkSamples;
        std::copy(from, from + _block, buffer.begin());
        done += _block;
        if (!sink(buffer.data(), done)) {
            return false;
        }
    }
    if (!_file) {
        return true;
    }
    // Writes may still be buffered; flushing makes a late write error show before reading starts.
    if (!_file->flush() || !_file->seek(0)) {
        return false;
    }
    const qint64 bytes = qint64(_block) * qint64(sizeof(float));
    for (qint64 at = 0; at < _fileSamples; at += _block) {
        if (_file->read(reinterpret_cast<char*>(buffer.data()), bytes) != bytes) {
            return false;
        }
        done += _block;
        if (!sink(buffer.data(), done)) {
            return false;
        }
    }
    return true;
}

}  // namespace Cv
