// The mixer dock of the real window: its strips and selection across
// rebuilds, the kept scroll position, the part-only switch, the master
// gain, its keys and its place in the window's settings.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QLabel>

#include "canzo/scorefiles.h"
#include "colorlabel.h"
#include "cvtabbar.h"
#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "mixertest.h"
#include "model/part.h"
#include "playback/mixer.h"
#include "playback/mixerdetails.h"
#include "playback/mixertrack.h"
#include "playback/mixertrackitem.h"
#include "playback/mixertrackpart.h"
#include "playback/playpanel.h"
#include "scoretab.h"
#include "styledslider.h"
#include "undo/partcommands.h"

namespace tst_mixerdock {

using namespace Cv;
using namespace CvTest;

// Drives the mixer dock of the real window with Qt Test events and reads the result from the
// strips, the synthesizer, the score and the settings. The dock tests open a score first and the
// mixer second, except that the first also builds a dock on its own. Strips are replaced when the
// dock rebuilds, so a test calls settle() after such a step and fetches its strips from
// trackList() again. kinds() and selectedIndex() read that list anew at each call. The last test
// has its own fixture, in which there is no sequencer and no dock.
class MixerDock : public MixerTest
{
protected:
    void SetUp() override
    {
        MixerTest::SetUp();
        useRecorder();
    }
    // The kinds come in strip order, so one comparison covers the whole row: an expanded part
    // shows as PART followed by one CHANNEL for each of its channels.
    static std::vector<MixerTrackItem::TrackType> kinds(const Mixer* m)
    {
        std::vector<MixerTrackItem::TrackType> k;
        for (MixerTrack* t : m->trackList()) {
            k.push_back(t->mti()->trackType());
        }
        return k;
    }
    // Gives -1 when no strip is selected. The loop goes on after a hit, so a second selected strip
    // fails the test instead of passing unseen.
    static int selectedIndex(const Mixer* m)
    {
        int found = -1;
        for (int i = 0; i < m->trackList().size(); ++i) {
            if (m->trackList()[i]->selected()) {
                EXPECT_EQ(found, -1) << "one strip selected";
                found = i;
            }
        }
        return found;
    }
    // Waits for the strips the dock deleted to go and the layout to settle.
    static void settle()
    {
        // Handling one event can post others, such as layout requests, so a single round may not
        // be enough.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        // processEvents() does not deliver the deletions asked for by deleteLater() here, so they
        // are sent explicitly.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

using P = MixerTrackItem::TrackType;

TEST_F(MixerDock, FormAndMasterGain)
{
    {
        // A dock with neither window nor score has no parts, so the lookup gives null for whatever
        // index is asked. The inner scope destroys it before the window's own dock is opened.
        Mixer loose(nullptr);
        EXPECT_EQ(loose.objectName(), "Mixer");
        EXPECT_EQ(loose.windowTitle(), "Mixer");
        EXPECT_EQ(loose.size(), QSize(648, 431));
        EXPECT_EQ(loose.getPartAtIndex(0), nullptr);
        EXPECT_EQ(loose.getPartAtIndex(5), nullptr);
    }
    ASSERT_NE(openMixerScore(), nullptr);
    window->showPlayPanel(true);
    auto panel = static_cast<PlayPanel*>(window->playPanelInterface());
    ASSERT_NE(panel, nullptr);
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);

    // the slider dragged to its bottom silences
    Rir::StyledSlider* slider = m->masterSlider;
    // The size is fixed so that a drag in pixels means the same value everywhere. 400 pixels is
    // longer than the slider is high, so the value stops at the lower end.
    slider->resize(50, 240);
    dragBy(slider, QPoint(25, 30), 400);
    // Gain 1.0 is -20 dB, so -80 dB would still be a gain of 0.001. Exactly 0 shows that the
    // bottom of the slider counts as silence.
    EXPECT_EQ(synti->gain(), 0.0f);
    EXPECT_DOUBLE_EQ(m->masterSpin->value(), -80.0);

    // typed in the box
    typeInto(m->masterSpin, "-20");
    EXPECT_FLOAT_EQ(synti->gain(), 1.0f);
    EXPECT_DOUBLE_EQ(slider->value(), -20.0);
    EXPECT_NEAR(panel->volSpinBox->value(), -20.0, 0.01) << "the play panel follows";

    // A double click returns the slider to -40 dB, whatever value it had before.
    QTest::mouseDClick(slider, Qt::LeftButton);
    EXPECT_NEAR(synti->gainAsDecibels(), -40.0f, 1e-3f);
    EXPECT_DOUBLE_EQ(m->masterSpin->value(), -40.0);

    // a change from elsewhere shows on both
    synti->setGainAsDecibels(-30.0f);
    EXPECT_NEAR(slider->value(), -30.0, 1e-3);
    EXPECT_NEAR(m->masterSpin->value(), -30.0, 1e-3);
}

// The stages build on one another: the flute is selected, the dock is narrowed, the violin is
// expanded and collapsed, and then the score is changed and changed back. Moving a stage changes
// what the later ones start from.
TEST_F(MixerDock, SelectionSurvivesRebuildsAndScores)
{
    MasterScore* score = openMixerScore();
    ASSERT_NE(score, nullptr);
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(getAction("toggle-mixer")->isChecked());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(kinds(m), (std::vector<P> { P::PART, P::PART, P::PART }));
    EXPECT_EQ(selectedIndex(m), 0);
    EXPECT_EQ(m->details()->track(), m->trackList()[0]->mti());

    // pressing another strip's slider selects it
    auto flute = static_cast<MixerTrackPart*>(m->trackList()[1]);
    QTest::mousePress(flute->volumeSlider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(flute->volumeSlider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(selectedIndex(m), 1);
    EXPECT_EQ(m->details()->track(), flute->mti());
    EXPECT_EQ(m->details()->partNameLineEdit->text(), "Flute");
    // the panel mirrors the strip's changes and passes its own back
    flute->mti()->setVolume(50);
    EXPECT_EQ(m->details()->volumeSlider->value(), 50);
    EXPECT_EQ(m->details()->volumeSpinBox->value(), 50.0);
    m->details()->trackColorLabel->setColor(QColor(0x20, 0x40, 0x80));
    // The colour is kept as a plain number in the order red, green, blue, without alpha: 0x20,
    // 0x40 and 0x80 give 0x204080.
    EXPECT_EQ(score->parts()[1]->color(), 0x204080);
    EXPECT_EQ(flute->mti()->focusedChan()->color(), 0x204080);
    EXPECT_TRUE(flute->trackLabel->styleSheet().contains("#204080"));

    // expanding the selected part selects its first channel's strip and
    // keeps the horizontal scroll position
    // without the details the dock gets narrow enough for the strips to scroll
    QTest::mouseClick(m->toggleDetailsButton, Qt::LeftButton);
    EXPECT_FALSE(m->details()->isVisible());
    // A docked widget gets its size from the window's layout, so the resize below takes effect
    // only once the dock floats.
    m->setFloating(true);
    settle();
    m->resize(260, 500);
    settle();
    QScrollBar* bar = m->tracks_scrollArea->horizontalScrollBar();
    QTest::mouseClick(m->trackList()[0]->getWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    ASSERT_EQ(selectedIndex(m), 0);
    auto violin = static_cast<MixerTrackPart*>(m->trackList()[0]);
    // The channel outlives the strip, so it can be compared after the rebuild has replaced the
    // strips.
    Channel* first = violin->mti()->focusedChan();
    // If the strips did not overflow, the kept position would be 0 and the checks below would
    // prove nothing.
    ASSERT_GT(bar->maximum(), 0) << "the strips overflow";
    // scrolled to the end by the user, right after a rebuild
    QTest::keyClick(bar, Qt::Key_End);
    const int kept = bar->value();
    ASSERT_EQ(kept, bar->maximum());
    QTest::mouseClick(violin->expandBn, Qt::LeftButton);
    settle();
    // The violin has two instruments of two channels, so its strip is followed by four, and with
    // the other two parts that makes 1 + 4 + 1 + 1 = 7.
    EXPECT_EQ(kinds(m), (std::vector<P> { P::PART, P::CHANNEL, P::CHANNEL, P::CHANNEL, P::CHANNEL, P::PART, P::PART }));
    ASSERT_EQ(selectedIndex(m), 1);
    EXPECT_EQ(m->trackList()[1]->mti()->channel(), first);
    // Four more strips widen the range, so the old end is now somewhere in the middle. The bar has
    // to stay there and not jump to the new end or back to 0.
    EXPECT_EQ(bar->value(), kept);

    // a range that arrives after the rebuild gets the kept position too
    m->keepScrollPosition();
    bar->setRange(0, kept / 2);
    EXPECT_EQ(bar->value(), kept / 2);
    bar->setRange(0, kept + 40);
    EXPECT_EQ(bar->value(), kept) << "restored once the range arrived";
    // A request still pending here would undo the user's own scrolling.
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0) << "free again once restored";

    // collapsing selects the part again
    QTest::mouseClick(static_cast<MixerTrackPart*>(m->trackList()[0])->expandBn, Qt::LeftButton);
    settle();
    EXPECT_EQ(kinds(m).size(), 3u);
    EXPECT_EQ(selectedIndex(m), 0);
    QTest::mouseClick(static_cast<MixerTrackPart*>(m->trackList()[0])->expandBn, Qt::LeftButton);
    settle();
    ASSERT_EQ(kinds(m).size(), 7u);

    // another score: no selection carried over, the expanded set kept
    MasterScore* other = openWritten("other.cvcx", scoreXml({ "Oboe", "Horn" }, false));
    ASSERT_NE(other, nullptr);
    settle();
    EXPECT_EQ(m->score(), other);
    EXPECT_EQ(kinds(m), (std::vector<P> { P::PART, P::PART }));
    EXPECT_EQ(selectedIndex(m), 0);
    // The details panel must leave the old score's item as well, or it would go on editing a score
    // that is no longer shown.
    EXPECT_EQ(m->details()->track()->part(), other->parts()[0]);
    window->setCurrentScoreView(window->scores().indexOf(score));
    settle();
    EXPECT_EQ(kinds(m).size(), 7u) << "the violin stays expanded";
    // The expanded set is kept per part but the selection is not: it starts again at the first
    // part, and as that part is expanded it lands on its first channel.
    EXPECT_EQ(selectedIndex(m), 1) << "the first part's first channel";
}

TEST_F(MixerDock, PlayPartOnlyWorksForPartScores)
{
    MasterScore* score = openMixerScore();
    ASSERT_NE(score, nullptr);
    // the flute's part score, as the parts dialog makes it
    Part* flute = score->parts()[1];
    score->startCmd();
    auto ex = new Excerpt(score);
    ex->parts().append(flute);
    // The map leads from a track of the full score to one of the part score, which counts from 0.
    // For a part that starts at track 4, track 4 becomes 0 and track 7 becomes 3.
    for (int t = flute->startTrack(); t < flute->endTrack(); ++t) {
        ex->tracks().insert(t, t - flute->startTrack());
    }
    ex->setTitle("Flute");
    ex->setPartScore(new Score(score));
    score->undo(new AddExcerpt(ex));
    Excerpt::createExcerpt(ex);
    score->endCmd();
    sequencer->initInstruments();
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->partOnlyCheckBox->isEnabled()) << "the full score";
    // setChecked() works on a disabled box too, where a click would not, so this tests the handler
    // itself. The box is cleared again below so that the later click switches it on.
    m->partOnlyCheckBox->setChecked(true);
    EXPECT_FALSE(window->playPartOnly()) << "does nothing for the full score";
    m->partOnlyCheckBox->setChecked(false);

    window->scoreTab1()->getTab2()->setCurrentIndex(1);
    Score* part = ex->partScore();
    ASSERT_EQ(window->currentScore(), part);
    settle();
    EXPECT_EQ(m->score(), part);
    ASSERT_TRUE(m->partOnlyCheckBox->isEnabled());
    EXPECT_EQ(m->trackList().size(), 3) << "the full score plays";
    // Empties the queue, so that the events read after the click are those of the switch.
    drain();
    QTest::mouseClick(m->partOnlyCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_TRUE(window->playPartOnly());
    EXPECT_EQ(score->playbackScore(), part);
    EXPECT_EQ(m->playbackScore(), part);
    EXPECT_EQ(m->trackList().size(), 1);
    const std::vector<Heard> q = drain();
    int stopped = 0;
    for (const MidiMapping& mm : score->midiMapping()) {
        const Channel* c = mm.playbackChannel();
        // A channel is silent for either of two reasons, its own mute or another's solo, and the
        // test accepts both. It then demands that the notes were stopped on exactly the silent
        // channels.
        const bool silent = c->mute() || c->soloMute();
        EXPECT_EQ(silent, mm.part() != flute) << c->channel();
        EXPECT_EQ(silenced(q, c->channel()), silent) << c->channel();
        stopped += silent;
    }
    // The score has six playing channels, four for the violin and one each for flute and piano,
    // and the flute's goes on.
    EXPECT_EQ(stopped, 5);
    QTest::mouseClick(m->partOnlyCheckBox, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(score->playbackScore(), score);
}

TEST_F(MixerDock, RebuildsOnNewSoundsAndPreferences)
{
    ASSERT_NE(openMixerScore(), nullptr);
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->details()->isVisible());
    // A QPointer turns null when its widget is destroyed. Comparing addresses would not do, since
    // a new strip may be given the old one's address.
    const QPointer<QWidget> before(m->trackList()[0]->getWidget());
    // The signal is sent by hand, so the rebuild is tested without loading a font.
    emit synti->soundFontChanged();
    settle();
    EXPECT_TRUE(before.isNull()) << "new strips for new sounds";
    ASSERT_EQ(m->trackList().size(), 3);
    EXPECT_EQ(selectedIndex(m), 0);

    // the preference dialog's switch for the MIDI controls
    window->mixerPreferencesChanged(false);
    settle();
    EXPECT_FALSE(m->details()->isVisible());
    EXPECT_FALSE(m->showingDetails());
    window->mixerPreferencesChanged(true);
    settle();
    EXPECT_TRUE(m->details()->isVisible());
}

TEST_F(MixerDock, EscapeClosesAndTheSettingsKeepIt)
{
    ASSERT_NE(openMixerScore(), nullptr);
    Mixer* m = openMixer();
    ASSERT_NE(m, nullptr);
    QAction* toggle = getAction("toggle-mixer");
    m->setFocus();
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    // The action has to follow the closing. Left checked, its next trigger would uncheck it
    // instead of showing the dock.
    EXPECT_FALSE(toggle->isChecked());

    window->writeSettings();
    // The fallback is the opposite of the expected value, here and below, so a setting that was
    // never written fails the test.
    EXPECT_FALSE(QSettings().value("mixerVisible", true).toBool());
    toggle->trigger();
    ASSERT_TRUE(m->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    window->writeSettings();
    EXPECT_TRUE(QSettings().value("mixerVisible", false).toBool());

    // read back at the next start
    m->hide();
    window->readSettings();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(window->mixer(), m) << "made once";
}

// Started with -s: no sequencer, no synthesizer.
class MixerWithoutSound : public WindowTest
{
};

TEST_F(MixerWithoutSound, NoDockIsMade)
{
    ASSERT_EQ(seq, nullptr);
    ASSERT_EQ(synti, nullptr);
    ASSERT_NE(openWritten("one.cvcx", scoreXml({ "Flute" }, false)), nullptr);
    QAction* toggle = getAction("toggle-mixer");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    // Triggering a disabled action does nothing, so the window's method is called directly to
    // reach the case without a sequencer.
    window->showMixer(true);
    EXPECT_EQ(window->mixer(), nullptr);
    EXPECT_FALSE(toggle->isChecked());
}

}  // namespace tst_mixerdock
