// The beam groups editor on its three example scores: the groups shown as
// beam modes and read back, clicks on notes, beam icons of its own palette
// dropped onto notes (the palette's drag data, delivered as drop events),
// and Reset.

#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include "notes/chord.h"
#include "dialogs/notegroups.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "model/score.h"
#include "canzo/windowtest.h"
#include "notegroupsdrive.h"

namespace tst_notegroups {

using namespace Cv;
using namespace CvTest;

using Mode = Beam::Mode;

class NoteGroupsTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        groups = std::make_unique<NoteGroups>();
        groups->resize(900, 500);
        groups->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(groups.get()));
    }
    void TearDown() override
    {
        groups.reset();
        WindowTest::TearDown();
    }
    static std::vector<Mode> modes(const std::vector<Chord*>& chords)
    {
        std::vector<Mode> m;
        for (const Chord* c : chords) {
            m.push_back(c->beamMode());
        }
        return m;
    }
    // n modes, auto but begin at the given indexes.
    static std::vector<Mode> autoBut(size_t n, std::initializer_list<size_t> begins, Mode mode = Mode::BEGIN)
    {
        std::vector<Mode> m(n, Mode::AUTO);
        for (size_t i : begins) {
            m[i] = mode;
        }
        return m;
    }
    void click(const Chord* c) { clickChord(groups.get(), c); }
    void drop(int iconType, const Chord* c) { dropBeamIcon(groups.get(), iconType, c); }

    std::unique_ptr<NoteGroups> groups;
};

TEST_F(NoteGroupsTest, PaletteOfFourBeamIcons)
{
    Palette* p = groups->iconPalette;
    EXPECT_EQ(p->name(), "Beam Properties");
    EXPECT_TRUE(p->readOnly());
    EXPECT_TRUE(p->drawGrid());
    EXPECT_EQ(p->gridWidth(), 27);
    EXPECT_EQ(p->gridHeight(), 40);
    ASSERT_EQ(p->size(), 4);
    const int types[] = { 8, 9, 11, 12 };
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(p->element(i), nullptr);
        ASSERT_EQ(p->element(i)->type(), ElementType::ICON);
        EXPECT_EQ(static_cast<Icon*>(p->element(i))->iconType(), types[i]);
    }
    EXPECT_FALSE(groups->changeShorterCheckBox->isChecked());
    EXPECT_EQ(groups->resetGroups->toolTip(), "Reset note grouping");
}

// The 32nds of 6/8: beats of three eighths, pairs of 16ths.
std::vector<Mode> sixEight32()
{
    std::vector<Mode> m(24, Mode::AUTO);
    for (size_t i : { 4, 8, 16, 20 }) {
        m[i] = Mode::BEGIN32;
    }
    m[12] = Mode::BEGIN;
    return m;
}

// The groups become the chords' beam modes, and the chords give them back.
TEST_F(NoteGroupsTest, GroupsShownAndReadBack)
{
    struct Row {
        const char* what;
        Fraction sig;
        Groups given;
        size_t n8, n16, n32;
        std::vector<Mode> m8, m16, m32;
        Groups back;
    };
    const Groups beats { { 8, 0x111 }, { 16, 0x111 }, { 24, 0x111 } };
    const Row rows[] = {
        { "4/4 beats", Fraction(4, 4), beats, 8, 16, 32, autoBut(8, { 2, 4, 6 }), autoBut(16, { 4, 8, 12 }),
          autoBut(32, { 8, 16, 24 }), beats },
        { "3/16", Fraction(3, 16), Groups::endings(Fraction(3, 16)), 0, 3, 6, {}, autoBut(3, { 1, 2 }),
          autoBut(6, { 2, 4 }), Groups { { 2, 0x110 }, { 4, 0x110 } } },
        { "eighth field where no eighth stands", Fraction(2, 4), Groups { { 1, 0x201 }, { 8, 0x001 } }, 4, 8, 16,
          autoBut(4, { 2 }), autoBut(8, {}), autoBut(16, { 1 }, Mode::BEGIN32), Groups { { 1, 0x200 }, { 8, 0x001 } } },
        { "6/8 reduced from 12/16", Fraction(12, 16), Groups::endings(Fraction(6, 8)), 6, 12, 24,
          autoBut(6, { 3 }), autoBut(12, { 6 }), sixEight32(), Groups::endings(Fraction(6, 8)) },
    };
    for (const Row& r : rows) {
        groups->setSig(r.sig, r.given, QString(), QString());
        EXPECT_EQ(groups->chords8().size(), r.n8) << r.what;
        EXPECT_EQ(groups->chords16().size(), r.n16) << r.what;
        EXPECT_EQ(groups->chords32().size(), r.n32) << r.what;
        EXPECT_EQ(modes(groups->chords8()), r.m8) << r.what;
        EXPECT_EQ(modes(groups->chords16()), r.m16) << r.what;
        EXPECT_EQ(modes(groups->chords32()), r.m32) << r.what;
        const Groups back = groups->groups();
        EXPECT_EQ(back, r.back) << r.what;
        for (const GroupNode& n : back) {
            if (r.n8 == 0) {
                EXPECT_EQ(n.action & 0xf, 0) << r.what << ": no eighth field without eighths";
            }
        }
        // the example chords are beamed as their modes say, stems up, on one line
        for (const Chord* c : groups->chords16()) {
            EXPECT_EQ(c->stemDirection(), Direction::UP);
            EXPECT_EQ(c->upNote()->pitch(), 77);
        }
    }
    // an unedited round trip of every default grouping keeps it
    for (const Fraction& sig : { Fraction(2, 4), Fraction(3, 4), Fraction(4, 4), Fraction(6, 8), Fraction(7, 8),
                                 Fraction(12, 8) }) {
        groups->setSig(sig, Groups::endings(sig), QString(), QString());
        EXPECT_EQ(groups->groups(), Groups::endings(sig)) << sig.numerator() << "/" << sig.denominator();
    }
}

