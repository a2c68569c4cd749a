// Writing whole scores: the document frame, the blocks of a "Score"
// element, the staff blocks and the voices of a measure.

#include <functional>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/canzo.h"
#include "notes/chord.h"
#include "core/cvversion.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "signatures/keysigevent.h"
#include "signatures/sigevent.h"
#include "model/movements.h"
#include "notes/note.h"
#include "spanners/pedal.h"
#include "libcanzo/roundtrip.h"
#include "maps/spannermap.h"
#include "model/scorefileerror.h"
#include "libcanzo/scorefixture.h"
#include "spanners/slur.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "undo/undo.h"
#include "frames/vbox.h"
#include "spanners/volta.h"
#include "file/xmlwriter.h"

namespace tst_scorewrite {

using namespace Cv;
using namespace CvTest;

// Switches the engine's test mode for one scope.
class TestModeSwitch
{
public:
    explicit TestModeSwitch(bool on) : _old(Canzo::testMode) { Canzo::testMode = on; }
    ~TestModeSwitch() { Canzo::testMode = _old; }

private:
    bool _old;
};

QString saved(Score* score, bool selectedOnly = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(score->saveFile(&buffer, false, selectedOnly));
    return QString::fromUtf8(buffer.data());
}

// Each needle is found after the one before it.
void expectInOrder(const QString& doc, const QStringList& needles)
{
    int from = 0;
    for (const QString& n : needles) {
        const int p = doc.indexOf(n, from);
        ASSERT_GE(p, 0) << "missing after position " << from << ": " << qPrintable(n) << "\n" << qPrintable(doc);
        from = p + n.size();
    }
}

// The text from the first start tag of tag (with or without attributes)
// to its end tag.
QString block(const QString& doc, const QString& tag, int from = 0)
{
    int b = doc.indexOf("<" + tag + ">", from);
    const int b2 = doc.indexOf("<" + tag + " ", from);
    if (b < 0 || (b2 >= 0 && b2 < b)) {
        b = b2;
    }
    const int e = doc.indexOf("</" + tag + ">", b);
    if (b < 0 || e < 0) {
        return QString();
    }
    return doc.mid(b, e - b + tag.size() + 3);
}

// The staff blocks of the music: what follows the last part (whose own
// staff definitions are "Staff" elements as well).
QString music(const QString& doc)
{
    const int p = doc.lastIndexOf("</Part>");
    return p < 0 ? doc : doc.mid(p);
}

// The staff block with that id in the music.
QString staffBlock(const QString& doc, int id)
{
    const QString m = music(doc);
    return block(m, "Staff", m.indexOf(QString("<Staff id=\"%1\">").arg(id)));
}

class ScoreWrite : public ScoreFixture
{
protected:
    Chord* chordAt(const Fraction& tick, int track = 0, TDuration::DurationType d = TDuration::DurationType::V_QUARTER,
                   int pitch = 60)
    {
        Measure* m = score->tick2measure(tick);
        Segment* s = m->getSegment(SegmentType::ChordRest, tick);
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setDurationType(d);
        c->setTicks(TDuration(d).fraction());
        s->add(c);
        Note* n = new Note(score.get());
        n->setTrack(track);
        n->setPitch(pitch);
        n->setTpcFromPitch();
        c->add(n);
        return c;
    }

    // One staff, two 4/4 measures, each filled with a whole-note chord in voice 1.
    void smallScore()
    {
        addPart(1);
        appendMeasure();
        appendMeasure();
        chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_WHOLE);
        chordAt(Fraction(1, 1), 0, TDuration::DurationType::V_WHOLE);
    }
};

// ---------------------------------------------------------------------------
// document frame and blocks
// ---------------------------------------------------------------------------

