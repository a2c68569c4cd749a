// The piano view offscreen on small scores: its mapping of ticks and
// pitches, the items built from a staff, what it paints (read back from
// grabs at chosen pixels), zoom and scroll.

#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoviewtest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "spanners/tie.h"

namespace tst_pianoview {

using namespace Cv;
using namespace CvTest;

// Checks the piano view offscreen by loading small generated scores and comparing its coordinate
// mapping, item list, scroll positions and painted pixels with numbers worked out by hand. The
// fixture turns scene points into viewport pixels through the view's own transform, so a sample is
// right only while the scroll position of the grab is still in force. A paint test therefore
// loads, sets its pattern, zoom or locators, scrolls the wanted rows into sight, grabs, and then
// reads that image. Row, grid and fill colours are read from preferences, so a changed theme value
// does not break the tests.
class PianoViewShown : public PianoViewTest
{
protected:
    QImage grab()
    {
        // repaint() paints at once instead of waiting for the event loop, so the image shows the
        // state that was set just before the call.
        view->viewport()->repaint();
        return view->viewport()->grab().toImage();
    }
    // The viewport pixel of a scene point.
    QPoint pixel(double x, double y) const { return view->mapFromScene(QPointF(x, y)); }
    // A point scrolled out of the viewport falls outside the image and gives an invalid colour, so
    // scrollTo has to run before the grab with the sampled rows in range.
    QColor colorAt(const QImage& img, double sceneX, double sceneY) const
    {
        return img.pixelColor(pixel(sceneX, sceneY));
    }
    static QColor pref(const QString& key) { return preferences.getColor(key); }
    void scrollTo(int x, int y)
    {
        view->horizontalScrollBar()->setValue(x);
        view->verticalScrollBar()->setValue(y);
    }
    // Gives null both where no segment starts at the tick and where the track holds something
    // other than a chord, such as a rest. The type is checked before the cast because element()
    // returns the base type.
    Chord* chordAt(int tick, int track = 0) const
    {
        Segment* s = score->tick2segment(Fraction::fromTicks(tick), true, SegmentType::ChordRest);
        Element* e = s ? s->element(track) : nullptr;
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }
};

TEST_F(PianoViewShown, MapsTicksPitchesAndTheSceneSize)
{
    PianoScore spec;
    spec.measures = QStringList { QString(), QString(), QString() };
    load(spec);
    // three measures of 4/4 end at 5760
    EXPECT_EQ(view->ticks(), 5760);
    // The mapping is (tick + 480) * 0.1 cut to a whole pixel: tick 7 gives 48.7 and stays at 48,
    // tick 10 gives 49. The 480 ticks are the margin left of tick 0.
    const struct {
        int tick;
        int x;
    } times[] = { { 0, 48 }, { -480, 0 }, { 1920, 240 }, { 7, 48 }, { 9, 48 }, { 10, 49 }, { 5760, 624 } };
    for (const auto& t : times) {
        EXPECT_EQ(view->tickToPixelX(t.tick), t.x) << t.tick;
    }
    // The way back gives the first tick of a pixel: pixel 49 returns 10, although ticks 10 to 19
    // all map to it.
    const struct {
        int x;
        int tick;
    } pixels[] = { { 0, -480 }, { 48, 0 }, { 49, 10 }, { 240, 1920 } };
    for (const auto& p : pixels) {
        EXPECT_EQ(view->pixelXToTick(p.x), p.tick) << p.x;
    }
    EXPECT_EQ(view->tickToPixelX(0), 48);
    EXPECT_EQ(view->pixelXToTick(0), -480);
    // The margin counts on both sides, so the width is (5760 + 960) * 0.1 = 672 pixels. The height
    // is one row of 14 pixels for each of the 128 pitches.
    EXPECT_EQ(view->sceneRect(), QRectF(0.0, 0.0, (5760 + 960) * 0.1, 128 * 14));
    // Rows run downwards from pitch 127, and a row's upper edge belongs to it: 13.9 is still pitch
    // 127, 14.0 is already 126. Pitch 60 takes y from 938 up to, but not including, 952.
    const struct {
        double y;
        int pitch;
    } rows[] = { { 0.0, 127 }, { 13.9, 127 }, { 14.0, 126 }, { (127 - 60) * 14.0, 60 }, { (128 - 60) * 14.0 - 0.5, 60 },
                 { 127 * 14.0, 0 }, { 128 * 14.0 - 1, 0 } };
    for (const auto& r : rows) {
        EXPECT_EQ(view->pixelYToPitch(r.y), r.pitch) << r.y;
    }
    // fractions to ticks: nearest, halves away from zero, -1/1 the unset tick
    const struct {
        Fraction f;
        int ticks;
    } fractions[] = { { Fraction(1, 4), 480 }, { Fraction(1, 3840), 1 }, { Fraction(-1, 3840), -1 },
                      { Fraction(1, 7680), 0 }, { Fraction(1, 1), 1920 }, { Fraction(-1, 1), -1 },
                      { Fraction(-2, 1), -3840 } };
    for (const auto& f : fractions) {
        EXPECT_EQ(f.f.ticks(), f.ticks) << qPrintable(f.f.toString());
    }
}

TEST_F(PianoViewShown, ItemsComeInSegmentVoiceGraceAndNoteOrder)
{
    PianoScore spec;
    // The two grace chords must come out ahead of the chord they precede, and the notes within a
    // chord from low to high. Grace notes take no time in the measure, so the half note starts at
    // tick 960.
    spec.measures = QStringList { pianoChord("eighth", { 74 }, 0, true) + pianoChord("eighth", { 76 }, 0, true)
                                  + pianoChord("quarter", { 60, 64 }) + pianoChord("quarter", { 62 })
                                  + pianoChord("half", { 65 }) };
    load(spec);
    QStringList pitches;
    for (PianoItem* item : view->getItems()) {
        pitches.append(QString::number(item->note()->pitch()));
    }
    EXPECT_EQ(pitches.join(' '), "74 76 60 64 62 65");
    // a play event from 250 for 500 thousandths of a half note
    PianoItem* half = view->getItems().last();
    // Emptying the list first makes the pushed event the only one, so front() and back() below are
    // the same event. The half note is 960 ticks long: 960 + 240 gives the start 1200, and 480
    // ticks of length end at 1679, because the corners of a QRect are inclusive.
    half->note()->setPlayEvents(NoteEventList());
    half->note()->playEvents().push_back(NoteEvent(0, 250, 500));
    EXPECT_EQ(half->boundingRectTicks(&half->note()->playEvents().front()), QRect(QPoint(1200, 65), QPoint(1679, 65)));
    // This compares addresses, so the returned event has to be the one stored in the note and not
    // a copy of it.
    EXPECT_EQ(half->getTweakNoteEvent(), &half->note()->playEvents().back());
}

TEST_F(PianoViewShown, PlayEventBlocksPicksAndRanges)
{
    PianoScore spec;
    // two overlapping blocks at pitch 60: a half note from 0 and a quarter
    // of voice 2 from 480
    spec.measures = QStringList { pianoChord("half", { 60 }) + pianoChord("half", { 67 })
                                  + "</voice><voice>" + pianoRest("quarter") + pianoChord("quarter", { 60 })
                                  + pianoRest("half") };
    load(spec);
    ASSERT_EQ(view->getItems().size(), 3);
    PianoItem* first = view->getItems().at(0);
    PianoItem* second = view->getItems().at(1);
    // Tracks count from 0, so track 1 is voice 2 of the first staff.
    ASSERT_EQ(second->note()->track(), 1);
    // ticks 240 to 719 of the half-note chord
    first->note()->setPlayEvents(NoteEventList());
    first->note()->playEvents().push_back(NoteEvent(0, 250, 500));
    EXPECT_EQ(first->boundingRectTicks(&first->note()->playEvents().front()), QRect(QPoint(240, 60), QPoint(719, 60)));
    // The left edge is (240 + 480) * 0.1 = 72, the 480 ticks are 48 pixels wide, and the top is
    // row 127 - 60 = 67.
    EXPECT_EQ(first->boundingRectPixels(&first->note()->playEvents().front()), QRect(72, 67 * 14, 48, 14));
    // both meet tick 600: the first in item order
    EXPECT_EQ(view->pickNote(600, 60), first);
    EXPECT_EQ(view->pickNote(239, 60), nullptr);
    EXPECT_EQ(view->pickNote(800, 60), second);
    // The arguments are first tick, last tick, highest pitch and lowest pitch. The last tick is
    // included: a range ending at 240 touches the block that starts there, one ending at 239
    // misses it. The third range fails on pitch, as it stops at 59.
    EXPECT_TRUE(first->intersects(0, 240, 61, 59));
    EXPECT_FALSE(first->intersects(0, 239, 61, 59));
    EXPECT_FALSE(first->intersects(0, 1000, 59, 50));

    // no play events: not painted, not picked, not met
    first->note()->setPlayEvents(NoteEventList());
    EXPECT_EQ(view->pickNote(600, 60), second);
    EXPECT_FALSE(first->intersects(0, 1920, 127, 0));
    EXPECT_EQ(first->getTweakNoteEvent(), nullptr);
    scrollTo(0, 50 * 14);
    const QImage img = grab();
    const QColor ground = pref("ui/pianoroll/light/background/keys/white/color");
    // Scene x 60 is tick 120, left of the second block, which begins at pixel 96. Only the half
    // note could paint here, so the row colour shows that it is not drawn.
    EXPECT_EQ(colorAt(img, 60.0, 67 * 14 + 7), ground) << "no block where the note has no event";
    EXPECT_NE(colorAt(img, view->tickToPixelX(800), 67 * 14 + 7), ground) << "the other note is drawn";
}

TEST_F(PianoViewShown, ATieChainIsOneItemWithAMarkAtEachJoin)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 72 }), QString(), QString() };
    load(spec);
    // a note from beat 3 over the whole next measure into the third: three tied notes
    score->startCmd();
    Segment* s = score->tick2segment(Fraction(2, 4), true, SegmentType::ChordRest);
    ASSERT_NE(s, nullptr);
    // 7/4 is 3360 ticks, which the bar lines split into 960, 1920 and 480. The tie joins therefore
    // fall on ticks 1920 and 3840.
    score->setNoteRest(s, 0, NoteVal(60), Fraction(7, 4));
    score->endCmd();
    // The edit changed the score behind the view, so the item list has to be rebuilt before it is
    // read.
    view->updateNotes();
    ASSERT_EQ(staffText(), "2(72) 2(60~) | 1(60~) | 4(60) 4r 2r");
    QList<PianoItem*> tied;
    for (PianoItem* item : view->getItems()) {
        if (item->note()->pitch() == 60) {
            tied.append(item);
        }
    }
    ASSERT_EQ(tied.size(), 1) << "only the first note of the chain";
    // The item spans the whole chain, ticks 960 to 4319, and not just its first note, which would
    // end at 1919.
    EXPECT_EQ(tied[0]->boundingRectTicks(), QRect(QPoint(960, 60), QPoint(960 + 3360 - 1, 60)));
    EXPECT_EQ(tied[0]->boundingRect().width(), 336);

    scrollTo(0, 55 * 14);
    const QImage img = grab();
    // the tie colour (red), blended by the antialiasing, over the teal block
    const double y = 67 * 14 + 7;
    int marks = 0;
    bool inMark = false;
    // The scan stays four pixels inside each end to keep the block's outline out of the count. The
    // joins are expected at pixels 240 and 432.
    for (int x = view->tickToPixelX(960) + 4; x < view->tickToPixelX(960 + 3360) - 4; ++x) {
        const QColor c = colorAt(img, x, y);
        const bool red = c.red() > c.green() && c.red() > c.blue();
        // Counting only the step from not red to red makes a mark several pixels wide count once.
        if (red && !inMark) {
            ++marks;
            EXPECT_TRUE(std::abs(x - view->tickToPixelX(1920)) <= 1 || std::abs(x - view->tickToPixelX(3840)) <= 1)
                << x;
        }
        inMark = red;
    }
    EXPECT_EQ(marks, 2);
}

