// A string quartet from the wizard's template, with its pickup and its part
// scores: two palette key signatures on measures clicked in the first
// violin, a phrase typed in note input, then every step undone and redone
// with Ctrl+Z and Ctrl+Shift+Z; the saves before and after compared byte for
// byte, and the mode the status bar names. Run by the application tests
// (AppInstanceSessionQuartetUndo) in a home of its own, without an audio
// server.

#include <QBuffer>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include "cantovia.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_quartetundosession {

using namespace CvTest;

// Printed bar p is measure p + 1: the pickup prints no number.
constexpr int printedOffset = 1;

QByteArray saved()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    score()->saveFile(&out, false, false);
    return out.data();
}

QString modeText()
{
    auto label = window()->statusBar()->findChild<QLabel*>("modeLabel");
    return label ? label->text() : QString();
}

int undoSteps()
{
    return score()->undoStack()->doneCount();
}

// Keys as a user types them: letters and digits as they are, the named
// keys by name.
void typeEntry(const QStringList& keys)
{
    for (const QString& k : keys) {
        if (k == "Ctrl+Down") {
            key(Qt::Key_Down, Qt::ControlModifier);
        } else if (k == "Ctrl+Up") {
            key(Qt::Key_Up, Qt::ControlModifier);
        } else if (k == "Ctrl+3") {
            key(Qt::Key_3, Qt::ControlModifier);
        } else if (k == "Up") {
            key(Qt::Key_Up);
        } else {
            typeKeys(k.toLower());
        }
    }
}

void keyFromPalette(Session& s, int printed, const char* cell)
{
    s.step(QString("%1 on bar %2").arg(cell).arg(printed));
    focusView();
    clickMeasure(printed + printedOffset, 0);
    ASSERT_TRUE(score()->selection().isRange());
    const int steps = undoSteps();
    ASSERT_TRUE(clickPaletteItem(QString("paletteCell:") + cell));
    EXPECT_EQ(undoSteps(), steps + 1);
}

TEST(QuartetUndoSession, UndoAndRedoEverything)
{
    Session session([](Session& s) {
        s.step("new quartet from its template");
        focusView();
        NewScore spec { "Quartet", {}, "F major", 4, 4, 32, 1 };
        spec.templateName = "01-String_Quartet";
        ASSERT_TRUE(newScoreFromWizard(s, spec));
        ASSERT_NE(score(), nullptr);
        ASSERT_EQ(score()->nstaves(), 4);
        ASSERT_EQ(score()->nmeasures(), 33);
        ASSERT_FALSE(score()->excerpts().isEmpty());
        const QByteArray empty = saved();
        const int first = undoSteps();

        s.step("concert pitch on and off");
        focusView();
        press("concert-pitch");
        EXPECT_TRUE(score()->styleB(Cv::Sid::concertPitch));
        EXPECT_EQ(undoSteps(), first + 1);
        EXPECT_TRUE(score()->dirty());
        press("concert-pitch");
        EXPECT_FALSE(score()->styleB(Cv::Sid::concertPitch));
        EXPECT_EQ(undoSteps(), first);
        EXPECT_FALSE(score()->dirty());
        EXPECT_FALSE(score()->undoStack()->canRedo());
        EXPECT_EQ(saved(), empty);

        ASSERT_TRUE(expandPalette("Key Signatures"));
        keyFromPalette(s, 10, "C major, A minor");
        keyFromPalette(s, 22, "F major, D minor");
        EXPECT_EQ(score()->staff(3)->keySigEvent(measure(10 + printedOffset)->tick()).key(), Cv::Key::C);
        EXPECT_EQ(score()->staff(3)->keySigEvent(measure(22 + printedOffset)->tick()).key(), Cv::Key::F);

        s.step("a phrase typed in note input");
        focusView();
        click(chordRests(1).front());
        typeEntry(QString("N 5 C F Ctrl+Down A C A 6 G 4 A B 5 C 5 D 4 C B 5 A G 6 . F 5 C Ctrl+Up F Ctrl+Down A "
                          "5 Ctrl+3 C D E 5 F 5 G F Up 6 G 5 A G F E 6 F + 6 F 6 0")
                      .split(' '));
        key(Qt::Key_Escape);
        EXPECT_FALSE(view()->noteEntryMode());
        EXPECT_EQ(modeText(), "Normal mode");
        const QByteArray full = saved();
        const int done = undoSteps();
        ASSERT_GT(done, first + 30);

        s.step("undo everything");
        focusView();
        for (int i = done; i > first; --i) {
            press("undo");
            ASSERT_EQ(undoSteps(), i - 1) << "undo " << done - i + 1;
            // the status bar names the mode the view is in
            ASSERT_EQ(modeText(), view()->noteEntryMode() ? "Steptime note input mode" : "Normal mode")
                << "undo " << done - i + 1;
        }
        EXPECT_EQ(saved(), empty);
        EXPECT_FALSE(view()->noteEntryMode());
        EXPECT_EQ(modeText(), "Normal mode");

        s.step("redo everything");
        for (int i = first; i < done; ++i) {
            press("redo");
            ASSERT_EQ(undoSteps(), i + 1) << "redo " << i - first + 1;
        }
        EXPECT_EQ(saved(), full);
        EXPECT_EQ(modeText(), "Normal mode");

        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_quartetundosession
