// Chord symbols, fretboard frames and figured bass of a MusicXML part
// reach the measures: chord names, diagram grids and figure stacks.

#include <QBuffer>

#include "testutil.h"

#include "text/chordlist.h"
#include "text/figuredbass.h"
#include "text/figuredbassitem.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "mxmlimportfixture.h"
#include "notes/pitchspelling.h"
#include "model/score.h"
#include "model/segment.h"
#include "style/style.h"

namespace tst_mxmlharmony {

using namespace Cv;

// One part of two staves, divisions 4, 4/4: the measures' contents, each
// after its element list.
QByteArray doc(const QStringList& measures)
{
    // The header opens one part with id P1, which the part-list and the part element must share,
    // and the loop below adds the measures. The score-partwise layout means each measure stands
    // inside its part.
    QString d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n"
                + CvTest::scorePart("P1") + "</part-list>\n<part id=\"P1\">\n";
    for (int i = 0; i < measures.size(); ++i) {
        QString m = measures.at(i);
        // Only the first measure carries attributes, and they go in front of its contents, because
        // the divisions must be known before any duration or offset is read. With divisions 4, a
        // duration of 4 is one quarter. Later measures keep these values.
        if (i == 0) {
            m = "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                "<staves>2</staves></attributes>" + m;
        }
        // The contents go in with the last arg call, after the number has been filled in, so
        // nothing in them is taken for a place marker of a later call.
        d += QString("<measure number=\"%1\">%2</measure>\n").arg(i + 1).arg(m);
    }
    return (d + "</part>\n</score-partwise>\n").toUtf8();
}

// A quarter C of voice 1 on staff 1.
QString quarter(const QString& step = "C")
{
    // Duration 4 at divisions 4 matches the written type, a quarter. Four of these fill a 4/4
    // measure exactly.
    return QString("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice>"
                   "<type>quarter</type><staff>1</staff></note>").arg(step);
}

QString fourQuarters() { return quarter() + quarter("D") + quarter("E") + quarter("F"); }

// The grid as one letter per string index (o circle, x cross, - none),
// then the dots as index:fret and the barres as fret:start-end.
QString gridOf(const FretDiagram* fd)
{
    // String indices run the opposite way to MusicXML string numbers: on six strings, string 6 is
    // index 0 and string 1 is index 5. An open string 6 with string 1 at fret 3 and the others
    // crossed reads "oxxxx- 5:3".
    QString s;
    for (int i = 0; i < fd->strings(); ++i) {
        const FretMarkerType m = fd->marker(i).mtype;
        s += m == FretMarkerType::CIRCLE ? 'o' : m == FretMarkerType::CROSS ? 'x' : '-';
    }
    for (int i = 0; i < fd->strings(); ++i) {
        for (const FretItem::Dot& d : fd->dot(i)) {
            // Entries that do not exist add nothing, so a grid without dots or barres comes out as
            // its letters alone.
            if (d.exists()) {
                s += QString(" %1:%2").arg(i).arg(d.fret);
            }
        }
    }
    for (const auto& b : fd->barres()) {
        if (b.second.exists()) {
            // The barre's key is its fret and its ends are string indices, so "b1:0-5" is a barre
            // at fret 1 from string 6 to string 1 of a six string grid.
            s += QString(" b%1:%2-%3").arg(b.first).arg(b.second.startString).arg(b.second.endString);
        }
    }
    return s;
}

// Tests run the import with runPasses, then read the score and its messages through these helpers.
// Elements are returned as plain pointers into the score, so a test looks them up again after each
// import instead of keeping them.
class MxmlHarmony : public CvTest::MxmlImportFixture
{
protected:
    // The messages without the frame notes' debug lines.
    QStringList messages() const
    {
        QStringList l;
        for (const QString& e : errors) {
            // The prefix ends in a space where the real complaints have a colon
            // ("FretDiagram::readMusicXML: illegal ..."), so dropping the debug lines leaves every
            // complaint in the list. Tests with frames must compare messages() and not errors.
            if (!e.startsWith("FretDiagram::readMusicXML string ")) {
                l.append(e);
            }
        }
        return l;
    }

