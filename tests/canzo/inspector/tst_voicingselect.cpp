// The voicing selector: its boxes and their values, setters that emit
// nothing, and one signal with all three values for a user's change.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "inspector/voicingselect.h"

namespace tst_voicingselect {

using namespace Cv;

// Checks the voicing selector through its three combo boxes and its one signal. The item texts are
// compared first, since an item's index is the value that is set and emitted; then values go in
// through the setters and through the boxes, with a spy counting the signals. texts() lists a
// box's items in index order.
QStringList texts(const QComboBox* cb)
{
    QStringList l;
    for (int i = 0; i < cb->count(); ++i) {
        l << cb->itemText(i);
    }
    return l;
}

TEST(VoicingSelect, BoxesOfferTheValuesInOrderAndStartLiteral)
{
    VoicingSelect vs;
    EXPECT_EQ(vs.objectName(), "VoicingSelect");
    EXPECT_EQ(texts(vs.interpretBox), QStringList({ "Jazz", "Literal" }));
    EXPECT_EQ(texts(vs.voicingBox), QStringList({ "Auto", "Root Only", "Close", "Drop Two", "Six Note", "Four Note",
                                                  "Three Note" }));
    EXPECT_EQ(texts(vs.durationBox),
              QStringList({ "Until Next Chord Symbol", "Until Measure End", "Chord/Rest Duration" }));
    // Index 1 is "Literal", which the signal reports as true.
    EXPECT_EQ(vs.interpretBox->currentIndex(), 1);
    EXPECT_EQ(vs.interpretLabel->buddy(), vs.interpretBox);
    EXPECT_EQ(vs.durationLabel->buddy(), vs.durationBox);
}

TEST(VoicingSelect, SettersAreSilentAndAUserChangeEmitsAllThreeValuesOnce)
{
    VoicingSelect vs;
    vs.show();
    QSignalSpy spy(&vs, &VoicingSelect::voicingChanged);
    // The selector starts literal, so this is a real change that would be heard if the setter let
    // it through.
    vs.setLiteral(false);
    vs.setVoicing(5);
    vs.setDuration(2);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(vs.interpretBox->currentIndex(), 0);
    EXPECT_EQ(vs.voicingBox->currentIndex(), 5);
    EXPECT_EQ(vs.durationBox->currentIndex(), 2);

    // the setters leave the boxes signalling afterwards
    struct Case {
        QComboBox* box;
        int index;
        bool literal;
        int voicing;
        int duration;
    };
    // The rows build on each other and must keep their order. From (false, 5, 2) the first changes
    // the voicing to 3, the second keeps it and turns literal on, and the third changes the
    // duration to 0.
    const Case cases[] = {
        { vs.voicingBox, 3, false, 3, 2 },
        { vs.interpretBox, 1, true, 3, 2 },
        { vs.durationBox, 0, true, 3, 0 },
    };
    for (const Case& c : cases) {
        spy.clear();
        c.box->setFocus();
        c.box->setCurrentIndex(c.index);
        // This has to stop the test on a missing signal, because takeFirst() needs a non-empty
        // list.
        ASSERT_EQ(spy.count(), 1) << c.index;
        const QList<QVariant> args = spy.takeFirst();
        EXPECT_EQ(args.at(0).toBool(), c.literal);
        EXPECT_EQ(args.at(1).toInt(), c.voicing);
        EXPECT_EQ(args.at(2).toInt(), c.duration);
    }

    // blocked, nothing; unblocked, the next change is heard
    vs.blockVoicingSignals(true);
    // Blocking silences the signal but not the box: it moves to index 1, from where the Down key
    // leads to 2.
    vs.voicingBox->setCurrentIndex(1);
    EXPECT_EQ(spy.count(), 0);
    vs.blockVoicingSignals(false);
    QTest::keyClick(vs.voicingBox, Qt::Key_Down);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(vs.voicingBox->currentIndex(), 2);
}

}  // namespace tst_voicingselect
