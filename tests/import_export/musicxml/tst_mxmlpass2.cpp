// The second pass fills the measures: notes, chords and rests in their
// voices and staves, grace notes, beams and tuplets, keys, clefs and time
// signatures; the score survives saving and MusicXML export.

#include <QBuffer>
#include <QRegularExpression>

#include "notes/beam.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlexportfixture.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/style.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"
#include "notes/accidental.h"
#include "text/tempotext.h"
#include "marks/barline.h"
#include "maps/spannermap.h"
#include "spanners/volta.h"
#include "instruments/channel.h"
#include "instruments/drumset.h"
#include "text/instrumentchange.h"
#include "instruments/instrumenttemplate.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "symbols/symbol.h"
#include "notes/tremolo.h"
#include "file/xmlreader.h"

namespace tst_mxmlpass2 {

using namespace Cv;

// A one-part document; each measure is the inside of a "measure" element.
QByteArray onePart(const QStringList& measures, const QString& root = "score-partwise")
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " version=\"3.1\">\n<part-list>\n"
                  + CvTest::scorePart("P1") + "</part-list>\n<part id=\"P1\">\n";
    for (int i = 0; i < measures.size(); ++i) {
        doc += QString("<measure number=\"%1\">%2</measure>\n").arg(i + 1).arg(measures.at(i));
    }
    return (doc + "</part>\n</" + root + ">\n").toUtf8();
}

QString attrs(int divs, const QString& more = QString())
{
    return QString("<attributes><divisions>%1</divisions>%2</attributes>").arg(divs).arg(more);
}

QString time(const QString& beats, const QString& beatType)
{
    return QString("<time><beats>%1</beats><beat-type>%2</beat-type></time>").arg(beats, beatType);
}

// A pitched note; more goes between duration and type.
QString n(const QString& step, int octave, int duration, const QString& type, const QString& more = QString(),
          const QString& front = QString())
{
    return QString("<note>%6<pitch><step>%1</step><octave>%2</octave></pitch><duration>%3</duration>%5<type>%4</type></note>")
           .arg(step).arg(octave).arg(duration).arg(type, more, front);
}

QString rest(int duration, const QString& more = QString())
{
    return QString("<note><rest/><duration>%1</duration>%2</note>").arg(duration).arg(more);
}

QString backup(int d)
{
    return QString("<backup><duration>%1</duration></backup>").arg(d);
}

// Every chord and rest: measure, track, onset, written duration, length,
// and the pitches; invisible ones marked.
QStringList listing(Score* score)
{
    QStringList l;
    int mNo = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++mNo;
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (int track = 0; track < score->ntracks(); ++track) {
                Element* e = s->element(track);
                if (!e) {
                    continue;
                }
                const ChordRest* cr = static_cast<const ChordRest*>(e);
                const Fraction onset = s->tick() - m->tick();
                QString line = QString("m%1 t%2 @%3 %4 %5").arg(mNo).arg(track).arg(onset.isZero() ? QString("0") : onset.reduced().print(),
                                                                                       cr->durationType().name(),
                                                                                       cr->ticks().reduced().print());
                if (cr->type() == ElementType::CHORD) {
                    for (Chord* g : static_cast<const Chord*>(cr)->graceNotes()) {
                        line += QString(" g%1").arg(g->upNote()->pitch());
                    }
                    for (Note* note : static_cast<const Chord*>(cr)->notes()) {
                        line += QString(" %1").arg(note->pitch());
                    }
                    if (cr->staffMove()) {
                        line += QString(" move%1").arg(cr->staffMove());
                    }
                } else {
                    line += " rest";
                }
                if (!cr->visible()) {
                    line += " invisible";
                }
                if (cr->tuplet()) {
                    line += QString(" tuplet%1").arg(cr->tuplet()->ratio().print());
                }
                l.append(line);
            }
        }
    }
    return l;
}

class MxmlPass2 : public CvTest::MxmlImportFixture
{
protected:
    // Both passes over the document with their messages caught.
    ScoreFileError run(const QByteArray& doc, const QByteArray& second = QByteArray())
    {
        score.reset(new MasterScore);
        errors.clear();
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_INFO);
        logger.setSink([this](const QString& l) { errors.append(l.section(": ", 1)); });
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        MusicXMLParserPass1 pass1(score.get(), &logger);
        const ScoreFileError res = pass1.parse(&buffer);
        if (res != ScoreFileError::NoError) {
            return res;
        }
        errors.clear();
        QByteArray data2(second.isEmpty() ? doc : second);
        QBuffer buffer2(&data2);
        buffer2.open(QIODevice::ReadOnly);
        MusicXMLParserPass2 pass2(score.get(), pass1, &logger);
        return pass2.parse(&buffer2);
    }

    QByteArray saved(Score* s) const
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&buffer, false, false));
        return out;
    }

    static std::unique_ptr<MasterScore> reopen(const QByteArray& doc)
    {
        QByteArray copy(doc);
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        auto back = std::make_unique<MasterScore>();
        EXPECT_EQ(back->loadCvc("back.cvcx", &in, true), ScoreFileError::NoError);
        back->doLayout();
        return back;
    }

    // Lays the score out, saves it and reads it back: the reread score's
    // listing; saved again, the same bytes as the imported score's.
    QStringList reread()
    {
        score->doLayout();
        const QByteArray first = saved(score.get());
        auto back = reopen(first);
        const QByteArray second = saved(back.get());
        EXPECT_TRUE(second == first) << "the imported score changed on reopening";
        EXPECT_TRUE(saved(reopen(second).get()) == second);
        return listing(back.get());
    }

    QStringList errors;
};

