// The Overture song model: look-ups on empty and filled songs, texts,
// ownership of cross-bar entries, note values and the derived values of
// time signatures, endings and MIDI lists.

#include <gtest/gtest.h>

#include "ovesong.h"

namespace tst_ovemodel {

using namespace OVE;

// A song of n tracks and bars bars with its measure data, track-major.
void fillSong(OveSong& song, int tracks, int bars, const QList<int>& partStaffCounts)
{
    // The three loops fill flat lists, and neither tracks nor measure data are told which part or
    // bar they belong to. Their place in the list decides it.
    for (int t = 0; t < tracks; ++t) {
        song.addTrack(new Track);
    }
    for (int b = 0; b < bars; ++b) {
        song.addMeasure(new Measure(b));
    }
    for (int i = 0; i < tracks * bars; ++i) {
        song.addMeasureData(new MeasureData);
    }
    // This count is the stride of the measure data list: the entry of a track and bar is at track
    // * bars + bar.
    song.setTrackBarCount(bars);
    // The staff counts should add up to the number of tracks, as 2, 1 and 2 do for five tracks.
    song.setPartStaffCounts(partStaffCounts);
}

// Look-ups on an empty song must answer with null, zero or a pair of zeros and not read past a
// list. Even track 5 maps to part 0, staff 0 when there are no parts.
TEST(OveModel, FreshSongHasNothingToLookUp)
{
    OveSong song;
    EXPECT_EQ(song.getTrackCount(), 0);
    EXPECT_EQ(song.getPageCount(), 0);
    EXPECT_EQ(song.getLineCount(), 0);
    EXPECT_EQ(song.getMeasureCount(), 0);
    EXPECT_EQ(song.getMeasureDataCount(), 0);
    EXPECT_EQ(song.getLine(0), nullptr);
    EXPECT_EQ(song.getMeasure(0), nullptr);
    EXPECT_EQ(song.getPage(0), nullptr);
    EXPECT_EQ(song.getMeasureData(0, 0), nullptr);
    EXPECT_EQ(song.getStaffCount(0), 0);
    EXPECT_EQ(song.partStaffToTrack(0, 0), 0);
    EXPECT_EQ(song.trackToPartStaff(5), qMakePair(0, 0));
    EXPECT_EQ(song.getPartBarCount(), 0);
    EXPECT_TRUE(song.getIsVersion4());
    EXPECT_EQ(song.getQuarter(), 480);
}

TEST(OveModel, PartsAndStavesMapToTracks)
{
    OveSong song;
    // Part 0 takes tracks 0 and 1, part 1 takes track 2, and part 2 takes tracks 3 and 4.
    fillSong(song, 5, 2, { 2, 1, 2 });
    const struct {
        int part;
        int staff;
        int track;
    } forward[] = { { 0, 0, 0 }, { 0, 1, 1 }, { 1, 0, 2 }, { 2, 0, 3 }, { 2, 1, 4 },
                    { 1, 1, 5 }, { 3, 0, 5 }, { -1, 0, 5 }, { 0, 2, 5 } };
    // A pair that does not exist gives 5, the track count, which is one past the last track. Staff
    // 2 of part 0 does not run on into part 1, so it gives 5 as well.
    for (const auto& c : forward) {
        EXPECT_EQ(song.partStaffToTrack(c.part, c.staff), c.track) << c.part << "," << c.staff;
    }
    const struct {
        int track;
        int part;
        int staff;
    } back[] = { { 0, 0, 0 }, { 1, 0, 1 }, { 2, 1, 0 }, { 3, 2, 0 }, { 4, 2, 1 }, { 7, 3, 0 }, { -2, 0, -2 } };
    // The way back has no such single answer: track 7 gives part 3, one past the last, and track
    // -2 stays in part 0 with staff -2. Callers must check the range themselves.
    for (const auto& c : back) {
        EXPECT_EQ(song.trackToPartStaff(c.track), qMakePair(c.part, c.staff)) << c.track;
    }
    EXPECT_EQ(song.getTrack(2, 1), song.getTracks().at(4));
    // Part 1 has one staff, so the pair maps to track 5, where there is no track.
    EXPECT_EQ(song.getTrack(1, 1), nullptr);
    EXPECT_EQ(song.getPartBarCount(), 2);
}

TEST(OveModel, MeasureDataLookUpsCheckTheBarOnlyByPart)
{
    OveSong song;
    fillSong(song, 2, 3, { 1, 1 });
    // index 3 is track 1, bar 0
    EXPECT_EQ(song.getMeasureData(0, 0, 3), nullptr);
    // The form with track and bar checks just the final index, so bar 3 of track 0 runs on into
    // the next track: 0 * 3 + 3 equals 1 * 3 + 0. The form with part, staff and bar refuses such a
    // bar.
    EXPECT_EQ(song.getMeasureData(0, 3), song.getMeasureData(1, 0, 0));
    EXPECT_NE(song.getMeasureData(1, 2), nullptr);
    // Index 1 * 3 + 3 is 6, one past the six entries, and the next line's -1 * 3 + 2 is -1. Both
    // ends of the list are checked.
    EXPECT_EQ(song.getMeasureData(1, 3), nullptr);
    EXPECT_EQ(song.getMeasureData(-1, 2), nullptr);
    // a second call appends
    song.setPartStaffCounts({ 3 });
    // The parts 1 and 1 stay and the 3 joins them, so a song that is given its counts twice ends
    // up with more staves than tracks.
    EXPECT_EQ(song.getPartCount(), 3);
    EXPECT_EQ(song.getStaffCount(2), 3);
}

TEST(OveModel, TextsEndAtAZeroByteAndAreTrimmed)
{
    // The byte arrays with an inner zero are built with an explicit length, since the constructor
    // would otherwise stop at that zero and the cut would go untested.
    OveSong song;
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        { QByteArray("ab\0cd", 5), "ab" },
        { "  ab ", "ab" },
        { QByteArray("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("\xc3\xa9t\xc3\xa9") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(song.getCodecString(c.bytes), c.text);
    }
    song.setTextCodecName("GBK");
    // two bytes of GBK for one character
    EXPECT_EQ(song.getCodecString(QByteArray("\xd6\xd0")), QString(QChar(0x4E2D)));
    song.setTextCodecName("no such codec");
    // An unknown codec name must not lose the text: plain letters still decode, and the cut at the
    // zero byte still applies.
    EXPECT_EQ(song.getCodecString(QByteArray("ab\0cd", 5)), "ab");
}

// A slur over several bars is listed in the bar where it starts and in the bar where it stops. The
// flag marks the start entry, which owns the slur; if both bars deleted it, it would be freed
// twice.
TEST(OveModel, StopEntriesDoNotOwnTheirElement)
{
    MeasureData* first = new MeasureData;
    MeasureData* second = new MeasureData;
    Slur* slur = new Slur;
    first->addCrossMeasureElement(slur, true);
    second->addCrossMeasureElement(slur, false);
    // The stop bar goes first, while the slur is still in use through the start bar.
    delete second;
    // still alive and readable in the bar that owns it
    slur->setShowOnTop(false);
    const QList<MusicData*> starts = first->getCrossMeasureElements(MusicDataType::Slur, MeasureData::PairType::Start);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_FALSE(static_cast<Slur*>(starts.first())->getShowOnTop());
    EXPECT_TRUE(first->getCrossMeasureElements(MusicDataType::Slur, MeasureData::PairType::Stop).isEmpty());
    // The element type filters as well as the pair type: the bar holds a slur, so asking for ties
    // finds nothing, even with both pair types allowed.
    EXPECT_TRUE(first->getCrossMeasureElements(MusicDataType::Tie, MeasureData::PairType::All).isEmpty());
    delete first;
}

TEST(OveModel, NoteValuesAndDurations)
{
    NoteContainer c;
    // Raw codes are mapped to a type, not just stored: 12 comes out as a quarter, while 9 is the
    // 256th note.
    c.setNoteType(12);
    EXPECT_EQ(c.getNoteType(), NoteType::Quarter);
    c.setNoteType(9);
    EXPECT_EQ(c.getNoteType(), NoteType::TwoHundredFiftySixth);
    const struct {
        int type;
        int dots;
        int duration;
    } cases[] = { { 3, 1, 1440 }, { 3, 2, 1680 }, { 1, 0, 3840 }, { 9, 1, 23 }, { 0, 0, 7680 }, { 4, 3, 900 } };
    // Code 4 is a quarter of 480 ticks, and each lower code doubles the length. Three dots on it
    // give 480 + 240 + 120 + 60 = 900. For code 9 the dot makes 15 ticks into 22.5, which comes
    // out as 23.
    for (const auto& d : cases) {
        c.setNoteType(d.type);
        c.setDot(d.dots);
        EXPECT_EQ(c.getDuration(), d.duration) << d.type << " " << d.dots;
    }

    NoteContainer chord;
    Note* upper = new Note;
    upper->setOffsetStaff(1);
    chord.addNoteRest(upper);
    chord.addNoteRest(new Note);
    EXPECT_EQ(chord.getOffsetStaff(), 0);
    upper->setOffsetStaff(0);
    chord.getNotesRests().last()->setOffsetStaff(-1);
    EXPECT_EQ(chord.getOffsetStaff(), -1);
    // A rest has no notes to move, so it reports 0 although a note in the container still has -1.
    chord.setIsRest(true);
    EXPECT_EQ(chord.getOffsetStaff(), 0);
}

TEST(OveModel, PositionsCompareByBarThenOffset)
{
    MeasurePos a;
    a.setMeasure(1);
    a.setOffset(480);
    MeasurePos b;
    b.setMeasure(2);
    // The bar decides first: offset 480 in bar 1 is still before bar 2. Offsets count when the
    // bars are equal, as for c and d.
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < b);
    EXPECT_TRUE(b <= b);
    MeasurePos c;
    c.setMeasure(3);
    c.setOffset(10);
    MeasurePos d;
    d.setMeasure(3);
    d.setOffset(5);
    EXPECT_TRUE(c > d);
    MeasurePos e;
    e.setMeasure(3);
    e.setOffset(100);
    EXPECT_EQ(e.shiftMeasure(2).getMeasure(), 5);
    EXPECT_EQ(e.shiftOffset(-50).getOffset(), 50);
    // Shifting returns a new position and leaves the old one alone, so e keeps 100 after a shift
    // that returned 50.
    EXPECT_EQ(e.getOffset(), 100);
}

TEST(OveModel, CommonBlockCopiesOnlyTickOffsetAndColour)
{
    Tempo from;
    from.setTick(240);
    from.start()->setOffset(128);
    from.start()->setMeasure(9);
    from.setColor(3);
    from.setVoice(5);
    Text to;
    to.setVoice(2);
    to.setShow(false);
    to.start()->setMeasure(4);
    // Every field that must stay differs between the two elements, so a copy that took too much
    // would show: voice 2 against 5, and bar 4 against 9.
    to.copyCommonBlock(from);
    EXPECT_EQ(to.getTick(), 240);
    EXPECT_EQ(to.start()->getOffset(), 128);
    EXPECT_EQ(to.getColor(), 3u);
    EXPECT_EQ(to.getVoice(), 2u);
    EXPECT_FALSE(to.getShow());
    EXPECT_EQ(to.start()->getMeasure(), 4);
}

TEST(OveModel, ArticulationsAndTheirKinds)
{
    Articulation art;
    EXPECT_FALSE(art.getChangeSoundEffect() || art.getChangeLength() || art.getChangeVelocity()
                 || art.getChangeExtraLength());
    // Setting a value raises its own change flag and no other, so a reader can tell which values
    // were given.
    art.setLengthPercentage(80);
    EXPECT_TRUE(art.getChangeLength());
    EXPECT_FALSE(art.getChangeSoundEffect() || art.getChangeVelocity() || art.getChangeExtraLength());
    for (int t : { 0, 1, 2 }) {
        EXPECT_TRUE(Articulation::isTrill(static_cast<ArticulationType>(t)));
    }
    EXPECT_FALSE(Articulation::isTrill(ArticulationType::Mordent));
    const struct {
        int type;
        bool affects;
    } affects[] = { { 6, true }, { 26, true }, { 7, false }, { 25, false }, { 31, false } };
    // The codes do not form one range: 6 and 26 affect the notes, while 7 and 25 between them do
    // not.
    for (const auto& a : affects) {
        art.setArtType(a.type);
        EXPECT_EQ(art.willAffectNotes(), a.affects) << a.type;
    }
    EXPECT_EQ(Articulation::getXmlType(ArticulationType::PedalDown), XmlArticulationType::Direction);
    EXPECT_EQ(Articulation::getXmlType(ArticulationType::None), XmlArticulationType::None);
    EXPECT_EQ(Articulation::getXmlType(ArticulationType::Tremolo2), XmlArticulationType::Ornaments);
    EXPECT_EQ(Articulation::getXmlType(ArticulationType::Finger3), XmlArticulationType::Technical);
    EXPECT_EQ(Articulation::getXmlType(ArticulationType::Fermata), XmlArticulationType::Fermata);
}

TEST(OveModel, TimeSignatureUnitsAndSymbols)
{
    TimeSignature none;
    // Without beats the units fall back to 1024, a bar of four quarters at 256 each. With beats
    // they are the sum of the lengths, here 256 + 512 = 768.
    EXPECT_EQ(none.getUnits(), 1024);
    TimeSignature time;
    time.addBeat(0, 256, 0);
    time.addBeat(256, 512, 480);
    time.endAddBeat();
    EXPECT_EQ(time.getUnits(), 768);

    time.setNumerator(2);
    time.setDenominator(2);
    // 2/2 counts as a symbol by its numbers alone, whereas 4/4 needs the flag that is set further
    // down.
    EXPECT_TRUE(time.getIsSymbol());
    time.setNumerator(4);
    time.setDenominator(4);
    EXPECT_FALSE(time.getIsSymbol());
    time.setIsSymbol(true);
    EXPECT_TRUE(time.getIsSymbol());

    Measure measure(7);
    EXPECT_EQ(measure.getBarNumber()->getIndex(), 7);
    EXPECT_EQ(measure.getTime()->getNumerator(), 4);
    EXPECT_EQ(measure.getTime()->getDenominator(), 4);
    EXPECT_EQ(measure.getLength(), 1920);
}

TEST(OveModel, TempoShiftsAndRepeats)
{
    Tempo tempo;
    EXPECT_DOUBLE_EQ(tempo.getQuarterTempo(), 96.0);
    const struct {
        int type;
        bool dot;
        double perMinute;
        double quarters;
    } tempi[] = { { 2, false, 60, 120 }, { 3, true, 60, 90 }, { 4, false, 120, 60 } };
    // The tempo's type codes are one lower than those of note containers: 2 is a half here, so 60
    // halves make 120 quarters. A dotted quarter at 60 gives 60 * 1.5 = 90.
    for (const auto& t : tempi) {
        tempo.setLeftNoteType(t.type);
        tempo.setLeftNoteDot(t.dot);
        tempo.setTypeTempo(t.perMinute);
        EXPECT_DOUBLE_EQ(tempo.getQuarterTempo(), t.quarters) << t.type;
    }

    OctaveShift shift;
    const int shifts[][2] = { { 0, 12 }, { 1, -12 }, { 2, 24 }, { 3, -24 }, { 7, 12 } };
    // Even codes raise the notes and odd ones lower them, by one octave or two. The value 7 is
    // outside the known types and falls back to 12.
    for (const auto& s : shifts) {
        shift.setOctaveShiftType(static_cast<OctaveShiftType>(s[0]));
        EXPECT_EQ(shift.getNoteShift(), s[1]) << s[0];
    }

    MeasureRepeat repeat;
    repeat.setSingleRepeat(false);
    // The setter moves the stop position along with the flag, to two bars for a double repeat and
    // one for a single.
    EXPECT_EQ(repeat.stop()->getMeasure(), 2);
    repeat.setSingleRepeat(true);
    EXPECT_EQ(repeat.stop()->getMeasure(), 1);

    Key key;
    EXPECT_FALSE(key.getSetKey());
    key.setKey(-3);
    EXPECT_TRUE(key.getSetKey());
    EXPECT_EQ(key.getKey(), -3);
    EXPECT_EQ(Glissando().getText(), "gliss.");
    EXPECT_EQ(RepeatSymbol().getText(), "#1");
}

TEST(OveModel, EndingNumbersAndJumps)
{
    const struct {
        const char* text;
        QList<int> numbers;
        int jumps;
    } cases[] = {
        { "1,2", { 1, 2 }, 2 }, { "1,3", { 1, 3 }, 1 }, { "2", { 2 }, 0 },
        { "1,,2", { 1, 2 }, 2 }, { "", {}, 0 },         { "1,x", { 1, 0 }, 1 },
    };
    // The jump count is the length of the run 1, 2, 3 from the start of the list. "1,3" breaks off
    // after 1, and "2" never starts. Empty parts are skipped, but text that is no number becomes
    // 0.
    for (const auto& c : cases) {
        NumericEnding ending;
        ending.setText(c.text);
        EXPECT_EQ(ending.getNumbers(), c.numbers) << c.text;
        EXPECT_EQ(ending.getJumpCount(), c.jumps) << c.text;
    }
}

TEST(OveModel, MidiEventsByType)
{
    EXPECT_EQ(MidiController().getMidiType(), MidiType::Controller);
    EXPECT_EQ(MidiController().getController(), 64);
    EXPECT_EQ(MidiData().getMidiType(), MidiType::None);

    MeasureData data;
    MidiController* controller = new MidiController;
    MidiProgramChange* program = new MidiProgramChange;
    MidiPitchWheel* wheel = new MidiPitchWheel;
    data.addMidiData(controller);
    data.addMidiData(program);
    data.addMidiData(wheel);
    EXPECT_EQ(data.getMidiDatas(MidiType::ProgramChange), QList<MidiData*>({ program }));
    // None, which is the type of a plain entry, means no filter when asked for, and the order of
    // adding is kept.
    EXPECT_EQ(data.getMidiDatas(MidiType::None), QList<MidiData*>({ controller, program, wheel }));
}

TEST(OveModel, ElementsByType)
{
    MeasureData data;
    NoteContainer* chord = new NoteContainer;
    Lyric* lyric = new Lyric;
    data.addMusicData(chord);
    // The container is registered twice because each call fills its own list. It still appears
    // once in each result.
    data.addNoteContainer(chord);
    data.addMusicData(lyric);
    EXPECT_EQ(data.getMusicDatas(MusicDataType::Lyric), QList<MusicData*>({ lyric }));
    EXPECT_EQ(data.getMusicDatas(MusicDataType::None), QList<MusicData*>({ chord, lyric }));
    EXPECT_EQ(data.getNoteContainers(), QList<NoteContainer*>({ chord }));
    QList<int> voices;
    for (int v : { 3, 1, 3, 0 }) {
        addToList(voices, v);
    }
    // A value already in the list is skipped and the first place is kept, so the second 3 adds
    // nothing.
    EXPECT_EQ(voices, QList<int>({ 3, 1, 0 }));
}

}  // namespace tst_ovemodel
