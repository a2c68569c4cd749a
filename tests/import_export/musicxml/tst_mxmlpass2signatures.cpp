// The second pass reads keys, clefs and time signatures: on every staff or
// on one, of every symbol, and keys of steps of their own; the score
// survives saving.

#include "signatures/clef.h"
#include "signatures/keysig.h"
#include "model/measure.h"
#include "mxmlpass2fixture.h"
#include "model/segment.h"
#include "model/staff.h"
#include "symbols/symbol.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace tst_mxmlpass2 {

// Two staves get their signatures together in measure 1, then change separately in measure 2,
// where numbered elements must reach their own staff alone.
TEST_F(MxmlPass2, KeysClefsAndTimeSignatures)
{
    // With two divisions to the quarter a division is an eighth, so the rest of 5 fills the 3+2
    // over 8 measure. The key has no number and goes to both staves.
    const QString m1 = attrs(2, "<key><fifths>2</fifths></key>" + time("3+2", "8") + "<staves>2</staves>"
                                "<clef number=\"1\"><sign>G</sign></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>")
                       + rest(5, "<voice>1</voice>");
    // The divisions drop to 1, so the rest of 2 is a half note and ends an eighth before the bar
    // line. Key number 3 names a staff the part does not have.
    const QString m2 = attrs(1, "<key number=\"2\"><fifths>-1</fifths></key><key number=\"3\"><fifths>4</fifths></key>"
                                "<clef number=\"1\"><sign>C</sign><line>3</line></clef>"
                                "<clef number=\"2\" after-barline=\"yes\"><sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change></clef>")
                       + rest(2, "<voice>1</voice>");
    ASSERT_EQ(import(write("attributes.xml", onePart({ m1, m2 }))), ScoreFileError::NoError);
    EXPECT_TRUE(score->sanityCheck(QString()));
    Measure* first = score->firstMeasure();
    Measure* second = first->nextMeasure();
    // Measure 2 starts at 5/8, the length of the first.
    const Fraction t2 = second->tick();
    EXPECT_EQ(score->staff(0)->keySigEvent(Fraction(0, 1)).key(), Key::D);
    EXPECT_EQ(score->staff(1)->keySigEvent(Fraction(0, 1)).key(), Key::D);
    // Still D: neither the key for staff 2 nor the one for staff 3 may touch the first staff.
    EXPECT_EQ(score->staff(0)->keySigEvent(t2).key(), Key::D);
    EXPECT_EQ(score->staff(1)->keySigEvent(t2).key(), Key::F);
    EXPECT_EQ(score->staff(0)->clef(Fraction(0, 1)), ClefType::G);
    EXPECT_EQ(score->staff(1)->clef(Fraction(0, 1)), ClefType::F);
    EXPECT_EQ(score->staff(0)->clef(t2), ClefType::C3);
    // The octave change of -1 turns the G clef into the one sounding an octave lower.
    EXPECT_EQ(score->staff(1)->clef(t2), ClefType::G8_VB);
    // the change of staff 1 stands before the bar line, the one after-barline in measure 2
    const Segment* before = first->findSegment(SegmentType::Clef, t2);
    ASSERT_NE(before, nullptr);
    EXPECT_NE(before->element(0), nullptr);
    // A staff has four tracks, so track 4 is the first of the second staff. Its clef must not be
    // here, as it stands after the bar line.
    EXPECT_EQ(before->element(4), nullptr);
    // Same tick as the segment above, but looked up in the second measure: the tick alone does not
    // tell the two clefs apart.
    const Segment* after = second->findSegment(SegmentType::Clef, t2);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->element(4), nullptr);
    // 3+2 over 8 on both staves, with its strings
    const Segment* ts = first->findSegment(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(ts, nullptr);
    for (int track : { 0, 4 }) {
        ASSERT_NE(ts->element(track), nullptr);
        const TimeSig* sig = static_cast<const TimeSig*>(ts->element(track));
        // The beats are added up for the value, 3 + 2 = 5, while the text keeps them as written.
        EXPECT_EQ(sig->sig(), Fraction(5, 8));
        EXPECT_EQ(sig->numeratorString(), "3+2");
        EXPECT_EQ(sig->denominatorString(), "8");
    }
    EXPECT_EQ(first->ticks(), Fraction(5, 8));
    // an unchanged key adds nothing
    ASSERT_EQ(import(write("same.xml", onePart({ attrs(1, "<key><fifths>0</fifths><mode>major</mode></key>") + rest(4),
                                                  attrs(1, "<key><fifths>0</fifths></key><key><fifths>0</fifths><mode>none</mode></key>") + rest(4) }))),
              ScoreFileError::NoError);
    // The first measure's key of no fifths equals what the staff starts with, as does the first
    // key of measure 2. Only the one of mode "none" differs, and it becomes a custom key.
    int keySigs = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (Segment* s = m->first(SegmentType::KeySig); s; s = s->next(SegmentType::KeySig)) {
            // Generated signatures are those the layout repeats, not ones read from the file, so
            // they do not count.
            if (s->element(0) && !s->element(0)->generated()) {
                ++keySigs;
                EXPECT_EQ(m, score->lastMeasure());
                EXPECT_TRUE(static_cast<const KeySig*>(s->element(0))->isCustom());
            }
        }
    }
    EXPECT_EQ(keySigs, 1);
}

