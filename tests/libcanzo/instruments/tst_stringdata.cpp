#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "instruments/instrument.h"
#include "model/part.h"
#include "model/staff.h"
#include "instruments/stringdata.h"
#include "libcanzo/testelement.h"

namespace tst_stringdata {

using namespace Cv;

Fraction tk(int ticks)
{
    return Fraction::fromTicks(ticks);
}

const int guitarPitches[] = { 40, 45, 50, 55, 59, 64 };   // E2 A2 D3 G3 B3 E4

StringData guitar()
{
    return StringData(19, 6, guitarPitches);
}

// Five-string banjo: the short fifth string (G4) starts at fret 5.
StringData banjo()
{
    return StringData(22, { instrString(67, false, 5), instrString(50), instrString(55), instrString(59),
                            instrString(62) });
}

using FretNote = StringData::FretNote;

FretNote note(int pitch, int string = -1)
{
    FretNote n;
    n.pitch = pitch;
    n.string = string;
    return n;
}

// No two notes without conflict on one string; every note plays its pitch
// where it stands, a note in conflict too when a string can play it.
void expectPlayable(const StringData& sd, const std::vector<FretNote>& notes)
{
    std::set<int> strings;
    for (const FretNote& n : notes) {
        SCOPED_TRACE(n.pitch);
        if (n.string >= 0 && !n.fretConflict) {
            EXPECT_TRUE(strings.insert(n.string).second) << "two notes on string " << n.string;
        }
        int string = -1;
        int fret = -1;
        if (!n.fretConflict || sd.convertPitch(n.pitch, nullptr, Fraction(0, 1), &string, &fret)) {
            EXPECT_EQ(sd.getPitch(n.string, n.fret, nullptr, Fraction(0, 1)), n.pitch);
        }
    }
}

using StringDataOnStaff = CvTest::ElementTestBase;

TEST(StringData, pitchAndFretOfAGuitar)
{
    const StringData sd = guitar();
    EXPECT_EQ(sd.strings(), 6);
    EXPECT_EQ(sd.frettedStrings(), 6);
    const struct { int string; int fret; int pitch; } rows[] = {
        { 0, 0, 64 }, { 0, 5, 69 }, { 5, 0, 40 }, { 5, 3, 43 }, { 2, 19, 74 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.string * 100 + r.fret);
        EXPECT_EQ(sd.getPitch(r.string, r.fret, nullptr, tk(0)), r.pitch);
        EXPECT_EQ(sd.fret(r.pitch, r.string, nullptr, tk(0)), r.fret);
    }
    EXPECT_EQ(sd.getPitch(6, 0, nullptr, tk(0)), -1);
    EXPECT_EQ(sd.getPitch(-1, 0, nullptr, tk(0)), -1);
    EXPECT_EQ(sd.fret(39, 5, nullptr, tk(0)), -1);       // below the open string
    EXPECT_EQ(sd.fret(64 + 20, 0, nullptr, tk(0)), -1);  // beyond the last fret
    EXPECT_EQ(sd.fret(60, 6, nullptr, tk(0)), -1);

    int string = -1, fret = -1;
    EXPECT_TRUE(sd.convertPitch(59, nullptr, tk(0), &string, &fret));
    EXPECT_EQ(string, 1);
    EXPECT_EQ(fret, 0);
    EXPECT_FALSE(sd.convertPitch(30, nullptr, tk(0), &string, &fret));
}

TEST(StringData, banjoFifthStringStartsAtItsFret)
{
    const StringData sd = banjo();
    const int fifth = 4;   // the short string is the last counted from the top
    EXPECT_EQ(sd.getPitch(fifth, 0, nullptr, tk(0)), 67);
    EXPECT_EQ(sd.getPitch(fifth, 5, nullptr, tk(0)), 67);
    EXPECT_EQ(sd.getPitch(fifth, 7, nullptr, tk(0)), 69);
    EXPECT_EQ(sd.fret(67, fifth, nullptr, tk(0)), 0);
    EXPECT_EQ(sd.fret(69, fifth, nullptr, tk(0)), 7);
    EXPECT_EQ(sd.fret(66, fifth, nullptr, tk(0)), -1);
    // the long strings are plain
    EXPECT_EQ(sd.getPitch(0, 2, nullptr, tk(0)), 64);
    EXPECT_EQ(sd.fret(52, 3, nullptr, tk(0)), 2);
}

// set copies; only a five-string banjo's short string gets its start and
// the banjo 24 frets.
TEST(StringData, setGivesAFiveStringBanjoItsFretsAndShortString)
{
    const struct {
        const char* what;
        std::vector<int> pitches;
        int frets;
        int firstStart;
    } cases[] = {
        { "banjo", { 67, 50, 55, 59, 62 }, 24, 5 },
        { "five-string bass", { 23, 28, 33, 38, 43 }, 19, 0 },
        { "four-string banjo", { 67, 50, 55, 59 }, 19, 0 },
        { "guitar", { 40, 45, 50, 55, 59, 64 }, 19, 0 },
    };
    for (const auto& c : cases) {
        QList<instrString> strings;
        for (int p : c.pitches) {
            strings.append(instrString(p));
        }
        StringData sd;
        sd.set(StringData(19, strings));
        EXPECT_EQ(sd.frets(), c.frets) << c.what;
        EXPECT_EQ(sd.strings(), int(c.pitches.size())) << c.what;
        EXPECT_EQ(sd.stringList().value(0).startFret, c.firstStart) << c.what;
        EXPECT_EQ(sd.stringList().value(1).startFret, 0) << c.what;
        EXPECT_EQ(sd.stringList().value(0).pitch, c.pitches[0]) << c.what;
    }
}

TEST(StringData, openOnlyStringsSoundOnlyTheirPitch)
{
    const StringData sd(10, { instrString(36, true), instrString(40), instrString(45) });
    EXPECT_EQ(sd.frettedStrings(), 2);
    EXPECT_EQ(sd.getPitch(2, 3, nullptr, tk(0)), 36);
    EXPECT_EQ(sd.fret(36, 2, nullptr, tk(0)), 0);
    EXPECT_EQ(sd.fret(38, 2, nullptr, tk(0)), -1);
}

TEST_F(StringDataOnStaff, pitchFollowsTheInstrumentTransposition)
{
    Part part(score.get());
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    part.insertStaff(staff, 0);
    part.instrument()->setTranspose(Interval(-7, -12));
    part.setInstrument(Instrument(), Fraction::fromTicks(1920));

    const StringData sd = guitar();
    EXPECT_EQ(sd.getPitch(0, 0, staff, tk(0)), 52);
    EXPECT_EQ(sd.fret(52, 0, staff, tk(0)), 0);
    EXPECT_EQ(sd.getPitch(0, 0, staff, tk(1920)), 64);
    EXPECT_EQ(sd.fret(52, 0, staff, tk(1920)), -1);
}

TEST(StringData, fretNotesPutsNoTwoPlacedNotesOnOneString)
{
    const StringData sd = guitar();

    // both given the top string: one moves
    std::vector<FretNote> two { note(64, 0), note(59, 0) };
    sd.fretNotes(two, nullptr, tk(0));
    expectPlayable(sd, two);
    EXPECT_FALSE(two[0].fretConflict);
    EXPECT_FALSE(two[1].fretConflict);
    EXPECT_EQ(two[0].string, 0);

    // a note on a free string that plays it keeps it, even with a higher fret
    std::vector<FretNote> kept { note(55, 3) };
    sd.fretNotes(kept, nullptr, tk(0));
    EXPECT_EQ(kept[0].string, 3);
    EXPECT_EQ(kept[0].fret, 5);

    // an E major chord and one note too many
    std::vector<FretNote> seven { note(40), note(47), note(52), note(56), note(59), note(64), note(45) };
    sd.fretNotes(seven, nullptr, tk(0));
    expectPlayable(sd, seven);
    int conflicts = 0;
    for (const FretNote& n : seven) {
        conflicts += n.fretConflict;
    }
    EXPECT_EQ(conflicts, 1);

    // the lowest note, left last, shares the one string that plays it
    for (const FretNote& n : seven) {
        if (n.fretConflict) {
            EXPECT_EQ(n.pitch, 40);
            EXPECT_EQ(n.string, 5);
            EXPECT_EQ(n.fret, 0);
        }
    }

    // a pitch below the lowest string, on a string another note takes
    std::vector<FretNote> low { note(64, 0), note(30, 0) };
    low[0].fretConflict = true;
    sd.fretNotes(low, nullptr, tk(0));
    expectPlayable(sd, low);
    EXPECT_FALSE(low[0].fretConflict);
    EXPECT_TRUE(low[1].fretConflict);
    EXPECT_EQ(low[1].string, -1);
}

// Notes of one chord that no free string plays stay on the staff: on their
// own string when it plays them, else on the string of the lowest fret, in
// conflict with the note that holds it; a pitch no string plays keeps a free
// string of its own (a chord of a dropped-D tuning whose file gives two notes to
// each of the lowest strings, and one note twice).
TEST(StringData, fretNotesKeepsANoteInConflictOnAStringThatPlaysIt)
{
    const int dropD[] = { 38, 45, 50, 55, 59, 62 };   // D2 A2 D3 G3 B3 D4
    const StringData sd(25, 6, dropD);
    const struct {
        int pitch;
        int string;   // as given, from the top
        int placedString;
        int placedFret;
        bool conflict;
    } chord[] = {
        { 50, 4, 4, 5, false },   // D3 on the A string
        { 38, 5, 5, 0, true },    // D2 open, where G2 is fretted
        { 43, 5, 5, 5, false },   // G2 on the low string
        { 45, 4, 4, 0, true },    // A2 open, where D3 is fretted
        { 45, 4, 4, 0, true },    // and again
        { 45, -1, 4, 0, true },   // with no string given: the lowest fret
        { 30, 0, 0, -1, true },   // below the lowest string: it keeps its free string
    };
    std::vector<FretNote> notes;
    for (const auto& c : chord) {
        notes.push_back(note(c.pitch, c.string));
    }
    sd.fretNotes(notes, nullptr, tk(0));
    expectPlayable(sd, notes);
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].string, chord[i].placedString);
        EXPECT_EQ(notes[i].fret, chord[i].placedFret);
        EXPECT_EQ(notes[i].fretConflict, chord[i].conflict);
    }
}