TEST_F(PianoViewShown, RowsFollowThePatternTheWrittenPitchAndTheHighlight)
{
    const QString theme[] = { "light", "dark" };
    // The pattern is an index into PianoView::barPatterns. The classes are sounding pitch modulo
    // 12, so with a transposition of -2 the white-key set moves down by two: written C, class 0,
    // is found at class 10.
    const struct {
        int transpose;
        int pattern;
        std::vector<int> lightClasses;   // sounding pitch classes in the white-key colour
    } cases[] = {
        { 0, 0, { 0, 2, 4, 5, 7, 9, 11 } },
        // written C major sounds B flat major
        { -2, 0, { 10, 0, 2, 3, 5, 7, 9 } },
        // four light rows per octave
        { 0, 12, { 0, 3, 6, 9 } },
        { 0, 20, { 0, 4, 8 } },
    };
    for (int style = 0; style < 2; ++style) {
        preferences.setPreference("ui/application/globalStyle", style);
        const QString keys = "ui/pianoroll/" + theme[style] + "/background/";
        for (const auto& c : cases) {
            PianoScore spec;
            spec.transposeChromatic = c.transpose;
            load(spec, 400, 500);
            view->setBarPattern(c.pattern);
            scrollTo(0, 60 * 14);
            view->togglePitchHighlight(63);
            const QImage img = grab();
            // Tick 100 is pixel 58, between the bar line at 48 and the next beat at 96, so the
            // sample meets the row colour and not a grid line.
            const double x = view->tickToPixelX(100);
            // Seventeen rows are more than an octave, so each pitch class is sampled at least
            // once.
            for (int pitch = 66; pitch >= 50; --pitch) {
                const double y = (127 - pitch) * 14 + 7;
                const bool light = std::find(c.lightClasses.begin(), c.lightClasses.end(), pitch % 12)
                                   != c.lightClasses.end();
                // The highlight wins over the pattern. Pitch 63 is class 3, which is light in
                // pattern 12 and dark in the untransposed pattern 0, yet the highlight colour is
                // expected in both.
                const QColor expected = pitch == 63 ? pref(keys + "keys/highlight/color")
                                                    : pref(keys + (light ? "keys/white/color" : "keys/black/color"));
                EXPECT_EQ(colorAt(img, x, y), expected)
                    << qPrintable(theme[style]) << " transpose " << c.transpose << " pattern " << c.pattern
                    << " pitch " << pitch;
            }
            // before tick 0 and after the end: the base colour
            EXPECT_EQ(colorAt(img, 20.0, (127 - 61) * 14 + 7), pref(keys + "base/color"));
            EXPECT_EQ(colorAt(img, view->tickToPixelX(1920) + 20, (127 - 61) * 14 + 7), pref(keys + "base/color"));
        }
    }
}

