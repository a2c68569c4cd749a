// Loading score documents: version dispatch and load results, the children
// of the root and of a "Score" element, movements, part scores with their
// track maps, and linking the measures of a part score to its master.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "libcanzo/documentloadfixture.h"
#include "model/excerpt.h"
#include "model/measure.h"
#include "libcanzo/messagelog.h"
#include "model/movements.h"
#include "model/scoreload.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"
#include "frames/vbox.h"
#include "file/xmlreader.h"

namespace tst_scoreread {

using namespace Cv;

// Tests hand a document from doc() to the inherited load(). A test that loads more than once first
// puts a new MasterScore into score, so that nothing from the previous load can satisfy the next
// check.
class ScoreRead : public CvTest::DocumentLoadFixture
{
protected:
    static QByteArray doc(const QByteArray& version, const QByteArray& body = "<Score/>")
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"" + version + "\">" + body
               + "</cantoVia>\n";
    }
};

TEST_F(ScoreRead, versionDispatch)
{
    // cvcVersion is the number expected on the score after the load, major * 100 + minor. It is
    // checked for refused files too: "3.03" is refused as TooNew and still leaves 303.
    struct Case {
        const char* what;
        QByteArray document;
        bool ignoreVersion;
        ScoreFileError result;
        int cvcVersion;
    };
    // Without ignoreVersion, 1.14 to 3.02 is accepted, except for 3.00; 1.13 and 3.03 lie just
    // outside. ignoreVersion lifts the refusal of 3.00 and 3.03, but not that of a version that
    // cannot be parsed. The INT_MAX row shows this: 2147483647 * 100 does not fit in a 32-bit int,
    // so it stays BadFormat even when the version is ignored.
    const Case cases[] = {
        { "current", doc("3.02"), false, ScoreFileError::NoError, 302 },
        { "3.01", doc("3.01"), false, ScoreFileError::NoError, 301 },
        { "too new", doc("3.03"), false, ScoreFileError::TooNew, 303 },
        { "too old", doc("1.13"), false, ScoreFileError::TooOld, 113 },
        { "developer 3.0", doc("3.00"), false, ScoreFileError::Version300, 300 },
        { "3.0 ignored", doc("3.00"), true, ScoreFileError::NoError, 300 },
        { "too new ignored", doc("3.03"), true, ScoreFileError::NoError, 303 },
        { "2.07", doc("2.07"), false, ScoreFileError::NoError, 207 },
        { "1.15", doc("1.15"), false, ScoreFileError::NoError, 115 },
        { "1.14", doc("1.14"), false, ScoreFileError::NoError, 114 },
        { "bad root", "<?xml version=\"1.0\"?><score version=\"3.02\"><Score/></score>", false,
          ScoreFileError::Corrupted, 302 },
        { "not XML", "this is not a score", false, ScoreFileError::BadFormat, 302 },
        { "empty", "", false, ScoreFileError::Corrupted, 302 },
        // an unparsable version is not a score, whether the version is checked or not
        { "letters", doc("a.b"), false, ScoreFileError::BadFormat, 302 },
        { "huge", doc("99999999999.9"), false, ScoreFileError::BadFormat, 302 },
        { "INT_MAX", doc("2147483647.0"), true, ScoreFileError::BadFormat, 302 },
        { "negative minor", doc("3.-2"), false, ScoreFileError::BadFormat, 302 },
        { "three parts", doc("3.0.2"), false, ScoreFileError::BadFormat, 302 },
        { "no version", doc(""), false, ScoreFileError::BadFormat, 302 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new score for each row; otherwise the version number could be left over from the row
        // before.
        score.reset(new MasterScore);
        EXPECT_EQ(load(c.document, c.ignoreVersion), c.result);
        EXPECT_EQ(score->cvcVersion(), c.cvcVersion);
        // A refusal has to leave a text in lastError. What a successful load leaves there is not
        // checked.
        if (c.result != ScoreFileError::NoError) {
            EXPECT_FALSE(Canzo::lastError.isEmpty());
        }
        // The counter is shared by all scores, so it has to be back at zero after refused loads as
        // well. An error path that left it raised would affect the loads that follow.
        EXPECT_EQ(ScoreLoad::_loading, 0);
    }
}

TEST_F(ScoreRead, versionWithoutMinorNumber)
{
    // "3" reads as 3.00, the refused developer version
    EXPECT_EQ(load(doc("3")), ScoreFileError::Version300);
    // The number stays on the score although the load was refused: 3 * 100 + 0, the absent minor
    // number counting as 0.
    EXPECT_EQ(score->cvcVersion(), 300);
}

TEST_F(ScoreRead, missingFileIsOpenError)
{
    // The directory is new and empty, so the name used below cannot exist in it.
    QTemporaryDir dir;
    // lastError is shared between tests. Without clearing it, a message from an earlier load could
    // satisfy the last check here.
    Canzo::lastError.clear();
    EXPECT_EQ(score->loadCvc(dir.filePath("nothere.cvcx"), false), ScoreFileError::OpenError);
    // Pins the numeric value of the enumerator, so inserting a new error code before it makes this
    // test fail.
    EXPECT_EQ(int(ScoreFileError::OpenError), 3);
    EXPECT_FALSE(Canzo::lastError.isEmpty());
}

TEST_F(ScoreRead, loadsFileFromDisk)
{
    // The directory and the file in it are removed when this object goes out of scope, so it has
    // to outlive the load.
    QTemporaryDir dir;
    const QString name = dir.filePath("piece.cvcx");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(doc("3.02", "<programVersion>3.6.2</programVersion><programRevision>3224f34</programRevision>"
                        "<Score><metaTag name=\"workTitle\">Sonata</metaTag></Score>"));
    // QFile buffers its writes; closing it puts the whole document on disk before loadCvc() opens
    // the same name.
    f.close();
    ASSERT_EQ(score->loadCvc(name, false), ScoreFileError::NoError);
    EXPECT_EQ(score->programVersion(), "3.6.2");
    // The revision is read as a hexadecimal number: the text "3224f34" becomes 0x3224f34.
    EXPECT_EQ(score->programRevision(), 0x3224f34);
    EXPECT_EQ(score->metaTag("workTitle"), "Sonata");
    // The title is the file name without directory and extension, not the workTitle tag, which is
    // "Sonata" here.
    EXPECT_EQ(score->title(), "piece");
    EXPECT_FALSE(score->created());
}

// showFrames is still open when the Score end tag arrives, so the XML parser fails in the middle
// of the score, after Division has been read. The error has to come out of the nested readers as
// the result of the whole load.
TEST_F(ScoreRead, xmlErrorInsideScoreIsBadFormat)
{
    EXPECT_EQ(load(doc("3.02", "<Score><Division>480</Division><showFrames>0</Score>")), ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.startsWith("XML read error at line")) << qPrintable(Canzo::lastError);
}

// A measure reader that meets an impossible value raises a custom error:
// the load is refused as critically corrupted with the measure's message.
TEST_F(ScoreRead, invalidMeasureIsCriticallyCorrupted)
{
    struct Case {
        const char* measure;
        const char* message;
    };
    // Both values are well-formed text with an impossible meaning, a length of zero and a stretch
    // of zero, so it is the measure reader and not the XML parser that objects.
    const Case cases[] = {
        { "<Measure len=\"0/1\"/>", "invalid measure length" },
        { "<Measure><stretch>0</stretch></Measure>", "invalid measure stretch" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measure);
        score.reset(new MasterScore);
        // The Part has to declare staff 1. Without it the load would end in BadFormat for the
        // staff block, as in staffBlockWithoutStaffIsRefused, and not with the measure's message.
        const QByteArray body = QByteArray("<Score><Part><Staff id=\"1\"/></Part><Staff id=\"1\">") + c.measure
                                + "</Staff></Score>";
        EXPECT_EQ(load(doc("3.02", body)), ScoreFileError::CriticallyCorrupted);
        EXPECT_TRUE(Canzo::lastError.contains(c.message)) << qPrintable(Canzo::lastError);
    }
}

// The writer puts a multi-measure-rest replica right after its measure, in
// every staff block: it becomes that measure's replica, and the next
// "Measure" fills the measure after it.
TEST_F(ScoreRead, multiMeasureRestReplicaFollowsItsMeasure)
{
    const QByteArray rest = "<voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice>";
    // Three Measure elements but only two measures: the second element carries multiMeasureRest
    // and becomes the replica of the first, so nmeasures() is 2.
    const QByteArray staff = "<Measure>" + rest + "</Measure>"
                             "<Measure><multiMeasureRest>2</multiMeasureRest>" + rest + "</Measure>"
                             "<Measure>" + rest + "</Measure>";
    // Both staves hold the same block. Reading staff 2 has to go through the measures and the
    // replica that staff 1 filled, without adding any.
    const QByteArray body = "<Score><Part><Staff id=\"1\"/><Staff id=\"2\"/></Part>"
                            "<Staff id=\"1\">" + staff + "</Staff><Staff id=\"2\">" + staff + "</Staff></Score>";
    ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ASSERT_EQ(score->nstaves(), 2);
    ASSERT_EQ(score->nmeasures(), 2);
    Measure* m1 = score->firstMeasure();
    Measure* m2 = m1->nextMeasure();
    ASSERT_NE(m1->mmRest(), nullptr);
    EXPECT_EQ(m1->mmRest()->mmRestCount(), 2);
    // The replica takes no time of its own. It starts with m1, and m2 starts one 4/4 measure after
    // m1, at 1/1, although the replica stands between them in the file.
    EXPECT_EQ(m1->mmRest()->tick(), m1->tick());
    EXPECT_EQ(m2->mmRest(), nullptr);
    EXPECT_EQ(m2->tick(), Fraction(1, 1));
    // Each staff has four tracks, so element(0) is the first voice of staff 1 and element(4) the
    // first voice of staff 2. A rest missing from either would mean that a staff block was read
    // into the wrong measure.
    for (Measure* m : { m1, m1->mmRest(), m2 }) {
        Segment* s = m->first(SegmentType::ChordRest);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s->element(0), nullptr);
        EXPECT_NE(s->element(4), nullptr);
    }
}

