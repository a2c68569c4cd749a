// A new score made with the wizard from the keyboard, with the program
// started as its own main starts it: Return on the wizard's last page,
// typed through the X server, makes the score and opens nothing else. Run
// by the application tests (AppInstanceSessionNewScore).

#include <QApplication>
#include <QTest>

#include "cantovia.h"
#include "masterscore.h"
#include "session.h"
#include "sessionsteps.h"

namespace tst_newscoresession {

using namespace CvTest;

TEST(NewScoreSession, ReturnOnTheWizardsLastPage)
{
    Session session([](Session& s) {
        s.step("a score from the wizard, Return on its last page");
        const int before = int(window()->scores().size());
        NewScore spec { "Keys Only", { "flute" }, "C major", 3, 4, 12 };
        spec.finishWithReturn = true;
        ASSERT_TRUE(newScoreFromWizard(s, spec));
        ASSERT_TRUE(waitFor([before]() { return int(window()->scores().size()) == before + 1; }))
            << "Return made no score";
        ASSERT_NE(score(), nullptr);
        EXPECT_EQ(score()->metaTag("workTitle"), "Keys Only");
        EXPECT_EQ(score()->nmeasures(), 12);

        s.step("nothing else opens");
        // what the key could still open comes up within this time
        QTest::qWait(1500);
        QWidget* modal = QApplication::activeModalWidget();
        EXPECT_EQ(modal, nullptr) << (modal ? qPrintable(modal->windowTitle()) : "");
        EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_newscoresession
