// The pitch picker and the string data editor, driven as a user drives
// them: clicks and double clicks on their tables, their buttons and keys,
// with the pickers the string editor opens answered by the same means.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include "appglobals.h"
#include "instruments/editpitch.h"
#include "instruments/editstringdata.h"
#include "staffdialogs.h"

namespace tst_pitchandstrings {

using namespace Cv;
using namespace CvTest;

// Row and column of a pitch in the picker's table.
int rowOf(int pitch)
{
    // Rows run downwards from octave 9, so a higher pitch has a lower row: 127 gives 10 - 10 = 0,
    // 60 gives 10 - 5 = 5 and 0 gives 10. Valid for 0 to 127; integer division would put -1 in row
    // 10 as well, so a cancel value must be sorted out before this is called.
    return 10 - pitch / 12;
}

int columnOf(int pitch)
{
    // The result is 0 to 11 for pitches from 0 up, for example 61 gives 1, the C♯ column. The
    // thirteenth column, 12, is therefore never reached through this function; tests that want it
    // write the index out.
    return pitch % 12;
}

// Both dialogs run modally, so exec() blocks the test until something closes them. The helpers
// therefore queue the user's actions in a ModalScript first, then call exec() and check the
// outcome once it has returned.
class PitchAndStrings : public WindowTest
{
protected:
    // Runs the picker; the step acts on it once it shows.
    int runPicker(EditPitch* picker, std::function<void(EditPitch*)> act)
    {
        // The script must exist before exec() is entered. The ASSERT leaves just this lambda, not
        // the test, which is why the outcome is checked again after exec().
        ModalScript script({ [act](QWidget* w) {
            auto* p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr) << qPrintable(w->metaObject()->className());
            act(p);
        } });
        const int r = picker->exec();
        // Exactly one window must have been handled: a picker that returned without its step
        // running could otherwise pass on a matching result.
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        return r;
    }
    // A step for a picker the string editor opens: double-clicks the pitch,
    // or cancels for -1.
    static ModalScript::Step pick(int pitch, QString* current = nullptr, QString* objectName = nullptr)
    {
        // The returned step runs long after pick() has ended, so the pitch and both pointers are
        // captured by value. What the pointers refer to must live until the dialog run is over.
        return [pitch, current, objectName](QWidget* w) {
            auto* p = qobject_cast<EditPitch*>(w);
            ASSERT_NE(p, nullptr) << qPrintable(w->metaObject()->className());
            // Read before the click below, because a double click moves the current cell and
            // closes the picker; the caller wants the cell the picker opened on.
            if (current) {
                *current = p->tableWidget->currentItem()->text();
            }
            if (objectName) {
                *objectName = p->objectName();
            }
            // Any negative pitch cancels. It must not reach rowOf() and columnOf(), since -1 % 12
            // is -1, which is no column.
            if (pitch < 0) {
                clickButton(p->buttonBox, QDialogButtonBox::Cancel);
            } else {
                clickCell(p->tableWidget, rowOf(pitch), columnOf(pitch), true);
            }
        };
    }
    // Runs the string editor on the strings and frets; act does the user's
    // part while the script answers the pickers it opens.
    int runStrings(QList<instrString>* strings, int* frets, std::function<void(EditStringData*)> act,
                   std::vector<ModalScript::Step> pickers = {})
    {
        // The editor receives the caller's own list and fret count, so a test reads the outcome
        // from its variables after the run. It is declared before the scripts, whose lambdas hold
        // references to it, and so outlives them.
        EditStringData d(window.get(), strings, frets);
        std::vector<ModalScript::Step> steps;
        steps.push_back([act, &d](QWidget* w) {
            ASSERT_EQ(w, &d);
            act(&d);
        });
        ModalScript script(steps);
        // the pickers are answered by a second script that ignores the editor
        ModalScript pickerScript(std::move(pickers));
        // A picker opens inside the button click made by the editor's step, while that step is
        // still running. Two scripts are therefore active together, and their filters are exact
        // opposites: the editor belongs to one and every other window to the other.
        pickerScript.setIgnored([&d](QWidget* w) { return w == &d; });
        script.setIgnored([&d](QWidget* w) { return w != &d; });
        const int r = d.exec();
        EXPECT_EQ(pickerScript.unexpected(), 0);
        return r;
    }
    static QList<instrString> guitar()
    {
        // Lowest string first, the order the editor takes and returns: 40 is E 2 and 64 is E 4.
        // The editor's table shows them reversed, so list index i is table row 5 - i.
        QList<instrString> l;
        for (int p : { 40, 45, 50, 55, 59, 64 }) {
            l.append(instrString(p));
        }
        return l;
    }
    // Keeps the pitches alone, in list order, so one comparison covers count, order and values.
    // The open flags are dropped here and need a check of their own.
    static std::vector<int> pitches(const QList<instrString>& l)
    {
        std::vector<int> v;
        for (const instrString& s : l) {
            v.push_back(s.pitch);
        }
        return v;
    }
    // Column 1 holds the pitch name and column 0 the open check box. The result runs from top to
    // bottom, thus highest string first for the guitar.
    static QStringList rows(const EditStringData* d)
    {
        QStringList l;
        for (int r = 0; r < d->stringList->rowCount(); ++r) {
            l.append(d->stringList->item(r, 1)->text());
        }
        return l;
    }
};

