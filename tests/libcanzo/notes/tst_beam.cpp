/*
 * Checks a beam's mode names, member list, user-set positions and file form through its public
 * calls. Each test builds its own beams on the score that the fixture supplies, so no beam state
 * passes between tests. Positions depend on the current stem direction and the user-modified flag,
 * so the order of property calls matters in the position and round-trip tests.
 */
#include <gtest/gtest.h>

#include <QMetaEnum>

#include "notes/beam.h"
#include "notes/chord.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_beam {

using namespace Cv;

class BeamTest : public CvTest::ElementTestBase
{
};

TEST_F(BeamTest, ModeNamesAndValues)
{
    const struct { Beam::Mode mode; int value; const char* name; } rows[] = {
        { Beam::Mode::AUTO, 0, "auto" },
        { Beam::Mode::BEGIN, 1, "begin" },
        { Beam::Mode::MID, 2, "mid" },
        { Beam::Mode::END, 3, "end" },
        { Beam::Mode::NONE, 4, "no" },
        { Beam::Mode::BEGIN32, 5, "begin32" },
        { Beam::Mode::BEGIN64, 6, "begin64" },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(int(r.mode), r.value);
        EXPECT_STREQ(Beam::modeName(r.mode), r.name);
        EXPECT_EQ(Beam::modeFromName(r.name), r.mode);
    }
    // The name of NONE is "no", so "none" counts as unknown and gives INVALID.
    EXPECT_EQ(Beam::modeFromName("none"), Beam::Mode::INVALID);
    EXPECT_EQ(int(Beam::Mode::INVALID), -1);

    const QMetaEnum e = QMetaEnum::fromType<Beam::Mode>();
    // Seven modes in the table plus INVALID make eight keys.
    EXPECT_EQ(e.keyCount(), 8);
    EXPECT_EQ(e.keyToValue("BEGIN32"), 5);
    EXPECT_EQ(QMetaType::type("BeamMode"), qMetaTypeId<Beam::Mode>());
}

TEST_F(BeamTest, MembersInOrder)
{
    // The chords are declared before the beam and so are destroyed after it; the beam holds
    // pointers to them.
    Chord a(score.get()), b(score.get()), c(score.get());
    Beam beam(score.get());
    beam.add(&a);
    beam.add(&b);
    beam.add(&c);
    EXPECT_EQ(beam.elements(), (std::vector<ChordRest*> { &a, &b, &c }));
    beam.remove(&b);
    EXPECT_EQ(beam.elements(), (std::vector<ChordRest*> { &a, &c }));

    // only chords and rests join
    Beam other(score.get());
    beam.add(&other);
    EXPECT_EQ(beam.elements().size(), 2u);

    // The beam still has two members here, yet its clone starts with none. The caller owns the
    // clone.
    std::unique_ptr<Beam> copy(beam.clone());
    EXPECT_TRUE(copy->empty());
}

// The user position is kept per direction pair: Up, or Auto and Down together.
TEST_F(BeamTest, UserPositionPairs)
{
    Beam b(score.get());
    b.setProperty(Pid::BEAM_POSITION, QPointF(-2, -1));
    EXPECT_EQ(b.getProperty(Pid::BEAM_POSITION).toPointF(), QPointF());   // ignored: not user-modified

    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::UP));
    EXPECT_TRUE(b.up());
    b.setProperty(Pid::USER_MODIFIED, true);
    b.setProperty(Pid::BEAM_POSITION, QPointF(-2, -1));
    EXPECT_EQ(b.getProperty(Pid::BEAM_POSITION).toPointF(), QPointF(-2, -1));

    // Changing direction switches to the other pair, whose flag and position are still unset; the
    // Up values stay stored.
    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::DOWN));
    EXPECT_FALSE(b.getProperty(Pid::USER_MODIFIED).toBool());
    EXPECT_EQ(b.getProperty(Pid::BEAM_POSITION).toPointF(), QPointF());
    b.setProperty(Pid::USER_MODIFIED, true);
    b.setProperty(Pid::BEAM_POSITION, QPointF(3, 4));
    // Auto shares its slot with Down, so (3, 4) shows without being set again.
    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::AUTO));
    EXPECT_EQ(b.getProperty(Pid::BEAM_POSITION).toPointF(), QPointF(3, 4));
    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::UP));
    EXPECT_EQ(b.getProperty(Pid::BEAM_POSITION).toPointF(), QPointF(-2, -1));
}

TEST_F(BeamTest, FileFormRoundTrip)
{
    Beam b(score.get());
    // A track other than zero, so the missing track tag checked below is not just an omitted
    // default.
    b.setTrack(2);
    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::UP));
    b.setProperty(Pid::USER_MODIFIED, true);
    b.setProperty(Pid::BEAM_POSITION, QPointF(-2.5, -1));
    b.setProperty(Pid::STEM_DIRECTION, QVariant::fromValue(Direction::DOWN));
    // The flag set under Up does not cover Down; without this second call the next position would
    // be ignored.
    b.setProperty(Pid::USER_MODIFIED, true);
    b.setProperty(Pid::BEAM_POSITION, QPointF(6, 5.5));
    b.setProperty(Pid::DISTRIBUTE, true);
    // The two grow values differ, so a left/right mix-up in reading or writing would show.
    b.setProperty(Pid::GROW_LEFT, 0.0);
    b.setProperty(Pid::GROW_RIGHT, 1.5);
    b.setProperty(Pid::NO_SLOPE, true);
    b.setPropertyFlags(Pid::NO_SLOPE, PropertyFlags::UNSTYLED);

    const QString xml = CvTest::writeElement(b);
    Beam r(score.get());
    CvTest::readElement(r, xml);
    EXPECT_EQ(r.beamDirection(), Direction::DOWN);
    EXPECT_TRUE(r.distribute());
    EXPECT_TRUE(r.noSlope());
    EXPECT_EQ(r.growLeft(), 0.0);
    EXPECT_EQ(r.growRight(), 1.5);
    EXPECT_EQ(r.beamPos(), QPointF(6, 5.5));
    // Only the current direction's position is visible, so the direction is flipped to check that
    // the Up pair was read too.
    r.setBeamDirection(Direction::UP);
    EXPECT_EQ(r.beamPos(), QPointF(-2.5, -1));
    // Down must be current again, as it was when the first text was written, before the two texts
    // are compared.
    r.setBeamDirection(Direction::DOWN);
    EXPECT_FALSE(xml.contains("<track>")) << qPrintable(xml);   // a beam takes its members' track
    EXPECT_EQ(CvTest::writeElement(r), xml) << qPrintable(xml);

    // a plain beam writes no settings; an id attribute is read
    Beam plain(score.get());
    const QString p = CvTest::writeElement(plain);
    EXPECT_FALSE(p.contains("grow"));
    EXPECT_FALSE(p.contains("noSlope"));
    Beam withId(score.get());
    CvTest::readElement(withId, "<Beam id=\"4\"/>");
    EXPECT_EQ(withId.id(), 4);
}

}  // namespace tst_beam
