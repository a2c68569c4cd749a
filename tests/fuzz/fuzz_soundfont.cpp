// SoundFont files (.sf2, .sf3) loaded by the SoundFont synthesizer as a file of
// its stack, then played: the first presets are selected, which reads their
// samples, and a few notes are rendered.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "fuzzinit.h"
#include "midi/fluid/fluid.h"
#include "midi/fluid/preset.h"
#include "midi/fluid/sfont.h"
#include "midi/playevent.h"

namespace {

QTemporaryDir* folder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = folder->filePath("input.sf2");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    FluidS::Fluid fluid;
    fluid.init(44100.0f);
    const int id = fluid.sfload(path);
    if (id == -1) {
        return 0;
    }
    const FluidS::SFont* sf = fluid.get_sfont_by_id(unsigned(id));
    int chan = 0;
    for (const FluidS::Preset* p : sf->getPresets()) {
        if (chan == 4) {
            break;
        }
        if (fluid.program_select(chan, unsigned(id), unsigned(p->get_banknum()), unsigned(p->get_num()))) {
            for (int key : { 21, 60, 108 }) {
                fluid.play(Cv::PlayEvent(0x90, uint8_t(chan), uint8_t(key), 100));
            }
            ++chan;
        }
    }
    std::vector<float> out(2 * 256);
    for (int block = 0; block < 4; ++block) {
        fluid.process(256, out.data(), nullptr, nullptr);
    }
    fluid.allSoundsOff(-1);
    return 0;
}
