// The select-similar dialogs run by the "select-dialog" command on a
// laid-out score of 40 measures: their criteria and actions as the user
// sees them, and what each ticked criterion selects.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "appglobals.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "selection/selectdialog.h"
#include "edit/selection.h"
#include "selection/selectnotedialog.h"
#include "shortcut.h"
#include "model/system.h"
#include "canzo/windowtest.h"

namespace tst_selectdialogs {

using namespace Cv;
using namespace CvTest;

// The tests address measures up to 30 by number and need the last measure to be on another system
// than the first, so a much smaller count would break them.
constexpr int measureCount = 40;

// One part of two staves. Staff 1: chords on beats 1-3 and a quarter rest
// on beat 4, except measure 10: two chords and a half rest. Staff 2: four
// chords, except a quarter rest on beat 1 of measure 20.
QString selectScoreXml()
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name>"
                "</StaffType></Staff><Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                "<defaultClef>F</defaultClef></Staff><trackName>Piano</trackName><Instrument><longName>Piano</longName>"
                "<trackName>Piano</trackName><Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    auto chord = [](int pitch) {
        // The table is indexed by the pitch within the octave: 72 % 12 = 0 gives 14 and 74 % 12 =
        // 2 gives 16, the value that the note name test below expects.
        static const int tpcOfPitchClass[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 22, 17, 12, 19 };
        return QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>%2</tpc></Note></Chord>")
            .arg(pitch)
            .arg(tpcOfPitchClass[pitch % 12]);
    };
    const QString rest = "<Rest><durationType>quarter</durationType></Rest>";
    for (int st = 1; st <= 2; ++st) {
        s += QString("<Staff id=\"%1\">").arg(st);
        for (int m = 1; m <= measureCount; ++m) {
            s += "<Measure><voice>";
            if (m == 1) {
                s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            }
            // The two base pitches keep the staves apart: staff 1 has only 72 and 74, staff 2 only
            // 48 and 52, so a search by pitch never crosses over.
            const int pitch = st == 1 ? 72 : 48;
            if (st == 1 && m == 10) {
                // This is the only half rest in the score. Two quarters and a half fill the 4/4
                // measure, and the rest starts on beat 3 rather than 4.
                s += chord(pitch) + chord(pitch) + "<Rest><durationType>half</durationType></Rest>";
            } else if (st == 1) {
                s += chord(pitch) + chord(pitch + 2) + chord(pitch) + rest;
            } else if (m == 20) {
                // This is the only rest on staff 2. It gives the criteria for staff, beat and
                // range something to leave out.
                s += rest + chord(pitch) + chord(pitch) + chord(pitch);
            } else {
                s += chord(pitch) + chord(pitch) + chord(pitch + 4) + chord(pitch);
            }
            s += "</voice></Measure>";
        }
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

// Each search follows one pattern: a starting element is selected, a scripted step ticks criteria
// and accepts the dialog, and the resulting selection is compared with elements found by walking
// the score directly.
class SelectDialogs : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("select.cvcx", selectScoreXml());
        ASSERT_NE(score, nullptr);
    }
    // Measures count from 1, as in the score text. A number past the end gives null, and at() uses
    // the result unchecked, so its callers must stay within measureCount.
    Measure* measure(int n) const
    {
        Measure* m = score->firstMeasure();
        for (int i = 1; i < n && m; ++i) {
            m = m->nextMeasure();
        }
        return m;
    }
    // Chord or rest b (from 0) of measure m on the staff; a chord's note.
    Element* at(int m, int b, int staff = 0) const
    {
        int k = 0;
        for (Segment* s = measure(m)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            // The first voice of the staff is read. A segment may hold an element for the other
            // staff only; k then stays as it is. In measure 10, at(10, 2) is therefore the half
            // rest, and there is no element 3 on staff 1.
            Element* e = s->element(staff * VOICES);
            if (e && k++ == b) {
                // A chord is replaced by its top note, which here is its single note, because the
                // selection and the note dialog work on notes rather than chords.
                return e->type() == ElementType::CHORD ? static_cast<Chord*>(e)->upNote() : e;
            }
        }
        return nullptr;
    }
    // Opens the dialog for e through the command; the step answers it.
    void runDialog(Element* e, ModalScript::Step step)
    {
        // The element becomes a single selection first, which drops any range. A test that needs a
        // range calls selectElementDialog() itself instead of using this helper.
        score->select(e, SelectType::SINGLE, 0);
        ModalScript script({ std::move(step) });
        getAction("select-dialog")->trigger();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // Ticks the named boxes, chooses the action and presses OK.
    static ModalScript::Step tick(const QStringList& boxes, const char* action = "replace")
    {
        // The lambda runs after tick() has returned, so the list of boxes is captured by value; a
        // reference would point to a destroyed argument.
        return [boxes, action](QWidget* w) {
            auto d = qobject_cast<QDialog*>(w);
            ASSERT_NE(d, nullptr);
            for (const QString& b : boxes) {
                auto box = d->findChild<QCheckBox*>(b);
                ASSERT_NE(box, nullptr) << qPrintable(b);
                // setChecked() also works on a disabled box, so without this check a criterion
                // that the user couldn't tick would go unnoticed.
                EXPECT_TRUE(box->isEnabled()) << qPrintable(b);
                box->setChecked(true);
            }
            d->findChild<QRadioButton*>(action)->setChecked(true);
            d->accept();
        };
    }
    std::vector<Element*> selected() const
    {
        // The elements are copied into a vector that the tests can sort without changing the
        // selection itself.
        const QList<Element*>& l = score->selection().elements();
        return std::vector<Element*>(l.begin(), l.end());
    }
    // The rests of the score passing the test, in score order.
    std::vector<Element*> restsWhere(const std::function<bool(Rest*)>& keep) const
    {
        std::vector<Element*> r;
        // The walk goes through staff 1 completely before staff 2, in the first voice only. The
        // tests sort both lists before comparing, so this order doesn't affect them.
        for (int st = 0; st < 2; ++st) {
            for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                    Element* e = s->element(st * VOICES);
                    if (e && e->type() == ElementType::REST && keep(static_cast<Rest*>(e))) {
                        r.push_back(e);
                    }
                }
            }
        }
        return r;
    }

    MasterScore* score = nullptr;
};

