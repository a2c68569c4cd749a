// Notations of MusicXML notes reach their chords: slurs, ties, arpeggios,
// fermatas, articulations, ornaments and technical marks.

#include <QBuffer>

#include "testutil.h"

#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "marks/fermata.h"
#include "text/fingering.h"
#include "spanners/glissando.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "notes/note.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "symbols/sym.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace tst_mxmlnotations {

using namespace Cv;

// Wraps the notes of one measure in a complete single-part score in UTF-8. With divisions 1 and
// 4/4 time a duration of 1 is a quarter, so a voice fills the bar with four of them, and the ticks
// in the tests below are 0/1, 1/4, 1/2 and 3/4. The attributes argument lands after the time
// element, where MusicXML expects a clef and staff details.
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
    // The flags are searched as text, so one string may hold both words. A grace note gets no
    // duration and is an eighth, so it takes no time in the bar; the other notes are quarters of
    // duration 1.
    const bool grace = flags.contains("grace");
    // The children stand in the order MusicXML prescribes: grace, chord, pitch, duration, voice,
    // type, notations. The arg calls fill %1 to %4, then %5, then %6 and %7. The notations come in
    // last, so no later arg call can replace a percent sign inside them.
    return QString("<note>%1%2<pitch><step>%3</step><octave>4</octave></pitch>%4<voice>%5</voice>"
                   "<type>%6</type>%7</note>")
        .arg(grace ? "<grace/>" : "", flags.contains("chord") ? "<chord/>" : "", step,
             grace ? "" : "<duration>1</duration>")
        .arg(voice).arg(grace ? "eighth" : "quarter",
                        notations.isEmpty() ? QString() : "<notations>" + notations + "</notations>");
}

// Turns the imported score into short strings, so that a test compares plain lists and a failure
// prints readable text. The helpers read the score left by the latest runPasses, which has to
// succeed first; hence the tests stop with ASSERT_EQ when it does not.
class MxmlNotations : public CvTest::MxmlImportFixture
{
protected:
    // The cast does not check the element's type, so ask only for ticks where the track holds a
    // chord; a rest would be misread as one. The result is null where there is no segment or the
    // track is empty there. Voice 1 is track 0.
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
        // Ornaments and technical signs such as the up-bow come through this list too, as the
        // importer makes articulations of them.
        for (const Articulation* a : c->articulations()) {
            l.append(Sym::id2name(a->symId()));
        }
        // Fermatas hang on the segment, not on the chord, so they are listed after the
        // articulations whatever their order in the file. The annotations are not filtered by
        // track.
        for (const Element* e : c->segment()->annotations()) {
            if (e->type() == ElementType::FERMATA) {
                const Fermata* f = static_cast<const Fermata*>(e);
                l.append(QString("%1 %2").arg(Sym::id2name(f->symId()), f->placeAbove() ? "above" : "below"));
            }
        }
        return l;
    }

    // Gives one string per slur with its start tick, end tick and both tracks, as in "0/1-1/2
    // t0-0". The end is the tick of the chord that holds the stop, not the end of that chord: a
    // stop on the third quarter gives 1/2.
    QStringList slurs() const
    {
        QStringList l;
        for (const auto& p : score->spannerMap().map()) {
            // The map holds other spanners as well, such as the trills made from wavy lines, which
            // must not count as slurs.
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
    // The shape of a fermata picks the symbol and its type picks the side, so the first case
    // expects a symbol name with "Above" placed below. An unknown shape drops the fermata, whereas
    // an unknown strong-accent type is reported and the accent is still added. An inverted mordent
    // with both approach and departure gives neither a mark nor an error. A trill-mark beside a
    // wavy line leaves no ornament sign on the chord.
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
        // Just the first note has the notations under test; the three others fill the bar.
        ASSERT_EQ(runPasses(onePart(n("C", c.notations) + n("D") + n("E") + n("F"))), ScoreFileError::NoError);
        EXPECT_EQ(marks(Fraction(0, 1)), c.marks) << qPrintable(c.notations + ": " + marks(Fraction(0, 1)).join(", "));
        // The whole list is compared, so an extra message fails a case as much as a lacking one.
        // This counts on errors holding the messages of the latest run alone, since cases that
        // expect none follow cases that expect one.
        EXPECT_EQ(errors, c.errors) << qPrintable(c.notations);
    }
}

