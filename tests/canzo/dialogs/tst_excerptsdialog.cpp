// The parts dialog on laid-out scores of 40 measures in the real window:
// its rows, enabling, names, voices and track maps, OK as one undo step
// with the part tabs following, Cancel changing nothing, and File > Parts…
// on a quartet saved, reopened and listed by the converter.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QAction>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "canzo/apprun.h"
#include "canzo/windowtest.h"
#include "notes/chord.h"
#include "cvtabbar.h"
#include "dialogs/excerptitem.h"
#include "dialogs/excerptsdialog.h"
#include "dialogs/instrumentitem.h"
#include "dialogs/partitem.h"
#include "dialogs/staffitem.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "scoretab.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/staff.h"
#include "undo/partcommands.h"
#include "undo/undo.h"

namespace tst_excerptsdialog {

using namespace Cv;
using namespace CvTest;

// The input of partsScoreXml() for one part. It has default values, so a plain one-staff part is
// written as just { "Oboe" }.
struct PartSpec {
    QString name;
    // Counts the standard staves only. A linked tablature staff comes on top, so { "Guitar", 1,
    // true } takes up two staves of the score.
    int staves = 1;
    bool linkedTab = false;   // a second staff, tablature, linked to the first
    bool hidden = false;
};

// 40 measures of quarter chords, pitches apart by part, staff and beat.
QString partsScoreXml(const QList<PartSpec>& parts, int measures = 40)
{
    QString x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<metaTag name=\"workTitle\">Band</metaTag>\n";
    // Staff ids start at 1 and run on through all parts. The measure loop further down visits the
    // staves in the same order, so its ids must match the ones declared here.
    int staffId = 1;
    for (const PartSpec& p : parts) {
        x += "<Part>";
        const int first = staffId;
        for (int s = 0; s < p.staves; ++s) {
            // The second staff of a part gets a bass clef, as the lower staff of a piano does. The
            // others get no clef tag.
            x += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%2</Staff>")
                     .arg(staffId++)
                     .arg(s == 1 ? "<defaultClef>F</defaultClef>" : "");
        }
        // The link names the id of the part's first staff. After a flute (1) and a piano (2 and
        // 3), the guitar's standard staff is 4 and its tablature is 5, linked to 4.
        if (p.linkedTab) {
            x += QString("<Staff id=\"%1\"><linkedTo>%2</linkedTo><StaffType group=\"tablature\">"
                         "<name>tab6StrCommon</name></StaffType></Staff>")
                     .arg(staffId++)
                     .arg(first);
        }
        if (p.hidden) {
            x += "<show>0</show>";
        }
        // The two-argument arg() fills %1 and %2 in one pass, so text put in for %1 is not
        // searched again for place markers. The name is escaped because it goes into XML.
        x += QString("<trackName>%1</trackName><Instrument><longName>%1</longName><trackName>%1</trackName>%2"
                     "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n")
                 .arg(p.name.toHtmlEscaped(),
                      p.linkedTab ? "<StringData><frets>19</frets><string>40</string><string>45</string>"
                                    "<string>50</string><string>55</string><string>59</string><string>64</string>"
                                    "</StringData>"
                                  : "");
    }
    // Counts the staves from 0 across all parts. The written id is one more.
    int staff = 0;
    for (int pi = 0; pi < parts.size(); ++pi) {
        const int n = parts[pi].staves + (parts[pi].linkedTab ? 1 : 0);
        for (int s = 0; s < n; ++s, ++staff) {
            x += QString("<Staff id=\"%1\">").arg(staff + 1);
            for (int m = 1; m <= measures; ++m) {
                x += "<Measure><voice>";
                if (m == 1) {
                    // The time signature stands in the first measure of each staff, and the four
                    // quarters below fill the 4/4 measure exactly.
                    x += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
                }
                for (int b = 0; b < 4; ++b) {
                    // a linked tablature staff holds the notes of its standard staff
                    const int soundingStaff = parts[pi].linkedTab && s == n - 1 ? staff - 1 : staff;
                    // Pitches run from 52 to 63. In the quartet the flute's first measure gives 52
                    // + (0 + 0 + 1 + b) % 12, that is 53 to 56, and the oboe's gives 52 + (5 + 1 +
                    // 1 + b) % 12, that is 59 to 62. In a part with a linked tablature the staff
                    // adds 0, so both of its staves get equal pitches.
                    const int pitch = 52 + (pi * 5 + (parts[pi].linkedTab ? 0 : soundingStaff) + m + b) % 12;
                    x += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch></Note></Chord>")
                             .arg(pitch);
                }
                x += "</voice></Measure>\n";
            }
            x += "</Staff>\n";
        }
    }
    return x + "</Score>\n</cantoVia>\n";
}

// The score as saved, held in memory. Tests compare these bytes before and after Cancel, undo and
// redo, which catches changes that a look at the titles alone would miss.
QByteArray writtenScore(Score* score)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false));
    return buffer.data();
}

// Titles as the score has them, in the order of its part scores. The dialog's rows, read by
// rowTexts(), may differ from them until OK.
QStringList titlesOf(const MasterScore* score)
{
    QStringList t;
    for (const Excerpt* e : score->excerpts()) {
        t.append(e->title());
    }
    return t;
}

// The pitches of the first notes of a track, in time order.
QList<int> pitchesOf(Score* score, int track)
{
    QList<int> p;
    // A track is the staff index times 4 plus the voice, both counted from 0. The walk stops at
    // each chord or rest position of the score, so a track may have nothing there, and then
    // element() gives null.
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        Element* e = s->element(track);
        // Rests and empty places add nothing to the list, so a voice without notes gives an empty
        // list. The cast below relies on this type test.
        if (e && e->type() == ElementType::CHORD) {
            p.append(static_cast<Chord*>(e)->notes().front()->pitch());
        }
    }
    return p;
}

