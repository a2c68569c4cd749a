// Every element type with a file form, in one generated score: read back
// with nothing lost, and written the same way on every save after the first
// load.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "marks/bracketitem.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "libcanzo/roundtrip.h"
#include "spanners/spanner.h"
#include "maps/spannermap.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "spanners/tie.h"

namespace tst_fileroundtrip {

using namespace Cv;

// ---------------------------------------------------------------------------
// pieces of a score document
// ---------------------------------------------------------------------------

QString tpcOf(int pitch)
{
    // One spelling is fixed for each of the twelve pitch classes, so a pitch gives the same tpc
    // wherever it stands: 67 % 12 is 7 and gives 15, 74 % 12 is 2 and gives 16, the values that
    // the tuplet and grace chord rows write by hand. The pitch must not be negative, because the
    // remainder would then index before the table.
    static const int tpcs[12] = { 14, 21, 16, 11, 18, 13, 20, 15, 10, 17, 12, 19 };
    return QString::number(tpcs[pitch % 12]);
}

// A quarter chord of one note; chordTags and noteTags go inside the chord and
// the note.
QString quarter(int pitch, const QString& chordTags = QString(), const QString& noteTags = QString())
{
    // The four values go in through a single arg call, which fills the places in one pass: a
    // percent sign followed by a digit inside chordTags or noteTags is not taken for a place of
    // this template. The default empty strings leave nothing behind in the chord or the note.
    return QString("<Chord><durationType>quarter</durationType>%1<Note>%2<pitch>%3</pitch><tpc>%4</tpc></Note>"
                   "</Chord>")
           .arg(chordTags, noteTags, QString::number(pitch), tpcOf(pitch));
}

// Joins n equal quarter chords. Four of them fill a 4/4 measure, so callers that put k chords of
// their own in front add quarters(4 - k). With n at 0 the result is empty, and an empty first
// voice is turned into a measure rest by generatedDocument().
QString quarters(int n, int pitch = 67)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        s += quarter(pitch);
    }
    return s;
}

// The duration is fixed at 4/4, the length to which the rows fill their voices, so this rest can
// stand in for any voice of the generated score.
QString measureRest()
{
    return "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
}

// A spanner tag: the start holds the spanner's own element, the end only
// the way back to its start.
QString spannerStart(const QString& type, const QString& body, const QString& next)
{
    // The type is used three times, in the attribute and in the opening and closing tag of the
    // inner element, and one argument fills all of them. The location in next is the distance
    // forward to the end tag, so it has to agree with the music that the caller puts between the
    // two tags.
    return QString("<Spanner type=\"%1\"><%1>%2</%1><next><location>%3</location></next></Spanner>")
           .arg(type, body, next);
}

// The distance here is negative and mirrors that of the start: a start with 1/4 needs an end with
// -1/4. The type must be the same string in both.
QString spannerEnd(const QString& type, const QString& prev)
{
    return QString("<Spanner type=\"%1\"><prev><location>%2</location></prev></Spanner>").arg(type, prev);
}

// A line written at the segments: from the first beat to the third.
QString segmentLine(const QString& type, const QString& body = QString())
{
    // Two quarters stand between the tags, 2 * 1/4 = 1/2, which is why the start points 1/2
    // forward and the end 1/2 back. Two more quarters complete the 4/4 measure. Changing the
    // number of chords between the tags means changing both fractions.
    return spannerStart(type, body, "<fractions>1/2</fractions>") + quarters(2)
           + spannerEnd(type, "<fractions>-1/2</fractions>") + quarters(2);
}

// A spanner written at notes: from the first note to the second.
QString noteSpanner(const QString& type, int pitch2)
{
    // The tags are passed as noteTags and so land inside the notes, not in the chords. The notes
    // are one quarter apart, hence 1/4 and -1/4. The first pitch is fixed at 60: the tie row
    // passes 60 again, since a tie joins notes of one pitch, while the glissando passes 67.
    return quarter(60, QString(), spannerStart(type, QString(), "<fractions>1/4</fractions>"))
           + quarter(pitch2, QString(), spannerEnd(type, "<fractions>-1/4</fractions>")) + quarters(2);
}