TEST_F(PitchAndStrings, PickerTableOfOctaves)
{
    EditPitch picker(window.get());
    QTableWidget* t = picker.tableWidget;
    // Fatal checks, since the item() and header calls below return null outside the table and are
    // dereferenced at once.
    ASSERT_EQ(t->rowCount(), 11);
    ASSERT_EQ(t->columnCount(), 13);
    EXPECT_EQ(picker.windowTitle(), "Note Selection");
    EXPECT_EQ(t->verticalHeaderItem(0)->text(), "Octave 9");
    EXPECT_EQ(t->verticalHeaderItem(10)->text(), "Octave -1");
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), "C♯");
    EXPECT_EQ(t->horizontalHeaderItem(12)->text(), "»C");
    EXPECT_EQ(t->item(rowOf(61), 1)->text(), "C♯ 4");
    EXPECT_EQ(t->item(10, 10)->text(), "B♭ -1");

    // octave 9 ends with G 9
    EXPECT_EQ(t->item(0, 7)->text(), "G 9");
    EXPECT_TRUE(t->item(0, 7)->flags() & Qt::ItemIsEnabled);
    // Row 0 starts at pitch 120, so column 7 is 127, the highest pitch, and columns 8 to 12 would
    // be 128 to 132.
    for (int c = 8; c < 13; ++c) {
        EXPECT_TRUE(t->item(0, c)->text().isEmpty()) << c;
        EXPECT_FALSE(t->item(0, c)->flags() & Qt::ItemIsEnabled) << c;
    }
    // the C above each octave is shown but never chosen
    for (int r = 1; r < 11; ++r) {
        // Row r holds octave 9 - r, so the C above it is in octave 10 - r: row 1 ends with C 9 and
        // row 10 with C 0. Row 0 is left out because its last cell is empty.
        EXPECT_EQ(t->item(r, 12)->text(), QString("C %1").arg(10 - r)) << r;
        EXPECT_FALSE(t->item(r, 12)->flags() & Qt::ItemIsEnabled) << r;
        EXPECT_TRUE(t->item(r, 0)->font().bold()) << r;
        EXPECT_FALSE(t->item(r, 1)->font().bold()) << r;
    }
    // the clef icons on the treble clef's G and the bass clef's F
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 13; ++c) {
            // G 4 is 67, at row 5 and column 7; F 3 is 53, at row 6 and column 5. Comparing
            // against this flag for each cell also catches an icon in a wrong place.
            const bool clef = (r == rowOf(67) && c == 7) || (r == rowOf(53) && c == 5);
            EXPECT_EQ(!t->item(r, c)->icon().isNull(), clef) << r << " " << c;
            if (clef) {
                // A QIcon made from a file name is not null even if the file can't be read, so a
                // pixmap has to be requested to prove that the image loads.
                EXPECT_FALSE(t->item(r, c)->icon().pixmap(16, 16).isNull()) << "the icon's file is missing";
            }
        }
    }
    EXPECT_EQ(t->item(rowOf(67), 7)->text(), "G 4");
    EXPECT_EQ(t->item(rowOf(53), 5)->text(), "F 3");
}

