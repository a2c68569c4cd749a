// A score's instrument order: in its file, written with the families of the
// score's instruments, read back and resolved against the known orders; and
// the brackets and bar lines its sections give the score.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "instruments/instrumenttemplate.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/scoreorder.h"
#include "model/staff.h"
#include "undo/undo.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"

namespace tst_scoreorderfile {

using namespace Cv;

// Five instrument templates, one family apiece, which the fixture loads and makeScore looks up by
// id. The families are the link to the orders below: an order names families, a score holds
// instruments. The piano is the one with two staves and a bracket of its own (type 1 over 2
// staves), so it shows up as "[0 1 2]" in the bracket tests and adds two staves to a span.
const char* instrumentList = R"(<cantoVia>
  <InstrumentGroup id="all">
    <Instrument id="flute"><trackName>Flute</trackName><family>flutes</family></Instrument>
    <Instrument id="oboe"><trackName>Oboe</trackName><family>oboes</family></Instrument>
    <Instrument id="piano"><trackName>Piano</trackName><family>pianos</family><staves>2</staves>
      <bracket>1</bracket><bracketSpan>2</bracketSpan></Instrument>
    <Instrument id="violin"><trackName>Violin</trackName><family>violins</family></Instrument>
    <Instrument id="cello"><trackName>Cello</trackName><family>cellos</family></Instrument>
  </InstrumentGroup>
</cantoVia>)";

// The families stand in the sequence flutes, oboes, pianos, violins, cellos, which is what decides
// whether a score's parts fit. The keyboards section carries neither bracket nor barLineSpan, so
// whatever a piano shows after this order is applied comes from its own template.
const char* orderList = R"(<cantoVia>
  <Order id="file.orchestral">
    <name>Symphonic</name>
    <section id="woodwinds" bracket="1" barLineSpan="1"><family>flutes</family><family>oboes</family></section>
    <section id="keyboards"><family>pianos</family></section>
    <section id="strings" bracket="1" barLineSpan="1"><family>violins</family><family>cellos</family></section>
  </Order>
</cantoVia>)";

// Loads the templates and the order into the global lists before a test, then lets the tests make
// scores and send them through savedDocument and reopen. Reading a score can add an order to the
// global scoreOrders, so the tests compare its size with one taken just before the read, not with
// a fixed number.
class OrderedScore : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        // The braces matter: with round brackets this line would declare a function that takes a
        // QByteArray, not a reader.
        XmlReader t { QByteArray(instrumentList) };
        ASSERT_TRUE(loadInstrumentTemplates(t));
        XmlReader o { QByteArray(orderList) };
        ASSERT_TRUE(loadScoreOrders(o));
        orchestral = scoreOrders.findById("file.orchestral");
        // A fatal failure in SetUp keeps the test body from running, so the tests use orchestral
        // without a null check.
        ASSERT_NE(orchestral, nullptr);
    }
    void TearDown() override { clearInstrumentTemplates(); }

    // A score of parts made from the templates, with two empty measures.
    static std::unique_ptr<MasterScore> makeScore(const QStringList& ids, ScoreOrder* order)
    {
        std::unique_ptr<MasterScore> s(new MasterScore);
        s->undoStack()->beginMacro(s.get());
        for (const QString& id : ids) {
            s->appendPart(searchTemplate(id));
        }
        // The macro is closed before the score is handed out, so a command that a test starts
        // later is an undo step of its own.
        s->undoStack()->endMacro(false);
        s->sigmap()->add(0, Fraction(4, 4));
        // In 4/4 a measure is one whole note long, so tick 1/1 is the start of the second measure;
        // asking for it creates both. The time signature must be in the map first, as it sets that
        // length.
        s->getCreateMeasure(Fraction(1, 1));
        // The order is attached even if the parts break it, and the parts are not sorted to fit.
        // Cases such as { "cello", "flute" } depend on that.
        s->setScoreOrder(order);
        return s;
    }

    static std::unique_ptr<MasterScore> reopen(const QByteArray& doc)
    {
        std::unique_ptr<MasterScore> s(new MasterScore);
        // EXPECT, not ASSERT, as a fatal assertion can't be used in a function that returns a
        // value. After a failed load the caller still gets a score and goes on.
        EXPECT_EQ(CvTest::loadDocument(s.get(), "order.cvcx", doc), ScoreFileError::NoError);
        return s;
    }

    static int countNamed(const QString& name)
    {
        int n = 0;
        for (int i = 0; i < scoreOrders.size(); ++i) {
            // The comparison adds 1 or 0. Counting, unlike a search by name, shows an order that
            // was entered twice.
            n += scoreOrders[i]->getName() == name;
        }
        return n;
    }

    // Points at the entry in scoreOrders. Tests compare it by address, so an equal copy of the
    // order does not pass for the known one.
    ScoreOrder* orchestral = nullptr;
};