TEST_F(MxmlNotations, Slurs)
{
    // Valid numbers run from 1 to 6, and a slur without a number works too. A second start leaves
    // the first one in force, so the slur still begins at 0/1. An unfinished slur is dropped
    // without a message. A refused number is reported for the start and the stop separately, and
    // the last case shows that it does not disturb a later slur in the same bar.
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
        { "numbers 0 and -3", n("C", "<slur type=\"start\" number=\"0\"/>") + n("D", "<slur type=\"stop\" number=\"-3\"/>")
          + n("E", "<slur type=\"start\"/>") + n("F", "<slur type=\"stop\"/>"), { "1/2-3/4 t0-0" },
          { "invalid slur number 0", "invalid slur number -3" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(c.measure)), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(slurs(), c.slurs) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
    }
    // a grace note anchors its slur to the chord
    ASSERT_EQ(runPasses(onePart(cases[3].measure)), ScoreFileError::NoError);
    // The measure comes from cases[3], the grace start, so a case inserted before it would change
    // what is checked here. The loop above has already shown that this measure yields a slur, so
    // there is one to look at. Its tick equals that of the main note, and only the start element
    // tells the grace note from the main chord.
    for (const auto& p : score->spannerMap().map()) {
        EXPECT_EQ(p.second->anchor(), Spanner::Anchor::CHORD);
        EXPECT_TRUE(static_cast<Chord*>(p.second->startElement())->isGrace());
    }

    // the stop of voice 2 is read first; the start in voice 1 pairs with it
    const QString m = n("C") + n("D") + n("E") + n("F") + "<backup><duration>4</duration></backup>"
                      + "<forward><duration>3</duration></forward>"
                      + n("G", "<slur type=\"stop\"/>", "", 2) + "<backup><duration>4</duration></backup>"
                      + n("A", "<slur type=\"start\"/>", "", 2) + "<forward><duration>2</duration></forward>";
    // After the four notes of voice 1, the backup returns to 0 and the forward of 3 leads to 3/4,
    // where G holds the stop. The next backup leads from the bar's end to 0, where A holds the
    // start. The stop thus comes first in the file but later in time, and the importer has to keep
    // it until the start arrives. G and A are both written in voice 2, hence track 1 at both ends.
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(slurs(), QStringList({ "0/1-3/4 t1-1" })) << qPrintable(slurs().join(", "));
}