TEST_F(MxmlPass2, NotesChordsAndRestsInVoicesAndStaves)
{
    const QString m1 = attrs(2, time("3", "4") + "<staves>2</staves>")
                       + n("C", 4, 2, "quarter", "<voice>1</voice>")
                       + n("E", 4, 2, "quarter", "<voice>1</voice>")
                       + n("G", 4, 2, "quarter", QString(), "<chord/>")   // no voice: the one before
                       + rest(2, "<voice>1</voice><type>quarter</type>")
                       + backup(6)
                       + n("D", 5, 4, "half", "<voice>2</voice>", QString()) + backup(4)
                       + rest(6, "<voice>5</voice><type>whole</type><staff>2</staff>");
    const QString m2 = n("F", 4, 3, "quarter", "<dot/><voice>1</voice>", "") + n("A", 4, 1, "eighth", "<voice>1</voice><alter>0</alter>")
                       + "<note><pitch><step>B</step><alter>-1</alter><octave>3</octave></pitch><duration>2</duration><voice>1</voice>"
                         "<type>quarter</type><staff>2</staff></note>"
                       + backup(6) + "<note print-spacing=\"no\"><duration>2</duration><voice>2</voice></note>"
                       + n("C", 3, 4, "half", "<voice>5</voice><staff>2</staff>");
    ASSERT_EQ(import(write("voices.xml", onePart({ m1, m2 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    const QStringList expected {
        "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 half 1/2 74", "m1 t4 @0 measure 3/4 rest",
        "m1 t0 @1/4 quarter 1/4 64 67",
        "m1 t0 @1/2 quarter 1/4 rest",
        "m2 t0 @0 quarter 3/8 65", "m2 t4 @0 quarter 1/4 rest invisible",
        "m2 t4 @1/4 half 1/2 48",
        "m2 t0 @3/8 eighth 1/8 69",
        "m2 t0 @1/2 quarter 1/4 58 move1",
    };
    EXPECT_EQ(listing(score.get()), expected);
    // reading the saved score fills the second voice's end
    QStringList filled = expected;
    filled.insert(5, "m1 t1 @1/2 quarter 1/4 rest");
    EXPECT_EQ(reread(), filled);
}

TEST_F(MxmlPass2, ChordNotesInAVoiceOfTheirOwn)
{
    // the second voice has no note but those of the chord
    const QString m1 = attrs(1, time("4", "4")) + n("C", 5, 4, "whole", "<voice>1</voice>")
                       + n("F", 4, 4, "whole", "<voice>2</voice>", "<chord/>")
                       + n("A", 4, 4, "whole", "<voice>2</voice>", "<chord/>");
    ASSERT_EQ(import(write("chordvoices.xml", onePart({ m1 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    const QStringList expected { "m1 t0 @0 whole 1/1 72", "m1 t1 @0 whole 1/1 65 69" };
    EXPECT_EQ(listing(score.get()), expected);
    EXPECT_EQ(reread(), expected);
}

TEST_F(MxmlPass2, MeasureWalkMessages)
{
    const struct {
        const char* name;
        QString measure;
        QStringList errors;
        QStringList chords;
    } cases[] = {
        { "backup to the start", attrs(1) + n("C", 4, 1, "quarter") + backup(1) + n("E", 4, 1, "quarter", "<voice>2</voice>"),
          {}, { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 64" } },
        { "backup beyond the start", attrs(1) + n("C", 4, 1, "quarter") + backup(2) + n("E", 4, 1, "quarter", "<voice>2</voice>"),
          { "backup beyond measure start" }, { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 64" } },
        { "forward moves time", attrs(1) + "<forward><duration>1</duration></forward>" + n("C", 4, 1, "quarter"),
          {}, { "m1 t0 @0 quarter 1/4 rest invisible", "m1 t0 @1/4 quarter 1/4 60" } },
        { "unmapped voice still moves time", attrs(1) + n("C", 4, 1, "quarter", "<voice>1</voice>") + backup(1)
          + n("D", 4, 1, "quarter", "<voice>2</voice>") + backup(1) + n("E", 4, 1, "quarter", "<voice>3</voice>") + backup(1)
          + n("F", 4, 1, "quarter", "<voice>4</voice>") + backup(1) + n("G", 4, 1, "quarter", "<voice>5</voice>")
          + n("A", 4, 1, "quarter", "<voice>1</voice>"),
          { "could not map staff 1 voice '5'",
            "voice 5 of part \"P1\" (P1) left out in measure 1, a staff holds at most four voices" },
          { "m1 t0 @0 quarter 1/4 60", "m1 t1 @0 quarter 1/4 62", "m1 t2 @0 quarter 1/4 64", "m1 t3 @0 quarter 1/4 65",
            "m1 t0 @1/4 quarter 1/4 69" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(onePart({ c.measure })), ScoreFileError::NoError) << c.name;
        QStringList found = errors.filter(QRegularExpression("backup|could not map|left out"));
        EXPECT_EQ(found, c.errors) << c.name;
        QStringList chords = listing(score.get());
        EXPECT_EQ(chords, c.chords) << c.name;
    }
}

// A trio sonata whose cello part holds a fifth voice on its staff in
// measure 8: the four voices the staff can hold are read, and the import
// says, once, which voice of which part and measure it leaves out.
TEST_F(MxmlPass2, FifthVoiceOfAStaffIsReportedWithPartAndMeasure)
{
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
                  + CvTest::scorePart("P1", "") + "<score-part id=\"P2\"><part-name>Violoncello</part-name></score-part>\n"
                  + "</part-list>\n";
    for (const char* id : { "P1", "P2" }) {
        doc += QString("<part id=\"%1\">\n").arg(id);
        for (int m = 1; m <= 8; ++m) {
            QString body = m == 1 ? attrs(1, time("1", "4")) : QString();
            body += n("C", 4, 1, "quarter", "<voice>1</voice>");
            if (m == 8 && QString(id) == "P2") {
                const char* steps[] = { "D", "E", "F", "G" };
                for (int v = 2; v <= 5; ++v) {
                    body += backup(1) + n(steps[v - 2], 4, 1, "quarter", QString("<voice>%1</voice>").arg(v));
                }
                // the fifth voice again: said once
                body += backup(1) + n("A", 3, 1, "quarter", "<voice>5</voice>", "<chord/>");
            }
            doc += QString("<measure number=\"%1\">%2</measure>\n").arg(m).arg(body);
        }
        doc += "</part>\n";
    }
    doc += "</score-partwise>\n";

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type == QtWarningMsg) {
            warnings.append(m);
        }
    });
    const ScoreFileError res = import(write("trio.xml", doc.toUtf8()));
    qInstallMessageHandler(previous);
    ASSERT_EQ(res, ScoreFileError::NoError);
    const QString said = "voice 5 of part \"Violoncello\" (P2) left out in measure 8, a staff holds at most four voices";
    EXPECT_EQ(warnings.filter("left out"), QStringList({ "MusicXML import: " + said }));
    const QStringList cello = listing(score.get()).filter("m8 t");
    EXPECT_EQ(cello, QStringList({ "m8 t0 @0 quarter 1/4 60", "m8 t4 @0 quarter 1/4 60", "m8 t5 @0 quarter 1/4 62",
                                   "m8 t6 @0 quarter 1/4 64", "m8 t7 @0 quarter 1/4 65" }));

    // the reader's log says it too
    ASSERT_EQ(run(doc.toUtf8()), ScoreFileError::NoError);
    EXPECT_EQ(errors.filter("left out").size(), 1);
}

TEST_F(MxmlPass2, TimewiseSecondDocumentLeavesTheScore)
{
    const QByteArray doc = onePart({ attrs(1) + n("C", 4, 4, "whole") });
    ASSERT_EQ(run(doc, onePart({ "" }, "score-timewise")), ScoreFileError::BadFormat);
    EXPECT_EQ(errors, QStringList({ "this is not a MusicXML score-partwise file" }));
    EXPECT_EQ(listing(score.get()), QStringList());
    EXPECT_EQ(score->nmeasures(), 1);
}

TEST_F(MxmlPass2, WholeRestsAndMeasureRests)
{
    for (const QString& sig : { QString("3"), QString("4") }) {
        ASSERT_EQ(import(write("rest.xml", onePart({ attrs(1, time(sig, "4")) + rest(sig.toInt(), "<type>whole</type>") }))),
                  ScoreFileError::NoError);
        EXPECT_EQ(listing(score.get()),
                  QStringList({ sig == "3" ? "m1 t0 @0 measure 3/4 rest" : "m1 t0 @0 whole 1/1 rest" }));
    }
}

TEST_F(MxmlPass2, GraceNotesBeamsAndTuplets)
{
    const QString triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>";
    const QString m1 = attrs(6, time("2", "4"))
                       + "<note><grace/><pitch><step>C</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + "<note><grace/><pitch><step>D</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + "<note><grace/><pitch><step>E</step><octave>5</octave></pitch><voice>1</voice><type>eighth</type></note>"
                       + n("F", 4, 6, "quarter", "<voice>1</voice>") + n("G", 4, 6, "quarter", "<voice>1</voice>");
    // beamed eighths, then a triplet that lacks its last note
    const QString m2 = QString("<note><pitch><step>C</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice>"
                                "<type>eighth</type><beam number=\"1\">begin</beam></note>"
                                "<note><pitch><step>D</step><octave>4</octave></pitch><duration>3</duration><voice>1</voice>"
                                "<type>eighth</type><beam number=\"1\">end</beam></note>")
                        + QString("<note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                                  "<type>eighth</type>%1<notations><tuplet type=\"start\"/></notations></note>"
                                  "<note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                                  "<type>eighth</type>%1</note>").arg(triplet)
                       + "<forward><duration>2</duration></forward>";
    const QString m3 = QString("<note><pitch><step>G</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1<notations><tuplet type=\"start\"/></notations></note>"
                               "<note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1</note>"
                               "<note><pitch><step>B</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                               "<type>eighth</type>%1<notations><tuplet type=\"stop\"/></notations></note>").arg(triplet)
                       + n("C", 5, 6, "quarter", "<voice>1</voice>");
    ASSERT_EQ(import(write("grace.xml", onePart({ m1, m2, m3 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    const QStringList expected {
        "m1 t0 @0 quarter 1/4 g72 g74 g76 65",
        "m1 t0 @1/4 quarter 1/4 67",
        "m2 t0 @0 eighth 1/8 60",
        "m2 t0 @1/8 eighth 1/8 62",
        "m2 t0 @1/4 eighth 1/8 64 tuplet3/2",
        "m2 t0 @1/3 eighth 1/8 65 tuplet3/2",
        "m2 t0 @5/12 eighth 1/8 rest tuplet3/2",
        "m3 t0 @0 eighth 1/8 67 tuplet3/2",
        "m3 t0 @1/12 eighth 1/8 69 tuplet3/2",
        "m3 t0 @1/6 eighth 1/8 71 tuplet3/2",
        "m3 t0 @1/4 quarter 1/4 72",
    };
    EXPECT_EQ(listing(score.get()), expected);
    // the beam of measure 2 holds its two chords; the triplets are a quarter long
    const Measure* m = score->firstMeasure()->nextMeasure();
    const ChordRest* first = static_cast<const ChordRest*>(m->first(SegmentType::ChordRest)->element(0));
    ASSERT_NE(first->beam(), nullptr);
    EXPECT_EQ(first->beam()->elements().size(), 2u);
    const Tuplet* t = static_cast<const ChordRest*>(m->last()->prev(SegmentType::ChordRest)->element(0))->tuplet();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->ticks(), Fraction(1, 4));
    EXPECT_EQ(t->elements().size(), 3u);
    EXPECT_EQ(reread(), expected);
}

TEST_F(MxmlPass2, KeysClefsAndTimeSignatures)
{
    const QString m1 = attrs(2, "<key><fifths>2</fifths></key>" + time("3+2", "8") + "<staves>2</staves>"
                                "<clef number=\"1\"><sign>G</sign></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>")
                       + rest(5, "<voice>1</voice>");
    const QString m2 = attrs(1, "<key number=\"2\"><fifths>-1</fifths></key><key number=\"3\"><fifths>4</fifths></key>"
                                "<clef number=\"1\"><sign>C</sign><line>3</line></clef>"
                                "<clef number=\"2\" after-barline=\"yes\"><sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change></clef>")
                       + rest(2, "<voice>1</voice>");
    ASSERT_EQ(import(write("attributes.xml", onePart({ m1, m2 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    Measure* first = score->firstMeasure();
    Measure* second = first->nextMeasure();
    const Fraction t2 = second->tick();
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key::D);
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::D);
    EXPECT_EQ(score->staff(0)->keySigEvent(t2).key(), Key::D);
    EXPECT_EQ(score->staff(1)->keySigEvent(t2).key(), Key::F);
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::G);
    EXPECT_EQ(score->staff(1)->clef(Fraction(0, 1)), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef(t2), ClefType::C3);
    EXPECT_EQ(score->staff(1)->clef(t2), ClefType::G8_VB);
    // the change of staff 1 stands before the bar line, the one after-barline in measure 2
    const Segment* before = first->findSegment(SegmentType::Clef, t2);
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->element(0), nullptr);
    EXPECT_EQ(before->element(4), nullptr);
    const Segment* after = second->findSegment(SegmentType::Clef, t2);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->element(4), nullptr);
    // 3+2 over 8 on both staves, with its strings
    const Segment* ts = first->findSegment(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    for (int track : { 0, 4 }) {
        ASSERT_NE(ts->element(track), nullptr);
        const TimeSig* sig = static_cast<const TimeSig*>(ts->element(track));
        EXPECT_EQ(sig->sig(), Fraction(5, 8));
        EXPECT_EQ(sig->numeratorString(), "3+2");
        EXPECT_EQ(sig->denominatorString(), "8");
    }
    EXPECT_EQ(first->ticks(), Fraction(5, 8));
    // an unchanged key adds nothing
    ASSERT_EQ(import(write("same.xml", onePart({ attrs(1, "<key><fifths>0</fifths><mode>major</mode></key>") + rest(4),
                                                  attrs(1, "<key><fifths>0</fifths></key><key><fifths>0</fifths><mode>none</mode></key>") + rest(4) }))),
              ScoreFileError::NoError);
    int keySigs = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::KeySig); s; s = s->next(SegmentType::KeySig)) {
            if (s->element(0) && !s->element(0)->generated()) {
                ++keySigs;
                EXPECT_EQ(m, score->lastMeasure());
                EXPECT_TRUE(static_cast<const KeySig*>(s->element(0))->isCustom());
            }
        }
    }
    EXPECT_EQ(keySigs, 1);
}

TEST_F(MxmlPass2, TimeSignatureOfOneStaff)
{
    auto numbered = [](const QString& attributes, const QString& beats) {
        return QString("<time%1><beats>%2</beats><beat-type>4</beat-type></time>").arg(attributes, beats);
    };
    const struct {
        const char* name;
        QString times;
        // "beats/4 shown" or "hidden" for each staff
        QStringList staves;
    } cases[] = {
        { "one each", numbered(" number=\"1\"", "4") + numbered(" number=\"2\" print-object=\"no\"", "4"),
          { "4/4 shown", "4/4 hidden" } },
        { "the second staff again", numbered("", "3") + numbered(" number=\"2\" print-object=\"no\"", "3"),
          { "3/4 shown", "3/4 hidden" } },
        { "a later one for both", numbered(" print-object=\"no\"", "3") + numbered("", "2"), { "2/4 shown", "2/4 shown" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(import(write("times.xml", onePart({ attrs(1, "<staves>2</staves>" + c.times) + rest(2, "<voice>1</voice>") }))),
                  ScoreFileError::NoError) << c.name;
        const Segment* ts = score->firstMeasure()->findSegment(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(ts, nullptr) << c.name;
        QStringList staves;
        for (int track : { 0, 4 }) {
            const TimeSig* sig = static_cast<const TimeSig*>(ts->element(track));
            ASSERT_NE(sig, nullptr) << c.name;
            staves.append(QString("%1 %2").arg(sig->sig().toString(), sig->visible() ? "shown" : "hidden"));
        }
        EXPECT_EQ(staves, c.staves) << c.name;
        EXPECT_TRUE(score->sanityCheck(QString())) << c.name;
    }
}

// Every time signature keeps its beats and beat type, shown as the symbol
// says as far as the score can show it: a symbol over any numbers, a single
// number, a note of the beat type (dotted for three beats), several pairs;
// a symbol other than cut or common of their own numbers was dropped.
TEST_F(MxmlPass2, TimeSignaturesOfEverySymbol)
{
    const QString quarter = QString(QChar(0xE1D6));
    const QString eighth = QString(QChar(0xE1D8));
    const QString dot = QString(QChar(0xE1E7));
    const struct {
        const char* symbol;
        QStringList pairs;        // beats/beat-type
        const char* sig;
        TimeSigType type;
        QString numerator;        // the texts shown instead of the numbers
        QString denominator;
    } cases[] = {
        { "", { "3/4" }, "3/4", TimeSigType::NORMAL, "", "" },
        { "normal", { "3+2/8" }, "5/8", TimeSigType::NORMAL, "3+2", "8" },
        { "common", { "4/4" }, "4/4", TimeSigType::FOUR_FOUR, "", "" },
        { "common", { "5/4" }, "5/4", TimeSigType::FOUR_FOUR, "", "" },
        { "cut", { "3/8" }, "3/8", TimeSigType::ALLA_BREVE, "", "" },
        { "single-number", { "3/8" }, "3/8", TimeSigType::NORMAL, "3", "" },
        { "single-number", { "3+2/8" }, "5/8", TimeSigType::NORMAL, "3+2", "" },
        { "single-number", { "1/8", "2/4" }, "5/8", TimeSigType::NORMAL, "1+4", "" },
        { "note", { "3/4" }, "3/4", TimeSigType::NORMAL, "3", quarter },
        { "note", { "3/8", "1/4" }, "5/8", TimeSigType::NORMAL, "3+1", eighth + "+" + quarter },
        { "dotted-note", { "6/8" }, "6/8", TimeSigType::NORMAL, "2", quarter + dot },
        // four beats are no dotted notes: a note each
        { "dotted-note", { "4/8" }, "4/8", TimeSigType::NORMAL, "4", eighth },
        { "", { "1/8", "2/4" }, "5/8", TimeSigType::NORMAL, "1+2", "8+4" },
    };
    for (const auto& c : cases) {
        QString time = QString("<time%1>").arg(*c.symbol ? QString(" symbol=\"%1\"").arg(c.symbol) : QString());
        for (const QString& p : c.pairs) {
            time += QString("<beats>%1</beats><beat-type>%2</beat-type>").arg(p.section('/', 0, 0), p.section('/', 1, 1));
        }
        const QString name = QString(c.symbol) + " " + c.pairs.join(' ');
        ASSERT_EQ(import(write("times.xml", onePart({ attrs(8, time + "</time>") + rest(4) }))), ScoreFileError::NoError)
            << qPrintable(name);
        const Segment* ts = score->firstMeasure()->findSegment(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(ts, nullptr) << qPrintable(name);
        const TimeSig* sig = static_cast<const TimeSig*>(ts->element(0));
        ASSERT_NE(sig, nullptr) << qPrintable(name);
        EXPECT_EQ(sig->sig().toString().toStdString(), c.sig) << qPrintable(name);
        EXPECT_EQ(sig->timeSigType(), c.type) << qPrintable(name);
        EXPECT_EQ(sig->numeratorString(), c.numerator) << qPrintable(name);
        EXPECT_EQ(sig->denominatorString(), c.denominator) << qPrintable(name);
        EXPECT_EQ(score->sigmap()->timesig(Fraction(0, 1)).timesig().toString().toStdString(), c.sig) << qPrintable(name);
    }
}

TEST_F(MxmlPass2, MultipleRestBreaksAfterItsCount)
{
    QStringList measures;
    for (int i = 1; i <= 9; ++i) {
        const QString style = i == 5 ? "<measure-style><multiple-rest>3</multiple-rest></measure-style>"
                              : i == 2 ? "<measure-style><multiple-rest>1</multiple-rest></measure-style>" : QString();
        measures.append(attrs(1, style) + rest(4, "<type>whole</type>"));
    }
    ASSERT_EQ(run(onePart(measures)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "multiple-rest 1 not supported" }));
    QList<int> breaks;
    int i = 1;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        if (m->breakMultiMeasureRest()) {
            breaks.append(i);
        }
    }
    EXPECT_EQ(breaks, QList<int>({ 5, 8 }));
    EXPECT_TRUE(score->styleB(Sid::createMultiMeasureRests));
}

QString barline(const QString& location, const QString& children)
{
    return QString("<barline location=\"%1\">%2</barline>").arg(location, children);
}

// The bar lines the reader placed (not the generated ones): segment kind,
// type and visibility.
QStringList barLines(const Measure* m)
{
    QStringList l;
    for (const Segment* s = m->first(); s; s = s->next()) {
        const Element* e = s->element(0);
        if (!e || e->generated() || e->type() != ElementType::BAR_LINE) {
            continue;
        }
        const char* kind = s->segmentType() == SegmentType::EndBarLine ? "end"
                           : s->segmentType() == SegmentType::BeginBarLine ? "begin" : "middle";
        l.append(QString("%1 %2%3").arg(kind).arg(int(static_cast<const BarLine*>(e)->barLineType()))
                 .arg(e->visible() ? "" : " invisible"));
    }
    return l;
}

TEST_F(MxmlPass2, BarLinesAndRepeats)
{
    const struct {
        const char* name;
        QString measure;
        bool repeatStart;
        bool repeatEnd;
        int repeatCount;
        QStringList bars;
    } cases[] = {
        { "backward repeat times 3", rest(4) + barline("right", "<bar-style>light-heavy</bar-style><repeat direction=\"backward\" times=\"3\"/>"),
          false, true, 3, {} },
        // counts the measure properties do not offer come to the nearer they do
        { "backward repeat times 9999", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"9999\"/>"),
          false, true, 9999, {} },
        { "backward repeat times 10000", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"10000\"/>"),
          false, true, 9999, {} },
        { "backward repeat times 0", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"0\"/>"),
          false, true, 1, {} },
        { "backward repeat times past a long", rest(4) + barline("right", "<repeat direction=\"backward\" times=\"99999999999999999999\"/>"),
          false, true, 9999, {} },
        { "forward repeat", barline("left", "<bar-style>heavy-light</bar-style><repeat direction=\"forward\"/>") + rest(4),
          true, false, 2, {} },
        { "dashed at the end", rest(4) + barline("right", "<bar-style>dashed</bar-style>"), false, false, 2, { "end 16" } },
        { "dashed at the start", barline("left", "<bar-style>dashed</bar-style>") + rest(4), false, false, 2, { "begin 16" } },
        { "dashed in the middle", rest(2) + barline("middle", "<bar-style>dashed</bar-style>") + rest(2), false, false, 2,
          { "middle 16" } },
        { "none", rest(4) + barline("right", "<bar-style>none</bar-style>"), false, false, 2, { "end 1 invisible" } },
        { "heavy-heavy", rest(4) + barline("right", "<bar-style>heavy-heavy</bar-style>"), false, false, 2, { "end 1024" } },
        { "heavy alone", rest(4) + barline("right", "<bar-style>heavy</bar-style>"), false, false, 2, { "end 512" } },
        { "heavy-light alone", rest(4) + barline("right", "<bar-style>heavy-light</bar-style>"), false, false, 2, { "end 256" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(import(write("bar.xml", onePart({ attrs(1) + rest(4), c.measure, rest(4) }))), ScoreFileError::NoError) << c.name;
        const Measure* m = score->firstMeasure()->nextMeasure();
        EXPECT_EQ(m->repeatStart(), c.repeatStart) << c.name;
        EXPECT_EQ(m->repeatEnd(), c.repeatEnd) << c.name;
        if (c.repeatStart || c.repeatEnd) {
            EXPECT_EQ(m->repeatCount(), c.repeatCount) << c.name;
        }
        EXPECT_EQ(barLines(m), c.bars) << c.name;
        // the bar lines survive saving and reading back
        const QStringList before = barLines(m);
        score->doLayout();
        auto back = reopen(saved(score.get()));
        EXPECT_EQ(barLines(back->firstMeasure()->nextMeasure()), before) << c.name;
        EXPECT_EQ(back->firstMeasure()->nextMeasure()->repeatEnd(), c.repeatEnd) << c.name;
    }
    // light-heavy alone is the final bar line
    ASSERT_EQ(import(write("final.xml", onePart({ attrs(1) + rest(4) + barline("right", "<bar-style>light-heavy</bar-style>") }))),
              ScoreFileError::NoError);
    EXPECT_EQ(score->firstMeasure()->endBarLineType(), BarLineType::END);
}

// The last bar line looks the same on both staves of a piano part, after
// layout and after saving and reading back.
TEST_F(MxmlPass2, LastBarLineOfEveryStaffOfAPianoPart)
{
    const struct {
        const char* name;
        QString end;
        BarLineType type;
    } cases[] = {
        { "no bar line", QString(), BarLineType::END },
        { "light-heavy", barline("right", "<bar-style>light-heavy</bar-style>"), BarLineType::END },
    };
    const auto types = [](const Score* s) {
        QList<int> l;
        const Measure* m = s->lastMeasure();
        const Segment* seg = m->findSegmentR(SegmentType::EndBarLine, m->ticks());
        for (int staff = 0; staff < s->nstaves(); ++staff) {
            const Element* e = seg ? seg->element(staff * VOICES) : nullptr;
            l.append(e && e->visible() ? int(static_cast<const BarLine*>(e)->barLineType()) : -1);
        }
        return l;
    };
    for (const auto& c : cases) {
        const QString m1 = attrs(1, time("4", "4") + "<staves>2</staves>") + n("F", 4, 4, "whole", "<voice>1</voice>") + backup(4)
                           + "<note><pitch><step>B</step><octave>2</octave></pitch><duration>4</duration><voice>2</voice>"
                             "<type>whole</type><staff>2</staff></note>"
                           + c.end;
        ASSERT_EQ(import(write("piano.xml", onePart({ m1 }))), ScoreFileError::NoError) << c.name;
        score->doLayout();
        const QList<int> want { int(c.type), int(c.type) };
        EXPECT_EQ(types(score.get()), want) << c.name;
        auto back = reopen(saved(score.get()));
        back->doLayout();
        EXPECT_EQ(types(back.get()), want) << c.name;
    }
}

// The score's voltas: text, endings, first and last measure (1-based),
// hook.
QStringList voltas(Score* score)
{
    QStringList l;
    for (const auto& p : score->spannerMap().map()) {
        const Spanner* sp = p.second;
        if (sp->type() != ElementType::VOLTA) {
            continue;
        }
        const Volta* v = static_cast<const Volta*>(sp);
        QStringList endings;
        for (int e : v->endings()) {
            endings.append(QString::number(e));
        }
        int first = 0;
        int last = 0;
        int i = 1;
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure(), ++i) {
            if (m->tick() == v->tick()) {
                first = i;
            }
            if (m->endTick() == v->tick2()) {
                last = i;
            }
        }
        l.append(QString("'%1' [%2] m%3-m%4 %5").arg(v->beginText(), endings.join(',')).arg(first).arg(last)
                 .arg(v->voltaType() == Volta::Type::CLOSED ? "hook" : "open"));
    }
    return l;
}

TEST_F(MxmlPass2, Endings)
{
    auto ending = [](const QString& number, const QString& type, const QString& text = QString()) {
        return barline(type == "start" ? "left" : "right",
                       QString("<ending number=\"%1\" type=\"%2\">%3</ending>").arg(number, type, text));
    };
    const struct {
        const char* name;
        QStringList measures;
        QStringList voltas;
        QStringList errors;
    } cases[] = {
        { "two numbers", { ending("1, 2", "start") + rest(4) + ending("1, 2", "stop") }, { "'1, 2' [1,2] m1-m1 hook" }, {} },
        { "an empty piece", { ending("1,,2", "start", "first") + rest(4) + ending("1,,2", "stop") }, { "'first' [1,2] m1-m1 hook" }, {} },
        { "a letter", { ending("A", "start") + rest(4) }, {}, { "unsupported ending number 'A'" } },
        { "over two measures", { rest(4), rest(4), ending("1", "start") + rest(4), rest(4) + ending("1", "stop"), rest(4) },
          { "'1' [1] m3-m4 hook" }, {} },
        { "discontinue", { ending("2", "start") + rest(4) + ending("2", "discontinue") }, { "'2' [2] m1-m1 open" }, {} },
        { "stop without start", { rest(4) + ending("2", "stop") }, {}, { "ending stop without start" } },
        { "never stopped", { ending("1", "start") + rest(4), rest(4), rest(4) }, { "'1' [1] m1-m3 open" },
          { "ending '1' not stopped, ended open at tick 5760" } },
        { "a second start", { ending("1", "start") + rest(4), rest(4), ending("2", "start") + rest(4) + ending("2", "stop") },
          { "'1' [1] m1-m2 open", "'2' [2] m3-m3 hook" }, { "ending '1' not stopped, ended open at tick 3840" } },
    };
    for (const auto& c : cases) {
        QStringList measures = c.measures;
        measures[0].prepend(attrs(1));
        ASSERT_EQ(run(onePart(measures)), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(voltas(score.get()), c.voltas) << c.name;
        score->doLayout();
        auto back = reopen(saved(score.get()));
        EXPECT_EQ(voltas(back.get()), c.voltas) << c.name;
    }
}

TEST_F(MxmlPass2, LeftBarLineOfTheFirstMeasureSurvivesSaving)
{
    const struct {
        const char* style;
        const char* bar;
    } cases[] = {
        { "dashed", "begin 16" },
        { "dotted", "begin 128" },
        { "light-light", "begin 2" },
        { "heavy", "begin 512" },
    };
    for (const auto& c : cases) {
        const QString left = barline("left", QString("<bar-style>%1</bar-style>").arg(c.style));
        ASSERT_EQ(import(write("first.xml", onePart({ attrs(1) + left + rest(4), rest(4) }))), ScoreFileError::NoError)
            << c.style;
        EXPECT_EQ(barLines(score->firstMeasure()), QStringList { c.bar }) << c.style;
        score->doLayout();
        const QByteArray first = saved(score.get());
        auto back = reopen(first);
        EXPECT_EQ(barLines(back->firstMeasure()), QStringList { c.bar }) << c.style;
        EXPECT_TRUE(saved(back.get()) == first) << c.style;
    }
}

TEST_F(MxmlPass2, EndingTextsSurviveSavingAndExport)
{
    ASSERT_EQ(import(CvTest::dataPath("musicxml/repeats_endings.xml")), ScoreFileError::NoError);
    const QStringList imported = voltas(score.get());
    ASSERT_EQ(imported.size(), 2);
    EXPECT_TRUE(imported.at(0).startsWith("'1.' [1]")) << qPrintable(imported.at(0));
    EXPECT_TRUE(imported.at(1).startsWith("'2.' [2]")) << qPrintable(imported.at(1));
    score->doLayout();
    auto back = reopen(saved(score.get()));
    EXPECT_EQ(voltas(back.get()), imported);

    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saveXml(back.get(), &buffer));
    QStringList endings;
    auto it = QRegularExpression("<ending [^>]*(/>|>[^<]*</ending>)").globalMatch(QString::fromUtf8(out));
    while (it.hasNext()) {
        endings.append(it.next().captured(0).remove(QRegularExpression(" (default|relative)-[xy]=\"[^\"]*\"")));
    }
    EXPECT_EQ(endings, QStringList({ "<ending number=\"1\" type=\"start\">1.</ending>",
                                     "<ending number=\"1\" type=\"stop\"/>",
                                     "<ending number=\"2\" type=\"start\">2.</ending>",
                                     "<ending number=\"2\" type=\"discontinue\"/>" }));
    ASSERT_EQ(import(write("exported.xml", out)), ScoreFileError::NoError);
    EXPECT_EQ(voltas(score.get()), imported);
}

// The chord of the track at the offset in the first measure.
const Chord* chordAt(Score* score, const Fraction& offset, int track = 0)
{
    const Measure* m = score->firstMeasure();
    const Segment* s = m->findSegment(SegmentType::ChordRest, m->tick() + offset);
    const Element* e = s ? s->element(track) : nullptr;
    return e && e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
}

TEST_F(MxmlPass2, NoteAppearance)
{
    const QString m1 = attrs(1)
                       + "<note color=\"#FF0000\" dynamics=\"100\"><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type>quarter</type><notehead>diamond</notehead></note>"
                       + "<note><cue/><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>"
                       + "<note print-object=\"no\"><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration>"
                         "<type size=\"cue\">quarter</type><stem>down</stem><notehead filled=\"no\" color=\"#00FF00\">x</notehead></note>"
                       + "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type><stem>none</stem></note>";
    ASSERT_EQ(import(write("look.xml", onePart({ m1 }))), ScoreFileError::NoError);
    const Note* c = chordAt(score.get(), Fraction(0, 1))->upNote();
    EXPECT_EQ(c->headGroup(), NoteHead::Group::HEAD_DIAMOND);
    EXPECT_EQ(c->color(), QColor("#FF0000"));
    EXPECT_EQ(c->veloType(), Note::ValueType::USER_VAL);
    EXPECT_EQ(c->veloOffset(), 90);
    const Note* d = chordAt(score.get(), Fraction(1, 4))->upNote();
    EXPECT_TRUE(d->small());
    EXPECT_FALSE(d->play());
    const Chord* ec = chordAt(score.get(), Fraction(1, 2));
    const Note* e = ec->upNote();
    EXPECT_TRUE(e->small());
    EXPECT_TRUE(e->play());
    EXPECT_FALSE(e->visible());
    EXPECT_FALSE(ec->visible());
    EXPECT_EQ(e->headGroup(), NoteHead::Group::HEAD_CROSS);
    EXPECT_EQ(e->headType(), NoteHead::Type::HEAD_HALF);
    EXPECT_EQ(e->color(), QColor("#00FF00"));
    EXPECT_EQ(ec->stemDirection(), Direction::DOWN);
    EXPECT_TRUE(chordAt(score.get(), Fraction(3, 4))->noStem());
}

TEST_F(MxmlPass2, BeamModes)
{
    const QString beamed = n("C", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">begin</beam>")
                           + n("D", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">end</beam>");
    const QString open = n("E", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">begin</beam>")
                         + n("F", 4, 1, "eighth").replace("</type>", "</type><beam number=\"1\">continue</beam>");
    const QString plain = n("G", 4, 1, "eighth") + n("A", 4, 1, "eighth");
    // a file with beams: unbeamed eighths NONE, a beam open at the measure end dissolved
    ASSERT_EQ(import(write("beams.xml", onePart({ attrs(2) + beamed + plain + open }))), ScoreFileError::NoError);
    const Chord* c = chordAt(score.get(), Fraction(0, 1));
    ASSERT_NE(c->beam(), nullptr);
    EXPECT_EQ(c->beam()->elements().size(), 2u);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 4))->beamMode(), Beam::Mode::NONE);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 4))->beam(), nullptr);
    for (const Fraction& f : { Fraction(1, 2), Fraction(5, 8) }) {
        EXPECT_EQ(chordAt(score.get(), f)->beam(), nullptr);
        EXPECT_EQ(chordAt(score.get(), f)->beamMode(), Beam::Mode::NONE);
    }
    EXPECT_TRUE(score->sanityCheck(QString()));
    // without any beams: AUTO
    ASSERT_EQ(import(write("nobeams.xml", onePart({ attrs(2) + plain }))), ScoreFileError::NoError);
    EXPECT_EQ(chordAt(score.get(), Fraction(0, 1))->beamMode(), Beam::Mode::AUTO);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 8))->beamMode(), Beam::Mode::AUTO);
}

TEST_F(MxmlPass2, SoundTempo)
{
    const QString m1 = attrs(1) + "<sound tempo=\"90\"/>" + n("C", 4, 2, "half") + "<sound tempo=\"60\"/>" + n("D", 4, 2, "half");
    const QString m2 = "<sound tempo=\"120\"/><sound tempo=\"100\"/>" + n("E", 4, 4, "whole");
    ASSERT_EQ(run(onePart({ m1, m2 })), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "duplicate tempo at tick 1920" }));
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 1.5);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 2)), 1.0);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 1)), 2.0);
    const Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
    int texts = 0;
    for (const Element* e : s->annotations()) {
        if (e->type() == ElementType::TEMPO) {
            ++texts;
            EXPECT_FALSE(e->visible());
            EXPECT_DOUBLE_EQ(static_cast<const TempoText*>(e)->tempo(), 1.5);
        }
    }
    EXPECT_EQ(texts, 1);
}

