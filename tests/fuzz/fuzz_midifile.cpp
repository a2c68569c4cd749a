// Standard MIDI Files read as the MIDI importer reads them.

#include <cstddef>
#include <cstdint>

#include <QBuffer>

#include "fuzzinit.h"
#include "midi/midifile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Cv::MidiFile mf;
    try {
        mf.read(&in);
    } catch (const QString&) {
        // a structural error, reported to the user as such
    }
    return 0;
}