TEST_F(PianoViewShown, PatternNamesAndTheirEnd)
{
    QStringList names;
    int n = 0;
    // The table is closed by an entry without a name. This loop depends on it and would read past
    // the array if it were dropped.
    while (!PianoView::barPatterns[n].name.isEmpty()) {
        names.append(PianoView::barPatterns[n].name);
        ++n;
    }
    EXPECT_EQ(n, 24);
    // Index 24 is the closing entry, which must not mark a pitch class as part of a scale.
    for (bool inScale : PianoView::barPatterns[24].isInScale) {
        EXPECT_FALSE(inScale);
    }
    EXPECT_EQ(names[1], QString::fromUtf8("D\u266D major / B\u266D minor"));
    EXPECT_EQ(names[4], QString::fromUtf8("E major / C\u266F minor"));
    EXPECT_EQ(names[23], QString::fromUtf8("E\u266D Augmented"));
    EXPECT_FALSE(names.join(' ').contains('#'));
    // each pattern with its count of pitch classes
    const int sizes[24] = { 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 4, 8, 8, 8, 6, 6, 3, 3, 3, 3 };
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(std::count(std::begin(PianoView::barPatterns[i].isInScale),
                             std::end(PianoView::barPatterns[i].isInScale), true),
                  sizes[i])
            << i;
    }
}