TEST_F(MxmlPass2, WrittenAccidentalsThatRepeatTheKey)
{
    const QString sharpF = "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch><duration>1</duration>"
                           "<type>quarter</type><accidental>sharp</accidental></note>";
    const QString natural = "<note><pitch><step>F</step><octave>4</octave></pitch><duration>1</duration>"
                            "<type>quarter</type><accidental>natural</accidental></note>";
    const QString key = "<key><fifths>1</fifths></key>";
    // a sharp repeating the key stays shown; after a natural on that step it is left to the engine
    ASSERT_EQ(import(write("acc.xml", onePart({ attrs(1, key) + sharpF + natural + sharpF }))), ScoreFileError::NoError);
    const Accidental* first = chordAt(score.get(), Fraction(0, 1))->upNote()->accidental();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), AccidentalRole::USER);
    const Accidental* last = chordAt(score.get(), Fraction(1, 2))->upNote()->accidental();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), AccidentalRole::AUTO);
}

// A one-part document whose score-part holds the children.
QByteArray partWith(const QString& scorePartChildren, const QStringList& measures)
{
    QByteArray doc = onePart(measures);
    return doc.replace("<part-name>P1</part-name>", ("<part-name>P1</part-name>" + scorePartChildren).toUtf8());
}

QString scoreInstrument(const QString& id, const QString& name, const QString& more = QString())
{
    return QString("<score-instrument id=\"%1\"><instrument-name>%2</instrument-name>%3</score-instrument>").arg(id, name, more);
}

