// Glissandi: the text tag in the file, the ends beside the notes, the tilt
// between notes on one line and the start on a new system.

#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "spanners/glissando.h"
#include "spanners/glissandosegment.h"
#include "notes/notedot.h"
#include "libcanzo/slurtiefixture.h"
#include "file/xmlreader.h"

namespace tst_glissando {

using namespace Cv;
using namespace CvTest;

// The fixture builds a small score, hangs a glissando between two notes and checks its file form,
// its geometry and how it finds its notes. The geometry tests need measures that were built and
// put in a system first. They run the base class's SLine::layout() and note its positions, then
// run the glissando's own layout(), so what they expect are shifts against a plain line and not
// absolute positions. The text test writes an element and reads it back. The last two tests need
// no layout: they look up neighbour notes and drop a glissando on a note.
class GlissandoTest : public SlurTieFixture
{
protected:
    // The note span is set before the add, so the score receives a glissando that already has both
    // ends.
    Glissando* gliss(Note* n1, Note* n2)
    {
        Glissando* g = new Glissando(score.get());
        g->setNoteSpan(n1, n2);
        score->addElement(g);
        return g;
    }

    Glissando* readBack(const QString& s)
    {
        // The reader has to stand on the element's start tag before read() is called. The element
        // is never added to the score, so it goes into kept, which owns it.
        XmlReader e(s.toUtf8());
        EXPECT_TRUE(e.readNextStartElement());
        Glissando* g = new Glissando(score.get());
        g->read(e);
        kept.emplace_back(g);
        return g;
    }

    // Holds what readBack() made until the test object is destroyed, so its raw pointers stay
    // valid for the whole test.
    std::vector<std::unique_ptr<Glissando>> kept;
    std::vector<Measure*> m;
};

TEST_F(GlissandoTest, TextTagOnlyForShownNonEmptyText)
{
    Glissando g(score.get());
    EXPECT_EQ(g.text(), "gliss.") << "from the style";
    EXPECT_TRUE(g.showText());
    const QString shown = written(g);
    EXPECT_TRUE(shown.contains("<text>gliss.</text>")) << shown.toStdString();
    EXPECT_TRUE(readBack(shown)->showText());

    g.setProperty(Pid::GLISS_TYPE, 1);
    g.setProperty(Pid::GLISS_SHOW_TEXT, false);
    const QString hidden = written(g);
    EXPECT_FALSE(hidden.contains("<text>")) << hidden.toStdString();
    EXPECT_TRUE(hidden.contains("<subtype>1</subtype>")) << hidden.toStdString();
    // A missing text tag is itself the sign for hidden text: reading turns the flag off, although
    // a new glissando starts with it on.
    Glissando* r = readBack(hidden);
    EXPECT_FALSE(r->showText());
    EXPECT_EQ(r->glissandoType(), 1);

    // Shown but empty text also leaves no tag, so the flag does not survive the round trip: it is
    // written as true and read back as false.
    g.setProperty(Pid::GLISS_SHOW_TEXT, true);
    g.setProperty(Pid::GLISS_TEXT, QString());
    const QString empty = written(g);
    EXPECT_FALSE(empty.contains("<text>")) << empty.toStdString();
    EXPECT_FALSE(readBack(empty)->showText());
}

TEST_F(GlissandoTest, NotesOnOneLineTiltTheLineAQuarterSpaceAtEachEnd)
{
    m = build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1), 6);
    Chord* c2 = chord(Fraction(2, 4), 6);
    Note* n1 = c1->upNote();
    Note* n2 = c2->upNote();
    // Only the pitch changes, so the plain line stays level and the whole tilt comes from the
    // glissando's own layout.
    n2->setPitch(n1->pitch() + 1);   // C to C sharp
    system({ m[0] }, 0.0);
    Glissando* g = gliss(n1, n2);

    g->SLine::layout();
    ASSERT_EQ(g->nsegments(), 1);
    SpannerSegment* s = g->frontSegment();
    const double before = s->ipos2().x();
    ASSERT_NEAR(s->ipos2().y(), 0.0, 1e-9);

    g->layout();
    const double off = n1->headWidth() * 0.5 - n2->headWidth() * 0.5;
    const double slope = s->ipos2().y() / s->ipos2().x();
    EXPECT_NEAR(slope * (before - off), -0.5 * sp, 1e-9) << "rising: the start down, the end up a quarter space";
}

