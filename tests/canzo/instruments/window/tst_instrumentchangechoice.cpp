// An instrument change of a long flute score given its instrument in the
// chooser of its context menu: the new instrument's clef and written key
// come with it in the same undo step, and the score keeps them when saved
// and reopened.

#include <gtest/gtest.h>

#include <algorithm>

#include <QTreeWidgetItemIterator>

#include "signatures/clef.h"
#include "instruments/instrument.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/selectinstrument.h"
#include "signatures/keysig.h"
#include "model/part.h"
#include "model/staff.h"
#include "file/xmlreader.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_instrumentchangechoice {

using namespace Cv;
using namespace CvTest;

// The four templates differ in one thing each that the test needs: the clarinet transposes, the
// bassoon has an F clef, and the flute and oboe give neither clef nor transposition. The ids are
// what searchTemplate() is asked for, so a renamed id must change in the cases too.
const char* choiceList()
{
    return R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <InstrumentGroup id="winds" name="Winds">
    <Instrument id="flute"><trackName>Flute</trackName><longName>Flute</longName><shortName>Fl.</shortName>
      <genre>common</genre></Instrument>
    <Instrument id="oboe"><trackName>Oboe</trackName><longName>Oboe</longName><shortName>Ob.</shortName>
      <genre>common</genre></Instrument>
    <Instrument id="bb-clarinet"><trackName>Clarinet in B♭</trackName><longName>Clarinet in B♭</longName>
      <shortName>Cl.</shortName><transposeDiatonic>-1</transposeDiatonic><transposeChromatic>-2</transposeChromatic>
      <genre>common</genre></Instrument>
    <Instrument id="bassoon"><trackName>Bassoon</trackName><longName>Bassoon</longName><shortName>Bsn.</shortName>
      <clef>F</clef><genre>common</genre></Instrument>
  </InstrumentGroup>
</cantoVia>)";
}

// Swaps the global template list for the short one above while a test runs, and opens a one-staff
// score whose part the tests change in mid-score.
class InstrumentChangeChoice : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // Read after the base set-up and before the list is cleared, so it tells whether there
        // were templates that TearDown() has to bring back.
        hadTemplates = !instrumentGroups().isEmpty();
        clearInstrumentTemplates();
        XmlReader list { QByteArray(choiceList()) };
        ASSERT_TRUE(loadInstrumentTemplates(list));
        LongScore spec;
        spec.staves = 1;
        // One sharp, the concert G major that the cases' written keys are worked out from.
        spec.startKey = 1;
        spec.longName = "Flute";
        spec.shortName = "Fl.";
        ASSERT_TRUE(open(spec));
    }
    void TearDown() override
    {
        ViewRoad::TearDown();
        clearInstrumentTemplates();
        if (hadTemplates) {
            // Loads the built-in list again from the resources. A different list loaded before the
            // test is not brought back.
            loadInstrumentTemplates(":/data/instruments.xml");
        }
    }
    // An instrument change on the first beat of measure n, as the palette
    // adds one: the part's own instrument.
    InstrumentChange* addChange(int n)
    {
        Segment* seg = cr(n, 0)->segment();
        score->startCmd();
        // Copies the instrument in force at that tick, so adding the element brings no new clef or
        // transposition before something is chosen.
        auto ic = new InstrumentChange(*score->parts().front()->instrument(seg->tick()), score);
        ic->setTrack(0);
        ic->setParent(seg);
        // The addition is a command of its own and thus an undo step apart from the later choice.
        // The test relies on this when it undoes twice.
        score->undoAddElement(ic);
        score->endCmd();
        return ic;
    }
    // Chooses the template in the chooser the change's context menu opens.
    void choose(InstrumentChange* ic, const QString& id)
    {
        const InstrumentTemplate* t = searchTemplate(id);
        ASSERT_NE(t, nullptr);
        // The script has to exist before the popup runs, because the chooser is modal and is
        // answered from inside runPopup(). A failing ASSERT in the lambda leaves the lambda only,
        // without accepting the dialog.
        ModalScript script({ [t](QWidget* w) {
            auto d = qobject_cast<SelectInstrument*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            QTreeWidgetItem* row = nullptr;
            for (QTreeWidgetItemIterator i(d->instrumentList); *i; ++i) {
                auto item = static_cast<InstrumentTemplateListItem*>(*i);
                // Rows are matched by template pointer. Since t is not null, rows that carry no
                // template can't match.
                row = item->instrumentTemplate() == t ? item : row;
            }
            ASSERT_NE(row, nullptr);
            d->instrumentList->setCurrentItem(row);
            d->accept();
        } });
        runPopup([&]() { view->objectPopup(QPoint(100, 100), ic); }, "ch-instr");
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // The clef made for an instrument change at the start of measure n: at
    // the end of the measure before.
    static Clef* changeClef(const Measure* before)
    {
        // Null when there is no clef segment at that tick, and also when the segment has nothing
        // on the first track.
        Segment* s = before->findSegment(SegmentType::Clef, before->endTick());
        Element* e = s ? s->element(0) : nullptr;
        return e && e->type() == ElementType::CLEF ? static_cast<Clef*>(e) : nullptr;
    }
    static KeySig* changeKey(const Measure* m)
    {
        // Unlike the clef, the key signature is looked for in the changed measure itself, at its
        // first tick.
        Segment* s = m->findSegment(SegmentType::KeySig, m->tick());
        Element* e = s ? s->element(0) : nullptr;
        return e && e->type() == ElementType::KEY_SIG ? static_cast<KeySig*>(e) : nullptr;
    }

    bool hadTemplates = false;
};

