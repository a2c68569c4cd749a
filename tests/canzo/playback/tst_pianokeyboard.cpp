// The piano keyboard dock of the real window, offscreen: its 88 keys, key
// clicks as note input, held, selected and sounding pitches, and zoom.

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QGestureEvent>
#include <QImage>
#include <QPainter>
#include <QPinchGesture>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "appglobals.h"
#include "cantovia.h"
#include "playback/cantoviaplaybackhost.h"
#include "notes/chord.h"
#include "playback/hpiano.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "canzo/notescores.h"
#include "playback/pianokeyitem.h"
#include "playback/pianotools.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "shortcut.h"
#include "canzo/windowtest.h"

using namespace Cv;

namespace CvTest {

namespace {

// The key painted alone; its pixel at a point of the key.
QColor paintedKey(PianoKeyItem* key, QPointF at)
{
    // The image is larger than a key, at most 13 by 40, and starts out transparent, so the alpha
    // of a translucent key colour can be read back from it.
    QImage img(20, 50, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    key->paint(&p, nullptr, nullptr);
    // The painter has to finish before the image is read.
    p.end();
    return img.pixelColor(at.toPoint());
}

// Gives the whole picture, so that two states of a key can be compared pixel by pixel.
QImage paintedKeyImage(PianoKeyItem* key)
{
    QImage img(20, 50, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    key->paint(&p, nullptr, nullptr);
    return img;
}

}  // namespace

class PianoKeyboard : public WindowTest
{
protected:
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
    // dock gives null, and each test then stops at its own ASSERT.
    HPiano* openPiano()
    {
        window->showPianoKeyboard(true);
        PianoTools* tools = window->pianoTools();
        EXPECT_NE(tools, nullptr);
        return tools ? tools->piano() : nullptr;
    }
    // The height y is in scene units: 35 lies below the black keys, which are 25 long, while 10
    // lies on them. mapFromScene takes the current zoom into account. The pitch must be one that
    // has a key, from 21 to 108, as the key is used unchecked.
    QPoint viewPoint(HPiano* piano, int pitch, double y)
    {
        PianoKeyItem* k = piano->key(pitch);
        const QRectF r = k->sceneBoundingRect();
        return piano->mapFromScene(QPointF(r.center().x(), y));
    }
};

TEST_F(PianoKeyboard, EightyEightKeysOfTheirShapesAndPlaces)
{
    HPiano* piano = openPiano();
    ASSERT_NE(piano, nullptr);
    ASSERT_EQ(piano->keys().size(), 88);
    // The width is that of 52 white keys of 13 units each; black keys lie over them and add
    // nothing.
    EXPECT_EQ(piano->sceneRect(), QRectF(0, 0, 676, 40));
    // 20 and 109 are the pitches just outside either end, and they give null instead of a
    // neighbouring key.
    EXPECT_EQ(piano->key(20), nullptr);
    EXPECT_EQ(piano->key(109), nullptr);

    struct KeyCase {
        int pitch;
        // Type 7 is a black key and 0 to 6 are white outlines. The first A (5) and the last C (6)
        // have their own, because each lacks a black neighbour that the same note has elsewhere.
        int type;
        double x;
        QString tip;
    };
    // That is 299, so C♯4 starts at 299 + 13 - 40/9, about 307.6, and G♯4 at 299 + 65 - 4 = 360.
    // C8, the 52nd white key, starts at 51 * 13 = 663.
    const double whiteC4 = 23 * 13;   // A0 and B0, then three octaves of white keys
    for (const KeyCase& c : { KeyCase { 21, 5, 0, "A0" }, KeyCase { 22, 7, 13 - 32.0 / 9, "A♯0" },
                              KeyCase { 23, 2, 13, "B0" }, KeyCase { 60, 0, whiteC4, "C4" },
                              KeyCase { 61, 7, whiteC4 + 13 - 40.0 / 9, "C♯4" }, KeyCase { 62, 1, whiteC4 + 13, "D4" },
                              KeyCase { 63, 7, whiteC4 + 26 - 32.0 / 9, "D♯4" }, KeyCase { 67, 3, whiteC4 + 52, "G4" },
                              KeyCase { 68, 7, whiteC4 + 65 - 4, "G♯4" }, KeyCase { 69, 4, whiteC4 + 65, "A4" },
                              KeyCase { 108, 6, 663, "C8" } }) {
        PianoKeyItem* k = piano->key(c.pitch);
        ASSERT_NE(k, nullptr) << c.pitch;
        EXPECT_EQ(k->pitch(), c.pitch);
        EXPECT_EQ(k->keyType(), c.type) << c.pitch;
        // Offsets in ninths have no exact binary value, hence the small tolerance.
        EXPECT_NEAR(k->pos().x(), c.x, 1e-9) << c.pitch;
        EXPECT_EQ(k->pos().y(), 0.0);
        EXPECT_EQ(k->toolTip(), c.tip) << c.pitch;
    }

    // outlines: width, height and where the notches are
    struct ShapeCase {
        int pitch;
        QSizeF size;
        // Both points are in the key's own coordinates. A height of 10 is level with the black
        // keys, where white keys are notched. The last C has no notch, so its outside point lies
        // just past the right edge, at 13.5; the black key's lies below its end, at 30.
        QPointF inside;
        QPointF outside;
    };
    for (const ShapeCase& c : { ShapeCase { 60, { 13, 40 }, { 2, 10 }, { 12, 10 } },     // C: notch right
                                ShapeCase { 62, { 13, 40 }, { 6.5, 10 }, { 1, 10 } },    // D: notches both sides
                                ShapeCase { 64, { 13, 40 }, { 12, 10 }, { 1, 10 } },     // E: notch left
                                ShapeCase { 21, { 13, 40 }, { 1, 10 }, { 12, 10 } },     // first A: notch right
                                ShapeCase { 108, { 13, 40 }, { 12, 10 }, { 13.5, 10 } }, // last C: whole
                                ShapeCase { 61, { 8, 25 }, { 4, 20 }, { 4, 30 } } }) {
        PianoKeyItem* k = piano->key(c.pitch);
        EXPECT_EQ(k->path().boundingRect().size(), c.size) << c.pitch;
        EXPECT_TRUE(k->path().contains(c.inside)) << c.pitch;
        EXPECT_FALSE(k->path().contains(c.outside)) << c.pitch;
    }
    // white keys leave the black keys' area free
    for (PianoKeyItem* k : piano->keys()) {
        if (k->keyType() == 7) {
            const QPointF middle = k->sceneBoundingRect().center();
            // A black key has a white key on each side, and the outermost black keys, 22 and 106,
            // still have both within 21 to 108, so the lookup cannot give null here.
            for (int p : { k->pitch() - 1, k->pitch() + 1 }) {
                PianoKeyItem* white = piano->key(p);
                EXPECT_FALSE(white->path().contains(white->mapFromScene(middle))) << k->pitch() << " " << p;
            }
        }
    }
}

TEST_F(PianoKeyboard, ClicksAreNoteInputAndHeldPitchesLightKeys)
{
    HPiano* piano = openPiano();
    ASSERT_NE(piano, nullptr);
    // The arguments are the pitch, whether Shift was held, and the velocity.
    QSignalSpy pressed(window->pianoTools(), SIGNAL(keyPressed(int, bool, int)));
    QSignalSpy released(window->pianoTools(), SIGNAL(keyReleased(int, bool, int)));

    const QPoint c4 = viewPoint(piano, 60, 35);
    QTest::mousePress(piano->viewport(), Qt::LeftButton, Qt::ShiftModifier, c4);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0), (QList<QVariant> { 60, true, 80 }));
    EXPECT_TRUE(piano->key(60)->pressed());
    QTest::mouseRelease(piano->viewport(), Qt::LeftButton, Qt::ShiftModifier, c4);
    ASSERT_EQ(released.size(), 1);
    // The release reports false and velocity 0 although Shift is still down.
    EXPECT_EQ(released.at(0), (QList<QVariant> { 60, false, 0 }));
    EXPECT_FALSE(piano->key(60)->pressed());