// A staff block for a staff that no part declared refuses the file, naming
// the staff, instead of reading a score without its music.
TEST_F(ScoreRead, staffBlockWithoutStaffIsRefused)
{
    const QByteArray measure = "<Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration>"
                               "</Rest></voice></Measure>";
    // Only staff 1 is declared, so none of these names a staff. "-2147483648" is the smallest
    // 32-bit int, where subtracting 1 to get an index would overflow. "abc" is no number at all,
    // and the message still has to quote it as written.
    for (const char* id : { "0", "2", "-3", "abc", "-2147483648" }) {
        SCOPED_TRACE(id);
        score.reset(new MasterScore);
        // The valid block for staff 1 comes first, so the refusal is due to the second block
        // alone.
        const QByteArray body = "<Score><Part><Staff id=\"1\"/></Part><Staff id=\"1\">" + measure + "</Staff>"
                                "<Staff id=\"" + QByteArray(id) + "\">" + measure + measure + "</Staff></Score>";
        ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::BadFormat);
        EXPECT_TRUE(Canzo::lastError.startsWith(QString("Staff id %1 at line").arg(id)))
            << qPrintable(Canzo::lastError);
    }
    // With no Part in the score even staff 1 is undeclared, so the id that was fine above is
    // refused here.
    score.reset(new MasterScore);
    ASSERT_EQ(load(doc("3.02", "<Score><Staff id=\"1\">" + measure + "</Staff></Score>")), ScoreFileError::BadFormat);
    EXPECT_TRUE(Canzo::lastError.startsWith("Staff id 1 at line")) << qPrintable(Canzo::lastError);
}