QString midiInstrument(const QString& id, const QString& children)
{
    return QString("<midi-instrument id=\"%1\">%2</midi-instrument>").arg(id, children);
}

// A small instrument list: a drum kit playing program 0, a B-flat clarinet
// known by its sound id, a flute by its long name, a violin by its program;
// one articulation of its own, which every template plays.
void loadSmallInstrumentList()
{
    clearInstrumentTemplates();
    XmlReader e(QByteArray(
        "<cantoVia version=\"3.02\"><Articulation name=\"staccato\"><velocity>100</velocity><gateTime>50</gateTime></Articulation>"
        "<InstrumentGroup id=\"drums\" name=\"Drums\">"
        "<Instrument id=\"kit\"><trackName>Kit</trackName><drumset>1</drumset><Channel><program value=\"0\"/></Channel></Instrument>"
        "</InstrumentGroup><InstrumentGroup id=\"winds\" name=\"Winds\">"
        "<Instrument id=\"clarinet\"><trackName>Clarinet in Bb</trackName><longName>Clarinet</longName>"
        "<musicXMLid>wind.reed.clarinet.bflat</musicXMLid><transposeDiatonic>-1</transposeDiatonic>"
        "<transposeChromatic>-2</transposeChromatic><Channel><program value=\"71\"/></Channel></Instrument>"
        "<Instrument id=\"flute\"><trackName>Flute</trackName><longName>Flute</longName>"
        "<musicXMLid>wind.flutes.flute</musicXMLid><Channel><program value=\"73\"/></Channel></Instrument>"
        "</InstrumentGroup><InstrumentGroup id=\"strings\" name=\"Strings\">"
        "<Instrument id=\"violin\"><trackName>Violin</trackName><longName>Violin</longName>"
        "<Channel><program value=\"40\"/></Channel></Instrument>"
        "</InstrumentGroup></cantoVia>"));
    ASSERT_TRUE(loadInstrumentTemplates(e));
}

