/*
 * Exercises the process-wide list of score orders, from parsing XML to ranking instruments. For
 * each test the fixture loads a small set of instrument templates and two orders into that list,
 * then hands both orders to the test as pointers. The tests look orders up by id and name, clone
 * them, add the clones back and check positions relative to the fixture's own orders, since the
 * list's absolute size depends on what ran before. Ranking joins the two inputs: the order
 * supplies the group, the templates supply the position within it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "instruments/instrumenttemplate.h"
#include "model/scoreorder.h"
#include "file/xmlreader.h"

namespace tst_scoreorder {

// The sequence matters: an instrument's place here, counted from 0, is the second part of its
// index. Flute is 0, clarinet 1, violin 2 and piano 3. Harp has a family that the orders below
// don't list, and theremin has none.
const char* instrumentList = R"(<cantoVia>
  <Instrument id="flute"><family>flutes</family></Instrument>
  <Instrument id="clarinet"><family>clarinets</family></Instrument>
  <Instrument id="violin"><family>violins</family></Instrument>
  <Instrument id="piano"><family>pianos</family></Instrument>
  <Instrument id="harp"><family>harps</family></Instrument>
  <Instrument id="theremin"/>
</cantoVia>)";

// The global list keeps every order for the rest of the run: each test loads
// orders of its own, their ids and names ending in the test's number (%1),
// unlike the shipped orders and those of the other tests in the process.
const char* orderList = R"(<cantoVia>
  <Order id="test.orchestral.%1">
    <name>Test Orchestral %1</name>
    <multiplier>100</multiplier>
    <instrument id="piano"><family>keyboards</family></instrument>
    <soloists/>
    <section id="woodwinds"><family>flutes</family><family>clarinets</family></section>
    <section id="strings"><family>violins</family><unsorted/><oddity/></section>
    <family>keyboards</family>
  </Order>
  <Bogus><Order id="test.hidden.%1"/></Bogus>
  <Order id="test.band.%1"><name>Band %1</name></Order>
</cantoVia>)";

class ScoreOrders : public ::testing::Test
{
protected:
    // The assertions are fatal, and GoogleTest skips a test's body after a fatal failure in
    // SetUp(), so tests can use both pointers without checking for null.
    void SetUp() override
    {
        // GoogleTest builds a new fixture object for each test, so the counter has to be static; a
        // plain member would start over and two tests would share ids.
        static int tests = 0;
        _number = ++tests;
        // the templates of this suite alone, whatever an earlier suite left
        Cv::clearInstrumentTemplates();
        // Braces keep this a variable; with parentheses the line would declare a function taking a
        // QByteArray.
        Cv::XmlReader t { QByteArray(instrumentList) };
        ASSERT_TRUE(Cv::loadInstrumentTemplates(t));
        ASSERT_TRUE(load());
        orchestral = Cv::scoreOrders.findById(ownId("test.orchestral"));
        band = Cv::scoreOrders.findById(ownId("test.band"));
        ASSERT_NE(orchestral, nullptr);
        ASSERT_NE(band, nullptr);
    }
    // Only the templates are cleared. The orders stay in the list, so a test must undo any change
    // that would disturb later lookups.
    void TearDown() override { Cv::clearInstrumentTemplates(); }

    // An id and a display name of this test's own: "x.7" and "x 7".
    QString ownId(const char* x) const { return QString("%1.%2").arg(QLatin1String(x)).arg(_number); }
    // The result has to match the <name> texts in orderList, where the number follows a space
    // instead of a dot.
    QString ownName(const char* x) const { return QString("%1 %2").arg(QLatin1String(x)).arg(_number); }

    // The number stays the same within a test, so a second call loads the same ids again. The
    // reloading test depends on this.
    bool load() const
    {
        // One arg() call is enough because QString replaces every occurrence of the
        // lowest-numbered marker.
        Cv::XmlReader e { QString(orderList).arg(_number).toUtf8() };
        return Cv::loadScoreOrders(e);
    }
    // Tells an order from its customized copies, which share its id, so both have to be counted
    // apart.
    static int countId(const QString& id, bool customized)
    {
        int n = 0;
        for (int i = 0; i < Cv::scoreOrders.size(); ++i) {
            // The comparison is a bool and adds 1 for a match, 0 otherwise.
            n += Cv::scoreOrders[i]->getId() == id && Cv::scoreOrders[i]->isCustomized() == customized;
        }
        return n;
    }

    // Both point at orders held by the global list; the fixture doesn't delete them.
    Cv::ScoreOrder* orchestral = nullptr;
    Cv::ScoreOrder* band = nullptr;

private:
    int _number = 0;
};

TEST_F(ScoreOrders, ListHoldsTheCustomOrderAndTheFileOrdersInFileOrder)
{
    const Cv::ScoreOrder* custom = Cv::scoreOrders.customOrder();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(custom), 0);
    EXPECT_EQ(custom->getId(), "<custom>");
    EXPECT_TRUE(custom->isCustom());
    // Orders loaded from one file are appended next to each other in file order. The unknown tag
    // between these two leaves no gap.
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(band), Cv::scoreOrders.getScoreOrderIndex(orchestral) + 1);
    // an order nested in an unknown tag is skipped with it
    EXPECT_EQ(Cv::scoreOrders.findById(ownId("test.hidden")), nullptr);
    EXPECT_EQ(Cv::scoreOrders.findById("nope"), nullptr);
    Cv::ScoreOrder absent("x");
    // An order that isn't in the list also gives 0, the index of the custom order, so 0 alone
    // doesn't prove membership.
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(&absent), 0);

    QTemporaryDir dir;
    const int size = Cv::scoreOrders.size();
    // The new temporary directory is empty, so the path can't exist. A failed load returns false
    // and leaves the list's size as it was.
    EXPECT_FALSE(Cv::loadScoreOrders(dir.filePath("missing.xml")));
    EXPECT_EQ(Cv::scoreOrders.size(), size);
}

TEST_F(ScoreOrders, NamesAndClones)
{
    // This clone is never added to the list, so the test has to free it itself.
    std::unique_ptr<Cv::ScoreOrder> copy(orchestral->clone());
    Cv::ScoreOrder plain("x.plain", "Plain");
    // A clone keeps the plain name and differs only in the full name, which gains " (Customized)".
    // Being custom and being customized are separate properties: no case here has both.
    const struct {
        const Cv::ScoreOrder* order;
        QString name;
        QString fullName;
        bool custom;
        bool customized;
    } cases[] = {
        { Cv::scoreOrders.customOrder(), "Custom", "Custom", true, false },
        { orchestral, ownName("Test Orchestral"), ownName("Test Orchestral"), false, false },
        { copy.get(), ownName("Test Orchestral"), ownName("Test Orchestral") + " (Customized)", false, true },
        { &plain, "Plain", "Plain", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(c.order->getName(), c.name);
        EXPECT_EQ(c.order->getFullName(), c.fullName);
        EXPECT_EQ(c.order->isCustom(), c.custom);
        EXPECT_EQ(c.order->isCustomized(), c.customized);
    }
    // the clone ranks like its original and leaves it as it was
    EXPECT_EQ(copy->getId(), ownId("test.orchestral"));
    // Both give 302 for the violin, so the groups were cloned along with the name.
    EXPECT_EQ(copy->instrumentIndex("violin", false), orchestral->instrumentIndex("violin", false));
    EXPECT_FALSE(orchestral->isCustomized());
}

TEST_F(ScoreOrders, InstrumentIndexRanksByGroupThenTemplatePosition)
{
    // The index is group * multiplier + template position. Each family counts as a group, not each
    // section: soloists 0, flutes 1, clarinets 2, violins 3, unsorted 4, keyboards 5. The unknown
    // <oddity/> takes no number. A clarinet thus gets 2 * 100 + 1 = 201. The band order has no
    // groups, and its fallback of 1000000 lies far above every index in the orchestral cases.
    const struct {
        const Cv::ScoreOrder* order;
        const char* id;
        bool soloist;
        int index;
    } cases[] = {
        { orchestral, "flute", false, 1 * 100 + 0 },
        { orchestral, "clarinet", false, 2 * 100 + 1 },
        { orchestral, "violin", false, 3 * 100 + 2 },
        { orchestral, "violin", true, 0 * 100 + 2 },      // <soloists> is the first group
        { orchestral, "piano", false, 5 * 100 + 3 },      // the order's family, not the template's
        { orchestral, "harp", false, 4 * 100 },           // family not in the order: <unsorted>, no position
        { orchestral, "theremin", false, 4 * 100 },       // no family
        { orchestral, "not.a.template", false, 4 * 100 },
        { band, "flute", false, 1000 * 1000 },           // no group at all
        { band, "violin", true, 1000 * 1000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.order->getId(), c.id).arg(c.soloist).toStdString());
        EXPECT_EQ(c.order->instrumentIndex(c.id, c.soloist), c.index);
    }
}

// Equal neighbours are accepted, as in 100, 100, 201; a single step down, as from 302 to 201, is
// enough to fail.
TEST_F(ScoreOrders, IsScoreOrderWantsIndicesThatNeverDecrease)
{
    const struct {
        QList<int> indices;
        bool ordered;
    } cases[] = {
        { {}, true },
        { { 5 }, true },
        { { 100, 100, 201, 503 }, true },
        { { 201, 100 }, false },
        { { 100, 302, 201, 503 }, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orchestral->isScoreOrder(c.indices), c.ordered);
        // The custom order imposes no sequence, so it accepts even the lists that the orchestral
        // order rejects.
        EXPECT_TRUE(Cv::scoreOrders.customOrder()->isScoreOrder(c.indices));
    }
}

TEST_F(ScoreOrders, AddScoreOrderPlacesCustomizedOrdersAfterTheirNamesake)
{
    // The clone goes into the global list, which outlives the test, so it must not be deleted
    // here.
    Cv::ScoreOrder* copy = band->clone();
    Cv::scoreOrders.addScoreOrder(copy);
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(copy), Cv::scoreOrders.getScoreOrderIndex(band) + 1);
    EXPECT_TRUE(copy->isCustomized());
    const int size = Cv::scoreOrders.size();
    // Adding an order that is already listed changes nothing, so the same pointer can't end up in
    // the list twice.
    Cv::scoreOrders.addScoreOrder(copy);
    EXPECT_EQ(Cv::scoreOrders.size(), size);

    Cv::ScoreOrder* lonely = new Cv::ScoreOrder(ownId("test.lonely"), ownName("Lonely"));
    // With no order of that name to follow, a customized order goes to the end and loses its flag,
    // becoming the plain order of that name.
    lonely->setCustomized(true);
    Cv::scoreOrders.addScoreOrder(lonely);
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(lonely), Cv::scoreOrders.size() - 1);
    EXPECT_FALSE(lonely->isCustomized());

    // The orchestral order has no customized copy in this test, so asking for one gives null: a
    // search for a customized order doesn't fall back to the plain one.
    const struct {
        QString name;
        bool customized;
        const Cv::ScoreOrder* found;
    } cases[] = {
        { ownName("Band"), false, band },
        { ownName("Band"), true, copy },
        { ownName("Test Orchestral"), true, nullptr },
        { ownName("Lonely"), false, lonely },
        { "Custom", false, Cv::scoreOrders.customOrder() },
        { "Nothing", false, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(Cv::scoreOrders.findByName(c.name, c.customized), c.found);
    }
}

TEST_F(ScoreOrders, FindByNameFallsBackToTheLastCustomizedOrder)
{
    Cv::ScoreOrder* first = new Cv::ScoreOrder(ownId("test.solo"), ownName("Solo"));
    Cv::scoreOrders.addScoreOrder(first);
    Cv::ScoreOrder* copy1 = first->clone();
    Cv::ScoreOrder* copy2 = first->clone();
    Cv::scoreOrders.addScoreOrder(copy1);
    Cv::scoreOrders.addScoreOrder(copy2);  // right after the namesake, before copy1
    EXPECT_EQ(Cv::scoreOrders.getScoreOrderIndex(copy2), Cv::scoreOrders.getScoreOrderIndex(first) + 1);
    // The list now runs first, copy2, copy1, and a search for a customized order takes the first
    // match.
    EXPECT_EQ(Cv::scoreOrders.findByName(ownName("Solo"), true), copy2);
    // only customized orders left of that name: the last of them
    first->setCustomized(true);
    // The fallback runs the other way: with all three flagged, a search for a plain order ends at
    // the last of them, copy1.
    EXPECT_EQ(Cv::scoreOrders.findByName(ownName("Solo"), false), copy1);
    // Restores the flag because the order remains in the list after this test.
    first->setCustomized(false);
}

TEST_F(ScoreOrders, ReloadingKeepsEachOrderOnceAndItsCustomizedCopies)
{
    Cv::ScoreOrder* copy = orchestral->clone();
    Cv::scoreOrders.addScoreOrder(copy);
    // Taken after the copy was added, so the later comparison covers the copy as well as the
    // loaded orders.
    const int size = Cv::scoreOrders.size();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(load());
    }
    EXPECT_EQ(Cv::scoreOrders.size(), size);
    EXPECT_EQ(countId(ownId("test.orchestral"), false), 1);
    EXPECT_EQ(countId(ownId("test.orchestral"), true), 1);
    EXPECT_EQ(countId(ownId("test.band"), false), 1);
    // scores keep pointers to the orders: they stay valid
    EXPECT_EQ(Cv::scoreOrders.findById(ownId("test.orchestral")), orchestral);
    EXPECT_EQ(Cv::scoreOrders.findByName(ownName("Test Orchestral"), true), copy);
    // Still 5 * 100 + 3: ten reloads have neither shifted the groups nor lost the order's own
    // family for the piano.
    EXPECT_EQ(orchestral->instrumentIndex("piano", false), 503);
}

}  // namespace tst_scoreorder
