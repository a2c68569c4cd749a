// The long lists of a score document (bars, voices, beats, notes, rhythms),
// kept as text and made into trees a few items at a time: every item is
// found by its id as the file names it, whatever the order of the list.

#include "notes/chord.h"
#include "gpiffixture.h"
#include "instruments/instrument.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "instruments/stringdata.h"

using namespace Cv;
using namespace CvTest;

class GpifLongLists : public GpifFixture
{
};

// 600 bars of four quarters, the beats and notes listed backwards and the
// notes under ids far from their beats': many more items than the trees kept
// at once, asked for against the order of the file.
TEST_F(GpifLongLists, ItemsFoundByIdInAnyOrder)
{
    constexpr int bars = 600;
    GpifDoc d;
    d.tracks << GpifDoc::guitar();
    d.rhythms << GpifDoc::rhythm(0, "Quarter");
    for (int b = 0; b < bars; ++b) {
        d.masterBars << GpifDoc::masterBar(QString::number(b));
        d.bars << GpifDoc::bar(b, QString("%1 -1 -1 -1").arg(b));
        QStringList beats;
        for (int i = 0; i < 4; ++i) {
            beats << QString::number(b * 4 + i);
        }
        d.voices << GpifDoc::voice(b, beats.join(' '));
    }
    for (int k = bars * 4 - 1; k >= 0; --k) {
        const int note = (k * 7919) % (bars * 4);
        d.beats << GpifDoc::beat(k, 0, QString::number(note));
        d.notes << GpifDoc::fretNote(note, 0, k % 24);
    }
    MasterScore* s = gpx(d);
    ASSERT_NE(s, nullptr);
    const std::vector<Chord*> cs = chords(s, 0);
    ASSERT_EQ(cs.size(), size_t(bars * 4));
    for (int k = 0; k < bars * 4; ++k) {
        ASSERT_EQ(cs[size_t(k)]->notes().size(), 1u) << k;
        EXPECT_EQ(cs[size_t(k)]->notes()[0]->fret(), k % 24) << k;
    }
}

// Ids as the file writes them ("07" is not "7"), the first of two items of
// one id, what stands between the items, and the text of an item as it was
// written. An empty id names the list's first node without one: here its
// comment, not the note without an id after it.
TEST_F(GpifLongLists, ItemsAsTheFileWritesThem)
{
    GpifDoc d = oneTrack({ "<Time>4/4</Time>" });
    d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0 1 2 3");
    const QString lyric = "<Lyrics><Line><![CDATA[Été & <joie>]]></Line></Lyrics>";
    d.beats << GpifDoc::beat(0, 0, "07") << GpifDoc::beat(1, 0, "7")
            << "<!-- between --> text between " + GpifDoc::beat(2, 0, "3", lyric)
            << GpifDoc::beat(3, 0, "");
    d.notes << GpifDoc::fretNote(7, 0, 1) << GpifDoc::fretNote(3, 0, 4) << GpifDoc::fretNote(3, 0, 9)
            << GpifDoc::fretNote(5, 0, 6).replace(" id=\"5\"", "");
    d.notes[0].replace("id=\"7\"", "id=\"07\"");
    d.notes << GpifDoc::fretNote(7, 0, 2);
    d.rhythms << GpifDoc::rhythm(0, "Quarter");
    MasterScore* s = gpx(d);
    ASSERT_NE(s, nullptr);
    const std::vector<Chord*> cs = chords(s, 0);
    ASSERT_EQ(cs.size(), 3u);
    std::vector<int> frets;
    for (const Chord* c : cs) {
        frets.push_back(c->notes().empty() ? -1 : c->notes()[0]->fret());
    }
    // the fourth beat's note is none: a rest
    EXPECT_EQ(frets, std::vector<int>({ 1, 2, 4 }));
    ASSERT_EQ(cs[2]->lyrics().size(), 1u);
    EXPECT_EQ(cs[2]->lyrics()[0]->plainText(), "Été & <joie>");
}

// What the reader reads nothing of is not kept: the writing program's own
// settings (XProperties) beside the marks of the master bars and the
// tracks, and the empty lyric lines files give every beat. The marks, the
// track and the syllable a beat has are read all the same.
TEST_F(GpifLongLists, OwnSettingsAndEmptyLyricLinesAreLeftOut)
{
    const QString settings = "<XProperties><XProperty id=\"1124139010\"><Int>8</Int></XProperty>"
                             "<XProperty id=\"1124139264\"><Int>2</Int></XProperty></XProperties>";
    GpifDoc d = oneTrack({ settings + "<Time>4/4</Time><Repeat start=\"true\" count=\"0\"/>",
                           "<Time>4/4</Time><Repeat start=\"false\" count=\"2\"/>" + settings });
    d.tracks[0] = GpifDoc::guitar("Guitar", settings);
    d.bars[0] = GpifDoc::bar(0, "0 -1 -1 -1");
    d.bars[1] = GpifDoc::bar(1, "1 -1 -1 -1");
    d.voices << GpifDoc::voice(0, "0") << GpifDoc::voice(1, "1");
    const QString empty = "<Lyrics><Line><![CDATA[]]></Line><Line><![CDATA[]]></Line></Lyrics>";
    d.beats << GpifDoc::beat(0, 0, "0", empty) << GpifDoc::beat(1, 0, "1", "<Lyrics><Line>la</Line></Lyrics>");
    d.notes << GpifDoc::fretNote(0, 0, 1) << GpifDoc::fretNote(1, 0, 2);
    d.rhythms << GpifDoc::rhythm(0, "Whole");
    MasterScore* s = gpx(d);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->parts().size(), 1);
    EXPECT_EQ(s->parts().front()->instrument()->stringData()->strings(), 6);
    const std::vector<Chord*> cs = chords(s, 0);
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_TRUE(cs[0]->lyrics().empty());
    ASSERT_EQ(cs[1]->lyrics().size(), 1u);
    EXPECT_EQ(cs[1]->lyrics()[0]->plainText(), "la");
    Measure* first = s->firstMeasure();
    ASSERT_TRUE(first && first->nextMeasure());
    EXPECT_TRUE(first->repeatStart());
    EXPECT_FALSE(first->repeatEnd());
    EXPECT_TRUE(first->nextMeasure()->repeatEnd());
    EXPECT_EQ(first->nextMeasure()->repeatCount(), 2);
}