TEST_F(PianoViewShown, BeatAndSubdivisionLines)
{
    PianoScore spec;
    spec.sigN = 6;
    spec.sigD = 8;
    spec.measures = QStringList { QString(), QString() };
    load(spec);
    // the rows around pitch 61 (a row with no edge inside the sampled pixels)
    scrollTo(0, 55 * 14);
    view->setTuplet(3);
    const QColor grid = pref("ui/pianoroll/light/background/gridLine/color");
    const QImage img = grab();
    // a dotted line shows in one of three pixels
    auto lineAt = [&](int tick) {
        const int x = view->tickToPixelX(tick);
        // Nine pixels down the row cover three periods of the dots, so a dotted line is hit
        // wherever its pattern begins. The column to the left is tried too, since the line may be
        // painted on either side of the tick's pixel.
        for (int y = (127 - 61) * 14 + 2; y < (127 - 61) * 14 + 11; ++y) {
            if (colorAt(img, x, y) == grid || colorAt(img, x - 1, y) == grid) {
                return true;
            }
        }
        return false;
    };
    // the bar of 6/8 at 0 and 1440; beats every three eighths
    EXPECT_TRUE(lineAt(720));
    EXPECT_FALSE(lineAt(240)) << "no line at the second eighth";
    EXPECT_FALSE(lineAt(480)) << "no line at the third eighth";
    // tuplet 3: two dotted lines a third and two thirds of a quarter after each beat line
    EXPECT_TRUE(lineAt(720 + 160));
    EXPECT_TRUE(lineAt(720 + 320));
    EXPECT_FALSE(lineAt(720 + 400));

    // at every zoom the beat lines of a bar stay 20 pixels apart
    for (int sig : { 4, 6, 3 }) {
        PianoScore s;
        s.sigN = sig;
        s.sigD = sig == 6 ? 8 : 4;
        load(s);
        // Ten calls zoom out by 3 and eleven zoom in by 3, so the spacing is checked on the way
        // out, on the way back and one step beyond the starting zoom.
        for (int step = -30; step <= 30; step += 3) {
            view->zoomView(step < 0 ? -3 : 3, true, 0, 0);
            const QVector<int> beats = view->beatLineTicks(0);
            ASSERT_FALSE(beats.isEmpty());
            EXPECT_EQ(beats.first(), 0);
            for (int i = 1; i < beats.size(); ++i) {
                // The bound of 19 leaves one pixel for the cut to whole pixels in tickToPixelX.
                EXPECT_GE(view->tickToPixelX(beats[i]) - view->tickToPixelX(beats[i - 1]), 19)
                    << sig << " at zoom " << view->xZoom();
            }
        }
    }
}