    const QPoint fSharp = viewPoint(piano, 66, 10);
    QTest::mousePress(piano->viewport(), Qt::LeftButton, Qt::NoModifier, fSharp);
    ASSERT_EQ(pressed.size(), 2);
    EXPECT_EQ(pressed.at(1), (QList<QVariant> { 66, false, 80 }));
    // a key pressed with the mouse loses its look at the next refresh
    EXPECT_TRUE(piano->key(66)->pressed());
    // The refresh comes while the mouse button is still down, so the lost look is not the effect
    // of a release.
    piano->updateAllKeys();
    EXPECT_FALSE(piano->key(66)->pressed());
    QTest::mouseRelease(piano->viewport(), Qt::LeftButton, Qt::NoModifier, fSharp);

    // held pitches: one entry per pitch, outside pitches light nothing
    piano->pressPitch(64);
    piano->pressPitch(64);
    piano->pressPitch(20);
    piano->pressPitch(109);
    EXPECT_TRUE(piano->key(64)->pressed());
    EXPECT_TRUE(piano->pressedPitches().contains(20));
    int lit = 0;
    for (PianoKeyItem* k : piano->keys()) {
        lit += k->pressed() ? 1 : 0;
    }
    EXPECT_EQ(lit, 1);
    piano->releasePitch(64);
    EXPECT_FALSE(piano->key(64)->pressed());
    // Releasing a pitch that is no longer held must do no harm.
    piano->releasePitch(64);
}

TEST_F(PianoKeyboard, ZoomIsClampedAndFollowsWheelAndPinch)
{
    HPiano* piano = openPiano();
    ASSERT_NE(piano, nullptr);
    EXPECT_DOUBLE_EQ(piano->scale(), 2.5);
    // 20 is cut to 16 and 0.1 raised to 0.5. The width limits follow the clamped value: at 0.5
    // they are 50 and 342, at 3 they are 300 and 2052. The pair with 3 comes last because the next
    // step sets 3 again.
    for (const auto& c : std::vector<std::pair<double, double>> { { 20, 16 }, { 0.1, 0.5 }, { 3, 3 } }) {
        piano->setScale(c.first);
        EXPECT_DOUBLE_EQ(piano->scale(), c.second) << c.first;
        EXPECT_DOUBLE_EQ(piano->transform().m11(), c.second) << c.first;
        EXPECT_EQ(piano->minimumWidth(), int(100 * c.second)) << c.first;
        EXPECT_EQ(piano->maximumWidth(), int(684 * c.second)) << c.first;
    }
    // the current scale again changes neither limits nor transform
    piano->setMinimumSize(10, 10);
    piano->setTransform(QTransform::fromScale(1, 1));
    piano->setScale(3);
    EXPECT_EQ(piano->minimumSize(), QSize(10, 10));
    EXPECT_DOUBLE_EQ(piano->transform().m11(), 1.0);
    // A real change brings transform and limits back in line before the wheel is tried.
    piano->setScale(2);

    // wheel deltas add up, also without Ctrl; Ctrl zooms a step per 120
    auto wheel = [piano](int delta, Qt::KeyboardModifiers mods) {
        const QPointF at(50, 20);
        QWheelEvent e(at, piano->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(piano->viewport(), &e);
    };
    // The first 60 zooms nothing but is kept. The next 60, with Ctrl, completes 120 and gives 2.2;
    // the third leaves 60 over, and the fourth gives 2.42. Then -240 makes two steps down, back to
    // 2.0 but for rounding.
    wheel(60, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(piano->scale(), 2.0);
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(piano->scale(), 2.0 * 1.1);
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(piano->scale(), 2.0 * 1.1);
    wheel(60, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(piano->scale(), 2.0 * 1.1 * 1.1);
    wheel(-240, Qt::ControlModifier);
    EXPECT_NEAR(piano->scale(), 2.0, 1e-12);

    // a pinch whose total factor is 1 uses the incremental one
    piano->setScale(1.0);
    QPinchGesture pinch;
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    pinch.setTotalScaleFactor(1.0);
    pinch.setScaleFactor(1.5);
    QGestureEvent first({ &pinch });
    QApplication::sendEvent(piano, &first);
    EXPECT_DOUBLE_EQ(piano->scale(), 1.5);
    // The result is 3.0, not 1.5 * 3.0 = 4.5 or 1.5 * 1.2 = 1.8: the total factor is not applied
    // on top of the current scale, and the incremental one is ignored once the total differs from
    // 1.
    pinch.setTotalScaleFactor(3.0);
    pinch.setScaleFactor(1.2);
    QGestureEvent second({ &pinch });
    QApplication::sendEvent(piano, &second);
    EXPECT_DOUBLE_EQ(piano->scale(), 3.0);
}

TEST_F(PianoKeyboard, PitchHelpLabelsOnlyTheCKeys)
{
    HPiano* piano = openPiano();
    ASSERT_NE(piano, nullptr);
    preferences.setPreference("ui/piano/showPitchHelp", false);
    // Each key is painted with the help off first, then again with it on. A difference between the
    // two pictures must appear exactly at pitches divisible by 12, which are the eight keys from
    // 24 to 108.
    std::vector<QImage> plain;
    for (PianoKeyItem* k : piano->keys()) {
        plain.push_back(paintedKeyImage(k));
    }
    preferences.setPreference("ui/piano/showPitchHelp", true);
    for (int i = 0; i < piano->keys().size(); ++i) {
        PianoKeyItem* k = piano->keys()[i];
        const bool labelled = paintedKeyImage(k) != plain[size_t(i)];
        EXPECT_EQ(labelled, k->pitch() % 12 == 0) << k->pitch();
    }
}

TEST_F(PianoKeyboard, SelectedChordAndSoundingNotesLightTheirKeys)
{
    NoteScore spec;
    spec.pitches = { 60, 62, 60, 64 };
    QString xml = noteScoreXml(spec);
    const QString firstNote = "<Note><pitch>60</pitch><tpc>14</tpc></Note>";
    // indexOf finds the first note of pitch 60 only, so the third note, also a 60, stays single.
    // The first becomes the chord 60, 64, 67, which the size check below confirms.
    xml.replace(xml.indexOf(firstNote), firstNote.size(),
                firstNote + "<Note><pitch>64</pitch><tpc>18</tpc></Note><Note><pitch>67</pitch><tpc>15</tpc></Note>");
    MasterScore* score = openWritten("chord.cvcx", xml);
    ASSERT_NE(score, nullptr);
    HPiano* piano = openPiano();
    ASSERT_NE(piano, nullptr);

    Segment* seg = score->firstMeasure()->first(SegmentType::ChordRest);
    auto chord = static_cast<Chord*>(seg->element(0));
    ASSERT_EQ(chord->notes().size(), 3u);
    Note* middle = chord->notes()[1];
    ASSERT_EQ(middle->epitch(), 64);
    score->startCmd();
    score->select(middle);
    score->endCmd();
    // The window's own endCmd follows the score's, and the piano's marks are read only after it.
    window->endCmd(false);

    const QColor highlight = preferences.getColor("ui/piano/highlightColor");
    // The point lies below the black keys, where every white key is full width.
    const QColor e = paintedKey(piano->key(64), { 6.5, 35 });
    // A colour stored with an alpha of about 100 loses some precision in blending, hence the
    // tolerance.
    EXPECT_NEAR(e.red(), highlight.red(), 2);
    EXPECT_NEAR(e.green(), highlight.green(), 2);
    EXPECT_NEAR(e.blue(), highlight.blue(), 2);
    EXPECT_NEAR(e.alpha(), 100, 1);
    // The other notes of the selected note's chord are highlighted in grey but not selected, while
    // 62, outside the chord, stays white.
    for (int p : { 60, 67 }) {
        EXPECT_TRUE(piano->key(p)->highlighted()) << p;
        EXPECT_FALSE(piano->key(p)->selected()) << p;
        EXPECT_EQ(paintedKey(piano->key(p), { 6.5, 35 }), QColor(200, 200, 200)) << p;
    }
    EXPECT_EQ(paintedKey(piano->key(62), { 6.5, 35 }), QColor(Qt::white));

    // a cleared selection clears the marks
    score->startCmd();
    score->deselectAll();
    score->endCmd();
    window->endCmd(false);
    EXPECT_FALSE(piano->key(64)->selected());
    EXPECT_FALSE(piano->key(60)->highlighted());

    // the heartbeat's sounding notes, through the window's playback host
    CantoviaPlaybackHost host;
    host.setPlaybackNotes({ chord->notes()[0], chord->notes()[2] });
    EXPECT_TRUE(piano->key(60)->pressed());
    EXPECT_TRUE(piano->key(67)->pressed());
    EXPECT_FALSE(piano->key(64)->pressed());
    const QColor sounding = paintedKey(piano->key(60), { 6.5, 35 });
    // A sounding key is painted with alpha 180, more opaque than the 100 of a selected one.
    EXPECT_NEAR(sounding.alpha(), 180, 1);
    // An empty list means that nothing sounds any more, so keys lit earlier go dark.
    host.setPlaybackNotes({});
    EXPECT_FALSE(piano->key(60)->pressed());
}

}  // namespace CvTest
