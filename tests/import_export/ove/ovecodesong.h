#ifndef CV_TEST_OVECODESONG_H
#define CV_TEST_OVECODESONG_H

// Overture songs built in code: one line, one track per staff, 4/4 bars,
// containers and spanners placed by unit (256 a quarter, 480 ticks).

#include "ovesong.h"

namespace CvTest {

// A song of one part of staves staves (two: a piano part) and bars bars of 4/4.
struct OveCodeSong {
    OVE::OveSong song;
    // dataCount limits the measure data made, filled staff by staff: the
    // bars past it have none
    explicit OveCodeSong(int staves = 1, int bars = 1, int bassClefStaff = -1, int dataCount = -1)
    {
        OVE::Line* line = new OVE::Line;
        for (int t = 0; t < staves; ++t) {
            song.addTrack(new OVE::Track);
            OVE::Staff* staff = new OVE::Staff;
            if (t == 0 && staves == 2) {
                staff->setGroupType(OVE::GroupType::Brace);
                staff->setGroupStaffCount(1);
            }
            if (t == bassClefStaff) {
                staff->setClefType(static_cast<int>(OVE::ClefType::Bass));
            }
            line->addStaff(staff);
        }
        song.addLine(line);
        for (int b = 0; b < bars; ++b) {
            song.addMeasure(new OVE::Measure(b));
        }
        for (int i = 0; i < (dataCount < 0 ? staves * bars : dataCount); ++i) {
            song.addMeasureData(new OVE::MeasureData);
        }
        song.setTrackBarCount(bars);
    }
    OVE::MeasureData* data(int track, int bar) { return song.getMeasureData(track, bar); }

    // quarter = 256 units = 480 ticks
    OVE::NoteContainer* add(int track, int bar, int unit, OVE::NoteType type, const QList<int>& lines,
                            int voice = 0, bool rest = false)
    {
        OVE::NoteContainer* c = new OVE::NoteContainer;
        c->setNoteType(static_cast<int>(type));
        c->setIsRest(rest);
        c->setVoice(static_cast<unsigned>(voice));
        c->start()->setOffset(unit);
        c->setTick(unit * 480 / 256);
        for (int l : lines) {
            OVE::Note* n = new OVE::Note;
            n->setLine(l);
            n->setIsRest(rest);
            c->addNoteRest(n);
        }
        data(track, bar)->addNoteContainer(c);
        data(track, bar)->addMusicData(c);
        return c;
    }
    template<class T>
    T* span(int track, int bar, int startUnit, int stopUnit, int voice = 0, int stopBar = 0)
    {
        T* e = new T;
        e->start()->setOffset(startUnit);
        e->setTick(startUnit * 480 / 256);
        e->stop()->setMeasure(stopBar);
        e->stop()->setOffset(stopUnit);
        e->setVoice(static_cast<unsigned>(voice));
        data(track, bar)->addCrossMeasureElement(e, true);
        return e;
    }
};

}  // namespace CvTest

#endif