TEST_F(PianoViewShown, LocatorsAndBlockTexts)
{
    PianoScore spec;
    // a quarter (48 pixels wide), an eighth (24), a sixteenth (12) and a dotted sixteenth (18)
    spec.measures = QStringList { pianoChord("quarter", { 70 }) + pianoChord("eighth", { 62 })
                                  + pianoChord("16th", { 60 }) + pianoChord("16th", { 61 }, 1) + pianoRest("32nd")
                                  + pianoRest("16th") + pianoRest("eighth") + pianoRest("quarter") };
    load(spec);
    scrollTo(0, 52 * 14);
    // The locators lie beyond the measure's end at 1920, at pixels 288 and 336, where no note
    // block can cover them.
    Pos l[3] = { Pos(score->tempomap(), score->sigmap(), 1920 + 480, TType::TICKS),
                 Pos(score->tempomap(), score->sigmap(), 1920 + 960, TType::TICKS), Pos() };
    // locator 2 without maps is not drawn
    l[2] = Pos(nullptr, nullptr, 1920 + 1200, TType::TICKS);
    view->setStaff(score->staff(0), l);
    QImage img = grab();
    const double y = (127 - 40) * 14 + 7;
    const int red = view->tickToPixelX(2400);
    EXPECT_EQ(colorAt(img, red - 1, y), QColor(Qt::red));
    EXPECT_EQ(colorAt(img, red, y), QColor(Qt::red));
    EXPECT_NE(colorAt(img, red + 1, y), QColor(Qt::red)) << "two pixels wide";
    EXPECT_EQ(colorAt(img, view->tickToPixelX(2880), y), QColor(Qt::blue));
    EXPECT_NE(colorAt(img, view->tickToPixelX(3120), y), QColor(Qt::blue));

    // the widths decide the texts: a block's text pixels differ from its fill
    const QColor fill = pref("ui/pianoroll/light/note/unselected/color");
    // Counts the pixels inside a block that differ from its fill, leaving out the border. A pitch
    // without an item gives -1, which fails the checks for zero as well as those for more than
    // zero.
    auto textPixels = [&](int pitch) {
        for (PianoItem* item : view->getItems()) {
            if (item->note()->pitch() != pitch) {
                continue;
            }
            const QRect b = item->boundingRectPixels(&item->note()->playEvents().front());
            int n = 0;
            for (int x = b.left() + 2; x < b.right() - 1; ++x) {
                for (int yy = b.top() + 2; yy < b.bottom() - 1; ++yy) {
                    n += colorAt(img, x, yy) != fill;
                }
            }
            return n;
        }
        return -1;
    };
    auto rightText = [&](int pitch) {
        for (PianoItem* item : view->getItems()) {
            if (item->note()->pitch() == pitch) {
                const QRect b = item->boundingRectPixels(&item->note()->playEvents().front());
                int n = 0;
                // These are the seven columns near the right end of the block, where a voice
                // number would stand.
                for (int x = b.right() - 9; x < b.right() - 2; ++x) {
                    for (int yy = b.top() + 2; yy < b.bottom() - 1; ++yy) {
                        n += colorAt(img, x, yy) != fill;
                    }
                }
                return n;
            }
        }
        return -1;
    };
    EXPECT_GT(textPixels(70), 0) << "48 pixels: name and voice";
    EXPECT_GT(rightText(70), 0);
    EXPECT_EQ(textPixels(60), 0) << "12 pixels: no text";
    EXPECT_EQ(textPixels(61), 0) << "18 pixels: no text";
    EXPECT_GT(textPixels(62), 0) << "24 pixels: the name";
    EXPECT_EQ(rightText(62), 0) << "24 pixels: no voice number";
    // rows of 10 pixels: no text even on a wide block
    view->zoomView(-4, false, 0, 0);
    ASSERT_EQ(view->noteHeight(), 10);
    scrollTo(0, 52 * 10);
    // textPixels holds img by reference, so assigning the new grab is enough for it to read the
    // new picture.
    img = grab();
    EXPECT_EQ(textPixels(70), 0);
}

