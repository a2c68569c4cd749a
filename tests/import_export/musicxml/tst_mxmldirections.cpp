// Directions of a MusicXML part reach the score: tempo texts and tempo
// changes, staff texts, rehearsal marks, jumps and markers, dynamics and
// the line spanners, which survive saving, reopening and export.

#include <QBuffer>

#include "testutil.h"

#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "text/jump.h"
#include "text/marker.h"
#include "model/measure.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmlimportfixture.h"
#include "mxmllogger.h"
#include "spanners/ottava.h"
#include "spanners/pedal.h"
#include "text/rehearsalmark.h"
#include "model/score.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "text/stafftext.h"
#include "symbols/sym.h"
#include "symbols/symbol.h"
#include "text/tempotext.h"
#include "spanners/textline.h"

namespace tst_mxmldirections {

using namespace Cv;

// A document of the parts given as lists of measure contents; divisions 1
// and 4/4 in the first measure of each, and two staves with "staves".
QByteArray parts(const QList<QStringList>& partMeasures, const QString& firstAttributes = QString())
{
    // The part list and the parts are written in two loops over the same indexes, because every
    // score-part must come before the first part, and the ids P1, P2 and so on must match between
    // them.
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    for (int p = 0; p < partMeasures.size(); ++p) {
        doc += CvTest::scorePart(QString("P%1").arg(p + 1));
    }
    doc += "</part-list>\n";
    for (int p = 0; p < partMeasures.size(); ++p) {
        doc += QString("<part id=\"P%1\">\n").arg(p + 1);
        for (int i = 0; i < partMeasures.at(p).size(); ++i) {
            QString m = partMeasures.at(p).at(i);
            // Only a part's first measure gets attributes, and the later ones inherit them. With
            // divisions 1 a duration of 1 is a quarter, so a backup of 4 goes back over a whole
            // 4/4 measure. The extra attributes follow the time element, the place the format
            // gives to staves.
            if (i == 0) {
                m = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                    + firstAttributes + "</attributes>" + m;
            }
            // The measure's content is put in by the last arg(), so a percent sign followed by a
            // digit inside it would not be taken for a placeholder.
            doc += QString("<measure number=\"%1\">%2</measure>\n").arg(i + 1).arg(m);
        }
        doc += "</part>\n";
    }
    return (doc + "</score-partwise>\n").toUtf8();
}

// Staff 0 leaves the staff element out, for parts with a single staff. The notes are all C4 in
// voice 1, whatever the staff, so a test that needs a second voice writes its note by hand.
QString quarters(int count, int staff = 0)
{
    QString s;
    for (int i = 0; i < count; ++i) {
        s += "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><voice>1</voice><type>quarter</type>"
             + (staff ? QString("<staff>%1</staff>").arg(staff) : QString()) + "</note>";
    }
    return s;
}

// The types are split at '|' and each piece gets its own direction-type, so
// "<words>a</words>|<rehearsal>A</rehearsal>" makes one direction with two types. No text passed
// in may therefore hold a '|'. What goes in "after" (offset, staff or sound) has to follow the
// types, as the format orders them.
QString direction(const QString& types, const QString& after = QString(), const QString& placement = "above")
{
    QString s = "<direction placement=\"" + placement + "\">";
    for (const QString& t : types.split('|')) {
        s += "<direction-type>" + t + "</direction-type>";
    }
    return s + after + "</direction>";
}

// Every annotation and measure element: kind, measure, onset, track and text.
QStringList annotations(Score* score)
{
    QStringList l;
    int mNo = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++mNo;
        // Elements held by the measure itself, such as jumps, have no segment, so their lines
        // carry neither an onset nor a placement: "m3 Jump t0 'D.S. al Coda'".
        for (const Element* e : m->el()) {
            if (e->isTextBase()) {
                l.append(QString("m%1 %2 t%3 '%4'").arg(mNo).arg(e->name()).arg(e->track())
                         .arg(static_cast<const TextBase*>(e)->xmlText()));
            }
        }
        for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
            for (const Element* e : s->annotations()) {
                // The onset counts from the start of the measure, not of the score: an annotation
                // at tick 5/4 in the second 4/4 measure reads "m2 @1/4".
                const Fraction onset = s->tick() - m->tick();
                QString line = QString("m%1 @%2 %3 t%4").arg(mNo).arg(onset.isZero() ? QString("0") : onset.reduced().print())
                               .arg(e->name()).arg(e->track());
                // Symbols can be annotations too and are not texts; the cast is valid only after
                // this check, and their lines stay without a quoted text.
                if (e->isTextBase()) {
                    line += " '" + static_cast<const TextBase*>(e)->xmlText() + "'";
                }
                if (!e->visible()) {
                    line += " invisible";
                }
                line += e->placeAbove() ? " above" : " below";
                l.append(line);
            }
        }
    }
    return l;
}