TEST_F(ScoreRead, scoreSettings)
{
    // Layer tag ids 32 and -1 lie just outside the slots 0 to 31 and must be dropped without
    // failing the load. The mask 4294967295 is 0xffffffff, which has to be read as unsigned
    // because it does not fit in a signed 32-bit int.
    const QByteArray body =
        "<Score>"
        "<layoutMode>line</layoutMode>"
        "<LayerTag id=\"1\" tag=\"eins\">first tag</LayerTag>"
        "<LayerTag id=\"32\" tag=\"out\">ignored</LayerTag>"
        "<LayerTag id=\"-1\" tag=\"out\">ignored</LayerTag>"
        "<Layer name=\"second\" mask=\"4294967295\"/>"
        "<currentLayer>1</currentLayer>"
        "<page-offset>-2</page-offset>"
        "<playMode>1</playMode>"
        "<Division>480</Division>"
        "<showInvisible>0</showInvisible><showUnprintable>0</showUnprintable>"
        "<showFrames>0</showFrames><showMargins>1</showMargins>"
        "<markIrregularMeasures>0</markIrregularMeasures>"
        "<metaTag name=\"composer\">A &amp; B</metaTag>"
        "<work-number>op. 3</work-number>"
        "<showOmr>1</showOmr>"
        "<somethingNew><nested/></somethingNew>"
        "</Score>";
    // NoError although somethingNew is unknown: the element is passed over together with its
    // nested child.
    ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError);
    EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);
    // Slot 0 is not mentioned in the file and keeps its "default" tag.
    EXPECT_EQ(score->layerTags()[0], "default");
    EXPECT_EQ(score->layerTags()[1], "eins");
    EXPECT_EQ(score->layerTagComments()[1], "first tag");
    EXPECT_TRUE(score->layerTags()[31].isEmpty());
    // The Layer in the file is added after the one the score already has, so it gets index 1, the
    // index that currentLayer names.
    ASSERT_EQ(score->layer().size(), 2);
    EXPECT_EQ(score->layer()[1].name, "second");
    EXPECT_EQ(score->layer()[1].tags, 0xffffffffu);
    EXPECT_EQ(score->currentLayer(), 1);
    EXPECT_EQ(score->pageNumberOffset(), -2);
    EXPECT_EQ(score->playMode(), 1);
    EXPECT_FALSE(score->showInvisible());
    EXPECT_FALSE(score->showUnprintable());
    EXPECT_FALSE(score->showFrames());
    // The showMargins element sets the page border switch.
    EXPECT_TRUE(score->showPageborders());
    EXPECT_FALSE(score->markIrregularMeasures());
    EXPECT_EQ(score->metaTag("composer"), "A & B");
    // The work-number element ends up as a meta tag, under the key workNumber.
    EXPECT_EQ(score->metaTag("workNumber"), "op. 3");
    // there is no optical-recognition data to show
    EXPECT_FALSE(score->showOmr());
    EXPECT_EQ(score->fileDivision(), Canzo::division);
}