TEST_F(ScoreWrite, DocumentFrameAndBlockOrder)
{
    smallScore();
    const QString doc = saved(score.get());
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n  <Score>\n"))
        << qPrintable(doc);
    // an end tag stands at the depth of its element's content
    EXPECT_TRUE(doc.endsWith("    </Score>\n  </cantoVia>\n")) << qPrintable(doc.right(200));
    expectInOrder(doc, { "<LayerTag id=\"0\" tag=\"default\">", "<currentLayer>0</currentLayer>",
                         "<Division>480</Division>", "<Style>", "<showInvisible>1</showInvisible>",
                         "<showUnprintable>1</showUnprintable>", "<showFrames>1</showFrames>",
                         "<showMargins>0</showMargins>", "<metaTag name=\"arranger\">", "<metaTag name=\"copyright\">",
                         "<Staff id=\"1\">", "<Measure>", "<voice>", "<Chord>", "</Staff>" });
    EXPECT_EQ(doc.count("<Measure>"), 2);
    // test mode: no program version, no synthesizer, no platform or creation date
    for (const char* absent : { "programVersion", "programRevision", "Synthesizer", "platform", "creationDate",
                                "Revision", "Tracklist" }) {
        EXPECT_FALSE(doc.contains(absent)) << absent;
    }
    EXPECT_FALSE(music(doc).contains("<name>"));
}

TEST_F(ScoreWrite, ProgramVersionOutsideTestModeAndStamp)
{
    smallScore();
    const QString rev = revision;
    revision = "1a2b";
    score->setCvcVersion(206);
    SynthesizerState synth;
    synth.push_back(SynthesizerGroup("master", { { 2, "0.5" } }));
    synth.push_back(SynthesizerGroup("", { { 1, "x" } }));
    synth.setIsDefault(false);
    score->setSynthesizerState(synth);
    QString doc;
    {
        TestModeSwitch mode(false);
        doc = saved(score.get());
    }
    revision = rev;
    expectInOrder(doc, { "<cantoVia version=\"3.02\">", "<programVersion>3.6.2</programVersion>",
                         "<programRevision>1a2b</programRevision>", "<Score>", "<currentLayer>",
                         "<Synthesizer>\n      <master>\n        <val id=\"2\">0.5</val>\n        </master>\n"
                         "      </Synthesizer>",
                         "<Division>" });
    EXPECT_TRUE(doc.contains("<metaTag name=\"platform\">Linux</metaTag>"));
    EXPECT_TRUE(doc.contains("<metaTag name=\"creationDate\">"));
    EXPECT_EQ(score->programVersion(), "3.6.2");
    EXPECT_EQ(score->programRevision(), 0x1a2b);
    EXPECT_EQ(score->cvcVersion(), 302);
}

TEST_F(ScoreWrite, SelectionSaveStampsNothing)
{
    smallScore();
    score->selection().setRange(score->firstMeasure()->first(SegmentType::ChordRest), nullptr, 0, 1);
    score->setCvcVersion(206);
    saved(score.get(), true);
    EXPECT_EQ(score->cvcVersion(), 206);
    EXPECT_TRUE(score->programVersion().isEmpty());
}