TEST_F(SelectDialogs, TheFormsCriteriaAndActions)
{
    EXPECT_EQ(getAction("select-dialog")->text(), "All Similar Elements with More Options");
    EXPECT_EQ(Shortcut::getShortcut("select-dialog")->descr(), "Select all similar elements with more options");

    struct Box {
        const char* name;
        const char* text;
    };
    const Box elementBoxes[] = {
        { "sameSubtype", "Same subtype:" }, { "sameStaff", "Same staff" },       { "inSelection", "In selection" },
        { "sameVoice", "Same voice" },      { "sameSystem", "Same system" },     { "sameDuration", "Same duration" },
        { "sameBeat", "Same beat" },        { "sameMeasure", "Same measure" },
    };
    const Box noteBoxes[] = {
        { "sameNotehead", "Same notehead:" },   { "samePitch", "Same pitch:" },
        { "sameString", "Same string:" },       { "sameType", "Same type:" },
        { "sameDurationType", "Same note type:" }, { "sameDurationTicks", "Same duration:" },
        { "sameName", "Same note name:" },      { "sameStaff", "Same staff" },
        { "inSelection", "In selection" },      { "sameVoice", "Same voice" },
        { "sameSystem", "Same system" },        { "sameBeat", "Same beat" },
        { "sameMeasure", "Same measure" },
    };
    const Box actions[] = { { "replace", "Replace selection" },
                            { "add", "Add to selection" },
                            { "fromSelection", "Search in selection" },
                            { "subtract", "Subtract from selection" } };
    // Holds what the two dialogs have in common, so the element form and the note form are tested
    // against the same actions and defaults. A failed ASSERT in it leaves only the lambda, and the
    // calling step goes on.
    auto check = [&](QDialog* d, const char* title, const Box* boxes, size_t count) {
        EXPECT_EQ(d->windowTitle(), title);
        EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
        for (size_t i = 0; i < count; ++i) {
            auto box = d->findChild<QCheckBox*>(boxes[i].name);
            ASSERT_NE(box, nullptr) << boxes[i].name;
            EXPECT_EQ(box->text(), boxes[i].text);
            EXPECT_FALSE(box->isChecked()) << boxes[i].name;
        }
        for (const Box& a : actions) {
            auto r = d->findChild<QRadioButton*>(a.name);
            ASSERT_NE(r, nullptr) << a.name;
            EXPECT_EQ(r->text(), a.text);
        }
        EXPECT_TRUE(d->findChild<QRadioButton*>("replace")->isChecked());
        EXPECT_FALSE(d->findChild<QRadioButton*>("fromSelection")->isEnabled());
        // no range selection
        EXPECT_FALSE(d->findChild<QCheckBox*>("inSelection")->isEnabled());
    };

    // Element 3 of measure 3 is the quarter rest on beat 4. The step ends with reject(), which
    // closes the dialog so that the command can return.
    runDialog(at(3, 3), [&](QWidget* w) {
        auto d = qobject_cast<SelectDialog*>(w);
        ASSERT_NE(d, nullptr);
        check(d, "Select", elementBoxes, std::size(elementBoxes));
        EXPECT_EQ(d->findChild<QLineEdit*>("type")->text(), "Rest");
        EXPECT_TRUE(d->findChild<QLineEdit*>("type")->isReadOnly());
        // a rest has no subtype, but a duration
        EXPECT_FALSE(d->findChild<QCheckBox*>("sameSubtype")->isEnabled());
        EXPECT_FALSE(d->findChild<QLineEdit*>("subtype")->isEnabled());
        EXPECT_TRUE(d->findChild<QCheckBox*>("sameDuration")->isEnabled());
        d->reject();
    });
    // A clef is the opposite case to the rest above: it has a subtype to compare but no duration.
    Element* clef = measure(1)->first(SegmentType::HeaderClef)->element(0);
    ASSERT_NE(clef, nullptr);
    runDialog(clef, [&](QWidget* w) {
        auto d = qobject_cast<SelectDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->findChild<QCheckBox*>("sameSubtype")->isEnabled());
        EXPECT_FALSE(d->findChild<QLineEdit*>("subtype")->text().isEmpty());
        EXPECT_FALSE(d->findChild<QCheckBox*>("sameDuration")->isEnabled());
        d->reject();
    });
    // Starting from a note, the same command opens the note dialog. Element 1 of measure 5 is the
    // second chord, pitch 72 + 2 = 74, hence the name D.
    runDialog(at(5, 1), [&](QWidget* w) {
        auto d = qobject_cast<SelectNoteDialog*>(w);
        ASSERT_NE(d, nullptr);
        check(d, "Select Notes", noteBoxes, std::size(noteBoxes));
        EXPECT_EQ(d->findChild<QLabel*>("durationType")->text(), "Quarter Note");
        EXPECT_EQ(d->findChild<QLabel*>("name")->text(), "D");
        EXPECT_EQ(d->findChild<QLabel*>("pitch")->text(), static_cast<const Note*>(at(5, 1))->tpcUserName(false));
        EXPECT_FALSE(d->findChild<QLabel*>("notehead")->text().isEmpty());
        // a piano has no strings
        EXPECT_TRUE(d->findChild<QCheckBox*>("sameString")->isHidden());
        EXPECT_TRUE(d->findChild<QLabel*>("string")->isHidden());
        d->reject();
    });
}