TEST_F(ScoreRead, synthesizerStateAndScanData)
{
    const QByteArray body = "<Score><Synthesizer><master><val id=\"4\">0.5</val></master></Synthesizer></Score>";
    ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError);
    const SynthesizerGroup g = score->synthesizerState().group("master");
    ASSERT_EQ(g.size(), 1u);
    // The id is turned into a number, while the value stays the text from the file.
    EXPECT_EQ(g[0].id, 4);
    EXPECT_EQ(g[0].data, "0.5");

    // the scan data is forgotten, not deleted, and no longer shown
    int scan = 0;
    // The address of a local int serves as the pointer, so nothing may read through it or delete
    // it; a delete in removeOmr() would try to free stack memory.
    score->setOmr(reinterpret_cast<Omr*>(&scan));
    score->setShowOmr(true);
    score->removeOmr();
    EXPECT_EQ(score->omr(), nullptr);
    EXPECT_FALSE(score->showOmr());
}

TEST_F(ScoreRead, layoutModeOtherTextKeepsMode)
{
    ASSERT_EQ(load(doc("3.02", "<Score><layoutMode>page</layoutMode></Score>")), ScoreFileError::NoError);
    EXPECT_EQ(score->layoutMode(), LayoutMode::PAGE);
    // A new score, so that the PAGE mode of the first load has no part in the second result.
    score.reset(new MasterScore);
    ASSERT_EQ(load(doc("3.02", "<Score><layoutMode>system</layoutMode></Score>")), ScoreFileError::NoError);
    EXPECT_EQ(score->layoutMode(), LayoutMode::SYSTEM);
}