// Four parts of one staff each, so part i starts at track 4 * i. The slash in the first name shows
// where the dialog displays a changed name and where it keeps the part's own.
const QList<PartSpec> quartet = { { "Flute/Alto" }, { "Oboe" }, { "Clarinet" }, { "Bassoon" } };

// Holds the open score and the dialog on it, with helpers that work them through mouse and key
// events. A test calls open() first, then addPartScores() if it needs existing part scores, then
// openDialog(); the helpers that use the dialog need it to be there.
class ExcerptsDialogTest : public WindowTest
{
public:
    void TearDown() override
    {
        // before the scores it shows
        dialog.reset();
        // the views of part scores the tabs dropped go before their scores
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }
    // Writes the score to a file, opens it in the window and makes it the fixture's current one. A
    // test that opens several scores gives each file its own name.
    MasterScore* open(const QList<PartSpec>& parts, const QString& name = "band.cvcx")
    {
        score = openWritten(name, partsScoreXml(parts));
        EXPECT_EQ(window->currentScore(), score);
        EXPECT_GE(score->npages(), 1);
        return score;
    }
    // Part scores made as the converter makes them, one per named part,
    // as one undo step.
    void addPartScores(const QList<int>& partIndices, const QStringList& titles = {})
    {
        score->startCmd();
        for (int i = 0; i < partIndices.size(); ++i) {
            Part* p = score->parts().at(partIndices[i]);
            auto e = new Excerpt(score);
            e->parts().append(p);
            // Maps the part's tracks to the first tracks of the part score. The oboe of the
            // quartet has tracks 4 to 7, which go to 0 to 3.
            for (int t = p->startTrack(); t < p->endTrack(); ++t) {
                e->tracks().insert(t, t - p->startTrack());
            }
            // Parts beyond the end of the titles list get their own name as title, so an empty
            // list names all of them after their parts.
            e->setTitle(i < titles.size() ? titles[i] : p->partName());
            e->setPartScore(new Score(score));
            score->undo(new AddExcerpt(e));
            Excerpt::createExcerpt(e);
        }
        score->endCmd();
    }
    // The dialog is shown without running its own event loop, so the test stays in control. The
    // events are processed at once because the click helpers need rows and columns that have their
    // place on screen. Reset an earlier dialog first: the new one would otherwise be built while
    // the old one still exists.
    void openDialog()
    {
        dialog = std::make_unique<ExcerptsDialog>(score);
        dialog->show();
        QApplication::processEvents();
    }
    // Counts the steps done and not undone. Tests take it before and after an action and look at
    // the difference.
    int undoSteps() const { return score->undoStack()->doneCount(); }

