/*
 * Checks the XML that a chord is written to and the chord that XML is read back into. Some tests
 * build a chord in the fixture's score, write it and search the text for tags; others feed a
 * hand-made snippet to the reader; the round trips do both. Reading one chord element does not tie
 * a grace chord to its main chord, so readVoice takes the part of the enclosing voice, and
 * readChord wraps a single element for it. Tests that compare positions in the text rely on the
 * writer's order of elements, which the reading side needs as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/chordline.h"
#include "libcanzo/chordmarksfixture.h"
#include "notes/stem.h"
#include "notes/tremolo.h"

namespace tst_chordio {

using namespace Cv;

class ChordIoTest : public CvTest::ChordMarksFixture
{
protected:
    // Reads the chords of a voice as the measure's voice reader does: grace
    // chords wait for their main chord and get the indexes 0, 1, 2 ...
    std::vector<std::unique_ptr<Chord>> readVoice(const QString& xml)
    {
        // Main chords are owned by the returned vector. Grace chords are not in it: they are
        // reached through graceNotes() of the main chord they were added to.
        std::vector<std::unique_ptr<Chord>> chords;
        std::vector<Chord*> pending;
        XmlReader r(xml, "test");
        // Enters the root element, whatever its name. The loop below then visits the root's direct
        // children until its end tag.
        r.readNextStartElement();
        while (r.readNextStartElement()) {
            if (r.name() != "Chord") {
                // Skipping consumes the whole element, so the next start tag found is a sibling
                // and not something nested in it.
                r.skipCurrentElement();
                continue;
            }
            Chord* c = new Chord(score.get());
            c->setTrack(0);
            c->read(r);
            // The type is known only after reading, because the grace tag is a child of the chord
            // element.
            if (c->noteType() != NoteType::NORMAL) {
                pending.push_back(c);
                continue;
            }
            for (size_t i = 0; i < pending.size(); ++i) {
                // The index is the place in the pending list, so the count starts at 0 again for
                // each main chord.
                pending[i]->setGraceIndex(int(i));
                c->add(pending[i]);
            }
            // Without this the next main chord would be given the same grace chords again.
            pending.clear();
            chords.emplace_back(c);
        }
        return chords;
    }

    // The first chord of a "Chord" element given as its content.
    std::unique_ptr<Chord> readChord(const QString& content)
    {
        // Content with a grace tag gives null: such a chord stays pending, as no main chord
        // follows it.
        auto chords = readVoice("<voice><Chord>" + content + "</Chord></voice>");
        return chords.empty() ? nullptr : std::move(chords.front());
    }
};

TEST_F(ChordIoTest, GraceChordsComeFirstAndReadBackInOrder)
{
    Chord* main = addChord(Fraction(0, 1));
    addNote(main, 60, 10);
    Chord* g1 = addGrace(main, NoteType::ACCIACCATURA, 62);
    Chord* g2 = addGrace(main, NoteType::APPOGGIATURA, 64);
    Chord* g3 = addGrace(main, NoteType::GRACE8_AFTER, 65);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    ASSERT_EQ(main->graceNotes(), (std::vector<Chord*> { g1, g2, g3 }));

    const QString xml = write(main);
    EXPECT_EQ(xml.count("<Chord>"), 4);
    const int a = xml.indexOf("<acciaccatura/>");
    const int b = xml.indexOf("<appoggiatura/>");
    const int c = xml.indexOf("<grace8after/>");
    const int last = xml.lastIndexOf("<Chord>");
    // indexOf() gives -1 for a missing tag. Asking for a position above 0 here, and for rising
    // positions after it, therefore also proves that all three tags are present.
    EXPECT_LT(0, a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, last);   // the main chord comes last

    auto chords = readVoice(xml);
    ASSERT_EQ(chords.size(), 1u);
    const Chord* r = chords.front().get();
    EXPECT_EQ(r->noteType(), NoteType::NORMAL);
    // One note here and one in each grace chord: no note has slipped into a neighbouring chord.
    EXPECT_EQ(r->notes().size(), 1u);
    ASSERT_EQ(r->graceNotes().size(), 3u);
    const NoteType types[] = { NoteType::ACCIACCATURA, NoteType::APPOGGIATURA, NoteType::GRACE8_AFTER };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r->graceNotes()[i]->noteType(), types[i]);
        EXPECT_EQ(r->graceNotes()[i]->graceIndex(), i);
        EXPECT_EQ(r->graceNotes()[i]->parent(), r);
        EXPECT_EQ(r->graceNotes()[i]->notes().size(), 1u);
    }
}

TEST_F(ChordIoTest, GraceTagsReadAsNoteTypes)
{
    const struct { const char* tag; NoteType type; } rows[] = {
        { "acciaccatura", NoteType::ACCIACCATURA }, { "appoggiatura", NoteType::APPOGGIATURA },
        { "grace4", NoteType::GRACE4 },             { "grace16", NoteType::GRACE16 },
        { "grace32", NoteType::GRACE32 },           { "grace8after", NoteType::GRACE8_AFTER },
        { "grace16after", NoteType::GRACE16_AFTER }, { "grace32after", NoteType::GRACE32_AFTER },
    };
    for (const auto& row : rows) {
        // The chord is read directly, not through readChord, which would give null for a grace
        // chord.
        Chord c(score.get());
        XmlReader r(QString("<Chord><%1/><StemDirection>up</StemDirection></Chord>").arg(row.tag), "test");
        r.readNextStartElement();
        c.read(r);
        EXPECT_EQ(c.noteType(), row.type) << row.tag;
        EXPECT_EQ(c.stemDirection(), Direction::UP) << row.tag;   // read on after the empty tag

        // and written back under the same tag
        EXPECT_TRUE(write(&c).contains(QString("<%1/>").arg(row.tag))) << row.tag;
    }
}

// A stem that layout made and nobody changed is left to layout.
TEST_F(ChordIoTest, StemWrittenOnlyWhenTheUserChangedIt)
{
    // Either a user length or a colour is enough for the stem to be written. The last row has both
    // reasons and still expects no stem, so noStem outranks them.
    const struct { const char* name; double userLen; bool recoloured; bool noStem; bool stem; } rows[] = {
        { "untouched",        0.0, false, false, false },
        { "user length",      2.0, false, false, true },
        { "recoloured",       0.0, true,  false, true },
        { "noStem wins",      2.0, true,  true,  false },
    };
    for (const auto& row : rows) {
        Chord* c = addChord(Fraction(0, 1));
        addNote(c, 60, 10);
        Stem* st = new Stem(score.get());
        c->add(st);
        st->setUserLen(row.userLen * spatium());
        if (row.recoloured) {
            st->setColor(Qt::red);
        }
        c->setNoStem(row.noStem);
        const QString xml = write(c);
        EXPECT_EQ(xml.contains("<Stem>"), row.stem) << row.name;
        EXPECT_EQ(xml.contains("<noStem>1</noStem>"), row.noStem) << row.name;
        // The chord leaves its segment before it is deleted, so the next row can put a fresh one
        // on the same tick.
        c->segment()->remove(c);
        delete c;
    }
}

TEST_F(ChordIoTest, StemDirectionOnlyWhenSet)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, 10);
    // Searched without angle brackets, so that the tag would be found in any form.
    EXPECT_FALSE(write(c).contains("StemDirection"));
    c->setStemDirection(Direction::UP);
    EXPECT_TRUE(write(c).contains("<StemDirection>up</StemDirection>"));
}

TEST_F(ChordIoTest, TwoChordTremoloWrittenWithTheFirstChordOnly)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Chord* c2 = addChord(Fraction(1, 4));
    addNote(c1, 60, 10);
    addNote(c2, 64, 8);
    Tremolo* t = new Tremolo(score.get());
    t->setTremoloType(TremoloType::C8);
    t->setChords(c1, c2);
    c1->add(t);
    // Both chords now refer to one tremolo object. The writer has to pick one of them, or a reader
    // would meet the tremolo twice.
    ASSERT_EQ(c2->tremolo(), t);
    EXPECT_TRUE(write(c1).contains("<Tremolo>"));
    EXPECT_FALSE(write(c2).contains("<Tremolo>"));
}

TEST_F(ChordIoTest, NoStemTextAsInteger)
{
    // Any non-zero number switches the flag on, not just 1. Text that is no number counts as 0.
    EXPECT_TRUE(readChord("<noStem>2</noStem>")->noStem());
    EXPECT_FALSE(readChord("<noStem>x</noStem>")->noStem());
    EXPECT_FALSE(readChord("<noStem>0</noStem>")->noStem());
}

TEST_F(ChordIoTest, TickOffsetSkippedWithItsContent)
{
    // The skipped element holds both a filled and an empty child. If reading stopped at one of
    // their end tags, the two elements behind it would be lost.
    auto c = readChord("<tickOffset><a>1</a><b/></tickOffset><StemDirection>down</StemDirection>"
                       "<noStem>1</noStem>");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
    EXPECT_TRUE(c->noStem());
}

TEST_F(ChordIoTest, UnknownTagsSkipped)
{
    auto c = readChord("<bogus><x>3</x></bogus><noStem>1</noStem>");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->noStem());
}

// Arpeggio and tremolo are set directly: the chord keeps its value as read.
TEST_F(ChordIoTest, ArpeggioTremoloAndChordLineRead)
{
    auto c = readChord("<durationType>quarter</durationType>"
                       "<Arpeggio><subtype>3</subtype><span>2</span></Arpeggio>"
                       "<Tremolo><subtype>c16</subtype></Tremolo>"
                       "<ChordLine><subtype>2</subtype></ChordLine>");
    ASSERT_TRUE(c);
    ASSERT_NE(c->arpeggio(), nullptr);
    EXPECT_EQ(c->arpeggio()->arpeggioType(), ArpeggioType::BRACKET);
    EXPECT_EQ(c->arpeggio()->span(), 2);
    // Parent and track are checked because a mark that is set directly must still be linked to its
    // chord.
    EXPECT_EQ(c->arpeggio()->parent(), c.get());
    EXPECT_EQ(c->arpeggio()->track(), c->track());
    ASSERT_NE(c->tremolo(), nullptr);
    EXPECT_EQ(c->tremolo()->parent(), c.get());
    EXPECT_EQ(c->tremolo()->durationType(), c->durationType());
    // A chord line has no accessor of its own like the arpeggio and the tremolo; it goes into the
    // chord's general element list.
    ASSERT_EQ(c->el().size(), 1u);
    ASSERT_EQ(c->el().front()->type(), ElementType::CHORD_LINE);
    EXPECT_EQ(static_cast<ChordLine*>(c->el().front())->chordLineType(), ChordLineType::DOIT);
}

TEST_F(ChordIoTest, MarksRoundTrip)
{
    Chord* c = addChord(Fraction(0, 1));
    addNote(c, 60, 10);
    addNote(c, 64, 8);
    c->add(new Articulation(SymId::articAccentAbove, score.get()));
    Arpeggio* a = new Arpeggio(score.get());
    a->setArpeggioType(ArpeggioType::DOWN);
    c->add(a);
    ChordLine* cl = new ChordLine(score.get());
    cl->setChordLineType(ChordLineType::FALL);
    c->add(cl);
    // Set last but expected near the front of the text: the order checked below is the writer's,
    // not that of these calls.
    c->setStemDirection(Direction::DOWN);

    const QString xml = write(c);
    // the order of the element's parts
    const QStringList order { "<Articulation>", "<StemDirection>", "<Note>", "<Arpeggio>", "<ChordLine>" };
    // Starting at -1 makes a missing first tag fail too, since its position of -1 is not greater
    // than -1.
    int at = -1;
    for (const QString& tag : order) {
        const int i = xml.indexOf(tag);
        EXPECT_GT(i, at) << qPrintable(tag);
        at = i;
    }

    auto r = readVoice(xml);
    ASSERT_EQ(r.size(), 1u);
    const Chord* b = r.front().get();
    EXPECT_EQ(b->notes().size(), 2u);
    ASSERT_EQ(b->articulations().size(), 1u);
    EXPECT_EQ(b->articulations().front()->symId(), SymId::articAccentAbove);
    ASSERT_NE(b->arpeggio(), nullptr);
    EXPECT_EQ(b->arpeggio()->arpeggioType(), ArpeggioType::DOWN);
    ASSERT_EQ(b->el().size(), 1u);
    EXPECT_EQ(b->el().front()->type(), ElementType::CHORD_LINE);
    EXPECT_EQ(b->stemDirection(), Direction::DOWN);
}

}  // namespace tst_chordio
