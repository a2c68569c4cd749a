// Tunes as pipers write them: piobaireachd movements and cadences as grace
// notes, bars kept around words the reader does not take, notes in file
// order, part bar lines, and the signature of a tune that gives none.

#include "bwwfixture.h"

#include "marks/barline.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "signatures/timesig.h"

using namespace Cv;
using namespace CvTest;

namespace tst_bwwtunes {

// The version line and the quoted title line that open a Bagpipe Reader file. The tests put them
// in front of their music; on their own they are expected to be refused as a tune, as
// TunesWithoutNotesOpenResting checks.
const char* const header = "Bagpipe Reader:1.05\n"
                           "\"Tune\",(T,L,0,0,Times New Roman,16,700,0,0,18,0,0,0)\n";

// Pitch names of the bagpipe scale by MIDI pitch.
QString nameOf(int pitch)
{
    // Built on the first call and kept for later ones. The scale sounds C and F sharp, so "C"
    // stands for pitch 73 and "F" for 78, a semitone below HG at 79.
    static const QMap<int, QString> names = { { 67, "LG" }, { 69, "LA" }, { 71, "B" },  { 73, "C" }, { 74, "D" },
                                              { 76, "E" },  { 78, "F" },  { 79, "HG" }, { 81, "HA" } };
    // A pitch off the scale comes back as its number, so a wrongly read note shows up as "72",
    // say, in a failed comparison and not as an empty name.
    return names.value(pitch, QString::number(pitch));
}

// Every chord of the score in order as "GRACES>NOTE", graces joined by spaces.
QStringList chordsInOrder(Score* s)
{
    // Follows the first track through the whole score: next1 goes on into the following measure,
    // where next would stop at the bar's end. The score must have a first measure. A quarter LA
    // after the word dbe reads "HG E F>LA".
    QStringList l;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        // Rests, and segments with nothing on this track, are passed over. A comparison with this
        // list therefore says nothing about rests; the tests look at bar lengths through barsOf.
        Element* e = seg->element(0);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        Chord* c = static_cast<Chord*>(e);
        QStringList graces;
        for (Chord* g : c->graceNotes()) {
            graces << nameOf(g->upNote()->pitch());
        }
        // Joining no graces gives an empty string, so a plain note still carries the mark, as in
        // ">LA". The piobaireachd test relies on the mark to split graces from note.
        l << graces.join(' ') + ">" + nameOf(c->upNote()->pitch());
    }
    return l;
}

// Per measure: its length and the signature in force, as "ticks/sig".
QStringList barsOf(Score* s)
{
    // A quarter is 480 ticks, so a full 3/4 bar reads "1440/3/4" and a 5/4 bar "2400/5/4". Length
    // and signature are read separately from the measure, so a bar that is too long for its
    // signature shows as a mismatch of the two.
    QStringList l;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        l << QString("%1/%2").arg(m->ticks().ticks()).arg(m->timesig().toString());
    }
    return l;
}

// Adds one reread score to what the base fixture keeps, so a test can run the same checks on the
// imported score and on its copy after saving.
class BwwTunes : public BwwImportFixture
{
protected:
    // The imported tune saved and read back; the reread score.
    MasterScore* rereadOf(MasterScore* s)
    {
        // A failed import passes through as null, which the ASSERT_TRUE at the head of the tests'
        // checks then reports; without this the layout call would crash first.
        if (!s || !s->firstMeasure()) {
            return nullptr;
        }
        // This lays out the caller's own score, not a copy. Since the copy is laid out too, the
        // two scores are in the same state when a test compares them with the same expectations.
        s->doLayout();
        // The assignment frees the score of an earlier call, so a pointer returned before must not
        // be used after calling this again.
        back = reread(saved(s));
        back->doLayout();
        return back.get();
    }

    // Owner of the score that rereadOf returns as a plain pointer; it lives until the next
    // rereadOf or the end of the test.
    std::unique_ptr<MasterScore> back;
};