// Zero is written as a bare "0" and other values in lowest terms, so four quarters read "1/1"
// however the fraction is stored.
QString at(const Fraction& f)
{
    return f.isZero() ? QString("0") : f.reduced().print();
}

// Every line spanner: kind, start, end and tracks, sorted.
QStringList lines(Score* score)
{
    QStringList l;
    for (const auto& p : score->spannerMap().map()) {
        const Spanner* sp = p.second;
        l.append(QString("%1 %2-%3 t%4-%5").arg(sp->name()).arg(at(sp->tick()), at(sp->tick2()))
                 .arg(sp->track()).arg(sp->track2()));
    }
    // Sorting goes by the text of the lines, not by tick, so expected lists must stand in that
    // order too: "HairPin 1/4-3/4" before "Ottava 1/1-7/4". Equal lines stay, which lets a test
    // count two spanners over the same range.
    l.sort();
    return l;
}

// The expected beat unit comes from the same function that TempoText offers for it, so the tests
// don't depend on how the note symbol is spelled in the text.
QString dottedQuarter()
{
    TDuration d(TDuration::DurationType::V_QUARTER);
    d.setDots(1);
    return TempoText::duration2tempoTextString(d);
}

class MxmlDirections : public CvTest::MxmlImportFixture
{
protected:
    // Finds the first element of a type in the fixture's current score: measure by measure, the
    // measure's own elements before its annotations, and the spanners last. It returns nullptr
    // when there is none. The casts are unchecked, so T has to be the class that belongs to the
    // type given.
    template <class T> T* first(ElementType type)
    {
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            for (Element* e : m->el()) {
                if (e->type() == type) {
                    return static_cast<T*>(e);
                }
            }
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                for (Element* e : s->annotations()) {
                    if (e->type() == type) {
                        return static_cast<T*>(e);
                    }
                }
            }
        }
        for (const auto& p : score->spannerMap().map()) {
            if (p.second->type() == type) {
                // The step through Element is needed because the template is also used with
                // classes such as Jump that are not spanners; a direct static_cast from a spanner
                // to those would not compile.
                return static_cast<T*>(static_cast<Element*>(p.second));
            }
        }
        return nullptr;
    }
};