TEST_F(PianoViewShown, ZoomKeepsTheRowHeightInItsRangeAndTheTickUnderThePointer)
{
    PianoScore spec;
    spec.measures = QStringList { QString(), QString(), QString(), QString(), QString(), QString() };
    load(spec, 400, 300);
    QSignalSpy heights(view.get(), &PianoView::noteHeightChanged);
    // The rows form a chain, each starting at the height the last one left. The limits are 8 and
    // 20: 20 + 1 stays at 20, and 8 - 1 stays at 8.
    const struct {
        int from;
        int step;
        int to;
    } rows[] = { { 14, 6, 20 }, { 20, 1, 20 }, { 20, -12, 8 }, { 8, -1, 8 }, { 8, 3, 11 } };
    for (const auto& r : rows) {
        ASSERT_EQ(view->noteHeight(), r.from);
        view->zoomView(r.step, false, 100, 100);
        EXPECT_EQ(view->noteHeight(), r.to) << r.from << " " << r.step;
        EXPECT_NEAR(view->sceneRect().height(), 128 * r.to, 1e-9);
    }
    // The signal comes once for each call, including the two where the limit leaves the height as
    // it was.
    EXPECT_EQ(heights.size(), 5);

    QSignalSpy zooms(view.get(), &PianoView::xZoomChanged);
    view->horizontalScrollBar()->setValue(150);
    for (int step : { 1, 3, -2, -5, 2 }) {
        const int x = 123;
        // x is a viewport pixel, so the scroll value is added to reach the scene. The same tick is
        // mapped back after the zoom, and whole-pixel scrolling accounts for the tolerance of one.
        const int before = view->pixelXToTick(x + view->horizontalScrollBar()->value());
        view->zoomView(step, true, x, 50);
        const int after = view->tickToPixelX(before) - view->horizontalScrollBar()->value();
        EXPECT_LE(std::abs(after - x), 1) << step;
    }
    EXPECT_EQ(zooms.size(), 5);
    // The steps 1, 3, -2, -5 and 2 add up to -1, and a step multiplies the zoom by 1.1, so one
    // division by 1.1 remains.
    EXPECT_NEAR(view->xZoom(), 0.1 * std::pow(1.1, -1), 1e-9);
}