// One measure of the first staff: its own tags, then the first voice (a
// measure rest when empty) and the second (none when empty).
struct MeasureText {
    // Written directly inside the measure, ahead of its voices.
    QString tags;
    QString voice;
    // The default lets a row give just two values for a measure, as nearly all rows do. The second
    // hairpin row and the row with the lower voice's breath and fermata give three.
    QString voice2 = QString();
};

// One element type (or a few that only come together) with its file form
// and what reading it must give. A row adds either measures or a frame.
struct FormRow {
    const char* name;
    // What this row adds, not the total of the score: a type may stand in several rows and
    // writtenCounts() sums them. Chords, notes and rests are left out here because they are
    // counted from their tags, which is why the grace chord row has an empty map.
    std::map<ElementType, int> counts;
    std::vector<MeasureText> measures;
    // Goes into the first staff's content, ahead of the row's own measures if it has some.
    QString frame;
    QString staffTags;   // in the first staff's entry of the part
};

// The table: each element type that is written to a score file, in the form
// the file holds it.
const std::vector<FormRow>& formRows()
{
    // Built on the first call and then shared by reference. All rows end up in a single score, in
    // this order, so a row has to fill its measures exactly and close the spanners it opens. A
    // row's map must also name what comes along with its main element: the tuplet's number is a
    // TEXT, and the vertical frame holds a text, a symbol, an image and an inner HBOX. The two
    // hairpins stand in different voices because the round trip test checks their tracks.
    static const std::vector<FormRow> rows {
        // lines at segments
        { "hairpin", { { ElementType::HAIRPIN, 1 } },
          { { "", segmentLine("HairPin", "<subtype>1</subtype>") } }, "", "" },
        { "hairpin of a second voice", { { ElementType::HAIRPIN, 1 } },
          { { "", quarters(4), segmentLine("HairPin", "<subtype>0</subtype>") } }, "", "" },
        { "ottava", { { ElementType::OTTAVA, 1 } },
          { { "", segmentLine("Ottava", "<subtype>8vb</subtype>") } }, "", "" },
        { "pedal", { { ElementType::PEDAL, 1 } }, { { "", segmentLine("Pedal") } }, "", "" },
        { "trill", { { ElementType::TRILL, 1 } },
          { { "", segmentLine("Trill", "<subtype>prallprall</subtype>") } }, "", "" },
        { "let ring", { { ElementType::LET_RING, 1 } }, { { "", segmentLine("LetRing") } }, "", "" },
        { "palm mute", { { ElementType::PALM_MUTE, 1 } }, { { "", segmentLine("PalmMute") } }, "", "" },
        { "text line", { { ElementType::TEXT_LINE, 1 } },
          { { "", segmentLine("TextLine", "<beginText>cresc.</beginText>") } }, "", "" },
        { "vibrato", { { ElementType::VIBRATO, 1 } },
          { { "", segmentLine("Vibrato", "<subtype>vibratoSawtooth</subtype>") } }, "", "" },
        { "volta", { { ElementType::VOLTA, 1 } },
          { { "", spannerStart("Volta", "<endings>1</endings>", "<measures>1</measures>") + quarters(4) },
            { "", spannerEnd("Volta", "<measures>-1</measures>") + quarters(4) } }, "", "" },
        // spanners at chords and notes
        { "slur", { { ElementType::SLUR, 1 } },
          { { "", quarter(60, spannerStart("Slur", QString(), "<fractions>1/4</fractions>"))
              + quarter(62, spannerEnd("Slur", "<fractions>-1/4</fractions>")) + quarters(2) } }, "", "" },
        { "tie", { { ElementType::TIE, 1 } }, { { "", noteSpanner("Tie", 60) } }, "", "" },
        { "glissando", { { ElementType::GLISSANDO, 1 } }, { { "", noteSpanner("Glissando", 67) } }, "", "" },
        { "text line at notes", { { ElementType::TEXT_LINE, 1 } }, { { "", noteSpanner("TextLine", 64) } }, "", "" },
        // the measure's own elements
        { "staff-type change", { { ElementType::STAFF_TYPE_CHANGE, 1 } },
          { { "<StaffTypeChange><StaffType group=\"standard\"><name>stdNormal</name><lines>3</lines></StaffType>"
              "</StaffTypeChange>", quarters(4) } }, "", "" },
        { "layout break", { { ElementType::LAYOUT_BREAK, 1 } },
          { { "<LayoutBreak><subtype>line</subtype></LayoutBreak>", "" } }, "", "" },
        { "marker and jump", { { ElementType::MARKER, 1 }, { ElementType::JUMP, 1 } },
          { { "<Marker><label>segno</label><text><sym>segno</sym></text></Marker>", "" },
            { "<Jump><jumpTo>segno</jumpTo><playUntil>end</playUntil><text>D.S.</text></Jump>", "" } }, "", "" },
        { "measure number", { { ElementType::MEASURE_NUMBER, 1 } },
          { { "<measureNumberMode>1</measureNumberMode><MeasureNumber><offset x=\"0\" y=\"-1\"/><text>12</text>"
              "</MeasureNumber>", "" } }, "", "" },
        { "spacer", { { ElementType::SPACER, 1 } }, { { "<vspacerDown>4</vspacerDown>", "" } }, "", "" },
        { "system divider", { { ElementType::SYSTEM_DIVIDER, 1 } },
          { { "<SystemDivider><subtype>left</subtype></SystemDivider>", "" } }, "", "" },
        // segment elements
        { "breath, and one turned below", { { ElementType::BREATH, 2 } },
          { { "", quarter(67) + "<Breath><symbol>breathMarkComma</symbol></Breath>" + quarter(67)
              + "<Breath><placement>below</placement><symbol>breathMarkTick</symbol></Breath>" + quarters(2) } },
          "", "" },
        { "fermata", { { ElementType::FERMATA, 1 } },
          { { "", "<Fermata><subtype>fermataAbove</subtype></Fermata>" + quarters(4) } }, "", "" },
        { "breath and fermata of a lower voice, turned above",
          { { ElementType::BREATH, 1 }, { ElementType::FERMATA, 1 } },
          { { "", quarters(4),
              "<Fermata><placement>above</placement><subtype>fermataAbove</subtype></Fermata>" + quarters(2, 55)
              + "<Breath><placement>above</placement><symbol>breathMarkComma</symbol></Breath>" + quarters(2, 55) } },
          "", "" },
        { "clef, key and time signatures", { { ElementType::CLEF, 1 }, { ElementType::KEY_SIG, 1 },
                                             { ElementType::TIME_SIG, 1 } },
          { { "", "<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
              + quarters(2) + "<Clef><concertClefType>F</concertClefType><transposingClefType>F"
              "</transposingClefType></Clef>" + quarters(2, 50) } }, "", "" },
        { "bar line", { { ElementType::BAR_LINE, 1 } },
          { { "", quarters(2) + "<BarLine><subtype>dashed</subtype></BarLine>" + quarters(2) } }, "", "" },
        { "ambitus", { { ElementType::AMBITUS, 1 } },
          { { "", "<Ambitus><topPitch>72</topPitch><topTpc>14</topTpc><bottomPitch>60</bottomPitch>"
              "<bottomTpc>14</bottomTpc></Ambitus>" + quarters(4) } }, "", "" },
        { "repeat measure", { { ElementType::REPEAT_MEASURE, 1 } },
          { { "", "<RepeatMeasure><durationType>measure</durationType><duration>4/4</duration></RepeatMeasure>" } },
          "", "" },
        { "tuplet", { { ElementType::TUPLET, 1 }, { ElementType::TEXT, 1 } },
          { { "", "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote>"
              "<Number><style>Tuplet</style><text>3</text></Number></Tuplet>"
              + QString("<Chord><durationType>eighth</durationType><Note><pitch>67</pitch><tpc>15</tpc></Note></Chord>")
                .repeated(3) + "<endTuplet/>" + quarters(3) } }, "", "" },
        // annotations
        { "chord symbol", { { ElementType::HARMONY, 1 } },
          { { "", "<Harmony><root>14</root><name>m7</name></Harmony>" + quarters(4) } }, "", "" },
        { "fretboard", { { ElementType::FRET_DIAGRAM, 1 } },
          { { "", "<FretDiagram><fretOffset>2</fretOffset><fretDiagram><string no=\"1\"><dot fret=\"3\">normal</dot>"
              "</string></fretDiagram></FretDiagram>" + quarters(4) } }, "", "" },
        { "figured bass", { { ElementType::FIGURED_BASS, 1 } },
          { { "", "<FiguredBass><ticks>1/4</ticks><FiguredBassItem><brackets b0=\"0\" b1=\"0\" b2=\"0\" "
              "b3=\"0\" b4=\"0\"/><digit>6</digit></FiguredBassItem></FiguredBass>" + quarters(4) } }, "", "" },
        { "image", { { ElementType::IMAGE, 1 } },
          { { "", "<Image><path>picture.png</path><size w=\"4\" h=\"2\"/></Image>" + quarters(4) } }, "", "" },
        { "texts", { { ElementType::STAFF_TEXT, 1 }, { ElementType::SYSTEM_TEXT, 1 },
                     { ElementType::REHEARSAL_MARK, 1 }, { ElementType::TEMPO, 1 }, { ElementType::STICKING, 1 } },
          { { "", "<StaffText><text>dolce</text></StaffText><SystemText><text>Allegro</text></SystemText>"
              "<RehearsalMark><text>A</text></RehearsalMark><Tempo><tempo>2</tempo><followText>1</followText>"
              "<text><sym>metNoteQuarterUp</sym> = 120</text></Tempo><Sticking><text>R</text></Sticking>"
              + quarters(4) } }, "", "" },
        { "instrument change and staff state",
          { { ElementType::INSTRUMENT_CHANGE, 1 }, { ElementType::STAFF_STATE, 1 } },
          { { "", "<InstrumentChange><Instrument><longName>Celesta</longName><trackName>Celesta</trackName>"
              "<Channel><program value=\"8\"/></Channel></Instrument><text>To Celesta</text></InstrumentChange>"
              "<StaffState></StaffState>" + quarters(4) } }, "", "" },
        { "dynamic", { { ElementType::DYNAMIC, 1 } },
          { { "", "<Dynamic><subtype>mf</subtype><velocity>80</velocity></Dynamic>" + quarters(4) } }, "", "" },
        { "symbol", { { ElementType::SYMBOL, 1 } },
          { { "", "<Symbol><name>segno</name></Symbol>" + quarters(4) } }, "", "" },
        { "tremolo bar", { { ElementType::TREMOLO_BAR, 1 } },
          { { "", "<TremoloBar><point time=\"0\" pitch=\"0\"/><point time=\"60\" pitch=\"-100\"/></TremoloBar>"
              + quarters(4) } }, "", "" },
        // what chords and notes hold
        { "chord marks", { { ElementType::ARTICULATION, 1 }, { ElementType::ARPEGGIO, 1 }, { ElementType::TREMOLO, 1 },
                           { ElementType::CHORD_LINE, 1 }, { ElementType::LYRICS, 1 } },
          { { "", quarter(60, "<Articulation><subtype>articAccentAbove</subtype></Articulation>")
              + quarter(62, "<Arpeggio><subtype>0</subtype></Arpeggio>")
              + quarter(64, "<Tremolo><subtype>r16</subtype></Tremolo>")
              + quarter(65, "<ChordLine><subtype>0</subtype></ChordLine><Lyrics><text>la</text></Lyrics>") } },
          "", "" },
        { "note marks", { { ElementType::FINGERING, 1 }, { ElementType::BEND, 1 }, { ElementType::ACCIDENTAL, 1 },
                          { ElementType::SYMBOL, 1 }, { ElementType::IMAGE, 1 } },
          { { "", quarter(60, QString(), "<Fingering><text>1</text></Fingering>")
              + quarter(62, QString(), "<Bend><point time=\"0\" pitch=\"0\" vibrato=\"0\"/>"
                                        "<point time=\"60\" pitch=\"100\" vibrato=\"0\"/></Bend>")
              + quarter(61, QString(), "<Accidental><subtype>accidentalSharp</subtype></Accidental>")
              + quarter(65, QString(), "<Symbol><name>noteheadParenthesisLeft</name></Symbol>"
                                        "<Image><path>note.png</path><size w=\"1\" h=\"1\"/></Image>") } },
          "", "" },
        { "grace chord", {},
          { { "", "<Chord><durationType>eighth</durationType><acciaccatura/><Note><pitch>74</pitch><tpc>16</tpc></Note>"
              "</Chord>" + quarters(4) } }, "", "" },
        // frames and what they hold
        { "vertical frame", { { ElementType::VBOX, 1 }, { ElementType::TEXT, 1 }, { ElementType::FSYMBOL, 1 },
                              { ElementType::IMAGE, 1 }, { ElementType::HBOX, 1 } }, {},
          "<VBox><height>10</height><Text><style>Title</style><text>Every Element</text></Text>"
          "<FSymbol><font>FreeSerif</font><fontsize>12</fontsize><code>65</code></FSymbol>"
          "<Image><path>cover.png</path><size w=\"10\" h=\"5\"/></Image>"
          "<HBox><width>5</width></HBox></VBox>", "" },
        { "fretboard frame", { { ElementType::FBOX, 1 } }, {}, "<FBox><height>10</height></FBox>", "" },
        { "horizontal frame", { { ElementType::HBOX, 1 }, { ElementType::TEXT, 1 } }, {},
          "<HBox><width>5</width><Text><style>Frame</style><text>side</text></Text></HBox>", "" },
        { "text frame", { { ElementType::TBOX, 1 }, { ElementType::TEXT, 1 } }, {},
          "<TBox><Text><style>Frame</style><text>words</text></Text></TBox>", "" },
        // the staves
        { "bracket", { { ElementType::BRACKET_ITEM, 1 } }, {}, "", "<bracket type=\"0\" span=\"2\" col=\"0\"/>" },
    };
    return rows;
}