    // Every annotation of the type in the score: its tick and track.
    std::vector<std::pair<Element*, Segment*>> annotations(ElementType type) const
    {
        // Each pair holds the element and the segment it hangs on: the track is read from the
        // first, the tick from the second.
        std::vector<std::pair<Element*, Segment*>> l;
        // The walk follows the ChordRest segments through the whole score, so the list is in time
        // order and tests can rely on l[0] coming before l[1]. An annotation on another segment
        // type is not found.
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            for (Element* e : s->annotations()) {
                if (e->type() == type) {
                    l.push_back({ e, s });
                }
            }
        }
        return l;
    }

    // Returns the first chord symbol, or null when there is none. A wrong count is recorded with
    // EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
    // that returns one; callers therefore ASSERT the pointer before using it.
    Harmony* onlyHarmony() const
    {
        const auto l = annotations(ElementType::HARMONY);
        EXPECT_EQ(l.size(), 1u);
        return l.empty() ? nullptr : static_cast<Harmony*>(l.front().first);
    }

    // Works as onlyHarmony does: a wrong count fails the test but does not stop it, and null comes
    // back for an empty list.
    FretDiagram* onlyDiagram() const
    {
        const auto l = annotations(ElementType::FRET_DIAGRAM);
        EXPECT_EQ(l.size(), 1u);
        return l.empty() ? nullptr : static_cast<FretDiagram*>(l.front().first);
    }

    static QString grid(const FretDiagram* fd) { return gridOf(fd); }
};

// Checks first a kind the chord list knows, then a table of kinds, functions, basses and degrees,
// and last the hidden symbol and the degree that is kept.
TEST_F(MxmlHarmony, ChordSymbols)
{
    // a known kind takes the chord list's description
    ASSERT_EQ(runPasses(doc({ "<harmony><root><root-step>C</root-step></root><kind>major-seventh</kind></harmony>"
                              + fourQuarters() })), ScoreFileError::NoError);
    Harmony* h = onlyHarmony();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->rootTpc(), int(Tpc::TPC_C));
    // A positive id is one of the chord list's descriptions. The ASSERTs here and below must hold
    // before value() is asked for that id.
    ASSERT_GT(h->chordId(), 0);
    const ChordList* cl = score->style().chordList();
    ASSERT_TRUE(cl->contains(h->chordId()));
    EXPECT_EQ(cl->value(h->chordId()).xmlKind, QString("major-seventh"));
    // The symbol's name is the first of the names in the description, so this follows the loaded
    // chord list and no spelling is fixed here.
    EXPECT_EQ(h->extensionName(), cl->value(h->chordId()).names.first());
    EXPECT_EQ(errors, QStringList());

    // Roots and basses are tonal pitch classes, which go up by one for each fifth: with C at 14, G
    // is 15, D is 16 and B flat, two fifths below C, is 12. -9 stands where no root or bass is
    // set, which includes a root whose text is empty. A function becomes the name together with
    // the kind's text, so "ii" and "7" give "ii7". In the degrees row the first degree is taken
    // without a message, and each of the other three leaves one.
    const struct {
        const char* name;
        QString harmony;
        int root;
        int bass;
        HarmonyType type;
        bool known;
        QString textName;
        QStringList errors;
    } cases[] = {
        { "unknown kind", "<root><root-step>D</root-step></root><kind text=\"Xq\">other</kind>", 16, -9,
          HarmonyType::STANDARD, false, "Xq", {} },
        { "no chord", "<root><root-step>C</root-step></root><kind text=\"N.C.\">none</kind>", -9, -9,
          HarmonyType::STANDARD, false, "N.C.", {} },
        { "hidden root", "<root><root-step text=\"\">C</root-step></root><kind>major</kind>", -9, -9,
          HarmonyType::STANDARD, false, "", {} },
        { "function", "<function>V7</function><kind text=\"\">none</kind>", -9, -9, HarmonyType::ROMAN, false, "V7", {} },
        { "function with kind text", "<function>ii</function><kind text=\"7\">none</kind>", -9, -9, HarmonyType::ROMAN, false,
          "ii7", {} },
        { "bass and alter", "<root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>major</kind>"
          "<bass><bass-step>D</bass-step></bass>", 12, 16, HarmonyType::STANDARD, true, "", {} },
        { "degrees", "<root><root-step>G</root-step></root><kind>dominant</kind>"
          "<degree><degree-value>9</degree-value><degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>"
          "<degree><degree-value>14</degree-value><degree-alter>0</degree-alter><degree-type>add</degree-type></degree>"
          "<degree><degree-value>5</degree-value><degree-alter>3</degree-alter><degree-type>alter</degree-type></degree>"
          "<degree><degree-value>5</degree-value><degree-alter>0</degree-alter><degree-type>move</degree-type></degree>",
          15, -9, HarmonyType::STANDARD, true, "", {
              "incorrect degree: degreeValue=14 degreeAlter=0 degreeType=add",
              "incorrect degree: degreeValue=5 degreeAlter=3 degreeType=alter",
              "incorrect degree: degreeValue=5 degreeAlter=0 degreeType=move" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(doc({ "<harmony>" + c.harmony + "</harmony>" + fourQuarters() })), ScoreFileError::NoError);
        Harmony* x = onlyHarmony();
        ASSERT_TRUE(x) << c.name;
        EXPECT_EQ(x->rootTpc(), c.root) << c.name;
        EXPECT_EQ(x->bassTpc(), c.bass) << c.name;
        EXPECT_EQ(x->harmonyType(), c.type) << c.name;
        // textName is compared just for symbols outside the chord list, so the rows with known set
        // to true can leave it empty.
        if (c.known) {
            EXPECT_GT(x->chordId(), 0) << c.name;
        } else {
            // none of the chord list's own descriptions; drawing may make a private one
            EXPECT_LE(x->chordId(), -1) << c.name;
            EXPECT_EQ(x->extensionName(), c.textName) << c.name;
        }
        // The messages are compared as a whole list, so an extra one or a changed order fails as
        // well as a missing one.
        EXPECT_EQ(messages(), c.errors) << c.name;
    }
    // a symbol not printed stays, hidden
    ASSERT_EQ(runPasses(doc({ "<harmony print-object=\"no\"><root><root-step>C</root-step></root><kind>major</kind></harmony>"
                              + fourQuarters() })), ScoreFileError::NoError);
    h = onlyHarmony();
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->visible());

    // the kept degree is on the symbol, and its name shows it
    ASSERT_EQ(runPasses(doc({ "<harmony>" + cases[6].harmony + "</harmony>" + fourQuarters() })), ScoreFileError::NoError);
    // cases[6] is the degrees row, picked by position: a row added before it in the table shifts
    // the index.
    h = onlyHarmony();
    ASSERT_TRUE(h);
    // One degree out of four remains, the added flat ninth. The count is asserted first so that
    // degree(0) exists.
    ASSERT_EQ(h->numberOfDegrees(), 1);
    EXPECT_EQ(h->degree(0), HDegree(9, -1, HDegreeType::ADD));
    EXPECT_TRUE(h->extensionName().contains("b9")) << qPrintable(h->extensionName());
}