TEST_F(InstrumentChangeChoice, NewClefAndWrittenKeyInOneUndoStep)
{
    // The clarinet sounds two semitones lower than written, so it is written a tone higher:
    // concert G with one sharp becomes A with three. The bassoon and oboe keep G, so they get no
    // key signature of their own.
    const struct {
        const char* id;
        ClefType clef;
        Key key;           // written, for the score's concert G major
        bool keySig;       // a key signature of its own
    } cases[] = {
        { "bb-clarinet", ClefType::G, Key::A, true },
        { "bassoon", ClefType::F, Key::G, false },
        { "oboe", ClefType::G, Key::G, false },
    };
    // The cases share one score. Each ends by undoing both of its steps, so the next finds measure
    // 9 as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        InstrumentChange* ic = addChange(9);
        Staff* staff = score->staff(0);
        const Fraction at = measure(9)->tick();
        // Counted after addChange(), so that the difference is the choice alone.
        const int steps = score->undoStack()->count();
        choose(ic, c.id);
        EXPECT_EQ(score->undoStack()->count(), steps + 1) << "one undo step";
        // Compared with the id of an instrument built from the same template, not with the
        // template's id.
        EXPECT_EQ(ic->instrument()->instrumentId(), Instrument::fromTemplate(searchTemplate(c.id)).instrumentId());
        EXPECT_EQ(staff->clef(at), c.clef);
        EXPECT_EQ(staff->clef(measure(8)->tick()), ClefType::G) << "the measures before keep theirs";
        EXPECT_EQ(staff->keySigEvent(at).key(), c.key);
        EXPECT_EQ(staff->keySigEvent(measure(8)->tick()).key(), Key::G);
        Clef* clef = changeClef(measure(8));
        // A clef element is expected just where the clef differs from the flute's G, so for the
        // bassoon alone.
        EXPECT_EQ(clef != nullptr, c.clef != ClefType::G);
        if (clef) {
            EXPECT_TRUE(clef->forInstrumentChange());
            EXPECT_TRUE(clef->small());
        }
        KeySig* key = changeKey(measure(9));
        EXPECT_EQ(key != nullptr, c.keySig);
        if (key) {
            EXPECT_TRUE(key->forInstrumentChange());
        }

        // Saved while the chosen instrument is still in place; the undo steps come afterwards.
        MasterScore* back = reopen(QString("%1.cvcx").arg(c.id));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->staff(0)->clef(at), c.clef);
        EXPECT_EQ(back->staff(0)->keySigEvent(at).key(), c.key);

        // undo takes instrument, clef and key back together, with the change
        window->undoRedo(true);
        EXPECT_EQ(staff->clef(at), ClefType::G);
        EXPECT_EQ(staff->keySigEvent(at).key(), Key::G);
        EXPECT_EQ(changeClef(measure(8)), nullptr);
        EXPECT_EQ(changeKey(measure(9)), nullptr);
        // An empty interval means no transposition, which matters for the clarinet, whose interval
        // must be gone.
        EXPECT_EQ(score->parts().front()->instrument(at)->transpose(), Interval());
        window->undoRedo(true);
        const auto& notes = cr(9, 0)->segment()->annotations();
        // The pointer is compared but not followed, as the element is no longer in the score.
        ASSERT_EQ(std::find(notes.begin(), notes.end(), ic), notes.end()) << "the change itself is undone too";
    }
}

}  // namespace tst_instrumentchangechoice