TEST_F(MxmlNotations, WavyLines)
{
    // The %1 is the place for a number attribute with its leading space. It has to be filled even
    // when there is no number, with an empty string, or the placeholder would remain in the XML.
    const QString start = "<ornaments><trill-mark/><wavy-line type=\"start\"%1/></ornaments>";
    const QString stop = "<ornaments><wavy-line type=\"stop\"%1/></ornaments>";
    // A trill ends where the chord with the stop ends, unlike a slur: a stop on E at 1/2 gives
    // 3/4, and a start and stop both on D at 1/4 give 1/4 to 1/2. The first case also shows that a
    // wavy line needs no trill-mark to become a trill. As with slurs, an unfinished line vanishes
    // silently, while a stop without a start is reported.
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
        { "number 0", n("C", start.arg(" number=\"0\"")) + n("D", stop.arg(" number=\"0\"")) + n("E") + n("F"), {},
          { "invalid wavy-line number 0", "invalid wavy-line number 0" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(c.measure)), ScoreFileError::NoError) << c.name;
        QStringList trills;
        for (const auto& p : score->spannerMap().map()) {
            if (p.second->type() == ElementType::TRILL) {
                // Reducing the fractions makes equal ticks print alike, for instance 2/4 as 1/2,
                // so that the strings can be compared.
                trills.append(QString("%1-%2 t%3").arg(p.second->tick().reduced().print(), p.second->tick2().reduced().print()).arg(p.second->track()));
            }
        }
        EXPECT_EQ(trills, c.trills) << c.name << ": " << qPrintable(trills.join(", "));
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

TEST_F(MxmlNotations, ArpeggiosTiesAndTechnicalMarks)
{
    // The first two notes form one chord at 0/1, so the D that starts the tie is at 1/4, the D
    // that ends it at 1/2 and the F at 3/4.
    const QString m = n("C", "<arpeggiate/>") + n("E", "<arpeggiate direction=\"up\"/>", "chord")
                      + n("D", "<tied type=\"start\"/><technical><string>1</string><fingering>3</fingering></technical>")
                      + n("D", "<tied type=\"stop\"/><tied type=\"let-ring\"/>")
                      + n("F", "<tied type=\"let-ring\"/><tied type=\"let-ring\"/><tied type=\"sideways\"/>");
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "unknown tied type sideways" }));
    const Chord* c0 = chordAt(Fraction(0, 1));
    ASSERT_TRUE(c0->arpeggio());
    // Both notes of the chord ask for an arpeggio but the chord has one, and the direction "up" on
    // its second note does not change the type.
    EXPECT_EQ(c0->arpeggio()->arpeggioType(), ArpeggioType::NORMAL);

    const Chord* c1 = chordAt(Fraction(1, 4));
    // After the import a tie is sure to know its start note; the end note is looked up by
    // connectTies, so it is checked after that call.
    ASSERT_TRUE(c1->upNote()->tieFor());
    EXPECT_EQ(c1->upNote()->tieFor()->startNote(), c1->upNote());
    score->connectTies(true);
    EXPECT_EQ(c1->upNote()->tieFor()->endNote(), chordAt(Fraction(1, 2))->upNote());
    // On an ordinary staff the string number becomes a text at the note, told from a fingering by
    // its text style alone. The style is therefore part of the compared string, as a number.
    QStringList texts;
    for (const Element* e : c1->upNote()->el()) {
        if (e->type() == ElementType::FINGERING) {
            const Fingering* f = static_cast<const Fingering*>(e);
            texts.append(QString("%1 %2").arg(f->xmlText()).arg(int(f->tid())));
        }
    }
    EXPECT_EQ(texts, QStringList({ QString("1 %1").arg(int(Tid::STRING_NUMBER)), QString("3 %1").arg(int(Tid::FINGERING)) }));
    EXPECT_EQ(marks(Fraction(1, 2)), QStringList({ "articLaissezVibrerBelow" }));
    // F asks twice for let-ring and gets one sign. Its unknown tied type adds nothing but the
    // message checked above.
    EXPECT_EQ(marks(Fraction(3, 4)), QStringList({ "articLaissezVibrerBelow" }));
}

TEST_F(MxmlNotations, TiesOfGraceNotesReachTheirEnds)
{
    // D ties from a grace note to the next, G from a grace note to the main note
    const QString m = n("D", "<tied type=\"start\"/>", "grace") + n("D", "<tied type=\"stop\"/>", "grace")
                      + n("G", "<tied type=\"start\"/>", "grace") + n("G", "<tied type=\"stop\"/>") + n("A") + n("B")
                      + n("C");
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    // as the application does after reading a file
    score->connectTies(false);
    // The three grace notes and the main note share tick 0/1, so a tick cannot tell them apart.
    // The ends of the ties are compared by note pointer instead.
    Chord* main = chordAt(Fraction(0, 1));
    const std::vector<Chord*> graces = main->graceNotesBefore();
    ASSERT_EQ(graces.size(), 3u);
    // Notes 0 and 2 start the ties. Their ties are asserted first because the checks below
    // dereference them.
    for (int i : { 0, 2 }) {
        ASSERT_TRUE(graces[i]->upNote()->tieFor()) << i;
    }
    EXPECT_EQ(graces[0]->upNote()->tieFor()->endNote(), graces[1]->upNote());
    // Both directions are checked, as the tie must be known to the note it ends at as well as to
    // the one it starts from.
    EXPECT_EQ(graces[1]->upNote()->tieBack(), graces[0]->upNote()->tieFor());
    EXPECT_EQ(graces[2]->upNote()->tieFor()->endNote(), main->upNote());
    EXPECT_EQ(main->upNote()->tieBack(), graces[2]->upNote()->tieFor());
}

