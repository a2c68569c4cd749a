// Bagpipe tunes imported into scores, saved and read back.

#include "bwwfixture.h"

#include "notes/chord.h"
#include "signatures/clef.h"
#include "cvscwriter.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/staff.h"
#include "maps/tempomap.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "frames/vbox.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace tst_bwwimport {

// Four measures over three staff lines: two on the first, then a first and a second ending that
// start with their own "&". The second field of the quoted lines tells title, tune type, composer
// and footer apart by T, Y, M and F. The figures in checkTune are worked out from this text, so
// the two have to change together.
const char* const tune = "Bagpipe Reader:1.05\n"
                         "MIDINoteMappings,(54,56,58,59,61,63,64,66,68,56,58,60,61,63,65,66,68,70)\n"
                         "\"Test Tune\",(T,L,0,0,Times New Roman,16,700,0,0,18,0,0,0)\n"
                         "\"March\",(Y,C,0,0,Times New Roman,14,400,0,0,18,0,0,0)\n"
                         "\"A. Piper\",(M,R,0,0,Times New Roman,14,400,0,0,18,0,0,0)\n"
                         "\"Footer & co\",(F,C,0,0,Times New Roman,10,400,0,0,18,0,0,0)\n"
                         "TuneTempo,90\n"
                         "\n"
                         "& sharpf sharpc 4_4 I!'' LA_4 gg LAr_8 'la Bl_16 dblg C_4 ^3s Dr_8 Er_8 Fl_8 ^3e !\n"
                         "^ts HA_2 HA_2 ^te !\n"
                         "& '1 E_1 _' ''!I\n"
                         "& '2 LA_1 _' !t\n";

// Grace notes are missing from the result, since they hang on their chord and have no segment
// entry of their own here. Only track 0 is read, which is enough for a single staff with one
// voice.
std::vector<Chord*> chordsOf(Measure* m)
{
    std::vector<Chord*> l;
    for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        if (s->element(0) && s->element(0)->type() == ElementType::CHORD) {
            l.push_back(static_cast<Chord*>(s->element(0)));
        }
    }
    return l;
}

// Endings are spanners kept by the score and not elements of a measure, so they are picked out of
// the spanner map by type.
std::vector<Volta*> voltasOf(Score* s)
{
    std::vector<Volta*> l;
    for (const auto& e : s->spannerMap().map()) {
        if (e.second->type() == ElementType::VOLTA) {
            l.push_back(static_cast<Volta*>(e.second));
        }
    }
    return l;
}

// Counts from 0 and gives null past the last measure, which checkTune uses to show that there is
// no fifth one.
Measure* measureAt(Score* s, int n)
{
    Measure* m = s->firstMeasure();
    for (int i = 0; m && i < n; ++i) {
        m = m->nextMeasure();
    }
    return m;
}