// The types the factory makes that have no row of their own, and why.
const std::map<ElementType, const char*>& typesWithoutRow()
{
    // EveryElementTypeHasARow wants a type from the factory either here or in a row's counts, and
    // not in both, so an entry has to go when its type gets a row. The test looks at the keys
    // alone; the strings give the reason to the reader.
    static const std::map<ElementType, const char*> types {
        { ElementType::MEASURE, "every row stands in measures" },
        { ElementType::CHORD, "every row holds chords: counted by their tags" },
        { ElementType::REST, "counted by their tags" },
        { ElementType::NOTE, "counted by their tags" },
        { ElementType::BRACKET, "laid out from the staves' bracket items (row \"bracket\")" },
        { ElementType::INSTRUMENT_NAME, "laid out from the part's names" },
        { ElementType::TAB_DURATION_SYMBOL, "laid out on tablature staves" },
        { ElementType::STEM, "laid out for every chord; the chord writes a user's changes to it" },
        { ElementType::NOTE_DOT, "laid out for dotted notes; the note writes a user's changes to it" },
        { ElementType::NOTE_HEAD, "a palette's head: the note writes its head group" },
        { ElementType::ICON, "palette buttons only" },
        { ElementType::OSSIA, "not placed in scores" },
        { ElementType::BAGPIPE_EMBELLISHMENT, "dropped onto a note it becomes grace chords" },
        { ElementType::NOTE_LINE, "no command makes one; notes read their lines as text lines (see its row)" },
        { ElementType::MMREST_RANGE, "kept on multi-measure rests only, which layout makes" },
    };
    return types;
}