// The embellishment words of bagpipe music and the grace notes each stands for.
const char* const embellishmentWords[][2] = {
    { "ag", "LA" }, { "bg", "B" }, { "cg", "C" }, { "dg", "D" }, { "eg", "E" }, { "fg", "F" }, { "gg", "HG" },
    { "tg", "HA" }, { "dblg", "HG LG D" }, { "dbla", "HG LA D" }, { "dbb", "HG B D" }, { "dbc", "HG C D" },
    { "dbd", "HG D E" }, { "dbe", "HG E F" }, { "dbf", "HG F HG" }, { "dbhg", "HG F" }, { "dbha", "HA HG" },
    { "tdblg", "HA LG D" }, { "tdbla", "HA LA D" }, { "tdbb", "HA B D" }, { "tdbc", "HA C D" },
    { "tdbd", "HA D E" }, { "tdbe", "HA E F" }, { "tdbf", "HA F HG" }, { "hdblg", "LG D" }, { "hdbla", "LA D" },
    { "hdbb", "B D" }, { "hdbc", "C D" }, { "hdbd", "D E" }, { "hdbe", "E F" }, { "hdbf", "F HG" },
    { "strlg", "LG" }, { "strla", "LA" }, { "strb", "B" }, { "strc", "C" }, { "strd", "D" }, { "stre", "E" },
    { "strf", "F" }, { "strhg", "HG" }, { "gstla", "HG LA LG" }, { "gstb", "HG B LG" }, { "gstc", "HG C LG" },
    { "gstd", "HG D LG" }, { "lgstd", "HG D C" }, { "gste", "HG E LA" }, { "gstf", "HG F E" },
    { "tstla", "HA LA LG" }, { "tstb", "HA B LG" }, { "tstc", "HA C LG" }, { "tstd", "HA D LG" },
    { "ltstd", "HA D C" }, { "tste", "HA E LA" }, { "tstf", "HA F E" }, { "tsthg", "HA HG F" },
    { "hstla", "LA LG" }, { "hstb", "B LG" }, { "hstc", "C LG" }, { "hstd", "D LG" }, { "lhstd", "D C" },
    { "hste", "E LA" }, { "hstf", "F E" }, { "hsthg", "HG F" }, { "grp", "LG D LG" }, { "hgrp", "D LG" },
    { "grpb", "LG B LG" }, { "ggrpla", "HG LA LG D LG" }, { "ggrpb", "HG B LG D LG" }, { "ggrpc", "HG C LG D LG" },
    { "ggrpd", "HG D LG D LG" }, { "ggrpdb", "HG D LG B LG" }, { "ggrpe", "HG E LG D LG" },
    { "ggrpf", "HG F LG F LG" }, { "tgrpla", "HA LA LG D LG" }, { "tgrpb", "HA B LG D LG" },
    { "tgrpc", "HA C LG D LG" }, { "tgrpd", "HA D LG D LG" }, { "tgrpdb", "HA D LG B LG" },
    { "tgrpe", "HA E LG D LG" }, { "tgrpf", "HA F LG F LG" }, { "tgrphg", "HA HG LG F LG" },
    { "hgrpla", "LA LG D LG" }, { "hgrpb", "B LG D LG" }, { "hgrpc", "C LG D LG" }, { "hgrpd", "D LG D LG" },
    { "hgrpdb", "D LG B LG" }, { "hgrpe", "E LG D LG" }, { "hgrpf", "F LG F LG" }, { "hgrphg", "HG LG D LG" },
    { "hgrpha", "HA LG D LG" }, { "tar", "LG D LG E" }, { "tarb", "LG B LG E" }, { "htar", "D LG E" },
    { "bubly", "LG D LG C LG" }, { "hbubly", "D LG C LG" }, { "brl", "LG LA LG" }, { "abr", "LA LG LA LG" },
    { "gbr", "HG LA LG LA LG" }, { "tbr", "HA LA LG LA LG" }, { "thrd", "LG D C" }, { "hvthrd", "LG D LG C" },
    { "hthrd", "D C" }, { "hhvthrd", "D LG C" }, { "pella", "HG LA E LA LG" }, { "pelb", "HG B E B LG" },
    { "pelc", "HG C E C LG" }, { "peld", "HG D E D LG" }, { "lpeld", "HG D E D C" }, { "pele", "HG E F E LA" },
    { "pelf", "HG F HG F E" }, { "tpella", "HA LA E LA LG" }, { "tpelb", "HA B E B LG" },
    { "tpelc", "HA C E C LG" }, { "tpeld", "HA D E D LG" }, { "ltpeld", "HA D E D C" }, { "tpele", "HA E F E LA" },
    { "tpelf", "HA F HG F E" }, { "tpelhg", "HA HG HA HG F" }, { "hpella", "LA E LA LG" }, { "hpelb", "B E B LG" },
    { "hpelc", "C E C LG" }, { "hpeld", "D E D LG" }, { "lhpeld", "D E D C" }, { "hpele", "E F E LA" },
    { "hpelf", "F HG F E" }, { "hpelhg", "HG HA HG F" }, { "st2la", "LG LA LG" }, { "st2b", "LG B LG" },
    { "st2c", "LG C LG" }, { "st2d", "LG D LG" }, { "lst2d", "C D C" }, { "st2e", "LA E LA" }, { "st2f", "E F E" },
    { "st2hg", "F HG F" }, { "st2ha", "HG HA HG" }, { "gst2la", "HG LA LG LA LG" }, { "gst2b", "HG B LG B LG" },
    { "gst2c", "HG C LG C LG" }, { "gst2d", "HG D LG D LG" }, { "lgst2d", "HG D C D C" },
    { "gst2e", "HG E LA E LA" }, { "gst2f", "HG F E F E" }, { "tst2la", "HA LA LG LA LG" },
    { "tst2b", "HA B LG B LG" }, { "tst2c", "HA C LG C LG" }, { "tst2d", "HA D LG D LG" },
    { "ltst2d", "HA D C D C" }, { "tst2e", "HA E LA E LA" }, { "tst2f", "HA F E F E" },
    { "tst2hg", "HA HG F HG F" }, { "hst2la", "LA LG LA LG" }, { "hst2b", "B LG B LG" }, { "hst2c", "C LG C LG" },
    { "hst2d", "D LG D LG" }, { "lhst2d", "D C D C" }, { "hst2e", "E LA E LA" }, { "hst2f", "F E F E" },
    { "hst2hg", "HG F HG F" }, { "hst2ha", "HA HG HA HG" }, { "st3la", "LG LA LG LA LG" },
    { "st3b", "LG B LG B LG" }, { "st3c", "LG C LG C LG" }, { "st3d", "LG D LG D LG" }, { "lst3d", "C D C D C" },
    { "st3e", "LA E LA E LA" }, { "st3f", "E F E F E" }, { "st3hg", "F HG F HG F" }, { "st3ha", "HG HA HG HA HG" },
    { "gst3la", "HG LA LG LA LG LA LG" }, { "gst3b", "HG B LG B LG B LG" }, { "gst3c", "HG C LG C LG C LG" },
    { "gst3d", "HG D LG D LG D LG" }, { "lgst3d", "HG D C D C D C" }, { "gst3e", "HG E LA E LA E LA" },
    { "gst3f", "HG F E F E F E" }, { "tst3la", "HA LA LG LA LG LA LG" }, { "tst3b", "HA B LG B LG B LG" },
    { "tst3c", "HA C LG C LG C LG" }, { "tst3d", "HA D LG D LG D LG" }, { "ltst3d", "HA D C D C D C" },
    { "tst3e", "HA E LA E LA E LA" }, { "tst3f", "HA F E F E F E" }, { "tst3hg", "HA HG F HG F HG F" },
    { "hst3la", "LA LG LA LG LA LG" }, { "hst3b", "B LG B LG B LG" }, { "hst3c", "C LG C LG C LG" },
    { "hst3d", "D LG D LG D LG" }, { "lhst3d", "D C D C D C" }, { "hst3e", "E LA E LA E LA" },
    { "hst3f", "F E F E F E" }, { "hst3hg", "HG F HG F HG F" }, { "hst3ha", "HA HG HA HG HA HG" },
    { "dlg", "D LG" }, { "dla", "D LA" }, { "db", "D B" }, { "dc", "D C" }, { "elg", "E LG" }, { "ela", "E LA" },
    { "eb", "E B" }, { "ec", "E C" }, { "ed", "E D" }, { "flg", "F LG" }, { "fla", "F LA" }, { "fb", "F B" },
    { "fc", "F C" }, { "fd", "F D" }, { "fe", "F E" }, { "glg", "HG LG" }, { "gla", "HG LA" }, { "gb", "HG B" },
    { "gc", "HG C" }, { "gd", "HG D" }, { "ge", "HG E" }, { "gf", "HG F" }, { "tlg", "HA LG" }, { "tla", "HA LA" },
    { "tb", "HA B" }, { "tc", "HA C" }, { "td", "HA D" }, { "te", "HA E" }, { "tf", "HA F" }, { "thg", "HA HG" },
};

