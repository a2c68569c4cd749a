/*
 * Describes one sample by the positions, loop, rate and pitch read from its header; the audio
 * pointer starts as null.
 */
#ifndef FLUIDS_SAMPLE_H
#define FLUIDS_SAMPLE_H

#include <cstdint>

namespace FluidS {

class SFont;

constexpr unsigned short FLUID_SAMPLETYPE_OGG_VORBIS = 0x10;
constexpr unsigned short FLUID_SAMPLETYPE_ROM = 0x8000;

// One sample of a SoundFont; its data are read when a preset that uses it is chosen.
class Sample
{
public:
    explicit Sample(SFont* s) : sfont(s) {}
    ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    bool inRom() const { return sampletype & FLUID_SAMPLETYPE_ROM; }
    bool isCompressed() const { return sampletype & FLUID_SAMPLETYPE_OGG_VORBIS; }
    void load();
    bool decompressOggVorbis(char* p, unsigned size);
    void optimize();

    SFont* sfont;
    // The unit follows sampletype: end counts 16-bit frames for an uncompressed sample and bytes
    // for a compressed one.
    unsigned start = 0;
    unsigned end = 0;
    unsigned loopstart = 0;
    unsigned loopend = 0;
    unsigned samplerate = 0;
    int origpitch = 0;
    int pitchadj = 0;
    unsigned short sampletype = 0;
    // Set while the headers are read; Fluid::sfload refuses a font in which no sample has it.
    bool valid = false;
    short* data = nullptr;
    bool noiseFloorValid = false;
    double noiseFloor = 0.0;
};

}  // namespace FluidS

#endif