TEST_F(GlissandoTest, StartsAfterTheLastDotPlusAQuarterSpace)
{
    m = build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1), 6);
    Chord* c2 = chord(Fraction(2, 4), 4);
    Note* n1 = c1->upNote();
    system({ m[0] }, 0.0);
    Glissando* g = gliss(n1, c2->upNote());
    g->SLine::layout();
    // Taken before the dot exists, as the base for the expected shift.
    const double plainStart = g->frontSegment()->ipos().x();

    NoteDot* dot = new NoteDot(score.get());
    n1->add(dot);
    // Place and size are set by hand to give known numbers: the dot ends 0.9 spaces after the
    // head, so the line starts 1.15 spaces after it.
    dot->setPos(n1->headWidth() + 0.5 * sp, 0.0);
    dot->setbbox(QRectF(0.0, 0.0, 0.4 * sp, 0.4 * sp));
    g->layout();
    EXPECT_NEAR(g->frontSegment()->ipos().x(), plainStart + dot->x() + dot->width() + 0.25 * sp, 1e-9);
}

TEST_F(GlissandoTest, OnANewSystemTheLineStartsOneSpaceFurtherLeft)
{
    m = build(2, 1, false);
    Chord* c1 = chord(Fraction(3, 4), 6);
    // The second chord opens the second measure, which stands in its own system, so the line is
    // split in two.
    Chord* c2 = chord(Fraction(4, 4), 2);
    system({ m[0] }, 0.0);
    System* s2 = system({ m[1] }, 400.0);
    Glissando* g = gliss(c1->upNote(), c2->upNote());
    g->SLine::layout();
    ASSERT_EQ(g->nsegments(), 2);
    SpannerSegment* last = g->backSegment();
    const double start = last->ipos().x();
    // ipos2 is relative to ipos, so the end is their sum. The start moves left by 1 space and the
    // end by 0.25, which makes the piece 0.75 spaces longer.
    const double end = last->ipos().x() + last->ipos2().x();
    EXPECT_EQ(last->system(), s2);

    g->layout();
    EXPECT_NEAR(last->ipos().x(), start - sp, 1e-9);
    EXPECT_NEAR(last->ipos().x() + last->ipos2().x(), end - 0.25 * sp, 1e-9)
        << "the end stops a quarter space before the head";
    // the two pieces meet at one height
    SpannerSegment* first = g->frontSegment();
    EXPECT_NEAR(first->ipos().y() + first->ipos2().y(), last->ipos().y(), 1e-9);
}

TEST_F(GlissandoTest, GuessedNotesAreTheNeighbourChordsOfTheTrack)
{
    m = build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1), 6);
    Chord* c2 = chord(Fraction(2, 4), 4);
    // Both lookups are static and work from a chord alone. They return null at either end of the
    // music, which callers have to expect.
    EXPECT_EQ(Glissando::guessFinalNote(c1), c2->upNote());
    EXPECT_EQ(Glissando::guessInitialNote(c2), c1->upNote());
    EXPECT_EQ(Glissando::guessInitialNote(c1), nullptr) << "nothing before the first chord";
    EXPECT_EQ(Glissando::guessFinalNote(c2), nullptr) << "nothing after the last chord";
}

TEST_F(GlissandoTest, DroppedOnThePartsLastNoteAddsNothing)
{
    addPart(1);   // the part of staff 0; the measures get both staves
    m = build(1, 1, false);
    Chord* first = chord(Fraction(0, 1), 6);
    Chord* last = chord(Fraction(1, 4), 4);
    chord(Fraction(2, 4), 4, DT::V_QUARTER, VOICES);   // the next part plays on
    // The last chord comes first, so its drop runs before any glissando exists.
    for (Chord* c : { last, first }) {
        EditData ed;
        ed.dropElement = new Glissando(score.get());
        Note* n = c->upNote();
        ASSERT_TRUE(n->acceptDrop(ed));
        score->startCmd();
        // drop() returns null whether or not it adds a glissando, so the lists checked below have
        // to tell the two cases apart.
        EXPECT_EQ(n->drop(ed), nullptr);
        score->endCmd();
    }
    EXPECT_TRUE(last->upNote()->spannerFor().empty());
    ASSERT_EQ(first->upNote()->spannerFor().size(), 1u) << "only the drop on the first note adds one";
    const Spanner* g = first->upNote()->spannerFor().front();
    EXPECT_EQ(g->type(), ElementType::GLISSANDO);
    EXPECT_EQ(g->endElement(), last->upNote());
}

}  // namespace tst_glissando