TEST_F(MxmlDirections, TempoTexts)
{
    const QString quarter = TempoText::duration2tempoTextString(TDuration(TDuration::DurationType::V_QUARTER));
    const QString allegro = direction("<words>Allegro</words>", "<sound tempo=\"120\"/>") + quarters(4);
    ASSERT_EQ(runPasses(parts({ { allegro } })), ScoreFileError::NoError);
    EXPECT_EQ(annotations(score.get()), QStringList({ "m1 @0 Tempo t0 'Allegro' above" }));
    // Tempo is kept in quarters per second, not per minute: 120 / 60 = 2.0.
    EXPECT_DOUBLE_EQ(first<TempoText>(ElementType::TEMPO)->tempo(), 2.0);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 2.0);

    // the same tick in a second part: no second text
    const QString presto = direction("<words>Presto</words>", "<sound tempo=\"180\"/>") + quarters(4);
    ASSERT_EQ(runPasses(parts({ { allegro }, { presto } })), ScoreFileError::NoError);
    // The second part's Presto at tick 0 is reported and dropped with its tempo: the score stays
    // at 2.0 and does not go to 180 / 60 = 3.0.
    EXPECT_EQ(errors, QStringList({ "duplicate tempo at tick 0" }));
    EXPECT_EQ(annotations(score.get()), QStringList({ "m1 @0 Tempo t0 'Allegro' above" }));
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 2.0);

    // a sound tempo alone, a second later
    ASSERT_EQ(runPasses(parts({ { quarters(1) + "<direction><direction-type><words/></direction-type><sound tempo=\"90\"/></direction>"
                            + quarters(3) } })),
              ScoreFileError::NoError);
    // With empty words the text is made from the sound's tempo and hidden. This direction is
    // written by hand because direction() would add a placement; without one the text lies below.
    // One quarter precedes it, hence 1/4, and 90 / 60 gives 1.5.
    EXPECT_EQ(annotations(score.get()), QStringList({ "m1 @1/4 Tempo t0 '" + quarter + " = 90' invisible below" }));
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(1, 4)), 1.5);

    // a dotted quarter at 60 is 90 quarters a minute
    const QString metronome = "<metronome parentheses=\"yes\"><beat-unit>quarter</beat-unit><beat-unit-dot/>"
                              "<per-minute>60</per-minute></metronome>";
    ASSERT_EQ(runPasses(parts({ { direction(metronome) + quarters(4) } })), ScoreFileError::NoError);
    const TempoText* tt = first<TempoText>(ElementType::TEMPO);
    ASSERT_TRUE(tt);
    // The brackets in the text come from the metronome's parentheses attribute. The 60 stays as
    // written while the tempo counts quarters: 60 * 1.5 / 60 = 1.5.
    EXPECT_EQ(tt->xmlText(), "(" + dottedQuarter() + " = 60)");
    EXPECT_DOUBLE_EQ(tt->tempo(), 1.5);
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(0, 1)), 1.5);
}

TEST_F(MxmlDirections, RepeatWordsBecomeJumpsAndMarkers)
{
    // The rows show that case and the dots of the abbreviations don't matter, but that the whole
    // text must match: "Fine" is a marker and "Fine e poi" a plain staff text. In the last row the
    // words say nothing and the sound's dalsegno attribute alone makes the jump.
    const struct {
        QString types;
        QString sound;
        QString expected;
    } cases[] = {
        { "<words>D.S. al Coda</words>", "", "Jump DS_AL_CODA" },
        { "<words>d.s. AL CODA</words>", "", "Jump DS_AL_CODA" },
        { "<words>DS al coda</words>", "", "Jump DS_AL_CODA" },
        { "<words>Da Capo al Fine</words>", "", "Jump DC_AL_FINE" },
        { "<words>D.C.</words>", "", "Jump DC" },
        { "<words>Del Segno</words>", "", "Jump DS" },
        { "<words>Fine</words>", "", "Marker FINE" },
        { "<words>To Coda</words>", "", "Marker TOCODA" },
        { "<segno/>", "", "Marker SEGNO" },
        { "<coda/>", "", "Marker CODA" },
        { "<words>Fine e poi</words>", "", "Staff text" },
        { "<words>somewhere</words>", "<sound dalsegno=\"s1\"/>", "Jump DS" },
    };
    // Both name tables are indexed by the enum's integer value, so they must keep the order of the
    // jump and marker types and grow with them.
    static const char* jumps[] = { "DC", "DC_AL_FINE", "DC_AL_CODA", "DS_AL_CODA", "DS_AL_FINE", "DS", "USER" };
    static const char* markers[] = { "SEGNO", "VARSEGNO", "CODA", "VARCODA", "CODETTA", "FINE", "TOCODA", "TOCODASYM", "USER" };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(parts({ { quarters(4) + direction(c.types, c.sound) } })), ScoreFileError::NoError);
        const Jump* j = first<Jump>(ElementType::JUMP);
        const Marker* m = first<Marker>(ElementType::MARKER);
        const StaffText* t = first<StaffText>(ElementType::STAFF_TEXT);
        // The staff text is added to whatever was found, so words that became a jump and were also
        // left behind as text would read "Jump DCStaff text" and fail the comparison.
        QString found = j ? QString("Jump ") + jumps[int(j->jumpType())] : m ? QString("Marker ") + markers[int(m->markerType())] : "";
        if (t) {
            found += "Staff text";
        }
        EXPECT_EQ(found, c.expected) << qPrintable(c.types);
    }
}

