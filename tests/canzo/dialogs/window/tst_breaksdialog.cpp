// The system breaks dialog from Format > Add/Remove System Breaks… on a
// laid-out score of 40 measures: its form, a break every n measures, the
// layout locked, breaks removed, page breaks kept, the range or the whole
// score, Cancel, one undo step each and the breaks saved and reopened.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/breaksdialog.h"
#include "marks/layoutbreak.h"
#include "menuroad.h"
#include "edit/selection.h"
#include "undo/undo.h"

namespace tst_breaksdialog {

using namespace Cv;
using namespace CvTest;

// Drives the dialog through the menu bar and checks its outcome in the laid-out score, the undo
// stack and a reopened file. The form test reads the widgets and cancels, while the second test
// runs a table of cases through one sequence: open a score, set up old breaks and a selection,
// record the state, answer the dialog, compare. The helpers work on the fixture's current score,
// so a score must be open before they are called. Measures are counted from 1 throughout, which
// lets expected breaks, system ends and ranges be compared directly.
class BreaksDialogTest : public ViewRoad
{
protected:
    // Chooses Format > Add/Remove System Breaks… and answers the dialog:
    // choose clicks what the user clicks; OK or Cancel.
    void run(const std::function<void(BreaksDialog*)>& choose, bool ok = true)
    {
        QStringList path;
        QAction* a = menuBarCommand(window->menuBar(), "add-remove-breaks", &path);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(path.join(" > "), "Format > Add/Remove System Breaks…");
        // The script must exist before the command is triggered, since it answers the dialog while
        // that call is running. Its counts are checked afterwards to show that exactly one dialog
        // came up.
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<BreaksDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            // An empty choose leaves the dialog at its defaults, which is how the untouched case
            // tests them.
            if (choose) {
                choose(d);
            }
            QTest::mouseClick(d->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        } });
        triggerAnswered(a, script);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // The measures (numbers from 1) ending with a system break or a page break.
    std::vector<int> breaks(LayoutBreak::Type type, Score* s = nullptr) const
    {
        std::vector<int> at;
        int n = 1;
        // Without an explicit score the fixture's own is walked; n advances together with m, so it
        // stays the number of the measure being looked at.
        for (Measure* m = (s ? s : score)->firstMeasure(); m; m = m->nextMeasure(), ++n) {
            // LINE asks for a system break; any other type is answered with the page break.
            if (type == LayoutBreak::LINE ? m->lineBreak() : m->pageBreak()) {
                at.push_back(n);
            }
        }
        return at;
    }
    void setBreak(int n, LayoutBreak::Type type)
    {
        // The break gets an undo step of its own, so callers must take their step count after the
        // setup.
        score->startCmd();
        measure(n)->undoSetBreak(true, type);
        score->endCmd();
    }
    static std::vector<int> every(int n, int from, int to)
    {
        std::vector<int> v;
        // The upper bound is included when the stride lands on it: every(2, 10, 20) ends with 20.
        // The stride must be positive or the loop would not end.
        for (int i = from; i <= to; i += n) {
            v.push_back(i);
        }
        return v;
    }
};