TEST_F(PitchAndStrings, PickerStartsOnItsPitch)
{
    const struct {
        // The marker has to differ from the negative presets under test, such as -7, which must
        // reach the constructor and be clamped.
        int preset;  // -1000: none
        const char* current;
        const char* objectName;
    } cases[] = {
        { -1000, "C 4", "EditPitchNew" }, { 127, "G 9", "EditPitchEdit" }, { 0, "C -1", "EditPitchEdit" },
        { 40, "E 2", "EditPitchEdit" },   { 300, "G 9", "EditPitchEdit" }, { -7, "C -1", "EditPitchEdit" },
    };
    for (const auto& c : cases) {
        std::unique_ptr<EditPitch> p(c.preset == -1000 ? new EditPitch(window.get())
                                                       : new EditPitch(window.get(), c.preset));
        ASSERT_NE(p->tableWidget->currentItem(), nullptr) << c.preset;
        EXPECT_EQ(p->tableWidget->currentItem()->text(), c.current) << c.preset;
        EXPECT_EQ(p->objectName(), c.objectName) << c.preset;
        // OK takes the current cell: a preset outside the table is clamped into it
        const int expected = c.preset == -1000 ? 60 : qBound(0, c.preset, 127);
        EXPECT_EQ(runPicker(p.get(), [](EditPitch* d) { clickButton(d->buttonBox, QDialogButtonBox::Ok); }), expected)
            << c.preset;
    }
}