// Every embellishment word before a note of its own gives the note its
// grace notes, in the order played, as 32nd notes with stems up.
TEST_F(BwwTunes, EveryEmbellishmentWordGivesItsGraceNotes)
{
    // The words go into one long tune, one quarter note after each word. The hosts alternate
    // between LA and E: word 0 gives "ag LA_4" and expects "LA>LA", word 1 gives "bg E_4" and
    // expects "B>E". The alternation makes graces that land on the neighbouring note show as a
    // mismatch.
    QByteArray music = "& sharpf sharpc 4_4";
    QStringList expected;
    // Taken from the table itself, so a new row is tested without a change here.
    const int count = int(sizeof(embellishmentWords) / sizeof(embellishmentWords[0]));
    for (int i = 0; i < count; ++i) {
        const char* host = (i % 2) ? "E_4" : "LA_4";
        music += QByteArray(" ") + embellishmentWords[i][0] + " " + host;
        // A bar line after words 3, 7, 11 and so on keeps four quarters in a bar, as the 4_4
        // signature asks.
        music += (i % 4 == 3) ? " !\n" : "";
        expected << QString("%1>%2").arg(embellishmentWords[i][1], (i % 2) ? "E" : "LA");
    }
    music += " !t\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    // The list is built before the first pass of the loop, so the import has already been laid out
    // and saved when its own checks run. The same expectations then hold for both scores, which
    // ties the file format to the importer.
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        const QStringList chords = chordsInOrder(s);
        // This must stop the test on a mismatch, because the loop below indexes both lists up to
        // count.
        ASSERT_EQ(chords.size(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(chords.at(i), expected.at(i)) << embellishmentWords[i][0];
        }
        // The names compared above cover pitch and order. Note type and stem direction belong to
        // the grace chords themselves and need this second walk.
        for (ChordRest* cr : chordRests(s, 0)) {
            for (Chord* g : static_cast<Chord*>(cr)->graceNotes()) {
                EXPECT_EQ(g->noteType(), NoteType::GRACE32);
                EXPECT_EQ(g->stemDirection(), Direction::UP);
            }
        }
    }
}