    // What a user does with the mouse and keys.
    static void clickRow(QListWidget* list, int row)
    {
        // Scrolling comes first, since visualItemRect() gives the place in the viewport at its
        // present scroll position. A click at a row out of view would miss.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void doubleClickRow(QListWidget* list, int row)
    {
        clickRow(list, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void clickTreeRow(QTreeWidget* tree, QTreeWidgetItem* item, bool twice = false)
    {
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        // The double click follows a plain click at the same point, so the row is already current
        // when it arrives.
        if (twice) {
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        }
    }
    // Clicks the check box of a voice, 0 to 3.
    static void clickVoice(QTreeWidget* tree, QTreeWidgetItem* item, int voice)
    {
        tree->scrollToItem(item);
        const QRect row = tree->visualItemRect(item);
        QStyleOptionViewItem opt;
        opt.initFrom(tree->viewport());
        // Column 0 holds the row's text, so voice 0 is in column 1 and voice 3 in column 4. The
        // section position takes sideways scrolling into account.
        opt.rect = QRect(tree->header()->sectionViewportPosition(voice + 1), row.top(),
                         tree->header()->sectionSize(voice + 1), row.height());
        // The style reserves room for a check box only when this feature is set. Without it the
        // rectangle asked for below would be of no use.
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    }
    // Goes through key events, as setText() would not send textEdited(). The old text is deleted
    // by a key of its own, so an empty text clears the field too.
    static void typeText(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void press(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // OK and Cancel close the dialog, but the fixture goes on owning it. Tests reset it before
    // they open the next one.
    void ok() { press(dialog->buttonBox->button(QDialogButtonBox::Ok)); }
    void cancel() { press(dialog->buttonBox->button(QDialogButtonBox::Cancel)); }
    // The names as the dialog shows them at the moment, including new rows and titles not yet in
    // the score.
    QStringList rowTexts() const
    {
        QStringList t;
        for (int i = 0; i < dialog->excerptList->count(); ++i) {
            t.append(dialog->excerptList->item(i)->text());
        }
        return t;
    }
    // The titles on the part tabs, without the main score's tab. A hidden tab bar gives an empty
    // list, so "no part scores" and "the bar is hidden" are checked in one comparison.
    QStringList partTabs() const
    {
        const CvTabBar* bar = window->scoreTab1()->getTab2();
        QStringList t;
        if (!bar->isVisible()) {
            return t;
        }
        // the main score's tab first, then one per part score
        EXPECT_TRUE(bar->tabText(0).startsWith(score->fileInfo().completeBaseName()));
        for (int i = 1; i < bar->count(); ++i) {
            t.append(bar->tabText(i));
        }
        return t;
    }
    // The four check boxes as one string, voice 1 first: "x-x-" means that voices 1 and 3 are
    // checked. A failed comparison then shows the whole staff at once.
    static QString voices(const StaffItem* si)
    {
        QString s;
        for (int v = 0; v < 4; ++v) {
            s += si->voiceChecked(v) ? 'x' : '-';
        }
        return s;
    }
    // The row of a staff within a part row, both counted from 0 in the dialog's tree and not in
    // the score. Gives null when there is no such part row or staff.
    StaffItem* staffRow(int part, int staff) const
    {
        auto pi = static_cast<PartItem*>(dialog->partList->topLevelItem(part));
        return pi ? pi->staffItems().value(staff) : nullptr;
    }
    // A new part-score row holding the instruments of these rows.
    void newPartWith(const QList<int>& instruments)
    {
        press(dialog->singlePartButton);
        for (int i : instruments) {
            clickRow(dialog->instrumentList, i);
            press(dialog->addButton);
        }
    }

    // The score opened last. Each call of open() replaces it, so a test with several scores always
    // works on the newest.
    MasterScore* score = nullptr;
    std::unique_ptr<ExcerptsDialog> dialog;
};

TEST_F(ExcerptsDialogTest, OpeningShowsInstrumentsAndPartScoresAndKeepsTheGeometry)
{
    open(quartet);
    // The oboe is added before the flute, so the rows must follow the order of the part scores and
    // not the order of the instruments.
    addPartScores({ 1, 0 });
    openDialog();
    EXPECT_EQ(dialog->objectName(), "PartEditor");
    EXPECT_EQ(dialog->windowTitle(), "Parts");
    QStringList instruments;
    for (int i = 0; i < dialog->instrumentList->count(); ++i) {
        instruments.append(dialog->instrumentList->item(i)->text());
    }
    // The instrument list shows the slash as an underscore, while the part score's row and its
    // part row below keep "Flute/Alto".
    EXPECT_EQ(instruments, QStringList({ "Flute_Alto", "Oboe", "Clarinet", "Bassoon" }));
    EXPECT_EQ(rowTexts(), QStringList({ "Oboe", "Flute/Alto" }));
    EXPECT_EQ(dialog->excerptList->currentRow(), 0);
    EXPECT_EQ(dialog->title->text(), "Oboe");
    clickRow(dialog->excerptList, 1);
    ASSERT_EQ(dialog->partList->topLevelItemCount(), 1);
    EXPECT_EQ(dialog->partList->topLevelItem(0)->text(0), "Flute/Alto");
    dialog.reset();

    // File > Parts… restores the geometry before the run and stores it after,
    // also after Cancel
    {
        // This dialog is never shown. It only makes a stored geometry in the form that
        // restoreGeometry() reads, with a size that can be recognised later.
        QDialog sized;
        sized.resize(700, 500);
        sized.move(40, 30);
        QSettings s;
        s.setValue("Geometries/PartEditor", sized.saveGeometry());
    }
    QAction* entry = menuEntry(QString::fromUtf8("Parts…"));
    ASSERT_NE(entry, nullptr);
    QSize seen;
    {
        // The script must be set up before the entry is triggered, as it has to answer the dialog
        // while trigger() is still running. The ASSERT inside leaves just this function, not the
        // test, which is why the test checks answered() and the size afterwards.
        ModalScript script({ [&seen](QWidget* w) {
            ASSERT_EQ(w->objectName(), "PartEditor");
            // The size is taken before the resize, so it is the restored one. The new size set
            // next is what must be stored although the dialog is cancelled.
            seen = w->size();
            w->resize(720, 560);
            QTest::mouseClick(w->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        } });
        entry->trigger();
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(seen, QSize(700, 500));
    // A fresh dialog reads the stored geometry back, so the test compares sizes and not raw bytes.
    QDialog back;
    back.restoreGeometry(QSettings().value("Geometries/PartEditor").toByteArray());
    EXPECT_EQ(back.size(), QSize(720, 560));
    EXPECT_EQ(titlesOf(score), QStringList({ "Oboe", "Flute/Alto" }));
}

TEST_F(ExcerptsDialogTest, EnablingFollowsTheCurrentRows)
{
    open(quartet);
    addPartScores({ 0, 1 });
    openDialog();
    // One bit per control, so a whole state is a single number. The first step expects TITLE | DEL
    // | DOWN, which is 2 + 4 + 64 = 70, and a failure message shows such sums.
    enum : int { INSTR = 1, TITLE = 2, DEL = 4, PLUS = 8, MINUS = 16, UP = 32, DOWN = 64 };
    auto state = [this]() {
        return (dialog->instrumentList->isEnabled() ? INSTR : 0) | (dialog->title->isEnabled() ? TITLE : 0)
               | (dialog->deleteButton->isEnabled() ? DEL : 0) | (dialog->addButton->isEnabled() ? PLUS : 0)
               | (dialog->removeButton->isEnabled() ? MINUS : 0) | (dialog->moveUpButton->isEnabled() ? UP : 0)
               | (dialog->moveDownButton->isEnabled() ? DOWN : 0);
    };
    // The steps build on each other: each starts from the state the one before has left. Adding or
    // moving a step changes what the later ones see.
    const struct {
        const char* what;
        std::function<void()> act;
        int expected;
    } steps[] = {
        { "first existing row current", [] {}, TITLE | DEL | DOWN },
        { "last existing row", [this] { clickRow(dialog->excerptList, 1); }, TITLE | DEL | UP },
        { "instrument clicked on an existing row", [this] { clickRow(dialog->instrumentList, 2); },
          TITLE | DEL | UP },
        { "a new row", [this] { press(dialog->singlePartButton); }, INSTR | TITLE | DEL | UP },
        { "an instrument current", [this] { clickRow(dialog->instrumentList, 2); }, INSTR | TITLE | DEL | PLUS | UP },
        { "added: no tree row current yet", [this] { press(dialog->addButton); }, INSTR | TITLE | DEL | PLUS | UP },
        { "a part row current",
          [this] { clickTreeRow(dialog->partList, dialog->partList->topLevelItem(0)); },
          INSTR | TITLE | DEL | PLUS | MINUS | UP },
        { "a staff row current", [this] { clickTreeRow(dialog->partList, staffRow(0, 0)); },
          INSTR | TITLE | DEL | PLUS | UP },
        { "the middle row", [this] { clickRow(dialog->excerptList, 1); }, TITLE | DEL | UP | DOWN },
        { "deleted: no row current", [this] {
              // Deleting alone may leave another row current, so the current row is cleared by
              // hand to reach the state where everything is disabled.
              press(dialog->deleteButton);
              dialog->excerptList->setCurrentItem(nullptr);
          }, 0 },
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(state(), s.expected) << s.what;
    }
    // The middle row, the oboe, was the one deleted. The new row keeps its name "Part", as no
    // other row had it.
    EXPECT_EQ(rowTexts(), QStringList({ "Flute/Alto", "Part" }));
}

TEST_F(ExcerptsDialogTest, NamesOfNewPartScores)
{
    // Each case opens a score of its own, so unlike the enabling steps these cases do not depend
    // on one another.
    const struct {
        const char* what;
        QList<PartSpec> parts;
        QStringList existing;    // titles of part scores of the first parts
        std::function<void(ExcerptsDialogTest*)> act;
        QStringList rows;
    } cases[] = {
        { "single part, none yet", quartet, {}, [](ExcerptsDialogTest* t) { t->press(t->dialog->singlePartButton); },
          { "Part" } },
        { "beside an existing Part", quartet, { "Part" },
          [](ExcerptsDialogTest* t) { t->press(t->dialog->singlePartButton); }, { "Part 1", "Part 2" } },
        { "once more", quartet, { "Part" },
          [](ExcerptsDialogTest* t) {
              // The first press turns "Part" into "Part 1" and adds "Part 2". The second finds
              // numbered names already there and only adds "Part 3".
              t->press(t->dialog->singlePartButton);
              t->press(t->dialog->singlePartButton);
          },
          { "Part 1", "Part 2", "Part 3" } },
        { "all parts, the hidden one skipped, equal names numbered",
          { { "Violin" }, { "Violin" }, { "Viola", 1, false, true }, { "Cello" } }, {},
          [](ExcerptsDialogTest* t) { t->press(t->dialog->allPartsButton); }, { "Violin 1", "Violin 2", "Cello" } },
        { "all parts beside existing ones", quartet, { "Flute" },
          [](ExcerptsDialogTest* t) { t->press(t->dialog->allPartsButton); },
          { "Flute", "Flute/Alto", "Oboe", "Clarinet", "Bassoon" } },
        { "all parts, none visible", { { "Violin", 1, false, true }, { "Viola", 1, false, true } }, {},
          [](ExcerptsDialogTest* t) { t->press(t->dialog->allPartsButton); }, {} },
        { "double click on a part row", quartet, {},
          [](ExcerptsDialogTest* t) {
              // The tree holds the clarinet first and the flute second, so a double click on row 1
              // must bring the flute's name and not that of the first part.
              t->newPartWith({ 2, 0 });
              t->clickTreeRow(t->dialog->partList, t->dialog->partList->topLevelItem(1), true);
          },
          { "Flute/Alto" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance from the start of the array is the index of the case, so the files are
        // named 0.cvcx, 1.cvcx and so on.
        open(c.parts, QString("%1.cvcx").arg(&c - cases));
        QList<int> indices;
        // The first title goes to part 0, the second to part 1, and so on, whatever the title
        // says.
        for (int i = 0; i < c.existing.size(); ++i) {
            indices.append(i);
        }
        addPartScores(indices, c.existing);
        openDialog();
        c.act(this);
        EXPECT_EQ(rowTexts(), c.rows);
        // With no visible part there are no rows, and so no current row or title to compare.
        // Otherwise the row added last is the current one.
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(dialog->excerptList->currentRow(), c.rows.size() - 1);
            EXPECT_EQ(dialog->title->text(), c.rows.last());
        }
        // nothing reaches the score before OK
        EXPECT_EQ(titlesOf(score), c.existing);
        // The dialog goes before the next case opens another score, since it still refers to this
        // one.
        dialog.reset();
    }
}

TEST_F(ExcerptsDialogTest, SinglePartBesideAPartNamedPartRenamesItOnlyOnOk)
{
    open(quartet);
    addPartScores({ 0 }, { "Part" });
    // Both the bytes and the step count are kept: the bytes show that the content is the same, the
    // count that no empty step was left behind.
    const QByteArray before = writtenScore(score);
    const int steps = undoSteps();

    openDialog();
    press(dialog->singlePartButton);
    clickRow(dialog->instrumentList, 1);
    press(dialog->addButton);
    EXPECT_EQ(rowTexts(), QStringList({ "Part 1", "Part 2" }));
    EXPECT_EQ(titlesOf(score), QStringList({ "Part" }));
    cancel();
    EXPECT_EQ(titlesOf(score), QStringList({ "Part" }));
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(writtenScore(score), before);
    dialog.reset();

    // The same actions once more, now ending in OK, so the difference in the score comes from the
    // button alone.
    openDialog();
    press(dialog->singlePartButton);
    clickRow(dialog->instrumentList, 1);
    press(dialog->addButton);
    ok();
    EXPECT_EQ(titlesOf(score), QStringList({ "Part 1", "Part 2" }));
    // Renaming the existing part score and adding the new one make a single step, so the one undo
    // below takes back both.
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(partTabs(), QStringList({ "Part 1", "Part 2" }));
    getAction("undo")->trigger();
    EXPECT_EQ(titlesOf(score), QStringList({ "Part" }));
    EXPECT_EQ(partTabs(), QStringList({ "Part" }));
}

TEST_F(ExcerptsDialogTest, PartRowsVoicesAndLinkedStaves)
{
    // The flute has tracks 0 to 3, the piano 4 to 11 on two staves, the guitar 12 to 19 with its
    // tablature last. The track numbers below follow from this.
    open({ { "Flute" }, { "Piano", 2 }, { "Guitar", 1, true } });
    openDialog();
    newPartWith({ 1, 1 });
    // every voice of every staff, twice: two staff ranges
    ASSERT_EQ(dialog->partList->topLevelItemCount(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(voices(staffRow(p, 0)), "xxxx");
        EXPECT_EQ(voices(staffRow(p, 1)), "xxxx");
    }
    auto item = static_cast<ExcerptItem*>(dialog->excerptList->currentItem());
    const QMultiMap<int, int> twice = item->tracks();
    // Two copies of the piano with two staves of four voices each give 2 * 2 * 4 = 16 entries.
    EXPECT_EQ(twice.size(), 16);
    // Track 4 is voice 1 of the piano's upper staff. The first copy starts at track 0 of the part
    // score, the second after two staves, at 2 * 4 = 8. The values are sorted because a multimap
    // does not return them in ascending order.
    QList<int> upperVoice1 = twice.values(4);
    std::sort(upperVoice1.begin(), upperVoice1.end());
    EXPECT_EQ(upperVoice1, QList<int>({ 0, 8 }));
    EXPECT_EQ(item->excerpt()->parts().size(), 2);

    // "-" on a staff row removes nothing; on a part row its row and part
    clickTreeRow(dialog->partList, staffRow(1, 0));
    press(dialog->removeButton);
    // The button is disabled on a staff row and swallows the click, so the slot is called directly
    // to show that it refuses by itself as well.
    dialog->removeButtonClicked();
    EXPECT_EQ(dialog->partList->topLevelItemCount(), 2);
    clickTreeRow(dialog->partList, dialog->partList->topLevelItem(1));
    press(dialog->removeButton);
    EXPECT_EQ(dialog->partList->topLevelItemCount(), 1);
    EXPECT_EQ(item->excerpt()->parts().size(), 1);

    // the only checked voice of a staff stays checked
    for (int v : { 0, 1, 2 }) {
        clickVoice(dialog->partList, staffRow(0, 1), v);
    }
    EXPECT_EQ(voices(staffRow(0, 1)), "---x");
    clickVoice(dialog->partList, staffRow(0, 1), 3);
    EXPECT_EQ(voices(staffRow(0, 1)), "---x");
    EXPECT_EQ(voices(staffRow(0, 0)), "xxxx");

    // the guitar's tablature row is disabled and follows the standard row
    clickRow(dialog->instrumentList, 2);
    press(dialog->addButton);
    StaffItem* standard = staffRow(1, 0);
    StaffItem* tab = staffRow(1, 1);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(standard->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(tab->flags() & Qt::ItemIsEnabled);
    // The clicks follow one another from "xxxx". Each toggles one voice, up to the last: voice 2
    // is then the only one left, and the click on it changes nothing.
    const struct {
        int voice;
        const char* after;
    } clicks[] = { { 1, "x-xx" }, { 3, "x-x-" }, { 1, "xxx-" }, { 0, "-xx-" }, { 2, "-x--" }, { 1, "-x--" } };
    for (const auto& c : clicks) {
        clickVoice(dialog->partList, standard, c.voice);
        EXPECT_EQ(voices(standard), c.after) << c.voice;
        EXPECT_EQ(voices(tab), c.after) << c.voice;
        // The box of voice 1 on the disabled row is clicked after every step, and neither its own
        // state nor the link to the standard row may suffer.
        clickVoice(dialog->partList, tab, 0);
        EXPECT_EQ(voices(tab), c.after) << "a click on the tablature row does nothing";
    }
    // both staves get a part-score staff of their own with the same voice
    const QMultiMap<int, int> tracks = item->tracks();
    // The guitar starts at track 12. Its checked voice 2 is track 13 on the standard staff and
    // track 17 on the tablature. The piano takes staves 0 and 1 of the part score, so the guitar's
    // staves start at tracks 8 and 12, and the single voice becomes voice 1 on both.
    const int guitar = score->parts().at(2)->startTrack();
    EXPECT_EQ(tracks.values(guitar + 1), QList<int>({ 8 }));
    EXPECT_EQ(tracks.values(guitar + 5), QList<int>({ 12 }));
    ok();
    ASSERT_EQ(score->excerpts().size(), 1);
    Score* part = score->excerpts().at(0)->partScore();
    // Two piano staves and two guitar staves. Staves 2 and 3 of the part score belong to the
    // guitar, which has staves 3 and 4 in the main score because of the flute in front.
    ASSERT_EQ(part->nstaves(), 4);
    EXPECT_TRUE(part->staff(2)->isLinked(score->staff(3)));
    EXPECT_TRUE(part->staff(3)->isLinked(score->staff(4)));
}

TEST_F(ExcerptsDialogTest, RowsOfExistingPartScoresShowTheirTrackMaps)
{
    open({ { "Flute" }, { "Piano", 2 }, { "Oboe" } });
    // the piano's upper voices 1 and 3 only, through the dialog
    openDialog();
    newPartWith({ 1 });
    // The boxes of voices 2 and 4 are cleared, which leaves "x-x-" on the upper staff. The lower
    // staff is not touched.
    clickVoice(dialog->partList, staffRow(0, 0), 1);
    clickVoice(dialog->partList, staffRow(0, 0), 3);
    ok();
    dialog.reset();
    // flute voice 2 sent to the oboe's staff of a part score: outside its range
    score->startCmd();
    auto e = new Excerpt(score);
    e->parts() = { score->parts().at(0), score->parts().at(2) };
    // The flute's staff covers part tracks 0 to 3 and the oboe's 4 to 7. Flute track 1 goes to 5,
    // in the oboe's range, so the dialog must show the flute as "x---". Oboe track 12 goes to 4,
    // which is its voice 1.
    e->setTracks({ { 0, 0 }, { 1, 5 }, { 12, 4 } });
    e->setTitle("Winds");
    e->setPartScore(new Score(score));
    score->undo(new AddExcerpt(e));
    Excerpt::createExcerpt(e);
    score->endCmd();

    openDialog();
    ASSERT_EQ(rowTexts(), QStringList({ "Part", "Winds" }));
    EXPECT_EQ(voices(staffRow(0, 0)), "x-x-");
    EXPECT_EQ(voices(staffRow(0, 1)), "xxxx");
    // The voices of an existing part score cannot be changed. The click below must therefore leave
    // the boxes as they are.
    EXPECT_FALSE(staffRow(0, 0)->flags() & Qt::ItemIsEnabled);
    clickVoice(dialog->partList, staffRow(0, 0), 1);
    EXPECT_EQ(voices(staffRow(0, 0)), "x-x-");
    clickRow(dialog->excerptList, 1);
    EXPECT_EQ(voices(staffRow(0, 0)), "x---");
    EXPECT_EQ(voices(staffRow(1, 0)), "x---");

    // a new piano row: the first staff has copies in the part score only;
    // it is the link origin, and the second staff is not attached
    newPartWith({ 1 });
    StaffItem* upper = staffRow(0, 0);
    StaffItem* lower = staffRow(0, 1);
    EXPECT_TRUE(lower->flags() & Qt::ItemIsEnabled);
    // A change on the upper staff must not reach the lower one, which stays enabled and fully
    // checked.
    clickVoice(dialog->partList, upper, 0);
    EXPECT_EQ(voices(upper), "-xxx");
    EXPECT_EQ(voices(lower), "xxxx");
}

TEST_F(ExcerptsDialogTest, TrackMapsOfNewPartScores)
{
    // The piano has tracks 0 to 7 and the flute 8 to 11. The maps below give pairs of score track
    // and part track.
    open({ { "Piano", 2 }, { "Flute" } });
    const struct {
        const char* what;
        QList<int> instruments;
        std::function<void(ExcerptsDialogTest*)> uncheck;
        QList<QPair<int, int>> map;
    } cases[] = {
        { "only voice 2 of the piano's second staff",
          { 0, 1 },
          [](ExcerptsDialogTest* t) {
              // Leaves voice 2 on the lower staff, and the next loop leaves voice 1 on the upper
              // one. Track 5 then goes to 4, as a lone voice becomes voice 1 of its part staff,
              // while the flute keeps tracks 8 to 11 behind the two piano staves.
              for (int v : { 0, 2, 3 }) {
                  t->clickVoice(t->dialog->partList, t->staffRow(0, 1), v);
              }
              for (int v : { 1, 2, 3 }) {
                  t->clickVoice(t->dialog->partList, t->staffRow(0, 0), v);
              }
          },
          { { 0, 0 }, { 5, 4 }, { 8, 8 }, { 9, 9 }, { 10, 10 }, { 11, 11 } } },
        { "voices 2 and 4 of the flute",
          { 1 },
          [](ExcerptsDialogTest* t) {
              // Voices 2 and 4 remain and close up without a gap: track 9 goes to 0 and track 11
              // to 1.
              for (int v : { 0, 2 }) {
                  t->clickVoice(t->dialog->partList, t->staffRow(0, 0), v);
              }
          },
          { { 9, 0 }, { 11, 1 } } },
        { "the flute twice, one voice each",
          { 1, 1 },
          [](ExcerptsDialogTest* t) {
              // Both copies keep voice 1 of the flute, so track 8 appears twice, once for each
              // staff of the part score.
              for (int p : { 0, 1 }) {
                  for (int v : { 1, 2, 3 }) {
                      t->clickVoice(t->dialog->partList, t->staffRow(p, 0), v);
                  }
              }
          },
          { { 8, 0 }, { 8, 4 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openDialog();
        newPartWith(c.instruments);
        c.uncheck(this);
        QList<QPair<int, int>> map;
        // The map is read from the current row, which is the new one, before OK. The dialog is
        // then dropped, so the score gets no part score and the next case starts from the same
        // state.
        const QMultiMap<int, int> tracks = static_cast<ExcerptItem*>(dialog->excerptList->currentItem())->tracks();
        for (auto i = tracks.cbegin(); i != tracks.cend(); ++i) {
            map.append({ i.key(), i.value() });
        }
        // Sorted by both numbers, since equal keys of a multimap come in an order that depends on
        // how they were inserted.
        std::sort(map.begin(), map.end());
        EXPECT_EQ(map, c.map);
        dialog.reset();
    }

    // built: the piano's voice 2 of the lower staff is voice 1 of part staff 1
    openDialog();
    newPartWith({ 0 });
    for (int v : { 0, 2, 3 }) {
        clickVoice(dialog->partList, staffRow(0, 1), v);
    }
    ok();
    Score* part = score->excerpts().last()->partScore();
    ASSERT_EQ(part->nstaves(), 2);
    // The score is written with one voice per measure, so voice 2 of the lower staff has no notes
    // and the part staff made from it must have none either. The upper staff keeps all of its 40 *
    // 4 = 160 chords.
    EXPECT_TRUE(pitchesOf(part, 4).isEmpty());
    EXPECT_EQ(pitchesOf(part, 0), pitchesOf(score, 0));
    EXPECT_EQ(pitchesOf(part, 0).size(), 160);
}

TEST_F(ExcerptsDialogTest, OkIsOneUndoStepAndTheTabsFollow)
{
    const struct {
        const char* what;
        std::function<void(ExcerptsDialogTest*)> act;
        QStringList after;
        int steps;
        // Cases that do not give titles of their own start from these two. The titles go to parts
        // 0 and 1 of the quartet.
        QStringList existing = { "Flute/Alto", "Oboe" };
    } cases[] = {
        { "no change", [](ExcerptsDialogTest*) {}, { "Flute/Alto", "Oboe" }, 0 },
        { "retitled and moved to the top",
          [](ExcerptsDialogTest* t) {
              t->clickRow(t->dialog->excerptList, 1);
              t->typeText(t->dialog->title, "Hautbois");
              t->press(t->dialog->moveUpButton);
          },
          { "Hautbois", "Flute/Alto" }, 1 },
        { "an existing one deleted, a new one made",
          [](ExcerptsDialogTest* t) {
              // The dialog opens with the first row current, so this deletes the flute. The new
              // row stands behind the oboe.
              t->press(t->dialog->deleteButton);
              t->newPartWith({ 2 });
          },
          { "Oboe", "Part" }, 1 },
        { "two new rows, the first without instruments",
          [](ExcerptsDialogTest* t) {
              // The second new row renames the first, so they are "Part 1" and "Part 2". The first
              // has no instruments and does not become a part score on OK, while the other keeps
              // its number.
              t->press(t->dialog->singlePartButton);
              t->newPartWith({ 3 });
          },
          { "Flute/Alto", "Oboe", "Part 2" }, 1 },
        { "a new row moved above the existing ones",
          [](ExcerptsDialogTest* t) {
              t->newPartWith({ 3 });
              t->press(t->dialog->moveUpButton);
              t->press(t->dialog->moveUpButton);
              // Two presses bring the new row from place 2 to the top. There the button is
              // disabled, and this third press must change nothing.
              t->press(t->dialog->moveUpButton);
          },
          { "Part", "Flute/Alto", "Oboe" }, 1 },
        { "an existing one titled by a double click on its part row",
          [](ExcerptsDialogTest* t) {
              // The part score is titled "Solo", and the double click gives it the name of its
              // part again.
              t->clickTreeRow(t->dialog->partList, t->dialog->partList->topLevelItem(0), true);
          },
          { "Flute/Alto", "Oboe" }, 1, { "Solo", "Oboe" } },
        { "an existing one retitled, moved, deleted; its voices fixed",
          [](ExcerptsDialogTest* t) {
              EXPECT_FALSE(t->dialog->addButton->isEnabled());
              EXPECT_FALSE(t->dialog->removeButton->isEnabled());
              t->clickRow(t->dialog->instrumentList, 2);
              // The button is disabled for an existing part score, so the slot is called directly.
              // It must refuse by itself, as must the one for removing below.
              t->dialog->addButtonClicked();
              t->clickTreeRow(t->dialog->partList, t->dialog->partList->topLevelItem(0));
              t->dialog->removeButtonClicked();
              t->clickVoice(t->dialog->partList, t->staffRow(0, 0), 0);
              EXPECT_EQ(t->voices(t->staffRow(0, 0)), "xxxx");
              t->typeText(t->dialog->title, "Flute");
              // The flute moves from row 0 to row 1, which puts the oboe at row 0. The oboe is
              // deleted next, and the retitled flute is all that is left.
              t->press(t->dialog->moveDownButton);
              t->clickRow(t->dialog->excerptList, 0);
              t->press(t->dialog->deleteButton);
          },
          { "Flute" }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(quartet, QString("q%1.cvcx").arg(&c - cases));
        addPartScores({ 0, 1 }, c.existing);
        const QByteArray before = writtenScore(score);
        // The pointers are kept, not just the titles: undo must bring back the very same part
        // scores in the same order, not new ones that look alike.
        const QList<Excerpt*> old = score->excerpts();
        const int steps = undoSteps();
        openDialog();
        c.act(this);
        ok();
        dialog.reset();
        EXPECT_EQ(titlesOf(score), c.after);
        EXPECT_EQ(undoSteps(), steps + c.steps);
        EXPECT_EQ(partTabs(), c.after);
        for (const Excerpt* e : score->excerpts()) {
            EXPECT_GE(e->partScore()->npages(), 1) << qPrintable(e->title());
        }
        // a deleted part score keeps no link into the main score
        for (Staff* st : score->staves()) {
            // Every staff linked to one of the main score's staves must belong to a score that is
            // still in the score's list.
            for (Staff* linked : st->staffList()) {
                EXPECT_TRUE(score->scoreList().contains(linked->score())) << st->idx();
            }
        }
        // Nothing was added to the undo stack in this case, so an undo here would take back the
        // part scores made by addPartScores().
        if (!c.steps) {
            continue;
        }
        // The state after OK is saved before the undo, so that the redo can be compared with it
        // byte for byte.
        const QByteArray after = writtenScore(score);
        getAction("undo")->trigger();
        EXPECT_EQ(score->excerpts(), old);
        EXPECT_EQ(writtenScore(score), before);
        EXPECT_EQ(partTabs(), c.existing);
        getAction("redo")->trigger();
        EXPECT_EQ(titlesOf(score), c.after);
        EXPECT_EQ(writtenScore(score), after);
        EXPECT_EQ(partTabs(), c.after);
    }
}

TEST_F(ExcerptsDialogTest, RetitleAndMoveIsOneStepOfTitleChangeAndSwaps)
{
    open(quartet);
    addPartScores({ 0, 1, 2 });
    openDialog();
    clickRow(dialog->excerptList, 2);
    typeText(dialog->title, "Clarinet in Bb");
    press(dialog->moveUpButton);
    press(dialog->moveUpButton);
    ok();
    EXPECT_EQ(titlesOf(score), QStringList({ "Clarinet in Bb", "Flute/Alto", "Oboe" }));
    // The step done last has the index doneCount() - 1.
    UndoMacro* step = score->undoStack()->command(score->undoStack()->doneCount() - 1);
    QStringList names;
    for (const UndoCommand* c : step->commands()) {
        names.append(c->name());
    }
    EXPECT_EQ(names.first(), "ChangeExcerptTitle");
    EXPECT_EQ(names.count("ChangeExcerptTitle"), 1);
    EXPECT_GE(names.count("SwapExcerpt"), 1);
    // The title change and the swaps together must make up the whole step. With two swaps it would
    // hold three commands, and any other kind of command makes the sum wrong.
    EXPECT_EQ(names.count("SwapExcerpt") + 1, names.size()) << qPrintable(names.join(' '));
}

TEST_F(ExcerptsDialogTest, TabsAfterDeletingTheLastPartScoreAndAfterCancel)
{
    open(quartet);
    // Cancel without part scores: nothing changes, the row stays hidden
    const QByteArray before = writtenScore(score);
    const int steps = undoSteps();
    openDialog();
    // Makes rows and then renames the last of them, so Cancel has both new rows and a typed title
    // to throw away.
    press(dialog->allPartsButton);
    typeText(dialog->title, "Renamed");
    cancel();
    dialog.reset();
    EXPECT_TRUE(partTabs().isEmpty());
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(writtenScore(score), before);
    EXPECT_TRUE(score->excerpts().isEmpty());

    addPartScores({ 0 });
    EXPECT_EQ(partTabs(), QStringList({ "Flute/Alto" }));
    // Cancel with a part tab current: the part tab stays through later edits
    window->scoreTab1()->getTab2()->setCurrentIndex(1);
    ASSERT_EQ(window->currentScore(), score->excerpts().at(0)->partScore());
    openDialog();
    typeText(dialog->title, "Solo");
    cancel();
    dialog.reset();
    Score* part = score->excerpts().at(0)->partScore();
    // An edit after Cancel makes the window refresh its state. The part tab must still be the
    // current one afterwards.
    makeDirty(part);
    EXPECT_EQ(window->currentScore(), part);
    EXPECT_EQ(window->scoreTab1()->getTab2()->currentIndex(), 1);
    EXPECT_EQ(titlesOf(score), QStringList({ "Flute/Alto" }));

    // deleting the last part score hides the row and shows the main score
    openDialog();
    press(dialog->deleteButton);
    ok();
    dialog.reset();
    EXPECT_TRUE(score->excerpts().isEmpty());
    // With the last part score gone, its tab cannot stay current, so the window must go back to
    // the main score.
    EXPECT_FALSE(window->scoreTab1()->getTab2()->isVisible());
    EXPECT_EQ(window->currentScore(), score);
}

TEST_F(ExcerptsDialogTest, AllPartsOfAQuartetFromTheMenuSavedReopenedAndListed)
{
    open(quartet, "Quartet.cvcx");
    const QByteArray before = writtenScore(score);
    QAction* entry = menuEntry(QString::fromUtf8("Parts…"));
    ASSERT_NE(entry, nullptr);
    {
        // Here the menu entry makes the dialog, so the fixture's own dialog is empty and its
        // helpers cannot be used. The script works on the widgets of the dialog it is given.
        ModalScript script({ [](QWidget* w) {
            auto d = qobject_cast<ExcerptsDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            QTest::mouseClick(d->allPartsButton, Qt::LeftButton);
            QListWidget* list = d->excerptList;
            // Row 1 is the oboe. Its name is selected as a whole, so the typed text replaces it.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            d->title->setFocus();
            d->title->selectAll();
            QTest::keyClicks(d->title, "Hautbois");
            QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        } });
        entry->trigger();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    const QStringList titles = { "Flute/Alto", "Hautbois", "Clarinet", "Bassoon" };
    EXPECT_EQ(titlesOf(score), titles);
    EXPECT_EQ(partTabs(), titles);
    for (int i = 0; i < 4; ++i) {
        Score* part = score->excerpts().at(i)->partScore();
        ASSERT_EQ(part->nstaves(), 1);
        EXPECT_GE(part->npages(), 1);
        // A measure gets a system when it is laid out, so this catches a part score whose layout
        // stopped after the first page.
        for (Measure* m = part->firstMeasure(); m; m = m->nextMeasure()) {
            ASSERT_NE(m->system(), nullptr) << "measure " << m->no() + 1 << " not laid out";
        }
        // Part i of the quartet has one staff, starting at track i * 4, so the clarinet is
        // compared with track 8. In its own part score it is at track 0.
        EXPECT_EQ(pitchesOf(part, 0), pitchesOf(score, i * 4)) << i;
        EXPECT_EQ(pitchesOf(part, 0).size(), 160);
    }

    getAction("undo")->trigger();
    EXPECT_TRUE(score->excerpts().isEmpty());
    EXPECT_TRUE(partTabs().isEmpty());
    EXPECT_EQ(writtenScore(score), before);
    // The redo also brings back the part scores for the rest of the test, which saves them.
    getAction("redo")->trigger();
    EXPECT_EQ(titlesOf(score), titles);

    ASSERT_TRUE(window->saveFile(score));
    // The path is taken while the score is still open. After closeScore() the test works with the
    // reopened score and does not use this one again.
    const QString file = score->fileInfo().absoluteFilePath();
    // The flag is global, so it is set for the closing alone and put back at once.
    Cv::scriptTestMode = true;
    window->closeScore(score);
    Cv::scriptTestMode = false;
    MasterScore* reopened = window->openScore(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(titlesOf(reopened), titles);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pitchesOf(reopened->excerpts().at(i)->partScore(), 0), pitchesOf(reopened, i * 4)) << i;
    }

    AppHome home;
    const AppResult r = home.run({ "--score-parts", file });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // Output that is not JSON, or has no "parts", gives an empty array here and not an error. The
    // comparison of the titles at the end then fails.
    const QJsonArray parts = QJsonDocument::fromJson(r.out.toUtf8()).object().value("parts").toArray();
    QStringList listed;
    for (const QJsonValue& v : parts) {
        listed.append(v.toString());
    }
    EXPECT_EQ(listed, titles);
}

}  // namespace tst_excerptsdialog
