// Notations of MusicXML notes reach their chords: slurs, ties, arpeggios,
// fermatas, articulations, ornaments and technical marks.

#include <QBuffer>

#include "testutil.h"

#include "arpeggio.h"
#include "articulation.h"
#include "chord.h"
#include "fermata.h"
#include "fingering.h"
#include "measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "note.h"
#include "score.h"
#include "segment.h"
#include "slur.h"
#include "spannermap.h"
#include "staff.h"
#include "sym.h"
#include "tie.h"

namespace tst_mxmlnotations {

using namespace Cv;

QByteArray onePart(const QString& measure, const QString& attributes = QString())
{
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
            + CvTest::scorePart("P1") + "</part-list>\n<part id=\"P1\"><measure number=\"1\">"
            "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>" + attributes
            + "</attributes>" + measure + "</measure></part>\n</score-partwise>\n").toUtf8();
}

// A quarter note with its notations; "chord" and "grace" as the first flags.
QString n(const QString& step, const QString& notations = QString(), const QString& flags = QString(), int voice = 1)
{
    const bool grace = flags.contains("grace");
    return QString("<note>%1%2<pitch><step>%3</step><octave>4</octave></pitch>%4<voice>%5</voice>"
                   "<type>%6</type>%7</note>")
        .arg(grace ? "<grace/>" : "", flags.contains("chord") ? "<chord/>" : "", step,
             grace ? "" : "<duration>1</duration>")
        .arg(voice).arg(grace ? "eighth" : "quarter",
                        notations.isEmpty() ? QString() : "<notations>" + notations + "</notations>");
}

class MxmlNotations : public CvTest::MxmlImportFixture
{
protected:
    Chord* chordAt(const Fraction& tick, int track = 0) const
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        return s ? static_cast<Chord*>(s->element(track)) : nullptr;
    }

    // The marks of the chord at the tick: symbols of articulations, and of
    // fermatas with their placement.
    QStringList marks(const Fraction& tick) const
    {
        QStringList l;
        Chord* c = chordAt(tick);
        for (const Articulation* a : c->articulations()) {
            l.append(Sym::id2name(a->symId()));
        }
        for (const Element* e : c->segment()->annotations()) {
            if (e->type() == ElementType::FERMATA) {
                const Fermata* f = static_cast<const Fermata*>(e);
                l.append(QString("%1 %2").arg(Sym::id2name(f->symId()), f->placeAbove() ? "above" : "below"));
            }
        }
        return l;
    }

    QStringList slurs() const
    {
        QStringList l;
        for (const auto& p : score->spannerMap().map()) {
            if (p.second->type() == ElementType::SLUR) {
                l.append(QString("%1-%2 t%3-%4").arg(p.second->tick().print(), p.second->tick2().print())
                         .arg(p.second->track()).arg(p.second->track2()));
            }
        }
        return l;
    }
};

TEST_F(MxmlNotations, FermatasArticulationsAndOrnaments)
{
    const struct {
        QString notations;
        QStringList marks;
        QStringList errors;
    } cases[] = {
        { "<fermata type=\"inverted\">angled</fermata>", { "fermataShortAbove below" }, {} },
        { "<fermata type=\"upright\"/>", { "fermataAbove above" }, {} },
        { "<fermata/>", { "fermataAbove above" }, {} },
        { "<fermata>wide</fermata>", {}, { "unknown fermata 'wide'" } },
        { "<articulations><staccato/><strong-accent type=\"sideways\"/><breath-mark/></articulations>",
          { "articStaccatoAbove", "articMarcatoBelow" }, { "unknown strong-accent type sideways" } },
        { "<ornaments><inverted-mordent long=\"yes\" approach=\"below\"/></ornaments>", { "ornamentUpPrall" }, {} },
        { "<ornaments><inverted-mordent long=\"yes\" approach=\"below\" departure=\"above\"/></ornaments>", {}, {} },
        { "<ornaments><mordent long=\"no\"/></ornaments>", { "ornamentMordent" }, {} },
        { "<ornaments><trill-mark/></ornaments>", { "ornamentTrill" }, {} },
        { "<ornaments><trill-mark/><wavy-line type=\"start\"/><wavy-line type=\"stop\"/></ornaments>", {}, {} },
        { "<technical><harmonic><artificial/></harmonic></technical>", {}, { "unsupported harmonic type/pitch 'artificial'" } },
        { "<technical><harmonic><natural/></harmonic><up-bow/></technical>", { "stringsHarmonic", "stringsUpBow" }, {} },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(n("C", c.notations) + n("D") + n("E") + n("F"))), ScoreFileError::NoError);
        EXPECT_EQ(marks(Fraction(0, 1)), c.marks) << qPrintable(c.notations + ": " + marks(Fraction(0, 1)).join(", "));
        EXPECT_EQ(errors, c.errors) << qPrintable(c.notations);
    }
}