// Files of versions before 3.5 play no chord symbols when the switch is on.
TEST_F(ScoreRead, harmonyPlayCompatibility)
{
    struct Case {
        const char* programVersion;
        bool harmonyPlay;
    };
    // The switches are shared with other tests, so both are set back at the end. testMode returns
    // to true and not to a saved value, which takes for granted that it was true on entry.
    const bool oldSwitch = Canzo::harmonyPlayDisableCompatibility;
    Canzo::harmonyPlayDisableCompatibility = true;
    Canzo::testMode = false;
    // The format version is 3.02 in both rows, so only programVersion can make the difference:
    // 3.4.2 lies below 3.5 and 3.6.2 above it.
    for (const Case& c : { Case { "3.4.2", false }, Case { "3.6.2", true } }) {
        SCOPED_TRACE(c.programVersion);
        score.reset(new MasterScore);
        const QByteArray body = QByteArray("<programVersion>") + c.programVersion + "</programVersion><Score/>";
        ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError);
        EXPECT_EQ(score->styleB(Sid::harmonyPlay), c.harmonyPlay);
    }
    Canzo::testMode = true;
    Canzo::harmonyPlayDisableCompatibility = oldSwitch;
}

TEST_F(ScoreRead, styleDefaultsFollowFormatVersion)
{
    // The checks sit at the edges of the ranges: 114 gives 114, 115 to 206 give 206, 207 to 301
    // give 301, and 302 gives 302. A file thus gets the defaults of the last version in its range.
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(114), 114);
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(115), 206);
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(206), 206);
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(207), 301);
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(301), 301);
    EXPECT_EQ(MasterScore::styleDefaultByCvcVersion(302), 302);

    // The same mapping seen through a load: the format version in the root element selects the
    // defaults of the score's style.
    ASSERT_EQ(load(doc("3.01")), ScoreFileError::NoError);
    EXPECT_EQ(score->style().defaultStyleVersion(), 301);
    score.reset(new MasterScore);
    ASSERT_EQ(load(doc("3.02")), ScoreFileError::NoError);
    EXPECT_EQ(score->style().defaultStyleVersion(), 302);
}

TEST_F(ScoreRead, twoMovements)
{
    // Two Score elements side by side under the root are movements, whereas a Score nested in
    // another is a part score. The first fills the score that load() was called on, the second a
    // new MasterScore linked behind it.
    const QByteArray body = "<Score><metaTag name=\"movementTitle\">Allegro</metaTag></Score>"
                            "<Score><metaTag name=\"movementTitle\">Adagio</metaTag></Score>";
    ASSERT_EQ(load(doc("3.01", body)), ScoreFileError::NoError);
    MasterScore* second = score->next();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(score->prev(), nullptr);
    EXPECT_EQ(second->prev(), score.get());
    EXPECT_EQ(second->next(), nullptr);
    // Compares pointers: both movements share one list object, so a change made through either is
    // seen by both.
    EXPECT_EQ(score->movements(), second->movements());
    ASSERT_EQ(score->movements()->size(), 2u);
    EXPECT_EQ(score->metaTag("movementTitle"), "Allegro");
    EXPECT_EQ(second->metaTag("movementTitle"), "Adagio");
    // The version stands on the root element only, so it has to be passed on to the second
    // movement.
    EXPECT_EQ(second->cvcVersion(), 301);
    EXPECT_EQ(second->undoStack(), score->undoStack());
    EXPECT_FALSE(second->isTopScore());
}

TEST_F(ScoreRead, addMovementRelinksAll)
{
    MasterScore* b = new MasterScore;
    MasterScore* c = new MasterScore;
    // Each call appends at the end, and the next and prev pointers follow the order of the list:
    // score, b, c.
    score->addMovement(b);
    score->addMovement(c);
    EXPECT_EQ(score->next(), b);
    EXPECT_EQ(b->prev(), score.get());
    EXPECT_EQ(b->next(), c);
    EXPECT_EQ(c->prev(), b);
    EXPECT_EQ(c->next(), nullptr);
    EXPECT_EQ(score->movements()->size(), 3u);
    // the middle movement leaves the shared list when it goes
    delete b;
    EXPECT_EQ(score->movements()->size(), 2u);
    // Joins the remaining neighbours by hand, so that neither keeps a pointer to the deleted b.
    score->setNext(c);
    c->setPrev(score.get());
}