// The document of a piano score holding every row.
QByteArray generatedDocument()
{
    // Three texts grow side by side: the tags for the first staff's entry in the part, and the
    // contents of the two staves.
    QString staffTags;
    QString staff1;
    QString staff2;
    for (const FormRow& r : formRows()) {
        staffTags += r.staffTags;
        // Frames are written to the first staff only; the second staff gets nothing in their
        // place.
        staff1 += r.frame;
        for (const MeasureText& m : r.measures) {
            // An empty first voice becomes a measure rest, while an empty second voice is left out
            // altogether. The layout break row, for example, gives one measure with a rest in its
            // first voice and no second voice.
            staff1 += "<Measure>" + m.tags + "<voice>" + (m.voice.isEmpty() ? measureRest() : m.voice) + "</voice>"
                      + (m.voice2.isEmpty() ? QString() : "<voice>" + m.voice2 + "</voice>") + "</Measure>\n";
            // One rest measure goes to the second staff for each measure of the first, which keeps
            // the staves equally long. These rests are in the document text too, so
            // writtenCounts() includes them: the layout break row adds two rests, one per staff.
            staff2 += "<Measure><voice>" + measureRest() + "</voice></Measure>\n";
        }
    }
    // The part needs two staves because the bracket row, whose tag lands in the first staff's
    // entry, spans 2. All three texts are filled in by one arg call, so nothing inside the rows
    // can be mistaken for a place of this template.
    const QString doc = QString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<cantoVia version=\"3.02\"><Score><Division>480</Division>"
        "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>%1</Staff>"
        "<Staff id=\"2\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
        "<defaultClef>F</defaultClef></Staff>"
        "<trackName>Piano</trackName><Instrument><longName>Piano</longName><shortName>Pno.</shortName>"
        "<trackName>Piano</trackName><clef>G</clef><clef staff=\"2\">F</clef>"
        "<Channel><program value=\"0\"/></Channel></Instrument></Part>\n"
        "<Staff id=\"1\">%2</Staff>\n<Staff id=\"2\">%3</Staff></Score></cantoVia>\n")
        .arg(staffTags, staff1, staff2);
    // The bytes must be UTF-8 to agree with the encoding named in the XML declaration.
    return doc.toUtf8();
}