TEST_F(MxmlNotations, Slurs)
{
    const struct {
        const char* name;
        QString measure;
        QStringList slurs;
        QStringList errors;
    } cases[] = {
        { "plain", n("C", "<slur type=\"start\"/>") + n("D") + n("E", "<slur type=\"stop\"/>") + n("F"),
          { "0/1-1/2 t0-0" }, {} },
        { "duplicate start", n("C", "<slur type=\"start\"/>") + n("D", "<slur type=\"start\"/>") + n("E", "<slur type=\"stop\"/>")
          + n("F"), { "0/1-1/2 t0-0" }, { "ignoring duplicate slur start" } },
        { "start without stop", n("C", "<slur type=\"start\"/>") + n("D") + n("E") + n("F"), {}, {} },
        { "grace start", n("B", "<slur type=\"start\"/>", "grace") + n("C") + n("D", "<slur type=\"stop\"/>") + n("E") + n("F"),
          { "0/1-1/4 t0-0" }, {} },
        { "numbers outside the six", n("C", "<slur type=\"start\" number=\"7\"/>") + n("D", "<slur type=\"stop\" number=\"7\"/>")
          + n("E") + n("F"), {}, { "invalid slur number 7", "invalid slur number 7" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(c.measure)), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(slurs(), c.slurs) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
    // a grace note anchors its slur to the chord
    ASSERT_EQ(runPasses(onePart(cases[3].measure)), ScoreFileError::NoError);
    for (const auto& p : score->spannerMap().map()) {
        EXPECT_EQ(p.second->anchor(), Spanner::Anchor::CHORD);
        EXPECT_TRUE(static_cast<Chord*>(p.second->startElement())->isGrace());
    }

    // the stop of voice 2 is read first; the start in voice 1 pairs with it
    const QString m = n("C") + n("D") + n("E") + n("F") + "<backup><duration>4</duration></backup>"
                      + "<forward><duration>3</duration></forward>"
                      + n("G", "<slur type=\"stop\"/>", "", 2) + "<backup><duration>4</duration></backup>"
                      + n("A", "<slur type=\"start\"/>", "", 2) + "<forward><duration>2</duration></forward>";
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(slurs(), QStringList({ "0/1-3/4 t1-1" })) << qPrintable(slurs().join(", "));
}

TEST_F(MxmlNotations, WavyLines)
{
    const QString start = "<ornaments><trill-mark/><wavy-line type=\"start\"%1/></ornaments>";
    const QString stop = "<ornaments><wavy-line type=\"stop\"%1/></ornaments>";
    const struct {
        const char* name;
        QString measure;
        QStringList trills;
        QStringList errors;
    } cases[] = {
        { "start and stop in one element", n("C") + n("D", "<ornaments><wavy-line type=\"start\"/><wavy-line type=\"stop\"/></ornaments>")
          + n("E") + n("F"), { "1/4-1/2 t0" }, {} },
        { "over three chords", n("C", start.arg("")) + n("D") + n("E", stop.arg("")) + n("F"), { "0/1-3/4 t0" }, {} },
        { "stop without start", n("C") + n("D", stop.arg(" number=\"2\"")) + n("E") + n("F"), {},
          { "wavy-line number 2 stop without start" } },
        { "start without stop", n("C", start.arg("")) + n("D") + n("E") + n("F"), {}, {} },
        { "numbers outside the six", n("C", start.arg(" number=\"7\"")) + n("D", stop.arg(" number=\"-3\"")) + n("E") + n("F"), {},
          { "invalid wavy-line number 7", "invalid wavy-line number -3" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(c.measure)), ScoreFileError::NoError) << c.name;
        QStringList trills;
        for (const auto& p : score->spannerMap().map()) {
            if (p.second->type() == ElementType::TRILL) {
                trills.append(QString("%1-%2 t%3").arg(p.second->tick().reduced().print(), p.second->tick2().reduced().print()).arg(p.second->track()));
            }
        }
        EXPECT_EQ(trills, c.trills) << c.name << ": " << qPrintable(trills.join(", "));
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

TEST_F(MxmlNotations, ArpeggiosTiesAndTechnicalMarks)
{
    const QString m = n("C", "<arpeggiate/>") + n("E", "<arpeggiate direction=\"up\"/>", "chord")
                      + n("D", "<tied type=\"start\"/><technical><string>1</string><fingering>3</fingering></technical>")
                      + n("D", "<tied type=\"stop\"/><tied type=\"let-ring\"/>")
                      + n("F", "<tied type=\"let-ring\"/><tied type=\"let-ring\"/><tied type=\"sideways\"/>");
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "unknown tied type sideways" }));
    const Chord* c0 = chordAt(Fraction(0, 1));
    ASSERT_TRUE(c0->arpeggio());
    EXPECT_EQ(c0->arpeggio()->arpeggioType(), ArpeggioType::NORMAL);

    const Chord* c1 = chordAt(Fraction(1, 4));
    ASSERT_TRUE(c1->upNote()->tieFor());
    EXPECT_EQ(c1->upNote()->tieFor()->startNote(), c1->upNote());
    score->connectTies(true);
    EXPECT_EQ(c1->upNote()->tieFor()->endNote(), chordAt(Fraction(1, 2))->upNote());
    QStringList texts;
    for (const Element* e : c1->upNote()->el()) {
        if (e->type() == ElementType::FINGERING) {
            const Fingering* f = static_cast<const Fingering*>(e);
            texts.append(QString("%1 %2").arg(f->xmlText()).arg(int(f->tid())));
        }
    }
    EXPECT_EQ(texts, QStringList({ QString("1 %1").arg(int(Tid::STRING_NUMBER)), QString("3 %1").arg(int(Tid::FINGERING)) }));
    EXPECT_EQ(marks(Fraction(1, 2)), QStringList({ "articLaissezVibrerBelow" }));
    EXPECT_EQ(marks(Fraction(3, 4)), QStringList({ "articLaissezVibrerBelow" }));
}

TEST_F(MxmlNotations, StringOnTablatureSetsTheNotesString)
{
    const QString tab = "<clef><sign>TAB</sign><line>5</line></clef><staff-details><staff-lines>6</staff-lines>"
                        "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                        "<staff-tuning line=\"2\"><tuning-step>A</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
                        "<staff-tuning line=\"3\"><tuning-step>D</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
                        "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
                        "<staff-tuning line=\"5\"><tuning-step>B</tuning-step><tuning-octave>3</tuning-octave></staff-tuning>"
                        "<staff-tuning line=\"6\"><tuning-step>E</tuning-step><tuning-octave>4</tuning-octave></staff-tuning>"
                        "</staff-details>";
    ASSERT_EQ(runPasses(onePart(n("E", "<technical><string>1</string><fret>0</fret></technical>") + n("F") + n("G") + n("A"), tab)),
              ScoreFileError::NoError);
    ASSERT_TRUE(score->staff(0)->isTabStaff(Fraction(0, 1)));
    const Note* note = chordAt(Fraction(0, 1))->upNote();
    EXPECT_EQ(note->string(), 0);
    EXPECT_EQ(note->fret(), 0);
    for (const Element* e : note->el()) {
        EXPECT_NE(e->type(), ElementType::FINGERING);
    }
}

}  // namespace tst_mxmlnotations