class MxmlPass2Instruments : public MxmlPass2
{
protected:
    void SetUp() override
    {
        MxmlPass2::SetUp();
        loadSmallInstrumentList();
    }
    void TearDown() override
    {
        clearInstrumentTemplates();
        MxmlPass2::TearDown();
    }
};

TEST_F(MxmlPass2Instruments, InstrumentsFromTheListOrTheFile)
{
    const QString transpose = "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose>";
    const struct {
        const char* name;
        QString scorePart;
        QString instrumentId;
        QString trackName;
        int program;
        int volume;
        int pan;
        int chromatic;
        size_t articulations;
    } cases[] = {
        { "by sound id, the file's transposition",
          scoreInstrument("P1-I1", "Clar.", "<instrument-sound>wind.reed.clarinet.bflat</instrument-sound>"),
          "clarinet", "Clar.", 71, 100, 63, 0, 1 },
        { "unknown sound id, by name", scoreInstrument("P1-I1", "Flute", "<instrument-sound>wind.unknown</instrument-sound>")
          + midiInstrument("P1-I1", "<volume>50</volume><pan>-90</pan>"),
          "flute", "Flute", 73, 63, 0, 0, 1 },
        { "by program, the file's program kept", scoreInstrument("P1-I1", "Fiddle") + midiInstrument("P1-I1", "<midi-program>41</midi-program>"),
          "violin", "Fiddle", 40, 100, 63, 0, 1 },
        { "program 0 is not the drum kit's", scoreInstrument("P1-I1", "Organ") + midiInstrument("P1-I1", "<midi-program>1</midi-program>"),
          "", "Organ", 0, 100, 63, 0, 1 },
        { "no template: the list's articulations, program 0", scoreInstrument("P1-I1", "Kazoo"),
          "", "Kazoo", 0, 100, 63, 0, 1 },
        { "no score-instrument: defaults, the transposition at 0", QString(), "", "", 0, 100, 63, -2, 1 },
    };
    for (const auto& c : cases) {
        const QString measure = attrs(1, c.scorePart.isEmpty() ? transpose : QString()) + n("D", 4, 4, "whole");
        ASSERT_EQ(import(write("instr.xml", partWith(c.scorePart, { measure }))), ScoreFileError::NoError) << c.name;
        const Part* part = score->parts().front();
        const Instrument* instr = part->instrument();
        EXPECT_EQ(instr->instrumentId(), c.instrumentId) << c.name;
        EXPECT_EQ(instr->trackName(), c.trackName) << c.name;
        ASSERT_NE(instr->channel(0), nullptr) << c.name;
        EXPECT_EQ(instr->channel(0)->program(), c.program) << c.name;
        EXPECT_EQ(instr->channel(0)->volume(), c.volume) << c.name;
        EXPECT_EQ(instr->channel(0)->pan(), c.pan) << c.name;
        EXPECT_EQ(instr->transpose().chromatic, c.chromatic) << c.name;
        EXPECT_EQ(instr->articulation().size(), c.articulations) << c.name;
        // a written D sounds a whole tone lower on the transposing instrument
        const Note* note = chordAt(score.get(), Fraction(0, 1))->upNote();
        EXPECT_EQ(note->pitch(), 62 + c.chromatic) << c.name;
        EXPECT_EQ(tpc2step(note->tpc2()), 1) << c.name;
    }
}

