// A fretboard diagram of the palette dock clicked onto the chord symbols
// selected in a long score: one undo step; each diagram's own chord symbol
// takes the place of the one it was dropped on and sounds, in the rendered
// events and in the MIDI file the program writes of the saved score (read
// back by mido), as the same chords written as plain chord symbols.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include <QFileInfo>

#include "apprun.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "midi/eventmap.h"
#include "model/part.h"
#include "playback/midirenderer.h"
#include "playback/synthesizerstate.h"
#include "model/segment.h"
#include "undo/undo.h"
#include "canzo/midipeernotes.h"
#include "palettedock.h"

namespace tst_fretdiagramdrop {

using namespace Cv;
using namespace CvTest;

const int chordMeasures = 24;

class FretDiagramDrop : public PaletteDock
{
protected:
    // The chord symbol standing alone on the first beat of measure n.
    Harmony* chordSymbol(int n) const
    {
        Segment* s = measure(n)->first(SegmentType::ChordRest);
        Element* e = s->findAnnotation(ElementType::HARMONY, 0, 0);
        return e ? static_cast<Harmony*>(e) : nullptr;
    }
    FretDiagram* diagram(int n) const
    {
        Segment* s = measure(n)->first(SegmentType::ChordRest);
        Element* e = s->findAnnotation(ElementType::FRET_DIAGRAM, 0, 0);
        return e ? static_cast<FretDiagram*>(e) : nullptr;
    }
    // (tick, pitch, struck) of the rendered events on the part's chord channel.
    std::multiset<std::tuple<int, int, bool>> chordChannelEvents() const
    {
        EventMap events;
        MidiRenderer renderer(score);
        MidiRenderer::Context ctx;
        ctx.synthState = SynthesizerState::defaultState();
        ctx.renderHarmony = true;
        renderer.renderScore(&events, ctx);
        std::multiset<std::tuple<int, int, bool>> notes;
        const Channel* hc = score->parts().first()->harmonyChannel();
        for (const auto& [tick, e] : events) {
            if (hc && e.type() == ME_NOTEON && e.channel() == hc->channel()) {
                notes.insert({ tick, e.pitch(), e.velo() > 0 });
            }
        }
        return notes;
    }
    // The program's MIDI file of a score file.
    std::multiset<MidiPeerNote> converted(const QString& in)
    {
        const QString out = app.path(QFileInfo(in).completeBaseName() + ".mid");
        const AppResult r = app.run({ "-o", out, in }, 60000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("ASSERT FAILED!")) << qPrintable(r.err);
        return midiPeerNotes(out);
    }

    AppHome app;
};

TEST_F(FretDiagramDrop, TheDiagramsChordSymbolsSoundInsteadOfTheChordSymbols)
{
    // C on the first beat of every measure
    LongScore spec;
    spec.harmony = true;
    ASSERT_NE(open(spec, "chords.cvcx"), nullptr);
    activate();
    score->deselectAll();
    for (int n = 1; n <= chordMeasures; ++n) {
        Harmony* h = chordSymbol(n);
        ASSERT_NE(h, nullptr) << n;
        score->select(h, SelectType::ADD, 0);
    }
    ASSERT_EQ(score->selection().elements().size(), size_t(chordMeasures));
    const QByteArray before = writtenScore(score);
    const int steps = score->undoStack()->doneCount();
    const std::multiset<std::tuple<int, int, bool>> alone = chordChannelEvents();

    showDock();
    // the palette near the end of the list, scrolled to the top of the dock and opened
    ASSERT_TRUE(QTest::qWaitFor([&]() { return palettesStill(); }, 5000));
    QMetaObject::invokeMethod(tree, "positionViewAtIndex", Q_ARG(int, paletteNamed("Fretboard Diagrams").row()),
                              Q_ARG(int, 0));
    ASSERT_NE(click("paletteExpandButton:Fretboard Diagrams"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return item("paletteGrid:Fretboard Diagrams")->isVisible(); }, 5000));
    ASSERT_NE(click("paletteCell:Am"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return score->undoStack()->doneCount() == steps + 1; }, 5000));
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        FretDiagram* fd = diagram(n);
        if (n > chordMeasures) {
            ASSERT_NE(chordSymbol(n), nullptr);
            EXPECT_EQ(chordSymbol(n)->harmonyName(), "C");
            EXPECT_EQ(fd, nullptr);
            continue;
        }
        EXPECT_EQ(chordSymbol(n), nullptr);
        ASSERT_NE(fd, nullptr);
        ASSERT_NE(fd->harmony(), nullptr);
        EXPECT_EQ(fd->harmony()->harmonyName(), "Am");
    }
    EXPECT_EQ(score->harmonyCount(), 40);

    // sounding: A minor instead of C on each of those beats, the other
    // measures as they were
    const std::multiset<std::tuple<int, int, bool>> after = chordChannelEvents();
    const int end = chordMeasures * 1920;
    const auto from = [](const std::multiset<std::tuple<int, int, bool>>& notes, bool inside, int end) {
        std::multiset<std::tuple<int, int, bool>> part;
        for (const auto& n : notes) {
            // a note-off at the end of the last changed measure belongs to it
            const int t = std::get<0>(n);
            if ((t < end || (t == end && !std::get<2>(n))) == inside) {
                part.insert(n);
            }
        }
        return part;
    };
    EXPECT_EQ(from(after, false, end), from(alone, false, end));
    std::set<int> struck;
    for (const auto& [tick, pitch, on] : from(after, true, end)) {
        if (on) {
            struck.insert(tick);
            EXPECT_TRUE(pitch % 12 == 9 || pitch % 12 == 0 || pitch % 12 == 4) << tick << " " << pitch;
        }
    }
    EXPECT_EQ(struck.size(), size_t(chordMeasures));
    EXPECT_NE(from(after, true, end), from(alone, true, end));

    // the program's MIDI file of the saved score, and of the same chords as
    // plain chord symbols
    Score* back = reopen("dropped.cvcx");
    ASSERT_NE(back, nullptr);
    QString plain = longScoreXml(spec);
    const QString c = "<Harmony><root>14</root><name></name></Harmony>";
    int at = 0;
    for (int n = 1; n <= chordMeasures; ++n) {
        at = plain.indexOf(c, at);
        ASSERT_GE(at, 0) << n;
        plain.replace(at, c.size(), "<Harmony><root>17</root><name>m</name></Harmony>");
        at += c.size();
    }
    ASSERT_TRUE(writeText(app.path("plain.cvcx"), plain));
    const auto dropped = converted(path("dropped.cvcx"));
    const auto written = converted(app.path("plain.cvcx"));
    EXPECT_GT(dropped.size(), 40u * 4u);
    EXPECT_EQ(dropped, written);

    // undone, the diagrams go with their sound
    window->currentScoreView()->startUndoRedo(true);
    EXPECT_EQ(writtenScore(score), before);
    EXPECT_EQ(diagram(1), nullptr);
    EXPECT_EQ(chordChannelEvents(), alone);
}

}  // namespace tst_fretdiagramdrop
