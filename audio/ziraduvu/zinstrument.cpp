/*
 * Loads an SFZ instrument and turns its regions into zones with decoded samples. load settles the
 * search folder, then loadFromFile passes .sfz files on to loadSfz; addRegion builds a zone from a
 * region, and readSample decodes its audio. A region whose sample cannot be read adds no zone. The
 * instrument owns its zones and deletes them with itself.
 */
#include "ziraduvu/zinstrument.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <QFile>
#include <QFileInfo>

#include "audiofile/audiofile.h"
#include "soundfolders.h"
#include "ziraduvu/sample.h"
#include "ziraduvu/sfzregion.h"
#include "ziraduvu/zone.h"

ZInstrument::ZInstrument(Ziraduvu* z)
    : _ziraduvu(z)
{
    std::fill(_setcc, _setcc + 128, -1);
}

ZInstrument::~ZInstrument()
{
    for (Zone* z : _zones) {
        delete z;
    }
}

bool ZInstrument::load(const QString& path, const QString& searchFolder)
{
    _path = path;
    _name = QFileInfo(path).completeBaseName();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    // Set before the file is parsed, because readable checks paths against this folder.
    _searchFolder = searchFolder.isEmpty() ? QFileInfo(path).absolutePath() : searchFolder;
    return loadFromFile(path);
}

bool ZInstrument::loadFromFile(const QString& path)
{
    if (path.endsWith(".sfz")) {
        return loadSfz(path);
    }
    printf("<%s> not a orchestra file\n", qPrintable(path));
    fflush(stdout);
    return false;
}

bool ZInstrument::readable(const QString& path) const
{
    return Cv::isFileInsideFolder(path, _searchFolder.isEmpty() ? QFileInfo(_path).absolutePath() : _searchFolder);
}

void ZInstrument::addRegion(SfzRegion& r)
{
    // A single controller bound is enough to make the region controller-triggered, whatever
    // trigger it had.
    for (int i = 0; i < 128; ++i) {
        if (r.onLocc[i] != -1 || r.onHicc[i] != -1) {
            r.trigger = Trigger::CC;
            break;
        }
    }
    Zone* z = new Zone;
    z->sample.reset(readSample(r.sample));
    if (z->sample) {
        // A loop point set in the region wins; -1 takes the sample's own. This must come before
        // setZone, which fills the zone from the region.
        if (r.loopStart == -1) {
            r.loopStart = z->sample->loopStart();
        }
        if (r.loopEnd == -1) {
            r.loopEnd = z->sample->loopEnd();
        }
    }
    r.setZone(z);
    if (!z->sample) {
        delete z;
        return;
    }
    // Offset and loop points stay inside the sample; negative loop points mean no loop.
    const int64_t last = std::max<int64_t>(0, z->sample->frames() - 1);
    // With 1000 frames last is 999, so an offset of 5000 becomes 999 and -3 becomes 0.
    z->offset = std::min(std::max<int64_t>(z->offset, 0), last);
    if (z->loopStart > last) {
        z->loopStart = last;
    }
    if (z->loopEnd > last) {
        z->loopEnd = last;
    }
    _zones.push_back(z);
}

// The caller owns the returned sample.
Sample* ZInstrument::readSample(const QString& path) const
{
    QFile f(path);
    if (!readable(path) || !f.open(QIODevice::ReadOnly)) {
        printf("Sample::read: open <%s> failed\n", qPrintable(path));
        fflush(stdout);
        return nullptr;
    }
    const QByteArray buf = f.readAll();
    AudioFile af;
    if (!af.open(buf)) {
        printf("open <%s> failed: %s\n", qPrintable(path), af.error());
        fflush(stdout);
        return nullptr;
    }
    const int channels = af.channels();
    const sf_count_t frames = af.frames();
    if (channels <= 0 || frames < 0) {
        return nullptr;
    }
    Sample* sa = nullptr;
    try {
        sa = new Sample(channels, frames, af.samplerate());
    } catch (const std::exception&) {
        return nullptr;
    }
    if (af.hasInstrument() && af.instrument().loop_count > 0) {
        sa->setLoop(af.instrument().loops[0].start, af.instrument().loops[0].end);
    }
    short* data = sa->data();
    // Decoding starts one frame into the buffer to leave room for padding; a short read discards
    // the sample.
    if (af.readData(data + channels, frames) != frames) {
        delete sa;
        return nullptr;
    }
    if (frames > 0) {
        // Interpolation needs one frame before and two after a position, so the edge frames are
        // repeated. For 100 stereo frames the audio fills shorts 2 to 201 and the copies 0 to 1
        // and 202 to 205; the buffer must hold frames + 3 frames.
        for (int c = 0; c < channels; ++c) {
            data[c] = data[channels + c];
            const short lastValue = data[frames * channels + c];
            data[(frames + 1) * channels + c] = lastValue;
            data[(frames + 2) * channels + c] = lastValue;
        }
    }
    return sa;
}