TEST_F(PianoViewShown, EnsureVisibleCentresTheTick)
{
    PianoScore spec;
    for (int i = 0; i < 20; ++i) {
        spec.measures.append(QString());
    }
    load(spec, 400, 300);
    const int width = view->viewport()->width();
    // Twenty measures give a scene 3936 pixels wide. Even the last tick here, 36480 at pixel 3696,
    // has half a viewport of room to its right, so the scroll bar's limit does not disturb the
    // centring.
    for (int tick : { 1920 * 10, 1920 * 3, 1920 * 15 + 480, 1920 * 19 }) {
        view->ensureVisible(tick);
        EXPECT_LE(std::abs(view->tickToPixelX(tick) - view->horizontalScrollBar()->value() - width / 2), 1) << tick;
    }
    // Tick 0 is at pixel 48, less than half a viewport from the edge, so it cannot be centred and
    // the scroll bar stops at 0.
    view->ensureVisible(0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
}

TEST_F(PianoViewShown, SetStaffScrollsToTheSelectionTheNotesOrTheLeftEdge)
{
    PianoScore spec;
    spec.measures = QStringList { QString(), QString(), pianoChord("whole", { 40 }), pianoChord("whole", { 90 }) };
    // The empty measures make room to scroll. Four measures alone would be 864 pixels wide, too
    // few for a view of 300 to put pixel 624 at its left edge.
    for (int i = 0; i < 6; ++i) {
        spec.measures.append(QString());
    }
    for (int i = 0; i < 10; ++i) {
        spec.secondStaff.append(QString());
    }
    score = std::make_unique<MasterScore>();
    ASSERT_EQ(loadDocument(score.get(), "piano.cvcx", pianoScoreXml(spec).toUtf8()), ScoreFileError::NoError);
    score->doLayout();
    view = std::make_unique<PianoView>();
    view->resize(300, 200);
    view->show();
    const int vh = view->viewport()->height();

    // notes, none selected: the left of all, their middle row range
    view->setStaff(score->staff(0), locators);
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->tickToPixelX(3840));
    // Pitch 90 has its top at 518 and pitch 40 its bottom at 1232, so the range is 714 pixels high
    // and its middle is placed in the middle of the viewport.
    const double top = (127 - 90) * 14;
    const double height = (127 - 40 + 1) * 14 - top;
    EXPECT_EQ(view->verticalScrollBar()->value(), int(top + (height - vh) / 2.0));

    // a selected note: its block
    view->setStaff(nullptr, locators);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(view->getItems().isEmpty());
    Measure* fourth = score->firstMeasure()->nextMeasure()->nextMeasure()->nextMeasure();
    Note* high = static_cast<Chord*>(fourth->first(SegmentType::ChordRest)->element(0))->upNote();
    score->select(high, SelectType::SINGLE, 0);
    view->setStaff(score->staff(0), locators);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(view->horizontalScrollBar()->value(), view->tickToPixelX(5760));
    EXPECT_EQ(view->verticalScrollBar()->value(), int((127 - 90) * 14 + (14 - vh) / 2.0));

    // the same staff again: only the locators change
    view->verticalScrollBar()->setValue(300);
    view->horizontalScrollBar()->setValue(20);
    const QList<PianoItem*> items = view->getItems();
    Pos other[3];
    view->setStaff(score->staff(0), other);
    // The lists hold pointers, so equality means that the items were kept and not built anew.
    EXPECT_EQ(view->getItems(), items);
    EXPECT_EQ(view->verticalScrollBar()->value(), 300);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 20);

    // no notes: the left edge, half a viewport up
    view->setStaff(score->staff(1), locators);
    EXPECT_TRUE(view->getItems().isEmpty());
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    // The 300 is the scroll position set above. The scroll bar cannot go below 0, hence the
    // maximum.
    EXPECT_EQ(view->verticalScrollBar()->value(), std::max(0, 300 - vh / 2));
}

TEST_F(PianoViewShown, WithoutAStaffNothingIsBuiltOrPainted)
{
    PianoView empty;
    empty.resize(200, 200);
    // no staff: painting and the rebuild do nothing
    empty.updateNotes();
    EXPECT_TRUE(empty.getItems().isEmpty());
    EXPECT_FALSE(empty.grab().isNull());
    EXPECT_EQ(PianoView::getAction("no-such-command"), nullptr);
}

}  // namespace tst_pianoview