TEST_F(MxmlPass2Instruments, InstrumentChangesAtTheirTicks)
{
    const QString instruments = scoreInstrument("P1-I1", "Flute") + scoreInstrument("P1-I2", "Fiddle")
                                + midiInstrument("P1-I1", "<midi-channel>1</midi-channel><midi-program>74</midi-program>")
                                + midiInstrument("P1-I2", "<midi-channel>2</midi-channel><midi-program>41</midi-program>");
    auto played = [](const QString& id) {
        return QString("<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                       "<instrument id=\"%1\"/><type>whole</type></note>").arg(id);
    };
    ASSERT_EQ(run(partWith(instruments, { attrs(1) + played("P1-I1"), played("P1-I1"), played("P1-I2") })),
              ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList());
    QList<const InstrumentChange*> changes;
    QList<Fraction> ticks;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            if (e->type() == ElementType::INSTRUMENT_CHANGE) {
                changes.append(static_cast<const InstrumentChange*>(e));
                ticks.append(s->tick());
            }
        }
    }
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(ticks.front(), Fraction(2, 1));
    EXPECT_FALSE(changes.front()->visible());
    EXPECT_EQ(changes.front()->plainText(), "Fiddle");
    const Part* part = score->parts().front();
    EXPECT_EQ(part->instrument(Fraction(0, 1))->instrumentId(), "flute");
    EXPECT_EQ(part->instrument(Fraction(1, 1))->instrumentId(), "flute");
    EXPECT_EQ(part->instrument(Fraction(2, 1))->instrumentId(), "violin");
    EXPECT_EQ(part->instrument(Fraction(2, 1))->trackName(), "Fiddle");
    // the change survives saving and reopening
    score->doLayout();
    const QByteArray first = saved(score.get());
    auto back = reopen(first);
    EXPECT_EQ(back->parts().front()->instrument(Fraction(2, 1))->instrumentId(), "violin");
    EXPECT_TRUE(saved(back.get()) == first);

    // a change to an instrument the part does not declare
    ASSERT_EQ(run(partWith(instruments, { attrs(1) + played("P1-I1"), played("P1-X") })), ScoreFileError::NoError);
    EXPECT_EQ(errors.filter("changed instrument"),
              QStringList({ "changed instrument 'P1-X' at tick 1920 not found in part 'P1'" }));
    EXPECT_EQ(score->parts().front()->instrument(Fraction(1, 1))->instrumentId(), "flute");
}

