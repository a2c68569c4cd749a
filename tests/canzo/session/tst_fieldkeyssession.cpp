// Space and Return in the number fields of the playback docks, with the
// program started as its own main starts it: Return hands the keyboard
// back to the score, Space plays and stops wherever a field takes no space.
// Run by the application tests (AppInstanceSession) with a PulseAudio
// server of its own.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

#include "bandscores.h"
#include "cantovia.h"
#include "masterscore.h"
#include "mastersynthesizer.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"

namespace tst_fieldkeyssession {

using namespace CvTest;

bool playing()
{
    return Cv::seq->isPlaying();
}

// Space from where the keyboard is; whether the sequencer and the window's
// play command went to the state.
bool spaceTurns(bool on)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    QTest::keyClick(target, Qt::Key_Space);
    return waitFor([on]() { return playing() == on && Cv::getAction("play")->isChecked() == on; });
}

struct GainField {
    const char* toggle;   // the command that shows the dock
    const char* field;    // the spin box's object name
};

TEST(FieldKeysSession, SpaceAndReturnInTheGainFields)
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    ASSERT_TRUE(writeText(band, bandScoreXml(2, 24, false)));

    Session session([](Session& s) {
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_NE(score(), nullptr);
        const GainField fields[] = {
            { "toggle-mixer", "masterSpin" },
            { "toggle-playpanel", "volSpinBox" },
        };
        for (const GainField& f : fields) {
            s.step(QString("%1: %2").arg(f.toggle, f.field));
            focusView();
            press(f.toggle);
            auto spin = window()->findChild<QDoubleSpinBox*>(f.field);
            ASSERT_NE(spin, nullptr);
            ASSERT_TRUE(waitFor([spin]() { return spin->isVisible(); })) << "the field is not shown";
            const double before = spin->value();
            const double typed = before > -12.0 ? -12.0 : -6.0;

            // a value typed and confirmed: the score has the keyboard again
            QTest::mouseDClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
            spin->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(spin->window()));
            ASSERT_TRUE(waitFor([spin]() { return spin->hasFocus(); })) << "the field took no focus";
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(spin, QString::number(typed));
            QTest::keyClick(spin, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(spin->value(), typed);
            EXPECT_NEAR(Cv::synti->gainAsDecibels(), typed, 0.01) << "the gain was not set";
            const QString text = spin->text();
            EXPECT_TRUE(waitFor([]() { return QApplication::focusWidget() == view(); }))
                << "Return left the keyboard in "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");

            // Space plays and stops, and the field keeps what it shows
            EXPECT_TRUE(spaceTurns(true)) << "Space after Return did not play";
            EXPECT_TRUE(spaceTurns(false)) << "Space after Return did not stop";
            EXPECT_EQ(spin->text(), text);
            EXPECT_DOUBLE_EQ(spin->value(), typed);

            // the same with the keyboard still in the field
            QTest::mouseClick(spin->findChild<QLineEdit*>(), Qt::LeftButton);
            // as a window manager does for a click into a floating dock
            spin->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(spin->window()));
            ASSERT_TRUE(waitFor([spin]() { return spin->hasFocus(); }));
            EXPECT_TRUE(spaceTurns(true)) << "Space in the field did not play";
            EXPECT_TRUE(spaceTurns(false)) << "Space in the field did not stop";
            EXPECT_EQ(spin->text(), text);
            EXPECT_DOUBLE_EQ(spin->value(), typed);

            focusView();
            press(f.toggle);
        }

        s.step("a field that takes a space");
        focusView();
        press("find");
        const auto findField = []() {
            auto box = qobject_cast<QComboBox*>(QApplication::focusWidget());
            return box ? box->lineEdit() : nullptr;
        };
        ASSERT_TRUE(waitFor([findField]() { return findField() != nullptr; })) << "no find field";
        QLineEdit* edit = findField();
        QTest::keyClicks(edit, "1 2");
        EXPECT_EQ(edit->text(), "1 2");
        QTest::qWait(200);
        EXPECT_FALSE(playing()) << "Space in a text field played";
        key(Qt::Key_Escape);

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_fieldkeyssession