TEST_F(MxmlDirections, RehearsalWordsAndEnclosures)
{
    // A frame of -1 means that the row does not check the frame. The others are frame types as the
    // enclosures give them: 0 for none, 1 for a rectangle and 2 for a circle. When words and a
    // rehearsal mark share a direction, the row expects the words alone.
    const struct {
        QString types;
        QString expected;
        int frame;
    } cases[] = {
        { "<rehearsal>A</rehearsal>", "m1 @0 RehearsalMark t0 '<b></b>A' above", -1 },
        { "<rehearsal enclosure=\"circle\">B</rehearsal>", "m1 @0 RehearsalMark t0 '<b></b>B' above", 2 },
        { "<words>dolce</words>|<rehearsal>A</rehearsal>", "m1 @0 StaffText t0 'dolce' above", -1 },
        { "<words enclosure=\"rectangle\">x</words>", "m1 @0 StaffText t0 'x' above", 1 },
        { "<words enclosure=\"none\">x</words>", "m1 @0 StaffText t0 'x' above", 0 },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(parts({ { direction(c.types) + quarters(4) } })), ScoreFileError::NoError);
        EXPECT_EQ(annotations(score.get()), QStringList({ c.expected })) << qPrintable(c.types);
        const Segment* s = score->firstMeasure()->first(SegmentType::ChordRest);
        // This must stop the test, since the next line takes the front annotation without asking
        // whether there is one.
        ASSERT_EQ(s->annotations().size(), 1u);
        const TextBase* t = static_cast<const TextBase*>(s->annotations().front());
        if (c.frame >= 0) {
            EXPECT_EQ(t->frameType(), c.frame) << qPrintable(c.types);
        }
        if (c.frame == 1) {
            EXPECT_EQ(t->frameRound(), 0);
        }
    }
}

TEST_F(MxmlDirections, DynamicsOffsetsAndStaves)
{
    // An offset of 2 divisions moves the p to 1/2, and staff 2 puts it on track 4, as each staff
    // has four tracks. The two huge offsets would leave the score in either direction and the
    // texts are expected at the measure's start. Staff 3 does not exist: it is reported and the
    // text goes to track 0. The measure before this one gives the negative offset room to go
    // wrong.
    const QString m = direction("<dynamics><ff/></dynamics>", "<sound dynamics=\"100\"/>", "below")
                      + direction("<dynamics><p/></dynamics>", "<offset>2</offset><staff>2</staff>")
                      + direction("<words>far</words>", "<offset>2147483647</offset>")
                      + direction("<words>back</words>", "<offset>-2147483647</offset>")
                      + direction("<words>nowhere</words>", "<staff>3</staff>")
                      + quarters(4, 1) + "<backup><duration>4</duration></backup>" + quarters(4, 2);
    ASSERT_EQ(runPasses(parts({ { quarters(4, 1), m } }, "<staves>2</staves>")), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "invalid staff 3" }));
    EXPECT_EQ(annotations(score.get()), QStringList({ "m2 @0 Dynamic t0 '<sym>dynamicForte</sym><sym>dynamicForte</sym>' below", "m2 @0 StaffText t0 'far' above",
                                                      "m2 @0 StaffText t0 'back' above", "m2 @0 StaffText t0 'nowhere' above",
                                                      "m2 @1/2 Dynamic t4 '<sym>dynamicPiano</sym>' above" }));
    const Dynamic* ff = first<Dynamic>(ElementType::DYNAMIC);
    EXPECT_EQ(ff->dynamicType(), Dynamic::Type::FF);
    // The format gives the sound's dynamics as a percentage of a forte velocity of 90, so 100
    // becomes 90.
    EXPECT_EQ(ff->velocity(), 90);
}