// ---------------------------------------------------------------------------
// counting what a score holds
// ---------------------------------------------------------------------------

// Element counts by type name.
using Counts = std::map<std::string, int>;

// What a scan gathers. Spanners are kept as a set of pointers because the same one can be reached
// by more than one way, through the scan, a note or the score's spanner map, and must count once.
// The pointers are not owned and hold only while the score lives.
struct Found {
    std::map<ElementType, int> counts;
    std::set<const Spanner*> spanners;
};

// Callback for scanElements(), called with one element at a time. Plain elements are counted at
// once; spanners are just collected, and elementCounts() counts them when all have been found.
void countElement(void* data, Element* e)
{
    // The cast relies on elementCounts() passing the address of a Found as data.
    Found& f = *static_cast<Found*>(data);
    // Generated elements come from the program and not from the file, so they would upset the
    // comparison. Segments are the drawn pieces of a spanner: a line broken over two systems has
    // two of them but is still one line.
    if (e->generated() || e->isSpannerSegment()) {
        return;
    }
    if (e->isSpanner()) {
        f.spanners.insert(static_cast<Spanner*>(e));
        return;
    }
    ++f.counts[e->type()];
    // Ties and other spanners that start at a note are picked up from that start note, so each is
    // taken from one end.
    if (e->type() == ElementType::NOTE) {
        const Note* n = static_cast<Note*>(e);
        if (n->tieFor()) {
            f.spanners.insert(n->tieFor());
        }
        for (const Spanner* sp : n->spannerFor()) {
            f.spanners.insert(sp);
        }
        // A chord is counted through its front note: a chord of three notes adds 3 to NOTE and 1
        // to CHORD. Grace chords are counted the same way, as their notes have a chord of their
        // own.
        if (n->chord()->notes().front() == n) {
            ++f.counts[ElementType::CHORD];
        }
    }
}