TEST_F(MxmlHarmony, PlacedAtOffsetOnItsStaff)
{
    // The symbol follows one quarter, so it starts from 1/4. An offset of 2 at divisions 4 is half
    // a quarter, giving 1/4 + 1/8 = 3/8, and -2 gives 1/8. An offset past the end is dropped and
    // the symbol stays at 1/4, while one before the start is held at 0/1. The two huge offsets lie
    // at the edge of a 32-bit int, where a plain sum with the position could overflow. Staff 2
    // begins at track 4, since a staff has four tracks; an invalid staff falls back to track 0.
    const struct {
        const char* name;
        QString before;
        QString inner;
        Fraction tick;
        int track;
        QStringList errors;
    } cases[] = {
        { "plain", quarter(), "", Fraction(1, 4), 0, {} },
        { "offset 2 at divisions 4", quarter(), "<offset>2</offset>", Fraction(3, 8), 0, {} },
        { "negative offset", quarter(), "<offset>-2</offset>", Fraction(1, 8), 0, {} },
        { "past the measure end", quarter(), "<offset>2147483647</offset>", Fraction(1, 4), 0, {} },
        { "before the measure start", quarter(), "<offset>-2147483647</offset>", Fraction(0, 1), 0, {} },
        { "second staff", quarter(), "<staff>2</staff>", Fraction(1, 4), 4, {} },
        { "staff outside the part", quarter(), "<staff>3</staff>", Fraction(1, 4), 0, { "invalid staff 3" } },
    };
    for (const auto& c : cases) {
        const QString h = "<harmony><root><root-step>C</root-step></root><kind>major</kind>" + c.inner + "</harmony>";
        // One quarter before the symbol and three after it keep the first measure full, so the
        // expected ticks depend only on the offset.
        ASSERT_EQ(runPasses(doc({ c.before + h + quarter("D") + quarter("E") + quarter("F"), fourQuarters() })),
                  ScoreFileError::NoError) << c.name;
        // The pair is used here instead of onlyHarmony because the tick comes from the segment.
        const auto l = annotations(ElementType::HARMONY);
        ASSERT_EQ(l.size(), 1u) << c.name;
        EXPECT_EQ(l.front().second->tick(), c.tick) << c.name << " " << qPrintable(l.front().second->tick().print());
        EXPECT_EQ(l.front().first->track(), c.track) << c.name;
        EXPECT_EQ(messages(), c.errors) << c.name;
    }
}