// A harmonic sounds above the fret where its string is touched or stopped:
// it keeps a free string and a fret on the neck while its pitch is a partial
// over them; the fretted note of the same pitch moves to the fret that plays it.
TEST(StringData, fretNotesKeepsAHarmonicsFret)
{
    const StringData sd = guitar();
    const struct {
        bool harmonic;
        int pitch;
        int fret;   // on the G string (55)
        int keptString;
        int keptFret;
    } cases[] = {
        { true, 69, 2, 2, 2 },     // an octave over the stopped 57
        { false, 69, 2, 2, 14 },   // the same pitch fretted
        { true, 74, 7, 2, 7 },     // the twelfth of the string touched at fret 7
        { true, 69, 30, 2, 14 },   // a fret past the neck's 19: placed by its pitch
        { true, 69, 3, 2, 14 },    // a semitone off any partial, as after a change of pitch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("pitch %1 at fret %2").arg(c.pitch).arg(c.fret).toStdString());
        std::vector<FretNote> notes { note(c.pitch, 2) };
        notes[0].fret = c.fret;
        notes[0].harmonic = c.harmonic;
        sd.fretNotes(notes, nullptr, tk(0));
        EXPECT_EQ(notes[0].string, c.keptString);
        EXPECT_EQ(notes[0].fret, c.keptFret);
        EXPECT_FALSE(notes[0].fretConflict);
    }
    // a harmonic on a string a higher note keeps moves, placed by its pitch
    std::vector<FretNote> two { note(72, 2), note(69, 2) };
    two[1].fret = 2;
    two[1].harmonic = true;
    sd.fretNotes(two, nullptr, tk(0));
    EXPECT_EQ(two[0].string, 2);
    EXPECT_NE(two[1].string, 2);
    EXPECT_EQ(sd.getPitch(two[1].string, two[1].fret, nullptr, tk(0)), 69);
}