// The elements of the measures and frames (with what they hold), the
// spanners of the score and its notes and the brackets of the staves, by
// type.
Counts elementCounts(Score* s)
{
    Found f;
    s->scanElements(&f, countElement, true);
    // Adds the spanners held by the score itself. Those that the scan already found change
    // nothing, because the set drops duplicates.
    for (const auto& i : s->spannerMap().map()) {
        f.spanners.insert(i.second);
    }
    // The generated check is repeated here, since spanners taken from the notes and from the map
    // did not pass the one in countElement().
    for (const Spanner* sp : f.spanners) {
        if (!sp->generated()) {
            ++f.counts[sp->type()];
        }
    }
    // Brackets are read from the staves' own items rather than from laid-out brackets. Items of
    // the type NO_BRACKET draw nothing and are passed over.
    for (Staff* st : s->staves()) {
        for (BracketItem* bi : st->brackets()) {
            if (bi->bracketType() != BracketType::NO_BRACKET) {
                ++f.counts[ElementType::BRACKET_ITEM];
            }
        }
    }
    // beams are made by layout; one read back from a file is no longer marked so
    f.counts.erase(ElementType::BEAM);
    // Keyed by name, so that a failed comparison prints readable types. A type with no elements
    // has no entry at all, never an entry of 0, which is what lets two results be compared as
    // whole maps.
    Counts c;
    for (const auto& i : f.counts) {
        c[ScoreElement::name(i.first)] = i.second;
    }
    return c;
}