using ScoreOrderFile = OrderedScore;
using ScoreOrderBrackets = OrderedScore;

TEST_F(ScoreOrderFile, OrderIsWrittenWithTheFamiliesOfTheScoreAndSavedAgainUnchanged)
{
    // Three of the five instruments, one from each section, so that the written order can be
    // checked both for what it holds and for what it leaves out.
    std::unique_ptr<MasterScore> s = makeScore({ "flute", "piano", "violin" }, orchestral);
    const QByteArray saved = CvTest::savedDocument(s.get());
    const int at = saved.indexOf("<Order id=\"file.orchestral\">");
    ASSERT_GE(at, 0) << saved.constData();
    // after the meta tags, before the parts
    EXPECT_LT(saved.lastIndexOf("<metaTag"), at);
    // indexOf gives the first part, so no part at all stands before the order; a document without
    // parts gives -1 and fails here.
    EXPECT_GT(saved.indexOf("<Part"), at);
    const QByteArray order = saved.mid(at, saved.indexOf("</Order>", at) - at);
    EXPECT_TRUE(order.contains("<name>Symphonic</name>"));
    EXPECT_TRUE(order.contains("<section id=\"strings\" bracket=\"1\" barLineSpan=\"1\">"));
    for (const char* id : { "flute", "piano", "violin" }) {
        EXPECT_TRUE(order.contains(QString("<instrument id=\"%1\">").arg(id).toUtf8())) << id;
    }
    // instruments the score does not hold are not written
    EXPECT_FALSE(order.contains("\"oboe\""));
    EXPECT_FALSE(order.contains("customized"));

    const int size = scoreOrders.size();
    std::unique_ptr<MasterScore> again = reopen(saved);
    // The written copy has the id and name of the loaded order, and the parts fit it, so reading
    // must give back the loaded object itself and leave the list at its size.
    EXPECT_EQ(again->scoreOrder(), orchestral);
    EXPECT_EQ(scoreOrders.size(), size);
    EXPECT_EQ(CvTest::savedDocument(again.get()), saved)
        << qPrintable(CvTest::firstDifference(saved, CvTest::savedDocument(again.get())));
    // the global order lost nothing to the written copy
    EXPECT_EQ(orchestral->instrumentIndex("oboe", false), 1000 + 1);
}

TEST_F(ScoreOrderFile, NoOrderOrTheCustomOrderWritesNothing)
{
    // The cast gives both list elements the type ScoreOrder*; a plain nullptr next to a pointer
    // would leave the loop's list without a common type to deduce.
    for (ScoreOrder* order : { static_cast<ScoreOrder*>(nullptr), scoreOrders.customOrder() }) {
        std::unique_ptr<MasterScore> s = makeScore({ "violin", "flute" }, order);
        const QByteArray saved = CvTest::savedDocument(s.get());
        EXPECT_FALSE(saved.contains("<Order"));
        // A score with the custom order thus comes back with no order at all, the same as one that
        // never had any.
        EXPECT_EQ(reopen(saved)->scoreOrder(), nullptr);
    }
}