TEST_F(SelectDialogs, SameDurationOnlyMatchesRestsOfThatDuration)
{
    runDialog(at(3, 3), tick({ "sameDuration" }));
    const std::vector<Element*> quarters =
        restsWhere([](Rest* r) { return r->actualTicks() == Fraction(1, 4); });
    ASSERT_EQ(quarters.size(), size_t(measureCount));   // 39 on staff 1, one on staff 2
    std::vector<Element*> got = selected();
    // Both lists are sorted by address, so the comparison depends on which elements are selected
    // and not on their order in the selection.
    std::sort(got.begin(), got.end());
    std::vector<Element*> want = quarters;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    // The half rest of measure 10 has no equal in the score, so the search has to return just the
    // element it started from.
    runDialog(at(10, 2), tick({ "sameDuration" }));
    EXPECT_EQ(selected(), std::vector<Element*> { at(10, 2) });
}

TEST_F(SelectDialogs, CriteriaNarrowTheRests)
{
    struct Row {
        const char* what;
        QStringList boxes;
        std::function<bool(Rest*)> expected;
    };
    System* firstSystem = measure(1)->system();
    ASSERT_NE(firstSystem, nullptr);
    // If all measures were on one system, "same system" would match every rest and the row would
    // prove nothing.
    ASSERT_NE(measure(measureCount)->system(), firstSystem);
    // The starting element is the beat 4 rest of measure 3 on staff 1. The type alone finds 41
    // rests, the staff 40, the beat 39, as the half rest and the one on staff 2 start elsewhere,
    // and the measure 1.
    const std::vector<Row> rows {
        { "type only", {}, [](Rest*) { return true; } },
        { "same staff", { "sameStaff" }, [](Rest* r) { return r->staffIdx() == 0; } },
        { "same beat", { "sameBeat" }, [](Rest* r) { return r->beat() == Fraction(4, 1); } },
        { "same measure", { "sameMeasure" }, [this](Rest* r) { return r->findMeasure() == measure(3); } },
        { "same system",
          { "sameSystem" },
          [firstSystem](Rest* r) { return r->findMeasure()->system() == firstSystem; } },
    };
    for (const Row& r : rows) {
        runDialog(at(3, 3), tick(r.boxes));
        std::vector<Element*> got = selected();
        std::vector<Element*> want = restsWhere(r.expected);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << r.what;
        // Two empty lists would compare equal, so this makes sure that the row selected something.
        EXPECT_FALSE(got.empty()) << r.what;
    }
}

