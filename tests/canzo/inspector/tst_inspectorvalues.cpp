// Values between the elements and the inspector's widgets: engine units
// and staff spaces or millimetres, beats per second and per minute, lists
// and text, verses counted from 0 and from 1, combo boxes by item data or
// index, and sizes that differ by rounding only.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "frames/box.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "inspector/inspector.h"
#include "inspector/offsetselect.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/volta.h"
#include "canzo/windowtest.h"
#include "rowpanel.h"

namespace tst_inspectorvalues {

using namespace Cv;
using namespace CvTest;

// A title frame, then a tempo text, a staff text and a verse on the first
// beat, and a volta of endings 1 and 2 over measures 2 and 3.
QString valuesScoreXml()
{
    // One plain quarter. The first measure has its own chord with the verse and needs three more
    // to fill 4/4; the others take four. The volta starts in measure 2 and its end is written in
    // measure 4, two measures on, so that it covers 2 and 3.
    const QString q = "<Chord><durationType>quarter</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
           "<Division>480</Division>\n"
           "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType></Staff>"
           "<trackName>Flute</trackName><Instrument><longName>Flute</longName><trackName>Flute</trackName>"
           "<Channel><program value=\"73\"/></Channel></Instrument></Part>\n<Staff id=\"1\">"
           "<VBox><height>10</height><Text><style>Title</style><text>Values</text></Text></VBox>"
           "<Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
           "<Tempo><tempo>2</tempo><text>Allegro</text></Tempo><StaffText><text>dolce</text></StaffText>"
           "<Chord><durationType>quarter</durationType><Lyrics><text>la</text></Lyrics>"
           "<Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>"
           + q.repeated(3) + "</voice></Measure>"
           "<Measure><voice><Spanner type=\"Volta\"><Volta><endings>1, 2</endings></Volta><next><location>"
           "<measures>2</measures></location></next></Spanner>" + q.repeated(4) + "</voice></Measure>"
           "<Measure><voice>" + q.repeated(4) + "</voice></Measure>"
           "<Measure><voice><Spanner type=\"Volta\"><prev><location><measures>-2</measures></location></prev>"
           "</Spanner>" + q.repeated(4) + "</voice></Measure>"
           "</Staff>\n</Score>\n</cantoVia>\n";
}

// Opens the score above and keeps pointers to its elements for the tests. A test stores a value
// with set(), selects the elements, then builds a RowPanel that ties property ids to plain
// widgets; setElement() fills the widgets from the selection, and type() edits them so that the
// element's property can be read back.
class InspectorValues : public WindowTest
{
protected:
    // A fatal failure here keeps the test body from running, so the tests use the six pointers
    // without checking them again.
    void SetUp() override
    {
        WindowTest::SetUp();
        score = openWritten("values.cvcx", valuesScoreXml());
        ASSERT_NE(score, nullptr);
        // A fixed spatium of 25 units keeps the expected numbers round: 50 units are 2 staff
        // spaces.
        score->style().set(Sid::spatium, 25.0);
        Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
        for (Element* e : s->annotations()) {
            if (e->type() == ElementType::TEMPO) {
                tempo = e;
            } else if (e->type() == ElementType::STAFF_TEXT) {
                staffText = e;
            }
        }
        auto c = static_cast<Chord*>(s->element(0));
        lyrics = c->lyrics().front();
        // The title frame stands before the first measure, so first() returns the frame where
        // firstMeasure() passes over it.
        frame = score->first();
        title = static_cast<Box*>(frame)->el().front();
        for (const auto& i : score->spannerMap().map()) {
            if (i.second->type() == ElementType::VOLTA) {
                // The segment is kept rather than the volta, as it is the segment that gets
                // selected; the tests look up who holds the property through propertyDelegate().
                voltaSegment = i.second->spannerSegments().front();
            }
        }
        for (Element* e : { tempo, staffText, lyrics, frame, title, voltaSegment }) {
            ASSERT_NE(e, nullptr);
        }
    }
    // The order of els matters, since the first element decides the unit of the offset. The old
    // selection is cleared because ADD would extend it, and the dock is updated last so that it
    // sees the finished selection.
    void select(const std::vector<Element*>& els)
    {
        score->deselectAll();
        for (Element* e : els) {
            score->select(e, SelectType::ADD, 0);
        }
        dock.update(score);
    }
    // The change goes through a command of its own, as an edit made by the user would.
    void set(Element* e, Pid pid, const QVariant& v)
    {
        score->startCmd();
        e->undoChangeProperty(pid, v);
        score->endCmd();
    }
    // A value typed into a spin box or line edit, as the user types it.
    static void type(QWidget* w, const QString& text)
    {
        if (auto sb = qobject_cast<QAbstractSpinBox*>(w)) {
            sb->selectAll();
        } else if (auto le = qobject_cast<QLineEdit*>(w)) {
            le->selectAll();
        }
        if (text.isEmpty()) {
            // Typing an empty string would send no key at all, so the selected text is deleted
            // with a key press instead.
            QTest::keyClick(w, Qt::Key_Delete);
        } else {
            QTest::keyClicks(w, text);
        }
        // a number is taken once committed
        if (qobject_cast<QAbstractSpinBox*>(w)) {
            // Line edits get no Return: what they hold must reach the element through the typing
            // itself.
            QTest::keyClick(w, Qt::Key_Return);
        }
    }