// Pairs naming a track that neither the master (two staves) nor the part
// score (one staff) has are skipped with a log line; the others are kept.
TEST_F(ScoreRead, partScoreWithTrackList)
{
    // With four tracks to a staff, sTrack may be 0 to 7 and dstTrack 0 to 3. Of the nine pairs
    // three are kept, four are out of range and logged, and the two that lack an attribute are
    // dropped without a log line. The Tracklist elements stand before the Part, so the upper limit
    // of dstTrack is known only after the part score's staff has been read.
    const QByteArray body = "<Score>"
                            "<Part><Staff id=\"1\"/><Staff id=\"2\"/></Part>"
                            "<Score>"
                            "<Tracklist sTrack=\"0\" dstTrack=\"0\"/>"
                            "<Tracklist sTrack=\"5\" dstTrack=\"1\"/>"
                            "<Tracklist sTrack=\"6\"/>"
                            "<Tracklist dstTrack=\"2\"/>"
                            "<Tracklist sTrack=\"5\" dstTrack=\"3\"/>"
                            "<Tracklist sTrack=\"8\" dstTrack=\"2\"/>"
                            "<Tracklist sTrack=\"-2147483648\" dstTrack=\"2\"/>"
                            "<Tracklist sTrack=\"7\" dstTrack=\"4\"/>"
                            "<Tracklist sTrack=\"7\" dstTrack=\"-3\"/>"
                            "<Part><Staff id=\"1\"/></Part>"
                            "<name>Flute</name>"
                            "</Score>"
                            "<name>ignored by the master</name>"
                            "</Score>";
    // Created before the load, because it has to collect the messages written during it.
    CvTest::MessageLog log;
    ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError);
    ASSERT_EQ(score->excerpts().size(), 1);
    Excerpt* ex = score->excerpts()[0];
    EXPECT_EQ(ex->title(), "Flute");
    ASSERT_NE(ex->partScore(), nullptr);
    EXPECT_EQ(ex->partScore()->masterScore(), score.get());
    EXPECT_EQ(ex->partScore()->excerpt(), ex);
    EXPECT_FALSE(ex->partScore()->isMaster());
    EXPECT_EQ(ex->partScore()->style().defaultStyleVersion(), score->style().defaultStyleVersion());
    // A multimap, because source track 5 goes to both 1 and 3; a plain map would keep only the
    // last.
    QMultiMap<int, int> expected;
    expected.insert(0, 0);
    expected.insert(5, 1);
    expected.insert(5, 3);
    EXPECT_EQ(ex->tracks(), expected);
    // Part scores that come from the file do not count as a change to the excerpts.
    EXPECT_TRUE(score->excerptsChanged() == false);
    const QStringList skipped = log.list().filter("Tracklist");
    ASSERT_EQ(skipped.size(), 4) << log.list().join('\n').toStdString();
    // The messages come in document order, and the position is that of the Tracklist element, on
    // the line that holds the whole body.
    EXPECT_TRUE(skipped[0].contains("line 2, column ")) << skipped[0].toStdString();
    EXPECT_TRUE(skipped[0].contains("Tracklist sTrack 8 out of bounds")) << skipped[0].toStdString();
    EXPECT_TRUE(skipped[1].contains("Tracklist sTrack -2147483648 out of bounds")) << skipped[1].toStdString();
    EXPECT_TRUE(skipped[2].contains("Tracklist dstTrack 4 out of bounds")) << skipped[2].toStdString();
    EXPECT_TRUE(skipped[3].contains("Tracklist dstTrack -3 out of bounds")) << skipped[3].toStdString();
}