// A note's "tie" elements tie it where its notations have no "tied": only
// the "tied" elements count where it has them.
TEST_F(MxmlNotations, TieElementsTieWhereNoTiedSaysOtherwise)
{
    // Puts the tie elements right before the voice, which is where MusicXML has them, after the
    // duration. The replace works because n() writes a single voice element per note. The lambda
    // returns a copy, not a reference to the temporary string.
    auto tieNote = [](const QString& step, const QString& ties, const QString& notations = QString()) {
        return n(step, notations).replace("<voice>", ties + "<voice>");
    };
    // The first three cases tie through either kind of element, and having both still gives a
    // single tie to the next D. In the fourth, a "tied" stop overrules the "tie" start. A "tie"
    // stop alone starts nothing.
    const struct {
        const char* what;
        QString first;
        bool tied;
    } cases[] = {
        { "tie start alone", tieNote("D", "<tie type=\"start\"/>"), true },
        { "tie stop and start", tieNote("D", "<tie type=\"stop\"/><tie type=\"start\"/>"), true },
        { "tied start as well", tieNote("D", "<tie type=\"start\"/>", "<tied type=\"start\"/>"), true },
        { "a tied stop says the note starts none", tieNote("D", "<tie type=\"start\"/>", "<tied type=\"stop\"/>"), false },
        { "tie stop alone", tieNote("D", "<tie type=\"stop\"/>"), false },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The varied D is at 1/4 and its partner, which has just a "tie" stop, at 1/2. C and E
        // stand around them to show that a tie does not spread to neighbours.
        const QString m = n("C") + k.first + tieNote("D", "<tie type=\"stop\"/>") + n("E");
        ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
        score->connectTies(false);
        Note* first = chordAt(Fraction(1, 4))->upNote();
        Note* second = chordAt(Fraction(1, 2))->upNote();
        // An assertion, because the block below dereferences the tie when one is expected.
        ASSERT_EQ(first->tieFor() != nullptr, k.tied);
        if (k.tied) {
            EXPECT_EQ(first->tieFor()->endNote(), second);
            EXPECT_EQ(second->tieBack(), first->tieFor());
            EXPECT_EQ(first->tieFor()->track(), 0);
        }
        EXPECT_FALSE(chordAt(Fraction(0, 1))->upNote()->tieFor());
        EXPECT_FALSE(second->tieFor());
    }
}

// Grace notes after a slur stop follow the chord before only where their
// kind can (an eighth, a 16th, a 32nd): a slashed eighth, a quarter and the
// ones after it stay before the next chord, in their order.
TEST_F(MxmlNotations, GraceNotesThatCannotFollowStayBeforeTheNextNote)
{
    // Lists the grace notes at a chord as step names, first those before it, then those after it
    // marked with " after". It reads the score of the latest run at the time of the call.
    auto graces = [&](const Fraction& tick) {
        QStringList l;
        for (const Chord* g : chordAt(tick)->graceNotesBefore()) {
            l.append(tpc2stepName(g->upNote()->tpc()));
        }
        for (const Chord* g : chordAt(tick)->graceNotesAfter()) {
            l.append(tpc2stepName(g->upNote()->tpc()) + " after");
        }
        return l;
    };
    // Starts from the plain eighth that n() writes and swaps its type. An empty type removes the
    // element, which the importer then has to treat as an eighth. The replaced texts must match
    // what n() writes exactly, or the change would silently not happen.
    auto grace = [](const QString& step, const QString& type, bool slash, const QString& notations = QString()) {
        QString note = n(step, notations, "grace").replace("<type>eighth</type>", type.isEmpty() ? "" : "<type>" + type + "</type>");
        return slash ? note.replace("<grace/>", "<grace slash=\"yes\"/>") : note;
    };
    const QString stop = "<slur type=\"stop\"/>";
    // A grace note after D shares D's tick, so a slur that ends on it reads 0/1-0/1; one that
    // stays before A ends at 1/4. In the last case E can follow D, but the slashed F that holds
    // the stop cannot: the group is split there, E goes after D, F and G go before A, and the slur
    // ends at 1/4.
    const struct {
        const char* what;
        QString graces;
        QStringList onFirst;
        QStringList onSecond;
        // the slur from D ends at the chord its grace note went to
        QString slur;
    } cases[] = {
        { "an eighth", grace("E", "eighth", false, stop) + grace("F", "eighth", false), { "E after" }, { "F" },
          "0/1-0/1 t0-0" },
        { "a 16th", grace("E", "16th", false, stop) + grace("F", "16th", false), { "E after" }, { "F" },
          "0/1-0/1 t0-0" },
        { "no type: an eighth", grace("E", "", false, stop) + grace("F", "eighth", false), { "E after" }, { "F" },
          "0/1-0/1 t0-0" },
        { "a slashed eighth", grace("E", "eighth", true, stop) + grace("F", "eighth", false), {}, { "E", "F" },
          "0/1-1/4 t0-0" },
        { "a quarter", grace("E", "quarter", false, stop) + grace("F", "eighth", false), {}, { "E", "F" },
          "0/1-1/4 t0-0" },
        { "an eighth and a slashed one", grace("E", "eighth", false) + grace("F", "eighth", true, stop)
                                          + grace("G", "eighth", false), { "E after" }, { "F", "G" }, "0/1-1/4 t0-0" },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // D is at 0/1 and A at 1/4, as the grace notes between them take no time. These are the
        // two chords whose grace notes are read below.
        const QString m = n("D", "<slur type=\"start\"/>") + k.graces + n("A") + n("B") + n("C");
        ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
        EXPECT_EQ(graces(Fraction(0, 1)), k.onFirst);
        EXPECT_EQ(graces(Fraction(1, 4)), k.onSecond);
        EXPECT_EQ(slurs(), QStringList({ k.slur }));
    }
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
    // What becomes of the string number depends on this: on a tablature staff it sets the note's
    // string, on other staves it becomes a text.
    ASSERT_TRUE(score->staff(0)->isTabStaff(Fraction(0, 1)));
    const Note* note = chordAt(Fraction(0, 1))->upNote();
    // The note counts strings from 0, so string 1 of the file is 0 here.
    EXPECT_EQ(note->string(), 0);
    EXPECT_EQ(note->fret(), 0);
    // The string number must not appear a second time as a text beside the note.
    for (const Element* e : note->el()) {
        EXPECT_NE(e->type(), ElementType::FINGERING);
    }
}

