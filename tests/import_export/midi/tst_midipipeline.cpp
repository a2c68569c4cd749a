#include <gtest/gtest.h>

#include <QStringList>

#include "chord.h"
#include "midiimportfixture.h"
#include "midituplet.h"
#include "note.h"
#include "segment.h"
#include "tuplet.h"

using namespace Cv;
using namespace CvTest;

namespace tst_midipipeline {

namespace {

// "voice:pitches[/tuplet ratio]" of every chord of the staff, pitches joined by '+', in score order.
QString staffChords(const Score* score, int staff)
{
    QStringList list;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int voice = 0; voice < VOICES; ++voice) {
            const Element* e = s->element(staff * VOICES + voice);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* chord = static_cast<const Chord*>(e);
            QStringList pitches;
            for (const Note* n : chord->notes()) {
                pitches << QString::number(n->pitch());
            }
            QString item = QString("%1:%2").arg(voice).arg(pitches.join('+'));
            if (chord->tuplet()) {
                item += "/" + chord->tuplet()->ratio().toString();
            }
            list << item;
        }
    }
    return list.join(' ');
}

using MidiVoiceImport = MidiImportFixture;

// A held bass under moving notes of one track imports in two voices, tuplets staying with their notes.
TEST_F(MidiVoiceImport, HeldNotesUnderMovingOnesGetAVoice)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* chords;
    } rows[] = {
        { "a whole note under quarters",
          smf(480, { TrackBytes().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(480, 0, 72).note(0, 0, 74, 480)
                                 .note(0, 0, 76, 480).noteOn(0, 0, 77).noteOff(480, 0, 77).noteOff(0, 0, 48)
                                 .note(0, 0, 72, 1920) }),
          "0:72 1:48 0:74 0:76 0:77 0:72" },
        // the triplet took a voice of its own before the separation
        { "a half note under triplet eighths",
          smf(480, { TrackBytes().noteOn(0, 0, 48).noteOn(0, 0, 72).noteOff(160, 0, 72).note(0, 0, 74, 160)
                                 .note(0, 0, 76, 160).noteOn(0, 0, 77).noteOff(480, 0, 77).noteOff(0, 0, 48)
                                 .note(0, 0, 72, 960).note(0, 0, 72, 1920) }),
          "1:72/3/2 2:48 1:74/3/2 1:76/3/2 0:77 1:72 0:72" },
    };
    QStringList unsound;
    setMidiImportTrackObserver([&unsound](const char* name, const std::multimap<int, MTrack>& tracks) {
        for (const auto& t : tracks) {
            if (!MidiTuplet::areTupletLinksSound(t.second)) {
                unsound << name;
            }
        }
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        unsound.clear();
        const QString path = write("voices.mid", row.file);
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(again->nstaves(), 1);
        EXPECT_EQ(staffChords(again.get(), 0), QString(row.chords));
        EXPECT_EQ(unsound.join(' '), QString());
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
    setMidiImportTrackObserver(nullptr);
}

}  // namespace
}  // namespace tst_midipipeline