// Each optional block appears exactly under its condition.
TEST_F(ScoreWrite, OptionalBlocks)
{
    struct Case {
        const char* name;
        std::function<void(Score*)> setup;
        QStringList present;
        QStringList absent;
    };
    const Case cases[] = {
        { "defaults", [](Score*) {}, {},
          { "layoutMode", "page-offset", "markIrregularMeasures", "<Layer ", "LayerTag id=\"1\"" } },
        { "line mode", [](Score* s) { s->setLayoutMode(LayoutMode::LINE); }, { "<layoutMode>line</layoutMode>" }, {} },
        { "system mode", [](Score* s) { s->setLayoutMode(LayoutMode::SYSTEM); },
          { "<layoutMode>system</layoutMode>" }, {} },
        { "float mode", [](Score* s) { s->setLayoutMode(LayoutMode::FLOAT); }, {}, { "layoutMode" } },
        { "page offset", [](Score* s) { s->setPageNumberOffset(-3); }, { "<page-offset>-3</page-offset>" }, {} },
        { "irregular measures unmarked", [](Score* s) { s->setMarkIrregularMeasures(false); },
          { "<markIrregularMeasures>0</markIrregularMeasures>" }, {} },
        { "display flags",
          [](Score* s) {
              s->setShowInvisible(false);
              s->setShowPageborders(true);
          },
          { "<showInvisible>0</showInvisible>", "<showMargins>1</showMargins>" }, {} },
        { "layers",
          [](Score* s) {
              s->layerTags()[2] = "b&c";
              s->layerTagComments()[2] = "second";
              s->layer().append(Layer { "two <x>", 6 });
              s->setCurrentLayer(1);
          },
          { "<LayerTag id=\"2\" tag=\"b&amp;c\">second</LayerTag>", "<Layer name=\"two &lt;x&gt;\" mask=\"6\"/>",
            "<currentLayer>1</currentLayer>" },
          { "LayerTag id=\"1\"", "<Layer name=\"default\"" } },
        { "meta tag name escaped", [](Score* s) { s->setMetaTag("a<b", "v&w"); },
          { "<metaTag name=\"a&lt;b\">v&amp;w</metaTag>" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        smallScore();
        c.setup(score.get());
        const QString doc = saved(score.get());
        for (const QString& p : c.present) {
            EXPECT_TRUE(doc.contains(p)) << qPrintable(p);
        }
        for (const QString& a : c.absent) {
            EXPECT_FALSE(doc.contains(a)) << qPrintable(a);
        }
    }
}

// A written score reads back into one that writes the same document.
TEST_F(ScoreWrite, ReadBackWritesTheSameDocument)
{
    addPart(2);
    appendMeasure();
    appendMeasure();
    chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_HALF);
    chordAt(Fraction(1, 2), 0, TDuration::DurationType::V_HALF, 64);
    chordAt(Fraction(1, 4), 2, TDuration::DurationType::V_HALF, 72);
    chordAt(Fraction(1, 1), 4, TDuration::DurationType::V_WHOLE, 48);
    score->setMetaTag("workTitle", "Round & trip");
    score->setPageNumberOffset(2);
    const QString doc = saved(score.get());

    MasterScore back;
    QByteArray bytes = doc.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_EQ(back.loadCvc("back.cvcx", &buffer, false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    EXPECT_EQ(saved(&back).toStdString(), doc.toStdString());
}

TEST_F(ScoreWrite, OmrFlagOnlyInAContainer)
{
    smallScore();
    score->setShowOmr(true);
    EXPECT_FALSE(saved(score.get()).contains("showOmr"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    score->saveFile(&buffer, true, false);
    expectInOrder(QString::fromUtf8(buffer.data()), { "<Score>", "<showOmr>1</showOmr>", "<LayerTag" });
}

TEST_F(ScoreWrite, TwoMovements)
{
    smallScore();
    score->setMetaTag("workTitle", "first");
    MasterScore* second = new MasterScore;
    second->setMovements(score->movements());
    score->setNext(second);
    second->setPrev(score.get());
    second->setMetaTag("workTitle", "second");
    second->staves().append(new Staff(second));
    Measure* m = new Measure(second);
    m->setTick(Fraction(0, 1));
    m->setTicks(Fraction(3, 4));
    m->setTimesig(Fraction(3, 4));
    second->addMeasure(m, nullptr);

    // written from the first movement whichever is asked
    const QString doc = saved(second);
    EXPECT_EQ(doc.count("<Score>"), 2);
    EXPECT_EQ(doc.count("<Style>"), 1);
    const int split = doc.indexOf("</Score>");
    expectInOrder(doc, { "<metaTag name=\"workTitle\">first</metaTag>", "</Score>",
                         "<metaTag name=\"workTitle\">second</metaTag>", "<Staff id=\"1\">", "<Measure>" });
    EXPECT_LT(doc.indexOf("<Style>"), split);
    score->setNext(nullptr);
    second->setPrev(nullptr);
    delete second;
}

TEST_F(ScoreWrite, PartScores)
{
    addPart(1);
    addPart(1);
    appendMeasure();
    chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_WHOLE);

    // a part score of the second part, its track map one to one
    Excerpt* ex = new Excerpt(score.get());
    ex->setTitle("Horn");
    Score* ps = new Score(score.get());
    ex->setPartScore(ps);
    ps->staves().append(new Staff(ps));
    QMultiMap<int, int> tracks;
    for (int i = 0; i < VOICES; ++i) {
        tracks.insert(VOICES + i, i);
    }
    ex->setTracks(tracks);
    score->excerpts().append(ex);

    QString doc = saved(score.get());
    EXPECT_EQ(doc.count("<Score>"), 2);
    const QString inner = block(doc, "Score", doc.indexOf("<Score>") + 1);
    EXPECT_TRUE(inner.contains("<name>Horn</name>")) << qPrintable(doc);
    EXPECT_FALSE(inner.contains("Tracklist")) << "four tracks for its one staff";
    EXPECT_TRUE(inner.contains("<Style>")) << "a part score is a top score";
    // the part score is the last child of the main score, after its staves
    expectInOrder(doc, { "<Staff id=\"2\">", "<name>Horn</name>", "</Score>\n    </Score>\n  </cantoVia>" });

    // a map that is not four tracks per staff is written, in the map's order
    tracks.remove(VOICES + 3);
    tracks.insert(1, 3);
    tracks.insert(0, 3);
    ex->setTracks(tracks);
    doc = saved(score.get());
    expectInOrder(doc, { "\n    <Score>\n      <Tracklist sTrack=\"0\" dstTrack=\"3\"/>\n"
                         "      <Tracklist sTrack=\"1\" dstTrack=\"3\"/>\n"
                         "      <Tracklist sTrack=\"4\" dstTrack=\"0\"/>",
                         "<Tracklist sTrack=\"6\" dstTrack=\"2\"/>\n      <LayerTag" });
    EXPECT_EQ(doc.count("Tracklist"), 5);

    // writing the part score alone gives one movement
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ps->saveFile(&buffer, false, false);
    EXPECT_EQ(QString::fromUtf8(buffer.data()).count("<Score>"), 1);
}

// ---------------------------------------------------------------------------
// staff blocks
// ---------------------------------------------------------------------------

TEST_F(ScoreWrite, FramesOnlyInTheFirstStaffBlock)
{
    addPart(2);
    appendMeasure();
    VBox* box = new VBox(score.get());
    box->setTick(score->last()->endTick());
    score->addMeasure(box, nullptr);
    appendMeasure();
    const QString doc = saved(score.get());
    EXPECT_EQ(doc.count("<VBox>"), 1);
    const QString staff1 = staffBlock(doc, 1);
    const QString staff2 = staffBlock(doc, 2);
    EXPECT_TRUE(staff1.contains("<VBox>"));
    EXPECT_FALSE(staff2.contains("<VBox>"));
    EXPECT_EQ(staff2.count("<Measure>"), 2);
}

// A selection that starts at the second staff of a two-staff part writes
// both staves of the part and forces signatures before the first chord.
TEST_F(ScoreWrite, SelectionWritesWholePartsWithSignatures)
{
    addPart(1);
    addPart(2);
    addPart(1);
    appendMeasure();
    Measure* m2 = appendMeasure();
    appendMeasure();
    score->sigmap()->add(0, SigEvent(Fraction(4, 4)));
    KeySigEvent d;
    d.setKey(Key::D);
    score->staff(1)->setKey(Fraction(0, 1), d);
    score->staff(2)->setKey(Fraction(0, 1), d);
    for (int staff = 0; staff < 4; ++staff) {
        for (int i = 0; i < 3; ++i) {
            chordAt(Fraction(i, 1), staff * VOICES, TDuration::DurationType::V_WHOLE);
        }
    }
    // from the second measure to the end, on the second staff of the second part
    score->selection().setRange(m2->first(SegmentType::ChordRest), nullptr, 2, 3);
    const QString doc = saved(score.get(), true);
    EXPECT_EQ(music(doc).count("<Staff id="), 2);
    EXPECT_EQ(doc.count("<Measure>"), 4) << "two measures in each staff";
    // key and time signature before the first chord of each staff block
    for (int id : { 1, 2 }) {
        const QString staff = staffBlock(doc, id);
        expectInOrder(staff, { "<Measure>", "<KeySig>", "<accidental>2</accidental>", "</KeySig>", "<TimeSig>",
                               "<Chord>", "</Measure>", "<Measure>", "<Chord>" });
        EXPECT_EQ(staff.count("<KeySig>"), 1);
        EXPECT_EQ(staff.count("<TimeSig>"), 1);
    }
    // tracks count from the first written staff
    EXPECT_FALSE(music(doc).contains("<track>")) << qPrintable(doc);
    // the part of the selected staff only
    EXPECT_EQ(doc.count("<Part"), 1);
    EXPECT_EQ(doc.count("<Score>"), 1);
}

// ---------------------------------------------------------------------------
// writeSegments
// ---------------------------------------------------------------------------

TEST_F(ScoreWrite, VoicesWithEmptyVoiceBetweenAndNoneAfter)
{
    addPart(1);
    appendMeasure();
    chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_WHOLE);
    chordAt(Fraction(1, 4), 2, TDuration::DurationType::V_HALF, 72);
    const QString measure = block(saved(score.get()), "Measure");
    EXPECT_EQ(measure.count("<voice>"), 2) << qPrintable(measure);
    EXPECT_EQ(measure.count("<voice/>"), 1);
    expectInOrder(measure, { "<voice>", "<pitch>60</pitch>", "</voice>", "<voice/>", "<voice>",
                             "<location>\n            <fractions>1/4</fractions>\n            </location>",
                             "<pitch>72</pitch>", "</voice>\n        </Measure>" });
}

TEST_F(ScoreWrite, GraceChordsAndTuplets)
{
    addPart(1);
    appendMeasure();
    Chord* main = chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_HALF);
    Chord* grace = new Chord(score.get());
    grace->setTrack(0);
    grace->setNoteType(NoteType::ACCIACCATURA);
    grace->setDurationType(TDuration::DurationType::V_EIGHTH);
    grace->setTicks(Fraction(1, 8));
    Note* gn = new Note(score.get());
    gn->setPitch(62);
    grace->add(gn);
    main->add(grace);

    // a triplet of quarters in the second half
    Tuplet* t = new Tuplet(score.get());
    t->setTrack(0);
    t->setRatio(Fraction(3, 2));
    t->setBaseLen(TDuration(TDuration::DurationType::V_QUARTER));
    t->setTick(Fraction(1, 2));
    t->setTicks(Fraction(1, 2));
    t->setParent(score->firstMeasure());
    for (int i = 0; i < 3; ++i) {
        Chord* c = chordAt(Fraction(1, 2) + Fraction(i, 6), 0, TDuration::DurationType::V_QUARTER, 64 + i);
        c->setTuplet(t);
        t->add(c);
    }
    const QString measure = block(saved(score.get()), "Measure");
    // the grace chord comes before its main chord, and nothing moves the position for it
    expectInOrder(measure, { "<acciaccatura/>", "<pitch>62</pitch>", "</Chord>", "<pitch>60</pitch>", "<Tuplet",
                             "<pitch>64</pitch>", "<pitch>65</pitch>", "<pitch>66</pitch>", "<endTuplet/>",
                             "</voice>" });
    EXPECT_EQ(measure.count("<Tuplet"), 1);
    EXPECT_EQ(measure.count("<endTuplet/>"), 1);
    EXPECT_FALSE(measure.contains("<location>")) << qPrintable(measure);
}

// Two measures of four quarter chords on one staff, with lines and slurs
// put between them.
class SpannerWrite : public ScoreWrite
{
protected:
    void SetUp() override
    {
        ScoreWrite::SetUp();
        addPart(2);
        appendMeasure();
        appendMeasure();
        for (int staff = 0; staff < 2; ++staff) {
            for (int i = 0; i < 8; ++i) {
                chords[staff][i] = chordAt(Fraction(i, 4), staff * VOICES, TDuration::DurationType::V_QUARTER, 60 + i);
            }
        }
    }

    template<class T>
    T* addLine(const Fraction& tick, const Fraction& tick2, int track = 0, int track2 = -1)
    {
        T* sp = new T(score.get());
        sp->setTrack(track);
        sp->setTrack2(track2);
        sp->setTick(tick);
        sp->setTick2(tick2);
        sp->setStartElement(score->tick2segment(tick, false, SegmentType::ChordRest));
        Segment* end = score->tick2segment(tick2, false, SegmentType::ChordRest);
        sp->setEndElement(end ? static_cast<Element*>(end) : score->lastMeasure());
        score->addSpanner(sp);
        return sp;
    }

    Slur* addSlur(Chord* a, Chord* b)
    {
        Slur* s = new Slur(score.get());
        s->setTrack(a->track());
        s->setTrack2(b->track());
        s->setTick(a->tick());
        s->setTick2(b->tick());
        s->setAnchor(Spanner::Anchor::CHORD);
        s->setStartElement(a);
        s->setEndElement(b);
        score->addSpanner(s);
        return s;
    }

    // The spanner tags of a document, in order.
    static QStringList spannerTags(const QString& doc)
    {
        QStringList tags;
        static const QRegularExpression re("<Spanner .*?</Spanner>", QRegularExpression::DotMatchesEverythingOption);
        for (QRegularExpressionMatchIterator i = re.globalMatch(doc); i.hasNext();) {
            tags << i.next().captured(0).replace(QRegularExpression("\\n\\s+"), "\n");
        }
        return tags;
    }

    // The spanners of the document reopened as a score, in tick order, as
    // "type track:tick-track2:tick2"; the reopened score must save the same
    // spanner tags.
    QStringList reopenedSpanners(const QString& doc)
    {
        const QByteArray bytes = doc.toUtf8();
        MasterScore reopened;
        EXPECT_EQ(loadDocument(&reopened, "spanners.cvcx", bytes), ScoreFileError::NoError);
        // laid out as the program does before it shows or saves a score
        reopened.doLayout();
        QStringList found;
        for (const auto& i : reopened.spannerMap().map()) {
            const Spanner* sp = i.second;
            found << QString("%1 %2:%3-%4:%5").arg(sp->name()).arg(sp->track()).arg(sp->tick().reduced().toString())
                     .arg(sp->track2()).arg(sp->tick2().reduced().toString());
        }
        EXPECT_EQ(spannerTags(QString::fromUtf8(savedDocument(&reopened))), spannerTags(doc));
        return found;
    }

    Chord* chords[2][8] = {};
};

// The start tag stands before the chord it starts at, the end tag before the
// chord at the end tick, in the measure that holds it.
TEST_F(SpannerWrite, LineAcrossTheBarLine)
{
    addLine<Pedal>(Fraction(1, 4), Fraction(6, 4));
    const QString doc = saved(score.get());
    const QString m1 = block(doc, "Measure");
    const QString m2 = block(doc, "Measure", doc.indexOf("</Measure>"));
    expectInOrder(m1, { "<pitch>60</pitch>", "<Spanner type=\"Pedal\">", "<Pedal>", "<next>", "</Spanner>",
                        "<pitch>61</pitch>" });
    EXPECT_FALSE(m1.contains("<prev>"));
    expectInOrder(m2, { "<pitch>65</pitch>", "<Spanner type=\"Pedal\">", "<prev>", "</Spanner>", "<pitch>66</pitch>" });
    EXPECT_FALSE(m2.contains("<Pedal>"));
    EXPECT_EQ(doc.count("<Spanner type=\"Pedal\">"), 2) << "written in its own staff only";
    EXPECT_EQ(reopenedSpanners(doc), QStringList({ "Pedal 0:1/4-0:3/2" }));
}

TEST_F(SpannerWrite, LineToTheEndOfTheScoreAndToAnotherStaff)
{
    addLine<Pedal>(Fraction(1, 2), Fraction(2, 1));
    addLine<Pedal>(Fraction(0, 1), Fraction(1, 4), 0, VOICES);
    const QString doc = saved(score.get());
    const QString staff1 = staffBlock(doc, 1);
    const QString staff2 = staffBlock(doc, 2);
    // the end at the score's end follows the last chord, in its own voice
    const QString lastMeasure1 = block(staff1, "Measure", staff1.indexOf("</Measure>"));
    expectInOrder(lastMeasure1, { "<pitch>67</pitch>", "</Chord>", "<Spanner type=\"Pedal\">", "<prev>",
                                  "</Spanner>\n          </voice>" });
    // the second line ends in the second staff
    EXPECT_EQ(staff1.count("<Spanner type=\"Pedal\">"), 3);
    EXPECT_EQ(staff2.count("<Spanner type=\"Pedal\">"), 1);
    expectInOrder(staff2, { "<Spanner type=\"Pedal\">", "<prev>", "<staves>-1</staves>", "</Spanner>",
                            "<pitch>61</pitch>" });
    EXPECT_EQ(reopenedSpanners(doc), QStringList({ "Pedal 0:0/1-4:1/4", "Pedal 0:1/2-0:2/1" }));
}

// Slurs leave their tags inside the chords, never at the segments.
TEST_F(SpannerWrite, SlurAcrossTwoMeasures)
{
    addSlur(chords[0][3], chords[0][5]);
    const QString doc = saved(score.get());
    const QString m1 = block(doc, "Measure");
    const QString m2 = block(doc, "Measure", doc.indexOf("</Measure>"));
    EXPECT_EQ(doc.count("<Spanner type=\"Slur\">"), 2);
    expectInOrder(m1, { "<pitch>62</pitch>", "<Chord>", "<Spanner type=\"Slur\">", "<Slur>", "<next>",
                        "</Spanner>", "<pitch>63</pitch>", "</Chord>" });
    expectInOrder(m2, { "<pitch>64</pitch>", "<Chord>", "<Spanner type=\"Slur\">", "<prev>", "</Spanner>",
                        "<pitch>65</pitch>", "</Chord>" });
    EXPECT_EQ(reopenedSpanners(doc), QStringList({ "Slur 0:3/4-0:5/4" }));
}

// The clipboard's staff data of one staff from segment a up to b.
QString clipboardData(Score* score, int staff, Segment* a, Segment* b)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(score, &buffer);
        xml.setClipboardMode(true);
        xml.setCurrentTick(a->tick());
        xml.setTickOffset(a->tick());
        xml.setCurrentTrack(staff * VOICES);
        xml.setTrackOffset(-staff * VOICES);
        score->writeSegments(xml, staff * VOICES, staff * VOICES + VOICES, a, b, true, true);
    }
    return QString::fromUtf8(buffer.data());
}