TEST_F(MxmlPass2, UnpitchedPartGetsItsDrumSet)
{
    const QString instruments = scoreInstrument("P1-I36", "Bass Drum") + scoreInstrument("P1-I39", "Hand Clap")
                                + scoreInstrument("P1-I43", "High Floor Tom")
                                + midiInstrument("P1-I36", "<midi-channel>10</midi-channel><midi-program>1</midi-program>"
                                                           "<midi-unpitched>36</midi-unpitched>")
                                + midiInstrument("P1-I39", "<midi-channel>10</midi-channel><midi-unpitched>39</midi-unpitched>")
                                + midiInstrument("P1-I43", "<midi-channel>10</midi-channel><midi-unpitched>43</midi-unpitched>");
    auto drum = [](const QString& step, int octave, const QString& id, const QString& more) {
        return QString("<note><unpitched><display-step>%1</display-step><display-octave>%2</display-octave></unpitched>"
                       "<duration>1</duration><instrument id=\"%3\"/><type>quarter</type>%4</note>").arg(step).arg(octave).arg(id, more);
    };
    const QString m1 = attrs(1, "<clef><sign>percussion</sign></clef>")
                       + drum("F", 4, "P1-I36", "<stem>down</stem>")
                       + drum("C", 5, "P1-I39", "<notehead>x</notehead>")
                       + drum("A", 4, "P1-I43", QString())
                       + drum("E", 5, "P1-X", QString());   // not an instrument of the part: by display step
    ASSERT_EQ(import(write("drums.xml", partWith(instruments, { m1 }))), ScoreFileError::NoError);
    const Part* part = score->parts().front();
    const Instrument* instr = part->instrument();
    ASSERT_TRUE(instr->useDrumset());
    const Drumset* ds = instr->drumset();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(instr->channel(0)->bank(), 128);
    EXPECT_EQ(score->staff(0)->staffType(Fraction(0, 1))->xmlName(), "perc5Line");
    const struct {
        int pitch;
        const char* name;
        int line;
        Direction stem;
        NoteHead::Group head;
    } drums[] = {
        { 35, "Bass Drum", 7, Direction::DOWN, NoteHead::Group::HEAD_NORMAL },
        { 38, "Hand Clap", 3, Direction::UP, NoteHead::Group::HEAD_CROSS },
        { 42, "High Floor Tom", 5, Direction::DOWN, NoteHead::Group::HEAD_NORMAL },
    };
    for (const auto& d : drums) {
        EXPECT_EQ(ds->name(d.pitch), d.name) << d.pitch;
        EXPECT_EQ(ds->line(d.pitch), d.line) << d.pitch;
        EXPECT_EQ(ds->stemDirection(d.pitch), d.stem) << d.pitch;
        EXPECT_EQ(ds->noteHead(d.pitch), static_cast<signed char>(d.head)) << d.pitch;
    }
    int defined = 0;
    for (int p = 0; p < Drumset::DRUM_INSTRUMENTS; ++p) {
        defined += ds->isValid(p) ? 1 : 0;
    }
    EXPECT_EQ(defined, 3);
    EXPECT_EQ(chordAt(score.get(), Fraction(0, 1))->upNote()->pitch(), 35);
    EXPECT_EQ(chordAt(score.get(), Fraction(1, 2))->upNote()->pitch(), 42);
    EXPECT_EQ(chordAt(score.get(), Fraction(3, 4))->upNote()->pitch(), 76);
}

