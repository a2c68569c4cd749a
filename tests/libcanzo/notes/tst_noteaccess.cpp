// The texts that describe a note in the status bar and to the screen reader.

#include <gtest/gtest.h>

#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "text/fingering.h"
#include "instruments/instrument.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "spanners/tie.h"

namespace tst_noteaccess {

using namespace Cv;

// Spellings count in fifths, with C at 14, G at 15 and D at 16. Seven steps add a sharp or take
// away a flat: C sharp is 14 + 7 = 21, C flat is 14 - 7 = 7, and B (19) gives B sharp at 26 and B
// double flat at 19 - 14 = 5.
constexpr int T_C = 14, T_D = 16, T_B_S = 26, T_C_B = 7, T_C_S = 21, T_B_BB = 5;
const QString FLAT = QString(QChar(0x266D));
const QString SHARP = QString(QChar(0x266F));

class NoteAccess : public CvTest::OneMeasureFixture
{
protected:
    // tpc1 spells the sounding pitch and tpc2 the written one, while pitch is the sounding MIDI
    // number. They differ only for a transposing instrument.
    Note* addNote(Chord* c, int pitch, int tpc1, int tpc2)
    {
        Note* n = new Note(score.get());
        n->setPitch(pitch, tpc1, tpc2);
        c->add(n);
        return n;
    }
    Note* addNote(Chord* c, int pitch, int tpc) { return addNote(c, pitch, tpc, tpc); }
};

TEST_F(NoteAccess, NoteNameWithOctave)
{
    // The octave belongs to the letter, so the accidental is taken off before dividing by 12. B
    // sharp at 60 counts as 59, and 59 / 12 - 1 gives 3; B double flat at 69 counts as 71, which
    // gives 4. Pitch 0 shows that the octave may be negative.
    const struct {
        int tpc;
        int pitch;
        bool explicitAccidental;
        QString name;
    } rows[] = {
        { T_C, 60, false, "C4" },
        { T_B_S, 60, false, "B" + SHARP + "3" },   // B sharp keeps its written octave
        { T_C_B, 59, false, "C" + FLAT + "4" },    // so does C flat
        { T_C_S, 61, false, "C" + SHARP + "4" },
        { T_C, 60, true, "C 4" },
        { T_C_S, 61, true, "C " + SHARP + " 4" },
        { T_C, 0, false, "C-1" },
        // spelled-out accidentals keep the letters of their words
        { T_B_BB, 69, true, "B double " + FLAT + " 4" },
    };
    for (const auto& r : rows) {
        const QString s = Note::tpcUserName(r.tpc, r.pitch, r.explicitAccidental);
        EXPECT_EQ(s, r.name) << qPrintable(s);
        // Checked by itself because a control character would be invisible in the printed string.
        EXPECT_FALSE(s.contains(QChar(1)));
    }
}

// A B-flat clarinet's written D5 sounds C5: both are named in written
// display, with the tuning after the sounding pitch.
TEST_F(NoteAccess, DisplayedNameOfATransposingInstrument)
{
    // One diatonic step and two semitones down from written to sounding: the note stored as 72
    // (C5) is written as 74 (D5).
    part->instrument()->setTranspose(Interval(-1, -2));
    score->style().set(Sid::concertPitch, false);
    Note* n = addNote(addChord(Fraction(0, 1)), 72, T_C, T_D);
    EXPECT_EQ(n->tpcUserName(false), "D5 (sounding as C5)");
    n->setTuning(12.5);
    EXPECT_EQ(n->tpcUserName(false), "D5 (sounding as C5+12.500)");

    // At concert pitch the written and sounding names coincide, so the bracketed part goes and the
    // tuning follows the name directly.
    score->style().set(Sid::concertPitch, true);
    EXPECT_EQ(n->tpcUserName(false), "C5+12.500");
    part->instrument()->setTranspose(Interval());

    Note* m = addNote(addChord(Fraction(1, 4)), 60, T_C);
    m->setTuning(-5);
    EXPECT_EQ(m->tpcUserName(false), "C4-5.000");
    // A fixed note with a slash head leaves out its tuning, although -5 is still set.
    m->setFixed(true);
    m->setHeadGroup(NoteHead::Group::HEAD_SLASH);
    EXPECT_EQ(m->tpcUserName(false), "C4");
}

TEST_F(NoteAccess, KindOfNote)
{
    const struct {
        NoteType t;
        const char* name;
    } rows[] = {
        { NoteType::NORMAL, "Note" },
        { NoteType::ACCIACCATURA, "Acciaccatura" },
        { NoteType::APPOGGIATURA, "Appoggiatura" },
        { NoteType::GRACE4, "Grace note before" },
        { NoteType::GRACE16, "Grace note before" },
        { NoteType::GRACE32, "Grace note before" },
        { NoteType::GRACE8_AFTER, "Grace note after" },
        { NoteType::GRACE16_AFTER, "Grace note after" },
        { NoteType::GRACE32_AFTER, "Grace note after" },
    };
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60, T_C);
    for (const auto& r : rows) {
        // The kind is stored on the chord, so one note can serve for all rows.
        c->setNoteType(r.t);
        EXPECT_EQ(n->noteTypeUserName(), r.name);
    }
}