// In the clipboard: no voice elements, forced signatures, and only the
// spanners wholly inside the range; voltas never.
TEST_F(SpannerWrite, ClipboardRangeOfOneStaff)
{
    score->sigmap()->add(0, SigEvent(Fraction(4, 4)));
    addLine<Pedal>(Fraction(1, 4), Fraction(3, 4), VOICES);  // inside
    addLine<Pedal>(Fraction(2, 4), Fraction(7, 4), VOICES);  // ends outside
    addLine<Volta>(Fraction(1, 4), Fraction(2, 4), VOICES);  // inside, but a volta
    Segment* a = score->tick2segment(Fraction(1, 4), false, SegmentType::ChordRest);
    Segment* b = score->tick2segment(Fraction(5, 4), false, SegmentType::ChordRest);
    const QString doc = clipboardData(score.get(), 1, a, b);
    EXPECT_FALSE(doc.contains("<voice")) << qPrintable(doc);
    EXPECT_FALSE(doc.contains("Volta"));
    EXPECT_EQ(doc.count("<Spanner type=\"Pedal\">"), 2) << qPrintable(doc);
    // the spanner start comes before the forced signatures, as annotations do
    expectInOrder(doc, { "<Spanner type=\"Pedal\">", "<KeySig>", "<TimeSig>", "<pitch>61</pitch>",
                         "<Spanner type=\"Pedal\">", "<pitch>63</pitch>", "<pitch>64</pitch>" });
    EXPECT_FALSE(doc.contains("<pitch>60</pitch>"));
    EXPECT_FALSE(doc.contains("<pitch>65</pitch>"));
    EXPECT_FALSE(doc.contains("<track>")) << "tracks count from the written staff";

    // the same range copied and pasted onto the first staff brings back the
    // line it holds whole, and only that one
    score->selection().setRange(a, b, 1, 2);
    const QByteArray staffList = score->selection().staffMimeData();
    EXPECT_EQ(spannerTags(QString::fromUtf8(staffList)), spannerTags(doc));
    QMimeData md;
    md.setData("application/cantovia/stafflist", staffList);
    score->selection().setRange(a, nullptr, 0, 1);
    score->selection().updateSelectedElements();
    score->startCmd();
    score->cmdPaste(&md, nullptr, Fraction(1, 1));
    score->endCmd();
    const int error = Canzo::_error;
    Canzo::_error = 0;
    EXPECT_EQ(error, 0);
    QStringList pasted;
    for (const auto& i : score->spannerMap().map()) {
        const Spanner* sp = i.second;
        if (sp->track() < VOICES) {
            pasted << QString("%1 %2-%3").arg(sp->name(), sp->tick().reduced().toString(),
                                              sp->tick2().reduced().toString());
        }
    }
    EXPECT_EQ(pasted, QStringList({ "Pedal 1/4-3/4" }));
}