TEST_F(MxmlDirections, LineSpanners)
{
    // A spanner needs both ends: a lone start or a lone stop leaves nothing behind, and no error
    // either. Numbers 1 to 6 are accepted, so 0 and 7 are reported. A second start under a number
    // already open is refused and the first one runs on to the stop. An unsupported line type is
    // reported but its bracket is kept.
    const struct {
        const char* name;
        QString measure;
        QStringList lines;
        QStringList errors;
    } cases[] = {
        { "wedge", direction("<wedge type=\"crescendo\"/>") + quarters(3) + direction("<wedge type=\"stop\"/>") + quarters(1),
          { "HairPin 0-3/4 t0-0" }, {} },
        { "wedge stop read before its start",
          quarters(4) + "<backup><duration>4</duration></backup>" + direction("<wedge type=\"stop\" number=\"2\"/>")
          ,
          {}, {} },
        { "octave shift", direction("<octave-shift type=\"down\" size=\"8\"/>") + quarters(2)
          + direction("<octave-shift type=\"stop\" size=\"8\"/>") + quarters(2),
          { "Ottava 0-1/2 t0-0" }, {} },
        { "octave shift of 22", direction("<octave-shift type=\"down\" size=\"22\"/>") + quarters(2)
          + direction("<octave-shift type=\"stop\" size=\"22\"/>") + quarters(2),
          {}, { "unknown octave-shift size 22" } },
        { "dashes and bracket", direction("<words>cresc.</words>|<dashes type=\"start\" number=\"1\"/>")
          + direction("<bracket type=\"start\" number=\"2\" line-end=\"down\" line-type=\"wavy\"/>") + quarters(4)
          + direction("<dashes type=\"stop\" number=\"1\"/>|<bracket type=\"stop\" number=\"2\" line-end=\"up\"/>"),
          { "TextLine 0-1/1 t0-0", "TextLine 0-1/1 t0-0" }, { "unsupported line-type: wavy" } },
        { "start without stop", direction("<wedge type=\"diminuendo\"/>") + quarters(4), {}, {} },
        { "numbers outside the six", direction("<wedge type=\"crescendo\" number=\"7\"/>") + quarters(4)
          + direction("<wedge type=\"stop\" number=\"0\"/>"),
          {}, { "invalid number 7", "invalid number 0" } },
        { "second start", direction("<wedge type=\"crescendo\"/>") + direction("<wedge type=\"crescendo\"/>") + quarters(4)
          + direction("<wedge type=\"stop\"/>"),
          { "HairPin 0-1/1 t0-0" }, { "spanner already started" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(parts({ { c.measure, quarters(4) } })), ScoreFileError::NoError) << c.name;
        EXPECT_EQ(lines(score.get()), c.lines) << c.name;
        // One message may be logged several times in a run, so each row names it once and the
        // order of first appearance is compared.
        errors.removeDuplicates();
        EXPECT_EQ(errors, c.errors) << c.name;
    }

    // stop first (a later voice's stop written before the start)
    const QString m = quarters(4) + "<backup><duration>1</duration></backup>" + direction("<wedge type=\"stop\"/>")
                      + "<backup><duration>3</duration></backup>" + direction("<wedge type=\"crescendo\"/>")
                      + "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><voice>2</voice>"
                        "<type>quarter</type></note>";
    ASSERT_EQ(runPasses(parts({ { m } })), ScoreFileError::NoError);
    EXPECT_EQ(lines(score.get()), QStringList({ "HairPin 0-3/4 t0-0" }));
    // The kind of hairpin can come only from the start, since the stop names none.
    EXPECT_EQ(first<Hairpin>(ElementType::HAIRPIN)->hairpinType(), HairpinType::CRESC_HAIRPIN);
}

TEST_F(MxmlDirections, Pedals)
{
    // A line without a sign begins with a hook and has no text; with the sign, the Ped symbol
    // takes the place of the beginning hook.
    const QString lineNoSign = direction("<pedal type=\"start\" line=\"yes\"/>") + quarters(4)
                               + direction("<pedal type=\"stop\" line=\"yes\"/>");
    ASSERT_EQ(runPasses(parts({ { lineNoSign, quarters(4) } })), ScoreFileError::NoError);
    const Pedal* p = first<Pedal>(ElementType::PEDAL);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->beginHookType(), HookType::HOOK_90);
    EXPECT_EQ(p->endHookType(), HookType::HOOK_90);
    EXPECT_EQ(p->beginText(), QString());
    EXPECT_EQ(p->tick2(), Fraction(1, 1));

    const QString lineSign = direction("<pedal type=\"start\" line=\"yes\" sign=\"yes\"/>") + quarters(4)
                             + direction("<pedal type=\"stop\" line=\"yes\"/>");
    ASSERT_EQ(runPasses(parts({ { lineSign, quarters(4) } })), ScoreFileError::NoError);
    // The pedal has to be looked up again, because the earlier pointer belongs to the score of the
    // run before.
    p = first<Pedal>(ElementType::PEDAL);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->beginHookType(), HookType::NONE);
    EXPECT_EQ(p->beginText(), "<sym>keyboardPedalPed</sym>");

    // Without a line the pedal becomes two symbols at the start and stop ticks instead of a
    // spanner. A change has no symbol of its own here, so it is reported and adds nothing.
    const QString symbols = direction("<pedal type=\"start\"/>") + quarters(3) + direction("<pedal type=\"stop\"/>")
                            + direction("<pedal type=\"change\"/>") + quarters(1);
    ASSERT_EQ(runPasses(parts({ { symbols } })), ScoreFileError::NoError);
    EXPECT_EQ(errors, QStringList({ "unknown pedal type change" }));
    EXPECT_EQ(lines(score.get()), QStringList());
    QStringList syms;
    for (Segment* s = score->firstMeasure()->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        for (const Element* e : s->annotations()) {
            // The cast relies on the measure holding no annotations but the pedal symbols. The
            // tick is printed directly, without at(), so zero reads "0/1".
            syms.append(QString("%1 %2").arg(s->tick().print(), Sym::id2name(static_cast<const Symbol*>(e)->sym())));
        }
    }
    EXPECT_EQ(syms, QStringList({ "0/1 keyboardPedalPed", "3/4 keyboardPedalUp" }));
}