TEST_F(SelectDialogs, InSelectionScansTheRangeAndSameStaffKeepsTheElementsStaff)
{
    auto selectRange = [this]() {
        // The old selection is cleared first so that it can't take part in the new range. The
        // second call extends the range from measure 1 on the first staff to measure 25 on the
        // second.
        score->deselectAll();
        score->select(measure(1), SelectType::RANGE, 0);
        score->select(measure(25), SelectType::RANGE, 1);
        ASSERT_TRUE(score->selection().isRange());
    };
    // both staves in the range, the element's staff only
    selectRange();
    Element* rest = at(3, 3);
    {
        ModalScript script({ [&](QWidget* w) {
            auto d = qobject_cast<SelectDialog*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->findChild<QCheckBox*>("inSelection")->isEnabled());
            // tick() returns a step, which is called here on the dialog already open. It ticks the
            // boxes and accepts, so the enabled check has to come before it.
            tick({ "sameStaff", "inSelection" })(w);
        } });
        // The dialog is opened directly for the rest, because runDialog() would select that rest
        // alone and the range would be lost.
        window->selectElementDialog(rest);
        EXPECT_EQ(script.answered(), 1);
    }
    std::vector<Element*> got = selected();
    std::vector<Element*> want =
        restsWhere([this](Rest* r) { return r->staffIdx() == 0 && r->findMeasure()->no() < 25; });
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    // no() counts from 0, so measures 1 to 25 are 0 to 24. On staff 1 they hold 24 quarter rests
    // and the half rest of measure 10, 25 in all.
    EXPECT_EQ(want.size(), 25u);
    EXPECT_EQ(got, want);

    // without a staff criterion the range's staves still bound the scan
    selectRange();
    {
        ModalScript script({ tick({ "inSelection" }) });
        window->selectElementDialog(rest);
        EXPECT_EQ(script.answered(), 1);
    }
    got = selected();
    want = restsWhere([this](Rest* r) { return r->findMeasure()->no() < 25; });
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    // The quarter rest of measure 20 on staff 2 now counts as well: 25 + 1 = 26.
    EXPECT_EQ(want.size(), 26u);
    EXPECT_EQ(got, want);

    // nothing matches: replacing leaves nothing selected
    selectRange();
    ModalScript script({ tick({ "inSelection", "sameMeasure" }) });
    // Measure 30 lies outside the range of measures 1 to 25, so no element can meet both criteria
    // at once.
    window->selectElementDialog(at(30, 3));
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(score->selection().elements().isEmpty());
}

TEST_F(SelectDialogs, NoteCriteriaSelectNotes)
{
    struct Row {
        QStringList boxes;
        std::function<bool(Note*)> expected;
    };
    Note* d = static_cast<Note*>(at(5, 1));
    // The starting note is the D on beat 2 of measure 5. Every chord is a quarter, so the third
    // row finds all 3 + 4 = 7 notes of that measure, while the last takes beat 2 from both staves.
    const std::vector<Row> rows {
        { { "samePitch" }, [](Note* n) { return n->pitch() == 74; } },
        { { "sameName", "sameStaff" }, [](Note* n) { return n->tpc() == 16 && n->staffIdx() == 0; } },
        { { "sameDurationType", "sameMeasure" }, [d](Note* n) { return n->findMeasure() == d->findMeasure(); } },
        { { "sameBeat", "sameSystem" },
          [d](Note* n) { return n->beat() == d->beat() && n->findMeasure()->system() == d->findMeasure()->system(); } },
    };
    for (const Row& r : rows) {
        runDialog(d, tick(r.boxes));
        std::vector<Element*> want;
        for (int st = 0; st < 2; ++st) {
            for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
                for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                    Element* e = s->element(st * VOICES);
                    if (e && e->type() == ElementType::CHORD && r.expected(static_cast<Chord*>(e)->upNote())) {
                        want.push_back(static_cast<Chord*>(e)->upNote());
                    }
                }
            }
        }
        std::vector<Element*> got = selected();
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << qPrintable(r.boxes.join(","));
        // The starting note always matches itself, so at least two results show that the search
        // found other notes too.
        EXPECT_GE(got.size(), 2u) << qPrintable(r.boxes.join(","));
    }
}

}  // namespace tst_selectdialogs