// ---------------------------------------------------------------------------
// the round trip
// ---------------------------------------------------------------------------

class FileRoundTrip : public CvTest::ElementTestBase
{
protected:
    // A fresh score read from doc.
    std::unique_ptr<MasterScore> loaded(const QByteArray& doc)
    {
        // The caller owns the score, and pointers taken from it, such as those to its spanners,
        // die with it.
        std::unique_ptr<MasterScore> s(new MasterScore);
        // EXPECT is used because the ASSERT macros return without a value and so do not fit a
        // function that returns one. A failed load is therefore reported, but the score is still
        // laid out and returned.
        EXPECT_EQ(CvTest::loadDocument(s.get(), "roundtrip.cvcx", doc), ScoreFileError::NoError)
            << qPrintable(Canzo::lastError);
        // laid out as the program does before it shows or saves a score
        s->doLayout();
        return s;
    }
};

// What the generated document holds, by type.
Counts writtenCounts(const QByteArray& doc)
{
    Counts c;
    for (const FormRow& r : formRows()) {
        for (const auto& i : r.counts) {
            // Adds up over the rows: IMAGE stands in the image, note marks and vertical frame
            // rows, so 3 are wanted; BREATH has 2 in one row and 1 in another, also 3.
            c[ScoreElement::name(i.first)] += i.second;
        }
    }
    // These three come from the document text, since nearly all rows bring chords and the fill-in
    // rests are in no row. The closing bracket belongs to the search text: without it the
    // ChordLine tag would count as a chord. They are set and not added, so a row that listed one
    // of these types would have its number overwritten.
    c[ScoreElement::name(ElementType::CHORD)] = doc.count("<Chord>");
    c[ScoreElement::name(ElementType::NOTE)] = doc.count("<Note>");
    c[ScoreElement::name(ElementType::REST)] = doc.count("<Rest>");
    return c;
}

// A type the factory makes joins the table, or says why it has no row.
TEST(FileForms, EveryElementTypeHasARow)
{
    // Declared before the elements made in the loop, so that it outlives them.
    MasterScore score;
    std::set<ElementType> inRows;
    for (const FormRow& r : formRows()) {
        for (const auto& i : r.counts) {
            inRows.insert(i.first);
        }
    }
    // Runs over the whole enum, so a newly added type is tested without any change here.
    for (int t = 0; t < int(ElementType::MAXTYPE); ++t) {
        const ElementType type = ElementType(t);
        std::unique_ptr<Element> e(Element::create(type, &score));
        // A null result means that the factory does not make this type, and then no row or reason
        // is asked for.
        if (!e) {
            continue;
        }
        // The two checks together demand exactly one home for the type. EXPECT lets the loop go
        // on, so one run names all types that fail.
        EXPECT_TRUE(inRows.count(type) || typesWithoutRow().count(type)) << e->name();
        EXPECT_FALSE(inRows.count(type) && typesWithoutRow().count(type)) << e->name();
    }
}

TEST_F(FileRoundTrip, EveryFileFormReadsBackAndSavesStable)
{
    const QByteArray generated = generatedDocument();
    std::unique_ptr<MasterScore> first = loaded(generated);
    // Taken once from the first load and used twice: against the table here, and against the
    // second load below.
    const Counts counts = elementCounts(first.get());
    // The loop runs over the wanted types. A type found in the score that the table does not name
    // is not reported at this point.
    for (const auto& want : writtenCounts(generated)) {
        const auto got = counts.find(want.first);
        // A type without an entry is compared as 0. The map is const, so the lookup goes through
        // find() instead of the index operator.
        EXPECT_EQ(got == counts.end() ? 0 : got->second, want.second) << want.first;
    }

    // a line keeps the voice it was written in
    std::multiset<int> hairpinTracks;
    // A multiset keeps equal tracks apart: if both hairpins had ended up in the first voice the
    // result would be 0, 0 and the comparison would fail. It also makes the order of the spanner
    // map irrelevant.
    for (const auto& i : first->spannerMap().map()) {
        if (i.second->type() == ElementType::HAIRPIN) {
            hairpinTracks.insert(i.second->track());
        }
    }
    // Track 0 is the first voice of the first staff and track 1 its second voice, the places where
    // the two hairpin rows write their lines.
    EXPECT_EQ(hairpinTracks, std::multiset<int>({ 0, 1 }));

    // The hand-made document is not compared with the save, as its layout of tags is its own. The
    // first save is the reference from which stability is measured.
    const QByteArray save1 = CvTest::savedDocument(first.get());
    std::unique_ptr<MasterScore> second = loaded(save1);
    // Here whole maps are compared, so a type that is lost and a type that is new both fail.
    EXPECT_EQ(elementCounts(second.get()), counts);
    const QByteArray save2 = CvTest::savedDocument(second.get());
    // Testing for true keeps the failure message to the first difference; EXPECT_EQ would print
    // both documents in full.
    EXPECT_TRUE(save1 == save2) << qPrintable(CvTest::firstDifference(save1, save2));
}