// A tune that is valid but has no notes opens with its bars resting; an
// embellishment that no note follows goes after the last note.
TEST_F(BwwTunes, TunesWithoutNotesOpenResting)
{
    // The lengths in the first row add up to one whole, a full 4/4 bar. In the dotted row the half
    // with 'la counts as 3/4, so its first bar holds 3/4 and 1/4, more than the 3_4 signature, and
    // both rests are still expected. In the signature row the two lines of music make one bar
    // each.
    const struct {
        const char* name;
        QByteArray music;
        QStringList bars;    // per measure its rests' lengths, "M" for a measure rest
    } rows[] = {
        { "rests only", "& sharpf sharpc 4_4 REST_2 REST_4 REST_8 REST_16 REST_32 REST_32 !t\n",
          { "1/2 1/4 1/8 1/16 1/32 1/32" } },
        { "a dotted rest", "& sharpf sharpc 3_4 REST_2 'la REST_4 ! REST_2 'la !t\n", { "3/4 1/4", "3/4" } },
        { "empty bars", "& sharpf sharpc 2_4 ! ! ! !t\n", { "M", "M", "M", "M" } },
        { "signatures only", "& 2_2 !t\n& 6_8 !t\n", { "M", "M" } },
        { "a clef only", "&\n", { "M" } },
    };
    // The trace puts the row's name into any failure message from the nested loops, which would
    // otherwise not tell which music was read.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        MasterScore* imported = importTune(QByteArray(header) + r.music);
        for (MasterScore* s : { imported, rereadOf(imported) }) {
            ASSERT_TRUE(s);
            QStringList bars;
            for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
                QStringList rests;
                for (Segment* seg = m->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
                    Element* e = seg->element(0);
                    // Stops before the cast to Rest below, which is valid only for an element of
                    // that type. A chord found here would mean that a tune without notes gained
                    // one.
                    ASSERT_TRUE(e && e->type() == ElementType::REST);
                    const Rest* rest = static_cast<Rest*>(e);
                    // A measure rest takes its length from the bar it fills, so it is listed as
                    // "M". The other rests give their written length with dots included: a dotted
                    // half gives "3/4".
                    rests << (rest->durationType().type() == TDuration::DurationType::V_MEASURE
                                  ? QString("M")
                                  : rest->durationType().fraction().toString());
                }
                bars << rests.join(' ');
            }
            EXPECT_EQ(bars, r.bars);
        }
    }

    // text that is no tune stays refused, and so do the header lines of a tune alone
    for (const QByteArray& text : { QByteArray("shopping list\n"), QByteArray("\"T\",(T,L)\n"), QByteArray(header),
                                    QByteArray("Bagpipe Reader:1.0\n\n\"T") }) {
        // The error text is one static value shared by the imports, so it is compared straight
        // after the import it belongs to. The last of the four texts breaks off inside the quoted
        // title.
        EXPECT_EQ(import(write("text.bww", text)), ScoreFileError::BadFormat) << text.constData();
        EXPECT_EQ(Canzo::lastError, "no music found");
    }

    // Both words stand after the last note, B, and on either side of a bar line: gg before it, dbe
    // on the next line of the file. Neither has a later note to lean on.
    MasterScore* imported = importTune(QByteArray(header) + "& sharpf sharpc 4_4 LA_2 B_2 ! gg !\ndbe !t\n");
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        const std::vector<ChordRest*> crs = chordRests(s, 0);
        ASSERT_FALSE(crs.empty());
        Chord* last = nullptr;
        for (ChordRest* cr : crs) {
            // Bars behind the last note can hold rests, so the last entry of the list need not be
            // a chord; the loop keeps the latest chord it meets.
            if (cr->type() == ElementType::CHORD) {
                last = static_cast<Chord*>(cr);
            }
        }
        ASSERT_TRUE(last);
        EXPECT_EQ(last->upNote()->pitch(), 71);
        QStringList after;
        for (Chord* g : last->graceNotesAfter()) {
            after << nameOf(g->upNote()->pitch());
        }
        // HG from gg comes first, then HG E F from dbe, so words from two bars gather on one note
        // in file order.
        EXPECT_EQ(after, QStringList({ "HG", "HG", "E", "F" }));
    }
}