TEST_F(PitchAndStrings, PickerChoosesByDoubleClickAndCancelsWithMinusOne)
{
    const struct {
        const char* what;
        std::function<void(EditPitch*)> act;
        int result;
    } cases[] = {
        { "double click G 9", [](EditPitch* d) { clickCell(d->tableWidget, 0, 7, true); }, 127 },
        { "double click C -1", [](EditPitch* d) { clickCell(d->tableWidget, 10, 0, true); }, 0 },
        { "double click C 4", [](EditPitch* d) { clickCell(d->tableWidget, rowOf(60), 0, true); }, 60 },
        { "click A 3, then OK",
          [](EditPitch* d) {
              // A single click just moves the current cell, to row 6 and column 9 for 57, and
              // leaves the picker open; OK then returns that cell's pitch.
              clickCell(d->tableWidget, rowOf(57), 9);
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          57 },
        { "Cancel", [](EditPitch* d) { clickButton(d->buttonBox, QDialogButtonBox::Cancel); }, -1 },
        { "Escape", [](EditPitch* d) { QTest::keyClick(d, Qt::Key_Escape); }, -1 },
        { "close button", [](EditPitch* d) { d->close(); }, -1 },
        { "double click on »C, then Cancel",
          [](EditPitch* d) {
              // a disabled cell chooses nothing: the picker stays open
              const QPoint p = d->tableWidget->visualItemRect(d->tableWidget->item(rowOf(60), 12)).center();
              // visualItemRect() gives viewport coordinates, so the event goes to the viewport;
              // sent to the table itself, the point would be shifted by the headers.
              QTest::mouseDClick(d->tableWidget->viewport(), Qt::LeftButton, {}, p);
              EXPECT_TRUE(d->isVisible());
              // Needed to end exec(), as the double click has left the picker running.
              clickButton(d->buttonBox, QDialogButtonBox::Cancel);
          },
          -1 },
    };
    for (const auto& c : cases) {
        // preset 0, so that Cancel's -1 is never mistaken for the current pitch
        EditPitch p(window.get(), 0);
        EXPECT_EQ(runPicker(&p, c.act), c.result) << c.what;
    }
}

TEST_F(PitchAndStrings, StringsShowHighestFirstAndReturnLowestFirst)
{
    QList<instrString> strings = guitar();
    int frets = 19;
    QStringList shown;
    const int r = runStrings(&strings, &frets, [&shown](EditStringData* d) {
        EXPECT_EQ(d->windowTitle(), "String Data");
        EXPECT_EQ(d->stringList->horizontalHeaderItem(0)->text(), "Open");
        EXPECT_EQ(d->stringList->horizontalHeaderItem(1)->text(), "Pitch");
        EXPECT_EQ(d->numOfFrets->value(), 19);
        EXPECT_EQ(d->stringList->currentRow(), 0);
        // Copied while the dialog is alive and before the click, then compared after the run.
        shown = rows(d);
        // G 3 becomes open-only
        clickCell(d->stringList, 2, 0);
        EXPECT_EQ(d->stringList->item(2, 0)->checkState(), Qt::Checked);
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(shown, QStringList({ "E 4", "B 3", "G 3", "D 3", "A 2", "E 2" }));
    // Pitches and frets come back unchanged, so the open flag alone is enough of a change for OK
    // to accept.
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(pitches(strings), std::vector<int>({ 40, 45, 50, 55, 59, 64 }));
    for (int i = 0; i < strings.size(); ++i) {
        // The box was checked in row 2, which is list index 5 - 2 = 3, the string with pitch 55.
        // The other flags must stay clear.
        EXPECT_EQ(strings[i].open, i == 3) << i;
    }
    EXPECT_EQ(frets, 19);
}

TEST_F(PitchAndStrings, StringEdits)
{
    const struct {
        const char* what;
        std::function<void(EditStringData*)> act;
        std::vector<ModalScript::Step> pickers;
        // Accepted takes both OK and a real change. OK with nothing changed gives Rejected, as
        // Cancel does, and the strings and frets then keep their values.
        int result;
        std::vector<int> strings;  // lowest first
        int frets;
    } cases[] = {
        { "new string below row 0",
          [](EditStringData* d) {
              // The new string goes under the current row whatever its pitch: the table reads 64,
              // 65, 59 and so on, and the returned list ends with 59, 65, 64. The editor does not
              // sort.
              d->stringList->setCurrentCell(0, 1);
              QTest::mouseClick(d->newString, Qt::LeftButton);
              EXPECT_EQ(rows(d).value(1), "F 4");
              EXPECT_EQ(d->stringList->currentRow(), 1);
              EXPECT_EQ(d->stringList->item(1, 0)->checkState(), Qt::Unchecked);
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          { pick(65) }, QDialog::Accepted, { 40, 45, 50, 55, 59, 65, 64 }, 19 },
        { "new string without a current row: the lowest",
          [](EditStringData* d) {
              // Clears the current row, so the new string is appended as row 6 and becomes the
              // first entry of the returned list.
              d->stringList->setCurrentCell(-1, -1);
              QTest::mouseClick(d->newString, Qt::LeftButton);
              EXPECT_EQ(rows(d).value(6), "B 1");
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          { pick(35) }, QDialog::Accepted, { 35, 40, 45, 50, 55, 59, 64 }, 19 },
        { "edit the lowest string by a double click",
          [](EditStringData* d) {
              clickCell(d->stringList, 5, 1, true);
              EXPECT_EQ(rows(d).value(5), "D 2");
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          { pick(38) }, QDialog::Accepted, { 38, 45, 50, 55, 59, 64 }, 19 },
        { "delete the current string",
          [](EditStringData* d) {
              clickCell(d->stringList, 1, 1);
              QTest::mouseClick(d->deleteString, Qt::LeftButton);
              EXPECT_EQ(rows(d), QStringList({ "E 4", "G 3", "D 3", "A 2", "E 2" }));
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          {}, QDialog::Accepted, { 40, 45, 50, 55, 64 }, 19 },
        { "fret count alone",
          [](EditStringData* d) {
              // The old value is selected so that the typed digits replace 19 instead of being
              // added to it.
              d->numOfFrets->setFocus();
              d->numOfFrets->selectAll();
              QTest::keyClicks(d->numOfFrets, "22");
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          {}, QDialog::Accepted, { 40, 45, 50, 55, 59, 64 }, 22 },
        { "a click on the pitch column toggles nothing: OK rejects",
          [](EditStringData* d) {
              clickCell(d->stringList, 0, 1);
              EXPECT_EQ(d->stringList->item(0, 0)->checkState(), Qt::Unchecked);
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          {}, QDialog::Rejected, { 40, 45, 50, 55, 59, 64 }, 19 },
        { "cancelled pickers: OK rejects",
          [](EditStringData* d) {
              // Row 0 is current when the editor opens, so Edit has a string to work on without a
              // click. The picker's -1 must be taken as a cancel by both buttons, neither adding a
              // row nor being stored as a pitch.
              QTest::mouseClick(d->newString, Qt::LeftButton);
              QTest::mouseClick(d->editString, Qt::LeftButton);
              EXPECT_EQ(rows(d).size(), 6);
              clickButton(d->buttonBox, QDialogButtonBox::Ok);
          },
          { pick(-1), pick(-1) }, QDialog::Rejected, { 40, 45, 50, 55, 59, 64 }, 19 },
        { "Cancel after a change",
          [](EditStringData* d) {
              // This checks the open box of E 4. The flag check after the run shows that Cancel
              // keeps the change out of the caller's list.
              clickCell(d->stringList, 0, 0);
              clickButton(d->buttonBox, QDialogButtonBox::Cancel);
          },
          {}, QDialog::Rejected, { 40, 45, 50, 55, 59, 64 }, 19 },
    };
    for (const auto& c : cases) {
        // Fresh values for each case, because an accepted run writes into them.
        QList<instrString> strings = guitar();
        int frets = 19;
        EXPECT_EQ(runStrings(&strings, &frets, c.act, c.pickers), c.result) << c.what;
        EXPECT_EQ(pitches(strings), c.strings) << c.what;
        EXPECT_EQ(frets, c.frets) << c.what;
        for (const instrString& s : strings) {
            EXPECT_FALSE(s.open) << c.what;
        }
    }
}

TEST_F(PitchAndStrings, EditedStringOpensThePickerOnItsPitch)
{
    QList<instrString> strings = guitar();
    int frets = 19;
    QString current;
    QString name;
    runStrings(&strings, &frets, [](EditStringData* d) {
        // Row 4 is list index 1, pitch 45. The single click selects the row without opening a
        // picker; the Edit button does that.
        clickCell(d->stringList, 4, 1);
        QTest::mouseClick(d->editString, Qt::LeftButton);
        clickButton(d->buttonBox, QDialogButtonBox::Cancel);
    }, { pick(-1, &current, &name) });
    EXPECT_EQ(current, "A 2");
    EXPECT_EQ(name, "EditPitchEdit");

    // The list is still the full guitar, as the first run was cancelled. Row 0, E 4, is current,
    // yet the picker for a new string starts on C 4: the current string's pitch is not passed on.
    runStrings(&strings, &frets, [](EditStringData* d) {
        QTest::mouseClick(d->newString, Qt::LeftButton);
        clickButton(d->buttonBox, QDialogButtonBox::Cancel);
    }, { pick(-1, &current, &name) });
    EXPECT_EQ(current, "C 4");
    EXPECT_EQ(name, "EditPitchNew");
}

TEST_F(PitchAndStrings, WithoutStringsEditAndDeleteAreDisabled)
{
    // the only string deleted
    QList<instrString> strings = { instrString(64) };
    int frets = 12;
    EXPECT_EQ(runStrings(&strings, &frets, [](EditStringData* d) {
        EXPECT_TRUE(d->editString->isEnabled());
        // No click on the table is needed, since the single row is already current.
        QTest::mouseClick(d->deleteString, Qt::LeftButton);
        EXPECT_EQ(d->stringList->rowCount(), 0);
        EXPECT_FALSE(d->editString->isEnabled());
        EXPECT_FALSE(d->deleteString->isEnabled());
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    }), QDialog::Accepted);
    // The emptied list is also the starting point of the next run, so the order of the two runs
    // matters.
    EXPECT_TRUE(strings.isEmpty());

    // an instrument without strings: a new one enables them and is the only string
    EXPECT_EQ(runStrings(&strings, &frets, [](EditStringData* d) {
        EXPECT_FALSE(d->editString->isEnabled());
        EXPECT_FALSE(d->deleteString->isEnabled());
        // With no rows there is no current one either, and the picked 62 becomes row 0. Both
        // buttons must react at once, while the editor is still open.
        QTest::mouseClick(d->newString, Qt::LeftButton);
        EXPECT_TRUE(d->editString->isEnabled());
        EXPECT_TRUE(d->deleteString->isEnabled());
        clickButton(d->buttonBox, QDialogButtonBox::Ok);
    }, { pick(62) }), QDialog::Accepted);
    EXPECT_EQ(pitches(strings), std::vector<int>({ 62 }));
}

}  // namespace tst_pitchandstrings
