// Mixer strips made on the items of a three-part score in the window, as the
// dock makes them, driven with Qt Test events; the sequencer's queue read
// after each step.

#include <gtest/gtest.h>

#include <memory>

#include <QColor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "instruments/instrument.h"
#include "knob.h"
#include "model/masterscore.h"
#include "mixertest.h"
#include "model/part.h"
#include "playback/mixertrackchannel.h"
#include "playback/mixertrackitem.h"
#include "playback/mixertrackpart.h"
#include "prefs/preferences.h"
#include "styledslider.h"

namespace tst_mixerstrips {

using namespace Cv;
using namespace CvTest;

// Builds single mixer strips in a plain holder widget, without the dock, and works their controls.
// partStrip() and channelStrip() make an item for a part's first instrument and put a new strip on
// it. The strips on one part share its channels, so a change through one can be seen on another.
// After a step, the tests compare the strip with the channel and with the events left in the
// queue, which shows whether a mirrored change was sent back.
class MixerStrips : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        useRecorder();
        // With these arguments the score has five parts, whose mixture of instruments and channels
        // the expand button test needs.
        score = openMixerScore(8, true);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->parts().size(), 5);
        holder = std::make_unique<QWidget>();
        holder->resize(600, 700);
        holder->show();
    }
    void TearDown() override
    {
        // The holder deletes its strips, and this must come before the base class takes down the
        // score they point to.
        holder.reset();
        // The style is a preference of the whole program, so it is set back for the tests that
        // follow.
        preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Light);
        MixerTest::TearDown();
    }
    // Each call makes another strip, owned by the holder, even for the same part. The first entry
    // of the instrument map is used, so the part must have at least one instrument.
    MixerTrackPart* partStrip(int part)
    {
        Part* p = score->parts()[part];
        Instrument* first = p->instruments().begin()->second;
        auto item = std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::PART, p, first,
                                                     first->playbackChannel(0, score));
        auto strip = new MixerTrackPart(holder.get(), item, false);
        strip->show();
        return strip;
    }
    // The channel number counts within the part's first instrument only, so channels of a later
    // instrument cannot be reached this way.
    MixerTrackChannel* channelStrip(int part, int channel)
    {
        Part* p = score->parts()[part];
        Instrument* first = p->instruments().begin()->second;
        auto item = std::make_shared<MixerTrackItem>(MixerTrackItem::TrackType::CHANNEL, p, first,
                                                     first->playbackChannel(channel, score));
        auto strip = new MixerTrackChannel(holder.get(), item);
        strip->show();
        return strip;
    }
    MasterScore* score = nullptr;
    std::unique_ptr<QWidget> holder;
};

TEST_F(MixerStrips, NamesTipsAndExpandButtons)
{
    struct ExpandCase {
        int part;
        bool enabled;
        const char* what;
    };
    // What counts is the number of channels in the whole part. The last case has one channel per
    // instrument but two in all, so it can be expanded.
    for (const ExpandCase& c : { ExpandCase { 0, true, "two instruments of two channels" },
                                 ExpandCase { 1, false, "one channel" },
                                 ExpandCase { 3, true, "one instrument of two channels" },
                                 ExpandCase { 4, true, "two instruments of one channel" } }) {
        EXPECT_EQ(partStrip(c.part)->expandBn->isEnabled(), c.enabled) << c.what;
    }
    MixerTrackPart* violin = partStrip(0);
    EXPECT_EQ(violin->trackLabel->text(), "Violin");
    // The ampersand in the instrument's name must arrive escaped, because Qt may show a tooltip as
    // rich text.
    EXPECT_EQ(violin->trackLabel->toolTip(),
              "Part Name: Violin\nPrimary Instrument: Violin &amp; Fiddle\nBank: 0\nProgram: 40\nSound: ~no sound~");

    struct NameCase {
        int part;
        int channel;
        const char* label;
    };
    for (const NameCase& c : { NameCase { 0, 0, "Vln.-normal" }, NameCase { 0, 1, "Vln.-pizzicato" },
                               NameCase { 1, 0, "normal" } }) {
        MixerTrackChannel* strip = channelStrip(c.part, c.channel);
        EXPECT_EQ(strip->trackLabel->text(), c.label);
        EXPECT_EQ(strip->partLabel->text(), score->parts()[c.part]->partName());
        EXPECT_EQ(strip->partLabel->toolTip(),
                  QString("This channel is a child of part %1").arg(score->parts()[c.part]->partName()));
    }
    EXPECT_EQ(channelStrip(0, 1)->trackLabel->toolTip(),
              "Part Name: Violin\nInstrument: Violin\nChannel: pizzicato\nBank: 0\nProgram: 45\nSound: ~no sound~");
}