TEST_F(MxmlPass2, StaffDetailsAndTuning)
{
    const QString tuning = "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"6\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"7\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"2\"><tuning-step>H</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                           "<staff-tuning line=\"3\"><tuning-step>B</tuning-step><tuning-octave>10</tuning-octave></staff-tuning>";
    const QString tab = attrs(1, "<clef><sign>TAB</sign></clef><staff-details><staff-lines>6</staff-lines>" + tuning
                                 + "</staff-details>") + rest(4);
    ASSERT_EQ(run(onePart({ tab })), ScoreFileError::NoError);
    const Staff* staff = score->staff(0);
    EXPECT_TRUE(staff->isTabStaff(Fraction(0, 1)));
    EXPECT_EQ(staff->staffType(Fraction(0, 1))->xmlName(), "tab6StrCommon");
    EXPECT_EQ(staff->lines(Fraction(0, 1)), 6);
    const StringData* strings = score->parts().front()->instrument()->stringData();
    ASSERT_EQ(strings->strings(), 6);
    EXPECT_EQ(strings->frets(), 25);
    QList<int> pitches;
    for (const instrString& s : strings->stringList()) {
        pitches.append(s.pitch);
    }
    // line 2 keeps C from its bad step, line 3 is out of range
    EXPECT_EQ(pitches, QList<int>({ 40, 36, 0, 0, 0, 64 }));
    EXPECT_EQ(errors, QStringList({ "invalid step 'H'", "invalid string 3 tuning step/alter/oct 6/0/10" }));

    const struct {
        const char* name;
        QString attributes;
        int lines;
        QStringList errors;
    } cases[] = {
        { "one line", "<staff-details><staff-lines>1</staff-lines></staff-details>", 1, {} },
        { "zero lines on a standard staff change nothing", "<staff-details><staff-lines>0</staff-lines></staff-details>", 5, {} },
        { "more lines than a staff type draws", "<staff-details><staff-lines>100000000</staff-lines></staff-details>", 5,
          { "illegal staff-lines 100000000" } },
        { "more strings than a tablature draws",
          "<clef><sign>TAB</sign></clef><staff-details><staff-lines>100000000</staff-lines></staff-details>", 5,
          { "illegal staff-lines 100000000", "trying to change string data (not supported)" } },
        { "a TAB clef keeps the lines it found", "<staff-details><staff-lines>4</staff-lines></staff-details><clef><sign>TAB</sign></clef>",
          4, {} },
        { "zero lines on a tablature staff", "<clef><sign>TAB</sign></clef><staff-details><staff-lines>0</staff-lines></staff-details>",
          5, { "illegal staff-lines 0", "trying to change string data (not supported)" } },
        { "tuning on a standard staff", "<staff-details>" + tuning.left(tuning.indexOf("</staff-tuning>") + 15) + "</staff-details>", 5,
          { "<staff-tuning> on non-TAB staff" } },
        { "a bad number uses the first staff", "<staff-details number=\"3\"><staff-lines>3</staff-lines></staff-details>", 3,
          { "invalid staff-details number 3" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run(onePart({ attrs(1, c.attributes) + rest(4) })), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(score->staff(0)->lines(Fraction(0, 1)), c.lines) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
    // a TAB clef later in the score changes only the clef
    ASSERT_EQ(run(onePart({ attrs(1) + rest(4), attrs(1, "<clef><sign>TAB</sign></clef>") + rest(4) })), ScoreFileError::NoError);
    EXPECT_FALSE(score->staff(0)->isTabStaff(score->lastMeasure()->tick()));
}

TEST_F(MxmlPass2, CustomKeySteps)
{
    const QString key = "<key><key-step>F</key-step><key-alter>1</key-alter><key-step>C</key-step><key-alter>1</key-alter>"
                        "<key-step>B</key-step><key-alter>-0.5</key-alter><key-step>X</key-step><key-alter>1</key-alter>"
                        "<key-step>D</key-step><key-alter>0</key-alter><key-accidental>flat</key-accidental></key>";
    ASSERT_EQ(import(write("keysteps.xml", onePart({ attrs(1, key) + rest(4) }))), ScoreFileError::NoError);
    const KeySigEvent ev = score->staff(0)->keySigEvent(Fraction(0, 1));
    EXPECT_TRUE(ev.custom());
    EXPECT_EQ(ev.key(), Key::C);
    const QList<KeySym>& syms = ev.keySymbols();
    ASSERT_EQ(syms.size(), 4);
    const struct {
        SymId sym;
        QPointF pos;
    } expected[] = {
        { SymId::accidentalSharp, QPointF(0, 0) },
        { SymId::accidentalSharp, QPointF(1.4, 1.5) },
        { SymId::accidentalQuarterToneFlatStein, QPointF(2.8, 2.0) },
        { SymId::accidentalFlat, QPointF(4.2, 1.0) },   // the accidental wins over the alter
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(syms.at(i).sym, expected[i].sym) << i;
        EXPECT_NEAR(syms.at(i).spos.x(), expected[i].pos.x(), 1e-9) << i;
        EXPECT_NEAR(syms.at(i).spos.y(), expected[i].pos.y(), 1e-9) << i;
    }
    // the symbols survive saving
    score->doLayout();
    const QByteArray first = saved(score.get());
    auto back = reopen(first);
    EXPECT_EQ(back->staff(0)->keySigEvent(Fraction(0, 1)).keySymbols().size(), 4);
    EXPECT_TRUE(saved(back.get()) == first);
}

TEST_F(MxmlPass2, NoteHeadParenthesesAndTremolos)
{
    const QString m1 = attrs(2)
                       + n("C", 5, 2, "quarter", QString()).replace("</type>", "</type><notehead parentheses=\"yes\">normal</notehead>")
                       + n("D", 5, 2, "quarter", "<notations><ornaments><tremolo type=\"single\">3</tremolo></ornaments></notations>")
                       + n("E", 5, 2, "half", "<time-modification><actual-notes>2</actual-notes><normal-notes>1</normal-notes></time-modification>"
                                              "<notations><ornaments><tremolo type=\"start\">2</tremolo></ornaments></notations>")
                       + n("G", 5, 2, "half", "<time-modification><actual-notes>2</actual-notes><normal-notes>1</normal-notes></time-modification>"
                                              "<notations><ornaments><tremolo type=\"stop\">2</tremolo></ornaments></notations>");
    const QString m2 = attrs(2) + n("C", 5, 8, "whole", "<notations><ornaments><tremolo>5</tremolo></ornaments></notations>");
    const QString m3 = attrs(2) + n("C", 5, 8, "whole", "<notations><ornaments><tremolo type=\"stop\">1</tremolo></ornaments></notations>");
    ASSERT_EQ(run(onePart({ m1, m2, m3 })), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "unknown tremolo type 5", "MusicXML::import: double tremolo stop w/o start" }));
    EXPECT_EQ(listing(score.get()).mid(0, 4),
              QStringList({ "m1 t0 @0 quarter 1/4 72", "m1 t0 @1/4 quarter 1/4 74", "m1 t0 @1/2 half 1/4 76", "m1 t0 @3/4 half 1/4 79" }));
    const Note* parenthesised = chordAt(score.get(), Fraction(0, 1))->upNote();
    QList<SymId> syms;
    for (const Element* e : parenthesised->el()) {
        if (e->type() == ElementType::SYMBOL) {
            syms.append(static_cast<const Symbol*>(e)->sym());
        }
    }
    EXPECT_EQ(syms, QList<SymId>({ SymId::noteheadParenthesisLeft, SymId::noteheadParenthesisRight }));
    const Chord* single = chordAt(score.get(), Fraction(1, 4));
    ASSERT_NE(single->tremolo(), nullptr);
    EXPECT_EQ(single->tremolo()->tremoloType(), TremoloType::R32);
    const Chord* start = chordAt(score.get(), Fraction(1, 2));
    const Chord* stop = chordAt(score.get(), Fraction(3, 4));
    ASSERT_NE(start->tremolo(), nullptr);
    EXPECT_EQ(start->tremolo(), stop->tremolo());
    EXPECT_EQ(start->tremolo()->tremoloType(), TremoloType::C16);
    EXPECT_EQ(start->tuplet(), nullptr);
    EXPECT_EQ(stop->tuplet(), nullptr);
    const Segment* second = score->tick2segment(Fraction(1, 1), true, SegmentType::ChordRest);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->element(0), nullptr);
    EXPECT_EQ(static_cast<const Chord*>(second->element(0))->tremolo(), nullptr);
    // laid out, saved and reopened: the same bytes, the tremolos kept
    const QStringList back = reread();
    EXPECT_EQ(back.mid(0, 4), listing(score.get()).mid(0, 4));
}

}  // namespace tst_mxmlpass2