TEST_F(MxmlHarmony, FretboardFrames)
{
    // Without a barre type the third marker is filled with an empty string, so the frame-note
    // holds just its string and fret.
    auto note = [](int string, int fret, const QString& barre = QString()) {
        return QString("<frame-note><string>%1</string><fret>%2</fret>%3</frame-note>").arg(string).arg(fret)
            .arg(barre.isEmpty() ? QString() : "<barre type=\"" + barre + "\"/>");
    };
    const QString head = "<frame-strings>6</frame-strings><frame-frets>4</frame-frets>";
    // frets -1: the diagram's default; the grid in diagram frets, which start at the offset's next fret
    const struct {
        // A string without a frame-note is crossed, fret 0 gives a circle, and a fretted string
        // gets a dot and no marker. Strings between the ends of a barre stay crossed when they
        // have no note of their own. A barre appears only when both its start and its stop are
        // given. When the string count is refused the diagram keeps six strings, but notes for it
        // are refused too.
        const char* name;
        QString frame;
        int strings;
        int frets;
        QString grid;
        QStringList errors;
        // The offset is the first fret less one, and dots are counted from it: first fret 11 gives
        // 10, so fret 13 is dot 3. A dot below the first fret pulls the offset down: with first
        // fret 5 and a dot at fret 3 the offset is 2, and fret 6 becomes dot 4. With first fret 3,
        // fret 9 becomes dot 7, which takes a four fret grid to seven frets. Rows that expect no
        // shift leave the field out.
        int offset = 0;
    } cases[] = {
        { "open and fretted", head + note(6, 0) + note(1, 3), 6, 4, "oxxxx- 5:3", {} },
        { "barre", head + note(6, 1, "start") + note(1, 1, "stop"), 6, 4, "-xxxx- 0:1 5:1 b1:0-5", {} },
        { "barre without stop", head + note(6, 1, "start"), 6, 4, "-xxxxx 0:1", {} },
        { "barre of another type", head + note(6, 1, "middle"), 6, 4, "-xxxxx 0:1",
          { "FretDiagram::readMusicXML: illegal frame-note barre type middle" } },
        { "string outside", head + note(0, 1) + note(7, 2) + note(-3, 1), 6, 4, "xxxxxx",
          { "FretDiagram::readMusicXML: illegal frame-note string 0",
            "FretDiagram::readMusicXML: illegal frame-note string 7",
            "FretDiagram::readMusicXML: illegal frame-note string -3" } },
        { "huge strings and frets", "<frame-strings>1000000</frame-strings><frame-frets>1000000</frame-frets>" + note(2, 1),
          6, -1, "",
          { "FretDiagram::readMusicXML: illegal frame-strings 1000000",
            "FretDiagram::readMusicXML: illegal frame-fret 1000000",
            "FretDiagram::readMusicXML: illegal frame-note string 2" } },
        { "zero strings and frets", "<frame-strings>0</frame-strings><frame-frets>0</frame-frets>", 6, -1, "",
          { "FretDiagram::readMusicXML: illegal frame-strings 0", "FretDiagram::readMusicXML: illegal frame-fret 0" } },
        { "four strings, five frets", "<frame-strings>4</frame-strings><frame-frets>5</frame-frets>" + note(4, 5) + note(1, 0),
          4, 5, "-xxo 0:5", {} },
        // 71c-ChordsFrets.xml's E flat add 9
        { "first fret 11", "<frame-strings>6</frame-strings><frame-frets>5</frame-frets><first-fret>11</first-fret>"
          + note(6, 11) + note(5, 13) + note(4, 15) + note(3, 12) + note(2, 11) + note(1, 11),
          6, 5, "------ 0:1 1:3 2:5 3:2 4:1 5:1", {}, 10 },
        { "barre at first fret 3", head + "<first-fret>3</first-fret>" + note(6, 3, "start") + note(5, 5) + note(1, 3, "stop")
          + note(3, 0), 6, 4, "--xox- 0:1 1:3 5:1 b1:0-5", {}, 2 },
        { "first fret above a dot", head + "<first-fret>5</first-fret>" + note(2, 3) + note(1, 6), 6, 4, "xxxx-- 4:1 5:4",
          {}, 2 },
        // a dot past the frets the file gives: the grid grows to hold it
        { "dot past the grid", head + "<first-fret>3</first-fret>" + note(1, 3) + note(2, 9), 6, 7, "xxxx-- 4:7 5:1", {},
          2 },
        { "first fret 0", head + "<first-fret>0</first-fret>" + note(1, 2), 6, 4, "xxxxx- 5:2",
          { "FretDiagram::readMusicXML: illegal first-fret 0" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(doc({ "<harmony><root><root-step>C</root-step></root><kind>major</kind><frame>" + c.frame
                                  + "</frame></harmony>" + fourQuarters() })), ScoreFileError::NoError) << c.name;
        FretDiagram* fd = onlyDiagram();
        ASSERT_TRUE(fd) << c.name;
        EXPECT_EQ(fd->strings(), c.strings) << c.name;
        // The default is taken from a newly made diagram, so the test does not fix its number.
        EXPECT_EQ(fd->frets(), c.frets > 0 ? c.frets : FretDiagram(score.get()).frets()) << c.name;
        if (!c.grid.isEmpty()) {
            EXPECT_EQ(grid(fd), c.grid) << c.name;
        } else {
            // An empty grid in the table means no dots and no barres; the markers are not compared
            // for these rows.
            EXPECT_TRUE(fd->dots().empty() && fd->barres().empty()) << c.name << " " << qPrintable(grid(fd));
        }
        EXPECT_EQ(fd->fretOffset(), c.offset) << c.name;
        EXPECT_EQ(messages(), c.errors) << c.name;
        // the chord symbol beside it in the same segment, on the same track
        const auto h = annotations(ElementType::HARMONY);
        ASSERT_EQ(h.size(), 1u);
        // Both pointers must name the same segment object, which is stricter than two equal ticks.
        EXPECT_EQ(h.front().second, annotations(ElementType::FRET_DIAGRAM).front().second) << c.name;
    }
}

// Diagrams that the file leaves to the layout stand in one row over their
// staff, each chord symbol clear over its diagram; a file that places its
// diagrams (default-y or relative-y on the harmony or the frame) keeps each
// at the height the layout gives it alone. A four fret grid stands lower
// than a five fret one by itself.
TEST_F(MxmlHarmony, DiagramsLeftToTheLayoutStandInOneRow)
{
    // The attribute strings bring their own leading space, since they are set straight after the
    // tag name. The three strings are filled in by one arg call, and the fret count then takes the
    // one marker left, %4.
    auto harmony = [](const QString& root, int frets, const QString& harmonyAttr, const QString& frameAttr) {
        return QString("<harmony%1><root><root-step>%2</root-step></root><kind>major</kind><frame%3><frame-strings>6"
                       "</frame-strings><frame-frets>%4</frame-frets><frame-note><string>1</string><fret>1</fret>"
                       "</frame-note></frame></harmony>").arg(harmonyAttr, root, frameAttr).arg(frets);
    };
    const struct {
        const char* name;
        QString first;
        QString second;
        bool inOneRow;
    } cases[] = {
        { "left to the layout", harmony("C", 4, "", ""), harmony("G", 5, "", ""), true },
        { "harmony at a default-y", harmony("C", 4, " default-y=\"40\"", ""), harmony("G", 5, "", ""), false },
        { "frame at a relative-y", harmony("C", 4, "", ""), harmony("G", 5, "", " relative-y=\"10\""), false },
    };
    for (const auto& c : cases) {
        // Both symbols are in one measure, on the first and third quarters, so that their diagrams
        // can be compared side by side.
        ASSERT_EQ(runPasses(doc({ c.first + quarter() + quarter("D") + c.second + quarter("E") + quarter("F") })),
                  ScoreFileError::NoError) << c.name;
        // Positions on the page are read below, so the layout has to run first.
        score->doLayout();
        const auto diagrams = annotations(ElementType::FRET_DIAGRAM);
        const auto harmonies = annotations(ElementType::HARMONY);
        ASSERT_EQ(diagrams.size(), 2u) << c.name;
        ASSERT_EQ(harmonies.size(), 2u) << c.name;
        const double sp = score->spatium();
        // Page y grows downwards, so the lower diagram has the larger value. low belongs to the
        // four fret grid, the first in time, and high to the five fret one.
        const double low = diagrams[0].first->pagePos().y();
        const double high = diagrams[1].first->pagePos().y();
        if (c.inOneRow) {
            EXPECT_NEAR(low, high, 0.01 * sp) << c.name;
        } else {
            // Tolerances are in staff spaces, so they hold for any staff size. Half a space is
            // well above the 0.01 allowed for rounding in the one row case.
            EXPECT_GT(low, high + 0.5 * sp) << c.name;
        }
        // Both lists are in time order, so index i is the same chord's diagram and symbol.
        for (int i = 0; i < 2; ++i) {
            const QRectF grid = diagrams[size_t(i)].first->pageBoundingRect();
            const QRectF symbol = harmonies[size_t(i)].first->pageBoundingRect();
            // An empty rectangle could pass the next comparison without anything being drawn, so
            // the symbol must first have a real size.
            EXPECT_TRUE(symbol.isValid()) << c.name << " " << i;
            // The symbol's lower edge may not reach below the grid's upper edge, again with y
            // growing downwards.
            EXPECT_LE(symbol.bottom(), grid.top() + 0.01 * sp) << c.name << " " << i;
        }
    }
}

TEST_F(MxmlHarmony, FiguredBass)
{
    auto figure = [](const QString& inner) { return "<figure>" + inner + "</figure>"; };
    // Gives the text of the whole stack, one line for each figure, with prefixes and parentheses
    // as well as digits.
    auto digitText = [](const FiguredBass* fb) { return fb->xmlText(); };

    // two figures over a half note, without a length of their own
    const QString half = "<note><pitch><step>C</step><octave>3</octave></pitch><duration>8</duration><voice>1</voice>"
                         "<type>half</type><staff>1</staff></note>";
    ASSERT_EQ(runPasses(doc({ quarter() + "<figured-bass>" + figure("<figure-number>6</figure-number>")
                              + figure("<figure-number>4</figure-number>") + "</figured-bass>" + half + quarter() })),
              ScoreFileError::NoError);
    auto l = annotations(ElementType::FIGURED_BASS);
    ASSERT_EQ(l.size(), 1u);
    FiguredBass* fb = static_cast<FiguredBass*>(l.front().first);
    ASSERT_EQ(fb->items().size(), 2u);
    EXPECT_EQ(fb->items()[0]->digit(), 6);
    EXPECT_EQ(fb->items()[1]->digit(), 4);
    EXPECT_EQ(digitText(fb), QString("6\n4"));
    // The figured bass has no duration, so it takes that of the note after it: 8 at divisions 4 is
    // a half.
    EXPECT_EQ(fb->ticks(), Fraction(1, 2));
    EXPECT_EQ(l.front().second->tick(), Fraction(1, 4));
    EXPECT_EQ(fb->track(), 0);
    EXPECT_EQ(errors, QStringList());

    // two figured basses before one note follow each other; the first keeps its duration
    ASSERT_EQ(runPasses(doc({ "<figured-bass>" + figure("<figure-number>5</figure-number>") + "<duration>4</duration>"
                              "</figured-bass><figured-bass>" + figure("<figure-number>6</figure-number>")
                              + "</figured-bass>" + half + quarter() + quarter() })), ScoreFileError::NoError);
    l = annotations(ElementType::FIGURED_BASS);
    ASSERT_EQ(l.size(), 2u);
    // The first lasts its own duration, 4 at divisions 4, which is 1/4. The second therefore
    // starts at 1/4, in the middle of the half note, where no note begins, and having no duration
    // it takes the half note's 1/2.
    EXPECT_EQ(l[0].second->tick(), Fraction(0, 1));
    EXPECT_EQ(static_cast<FiguredBass*>(l[0].first)->ticks(), Fraction(1, 4));
    EXPECT_EQ(l[1].second->tick(), Fraction(1, 4));
    EXPECT_EQ(static_cast<FiguredBass*>(l[1].first)->ticks(), Fraction(1, 2));

    using P = FiguredBassItem::Parenthesis;
    // The slots are the gaps around the parts of a figure: 0 before the prefix, 1 before the
    // digit, 2 after the digit, 3 after the suffix. The pair encloses just the parts that are
    // there, so a sharp 6 opens at 0 and closes at 2, a 6 with a suffix opens at 1 and closes at
    // 3, and a lone flat opens at 0 and closes at 1.
    const struct {
        const char* name;
        QString figuredBass;
        std::vector<P> parentheses;   // slots of the first item, when it exists
        bool made;
        QStringList errors;
    } cases[] = {
        { "sharp 6 in parentheses", "<figured-bass parentheses=\"yes\">" + figure("<prefix>sharp</prefix><figure-number>6</figure-number>")
          + "</figured-bass>", { P::ROUNDOPEN, P::NONE, P::ROUNDCLOSED, P::NONE, P::NONE }, true, {} },
        { "digit and suffix", "<figured-bass parentheses=\"yes\">" + figure("<figure-number>6</figure-number><suffix>slash</suffix>")
          + "</figured-bass>", { P::NONE, P::ROUNDOPEN, P::NONE, P::ROUNDCLOSED, P::NONE }, true, {} },
        { "prefix alone", "<figured-bass parentheses=\"yes\">" + figure("<prefix>flat</prefix>")
          + "</figured-bass>", { P::ROUNDOPEN, P::ROUNDCLOSED, P::NONE, P::NONE, P::NONE }, true, {} },
        { "without parentheses", "<figured-bass>" + figure("<prefix>sharp</prefix><figure-number>6</figure-number>")
          + "</figured-bass>", { P::NONE, P::NONE, P::NONE, P::NONE, P::NONE }, true, {} },
        { "footnote", "<figured-bass>" + figure("<figure-number>6</figure-number>") + "<footnote>a</footnote></figured-bass>",
          {}, false, {} },
        { "figure number out of range", "<figured-bass>" + figure("<figure-number>12</figure-number>") + "</figured-bass>",
          {}, false, { "incorrect figure-number '12'" } },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(runPasses(doc({ c.figuredBass + fourQuarters() })), ScoreFileError::NoError) << c.name;
        l = annotations(ElementType::FIGURED_BASS);
        EXPECT_EQ(messages(), c.errors) << c.name;
        // Rows that make nothing have an empty parentheses list, so they must leave the loop
        // before the slots are indexed. The footnote row makes no element and no message either.
        if (!c.made) {
            EXPECT_TRUE(l.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(l.size(), 1u) << c.name;
        fb = static_cast<FiguredBass*>(l.front().first);
        ASSERT_EQ(fb->items().size(), 1u);
        // Each row that makes an element has to list a value for every slot, because the vector is
        // indexed without a range check.
        for (int i = 0; i < FiguredBassItem::PARENTH_SLOTS; ++i) {
            EXPECT_EQ(int(fb->items()[0]->parenth(i)), int(c.parentheses[i])) << c.name << " slot " << i;
        }
        // The next note is a quarter, and the figures take its length.
        EXPECT_EQ(fb->ticks(), Fraction(1, 4)) << c.name;
    }
    // continuation lines: start and continue extended, stop simple
    using C = FiguredBassItem::ContLine;
    ASSERT_EQ(runPasses(doc({ "<figured-bass>" + figure("<figure-number>5</figure-number><extend type=\"start\"/>")
                              + figure("<figure-number>3</figure-number><extend type=\"stop\"/>")
                              + figure("<figure-number>8</figure-number><extend type=\"continue\"/>")
                              + figure("<figure-number>1</figure-number>") + "</figured-bass>" + fourQuarters() })),
              ScoreFileError::NoError);
    l = annotations(ElementType::FIGURED_BASS);
    ASSERT_EQ(l.size(), 1u);
    fb = static_cast<FiguredBass*>(l.front().first);
    ASSERT_EQ(fb->items().size(), 4u);
    // The items keep the order of the figures in the file. The last figure has no extend element
    // and so no line.
    EXPECT_EQ(fb->items()[0]->contLine(), C::DOUBLE);
    EXPECT_EQ(fb->items()[1]->contLine(), C::SINGLE);
    EXPECT_EQ(fb->items()[2]->contLine(), C::DOUBLE);
    EXPECT_EQ(fb->items()[3]->contLine(), C::NONE);

    // the sharp 6 in parentheses reads as text
    ASSERT_EQ(runPasses(doc({ cases[0].figuredBass + fourQuarters() })), ScoreFileError::NoError);
    // This is the first row of the table again, now checked through its text: the sharp prefix is
    // written as # and the parentheses enclose both parts.
    l = annotations(ElementType::FIGURED_BASS);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(digitText(static_cast<FiguredBass*>(l.front().first)), QString("(#6)"));
}

// The chord symbols, diagrams and figured basses of a score, one line each.
QStringList chordContent(Score* sc)
{
    // Works on any score given to it, so the imported score and the reopened one can be listed
    // alike and compared as text.
    QStringList l;
    for (Segment* s = sc->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (Element* e : s->annotations()) {
            // The tick is reduced so that equal positions print the same whatever their
            // denominators, 2/4 as 1/2 for instance.
            const QString at = s->tick().reduced().print() + " t" + QString::number(e->track()) + " ";
            if (e->type() == ElementType::HARMONY) {
                const Harmony* h = static_cast<const Harmony*>(e);
                // The line gives root, bass, type and name: "12/16 0 ''" is B flat over D, a
                // standard symbol with no extension.
                l.append(at + QString("harmony %1/%2 %3 '%4'").arg(h->rootTpc()).arg(h->bassTpc())
                         .arg(int(h->harmonyType())).arg(h->extensionName()));
            } else if (e->type() == ElementType::FRET_DIAGRAM) {
                const FretDiagram* fd = static_cast<const FretDiagram*>(e);
                l.append(at + QString("diagram %1x%2 ").arg(fd->strings()).arg(fd->frets())
                         + gridOf(fd));
            } else if (e->type() == ElementType::FIGURED_BASS) {
                const FiguredBass* fb = static_cast<const FiguredBass*>(e);
                l.append(at + QString("figures '%1' %2").arg(fb->xmlText(), fb->ticks().print()));
            }
        }
    }
    return l;
}

TEST_F(MxmlHarmony, FixtureSurvivesSavingAndReopening)
{
    ASSERT_EQ(import(CvTest::dataPath("musicxml/harmony.xml")), ScoreFileError::NoError);
    score->doLayout();
    const QStringList content = chordContent(score.get());
    // The lines follow time and then the order of annotations in a segment, so at 1/1 the diagram
    // comes before its chord symbol. The type after root and bass is 0 for a standard symbol and 1
    // for the Roman numeral V7.
    const QStringList expected = {
        "0/1 t0 harmony 14/-9 0 'maj7'",
        "1/4 t0 harmony 12/16 0 ''",
        "1/2 t0 harmony 15/-9 0 '7b9'",
        "3/4 t0 harmony -9/-9 0 'N.C.'",
        "1/1 t0 diagram 6x4 ---xx- 0:2 1:4 2:4 5:2 b2:0-5",
        "1/1 t0 harmony 20/-9 0 'm'",
        "3/2 t0 harmony -9/-9 1 'V7'",
        "3/2 t0 figures '6\n4' 1/4",
        "7/4 t0 figures '(#6)' 1/4",
    };
    EXPECT_EQ(content, expected) << qPrintable(content.join("\n"));

    // Both buffers work on this array by pointer, so it has to outlive them.
    QByteArray saved;
    {
        // The inner block ends the writing buffer's life before the same array is opened for
        // reading.
        QBuffer b(&saved);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(score->saveFile(&b, false, false));
    }
    QBuffer in(&saved);
    in.open(QIODevice::ReadOnly);
    // A second score is loaded beside the first, so what is compared below comes from the saved
    // bytes alone.
    auto back = std::make_unique<MasterScore>();
    ASSERT_EQ(back->loadCvc("back.cvcx", &in, true), ScoreFileError::NoError);
    // The first listing was taken after a layout, so the reopened score is laid out too before the
    // two are compared.
    back->doLayout();
    EXPECT_EQ(chordContent(back.get()), content);
}

}  // namespace tst_mxmlharmony