// ---------------------------------------------------------------------------
// multi-measure rests and hidden parts
// ---------------------------------------------------------------------------

TEST_F(ScoreWrite, HiddenPartStaysHiddenAndSavingLeavesNoUndoStep)
{
    addPart(1);
    Part* hidden = addPart(1);
    appendMeasure();
    chordAt(Fraction(0, 1), 0, TDuration::DurationType::V_WHOLE);
    hidden->setShow(false);
    score->style().set(Sid::createMultiMeasureRests, true);
    const int before = score->undoStack()->count();
    const QString doc = saved(score.get());
    EXPECT_FALSE(hidden->show());
    EXPECT_EQ(score->undoStack()->count(), before);
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_TRUE(doc.contains("<Staff id=\"2\">"));
}

// ---------------------------------------------------------------------------
// saving to a file
// ---------------------------------------------------------------------------

TEST_F(ScoreWrite, SaveFileAddsTheSuffix)
{
    smallScore();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFileInfo info(dir.filePath("song"));
    ASSERT_TRUE(score->saveFile(info));
    EXPECT_EQ(info.fileName(), "song.cvcx");
    QFile f(dir.filePath("song.cvcx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), saved(score.get()));

    // a suffix of any kind stays
    QFileInfo other(dir.filePath("song.xml"));
    ASSERT_TRUE(score->saveFile(other));
    EXPECT_TRUE(QFile::exists(dir.filePath("song.xml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("song.xml.cvcx")));
}

TEST_F(ScoreWrite, SaveFileFailures)
{
    smallScore();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // a folder that does not exist
    Canzo::lastError.clear();
    QFileInfo missing(dir.filePath("none/song.cvcx"));
    EXPECT_FALSE(score->saveFile(missing));
    EXPECT_TRUE(Canzo::lastError.startsWith("Open File\n" + missing.filePath() + "\nfailed: "))
        << qPrintable(Canzo::lastError);
    EXPECT_GT(Canzo::lastError.size(), QString("Open File\n" + missing.filePath() + "\nfailed: ").size());

    // a link to a device: the device is not replaced by a file
    const QString full = dir.filePath("full.cvcx");
    ASSERT_TRUE(QFile::link("/dev/full", full));
    Canzo::lastError.clear();
    QFileInfo fullInfo(full);
    EXPECT_FALSE(score->saveFile(fullInfo));
    EXPECT_EQ(Canzo::lastError, "Open File\n" + full + "\nfailed: Not a regular file");
    struct stat st;
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // a folder where the temporary file would be is named, not the target
    const QString target = dir.filePath("a.cvcx");
    ASSERT_TRUE(QDir().mkpath(target + ".temp"));
    Canzo::lastError.clear();
    QFileInfo targetInfo(target);
    EXPECT_FALSE(score->saveFile(targetInfo));
    EXPECT_EQ(Canzo::lastError, "Open File\n" + target + ".temp\nfailed: a folder of that name is in the way");
    EXPECT_FALSE(QFile::exists(target));

    // a read-only score's own file is left alone, without a message
    const QString own = dir.filePath("own.cvcx");
    score->setFileInfo(QFileInfo(own));
    score->setReadOnly(true);
    Canzo::lastError.clear();
    QFileInfo ownInfo(own);
    EXPECT_FALSE(score->saveFile(ownInfo));
    EXPECT_TRUE(Canzo::lastError.isEmpty());
    EXPECT_FALSE(QFile::exists(own));
    // another file of it can be written
    QFileInfo copy(dir.filePath("copy.cvcx"));
    EXPECT_TRUE(score->saveFile(copy));
}

}  // namespace tst_scorewrite
