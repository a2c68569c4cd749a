/*
 * Checks what the effects have in common: parameters reached by name or number, normalized values
 * from 0 to 1 beside real ones, and states that carry the normalized values as text. ZitaReverb
 * and Compressor supply real parameter tables, NoEffect the empty one. The last test uses a bare
 * panel to see when the shared slots announce a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include <QLabel>

#include "effects/compressor.h"
#include "effects/effectgui.h"
#include "effects/noeffect.h"
#include "effects/zitareverb.h"

namespace tst_effects {

using namespace Cv;

// Turns a state into "id=value" texts, so that one comparison covers the ids, the values and their
// order.
QStringList stateTexts(const Effect& e)
{
    QStringList texts;
    for (const IdValue& v : e.state()) {
        texts.append(QString("%1=%2").arg(v.id).arg(v.data));
    }
    return texts;
}

TEST(EffectInterface, StartStatesListEveryParameterNormalized)
{
    ZitaReverb reverb;
    reverb.init(44100.0f);
    EXPECT_EQ(reverb.state().name(), "Zita1");
    EXPECT_EQ(stateTexts(reverb), QStringList({ "0=0.25", "1=0.462756", "2=0.161809", "3=0.333333", "4=0.25", "5=0.335245",
                                                "6=0.5", "7=0.664755", "8=0.5", "9=0.33" }));
    Compressor compressor;
    compressor.init(44100.0f);
    EXPECT_EQ(compressor.state().name(), "SC4");
    // The values are positions within each range: a ratio of 5 between 1 and 20 is 4 / 19 =
    // 0.210526, and a gain of 1 between 0 and 24 is 0.0416667.
    EXPECT_EQ(stateTexts(compressor),
              QStringList({ "0=0.5", "1=0", "2=0.498747", "3=0.666667", "4=0.210526", "5=0", "6=0.0416667" }));
}

TEST(EffectInterface, NamesAndPositionsOutsideTheTableChangeNothing)
{
    ZitaReverb reverb;
    reverb.init(44100.0f);
    const QStringList before = stateTexts(reverb);
    reverb.setValue("nosuch", 0.7);
    reverb.setValue("Delay", 0.7);  // names compare case-sensitively
    reverb.setValue(10, 0.7);
    reverb.setValue(-1, 0.7);
    // The ids run from 0 to 9, so both entries are skipped and the state stays as it was.
    reverb.setState(SynthesizerGroup("Zita1", { { 42, "0.5" }, { -3, "1" } }));
    EXPECT_EQ(stateTexts(reverb), before);
    EXPECT_EQ(reverb.value("nosuch"), 0.0);
    EXPECT_EQ(reverb.parameter(10), nullptr);
    EXPECT_EQ(reverb.parameter("nosuch"), nullptr);
    ASSERT_NE(reverb.parameter("opmix"), nullptr);
    EXPECT_EQ(reverb.parameter("opmix")->id, 9);
}

TEST(EffectInterface, LogParametersMapGeometrically)
{
    ZitaReverb reverb;
    reverb.init(44100.0f);
    reverb.setValue("xover", 0.5);
    // Halfway is the geometric mean of the limits, about 223.6, and not the arithmetic mean of
    // 525.
    EXPECT_NEAR(reverb.nvalue(1), std::sqrt(50.0 * 1000.0), 0.01);
    reverb.setValue(4, 0.5);
    EXPECT_NEAR(reverb.nvalue(4), std::sqrt(1500.0 * 24000.0), 0.1);
    reverb.setNValue(1, 50.0);
    EXPECT_NEAR(reverb.value(1), 0.0, 1e-6);
    reverb.setNValue(1, 1000.0);
    EXPECT_NEAR(reverb.value("xover"), 1.0, 1e-6);
    // Linear parameters map straight.
    reverb.setValue("opmix", 0.25);
    EXPECT_NEAR(reverb.nvalue(9), 0.25, 1e-7);
}

TEST(EffectInterface, SetStateReadsTextsAsNormalizedValues)
{
    Compressor a;
    a.init(44100.0f);
    // The group's name isn't compared with the effect's. Text that is no number counts as 0, which
    // puts the threshold at its minimum of -30.
    a.setState(SynthesizerGroup("whatever", { { 1, "0.5" }, { 3, "not a number" }, { 6, "1" } }));
    EXPECT_NEAR(a.nvalue(1), 1.5 + 0.5 * (400.0 - 1.5), 1e-3);
    EXPECT_EQ(a.value(3), 0.0);
    EXPECT_EQ(a.nvalue(3), -30.0);
    EXPECT_EQ(a.nvalue(6), 24.0);

    Compressor b;
    // b was never initialised; a state can be restored without it.
    b.setState(a.state());
    EXPECT_EQ(stateTexts(b), stateTexts(a));

    ZitaReverb r1;
    r1.init(48000.0f);
    r1.setValue("rtmid", 0.8);
    r1.setValue("eq2gn", 0.1);
    ZitaReverb r2;
    r2.init(48000.0f);
    r2.setState(r1.state());
    EXPECT_EQ(stateTexts(r2), stateTexts(r1));
}

TEST(EffectInterface, NoEffectPassesBitsUnchanged)
{
    NoEffect e;
    e.init(44100.0f);
    // Values that arithmetic or == would hide: -0.0 equals 0.0, NaN doesn't equal itself, and a
    // denormal may be flushed to zero. Hence the comparison of bytes below.
    std::vector<float> in = { 0.5f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN(),
                              -1e30f, 3.25f, std::numeric_limits<float>::infinity(), 1e-20f };
    std::vector<float> out(in.size(), 7.0f);
    // Eight floats are four stereo frames.
    e.process(int(in.size() / 2), in.data(), out.data());
    EXPECT_EQ(std::memcmp(in.data(), out.data(), in.size() * sizeof(float)), 0);

    EXPECT_STREQ(e.name(), "NoEffect");
    EXPECT_TRUE(e.parDescr().empty());
    e.setValue(0, 0.5);
    EXPECT_EQ(e.value(0), 0.0);
    EXPECT_EQ(e.nvalue(0), 0.0);
    EXPECT_TRUE(e.state().name().isEmpty());
    EXPECT_TRUE(e.state().empty());
}

TEST(EffectInterface, NoEffectPanelIsBuiltOnce)
{
    NoEffect e;
    EffectGui* gui = e.gui();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(e.gui(), gui);
    EXPECT_EQ(gui->geometry(), QRect(0, 0, 644, 79));
    EXPECT_EQ(gui->parent(), nullptr);
    QLabel* label = gui->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "No Plugin");
    // The panel has no parent that would delete it, so the test does.
    delete gui;
}

// The smallest panel that can be created: updateValues() is empty, so only the slots of EffectGui
// act.
class ProbePanel : public EffectGui
{
public:
    using EffectGui::EffectGui;
    void updateValues() override {}
};

TEST(EffectInterface, PanelSlotsEmitOnlyForNewValues)
{
    Compressor c;
    c.init(44100.0f);
    ProbePanel panel(&c);
    int emitted = 0;
    // valueChanged is the name of the signal and of two slots; the cast picks the one without
    // arguments.
    QObject::connect(&panel, static_cast<void (EffectGui::*)()>(&EffectGui::valueChanged), [&] { ++emitted; });

    // The form with a name takes a normalized value, the form with a number a real one. Both calls
    // repeat the current value, so nothing is emitted.
    panel.valueChanged(QString("ratio"), c.value("ratio"));
    panel.valueChanged(400.0, int(Compressor::RELEASE));
    EXPECT_EQ(emitted, 0);

    panel.valueChanged(QString("ratio"), 1.0);
    EXPECT_EQ(emitted, 1);
    // Normalized 1.0 is the top of the range, a ratio of 20.
    EXPECT_EQ(c.nvalue(Compressor::RATIO), 20.0);
    panel.valueChanged(120.0, int(Compressor::RELEASE));
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(c.nvalue(Compressor::RELEASE), 120.0);
    panel.valueChanged(QString("knee"), std::nan(""));
    // NaN is unequal to every number, so it counts as a new value.
    EXPECT_EQ(emitted, 3);

    // The slots are reachable by name, as the effects' own setters are.
    EXPECT_TRUE(QMetaObject::invokeMethod(&c, "setNValue", Q_ARG(int, Compressor::GAIN), Q_ARG(double, 6.0)));
    // Sender and effect are in the same thread, so the call by name has already run here.
    EXPECT_EQ(c.nvalue(Compressor::GAIN), 6.0);
}

}  // namespace tst_effects