TEST_F(ScoreRead, eachPartScoreStartsWithAnEmptyTrackMap)
{
    // A takes source track 0 and B source track 4, the first track of the second staff. If A's
    // pair were still in the map while B was read, B would end up with two entries.
    const QByteArray body = "<Score><Part><Staff id=\"1\"/><Staff id=\"2\"/></Part>"
                            "<Score><Tracklist sTrack=\"0\" dstTrack=\"0\"/><Part><Staff id=\"1\"/></Part>"
                            "<name>A</name></Score>"
                            "<Score><Tracklist sTrack=\"4\" dstTrack=\"0\"/><Part><Staff id=\"1\"/></Part>"
                            "<name>B</name></Score>"
                            "</Score>";
    ASSERT_EQ(load(doc("3.02", body)), ScoreFileError::NoError);
    ASSERT_EQ(score->excerpts().size(), 2);
    EXPECT_EQ(score->excerpts()[0]->tracks().size(), 1);
    EXPECT_EQ(score->excerpts()[0]->tracks().value(0), 0);
    EXPECT_EQ(score->excerpts()[1]->tracks().size(), 1);
    EXPECT_EQ(score->excerpts()[1]->tracks().value(4), 0);
}

TEST_F(ScoreRead, noExcerptsSkipsPartScores)
{
    // The switch is shared with other tests. It is set back right after the load and before the
    // assertions, since a failing ASSERT returns at once and would leave it on.
    Canzo::noExcerpts = true;
    const ScoreFileError rv =
        load(doc("3.02", "<Score><Score><name>A</name></Score><metaTag name=\"source\">after</metaTag></Score>"));
    Canzo::noExcerpts = false;
    ASSERT_EQ(rv, ScoreFileError::NoError);
    EXPECT_TRUE(score->excerpts().isEmpty());
    // Shows that the reader skipped the nested Score as a whole and went on with the element after
    // it.
    EXPECT_EQ(score->metaTag("source"), "after");
}

// Measures are linked one to one in order; frames on either side are passed
// over, and linking stops where the other score runs out of measures.
TEST_F(ScoreRead, linkMeasuresSkipsFrames)
{
    // Appends a frame or an empty measure at the end and returns it. The cast gives the
    // conditional operator a common type, as VBox* and Measure* do not convert to each other.
    auto append = [](Score* s, bool frame) {
        MeasureBase* mb = frame ? static_cast<MeasureBase*>(new VBox(s)) : new Measure(s);
        s->addMeasure(mb, nullptr);
        return mb;
    };
    // master: frame, m1, m2, frame, m3;  part: m1', frame, m2', m3', m4'
    append(score.get(), true);
    MeasureBase* m1 = append(score.get(), false);
    MeasureBase* m2 = append(score.get(), false);
    append(score.get(), true);
    MeasureBase* m3 = append(score.get(), false);

    Score* part = new Score(score.get());
    Excerpt* ex = new Excerpt(score.get());
    ex->setPartScore(part);
    score->excerpts().append(ex);
    MeasureBase* p1 = append(part, false);
    MeasureBase* pf = append(part, true);
    MeasureBase* p2 = append(part, false);
    MeasureBase* p3 = append(part, false);
    MeasureBase* p4 = append(part, false);

    part->linkMeasures(score.get());
    // Two elements without links would both return null and compare equal, hence the check for
    // null first.
    auto linked = [](MeasureBase* a, MeasureBase* b) { return a->links() && a->links() == b->links(); };
    EXPECT_TRUE(linked(p1, m1));
    EXPECT_TRUE(linked(p2, m2));
    EXPECT_TRUE(linked(p3, m3));
    EXPECT_EQ(pf->links(), nullptr);
    // The master has three measures, so the fourth of the part finds no partner and stays
    // unlinked.
    EXPECT_EQ(p4->links(), nullptr);
    EXPECT_EQ(score->first()->links(), nullptr);
}

TEST_F(ScoreRead, searchTupletFindsNothing)
{
    // The reader has met no tuplet and the score is empty, so there is nothing to find and the
    // answer has to be null.
    XmlReader e(QByteArray("<a/>"));
    EXPECT_EQ(score->searchTuplet(e, 1), nullptr);
}

}  // namespace tst_scoreread