    Inspector dock;
    MasterScore* score = nullptr;
    Element* tempo = nullptr;
    Element* staffText = nullptr;
    Element* lyrics = nullptr;
    Element* frame = nullptr;
    Element* title = nullptr;
    Element* voltaSegment = nullptr;
};

TEST_F(InspectorValues, NumbersAreShownInTheUnitsTheUserEditsAndStoredInTheElementsUnits)
{
    struct Case {
        const char* name;
        Element* e;
        Pid pid;
        QVariant stored;
        QWidget* widget;
        QVariant shown;   // as the widget's value, text or index
        QString typed;
        QVariant storedAfter;
    };
    // The range is widened because a QDoubleSpinBox stops at 99.99 by default, which would cut off
    // the 120 beats per minute.
    auto spin = []() {
        auto s = new QDoubleSpinBox;
        s->setRange(-1000, 1000);
        return s;
    };
    auto intSpin = []() {
        auto s = new QSpinBox;
        s->setRange(0, 100);
        return s;
    };
    auto none = QVariant::fromValue(QList<int>());
    // The expected numbers, with a spatium of 25: 50 / 25 shows 2, and 3 typed stores 3 * 25 = 75.
    // 2 beats a second show as 2 * 60 = 120, and 90 typed stores 90 / 60 = 1.5. The empty piece in
    // "1,,3" is dropped, and an empty text gives an empty list. Verse 0 shows as 1, so 3 typed
    // stores 2.
    const Case cases[] = {
        { "a gap of 50 units", frame, Pid::TOP_GAP, 50.0, spin(), 2.0, "3", 75.0 },
        { "a tempo of 2 beats a second", tempo, Pid::TEMPO, 2.0, spin(), 120.0, "90", 1.5 },
        { "the endings 1 and 2", voltaSegment, Pid::ENDINGS, QVariant::fromValue(QList<int>({ 1, 2 })),
          new QLineEdit, "1, 2", "1,,3", QVariant::fromValue(QList<int>({ 1, 3 })) },
        { "no endings", voltaSegment, Pid::ENDINGS, QVariant::fromValue(QList<int>({ 4 })), new QLineEdit, "4", "",
          none },
        { "verse 0", lyrics, Pid::VERSE, 0, intSpin(), 1, "3", 2 },
    };
    for (const Case& c : cases) {
        // The value must be stored before the panel is filled, as setElement() reads it from the
        // element.
        SCOPED_TRACE(c.name);
        set(c.e, c.pid, c.stored);
        select({ c.e });
        RowPanel p(&dock, { { c.pid, c.widget } });
        p.setElement();
        if (auto le = qobject_cast<QLineEdit*>(c.widget)) {
            EXPECT_EQ(le->text(), c.shown.toString());
        } else {
            // Reading "value" as a property serves both the integer and the double spin box.
            EXPECT_DOUBLE_EQ(c.widget->property("value").toDouble(), c.shown.toDouble());
        }
        type(c.widget, c.typed);
        // A property may be held by another element than the selected one, as a segment can leave
        // it to its spanner. The result is read from that delegate, or from the element itself
        // where there is none.
        Element* holder = c.e->propertyDelegate(c.pid) ? c.e->propertyDelegate(c.pid) : c.e;
        // A list has no meaningful conversion to double, so the endings are compared as lists.
        if (c.pid == Pid::ENDINGS) {
            EXPECT_EQ(holder->getProperty(c.pid).value<QList<int>>(), c.storedAfter.value<QList<int>>());
        } else {
            EXPECT_DOUBLE_EQ(holder->getProperty(c.pid).toDouble(), c.storedAfter.toDouble());
        }
    }
}

TEST_F(InspectorValues, AnOffsetShowsInStaffSpacesOrMillimetresAsTheFirstElementIsMeasured)
{
    // The cases below rest on these two elements being measured in different units.
    ASSERT_TRUE(staffText->offsetIsSpatiumDependent());
    ASSERT_FALSE(title->offsetIsSpatiumDependent()) << "a title is measured in millimetres";
    set(staffText, Pid::OFFSET, QPointF(25.0, 50.0));
    set(title, Pid::OFFSET, QPointF(DPMM, 2.0 * DPMM));
    // Both elements show (1, 2) in their own unit: 25 / 25 and 50 / 25 staff spaces for the staff
    // text, 1 and 2 millimetres for the title. In the mixed selections the numbers thus follow the
    // first element, and the suffix tells which unit was taken.
    const struct {
        const char* name;
        std::vector<Element*> selection;
        QPointF shown;
        const char* suffix;
    } cases[] = {
        { "staff spaces", { staffText }, QPointF(1.0, 2.0), "sp" },
        { "millimetres", { title }, QPointF(1.0, 2.0), "mm" },
        { "the title first: millimetres", { title, staffText }, QPointF(1.0, 2.0), "mm" },
        { "the staff text first: staff spaces", { staffText, title }, QPointF(1.0, 2.0), "sp" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selection);
        // No rows are needed, because the offset editor belongs to the element form that the panel
        // brings along.
        RowPanel p(&dock, {});
        p.setElement();
        const OffsetSelect* o = p.elementForm().offset;
        EXPECT_NEAR(o->offset().x(), c.shown.x(), 1e-9);
        EXPECT_NEAR(o->offset().y(), c.shown.y(), 1e-9);
        EXPECT_EQ(o->xVal->suffix(), c.suffix);
    }
    // typed with the title first, both get millimetres
    select({ title, staffText });
    RowPanel p(&dock, {});
    p.setElement();
    // The shown unit holds for the whole selection: the staff text also gets 3 * DPMM, not the 3 *
    // 25 = 75 units that 3 staff spaces would be.
    type(p.elementForm().offset->xVal, "3");
    EXPECT_NEAR(title->offset().x(), 3.0 * DPMM, 1e-9);
    EXPECT_NEAR(staffText->offset().x(), 3.0 * DPMM, 1e-9);
}

TEST_F(InspectorValues, ComboBoxesChooseByItemDataElseByIndex)
{
    set(staffText, Pid::Z, 200);
    select({ staffText });
    // The data are out of step with the indexes on purpose of the check: 200 sits at index 0 and
    // 100 at index 2, so storing an index instead of the data would show.
    auto withData = new QComboBox;
    withData->addItem("high", 200);
    withData->addItem("low", 0);
    withData->addItem("middle", 100);
    auto plain = new QComboBox;
    plain->addItems({ "0", "1", "2" });
    {
        // The block ends this panel's life before the property is changed for the next one.
        RowPanel p(&dock, { { Pid::Z, withData } });
        p.setElement();
        EXPECT_EQ(withData->currentIndex(), 0);
        withData->setCurrentIndex(2);
        EXPECT_EQ(staffText->z(), 100) << "the item's data is stored";
    }
    set(staffText, Pid::Z, 1);
    {
        // These items carry no data, so the value 1 selects index 1, and choosing index 2 stores
        // 2.
        RowPanel p(&dock, { { Pid::Z, plain } });
        p.setElement();
        EXPECT_EQ(plain->currentIndex(), 1);
        plain->setCurrentIndex(2);
        EXPECT_EQ(staffText->z(), 2) << "the index is stored";
    }
}

TEST_F(InspectorValues, SizesThatDifferByRoundingOnlyCompareEqual)
{
    select({ staffText });
    RowPanel p(&dock, {});
    // The comparison is called directly, so the row needs its property id but no widgets.
    const InspectorItem size { Pid::SIZE, 0, nullptr, nullptr };
    const QSizeF s(10.0, 20.0);
    // A relative difference of 1e-13 counts as rounding, one of 1e-9 as a real change; width and
    // height are each tried.
    EXPECT_TRUE(p.compareValues(size, s, QSizeF(10.0 * (1.0 + 1e-13), 20.0)));
    EXPECT_TRUE(p.compareValues(size, s, QSizeF(10.0, 20.0 * (1.0 - 1e-13))));
    EXPECT_FALSE(p.compareValues(size, s, QSizeF(10.0 * (1.0 + 1e-9), 20.0)));
    // Swapped sides keep the same area, yet the sizes differ: width is compared with width and
    // height with height.
    EXPECT_FALSE(p.compareValues(size, s, QSizeF(20.0, 10.0)));
}

}  // namespace tst_inspectorvalues