TEST_F(NoteGroupsTest, ClicksDropsAndReset)
{
    const Fraction sig(4, 4);
    groups->setSig(sig, Groups::endings(sig), QString(), QString());
    const std::vector<Mode> given8 = modes(groups->chords8());
    const std::vector<Mode> given16 = modes(groups->chords16());
    const std::vector<Mode> given32 = modes(groups->chords32());
    ASSERT_EQ(given8, autoBut(8, { 4 }));

    // a click makes an auto chord begin and a second one auto again
    Chord* second = groups->chords8()[1];
    click(second);
    EXPECT_EQ(second->beamMode(), Mode::BEGIN);
    EXPECT_EQ(groups->groups().front(), (GroupNode { 4, 0x201 }));
    click(second);
    EXPECT_EQ(second->beamMode(), Mode::AUTO);
    EXPECT_EQ(groups->groups(), Groups::endings(sig));
    // a secondary break stays as it is
    Chord* thirtySecond = groups->chords32()[4];
    ASSERT_EQ(thirtySecond->beamMode(), Mode::BEGIN32);
    click(thirtySecond);
    EXPECT_EQ(thirtySecond->beamMode(), Mode::BEGIN32);

    // without "Also change shorter notes" a drop changes the chord alone
    drop(11, second);
    EXPECT_EQ(second->beamMode(), Mode::BEGIN32);
    EXPECT_EQ(modes(groups->chords16()), given16);
    // with it, the 16th and the 32nd at the eighth's tick follow
    drop(9, second);
    EXPECT_EQ(second->beamMode(), Mode::AUTO);
    groups->changeShorterCheckBox->setChecked(true);
    drop(11, second);
    EXPECT_EQ(second->beamMode(), Mode::BEGIN32);
    std::vector<Mode> want16 = given16;
    want16[2] = Mode::BEGIN32;
    std::vector<Mode> want32 = given32;
    want32[4] = Mode::BEGIN32;
    EXPECT_EQ(modes(groups->chords16()), want16);
    EXPECT_EQ(modes(groups->chords32()), want32);
    // a 16th takes its 32nd along, a 32nd changes only itself
    drop(8, groups->chords16()[5]);
    want16[5] = Mode::BEGIN;
    want32[10] = Mode::BEGIN;
    EXPECT_EQ(modes(groups->chords16()), want16);
    EXPECT_EQ(modes(groups->chords32()), want32);
    drop(12, groups->chords32()[3]);
    want32[3] = Mode::BEGIN64;
    EXPECT_EQ(modes(groups->chords16()), want16);
    EXPECT_EQ(modes(groups->chords32()), want32);
    std::vector<Mode> want8 = given8;
    want8[1] = Mode::BEGIN32;
    EXPECT_EQ(modes(groups->chords8()), want8);
    const Groups edited = groups->groups();
    EXPECT_NE(edited, Groups::endings(sig));

    // Reset gives back the groups last set, on new example scores; the
    // replaced ones are freed
    QPointer<Score> old8 = groups->view8->score();
    QPointer<Score> old32 = groups->view32->score();
    groups->resetGroups->click();
    EXPECT_TRUE(old8.isNull());
    EXPECT_TRUE(old32.isNull());
    EXPECT_EQ(modes(groups->chords8()), given8);
    EXPECT_EQ(modes(groups->chords16()), given16);
    EXPECT_EQ(modes(groups->chords32()), given32);
    EXPECT_EQ(groups->groups(), Groups::endings(sig));
}

}  // namespace tst_notegroups
