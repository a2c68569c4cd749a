#ifndef CV_TEST_PLAYBACKFIXTURE_H
#define CV_TEST_PLAYBACKFIXTURE_H

// A score for playback rendering: one-staff parts whose instruments have
// one channel, 4/4 measures and chords, and the rendered events as text.

#include <sstream>
#include <string>

#include "notes/chord.h"
#include "notes/durationtype.h"
#include "midi/eventmap.h"
#include "instruments/instrument.h"
#include "playback/midirenderer.h"
#include "notes/note.h"
#include "scorefixture.h"

namespace CvTest {

class PlaybackFixture : public ScoreFixture
{
protected:
    // A one-staff part with a one-channel instrument, mapped.
    Cv::Part* playingPart()
    {
        Cv::Part* p = addPart(1);
        p->instrument()->appendChannel(new Cv::Channel);
        score->rebuildMidiMapping();
        return p;
    }

    void measures(int n)
    {
        for (int i = 0; i < n; ++i) {
            appendMeasure();
        }
    }

    Cv::Chord* chord(int tick, std::initializer_list<int> pitches = { 60 },
                     Cv::TDuration::DurationType d = Cv::TDuration::DurationType::V_QUARTER, int track = 0)
    {
        const Cv::Fraction t = Cv::Fraction::fromTicks(tick);
        Cv::Segment* s = score->tick2measure(t)->getSegment(Cv::SegmentType::ChordRest, t);
        Cv::Chord* c = new Cv::Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(Cv::TDuration(d).fraction());
        for (int p : pitches) {
            Cv::Note* n = new Cv::Note(score.get());
            n->setPitch(p);
            n->setTrack(track);
            c->add(n);
        }
        s->add(c);
        return c;
    }

    // The whole score rendered in chunks of whole repeat segments.
    Cv::EventMap render(bool metronome = false)
    {
        Cv::EventMap events;
        Cv::MidiRenderer renderer(score.get());
        Cv::MidiRenderer::Context ctx;
        ctx.synthState = Cv::SynthesizerState::defaultState();
        ctx.metronome = metronome;
        ctx.renderHarmony = true;
        renderer.renderScore(&events, ctx);
        return events;
    }

    // "tick kind channel a b" per event, in map order; kinds: on, off (a
    // note-on of velocity 0), ctrl, bend, click, other.
    static std::string describe(const Cv::EventMap& events, bool (*filter)(const Cv::NPlayEvent&) = nullptr)
    {
        std::ostringstream s;
        for (const auto& i : events) {
            const Cv::NPlayEvent& e = i.second;
            if (filter && !filter(e)) {
                continue;
            }
            const char* kind = "other";
            switch (e.type()) {
            case Cv::ME_NOTEON: kind = e.velo() ? "on" : "off"; break;
            case Cv::ME_CONTROLLER: kind = "ctrl"; break;
            case Cv::ME_PITCHBEND: kind = "bend"; break;
            case Cv::ME_TICK1:
            case Cv::ME_TICK2: kind = "click"; break;
            default: break;
            }
            s << (s.tellp() ? ", " : "") << i.first << ' ' << kind << ' ' << int(e.channel()) << ' '
              << int(e.dataA()) << ' ' << int(e.dataB());
        }
        return s.str();
    }

    static bool notesOnly(const Cv::NPlayEvent& e) { return e.type() == Cv::ME_NOTEON; }
    static bool controllersOnly(const Cv::NPlayEvent& e) { return e.type() == Cv::ME_CONTROLLER; }
    static bool bendsOnly(const Cv::NPlayEvent& e) { return e.type() == Cv::ME_PITCHBEND; }
};

}  // namespace CvTest

#endif