// The h forms expect the same graces as the full ones without the opening LG: tra gives LG D LG E
// and htra gives D LG E. Plain notes between the movements show that nothing spills over to a
// neighbour.
TEST_F(BwwTunes, PiobaireachdMovementsAreGraceNotes)
{
    const QByteArray music = "& sharpf sharpc 3_4 LA_4 tra LA_2 !\n"
                             "B_4 crunl E_2 !\n"
                             "C_4 darodo B_2 !\n"
                             "D_4 htra LA_2 ! E_4 hcrunl E_2 ! F_4 hdarodo B_2 !t\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        EXPECT_EQ(chordsInOrder(s), QStringList({ ">LA", "LG D LG E>LA", ">B", "LG D LG E LA F LA>E", ">C",
                                                  "LG D LG C LG>B", ">D", "D LG E>LA", ">E", "D LG E LA F LA>E",
                                                  ">F", "D LG C LG>B" }));
        int graces = 0;
        // Splitting an empty string still yields one empty piece, so a note without graces has to
        // be counted as 0 explicitly; otherwise the six plain notes would add six to the sum.
        for (const QString& c : chordsInOrder(s)) {
            graces += c.section('>', 0, 0).isEmpty() ? 0 : c.section('>', 0, 0).split(' ').size();
        }
        // The terms follow the file: tra, crunl and darodo, then htra, hcrunl and hdarodo, 29
        // graces in total.
        EXPECT_EQ(graces, 4 + 7 + 5 + 3 + 6 + 4);
        // six bars of 3/4, none overfull
        EXPECT_EQ(barsOf(s), QVector<QString>(6, "1440/3/4").toList());
    }
}