// An artificial harmonic: the note the string stops shares it with the
// harmonic over it; a second note under the harmonic, or a note over it,
// moves.
TEST(StringData, fretNotesKeepsTheStoppedNoteUnderAnArtificialHarmonic)
{
    const StringData sd = guitar();
    auto harmonicOn = [](int pitch, int string, int fret) {
        FretNote n = note(pitch, string);
        n.fret = fret;
        n.harmonic = true;
        return n;
    };
    // the octave over fret 2 of the G string, and a C over it
    for (const FretNote& h : { harmonicOn(69, 2, 14), harmonicOn(60, 2, 5) }) {
        SCOPED_TRACE(h.pitch);
        std::vector<FretNote> two { note(57, 2), h };
        sd.fretNotes(two, nullptr, tk(0));
        EXPECT_EQ(two[0].string, 2);
        EXPECT_EQ(two[0].fret, 2);
        EXPECT_EQ(two[1].string, 2);
        EXPECT_EQ(two[1].fret, h.fret);
        EXPECT_FALSE(two[0].fretConflict);
        EXPECT_FALSE(two[1].fretConflict);
    }
    std::vector<FretNote> three { note(57, 2), harmonicOn(69, 2, 14), note(56, 2) };
    sd.fretNotes(three, nullptr, tk(0));
    EXPECT_EQ(three[0].string, 2);
    EXPECT_EQ(three[1].string, 2);
    EXPECT_NE(three[2].string, 2);
    EXPECT_EQ(sd.getPitch(three[2].string, three[2].fret, nullptr, tk(0)), 56);
    std::vector<FretNote> over { note(72, 2), harmonicOn(69, 2, 14) };
    sd.fretNotes(over, nullptr, tk(0));
    EXPECT_EQ(over[0].string, 2);
    EXPECT_NE(over[1].string, 2);
}

}  // namespace tst_stringdata