TEST_F(ScoreOrderFile, ReadOrderResolvesAgainstTheKnownOrders)
{
    // Shares its id with the loaded order but not its name, while stranger shares neither. The
    // clone has the same name and counts as customized, so the three take different ways through
    // the lookup.
    ScoreOrder renamed("file.orchestral", "Elsewhere");
    ScoreOrder stranger("file.stranger", "Stranger");
    std::unique_ptr<ScoreOrder> customized(orchestral->clone());
    const struct {
        const char* what;
        QStringList parts;
        ScoreOrder* written;
        bool known;          // resolved to the loaded order
        bool added;          // the read order joined the list
        bool sameBytes;      // saved again as read
    } cases[] = {
        { "the known order fits", { "flute", "violin" }, orchestral, true, false, true },
        { "a customized copy that the known order fits", { "oboe", "cello" }, customized.get(), true, false, false },
        { "the parts break the known order", { "cello", "flute" }, customized.get(), false, true, true },
        { "no name known, the id is", { "cello", "flute" }, &renamed, true, false, false },
        { "neither known", { "violin" }, &stranger, false, true, true },
    };
    // A known order replaces the written one, and the next save shows it: the fitting clone comes
    // back as the plain order and "Elsewhere" as "Symphonic", so their bytes differ. With {
    // "cello", "flute" } the clone's name is known but the parts break that order, so the read one
    // is added and saved as it was. For the renamed order the id decides, though the same parts
    // break it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MasterScore> s = makeScore(c.parts, c.written);
        const QByteArray saved = CvTest::savedDocument(s.get());
        // Taken anew in each pass, as an order added by an earlier case stays in the list.
        const int size = scoreOrders.size();
        std::unique_ptr<MasterScore> again = reopen(saved);
        ScoreOrder* read = again->scoreOrder();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read == orchestral, c.known);
        EXPECT_EQ(scoreOrders.size(), size + (c.added ? 1 : 0));
        EXPECT_EQ(read->isCustomized(), c.added && c.written->isCustomized());
        EXPECT_EQ(CvTest::savedDocument(again.get()) == saved, c.sameBytes);
    }
    // the customized order stands right after its namesake, and says so
    ScoreOrder* copy = scoreOrders.findByName("Symphonic", true);
    ASSERT_NE(copy, nullptr);
    // The place is checked because the copy has to follow its namesake directly and not go to the
    // end of the list.
    EXPECT_EQ(scoreOrders.getScoreOrderIndex(copy), scoreOrders.getScoreOrderIndex(orchestral) + 1);
    EXPECT_EQ(copy->getFullName(), "Symphonic (Customized)");
    EXPECT_NE(scoreOrders.findByName("Stranger"), nullptr);
}

TEST_F(ScoreOrderFile, TenFilesWithTheSameOrderLeaveOneEntry)
{
    XmlReader e { QByteArray(R"(<cantoVia><Order id="file.band"><name>File Band</name>
        <family>violins</family><family>oboes</family></Order></cantoVia>)") };
    // This order wants violins before oboes, the reverse of the orchestral one. So { "oboe",
    // "violin" } fits the orchestral order and breaks this one, which makes the customized copy an
    // entry of its own.
    ASSERT_TRUE(loadScoreOrders(e));
    std::unique_ptr<ScoreOrder> customized(scoreOrders.findById("file.band")->clone());
    ScoreOrder stranger("file.ten", "Ten");
    const struct {
        ScoreOrder* written;
        QStringList parts;
        int added;
    } cases[] = {
        { orchestral, { "oboe", "violin" }, 0 },
        { customized.get(), { "oboe", "violin" }, 1 },   // the parts break the known order
        { &stranger, { "violin", "oboe" }, 1 },
    };
    for (const auto& c : cases) {
        ScoreOrder* written = c.written;
        SCOPED_TRACE(written->getFullName().toStdString());
        // The clone has the same name as the order it was made from, so the count before reading
        // already includes that one. For "File Band" the first file adds one entry and the other
        // nine must find it.
        const int named = countNamed(written->getName());
        std::vector<QByteArray> files;
        for (int i = 0; i < 10; ++i) {
            // The ten files are all written before the first is read, so none of them can depend
            // on what reading does to the list.
            files.push_back(CvTest::savedDocument(makeScore(c.parts, written).get()));
        }
        // The scores stay alive together, so that their order pointers can be compared: ten equal
        // pointers mean one shared entry.
        std::vector<std::unique_ptr<MasterScore>> read;
        for (const QByteArray& f : files) {
            read.push_back(reopen(f));
        }
        EXPECT_EQ(countNamed(written->getName()), named + c.added);
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i]->scoreOrder(), read[0]->scoreOrder());
            EXPECT_EQ(CvTest::savedDocument(read[i].get()), files[i])
                << qPrintable(CvTest::firstDifference(files[i], CvTest::savedDocument(read[i].get())));
        }
    }
}