TEST_F(MxmlNotations, StringOrFretNoInstrumentHasIsRefused)
{
    QString tab = "<clef><sign>TAB</sign><line>5</line></clef><staff-details><staff-lines>6</staff-lines>";
    // One entry per staff line from the bottom up, the step followed by the octave digit, which
    // the loop takes apart by position.
    const char* const tuning[] = { "E2", "A2", "D3", "G3", "B3", "E4" };
    for (int i = 0; i < 6; ++i) {
        tab += QString("<staff-tuning line=\"%1\"><tuning-step>%2</tuning-step><tuning-octave>%3</tuning-octave></staff-tuning>")
                   .arg(i + 1).arg(QChar(tuning[i][0])).arg(QChar(tuning[i][1]));
    }
    tab += "</staff-details>";
    // The six strings allow the numbers 1 to 6, so 0 and 7 lie just outside. The two extreme
    // values are the limits of a 32-bit int: taking 1 from the smallest, as a change to counting
    // from 0 would do, overflows. The range has to be tested before any arithmetic.
    const struct {
        const char* technical;
        const char* error;
    } cases[] = {
        { "<string>-2147483648</string><fret>1</fret>", "string -2147483648 out of range" },
        { "<string>0</string><fret>1</fret>", "string 0 out of range" },
        { "<string>7</string><fret>1</fret>", "string 7 out of range" },
        { "<string>2</string><fret>-1</fret>", "fret -1 out of range" },
        { "<string>2</string><fret>2147483647</fret>", "fret 2147483647 out of range" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.technical);
        ASSERT_EQ(runPasses(onePart(n("E", QString("<technical>%1</technical>").arg(c.technical)) + n("F") + n("G") + n("A"), tab)),
                  ScoreFileError::NoError);
        // Looks for the expected message among the others rather than comparing the whole list, so
        // further messages do not fail the case.
        EXPECT_TRUE(errors.contains(c.error)) << qPrintable(errors.join('\n'));
        const Note* note = chordAt(Fraction(0, 1))->upNote();
        // Whatever the file said, the note must end with values that can be used as indexes: a
        // string from 0 to 5 or -1, and a fret from -1 to the parser's limit.
        EXPECT_GE(note->string(), -1);
        EXPECT_LT(note->string(), 6);
        EXPECT_GE(note->fret(), -1);
        EXPECT_LE(note->fret(), MusicXMLParserPass2::maxFileFret);
    }
}

