/*
 * Lets a test write SoundFonts to a temporary folder, load them, play MIDI events and collect the
 * sound. toneFont makes a definition, add writes and loads it, program and note address a channel,
 * and render pulls the resulting samples.
 */
#ifndef CV_TEST_FLUIDTESTFONT_H
#define CV_TEST_FLUIDTESTFONT_H

#include <memory>

#include "midi/fluid/fluid.h"
#include "midi/fluid/voice.h"
#include "sfwriter.h"
#include "soundfolder.h"

// An initialised engine whose user SoundFont folder is a fresh temporary folder.
namespace fluidtestfont {

class Engine : public SoundFolder
{
public:
    Engine() { fluid.init(44100.0f); }

    QString write(const QString& name, const sfwriter::SoundFontDef& def) const
    {
        const QString path = dir.filePath(name);
        sfwriter::writeFile(path, sfwriter::build(def));
        return path;
    }
    bool add(const QString& name, const sfwriter::SoundFontDef& def) { return fluid.addSoundFont(write(name, def)); }

    void note(int chan, int key, int vel) { fluid.play(Cv::PlayEvent(0x90, uint8_t(chan), uint8_t(key), uint8_t(vel))); }
    void cc(int chan, int ctrl, int val) { fluid.play(Cv::PlayEvent(0xB0, uint8_t(chan), uint8_t(ctrl), uint8_t(val))); }
    // Goes in as controller 129, above the 0 to 127 of MIDI data bytes but within uint8_t.
    void program(int chan, int prog) { cc(chan, 129, prog); }
    std::vector<float> render(unsigned frames)
    {
        std::vector<float> out(2 * frames, 0.0f);
        for (unsigned done = 0; done < frames;) {
            // 600 frames go as blocks of 256, 256 and 88; out holds two floats per frame, hence
            // the offset 2 * done.
            const unsigned n = std::min(256u, frames - done);
            fluid.process(n, out.data() + 2 * done, nullptr, nullptr);
            done += n;
        }
        return out;
    }
    FluidS::Voice* voiceOf(int chan, int key) const
    {
        for (FluidS::Voice* v : fluid.getActiveVoices()) {
            if (v->getChan() == chan && v->getKey() == key) {
                return v;
            }
        }
        return nullptr;
    }

    // As a member it is destroyed before the SoundFolder base, so the engine goes first.
    FluidS::Fluid fluid;
};

// One preset on one long looped sine, with the given instrument-zone generators.
inline sfwriter::SoundFontDef toneFont(std::vector<sfwriter::Gen> instGens = {}, std::vector<int16_t> frames = {})
{
    if (frames.empty()) {
        frames = sfwriter::sine(2000, 100.0);
    }
    // The size is unsigned: frames passed in must number at least 100, or the subtraction wraps.
    // 2000 frames give 1900.
    sfwriter::SoundFontDef def = sfwriter::simpleFont(frames, 100, uint32_t(frames.size() - 100));
    // The list replaces the zone's generators as a whole, so these two are added after the
    // caller's.
    instGens.push_back({ 54, 1 });
    instGens.push_back({ 53, 0 });
    def.instruments[0].zones[0].gens = instGens;
    return def;
}

}  // namespace fluidtestfont

#endif