TEST_F(MixerStrips, LabelTextTurnsBlackAtValue129)
{
    MixerTrackChannel* strip = channelStrip(1, 0);
    struct Case {
        int value;
        const char* text;
    };
    // 128 and 129 are the two sides of the limit, and 40 and 255 lie far from it. Hue and
    // saturation stay the same, so only the value can turn the text.
    for (const Case& c : { Case { 128, "color: white" }, Case { 129, "color: black" }, Case { 40, "color: white" },
                           Case { 255, "color: black" } }) {
        const QColor colour = QColor::fromHsv(200, 180, c.value);
        // rgb() has the alpha in its top byte, and the mask leaves the plain colour number that
        // the item takes.
        strip->mti()->setColor(int(colour.rgb() & 0xffffff));
        EXPECT_TRUE(strip->trackLabel->styleSheet().contains(c.text)) << c.value;
        EXPECT_TRUE(strip->trackLabel->styleSheet().contains(colour.name())) << c.value;
    }
}

TEST_F(MixerStrips, ControlsReachTheChannelsAndMirrorThemWithoutEcho)
{
    MixerTrackChannel* strip = channelStrip(1, 0);
    Channel* fl = strip->mti()->channel();
    ASSERT_EQ(fl->volume(), 100);
    // 12.4 steps of 127 over the slider's span of 635 pixels: 62 pixels
    strip->volumeSlider->resize(40, 675);
    dragBy(strip->volumeSlider, QPoint(20, 337), 62);
    // 100 less 12.4 is 87.6. The slider and its tip keep the fraction, while the channel cuts it
    // off to 87 and does not round up to 88.
    EXPECT_EQ(fl->volume(), 87);
    EXPECT_EQ(strip->volumeSlider->toolTip(), "Volume: 87.6");
    EXPECT_EQ(drain(), (std::vector<Heard> { { 'c', fl->channel(), 7, 87 } }));

    // a change from elsewhere moves the slider and sends nothing back
    fl->setVolume(90);
    EXPECT_DOUBLE_EQ(strip->volumeSlider->value(), 90.0);
    EXPECT_EQ(strip->volumeSlider->toolTip(), "Volume: 90");
    fl->setMute(true);
    EXPECT_TRUE(strip->muteBn->isChecked());
    EXPECT_TRUE(drain().empty());
    // The button is already checked through the mirrored mute, so a single click clears it.
    QTest::mouseClick(strip->muteBn, Qt::LeftButton);
    EXPECT_FALSE(fl->mute());

    // a double click on a part's pan knob centres every channel of the part
    MixerTrackPart* violin = partStrip(0);
    // All channels of the part start away from the centre, so each one found at 64 below was moved
    // by the double click.
    violin->mti()->setPan(20);
    drain();
    QTest::mouseDClick(violin->panSlider, Qt::LeftButton);
    for (const auto& e : score->parts()[0]->instruments()) {
        for (int i = 0; i < e.second->channel().size(); ++i) {
            EXPECT_EQ(e.second->playbackChannel(i, score)->pan(), 64);
        }
    }
    // The strip shows the focused channel, whose new value comes back to the knob. One event and
    // not two means that it was not sent again.
    EXPECT_EQ(countKind(drain(), 'c', violin->mti()->focusedChan()->channel(), 10), 1);

    // soloed at build: shown, and the part's other channels stay unsoloed
    Channel* pizz = score->parts()[0]->instrument()->playbackChannel(1, score);
    // The solo is set before the strip is made, so the strip has to read it while it is built.
    violin->mti()->focusedChan()->setSolo(true);
    MixerTrackPart* again = partStrip(0);
    EXPECT_TRUE(again->soloBn->isChecked());
    // Checking the button during the building must not act like a click, which would solo the
    // part's other channel too.
    EXPECT_FALSE(pizz->solo());
}

TEST_F(MixerStrips, StyleFollowsSelectionAndTheUiStyle)
{
    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Light);
    MixerTrackPart* part = partStrip(0);
    MixerTrackChannel* channel = channelStrip(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(part->styleSheet().contains("background: #aaa"));
    EXPECT_TRUE(channel->styleSheet().contains("background: #aaa"));
    QTest::mouseClick(channel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(channel->selected());
    EXPECT_TRUE(channel->styleSheet().contains("background: #ccc"));

    preferences.setCustomPreference("ui/application/globalStyle", CantoviaPreferredStyleType::Dark);
    // repaint() paints at once, where update() would wait for the event loop. The strip takes the
    // new style while painting, so it can be read on the next line.
    channel->repaint();
    EXPECT_TRUE(channel->styleSheet().contains("background: #666")) << "at its next repaint";
    // The part strip is not selected, so it gets the darker of the two dark backgrounds. Hiding it
    // first makes show() a real change.
    part->hide();
    part->show();
    EXPECT_TRUE(part->styleSheet().contains("background: #444")) << "at its next show";
}

}  // namespace tst_mixerstrips