// Cadence words with a leading f expect the same graces as those without it: cadged and fcadged
// both give HG E D. An unknown word before a cadence must not swallow it, so "xyzzy cadgf F_4"
// still gives "HG F>F".
TEST_F(BwwTunes, CadencesKeepTheirGracesAndBarLines)
{
    // bars open with cadences and with words the reader does not know
    const QByteArray music = "& sharpf sharpc 2_4 cadged LA_4 C_4 !\n"
                             "fcadaed B_4 cadge D_4 ! fermatb E_2 !\n"
                             "xyzzy cadgf F_4 fcadae E_4 ! cadaf HG_4 LA_4 !\n"
                             "& C_4 LA_4 ! tg B_4 fcadged C_4 ! fcadge D_4 fcadgf E_4 ! fcadaf LA_2 !I\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        // Nine bars of two quarters, 960 ticks each. The graces and the unknown words add no time,
        // and an unknown word at the start of a bar opens no bar of its own.
        EXPECT_EQ(barsOf(s), QVector<QString>(9, "960/2/4").toList());
        EXPECT_EQ(chordsInOrder(s),
                  QStringList({ "HG E D>LA", ">C", "HA E D>B", "HG E>D", ">E", "HG F>F", "HA E>E", "HA F>HG", ">LA",
                                ">C", ">LA", "HA>B", "HG E D>C", "HG E>D", "HG F>E", "HA F>LA" }));
    }
}

TEST_F(BwwTunes, NotesStayInFileOrderAroundEmptyBars)
{
    // a bar of grace notes only still takes its place; one of words the
    // reader does not take is no bar
    const QByteArray music = "& sharpf sharpc 4_4 C_4 LA_4 B_2 !\n"
                             "dg ! flatb !\n"
                             "E_4 D_4 C_4 B_4 ! HA_1 !t\n";
    MasterScore* s = rereadOf(importTune(QByteArray(header) + music));
    ASSERT_TRUE(s);
    // The dg stands alone in the second bar, and its D is expected on E, the next note after two
    // bar lines. Its own bar stays behind as a rest.
    EXPECT_EQ(chordsInOrder(s), QStringList({ ">C", ">LA", ">B", "D>E", ">D", ">C", ">B", ">HA" }));
    QList<int> ticks;
    // Starting at 0 means the first measure has to begin at the start of the score; after that
    // each start is compared with the end of the measure before.
    Fraction end(0, 1);
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        EXPECT_EQ(m->tick(), end) << "bars follow each other";
        end = m->endTick();
        ticks << m->ticks().ticks();
        // The bar that held only the grace word has no chord to start with. It must then have a
        // rest and not a gap, and the null check comes first because the type is read through the
        // pointer.
        if (!m->first(SegmentType::ChordRest)->element(0)
            || m->first(SegmentType::ChordRest)->element(0)->type() != ElementType::CHORD) {
            ASSERT_TRUE(m->first(SegmentType::ChordRest)->element(0)) << "an empty bar rests";
            EXPECT_EQ(m->first(SegmentType::ChordRest)->element(0)->type(), ElementType::REST);
        }
    }
    // Four bars of 4 x 480 ticks: the three with notes and the one that had only dg. A fifth entry
    // would mean that the flatb bar had been kept.
    EXPECT_EQ(ticks, QList<int>({ 1920, 1920, 1920, 1920 }));
    // chord positions only grow
    Fraction last(-1, 1);
    for (ChordRest* cr : chordRests(s, 0)) {
        // The comparison is strict, so two chords at one position fail as well. It starts from -1
        // to let the first chord stand at 0.
        EXPECT_GT(cr->tick(), last);
        last = cr->tick();
    }
}

