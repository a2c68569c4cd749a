// A long song of four guitar tracks, imported with a part score per track
// (each with a standard and a tablature staff) and laid out as the converter
// lays it out: what the score keeps beside its elements once laid out.

#include "notes/accidental.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "model/excerpt.h"
#include "gpiffixture.h"
#include "notes/ledgerline.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "layout/skyline.h"
#include "notes/stem.h"
#include "model/system.h"
#include "undo/undo.h"

using namespace Cv;
using namespace CvTest;

class GpLongSong : public GpifFixture
{
protected:
    // bars of eight eighths on each of four tracks, every second one a chord
    // of two notes, the frets differing from track to track
    static GpifDoc song(int bars)
    {
        constexpr int tracks = 4;
        GpifDoc d;
        for (int t = 0; t < tracks; ++t) {
            d.tracks << QString("<Track id=\"%1\"><Name>Guitar %2</Name><Instrument ref=\"e-gtr6\"/><Staves><Staff>"
                                "<Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64</Pitches>"
                                "</Property></Properties></Staff></Staves></Track>")
                            .arg(t)
                            .arg(t + 1);
        }
        d.rhythms << GpifDoc::rhythm(0, "Eighth");
        for (int b = 0; b < bars; ++b) {
            QStringList barIds;
            for (int t = 0; t < tracks; ++t) {
                const int bar = b * tracks + t;
                barIds << QString::number(bar);
                d.bars << GpifDoc::bar(bar, QString("%1 -1 -1 -1").arg(bar));
                QStringList beatIds;
                for (int i = 0; i < 8; ++i) {
                    const int beat = bar * 8 + i;
                    beatIds << QString::number(beat);
                    const int first = beat * 2;
                    d.beats << GpifDoc::beat(beat, 0, i % 2 ? QString("%1 %2").arg(first).arg(first + 1)
                                                            : QString::number(first));
                    for (int n = 0; n < 2; ++n) {
                        d.notes << GpifDoc::fretNote(first + n, n * 2, (b * 8 + i + n + t) % 12);
                    }
                }
                d.voices << GpifDoc::voice(bar, beatIds.join(' '));
            }
            d.masterBars << GpifDoc::masterBar(barIds.join(' '));
        }
        return d;
    }

    // Every system's staff outlines, of the score and its part scores.
    static std::vector<const SkylineLine*> skylineLines(MasterScore* s)
    {
        std::vector<const SkylineLine*> lines;
        for (Score* sc : s->scoreList()) {
            for (const System* system : sc->systems()) {
                for (const SysStaff* ss : system->staves()) {
                    lines.push_back(&ss->skyline().north());
                    lines.push_back(&ss->skyline().south());
                }
            }
        }
        return lines;
    }

    // The sum of count over every chord of every track.
    static int overChords(Score* s, int (*count)(const Chord*))
    {
        int n = 0;
        for (int track = 0; track < s->ntracks(); ++track) {
            for (const Chord* c : chords(s, track)) {
                n += count(c);
            }
        }
        return n;
    }

    static int stems(Score* s)
    {
        return overChords(s, [](const Chord* c) { return int(c->stem() != nullptr); });
    }

    static int ledgerLines(Score* s)
    {
        return overChords(s, [](const Chord* c) {
            int n = 0;
            for (const LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
                ++n;
            }
            return n;
        });
    }
};

// The layout adds a stem to every chord of every score, and the import links
// each chord and note to its copies: each is done by a command that nothing
// can undo, and the stack keeps none of them. A long song made hundreds of
// thousands, which the converter held to the end.
TEST_F(GpLongSong, LayoutOfTheScoreAndItsPartsKeepsNoCommandThatHoldsNothing)
{
    constexpr int bars = 48;
    MasterScore* s = gp(song(bars));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->excerpts().size(), 4);
    const UndoStack* stack = s->undoStack();
    const int pushed = stack->unrecordedCount();
    // a link for each of the three copies of each chord and note
    EXPECT_GE(pushed, 3 * 4 * bars * 12);

    s->setLayoutAll();
    s->update();
    int laidOutStems = stems(s);
    for (const Excerpt* e : s->excerpts()) {
        ASSERT_NE(e->partScore(), nullptr);
        laidOutStems += stems(e->partScore());
    }
    // a stem for each chord of the standard staves, the master's and the parts'
    EXPECT_GE(laidOutStems, 2 * 4 * bars * 8);
    EXPECT_GE(stack->unrecordedCount() - pushed, laidOutStems);
    EXPECT_LE(stack->keptUnrecordedCount(), stack->unrecordedCount() / 100) << "of " << stack->unrecordedCount();
}