TEST_F(MxmlDirections, FixtureSurvivesSavingAndReopening)
{
    ASSERT_EQ(import(CvTest::dataPath("musicxml/directions.xml")), ScoreFileError::NoError);
    // Both scores are laid out before they are listed, so that the comparison at the end sets like
    // against like.
    score->doLayout();
    const QStringList texts = annotations(score.get());
    const QStringList spanners = lines(score.get());
    EXPECT_EQ(spanners, QStringList({ "HairPin 1/4-3/4 t0-0", "Ottava 1/1-7/4 t0-0", "Pedal 1/1-7/4 t0-0",
                                      "TextLine 2/1-11/4 t0-0" }));
    // These are samples that pin down the import itself; the comparison with the reopened score
    // covers the whole lists, but would also pass if both lacked the same text.
    EXPECT_TRUE(texts.contains("m1 @0 Tempo t0 '<b>Allegro</b>' above"));
    EXPECT_TRUE(texts.contains("m2 @0 RehearsalMark t0 '<b></b>A' above"));
    EXPECT_TRUE(texts.contains("m3 Jump t0 'D.S. al Coda'"));
    EXPECT_DOUBLE_EQ(score->tempo(Fraction(2, 1)), 1.5);

    QByteArray saved;
    {
        // The inner scope destroys the writing buffer, and so closes it, before the same byte
        // array is opened for reading.
        QBuffer b(&saved);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(score->saveFile(&b, false, false));
    }
    QBuffer in(&saved);
    in.open(QIODevice::ReadOnly);
    auto back = std::make_unique<MasterScore>();
    ASSERT_EQ(back->loadCvc("back.cvcx", &in, true), ScoreFileError::NoError);
    back->doLayout();
    EXPECT_EQ(annotations(back.get()), texts);
    EXPECT_EQ(lines(back.get()), spanners);
}

}  // namespace tst_mxmldirections