// The form: names, texts, sizes and the range of the box.
TEST_F(BreaksDialogTest, Form)
{
    ASSERT_TRUE(open(LongScore()));
    // The dialog is closed with Cancel, as only its form matters here.
    run([](BreaksDialog* d) {
        EXPECT_EQ(d->objectName(), "BreaksDialog");
        EXPECT_EQ(d->windowTitle(), "Add/Remove System Breaks");
        EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
        // wider only where the texts need it
        EXPECT_EQ(d->size(), QSize(272, 167).expandedTo(d->minimumSizeHint()));
        struct Radio {
            const char* name;
            const char* text;
            const char* accessible;
            bool checked;
        };
        for (const Radio& r : { Radio { "intervalButton", "Break systems every", "Break systems every X measures", true },
                                Radio { "lockButton", "Add system break at end of each system",
                                        "Add system break at end of each system", false },
                                Radio { "removeButton", "Remove current system breaks", "Remove current system breaks",
                                        false } }) {
            auto b = d->findChild<QRadioButton*>(r.name);
            ASSERT_NE(b, nullptr) << r.name;
            EXPECT_EQ(b->text(), r.text);
            EXPECT_EQ(b->accessibleName(), r.accessible);
            EXPECT_EQ(b->isChecked(), r.checked) << r.name;
        }
        auto box = d->findChild<QSpinBox*>("intervalBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(), "Number of measures");
        EXPECT_EQ(box->minimum(), 1);
        EXPECT_EQ(box->maximum(), 99);
        EXPECT_EQ(box->value(), 4);
        EXPECT_EQ(d->findChild<QLabel*>("label")->text(), "measures");
        // the tab order
        const std::vector<QWidget*> order = { d->intervalButton, d->intervalBox, d->lockButton, d->removeButton };
        std::vector<QWidget*> chain;
        QWidget* w = d->intervalButton;
        // The focus chain is a ring that also holds other widgets, so those are skipped and
        // repeats ignored. The limit of 100 steps ends the walk if one of the four is missing, and
        // the shorter list then fails the comparison.
        for (int i = 0; i < 100 && chain.size() < order.size(); ++i, w = w->nextInFocusChain()) {
            if (std::find(order.begin(), order.end(), w) != order.end()
                && std::find(chain.begin(), chain.end(), w) == chain.end()) {
                chain.push_back(w);
            }
        }
        EXPECT_EQ(chain, order);
    }, false);
}

// Each choice on the whole score or a range; what the page and the
// selection show afterwards, one undo step, and the file.
TEST_F(BreaksDialogTest, BreaksAddedLockedAndRemoved)
{
    struct Case {
        const char* what;
        std::function<void(BreaksDialog*)> choose;
        std::vector<int> lineBreaksBefore;
        int pageBreakAt;                   // 0 for none
        int rangeFrom, rangeTo;            // 0 for no range
        bool ok;
        // Receives the system ends as they were before the dialog, because the result of locking
        // depends on the layout and can't be written as fixed numbers.
        std::function<std::vector<int>(const std::vector<int>& systemEnds)> expected;
    };
    const std::vector<Case> cases = {
        { "OK untouched", nullptr, {}, 0, 0, 0, true, [](const std::vector<int>&) { return every(4, 4, 36); } },
        { "every 3 over old breaks", [](BreaksDialog* d) { d->intervalBox->setValue(3); }, { 5, 10 }, 0, 0, 0, true,
          [](const std::vector<int>&) { return every(3, 3, 39); } },
        { "remove with 7 in the box",
          [](BreaksDialog* d) {
              d->intervalBox->setValue(7);
              d->removeButton->click();
          },
          { 5, 10, 33 }, 12, 0, 0, true, [](const std::vector<int>&) { return std::vector<int>(); } },
        { "lock", [](BreaksDialog* d) { d->lockButton->click(); }, {}, 0, 0, 0, true,
          [](const std::vector<int>& ends) { return std::vector<int>(ends.begin(), ends.end() - 1); } },
        { "a page break kept, the count restarted", nullptr, {}, 8, 0, 0, true,
          [](const std::vector<int>&) {
              // The page break at 8 takes the place of a system break there, and counting starts
              // again at 9, so the next one is at 12.
              std::vector<int> v = { 4 };
              for (int i : every(4, 12, 36)) {
                  v.push_back(i);
              }
              return v;
          } },
        { "a range", [](BreaksDialog* d) { d->intervalBox->setValue(2); }, { 30 }, 0, 9, 20, true,
          [](const std::vector<int>&) {
              // Counting starts at the range's first measure: from 9 with an interval of 2 the
              // first break is at 10. The old break at 30 lies outside the range and stays.
              std::vector<int> v = every(2, 10, 20);
              v.push_back(30);
              return v;
          } },
        { "cancel", [](BreaksDialog* d) { d->removeButton->click(); }, { 5, 10 }, 0, 0, 0, false,
          [](const std::vector<int>&) { return std::vector<int> { 5, 10 }; } },
    };
    for (const Case& c : cases) {
        // The case's index in the table goes into the file name, which works only because c is a
        // reference into the vector.
        ASSERT_TRUE(open(LongScore(), QString("breaks-%1.cvcx").arg(&c - cases.data())));
        for (int n : c.lineBreaksBefore) {
            setBreak(n, LayoutBreak::LINE);
        }
        if (c.pageBreakAt) {
            setBreak(c.pageBreakAt, LayoutBreak::PAGE);
        }
        // the last measures of the systems as laid out now
        std::vector<int> systemEnds;
        int sum = 0;
        for (int n : measuresPerSystem(score)) {
            // Turns system lengths into end measures by a running sum: lengths 4, 4, 4 give 4, 8,
            // 12.
            systemEnds.push_back(sum += n);
        }
        if (c.rangeFrom) {
            selectRange(c.rangeFrom, c.rangeTo, 0, 1);
        } else {
            score->deselectAll();
        }
        // Taken after the setup breaks, so undoing the dialog must bring those back rather than a
        // score without breaks.
        const QByteArray before = writtenScore(score);
        const int steps = score->undoStack()->count();
        run(c.choose, c.ok);

        const std::vector<int> expected = c.expected(systemEnds);
        EXPECT_EQ(breaks(LayoutBreak::LINE), expected) << c.what;
        EXPECT_EQ(breaks(LayoutBreak::PAGE), c.pageBreakAt ? std::vector<int> { c.pageBreakAt } : std::vector<int>())
            << c.what;
        if (c.rangeFrom) {
            EXPECT_TRUE(score->selection().isRange()) << c.what;
            EXPECT_EQ(score->selection().startSegment()->measure(), measure(c.rangeFrom)) << c.what;
        } else {
            EXPECT_TRUE(score->selection().isNone()) << c.what;
        }
        if (!c.ok) {
            EXPECT_EQ(writtenScore(score), before) << c.what;
            EXPECT_EQ(score->undoStack()->count(), steps) << c.what;
            continue;
        }
        // the page: a system ends at each break
        int last = 0;
        std::vector<int> pageEnds;
        for (int n : measuresPerSystem(score)) {
            pageEnds.push_back(last += n);
        }
        // Checked in one direction only, since a system may also end where no break was set.
        for (int b : expected) {
            EXPECT_NE(std::find(pageEnds.begin(), pageEnds.end(), b), pageEnds.end()) << c.what << " break " << b;
        }
        // Nine breaks cut the 40 measures into ten systems of 4. The check is tied to the case's
        // name, so renaming the case would silently skip it.
        if (QString(c.what) == "OK untouched") {
            EXPECT_EQ(measuresPerSystem(score), std::vector<int>(10, 4));
        }
        if (QString(c.what) == "lock") {
            EXPECT_EQ(pageEnds, systemEnds) << "locking keeps the layout";
        }
        // Removing old breaks and adding new ones has to count as a single step.
        EXPECT_EQ(score->undoStack()->count(), steps + 1) << c.what;
        MasterScore* back = reopen(QString("breaks-back-%1.cvcx").arg(&c - cases.data()));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(breaks(LayoutBreak::LINE, back), expected) << c.what;
        // Undo comes after the reopening, which needs the changed score; one undo must restore the
        // exact text written before the dialog.
        view->startUndoRedo(true);
        EXPECT_EQ(writtenScore(score), before) << c.what;
    }
}

}  // namespace tst_breaksdialog