TEST_F(MxmlNotations, GlissandiAndSlides)
{
    // Builds a glissando or slide element; %1 occurs twice, for the opening and the closing tag.
    // An empty number leaves the attribute out altogether. The text is the label drawn along the
    // line.
    auto g = [](const QString& kind, const QString& type, const QString& number = QString(), const QString& text = QString()) {
        return QString("<%1 type=\"%2\"%3>%4</%1>").arg(kind, type,
                                                         number.isEmpty() ? QString() : " number=\"" + number + "\"", text);
    };
    // Slides and glissandi count their numbers apart: both may be open under one number, and each
    // stop finds the start of its own kind. A second start of the same kind is reported and the
    // first kept, so the overlapping slide still begins at C. The lines of a case must be listed
    // in string order, because the found ones are sorted: "0/1-1/2" comes before "0/1-1/4".
    const struct {
        const char* name;
        QString measure;
        QStringList lines;
        QStringList errors;
    } cases[] = {
        { "glissando", n("C", g("glissando", "start", "", "gliss.")) + n("D", g("glissando", "stop")) + n("E") + n("F"),
          { "0/1-1/4 C-D wavy 'gliss.'" }, {} },
        { "slide past a note", n("C", g("slide", "start")) + n("E") + n("F", g("slide", "stop")) + n("G"),
          { "0/1-1/2 C-F straight ''" }, {} },
        { "a slide and a glissando of one number", n("C", g("slide", "start") + g("glissando", "start")) + n("D", g("slide", "stop"))
          + n("E", g("glissando", "stop")) + n("F"), { "0/1-1/2 C-E wavy ''", "0/1-1/4 C-D straight ''" }, {} },
        { "overlapping", n("C", g("slide", "start", "2")) + n("D", g("slide", "start", "2")) + n("E", g("slide", "stop", "2")) + n("F"),
          { "0/1-1/2 C-E straight ''" }, { "overlapping glissando/slide number 2" } },
        { "stop without start", n("C") + n("D", g("glissando", "stop", "3")) + n("E") + n("F"), {},
          { "glissando/slide number 3 stop without start" } },
        { "start without stop", n("C", g("glissando", "start")) + n("D") + n("E") + n("F"), {}, {} },
        { "unknown type", n("C", g("glissando", "continue")) + n("D") + n("E") + n("F"), {},
          { "unknown glissando/slide type continue" } },
        { "numbers outside the six", n("C", g("glissando", "start", "0") + g("slide", "start", "7"))
          + n("D", g("glissando", "stop", "-3")) + n("E") + n("F"), {},
          { "invalid glissando/slide number 0", "invalid glissando/slide number 7", "invalid glissando/slide number -3" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(onePart(c.measure)), ScoreFileError::NoError) << c.name;
        // note-anchored lines live with their start notes
        std::vector<const Glissando*> glissandi;
        // The search goes through the notes of the chords on track 0, the sole track these
        // measures use, and takes the lines that start at each note.
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            if (s->element(0) && s->element(0)->type() == ElementType::CHORD) {
                for (const Note* nt : static_cast<Chord*>(s->element(0))->notes()) {
                    for (const Spanner* sp : nt->spannerFor()) {
                        if (sp->type() == ElementType::GLISSANDO) {
                            glissandi.push_back(static_cast<const Glissando*>(sp));
                        }
                    }
                }
            }
        }
        QStringList lines;
        for (const Glissando* gl : glissandi) {
            // Both ends must be notes before step() casts them and reads their pitch spelling.
            ASSERT_EQ(gl->startElement()->type(), ElementType::NOTE) << c.name;
            ASSERT_EQ(gl->endElement()->type(), ElementType::NOTE) << c.name;
            auto step = [](const Element* e) { return tpc2stepName(static_cast<const Note*>(e)->tpc()); };
            lines.append(QString("%1-%2 %3-%4 %5 '%6'").arg(gl->tick().print(), gl->tick2().print(),
                                                             step(gl->startElement()), step(gl->endElement()),
                                                             gl->glissandoType() == 1 ? "wavy" : "straight", gl->text()));
        }
        // Makes the comparison independent of the order in which a note keeps its lines.
        lines.sort();
        EXPECT_EQ(lines, c.lines) << c.name << ": " << qPrintable(lines.join(", "));
        EXPECT_EQ(errors, c.errors) << c.name;
    }
}