TEST_F(NoteAccess, StatusBarText)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 60, T_C);
    // Taken from the chord, so that the expected texts don't depend on how a duration is worded.
    const QString duration = c->durationUserName();
    EXPECT_EQ(n->accessibleInfo(), QString("Note; Pitch: C4; Duration: %1; Voice: 1").arg(duration));

    // The arguments are pitch offset, start and length in thousandths of the duration. The text
    // shows the end, not the length: 100 + 800 = 900.
    n->playEvents().front() = NoteEvent(0, 100, 800);
    EXPECT_EQ(n->accessibleInfo(),
              QString("Note; Pitch: C4; Duration: %1 (on 100‰ off 900‰); Voice: 1").arg(duration));
    // With no play events there is nothing to read timing from, and the text must be the same as
    // for the default event.
    n->playEvents().clear();
    EXPECT_EQ(n->accessibleInfo(), QString("Note; Pitch: C4; Duration: %1; Voice: 1").arg(duration));

    // a grace note has no voice part
    c->setNoteType(NoteType::APPOGGIATURA);
    EXPECT_EQ(n->accessibleInfo(), QString("Appoggiatura; Pitch: C4; Duration: %1").arg(duration));
    c->setNoteType(NoteType::NORMAL);

    // Voices are numbered from 0 here but from 1 in the text, so 3 reads as "Voice: 4".
    Chord* d = addChord(Fraction(1, 4), TDuration::DurationType::V_QUARTER, 3);
    Note* m = addNote(d, 62, T_D);
    EXPECT_TRUE(m->accessibleInfo().endsWith("; Voice: 4"));
}

TEST_F(NoteAccess, SlashNotes)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 71, 19);
    n->setFixed(true);
    n->setHeadGroup(NoteHead::Group::HEAD_SLASH);
    // The stem alone decides between the two names: without one it is a beat slash, with one a
    // rhythm slash. The pitch name B4 appears in neither.
    c->setNoStem(true);
    EXPECT_TRUE(n->accessibleInfo().contains("Pitch: Beat slash;"));
    EXPECT_TRUE(n->screenReaderInfo().contains(" Beat Slash "));
    c->setNoStem(false);
    EXPECT_TRUE(n->accessibleInfo().contains("Pitch: Rhythm slash;"));
    EXPECT_TRUE(n->screenReaderInfo().contains(" Rhythm Slash "));
}

TEST_F(NoteAccess, TablatureNamesStringAndFret)
{
    StaffType tab(StaffGroup::TAB, "tab6StrCommon", "Tab. 6-str. common", 6);
    staff->setStaffType(Fraction(0, 1), tab);
    // Open strings from lowest to highest, whereas a note's string index counts from the highest:
    // index 0 is the last entry, 64, and is shown as string 1.
    static const int pitches[] = { 40, 45, 50, 55, 59, 64 };
    part->instrument()->setStringData(StringData(19, 6, pitches));
    Note* n = addNote(addChord(Fraction(0, 1)), 64, 18);
    n->setString(0);
    n->setFret(0);
    EXPECT_TRUE(n->accessibleInfo().contains("Pitch: E4; String: 1; Fret: 0;")) << qPrintable(n->accessibleInfo());
    EXPECT_TRUE(n->screenReaderInfo().contains("E 4; String: 1; Fret: 0"));
}

TEST_F(NoteAccess, ScreenReaderText)
{
    Chord* c = addChord(Fraction(0, 1));
    Note* n = addNote(c, 61, T_C_S);
    const QString duration = c->durationUserName();
    // no voices in the measure: a semicolon and a blank close the text
    EXPECT_EQ(n->screenReaderInfo(), QString("Note C %1 4 %2; ").arg(SHARP, duration));

    // A second voice at the same tick makes the voice number worth reading out.
    Chord* other = addChord(Fraction(0, 1), TDuration::DurationType::V_QUARTER, 1);
    addNote(other, 55, 15);
    // Refreshes the measure's record of multiple voices after the chord was added; the assertion
    // stops the test here if that did not take effect.
    measure->checkMultiVoices(0);
    ASSERT_TRUE(measure->hasVoices(0));
    EXPECT_EQ(n->screenReaderInfo(), QString("Note C %1 4 %2; Voice: 1").arg(SHARP, duration));

    // The measure still has two voices, but a grace note drops both the voice and the closing
    // semicolon.
    c->setNoteType(NoteType::GRACE16);
    EXPECT_EQ(n->screenReaderInfo(), QString("Grace note before C %1 4 %2").arg(SHARP, duration));
}

TEST_F(NoteAccess, Markings)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Chord* c2 = addChord(Fraction(1, 4));
    Note* a = addNote(c1, 60, T_C);
    Note* low = addNote(c1, 55, 15);
    Note* b = addNote(c2, 60, T_C);
    Fingering* f = new Fingering(score.get());
    a->add(f);
    Tie* t = new Tie(score.get());
    // The end note is set before the tie is added to its start note. The tie is added to that note
    // only, yet both ends must report it.
    t->setEndNote(b);
    a->add(t);

    const QString chordPart = c1->accessibleExtraInfo();
    // The order is fingering, tie, then the chord's own part. The three-argument arg() fills all
    // places in one pass, so a percent sign inside one text can't be taken for a placeholder.
    EXPECT_EQ(a->accessibleExtraInfo(), QString(" %1 Start of %2 %3")
                                            .arg(f->screenReaderInfo(), t->screenReaderInfo(), chordPart));
    // only the top note reads the chord's markings
    EXPECT_EQ(low->accessibleExtraInfo(), QString());
    // As the only note of its chord, b is also the top one and therefore carries the chord's part.
    EXPECT_EQ(b->accessibleExtraInfo(), QString(" End of %1 %2").arg(t->screenReaderInfo(), c2->accessibleExtraInfo()));
}

}  // namespace tst_noteaccess
