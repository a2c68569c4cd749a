// A note selected and the mixer or the play panel shown with its key (F10,
// F11), through the X server on a screen with a window manager: the keys
// stay with the score, Up transposes the note and Escape clears the
// selection there, the panel stays shown; its key hides it again. Run by
// the application tests (AppInstanceSessionPanelKeys) on a null sink.

#include <cstdio>

#include <QApplication>
#include <QDockWidget>

#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "scoreview/scoreview.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"

namespace tst_panelkeyssession {

using namespace CvTest;

// Gives the class and object name of the widget that has the keyboard focus, for the failure text
// and the printed line. With no focus widget it returns "no widget" instead of following a null
// pointer.
QString focusText()
{
    const QWidget* f = QApplication::focusWidget();
    return f ? QString("%1 \"%2\"").arg(f->metaObject()->className(), f->objectName()) : QString("no widget");
}

// One round for each panel: a note selected with a click, the panel shown with its key, then Up,
// Escape and the panel's key again. An ASSERT that fails returns from the script's lambda, past
// discardChanges() and close(); the two checks after run() are outside it.
TEST(PanelKeysSession, KeysStayWithTheScoreAfterF10AndF11)
{
    const QString band = bandScoreFile(2, 8);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const struct {
            Qt::Key key;
            const char* name;
            std::function<QDockWidget*()> panel;
        } panels[] = {
            { Qt::Key_F10, "mixer", []() -> QDockWidget* { return window()->mixer(); } },
            { Qt::Key_F11, "play panel", []() -> QDockWidget* { return window()->playPanel(); } },
        };
        // Goes up by one per panel, so the mixer's round uses measure 2 and the play panel's
        // measure 3, and no round starts from a note that Up has already moved.
        int n = 2;
        for (const auto& p : panels) {
            s.step(QString("a note selected, the %1 shown with its key").arg(p.name));
            Cv::Note* note = chord(n++, 0)->upNote();
            const int pitch = note->pitch();
            // The click goes to a point on the screen, so the note has to be scrolled into view
            // before its position is mapped.
            view()->adjustCanvasPosition(note, false);
            focusView();
            x.click(view()->mapToGlobal(onView(note)));
            ASSERT_TRUE(waitFor([note]() { return score()->selection().element() == note; })) << "the click selected nothing";
            settleFocus();
            x.key(p.key);
            // The panel is asked for again at each poll and may be null, as it need not exist
            // before its key is first pressed.
            ASSERT_TRUE(waitFor([&p]() { return p.panel() && p.panel()->isVisible(); })) << p.name << " not shown";
            settleFocus();
            // Stored and checked with EXPECT, so a wrong focus still lets Up and Escape be tried
            // and reported.
            const bool scoreHasKeys = QApplication::focusWidget() == view();
            EXPECT_TRUE(scoreHasKeys) << "the keys went to " << qPrintable(focusText());

            s.step(QString("Up with the %1 shown").arg(p.name));
            // A note at 60 must reach 61. If the panel took the key, the pitch stays at 60 and the
            // wait runs out.
            x.key(Qt::Key_Up);
            EXPECT_TRUE(waitFor([note, pitch]() { return note->pitch() == pitch + 1; }, 5000))
                << "Up after " << p.name << ": the note at " << note->pitch() << " for " << pitch + 1;

            s.step(QString("Escape with the %1 shown").arg(p.name));
            x.key(Qt::Key_Escape);
            EXPECT_TRUE(waitFor([]() { return score()->selection().isNone(); }, 5000))
                << "Escape after " << p.name << ": " << score()->selection().elements().size() << " elements selected";
            EXPECT_TRUE(p.panel()->isVisible()) << "Escape hid the " << p.name;
            std::printf("[panel keys] %s: keys with %s, note %d -> %d, %d selected after Escape, panel %s\n", p.name,
                        qPrintable(focusText()), pitch, note->pitch(), int(score()->selection().elements().size()),
                        p.panel()->isVisible() ? "shown" : "hidden");
            std::fflush(stdout);

            s.step(QString("the %1 hidden with its key").arg(p.name));
            x.key(p.key);
            EXPECT_TRUE(waitFor([&p]() { return !p.panel()->isVisible(); }, 5000)) << p.name << " not hidden by its key";
        }
        // Up has changed a note in both rounds, so the score differs from its file when the window
        // is closed.
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_panelkeyssession