// Once laid out, the outlines of the staves of every system keep no room for
// more segments: each line's growth kept up to as many free places as it has
// segments, a quarter of the outlines' memory.
TEST_F(GpLongSong, LaidOutOutlinesKeepNoFreePlaces)
{
    MasterScore* s = gp(song(48));
    ASSERT_NE(s, nullptr);
    s->setLayoutAll();
    s->update();
    const std::vector<const SkylineLine*> lines = skylineLines(s);
    ASSERT_GE(lines.size(), 2u * 12 * 4 * 2 * 2);
    int segments = 0;
    int capacity = 0;
    for (const SkylineLine* l : lines) {
        segments += l->size();
        capacity += l->capacity();
    }
    // the standard staves' lines hold a few segments for every chord
    EXPECT_GE(segments, 2 * 4 * 48 * 8 * 2);
    EXPECT_EQ(capacity, segments);
}

// What the pages of a score print: each element's type and box on its
// page, in order, with the page's number.
QStringList printed(Score* s)
{
    QStringList lines;
    for (int i = 0; i < s->npages(); ++i) {
        for (Element* e : s->pages().at(i)->elements()) {
            const QRectF r = e->bbox().translated(e->pagePos());
            lines << QString("%1 %2 %3,%4 %5x%6")
                         .arg(i)
                         .arg(e->name())
                         .arg(r.x(), 0, 'f', 2)
                         .arg(r.y(), 0, 'f', 2)
                         .arg(r.width(), 0, 'f', 2)
                         .arg(r.height(), 0, 'f', 2);
        }
    }
    return lines;
}

// A conversion that shows no part's pages: each part score, once laid out,
// gives back its staves' outlines, its segments' shapes, ledger lines and
// stems, and the score keeps its own. Laid out again, a part prints what it
// prints laid out from the start.
TEST_F(GpLongSong, PartsWhosePagesNobodyReadsGiveBackTheirDetails)
{
    constexpr int bars = 48;
    MasterScore* s = gp(song(bars));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->excerpts().size(), 4);
    s->setLayoutAll();
    s->update();
    std::vector<QStringList> first;
    std::vector<int> firstStems;
    for (const Excerpt* e : s->excerpts()) {
        first.push_back(printed(e->partScore()));
        firstStems.push_back(stems(e->partScore()));
        EXPECT_GE(first.back().size(), 2 * bars * 8);
    }

    const bool old = Canzo::partPagesUnread;
    Canzo::partPagesUnread = true;
    s->setLayoutAll();
    s->update();
    Canzo::partPagesUnread = old;
    EXPECT_GE(stems(s), 4 * bars * 8);
    EXPECT_GT(ledgerLines(s), 0);
    for (const Excerpt* e : s->excerpts()) {
        Score* part = e->partScore();
        ASSERT_GT(part->npages(), 0);
        EXPECT_EQ(stems(part), 0);
        EXPECT_EQ(ledgerLines(part), 0);
        size_t kept = 0;
        for (const System* system : part->systems()) {
            for (const SysStaff* ss : system->staves()) {
                kept += size_t(ss->skyline().north().capacity() + ss->skyline().south().capacity());
            }
        }
        for (Segment* seg = part->firstSegment(SegmentType::All); seg; seg = seg->next1()) {
            for (const Shape& shape : seg->shapes()) {
                kept += size_t(shape.size());
            }
        }
        EXPECT_EQ(kept, 0u);
    }

    for (int i = 0; i < 4; ++i) {
        Score* part = s->excerpts().at(i)->partScore();
        part->doLayout();
        EXPECT_EQ(printed(part), first[size_t(i)]) << "part " << i;
        EXPECT_EQ(stems(part), firstStems[size_t(i)]) << "part " << i;
    }
}

// A laid-out song of four tracks with its part scores holds about a hundred
// and fifty thousand each of chords, stems and ledger lines: padding between
// the fields of an element, or a stored coordinate that is always 0, cost
// each of them a step of the allocator, megabytes in all.
TEST(GpLongSongElements, TheMostNumerousElementsKeepNoPaddingNorConstant)
{
    const struct {
        const char* name;
        size_t size;
        size_t most;
    } rows[] = {
        { "Element", sizeof(Element), 184 },
        { "Chord", sizeof(Chord), 440 },
        { "Stem", sizeof(Stem), 224 },
        { "LedgerLine", sizeof(LedgerLine), 216 },
        { "Accidental", sizeof(Accidental), 216 },
    };
    for (const auto& r : rows) {
        EXPECT_LE(r.size, r.most) << r.name;
    }
}