// What a tune shows, looked at the same way on the import and on its read-back copy.
void checkTune(Score* s)
{
    // A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(s->parts().size(), 1);
    ASSERT_EQ(s->nstaves(), 1);
    EXPECT_EQ(s->parts().front()->partName(), "Bagpipe");
    EXPECT_EQ(s->parts().front()->instrument()->channel(0)->program(), 109);

    MeasureBase* first = s->first();
    // The frame comes before the first measure and is there because the tune has heading texts;
    // BwwWriter tests the cases without them.
    ASSERT_TRUE(first && first->type() == ElementType::VBOX);
    QStringList texts;
    for (Element* e : first->el()) {
        texts << QString("%1=%2").arg(int(static_cast<Text*>(e)->tid())).arg(static_cast<Text*>(e)->plainText());
    }
    // Order counts in this comparison. The footer must not show up in the frame; its place is
    // checked with the style and the metadata.
    EXPECT_EQ(texts, QStringList({ QString("%1=Test Tune").arg(int(Tid::TITLE)),
                                   QString("%1=March").arg(int(Tid::SUBTITLE)),
                                   QString("%1=A. Piper").arg(int(Tid::COMPOSER)) }));

    Measure* m1 = measureAt(s, 0);
    ASSERT_TRUE(m1);
    Segment* cs = m1->findSegment(SegmentType::HeaderClef, m1->tick());
    ASSERT_TRUE(cs && cs->element(0));
    EXPECT_EQ(static_cast<Clef*>(cs->element(0))->clefType(), ClefType::G);
    Segment* ks = m1->findSegment(SegmentType::KeySig, m1->tick());
    ASSERT_TRUE(ks && ks->element(0));
    // The two words sharpf and sharpc make the two sharps of D major.
    EXPECT_EQ(static_cast<KeySig*>(ks->element(0))->key(), Key::D);
    Segment* ts = m1->findSegment(SegmentType::TimeSig, m1->tick());
    ASSERT_TRUE(ts && ts->element(0));
    EXPECT_EQ(static_cast<TimeSig*>(ts->element(0))->sig(), Fraction(4, 4));

    // notes, positions, stems and graces of the first measure
    const std::vector<Chord*> c = chordsOf(m1);
    ASSERT_EQ(c.size(), 7u);
    // A quarter is 480 ticks. LA_4 fills 0 to 480, the dotted eighth takes 360 and ends at 840,
    // the sixteenth takes 120 up to 960, C_4 ends at 1440, and each triplet eighth takes 480 / 3 =
    // 160. The graces between them take no time.
    const int ticks[] = { 0, 480, 840, 960, 1440, 1600, 1760 };
    // MIDI pitches with the key applied: C is 73 and F is 78, both a semitone above the natural
    // note.
    const int pitches[] = { 69, 69, 71, 73, 74, 76, 78 };
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i]->tick().ticks(), ticks[i]) << i;
        EXPECT_EQ(c[i]->upNote()->pitch(), pitches[i]) << i;
        EXPECT_EQ(c[i]->stemDirection(), Direction::DOWN) << i;
    }
    // Pitch 73 could also be spelled D flat. Tonal pitch classes run in fifths, where a sharp lies
    // seven steps above its natural, so this settles the spelling.
    EXPECT_EQ(c[3]->upNote()->tpc(), Tpc::TPC_C + 7);  // C sharp
    EXPECT_EQ(c[1]->durationType().type(), TDuration::DurationType::V_EIGHTH);
    EXPECT_EQ(c[1]->dots(), 1);
    EXPECT_EQ(c[1]->beamMode(), Beam::Mode::BEGIN);
    ASSERT_EQ(c[1]->graceNotes().size(), 1u);
    // The word gg is one high G, pitch 79, and belongs to the note that follows it.
    EXPECT_EQ(c[1]->graceNotes()[0]->upNote()->pitch(), 79);
    QList<int> graces;
    for (Chord* g : c[3]->graceNotes()) {
        EXPECT_EQ(g->noteType(), NoteType::GRACE32);
        EXPECT_EQ(g->stemDirection(), Direction::UP);
        graces << g->upNote()->pitch();
    }
    // dblg stands for HG LG D, so the graces must come in just that order before C.
    EXPECT_EQ(graces, QList<int>({ 79, 67, 74 }));
    // the triplet of eighths
    Tuplet* t = c[4]->tuplet();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ratio(), Fraction(3, 2));
    EXPECT_EQ(t->elements().size(), 3u);
    // The last chord must share the very same tuplet object, not hold an equal one.
    EXPECT_EQ(c[6]->tuplet(), t);
    EXPECT_EQ(c[5]->durationType().type(), TDuration::DurationType::V_EIGHTH);
    // 480 + 360 + 120 + 480 + 480 = 1920 ticks, one whole note.
    EXPECT_EQ(m1->ticks(), Fraction(1, 1));
    EXPECT_TRUE(m1->repeatStart());

    // the tie over the half notes
    Measure* m2 = measureAt(s, 1);
    ASSERT_TRUE(m2);
    const std::vector<Chord*> c2 = chordsOf(m2);
    ASSERT_EQ(c2.size(), 2u);
    ASSERT_TRUE(c2[0]->upNote()->tieFor());
    // The tie has to end on the note object of the second chord; an equal pitch alone would not
    // show that the two are joined.
    EXPECT_EQ(c2[0]->upNote()->tieFor()->endNote(), c2[1]->upNote());
    EXPECT_EQ(c2[0]->upNote()->pitch(), 81);

    // line breaks where the file starts a staff line, repeats and endings
    Measure* m3 = measureAt(s, 2);
    Measure* m4 = measureAt(s, 3);
    ASSERT_TRUE(m3 && m4);
    EXPECT_EQ(measureAt(s, 4), nullptr);
    // A break sits on the measure before a new staff line. The "&" of the third and fourth
    // measures therefore marks the second and third, while the first "&" has no measure before it
    // to mark.
    EXPECT_FALSE(m1->lineBreak());
    EXPECT_TRUE(m2->lineBreak());
    EXPECT_TRUE(m3->lineBreak());
    EXPECT_FALSE(m4->lineBreak());
    EXPECT_TRUE(m3->repeatEnd());
    const std::vector<Volta*> v = voltasOf(s);
    ASSERT_EQ(v.size(), 2u);
    for (Volta* volta : v) {
        // The order of the spanner map is not relied on: the start tick tells which ending this
        // is.
        const bool firstEnding = volta->tick() == m3->tick();
        EXPECT_EQ(volta->endings(), std::vector<int>({ firstEnding ? 1 : 2 }));
        EXPECT_EQ(volta->voltaType(), firstEnding ? Volta::Type::CLOSED : Volta::Type::OPEN);
        // The first ending stops where the fourth measure starts, and the second runs to the end
        // of the tune.
        EXPECT_EQ(volta->tick2(), firstEnding ? m4->tick() : m4->endTick());
    }

    // the tempo at the start
    std::vector<TempoText*> tempos;
    // The segment is there, because chords were already found in this measure.
    for (Element* e : m1->first(SegmentType::ChordRest)->annotations()) {
        if (e->type() == ElementType::TEMPO) {
            tempos.push_back(static_cast<TempoText*>(e));
        }
    }
    ASSERT_EQ(tempos.size(), 1u);
    // The score keeps quarters per second: 90 a minute / 60 = 1.5.
    EXPECT_DOUBLE_EQ(tempos[0]->tempo(), 1.5);
    EXPECT_EQ(tempos[0]->xmlText(), "<sym>metNoteQuarterUp</sym> = 90");
}