// A time signature with a number goes to that staff, one without goes to both, and a later one
// replaces an earlier one on the staves it reaches.
TEST_F(MxmlPass2, TimeSignatureOfOneStaff)
{
    // The attributes follow the tag name directly, so each must bring its own leading space.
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
        // The rest is a half note, which fits the shortest measure of the rows, 2/4.
        ASSERT_EQ(import(write("times.xml", onePart({ attrs(1, "<staves>2</staves>" + c.times) + rest(2, "<voice>1</voice>") }))),
                  ScoreFileError::NoError) << c.name;
        const Segment* ts = score->firstMeasure()->findSegment(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(ts, nullptr) << c.name;
        QStringList staves;
        for (int track : { 0, 4 }) {
            const TimeSig* sig = static_cast<const TimeSig*>(ts->element(track));
            // Both staves need an element of their own, even where the numbers are equal, since
            // one may be hidden while the other is shown.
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
    // The note signs and the dot lie in Unicode's private use area, so they are built from their
    // code points.
    const QString quarter = QString(QChar(0xE1D6));
    const QString eighth = QString(QChar(0xE1D8));
    const QString dot = QString(QChar(0xE1E7));
    const struct {
        // Empty for a <time> without the attribute.
        const char* symbol;
        QStringList pairs;        // beats/beat-type
        // The pairs added up: 1/8 and 2/4 make 5/8.
        const char* sig;
        TimeSigType type;
        // Empty where no text stands in for the number. A single number counts several pairs in
        // the smallest beat type: 1/8 and 2/4 become 1+4 eighths. Six eighths as dotted notes are
        // 6 / 3 = 2 dotted quarters.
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
            // Splits at the slash, so "3+2/8" gives the beats "3+2" and the beat type "8".
            time += QString("<beats>%1</beats><beat-type>%2</beat-type>").arg(p.section('/', 0, 0), p.section('/', 1, 1));
        }
        const QString name = QString(c.symbol) + " " + c.pairs.join(' ');
        // At eight divisions to the quarter the rest of 4 is an eighth, short enough for the
        // smallest measure, 3/8.
        ASSERT_EQ(import(write("times.xml", onePart({ attrs(8, time + "</time>") + rest(4) }))), ScoreFileError::NoError)
            << qPrintable(name);
        const Segment* ts = score->firstMeasure()->findSegment(SegmentType::TimeSig, Fraction(0, 1));
        ASSERT_NE(ts, nullptr) << qPrintable(name);
        const TimeSig* sig = static_cast<const TimeSig*>(ts->element(0));
        ASSERT_NE(sig, nullptr) << qPrintable(name);
        EXPECT_EQ(sig->sig().toString().toStdString(), c.sig) << qPrintable(name);
        // The symbol stays whatever the numbers are: a cut sign over 3/8 is still ALLA_BREVE.
        EXPECT_EQ(sig->timeSigType(), c.type) << qPrintable(name);
        EXPECT_EQ(sig->numeratorString(), c.numerator) << qPrintable(name);
        EXPECT_EQ(sig->denominatorString(), c.denominator) << qPrintable(name);
        // The score's own map of time signatures must agree with the element that is drawn.
        EXPECT_EQ(score->sigmap()->timesig(Fraction(0, 1)).timesig().toString().toStdString(), c.sig) << qPrintable(name);
    }
}

TEST_F(MxmlPass2, CustomKeySteps)
{
    // Five steps are given, but X is no step and is dropped with its alter, which leaves four
    // symbols.
    const QString key = "<key><key-step>F</key-step><key-alter>1</key-alter><key-step>C</key-step><key-alter>1</key-alter>"
                        "<key-step>B</key-step><key-alter>-0.5</key-alter><key-step>X</key-step><key-alter>1</key-alter>"
                        "<key-step>D</key-step><key-alter>0</key-alter><key-accidental>flat</key-accidental></key>";
    ASSERT_EQ(import(write("keysteps.xml", onePart({ attrs(1, key) + rest(4) }))), ScoreFileError::NoError);
    const KeySigEvent ev = score->staff(0)->keySigEvent(Fraction(0, 1));
    EXPECT_TRUE(ev.custom());
    // A custom key keeps C as its plain key; what is drawn comes from the symbols.
    EXPECT_EQ(ev.key(), Key::C);
    const QList<KeySym>& syms = ev.keySymbols();
    ASSERT_EQ(syms.size(), 4);
    const struct {
        SymId sym;
        // In spaces: x grows by 1.4 for each symbol kept, so D stands at 3 * 1.4 = 4.2 and the
        // dropped X leaves no gap. y counts down from the top line F, half a space a step: C is
        // three steps below, at 1.5.
        QPointF pos;
    } expected[] = {
        { SymId::accidentalSharp, QPointF(0, 0) },
        { SymId::accidentalSharp, QPointF(1.4, 1.5) },
        { SymId::accidentalQuarterToneFlatStein, QPointF(2.8, 2.0) },
        { SymId::accidentalFlat, QPointF(4.2, 1.0) },   // the accidental wins over the alter
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(syms.at(i).sym, expected[i].sym) << i;
        // Compared with a tolerance, as multiples of 1.4 are not exact in binary.
        EXPECT_NEAR(syms.at(i).spos.x(), expected[i].pos.x(), 1e-9) << i;
        EXPECT_NEAR(syms.at(i).spos.y(), expected[i].pos.y(), 1e-9) << i;
    }
    // the symbols survive saving
    score->doLayout();
    const QByteArray first = saved(score.get());
    auto back = reopen(first);
    EXPECT_EQ(back->staff(0)->keySigEvent(Fraction(0, 1)).keySymbols().size(), 4);
    // The second saving must match the first byte for byte, which covers the positions and signs
    // that the count above does not.
    EXPECT_TRUE(saved(back.get()) == first);
}

}  // namespace tst_mxmlpass2