TEST_F(MxmlNotations, ChordLines)
{
    // C and E form one chord at 0/1, D follows at 1/4 and E at 1/2. The bar ends with a rest at
    // 3/4 that has a falloff too, written out here because n() makes pitched notes only.
    const QString m = n("C", "<articulations><falloff/></articulations>") + n("E", "<articulations><scoop/></articulations>", "chord")
                      + n("D", "<articulations><doit/><staccato/></articulations>") + n("E", "<articulations><plop/></articulations>")
                      + "<note><rest/><duration>1</duration><voice>1</voice><type>quarter</type>"
                        "<notations><articulations><falloff/></articulations></notations></note>";
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    // Fetches the element as a chord or rest and tests its type before the cast to a chord, which
    // chordAt() does not do; the rest at 3/4 needs this.
    auto lines = [&](const Fraction& tick) {
        QList<int> l;
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        ChordRest* cr = static_cast<ChordRest*>(s->element(0));
        if (cr->type() != ElementType::CHORD) {
            return l;
        }
        for (const Element* e : static_cast<Chord*>(cr)->el()) {
            if (e->type() == ElementType::CHORD_LINE) {
                l.append(int(static_cast<const ChordLine*>(e)->chordLineType()));
            }
        }
        return l;
    };
    // The lines belong to the chord, not to its notes, so those of C and E are found together, in
    // the order read.
    EXPECT_EQ(lines(Fraction(0, 1)), QList<int>({ int(ChordLineType::FALL), int(ChordLineType::SCOOP) }));
    EXPECT_EQ(lines(Fraction(1, 4)), QList<int>({ int(ChordLineType::DOIT) }));
    // The doit in the same element is a chord line and not an articulation, so the staccato is the
    // one mark left.
    EXPECT_EQ(marks(Fraction(1, 4)), QStringList({ "articStaccatoAbove" }));
    EXPECT_EQ(lines(Fraction(1, 2)), QList<int>({ int(ChordLineType::PLOP) }));
    // A falloff on a rest is passed over, and as the next check shows, without a message.
    EXPECT_EQ(lines(Fraction(3, 4)), QList<int>());
    EXPECT_EQ(errors, QStringList());
}