class BwwImport : public BwwImportFixture
{
};

TEST_F(BwwImport, TuneBecomesABagpipeScore)
{
    for (const char* name : { "tune.bww", "tune.bmw" }) {
        // Each round replaces the score, so s is good only until the next import.
        MasterScore* s = importTune(tune, name);
        ASSERT_NO_FATAL_FAILURE(checkTune(s)) << name;
        EXPECT_EQ(s->metaTag("workTitle"), "Test Tune");
        EXPECT_EQ(s->metaTag("composer"), "A. Piper");
        EXPECT_EQ(s->metaTag("copyright"), "Footer & co");
        EXPECT_EQ(s->styleV(Sid::oddFooterC).toString(), "Footer & co");
        EXPECT_TRUE(s->created());
        EXPECT_FALSE(s->savedOnce());
        // laid out as the program opens it, the tune plays at its tempo
        s->doLayout();
        EXPECT_DOUBLE_EQ(s->tempomap()->tempo(0), 1.5);
    }
}

TEST_F(BwwImport, SavedTuneReadsBackTheSame)
{
    MasterScore* s = importTune(tune);
    // Both scores are laid out before saving, so that the bytes compared below come from the same
    // state.
    s->doLayout();
    const QByteArray first = saved(s);
    std::unique_ptr<MasterScore> back = reread(first);
    ASSERT_NO_FATAL_FAILURE(checkTune(back.get()));
    back->doLayout();
    // Byte equality also covers what checkTune does not look at, so anything lost or changed in
    // reading back shows here.
    EXPECT_EQ(saved(back.get()), first);
}

TEST_F(BwwImport, FilesWithoutMusicAreRefused)
{
    // No file of this name was written, which must be told apart from a file that has no music.
    EXPECT_EQ(import(dir.filePath("missing.bww")), ScoreFileError::NotFound);
    // An empty file, words without a staff line, and heading lines alone: none of them yields a
    // measure.
    const QByteArray texts[] = { "", "just some text\nnothing else\n", "\"A\",(T,L,0)\nTuneTempo,90\n" };
    for (const QByteArray& text : texts) {
        EXPECT_EQ(import(write("a.bww", text)), ScoreFileError::BadFormat) << text.constData();
        // The fixture clears the message before each import, so this text comes from the current
        // one.
        EXPECT_EQ(Canzo::lastError, "no music found");
    }
}

