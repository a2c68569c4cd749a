// A string quartet from its template, a part's tab clicked through the X
// server and File > Export opened: the list of scores ticks that part
// alone; from the full score's tab it ticks the full score. Run by the
// application tests (AppInstanceSessionExportPart).

#include <cstdio>

#include <QListWidget>

#include "cantovia.h"
#include "cvtabbar.h"
#include "model/excerpt.h"
#include "export/exportdialog.h"
#include "export/exportscoreitem.h"
#include "model/masterscore.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"

namespace tst_exportpartsession {

using namespace CvTest;

// The names of the scores the export dialog ticks.
QStringList ticked(QWidget* w)
{
    QStringList names;
    auto d = qobject_cast<Cv::ExportDialog*>(w);
    if (!d) {
        // The class name of the window that did open goes back in place of a score's name, so the
        // comparison in the test fails and shows what came up.
        return { QString("no export dialog but %1").arg(w->metaObject()->className()) };
    }
    for (int i = 0; i < d->listWidget->count(); ++i) {
        auto item = static_cast<Cv::ExportScoreItem*>(d->listWidget->item(i));
        if (item->isChecked()) {
            names << item->text();
        }
    }
    return names;
}

TEST(ExportPartSession, TheShownPartTickedForExport)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        s.step("new quartet from its template");
        focusView();
        NewScore spec { "Quartet", {}, "C major", 4, 4, 8, 0 };
        spec.templateName = "01-String_Quartet";
        ASSERT_TRUE(newScoreFromWizard(s, spec));
        Cv::MasterScore* master = score();
        ASSERT_NE(master, nullptr);
        // Tab 2 stands for the excerpt at index 1, so two excerpts are the least the loop needs.
        ASSERT_GE(master->excerpts().size(), 2);

        Cv::CvTabBar* parts = window()->scoreTab1()->getTab2();
        ASSERT_TRUE(waitFor([parts]() { return parts->isVisible() && parts->count() > 2; })) << "no tabs of the parts";
        // The part comes first, so the full score's turn has to move the tick back from a part.
        // Tab 0 is the master score, and tab n is excerpt n - 1.
        for (int tab : { 2, 0 }) {
            Cv::Score* wanted = tab ? static_cast<Cv::Score*>(master->excerpts().at(tab - 1)->partScore()) : master;
            const QString name = tab ? wanted->title() : QString("Full Score");
            s.step(QString("the tab of %1 clicked, File > Export").arg(name));
            x.click(parts->mapToGlobal(parts->tabRect(tab).center()));
            // The export is opened only once the view shows the wanted score, since the tick is
            // expected to follow the score shown.
            ASSERT_TRUE(waitFor([wanted]() { return view() && view()->score() == wanted; })) << qPrintable(name);
            QStringList seen;
            ASSERT_TRUE(withModal(s, []() { press("file-export"); }, { [&seen](QWidget* w) {
                                      // The ticks are read while the dialog is still open;
                                      // rejecting it then ends the modal step without exporting
                                      // anything.
                                      seen = ticked(w);
                                      qobject_cast<QDialog*>(w)->reject();
                                  } }));
            std::printf("[export] with the tab of %s shown: %s ticked\n", qPrintable(name), qPrintable(seen.join(", ")));
            // Flushed at once, so the line is not left in the buffer if the program ends abruptly.
            std::fflush(stdout);
            // Comparing the joined names also checks that nothing else is ticked: a second tick
            // would give "A, B", and none an empty text.
            EXPECT_EQ(seen.join(", ").toStdString(), name.toStdString());
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_exportpartsession