TEST_F(MxmlNotations, TupletBracketAndNumberKinds)
{
    // eighth triplets at divisions 3: each eighth lasts one division
    auto eighth = [](const QString& step, const QString& tuplet) {
        return QString("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice>"
                       "<type>eighth</type><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                       "</time-modification>%2</note>").arg(step, tuplet.isEmpty() ? QString() : "<notations>" + tuplet + "</notations>");
    };
    // Fills the bar: 9 divisions for the dotted half and 3 for the triplet make the 12 of a 4/4
    // bar at divisions 3.
    const QString threeQuarters = "<note><pitch><step>C</step><octave>5</octave></pitch><duration>9</duration><voice>1</voice>"
                                  "<type>half</type><dot/></note>";
    // The styled flags tell whether a property still follows the score's style. An attribute in
    // the file unsets the flag even when its value equals the default: show-number "actual" gives
    // SHOW_NUMBER, as no attribute does, but is no longer styled.
    const struct {
        const char* attributes;
        Tuplet::BracketType bracket;
        bool bracketStyled;
        Tuplet::NumberType number;
        bool numberStyled;
    } cases[] = {
        { "", Tuplet::BracketType::AUTO_BRACKET, true, Tuplet::NumberType::SHOW_NUMBER, true },
        { " bracket=\"yes\"", Tuplet::BracketType::SHOW_BRACKET, false, Tuplet::NumberType::SHOW_NUMBER, true },
        { " bracket=\"no\" show-number=\"both\"", Tuplet::BracketType::SHOW_NO_BRACKET, false,
          Tuplet::NumberType::SHOW_RELATION, false },
        { " show-number=\"none\"", Tuplet::BracketType::AUTO_BRACKET, true, Tuplet::NumberType::NO_TEXT, false },
        { " show-number=\"actual\"", Tuplet::BracketType::AUTO_BRACKET, true, Tuplet::NumberType::SHOW_NUMBER, false },
    };
    for (const auto& c : cases) {
        const QString m = eighth("C", QString("<tuplet type=\"start\"%1/>").arg(c.attributes)) + eighth("D", "")
                          + eighth("E", "<tuplet type=\"stop\"/>") + threeQuarters;
        // onePart() writes divisions 1, in which a triplet eighth has no whole duration, so the
        // value is replaced in the finished XML.
        ASSERT_EQ(runPasses(onePart(m).replace("<divisions>1</divisions>", "<divisions>3</divisions>")),
                  ScoreFileError::NoError) << c.attributes;
        const Tuplet* t = chordAt(Fraction(0, 1))->tuplet();
        ASSERT_TRUE(t) << c.attributes;
        // The second eighth starts a third of a quarter into the bar, at 1/12, and must belong to
        // the same tuplet object.
        EXPECT_EQ(chordAt(Fraction(1, 12))->tuplet(), t);
        EXPECT_EQ(t->ratio(), Fraction(3, 2));
        EXPECT_EQ(int(t->bracketType()), int(c.bracket)) << c.attributes;
        EXPECT_EQ(t->isStyled(Pid::BRACKET_TYPE), c.bracketStyled) << c.attributes;
        EXPECT_EQ(int(t->numberType()), int(c.number)) << c.attributes;
        EXPECT_EQ(t->isStyled(Pid::NUMBER_TYPE), c.numberStyled) << c.attributes;
        EXPECT_EQ(errors, QStringList()) << c.attributes;
    }
}

TEST_F(MxmlNotations, GraceNotesAfterASlurStop)
{
    // C slurs to its grace notes after it; E takes the grace note read after them
    const QString m = n("C", "<slur type=\"start\"/>") + n("D", "", "grace") + n("F", "<slur type=\"stop\"/>", "grace")
                      + n("A", "", "grace") + n("E") + n("F") + n("G");
    ASSERT_EQ(runPasses(onePart(m)), ScoreFileError::NoError);
    // Reads the score anew at each call, so it can be used again after the later runs in this
    // test.
    auto graces = [&](const Fraction& tick) {
        QStringList l;
        // in playing order
        for (const Chord* g : chordAt(tick)->graceNotesBefore()) {
            l.append(tpc2stepName(g->upNote()->tpc()));
        }
        for (const Chord* g : chordAt(tick)->graceNotesAfter()) {
            l.append(tpc2stepName(g->upNote()->tpc()) + " after");
        }
        return l;
    };
    // The stop on F decides for the grace notes up to it, so D goes with F although it has no
    // notation of its own. A, read after the stop, leads into E.
    EXPECT_EQ(graces(Fraction(0, 1)), QStringList({ "D after", "F after" }));
    EXPECT_EQ(graces(Fraction(1, 4)), QStringList({ "A" }));
    // The slur starts at C and ends at a grace note that shares C's tick, so both ends read 0/1.
    EXPECT_EQ(slurs(), QStringList({ "0/1-0/1 t0-0" }));

    // a wavy-line stop does the same; without a stop the grace notes lead into the next chord
    ASSERT_EQ(runPasses(onePart(n("C", "<ornaments><wavy-line type=\"start\"/></ornaments>")
                                + n("D", "<ornaments><wavy-line type=\"stop\"/></ornaments>", "grace") + n("E") + n("F") + n("G"))),
              ScoreFileError::NoError);
    EXPECT_EQ(graces(Fraction(0, 1)), QStringList({ "D after" }));
    EXPECT_EQ(graces(Fraction(1, 4)), QStringList());
    ASSERT_EQ(runPasses(onePart(n("C") + n("D", "", "grace") + n("E") + n("F") + n("G"))), ScoreFileError::NoError);
    EXPECT_EQ(graces(Fraction(0, 1)), QStringList());
    EXPECT_EQ(graces(Fraction(1, 4)), QStringList({ "D" }));
}

}  // namespace tst_mxmlnotations