TEST_F(ScoreOrderFile, OlderFormatReadsWithoutOrder)
{
    std::unique_ptr<MasterScore> s = makeScore({ "flute" }, orchestral);
    QByteArray saved = CvTest::savedDocument(s.get());
    // Makes sure there is an order to skip; otherwise the missing order after reading would prove
    // nothing about the version.
    ASSERT_TRUE(saved.contains("<Order"));
    // Relies on the exact root tag. If the written version changes, nothing is replaced and the
    // check for 206 fails.
    saved.replace("<cantoVia version=\"3.02\">", "<cantoVia version=\"2.06\">");
    const int size = scoreOrders.size();
    std::unique_ptr<MasterScore> old = reopen(saved);
    EXPECT_EQ(old->cvcVersion(), 206);
    EXPECT_EQ(old->scoreOrder(), nullptr);
    EXPECT_EQ(scoreOrders.size(), size);
}

// Per staff: the brackets (column, type, span) and whether its bar lines
// join the next staff.
QStringList bracketsAndBarlines(const Score* s)
{
    QStringList out;
    for (const Staff* st : s->staves()) {
        QString line = QString("%1 %2:").arg(st->part()->instrumentId()).arg(st->rstaff());
        // Empty columns are left out but the others keep their number, so "[1 0 4]" tells that
        // column 0 is free on that staff.
        for (int c = 0; c < st->bracketLevels(); ++c) {
            if (st->bracketType(c) != BracketType::NO_BRACKET) {
                line += QString(" [%1 %2 %3]").arg(c).arg(int(st->bracketType(c))).arg(st->bracketSpan(c));
            }
        }
        line += st->barLineSpan() ? " joined" : "";
        out.append(line);
    }
    return out;
}

TEST_F(ScoreOrderBrackets, SectionsBracketTheirPartsAndJoinTheirBarLinesInOneUndoStep)
{
    std::unique_ptr<MasterScore> s = makeScore({ "flute", "oboe", "piano", "violin", "violin", "cello" }, orchestral);
    // a bracket from flute to piano that no section gives
    s->staff(0)->setBracketType(0, BracketType::SQUARE);
    // Four staves: flute, oboe and the piano's two. It is set before the snapshot below, so the
    // undo at the end has to bring it back.
    s->staff(0)->setBracketSpan(0, 4);
    const QStringList before = bracketsAndBarlines(s.get());

    s->startCmd();
    orchestral->setBracketsAndBarlines(s.get());
    s->endCmd();
    // The woodwinds make a run of two staves, so the flute's bracket spans 2 and only its bar line
    // joins; the oboe ends the run and stays unjoined. The strings span 3 with the first two
    // joined. The square bracket set above is gone.
    EXPECT_EQ(bracketsAndBarlines(s.get()), QStringList({
        "flute 0: [0 0 2] joined",
        "oboe 0:",
        "piano 0: [0 1 2] joined",     // the part's own brace stays; one part is no run
        "piano 1:",
        "violin 0: [0 0 3] joined",
        "violin 0: joined",
        "cello 0:",
    }));
    // saved and reopened, the score keeps them
    const QByteArray saved = CvTest::savedDocument(s.get());
    EXPECT_EQ(bracketsAndBarlines(reopen(saved).get()), bracketsAndBarlines(s.get()));

    // A single undo must restore brackets, spans and bar lines together, which holds only if they
    // were all changed within the one command.
    s->undoStack()->undo(nullptr);
    EXPECT_EQ(bracketsAndBarlines(s.get()), before);
}