// Lines of a version 2.06 file stand in its measures by id, their ends in
// later measures; saved in the current form they stay through every later
// save.
TEST_F(FileRoundTrip, OlderFileLinesSurviveEverySave)
{
    // The tag as it stands in the older file, with the type that reading it must give.
    struct Line {
        const char* tag;
        ElementType type;
    };
    // Each line is tried in a score of its own, so it is the sole spanner there and the first
    // entry of the spanner map is the one to look at.
    const std::vector<Line> lines {
        { "HairPin", ElementType::HAIRPIN }, { "Ottava", ElementType::OTTAVA }, { "Pedal", ElementType::PEDAL },
        { "Trill", ElementType::TRILL }, { "TextLine", ElementType::TEXT_LINE }, { "Volta", ElementType::VOLTA },
    };
    const QString rest = "<Rest><durationType>quarter</durationType></Rest>";
    for (const Line& l : lines) {
        // Each measure holds four quarter rests. The line's tag comes after the first rest of
        // measure 1 and its end after the first rest of measure 2. The id 2 ties the two together;
        // the end tag carries no type.
        const QString doc = QString(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"2.06\"><Score><Division>480</Division>"
            "<Part><Staff id=\"1\"/><Instrument><longName>Flute</longName></Instrument></Part>"
            "<Staff id=\"1\"><Measure number=\"1\"><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>%1"
            "<%2 id=\"2\"></%2>%1%1%1</Measure>"
            "<Measure number=\"2\">%1<endSpanner id=\"2\"/>%1%1%1</Measure></Staff></Score></cantoVia>\n")
            .arg(rest, l.tag);
        std::unique_ptr<MasterScore> old = loaded(doc.toUtf8());
        // ASSERT, because the next statement dereferences the first entry of the spanner map,
        // which must not be empty. Here the index operator works on a temporary map and gives 0
        // for a type that was not found.
        ASSERT_EQ(elementCounts(old.get())[ScoreElement::name(l.type)], 1) << l.tag;
        const Spanner* sp = old->spannerMap().map().begin()->second;
        // One quarter into the score. The end lies one 4/4 measure and one quarter in: 1 + 1/4 =
        // 5/4.
        EXPECT_EQ(sp->tick(), Fraction(1, 4)) << l.tag;
        EXPECT_EQ(sp->tick2(), Fraction(5, 4)) << l.tag;

        // From here on the line is in the current form. It is counted after reading this save and
        // again after reading the next one, so a line that gets lost in either step is noticed.
        const QByteArray save1 = CvTest::savedDocument(old.get());
        std::unique_ptr<MasterScore> reopened = loaded(save1);
        // The saved document is added to the message, to show whether the line was lost in writing
        // or in reading.
        EXPECT_EQ(elementCounts(reopened.get())[ScoreElement::name(l.type)], 1) << l.tag << "\n" << save1.constData();
        const QByteArray save2 = CvTest::savedDocument(reopened.get());
        EXPECT_TRUE(save1 == save2) << l.tag << "\n" << qPrintable(CvTest::firstDifference(save1, save2));
        // Reads the second save once more, because equal saves alone would not show that the line
        // is still in them.
        std::unique_ptr<MasterScore> third = loaded(save2);
        EXPECT_EQ(elementCounts(third.get())[ScoreElement::name(l.type)], 1) << l.tag;
    }
}

}  // namespace tst_fileroundtrip