// A score with the one staff of an import, for the writer alone.
class BwwWriter : public BwwImportFixture
{
protected:
    // Builds by hand the part and staff that the writer expects to find. Staff, part and score
    // each have to know of the others before the writer gets the score.
    void SetUp() override
    {
        BwwImportFixture::SetUp();
        score.reset(new MasterScore);
        Part* part = new Part(score.get());
        score->appendPart(part);
        Staff* staff = new Staff(score.get());
        staff->setPart(part);
        part->insertStaff(staff, -1);
        score->staves().push_back(staff);
        // Must come before any writer call. The tests here must not call import, which would
        // replace the score the writer was given.
        writer.setScore(score.get());
    }

    // Leaves out beams, ties and graces, so that a test states only pitch, length, dots and
    // triplet place.
    void note(const char* pitch, const char* value, int dots = 0, Bww::StartStop trip = Bww::SsNone)
    {
        writer.note(pitch, QVector<Bww::BeamType>(3, Bww::BeamNone), value, dots, false, false, trip,
                    Bww::TupletRatio(), false);
    }

    Bww::CvScWriter writer;
};

TEST_F(BwwWriter, NotesOutsideTheTablesAreDropped)
{
    // The calls follow the order the parser makes them in: header, time signature, measures,
    // trailer.
    writer.header("", "", "", "", 0);
    writer.tsig(4, 4);
    writer.beginMeasure({});
    // Neither the length "64" nor the pitch "G" is known to the writer. Both notes must vanish
    // without taking up time, so the E after them still starts at tick 0.
    note("LA", "64");
    note("G", "4");
    note("E", "4", 1);
    note("LA", "8", 0, Bww::SsStart);
    writer.endMeasure({});
    writer.beginMeasure({});
    writer.endMeasure({});
    writer.trailer();

    EXPECT_FALSE(score->first()->type() == ElementType::VBOX);
    Measure* m1 = score->firstMeasure();
    const std::vector<Chord*> c = chordsOf(m1);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0]->tick().ticks(), 0);
    // The dotted quarter lasts 480 + 240 = 720 ticks.
    EXPECT_EQ(c[1]->tick().ticks(), 720);
    EXPECT_EQ(c[1]->durationType().type(), TDuration::DurationType::V_EIGHTH);
    // The triplet eighth adds 160 ticks, and 720 + 160 = 880. The measure takes the length of its
    // notes and not the 1920 ticks of 4/4.
    EXPECT_EQ(m1->ticks(), Fraction::fromTicks(880));
    // a measure without notes keeps a whole note's length
    Measure* m2 = m1->nextMeasure();
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->tick().ticks(), 880);
    EXPECT_EQ(m2->ticks(), Fraction(1, 1));
}

TEST_F(BwwWriter, SignaturesOfNoBeatsBecomeFourFour)
{
    writer.header("", "", "", "F", 120);
    // Two signatures come before the first measure and the later one counts. Its 0 beats then turn
    // into 4/4 rather than falling back to this 3/8.
    writer.tsig(3, 8);
    writer.tsig(0, 4);
    Bww::MeasureBeginFlags volta;
    volta.firstVoltaStart = true;
    writer.beginMeasure(volta);
    writer.endMeasure({});
    writer.trailer();
    Measure* m = score->firstMeasure();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->timesig(), Fraction(4, 4));
    Segment* ts = m->findSegment(SegmentType::TimeSig, m->tick());
    ASSERT_TRUE(ts && ts->element(0));
    EXPECT_EQ(static_cast<TimeSig*>(ts->element(0))->sig(), Fraction(4, 4));
    Segment* cs = m->findSegment(SegmentType::HeaderClef, m->tick());
    EXPECT_TRUE(cs && cs->element(0));
    // The ending was begun but no measure closed it, and it must still be in the score.
    EXPECT_EQ(voltasOf(score.get()).size(), 1u);
    EXPECT_EQ(score->metaTag("copyright"), "F");
    EXPECT_EQ(score->styleV(Sid::oddFooterC).toString(), "F");
    // A footer alone makes no heading frame.
    EXPECT_FALSE(score->first()->type() == ElementType::VBOX);
}

TEST_F(BwwWriter, TempoWithoutMeasuresAddsNothing)
{
    writer.header("A", "", "B", "", 90);
    writer.tsig(0, 4);
    writer.trailer();
    // The tempo has no measure to stand on and must not create one.
    EXPECT_EQ(score->firstMeasure(), nullptr);
    ASSERT_TRUE(score->first() && score->first()->type() == ElementType::VBOX);
    // Title and composer only: the empty tune type adds no text.
    EXPECT_EQ(score->first()->el().size(), 2u);
}

}  // namespace tst_bwwimport