TEST_F(ScoreOrderBrackets, SectionBracketGoesOutsideTheBracketsOfItsStaves)
{
    std::unique_ptr<MasterScore> s = makeScore({ "violin", "piano", "cello" }, orchestral);
    // an order that puts the piano among the strings
    XmlReader e { QByteArray(R"(<cantoVia><Order id="file.keys-in-strings"><name>Keys In Strings</name>
        <section id="strings" bracket="1"><family>violins</family><family>pianos</family><family>cellos</family>
        </section></Order></cantoVia>)") };
    ASSERT_TRUE(loadScoreOrders(e));
    const ScoreOrder* order = scoreOrders.findById("file.keys-in-strings");
    ASSERT_NE(order, nullptr);
    s->startCmd();
    order->setBracketsAndBarlines(s.get());
    s->endCmd();
    // The score still has the orchestral order attached; the order that is called is the one
    // applied. Its section covers 1 + 2 + 1 = 4 staves. The piano's brace holds column 0 within
    // that range, so the section bracket moves to column 1, and on the violin too. The section
    // asks for no joined bar lines, so the violin has none.
    EXPECT_EQ(bracketsAndBarlines(s.get()), QStringList({
        "violin 0: [1 0 4]",
        "piano 0: [0 1 2] joined",
        "piano 1:",
        "cello 0:",
    }));
}

TEST_F(ScoreOrderBrackets, PartWithoutStavesInASectionIsPassedOver)
{
    std::unique_ptr<MasterScore> s = makeScore({ "violin", "cello" }, orchestral);
    Part* empty = new Part(s.get());
    // The id puts the part without staves into the strings section, and prepending it makes it the
    // first of the run. The bracket must then start at the first part that has a staff and count 2
    // staves, not 3 parts.
    empty->instrument()->setInstrumentId("violin");
    s->parts().prepend(empty);
    s->startCmd();
    orchestral->setBracketsAndBarlines(s.get());
    s->endCmd();
    EXPECT_EQ(bracketsAndBarlines(s.get()), QStringList({ "violin 0: [0 0 2] joined", "cello 0:" }));
}

TEST_F(ScoreOrderBrackets, CustomOrderChangesNothing)
{
    std::unique_ptr<MasterScore> s = makeScore({ "flute", "oboe" }, scoreOrders.customOrder());
    const QStringList before = bracketsAndBarlines(s.get());
    s->startCmd();
    scoreOrders.customOrder()->setBracketsAndBarlines(s.get());
    // Looked at while the command is still open: equal brackets alone would not show that no
    // change was pushed.
    EXPECT_EQ(s->undoStack()->current()->childCount(), 0);
    s->endCmd();
    EXPECT_EQ(bracketsAndBarlines(s.get()), before);
}

TEST_F(ScoreOrderBrackets, IsScoreOrderOfAScoreFollowsItsParts)
{
    const struct {
        QStringList parts;
        bool ordered;
    } cases[] = {
        { { "flute", "oboe", "piano", "violin", "cello" }, true },
        { { "violin", "violin", "cello" }, true },
        { { "oboe", "flute" }, false },
        { { "cello", "piano" }, false },
    };
    // Missing families and repeated ones do no harm, as "violin, violin, cello" shows. A step
    // backwards does, be it within a section (oboe, flute) or across two (cello, piano). The
    // custom order accepts even these.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts.join(' ').toStdString());
        std::unique_ptr<MasterScore> s = makeScore(c.parts, orchestral);
        EXPECT_EQ(orchestral->isScoreOrder(s.get()), c.ordered);
        EXPECT_TRUE(scoreOrders.customOrder()->isScoreOrder(s.get()));
    }
}

}  // namespace tst_scoreorderfile