// The signature has to come from the notes. Six of the seven bars add up to three quarters, among
// them the bar of six eighths, which must read 3/4 and not 6/8.
TEST_F(BwwTunes, TuneWithoutSignatureNeverOverfillsABar)
{
    // most bars hold three quarters: the tune is in 3/4, and the bar of five
    // quarters shows a signature of its own before 3/4 comes back
    const QByteArray music = "& sharpf sharpc LA_4 B_4 C_4 ! D_2 E_4 ! F_4 E_4 D_4 C_4 B_4 ! LA_2 'la !\n"
                             "& LA_4 B_4 C_4 ! E_8 F_8 E_8 F_8 E_8 F_8 ! LA_2 'la !t\n";
    MasterScore* imported = importTune(QByteArray(header) + music);
    for (MasterScore* s : { imported, rereadOf(imported) }) {
        ASSERT_TRUE(s);
        // The third bar keeps its five quarters, 5 x 480 = 2400 ticks, under a 5/4 of its own; it
        // is neither cut nor split to fit 3/4.
        EXPECT_EQ(barsOf(s), QStringList({ "1440/3/4", "1440/3/4", "2400/5/4", "1440/3/4", "1440/3/4", "1440/3/4",
                                           "1440/3/4" }));
        QStringList shown;
        int bar = 1;
        for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure(), ++bar) {
            EXPECT_LE(m->ticks(), m->timesig()) << "bar " << bar;
            // A signature segment at a bar's start exists only where a signature is written out.
            // The list therefore holds the changes, while barsOf gives the signature in force in
            // every bar.
            if (Segment* ts = m->findSegment(SegmentType::TimeSig, m->tick())) {
                const TimeSig* t = static_cast<TimeSig*>(ts->element(0));
                shown << QString("%1:%2").arg(bar).arg(t->sig().toString());
            }
        }
        // The 3/4 is written again at bar 4 to end the 5/4 of bar 3. Bars 5 to 7 show none,
        // although a new line of music with its own clef starts at bar 5.
        EXPECT_EQ(shown, QStringList({ "1:3/4", "3:5/4", "4:3/4" }));
    }
}

// Reads the lines from the saved and reopened score, so a bar line type that import sets but
// saving loses would fail here.
TEST_F(BwwTunes, PartBarLinesAreDrawn)
{
    const QByteArray music = "& sharpf sharpc 2_4 I! LA_4 B_4 ! C_2 !I\n"
                             "& I! D_2 ! E_2 !!t\n"
                             "& I!'' F_2 ! HG_2 ''!I\n";
    MasterScore* s = rereadOf(importTune(QByteArray(header) + music));
    ASSERT_TRUE(s);
    QStringList bars;
    for (Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        QString b;
        if (Segment* begin = m->findSegment(SegmentType::BeginBarLine, m->tick())) {
            // The cast leaves a null element null, so a segment without a line on this track adds
            // nothing to the text.
            if (BarLine* bl = static_cast<BarLine*>(begin->element(0))) {
                // An opening line of another type is written as "?", which matches no expected
                // string and so fails the comparison.
                b += bl->barLineType() == BarLineType::REVERSE_END ? "I!" : "?";
            }
        }
        // Repeats are read from the measure's flags and not from a bar line type, as the opening
        // and closing part lines are.
        b += m->repeatStart() ? "|:" : "";
        b += "|";
        b += m->repeatEnd() ? ":|" : "";
        if (Segment* end = m->findSegment(SegmentType::EndBarLine, m->endTick())) {
            if (BarLine* bl = static_cast<BarLine*>(end->element(0))) {
                // Types other than these two add nothing, so an ordinary line at the end of a bar
                // leaves just the "|" of the bar itself.
                b += bl->barLineType() == BarLineType::END      ? "!I"
                     : bl->barLineType() == BarLineType::DOUBLE ? "!!"
                                                                : "";
            }
        }
        bars << b;
    }
    EXPECT_EQ(bars, QStringList({ "I!|", "|!I", "I!|", "|!!", "|:|", "|:|" }));
}

// Checks that such files come in at all and keep their notes, without fixing pitches or bar
// lengths.
TEST_F(BwwTunes, FilesOnceRefusedImport)
{
    // an accidental word before every note, an inline tempo line, and
    // movements unknown to the reader before the notes of every bar
    const QByteArray files[] = {
        "& sharpf sharpc 4_4\nflatc C_4 naturalf F_4 flatb B_2 !\n",
        "& sharpf sharpc 2_4\nTuneTempo,80\nLA_4 B_4 ! C_2 !t\n",
        "& sharpf sharpc 3_4\nunknownmove LA_4 LA_2 ! unknownmove B_4 B_2 !t\n",
    };
    for (const QByteArray& f : files) {
        MasterScore* s = importTune(QByteArray(header) + f);
        ASSERT_TRUE(s && s->firstMeasure()) << f.constData();
        // Three is the smallest number of notes in these files: C F B in the first, LA B C in the
        // second, against four in the third. A word that took its note with it would bring the
        // first two below the limit.
        EXPECT_GE(chordsInOrder(s).size(), 3) << f.constData();
        EXPECT_GE(s->nmeasures(), 1);
    }
}

}  // namespace tst_bwwtunes
