/*
 * Checks the notations that the MusicXML exporter attaches to notes: articulations, ornaments,
 * technical marks, fermatas, tuplets, slurs, glissandos and trills. Small scores are built as XML
 * strings and loaded, then a single writer or handler runs inside a lambda and its output is
 * compared as compact text. The writers open groups such as notations when they first need them,
 * and the caller closes them. The handlers and the exporter remember open lines between calls, so
 * the order of the calls matters. The last test exports a complete document and looks at every
 * kind together.
 */
#include <functional>
#include <memory>
#include <vector>

#include <QRegularExpression>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "exportnotations.h"
#include "marks/fermata.h"
#include "spanners/glissando.h"
#include "model/measure.h"
#include "mxmlexportfixture.h"
#include "mxmlfragment.h"
#include "notations.h"
#include "notes/note.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "symbols/sym.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "notes/tuplet.h"

namespace tst_exportnotations {

using namespace Cv;

// A one-staff score of the given measures (each the content of one voice).
QByteArray notationsDoc(const QStringList& measures, const QStringList& secondVoice = QStringList())
{
    // One voice goes through the shared helper. For two voices the staff is put together here,
    // with both voice elements inside each measure.
    if (secondVoice.isEmpty()) {
        return CvTest::mxmlVoiceScoreDoc(measures);
    }
    QString staff;
    for (int i = 0; i < measures.size(); ++i) {
        staff += "<Measure><voice>" + measures[i] + "</voice>";
        // The second voice may be shorter than the first: later measures then get one voice.
        // Entries beyond the number of measures are ignored, since the loop runs over the first
        // list.
        if (i < secondVoice.size()) {
            staff += "<voice>" + secondVoice[i] + "</voice>";
        }
        staff += "</Measure>";
    }
    return CvTest::mxmlScoreDoc({ staff });
}

// Makes a chord of one note. What is passed as extra lands between the duration type and the note,
// so it must be content that belongs to the chord and not to the note.
QString chordXml(const QString& duration, int pitch = 72, const QString& extra = QString())
{
    // pitches of C major only
    static const int tpcOfPitchClass[12] = { 14, 0, 16, 0, 18, 13, 0, 15, 0, 17, 0, 19 };
    // Each arg call fills the lowest marker left, and the pitch class picks the tpc: 74 % 12 is 2,
    // which gives 16. As extra is filled in before the tpc, it must not contain a marker such as
    // %1 itself.
    return QString("<Chord><durationType>%1</durationType>%3<Note><pitch>%2</pitch><tpc>%4</tpc></Note></Chord>")
        .arg(duration)
        .arg(pitch)
        .arg(extra)
        .arg(tpcOfPitchClass[pitch % 12]);
}

QString restXml(const QString& duration)
{
    return QString("<Rest><durationType>%1</durationType></Rest>").arg(duration);
}

QString articXml(const QString& sym)
{
    return "<Articulation><subtype>" + sym + "</subtype></Articulation>";
}

// Base for the tests that need a score. It turns chords and rests into a plain list that can be
// indexed, and runs writers so that their output comes back as compact text.
class MxmlNotationsTest : public CvTest::MxmlExportFixture
{
protected:
    void SetUp() override
    {
        CvTest::MxmlExportFixture::SetUp();
        // Without layout export no positions are written, and the exact comparisons in this file
        // depend on that. The fermata position test switches it on for itself.
        preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    }

    // Chords and rests of a track in score order, grace chords beside their chord.
    std::vector<ChordRest*> crs(int track = 0) const
    {
        // The index into this list is what the tests use to name a note. Rests and grace notes
        // count too: a grace note, its quarter, a rest and a half give indices 0 to 3.
        std::vector<ChordRest*> result;
        for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
            Element* e = s->element(track);
            // A segment exists as soon as one voice has something at that time, so the track asked
            // for can be empty there.
            if (!e) {
                continue;
            }
            ChordRest* cr = static_cast<ChordRest*>(e);
            Chord* chord = cr->type() == ElementType::CHORD ? static_cast<Chord*>(cr) : nullptr;
            // Grace notes hang on their chord and are not found by walking the segments, so they
            // are put in around it by hand.
            if (chord) {
                for (Chord* g : chord->graceNotesBefore()) {
                    result.push_back(g);
                }
            }
            result.push_back(cr);
            if (chord) {
                for (Chord* g : chord->graceNotesAfter()) {
                    result.push_back(g);
                }
            }
        }
        return result;
    }

    // Returns null for a rest as well as for an index past the end. The range check with EXPECT_LT
    // doesn't stop the function, so the condition in the return guards the access again. The list
    // is rebuilt on every call, so changes to the score are seen.
    Chord* chordAt(size_t i, int track = 0) const
    {
        const std::vector<ChordRest*> all = crs(track);
        EXPECT_LT(i, all.size());
        return i < all.size() && all[i]->type() == ElementType::CHORD ? static_cast<Chord*>(all[i]) : nullptr;
    }

    // What f writes, without the blanks between tags.
    QString written(const std::function<void(ExportMusicXml&)>& f)
    {
        return CvTest::mxmlCompact(CvTest::mxmlWrittenBy(score.get(), f));
    }

    // The chord-level notations of a chord, with its groups closed as the note writer does.
    QString chordAttributesOf(Chord* chord)
    {
        // chordAttributes may leave technical and notations open. They are closed from the inside
        // out, technical first, because it lies within notations. The two trill tables are empty,
        // so no wavy lines come out here.
        return written([chord](ExportMusicXml& exp) {
            Notations notations;
            Technical technical;
            TrillHash trillStart;
            TrillHash trillStop;
            exp.chordAttributes(chord, notations, technical, trillStart, trillStop);
            technical.etag(exp.xml());
            notations.etag(exp.xml());
        });
    }

    Slur* addSlur(ChordRest* a, ChordRest* b)
    {
        // Tracks and ticks are copied from the two ends, and the score takes the slur over. The
        // ends are used as given, even when b comes before a or shares its tick, which the grace
        // note test makes use of.
        Slur* s = new Slur(score.get());
        s->setTrack(a->track());
        s->setTrack2(b->track());
        s->setTick(a->tick());
        s->setTick2(b->tick());
        s->setStartElement(a);
        s->setEndElement(b);
        score->addSpanner(s);
        return s;
    }
};

// ---------------------------------------------------------------------------
// name tables
// ---------------------------------------------------------------------------

TEST(MxmlNotationNames, SymbolsMapToTheirTableOnly)
{
    // Each row holds the expected name from the three tables for one symbol. A symbol belongs to
    // at most one table, so the other two must answer with an empty string; a fermata and noSym
    // are in none. Ornament names may carry attributes after the tag, as in the long mordents.
    struct Row {
        SymId sid;
        const char* articulation;
        const char* ornament;
        const char* technical;
    };
    const Row rows[] = {
        { SymId::articAccentBelow, "accent", "", "" },
        { SymId::articMarcatoStaccatoAbove, "staccato", "", "" },
        { SymId::articAccentStaccatoBelow, "staccato", "", "" },
        { SymId::articMarcatoBelow, "strong-accent", "", "" },
        { SymId::articSoftAccentAbove, "soft-accent", "", "" },
        { SymId::articStaccatissimoWedgeBelow, "staccatissimo", "", "" },
        { SymId::articStressAbove, "stress", "", "" },
        { SymId::articTenutoBelow, "tenuto", "", "" },
        { SymId::articTenutoStaccatoAbove, "detached-legato", "", "" },
        { SymId::articUnstressBelow, "unstress", "", "" },
        { SymId::ornamentMordent, "", "mordent", "" },
        { SymId::ornamentShortTrill, "", "inverted-mordent", "" },
        { SymId::ornamentTremblement, "", "inverted-mordent long=\"yes\"", "" },
        { SymId::ornamentLinePrall, "", "inverted-mordent long=\"yes\" approach=\"above\"", "" },
        { SymId::ornamentUpPrall, "", "inverted-mordent long=\"yes\" approach=\"below\"", "" },
        { SymId::ornamentPrallDown, "", "inverted-mordent long=\"yes\" departure=\"below\"", "" },
        { SymId::ornamentPrallUp, "", "inverted-mordent long=\"yes\" departure=\"above\"", "" },
        { SymId::ornamentPrallMordent, "", "mordent long=\"yes\"", "" },
        { SymId::ornamentUpMordent, "", "mordent long=\"yes\" approach=\"below\"", "" },
        { SymId::ornamentDownMordent, "", "mordent long=\"yes\" approach=\"above\"", "" },
        { SymId::ornamentPrecompSlide, "", "schleifer", "" },
        { SymId::ornamentTrill, "", "trill-mark", "" },
        { SymId::ornamentTurnSlash, "", "inverted-turn", "" },
        { SymId::brassMuteClosed, "", "", "stopped" },
        { SymId::brassMuteOpen, "", "", "open-string" },
        { SymId::pluckedSnapPizzicatoAbove, "", "", "snap-pizzicato" },
        { SymId::stringsDownBow, "", "", "down-bow" },
        { SymId::stringsHarmonic, "", "", "harmonic" },
        { SymId::stringsThumbPosition, "", "", "thumb-position" },
        { SymId::stringsUpBow, "", "", "up-bow" },
        { SymId::fermataAbove, "", "", "" },
        { SymId::noSym, "", "", "" },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(symIdToArticulation(r.sid), r.articulation) << r.articulation;
        EXPECT_EQ(symIdToOrnament(r.sid), r.ornament) << r.ornament;
        EXPECT_EQ(symIdToTechnical(r.sid), r.technical) << r.technical;
    }
}

// ---------------------------------------------------------------------------
// chord attributes
// ---------------------------------------------------------------------------

TEST_F(MxmlNotationsTest, ArticulationsShareOneGroupInChordOrder)
{
    // Staccato is listed before accent, and the output must keep that order within one
    // articulations element.
    const QString staccatoAccent = articXml("articStaccatoAbove") + articXml("articAccentAbove");
    ASSERT_TRUE(load(notationsDoc({ chordXml("quarter", 72, staccatoAccent)
                                    + chordXml("quarter", 72, articXml("articMarcatoAbove"))
                                    + chordXml("quarter", 72, articXml("articMarcatoBelow"))
                                    + chordXml("quarter", 72, articXml("ornamentMordent")) })));
    // The direction is set by hand on both marcatos, so the expected type, "up" for one and "down"
    // for the other, doesn't hang on how the stems come out.
    chordAt(1)->articulations()[0]->setUp(true);
    chordAt(2)->articulations()[0]->setUp(false);
    EXPECT_EQ(chordAttributesOf(chordAt(0)),
              "<notations><articulations><staccato/><accent/></articulations></notations>");
    EXPECT_EQ(chordAttributesOf(chordAt(1)),
              "<notations><articulations><strong-accent type=\"up\"/></articulations></notations>");
    EXPECT_EQ(chordAttributesOf(chordAt(2)),
              "<notations><articulations><strong-accent type=\"down\"/></articulations></notations>");
    // an ornament alone opens no articulations group
    EXPECT_EQ(chordAttributesOf(chordAt(3)), "<notations><ornaments><mordent/></ornaments></notations>");
}

TEST_F(MxmlNotationsTest, ChordWithoutNotationsWritesNothing)
{
    ASSERT_TRUE(load(notationsDoc({ chordXml("whole") })));
    // Not even an empty notations element may appear: the closing calls must do nothing when the
    // group was never opened.
    EXPECT_EQ(chordAttributesOf(chordAt(0)), "");
}

TEST_F(MxmlNotationsTest, BreathMarksAndChordLinesAreArticulations)
{
    // The breaths stand after their chords in the score but are written with the chord before
    // them. They are not chords or rests, so chordAt(1) is the second chord and not the first
    // breath.
    ASSERT_TRUE(load(notationsDoc({ chordXml("quarter", 72, "<ChordLine><subtype>1</subtype></ChordLine>")
                                    + "<Breath><symbol>breathMarkComma</symbol></Breath>"
                                    + chordXml("quarter", 72, "<ChordLine><subtype>4</subtype></ChordLine>")
                                    + "<Breath><symbol>caesura</symbol></Breath>" + chordXml("half") })));
    // The breath comes before the chord line in the group, although in the score the chord line
    // belongs to the chord and the breath follows it.
    EXPECT_EQ(chordAttributesOf(chordAt(0)),
              "<notations><articulations><breath-mark/><falloff/></articulations></notations>");
    EXPECT_EQ(chordAttributesOf(chordAt(1)),
              "<notations><articulations><caesura/><scoop/></articulations></notations>");
}

TEST_F(MxmlNotationsTest, TechnicalMarksStayOpenForFingerings)
{
    // The marks are mixed on purpose: technical, ornament, technical, articulation. The output
    // gathers them by kind, with technical last so that it can remain open for what the note
    // writer adds.
    ASSERT_TRUE(load(notationsDoc({ chordXml("whole", 72,
                                             articXml("stringsUpBow") + articXml("ornamentTurn")
                                                 + articXml("stringsHarmonic") + articXml("articTenutoAbove")) })));
    Chord* chord = chordAt(0);
    ASSERT_TRUE(chord);
    // The harmonic is looked for by its symbol, so the test doesn't depend on the order in which
    // the chord holds its articulations.
    Articulation* harmonic = nullptr;
    for (Articulation* a : chord->articulations()) {
        if (a->symId() == SymId::stringsHarmonic) {
            harmonic = a;
        }
    }
    ASSERT_TRUE(harmonic);
    // An anchor at the bottom of the chord is an explicit choice of side and gives
    // placement="below".
    harmonic->setAnchor(ArticulationAnchor::BOTTOM_CHORD);
    const QString out = written([chord](ExportMusicXml& exp) {
        Notations notations;
        Technical technical;
        TrillHash trills;
        // One table serves as both starts and stops. That works because it is empty, so no trill
        // is looked up or removed.
        exp.chordAttributes(chord, notations, technical, trills, trills);
        exp.xml().tagE("fingering");  // still inside technical
        technical.etag(exp.xml());
        notations.etag(exp.xml());
    });
    EXPECT_EQ(out, "<notations><articulations><tenuto/></articulations>"
                   "<ornaments><turn/></ornaments>"
                   "<technical><up-bow/><harmonic placement=\"below\"><natural/></harmonic>"
                   "<fingering/></technical></notations>");

    // an automatic anchor gives no placement
    harmonic->setAnchor(ArticulationAnchor::CHORD);
    EXPECT_TRUE(chordAttributesOf(chord).contains("<harmonic><natural/></harmonic>"));
}

TEST_F(MxmlNotationsTest, TremoloMarksByKind)
{
    // The first two are tremolos on a single chord. The c16 one joins the third and fourth chord,
    // which is why the fourth, at pitch 74, has no tremolo of its own in the XML.
    ASSERT_TRUE(load(notationsDoc({ chordXml("quarter", 72, "<Tremolo><subtype>r16</subtype></Tremolo>")
                                        + chordXml("quarter", 72, "<Tremolo><subtype>buzzroll</subtype></Tremolo>")
                                        + chordXml("quarter", 72, "<Tremolo><subtype>c16</subtype></Tremolo>")
                                        + chordXml("quarter", 74) })));
    EXPECT_EQ(chordAttributesOf(chordAt(0)),
              "<notations><ornaments><tremolo type=\"single\">2</tremolo></ornaments></notations>");
    // A buzz roll has no counterpart in this output, so the chord writes no group at all.
    EXPECT_EQ(chordAttributesOf(chordAt(1)), "");
    // The chord type tells the halves of the pair apart: 1 is the first chord and gives
    // type="start", 2 is the second and gives "stop". Both carry the same number of strokes, 2 for
    // sixteenths.
    ASSERT_EQ(chordAt(2)->tremoloChordType(), 1);
    ASSERT_EQ(chordAt(3)->tremoloChordType(), 2);
    EXPECT_EQ(chordAttributesOf(chordAt(2)),
              "<notations><ornaments><tremolo type=\"start\">2</tremolo></ornaments></notations>");
    EXPECT_EQ(chordAttributesOf(chordAt(3)),
              "<notations><ornaments><tremolo type=\"stop\">2</tremolo></ornaments></notations>");

    // the colour goes with the single tremolo and the start, not the stop
    chordAt(0)->tremolo()->setColor(Qt::red);
    chordAt(2)->tremolo()->setColor(Qt::red);
    EXPECT_TRUE(chordAttributesOf(chordAt(0)).contains("<tremolo type=\"single\" color=\"#FF0000\">2</tremolo>"));
    EXPECT_TRUE(chordAttributesOf(chordAt(2)).contains("<tremolo type=\"start\" color=\"#FF0000\">2</tremolo>"));
    EXPECT_TRUE(chordAttributesOf(chordAt(3)).contains("<tremolo type=\"stop\">2</tremolo>"));
}

// ---------------------------------------------------------------------------
// fermatas
// ---------------------------------------------------------------------------

TEST_F(MxmlNotationsTest, FermataTypesAndShapes)
{
    struct Row {
        SymId sid;
        const char* written;
    };
    // The plain fermatas have no text, the others name their shape inside the element. The last
    // row is an accent: a symbol without a fermata shape writes nothing, even when it sits in a
    // Fermata object.
    const Row rows[] = {
        { SymId::fermataAbove, "<fermata type=\"upright\"/>" },
        { SymId::fermataBelow, "<fermata type=\"inverted\"/>" },
        { SymId::fermataShortAbove, "<fermata type=\"upright\">angled</fermata>" },
        { SymId::fermataLongBelow, "<fermata type=\"inverted\">square</fermata>" },
        { SymId::fermataVeryShortAbove, "<fermata type=\"upright\">double-angled</fermata>" },
        { SymId::fermataVeryLongAbove, "<fermata type=\"upright\">double-square</fermata>" },
        { SymId::fermataLongHenzeAbove, "<fermata type=\"upright\">double-dot</fermata>" },
        { SymId::fermataShortHenzeBelow, "<fermata type=\"inverted\">half-curve</fermata>" },
        { SymId::articAccentAbove, "" },
    };
    ASSERT_TRUE(load(notationsDoc({ chordXml("whole") })));
    for (const Row& r : rows) {
        // The fermata lives on the stack and isn't added to a segment; writeFermata needs just the
        // object itself.
        Fermata f(r.sid, score.get());
        // Placement is taken from the end of the symbol's name, so that symbol and side agree for
        // every row.
        f.setPlacement(QString(Sym::id2name(r.sid)).endsWith("Below") ? Placement::BELOW : Placement::ABOVE);
        EXPECT_EQ(written([&](ExportMusicXml& exp) { writeFermata(&f, exp.xml()); }), r.written) << Sym::id2name(r.sid);
    }
}

TEST_F(MxmlNotationsTest, FermataPositionOnlyWithLayoutExport)
{
    ASSERT_TRUE(load(notationsDoc({ chordXml("whole") })));
    Fermata f(SymId::fermataAbove, score.get());
    f.setPlacement(Placement::ABOVE);
    // Positions are given in multiples of the staff space, so the expected tenths don't depend on
    // the size of the score: one space is ten tenths.
    const double sp = f.spatium();
    // Score y grows downward and MusicXML y upward, so -2.5 spaces becomes default-y="25.00".
    f.setPos(QPointF(0.0, -2.5 * sp));
    f.setOffset(QPointF(0.0, 0.0005 * sp));  // 0.005 tenths: below the threshold
    // Position and offset are both set already, yet nothing is written while the preference is
    // off.
    EXPECT_EQ(written([&](ExportMusicXml& exp) { writeFermata(&f, exp.xml()); }), "<fermata type=\"upright\"/>");
    preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    EXPECT_EQ(written([&](ExportMusicXml& exp) { writeFermata(&f, exp.xml()); }),
              "<fermata type=\"upright\" default-y=\"25.00\"/>");
    // Half a space downward is relative-y="-5.00". The default-y stays at 25.00, so the offset
    // isn't counted twice.
    f.setOffset(QPointF(0.0, 0.5 * sp));
    EXPECT_EQ(written([&](ExportMusicXml& exp) { writeFermata(&f, exp.xml()); }),
              "<fermata type=\"upright\" default-y=\"25.00\" relative-y=\"-5.00\"/>");
    // fermatas keep offsets the general position threshold of 0.1 tenths drops
    f.setOffset(QPointF(0.0, 0.005 * sp));
    EXPECT_EQ(written([&](ExportMusicXml& exp) { writeFermata(&f, exp.xml()); }),
              "<fermata type=\"upright\" default-y=\"25.00\" relative-y=\"-0.05\"/>");
}

TEST_F(MxmlNotationsTest, ChordFermatasComeFromItsTrack)
{
    // Both voices begin at the same time, so their two fermatas sit in one segment. Each chord
    // must pick the one of its own track, or the first chord would get two.
    ASSERT_TRUE(load(notationsDoc({ "<Fermata><subtype>fermataLongHenzeAbove</subtype></Fermata>"
                                    + chordXml("quarter", 72, articXml("articStaccatoAbove")) + restXml("quarter")
                                    + restXml("half") },
                                  { "<Fermata><subtype>fermataBelow</subtype></Fermata>" + chordXml("whole", 60) })));
    EXPECT_EQ(chordAttributesOf(chordAt(0)), "<notations><fermata type=\"upright\">double-dot</fermata>"
                                             "<articulations><staccato/></articulations></notations>");
    EXPECT_EQ(chordAttributesOf(chordAt(0, 1)), "<notations><fermata type=\"inverted\"/></notations>");

    // the list writer skips what is not a fermata
    Segment* seg = chordAt(0)->segment();
    // This is a copy, so putting the chord in front leaves the segment's own annotations as they
    // were.
    std::vector<Element*> list(seg->annotations());
    list.insert(list.begin(), chordAt(0));
    Notations notations;
    EXPECT_EQ(written([&](ExportMusicXml& exp) {
                  // No track is given here, unlike with a chord, so the fermatas of both voices
                  // come out, inside the one notations element.
                  writeFermatas(list, exp.xml(), notations);
                  notations.etag(exp.xml());
              }),
              "<notations><fermata type=\"upright\">double-dot</fermata><fermata type=\"inverted\"/>"
              "</notations>");
}

// ---------------------------------------------------------------------------
// tuplets
// ---------------------------------------------------------------------------

QString tupletXml(int actual, int normal, const QString& base, const QString& extra = QString())
{
    // The parameters read as in speech, 3 in the time of 2, but the markers put the normal notes
    // first, so normal is passed to arg before actual.
    return QString("<Tuplet><normalNotes>%1</normalNotes><actualNotes>%2</actualNotes><baseNote>%3</baseNote>%4"
                   "</Tuplet>")
        .arg(normal)
        .arg(actual)
        .arg(base)
        .arg(extra);
}

// Runs the tuplet writer on its own, so that the other marks of a chord can't appear in the
// output.
class MxmlNotationsTuplets : public MxmlNotationsTest
{
protected:
    QString tupletsOf(ChordRest* cr)
    {
        Notations notations;
        return written([&](ExportMusicXml& exp) {
            tupletStartStop(cr, notations, exp.xml());
            notations.etag(exp.xml());
        });
    }
};

TEST_F(MxmlNotationsTuplets, SimpleTripletIsShortAndUnnumbered)
{
    const QString e = chordXml("eighth");
    // Each triplet of eighths lasts a quarter, so two of them and a half fill the measure. With
    // the last chord that makes the seven entries asserted below; the second triplet begins with a
    // rest at index 3.
    ASSERT_TRUE(load(notationsDoc({ tupletXml(3, 2, "eighth", "<bracketType>2</bracketType>") + e + e + e
                                    + "<endTuplet/>" + tupletXml(3, 2, "eighth", "<numberType>1</numberType>")
                                    + restXml("eighth") + e + e + "<endTuplet/>" + chordXml("half") })));
    const std::vector<ChordRest*> all = crs();
    ASSERT_EQ(all.size(), 7u);
    // A plain tuplet is written short, without number and without the tuplet-actual and
    // tuplet-normal parts. The bracket type in the XML turns the bracket off.
    EXPECT_EQ(tupletsOf(all[0]), "<notations><tuplet type=\"start\" bracket=\"no\"/></notations>");
    EXPECT_EQ(tupletsOf(all[1]), "");
    EXPECT_EQ(tupletsOf(all[2]), "<notations><tuplet type=\"stop\"/></notations>");
    // Nothing in the XML fixes the bracket of the second triplet, so it is asserted first; the
    // "yes" expected next relies on it. Its number type 1 becomes show-number="both".
    ASSERT_TRUE(all[3]->tuplet()->hasBracket());
    EXPECT_EQ(tupletsOf(all[3]),
              "<notations><tuplet type=\"start\" bracket=\"yes\" show-number=\"both\"/></notations>");
    EXPECT_EQ(tupletsOf(all[6]), "");
}

TEST_F(MxmlNotationsTuplets, TwoChordTremoloInATupletIsFull)
{
    const QString e = chordXml("eighth");
    const QString tremolo = "<Tremolo><subtype>c16</subtype></Tremolo>";
    // The tremolo joins the first two of the three eighths. This is the same kind of triplet as in
    // the previous test, and the tremolo alone makes the start spell out 3 eighths in the time of
    // 2.
    ASSERT_TRUE(load(notationsDoc({ tupletXml(3, 2, "eighth") + chordXml("eighth", 72, tremolo) + e + e
                                    + "<endTuplet/>" + chordXml("quarter") + chordXml("half") })));
    const std::vector<ChordRest*> all = crs();
    ASSERT_EQ(static_cast<Chord*>(all[0])->tremoloChordType(), 1);
    // The bracket is read from the tuplet because the XML doesn't set it; the test is about the
    // ratio, not about the bracket.
    const QString bracket = all[0]->tuplet()->hasBracket() ? "yes" : "no";
    EXPECT_EQ(tupletsOf(all[0]), "<notations><tuplet type=\"start\" bracket=\"" + bracket
                                     + "\"><tuplet-actual><tuplet-number>3</tuplet-number>"
                                       "<tuplet-type>eighth</tuplet-type></tuplet-actual><tuplet-normal>"
                                       "<tuplet-number>2</tuplet-number><tuplet-type>eighth</tuplet-type>"
                                       "</tuplet-normal></tuplet></notations>");
    // The stop stays short even when the start is written in full.
    EXPECT_EQ(tupletsOf(all[2]), "<notations><tuplet type=\"stop\"/></notations>");
}

TEST_F(MxmlNotationsTuplets, NestedTupletsAreFullAndNumbered)
{
    const QString s = chordXml("16th");
    // An inner triplet of sixteenths lasts one eighth, so inner, eighth and inner make up the
    // three eighths of the outer one. Indices 0 to 2 and 4 to 6 are the inner triplets, 3 is the
    // eighth, and 7 and 8 come after the outer triplet.
    ASSERT_TRUE(load(notationsDoc({ tupletXml(3, 2, "eighth", "<numberType>2</numberType>")
                                    + tupletXml(3, 2, "16th") + s + s + s + "<endTuplet/>" + chordXml("eighth")
                                    + tupletXml(3, 2, "16th") + s + s + s + "<endTuplet/>" + "<endTuplet/>"
                                    + chordXml("quarter") + chordXml("half") })));
    const std::vector<ChordRest*> all = crs();
    ASSERT_EQ(all.size(), 9u);
    ASSERT_TRUE(all[0]->tuplet() && all[0]->tuplet()->tuplet());
    // Numbers follow the depth, 1 for the outer and 2 for the inner triplet. They appear because
    // the tuplets are nested. Number type 2 on the outer one gives show-number="none".
    const QString outerStart = "<tuplet type=\"start\" number=\"1\" bracket=\"%1\" show-number=\"none\">"
                               "<tuplet-actual><tuplet-number>3</tuplet-number><tuplet-type>eighth</tuplet-type>"
                               "</tuplet-actual><tuplet-normal><tuplet-number>2</tuplet-number>"
                               "<tuplet-type>eighth</tuplet-type></tuplet-normal></tuplet>";
    const QString innerStart = "<tuplet type=\"start\" number=\"2\" bracket=\"%1\">"
                               "<tuplet-actual><tuplet-number>3</tuplet-number><tuplet-type>16th</tuplet-type>"
                               "</tuplet-actual><tuplet-normal><tuplet-number>2</tuplet-number>"
                               "<tuplet-type>16th</tuplet-type></tuplet-normal></tuplet>";
    // tuplet() gives the innermost tuplet of a chord, so the outer one is one step further up.
    const QString outerBracket = all[0]->tuplet()->tuplet()->hasBracket() ? "yes" : "no";
    const QString innerBracket = all[0]->tuplet()->hasBracket() ? "yes" : "no";
    // Both triplets start on the first chord, and the outer start must come first.
    EXPECT_EQ(tupletsOf(all[0]),
              "<notations>" + outerStart.arg(outerBracket) + innerStart.arg(innerBracket) + "</notations>");
    // The third chord ends the first inner triplet while the outer one goes on, so there is a
    // single stop with number 2.
    EXPECT_EQ(tupletsOf(all[2]), "<notations><tuplet type=\"stop\" number=\"2\"/></notations>");
    // the middle chord neither starts nor ends a tuplet
    EXPECT_EQ(tupletsOf(all[3]), "");
    EXPECT_EQ(tupletsOf(all[7]), "");
    // The seventh chord ends both the second inner triplet and the outer one. The outer stop is
    // written first here too, in the same order as the starts.
    EXPECT_EQ(tupletsOf(all[6]), "<notations><tuplet type=\"stop\" number=\"1\"/>"
                                 "<tuplet type=\"stop\" number=\"2\"/></notations>");
}

// ---------------------------------------------------------------------------
// slurs
// ---------------------------------------------------------------------------

class MxmlNotationsSlurs : public MxmlNotationsTest
{
protected:
    // What the slur handler writes for each of crs, in that order.
    QStringList slursOf(SlurHandler& sh, const std::vector<ChordRest*>& list)
    {
        // The handler comes from the caller and keeps its open slurs through the whole list, while
        // notations is new for each chord, as it is for each written note. The order of the list
        // is the order of writing, which may differ from the order in time.
        QStringList result;
        for (ChordRest* cr : list) {
            Notations notations;
            result << written([&](ExportMusicXml& exp) {
                sh.doSlurs(cr, notations, exp.xml());
                notations.etag(exp.xml());
            });
        }
        return result;
    }
};

// Only the start says on which side the slur lies. Markers %1 and %2 take the side and then the
// number.
const char* const slurStart = "<notations><slur type=\"start\" placement=\"%1\" number=\"%2\"/></notations>";
const char* const slurStop = "<notations><slur type=\"stop\" number=\"%1\"/></notations>";

TEST_F(MxmlNotationsSlurs, OverlappingSlursTakeFreeNumbers)
{
    const QString q = chordXml("quarter");
    ASSERT_TRUE(load(notationsDoc({ q + q + q + q, q + q + q + q })));
    std::vector<ChordRest*> c = crs();
    ASSERT_EQ(c.size(), 8u);
    // Slur a takes number 1 and b number 2. a ends on the third chord and frees 1, which d takes
    // on the fourth, while b keeps 2 until the sixth.
    const Slur* a = addSlur(c[0], c[2]);
    const Slur* b = addSlur(c[1], c[5]);
    const Slur* d = addSlur(c[3], c[4]);
    addSlur(c[6], c[7]);
    // The side of a slur is read with up() for the expected strings, so the layout has to be done
    // before that.
    score->doLayout();
    SlurHandler sh;
    const QStringList out = slursOf(sh, c);
    auto pl = [](const Slur* s) { return s->up() ? "above" : "below"; };
    EXPECT_EQ(out[0], QString(slurStart).arg(pl(a)).arg(1));
    EXPECT_EQ(out[1], QString(slurStart).arg(pl(b)).arg(2));
    EXPECT_EQ(out[2], QString(slurStop).arg(1));
    EXPECT_EQ(out[3], QString(slurStart).arg(pl(d)).arg(1));
    EXPECT_EQ(out[4], QString(slurStop).arg(1));
    EXPECT_EQ(out[5], QString(slurStop).arg(2));
    // all slots free again: the next slur gets number 1
    EXPECT_TRUE(out[6].contains("type=\"start\"") && out[6].contains("number=\"1\""));
    EXPECT_EQ(out[7], QString(slurStop).arg(1));
}

TEST_F(MxmlNotationsSlurs, StopWrittenFirstKeepsItsNumberForTheStart)
{
    // voice 2 starts the slur at beat 1, voice 1 ends it at beat 2 and is written first
    const QString q = chordXml("quarter");
    ASSERT_TRUE(load(notationsDoc({ q + q + chordXml("half") }, { chordXml("whole", 60) })));
    const std::vector<ChordRest*> v1 = crs(0);
    const std::vector<ChordRest*> v2 = crs(1);
    // This slur starts first and holds number 1 when the stop at v1[1] is written, so the slur
    // from voice 2 is given number 2 at its stop.
    const Slur* other = addSlur(v1[0], v1[2]);
    const Slur* s = addSlur(v2[0], v1[1]);
    score->doLayout();
    SlurHandler sh;
    // Voice 1 is listed completely before voice 2, so the start at v2[0] is handled last although
    // it comes first in time.
    const QStringList out = slursOf(sh, { v1[0], v1[1], v1[2], v2[0] });
    EXPECT_EQ(out[0], QString(slurStart).arg(other->up() ? "above" : "below").arg(1));
    EXPECT_EQ(out[1], QString(slurStop).arg(2));
    EXPECT_EQ(out[2], QString(slurStop).arg(1));
    // Number 1 is free again by now, since the other slur ended at v1[2]. The start must still say
    // 2, the number its stop was written with, or the two ends wouldn't match.
    EXPECT_EQ(out[3], QString(slurStart).arg(s->up() ? "above" : "below").arg(2));
}

TEST_F(MxmlNotationsSlurs, SameTickEndsNeedAGraceChord)
{
    const QString grace = "<Chord><acciaccatura/><durationType>eighth</durationType><Note><pitch>74</pitch>"
                          "<tpc>16</tpc></Note></Chord>";
    ASSERT_TRUE(load(notationsDoc({ grace + chordXml("quarter") + restXml("quarter") + chordXml("half") },
                                  { chordXml("whole", 60) })));
    const std::vector<ChordRest*> c = crs();
    ASSERT_EQ(c.size(), 4u);
    // The test relies on index 0 being the grace note and index 1 its chord; both have the same
    // tick.
    ASSERT_TRUE(c[0]->isGraceBefore());
    ChordRest* other = crs(1)[0];
    // drawn from the chord back to its grace note: the grace note still starts it
    const Slur* graceSlur = addSlur(c[1], c[0]);
    addSlur(c[2], c[2]);    // rest to rest
    // Neither end is a grace note, so nothing tells which one comes first, and the slur is left
    // out at both. For c[1] this means that out[1] holds the stop of the grace slur alone.
    addSlur(c[1], other);   // two plain chords at one tick
    score->doLayout();
    SlurHandler sh;
    const QStringList out = slursOf(sh, { c[0], c[1], c[2], other });
    EXPECT_EQ(out[0], QString(slurStart).arg(graceSlur->up() ? "above" : "below").arg(1));
    EXPECT_EQ(out[1], QString(slurStop).arg(1));
    EXPECT_EQ(out[2], "");
    EXPECT_EQ(out[3], "");
}

TEST_F(MxmlNotationsSlurs, SeventhOpenSlurIsNotWritten)
{
    const QString e = chordXml("eighth");
    // Eight eighths and two halves give ten chords. The halves at 8 and 9 serve as the two
    // different ends.
    ASSERT_TRUE(load(notationsDoc({ e + e + e + e + e + e + e + e, chordXml("half") + chordXml("half") })));
    const std::vector<ChordRest*> c = crs();
    ASSERT_EQ(c.size(), 10u);
    // Six slurs start on the first six eighths and run to the last chord, so numbers 1 to 6 are
    // all in use when the seventh chord is reached.
    for (size_t i = 0; i < 6; ++i) {
        addSlur(c[i], c[9]);
    }
    // This one ends before the others, so no number comes free during its life. Its stop at c[8]
    // must be left out as well, or the document would have a stop without a start.
    addSlur(c[6], c[8]);
    score->doLayout();
    SlurHandler sh;
    const QStringList out = slursOf(sh, c);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(out[i].contains(QString("type=\"start\"")) && out[i].contains(QString("number=\"%1\"").arg(i + 1)))
            << qPrintable(out[i]);
    }
    EXPECT_EQ(out[6], "");
    EXPECT_EQ(out[8], "");
    // The missing seventh slur must not disturb the others: all six stops are written on the last
    // chord.
    EXPECT_EQ(out[9].count("type=\"stop\""), 6);
}

// ---------------------------------------------------------------------------
// glissandos and slides
// ---------------------------------------------------------------------------

TEST_F(MxmlNotationsTest, GlissandosAndSlidesAreNumberedApart)
{
    const QString q = chordXml("quarter");
    ASSERT_TRUE(load(notationsDoc({ q + q + q + q })));
    const std::vector<ChordRest*> c = crs();
    std::vector<Glissando*> gl;
    for (int i = 0; i < 3; ++i) {
        Glissando* g = new Glissando(score.get());
        // A glissando runs between two notes, not between ticks, so the anchor is set and the
        // notes are given directly. It isn't added to the score as a spanner, and this test
        // deletes it at the end.
        g->setAnchor(Spanner::Anchor::NOTE);
        g->setNoteSpan(static_cast<Chord*>(c[size_t(i)])->upNote(), static_cast<Chord*>(c[size_t(i) + 1])->upNote());
        gl.push_back(g);
    }
    // Type 1 is written as a wavy glissando and type 0 as a solid slide. With two of the first and
    // one of the second, the test can see whether the two kinds share their numbers.
    gl[0]->setProperty(Pid::GLISS_TYPE, 1);
    gl[1]->setProperty(Pid::GLISS_TYPE, 0);
    gl[2]->setProperty(Pid::GLISS_TYPE, 1);
    gl[0]->setText("gliss.");
    gl[0]->setShowText(true);
    gl[1]->setText(QString());
    // With its text hidden, the third glissando must come out as an empty element, where the first
    // one contains "gliss.".
    gl[2]->setShowText(false);

    GlissandoHandler gh;
    // The handler is captured from outside and keeps the open lines from run to run, while every
    // run has a fresh notations element.
    auto run = [&](bool start, Glissando* g) {
        Notations notations;
        return written([&](ExportMusicXml& exp) {
            if (start) {
                gh.doGlissandoStart(g, notations, exp.xml());
            } else {
                gh.doGlissandoStop(g, notations, exp.xml());
            }
            notations.etag(exp.xml());
        });
    };
    EXPECT_EQ(run(true, gl[0]),
              "<notations><glissando line-type=\"wavy\" number=\"1\" type=\"start\">gliss.</glissando></notations>");
    // The glissando from before is open with number 1, and the slide gets 1 as well. The next
    // glissando then gets 2, because it counts with the first.
    EXPECT_EQ(run(true, gl[1]), "<notations><slide line-type=\"solid\" number=\"1\" type=\"start\"/></notations>");
    EXPECT_EQ(run(true, gl[2]),
              "<notations><glissando line-type=\"wavy\" number=\"2\" type=\"start\"/></notations>");
    EXPECT_EQ(run(false, gl[1]), "<notations><slide line-type=\"solid\" number=\"1\" type=\"stop\"/></notations>");
    // The text belongs to the start; the stop is empty although text is still shown on this line.
    EXPECT_EQ(run(false, gl[0]),
              "<notations><glissando line-type=\"wavy\" number=\"1\" type=\"stop\"/></notations>");
    // a stop without its start writes nothing
    EXPECT_EQ(run(false, gl[0]), "");
    // A type that is neither 0 nor 1 is not written as either of the two elements.
    gl[0]->setProperty(Pid::GLISS_TYPE, 2);
    EXPECT_EQ(run(true, gl[0]), "");
    // The notes still refer to the glissandos. They are taken off both ends before the delete, or
    // the score would be left with pointers to freed objects.
    for (Glissando* g : gl) {
        static_cast<Note*>(g->startElement())->removeSpannerFor(g);
        static_cast<Note*>(g->endElement())->removeSpannerBack(g);
        delete g;
    }
}

// ---------------------------------------------------------------------------
// trills
// ---------------------------------------------------------------------------

class MxmlNotationsTrills : public MxmlNotationsTest
{
protected:
    void SetUp() override
    {
        // The score is there to supply four chords. Trills are not added to it: each test enters
        // them in the two tables, with the chord where they start or stop as the key.
        MxmlNotationsTest::SetUp();
        const QString q = chordXml("quarter");
        ASSERT_TRUE(load(notationsDoc({ q + q + q + q })));
        c = crs();
    }

    // The wavy lines at cr, in their own notations element.
    void wavyLines(ExportMusicXml& exp, const ChordRest* cr)
    {
        Notations notations;
        Ornaments ornaments;
        exp.wavyLineStartStop(cr, notations, ornaments, trillStart, trillStop);
        ornaments.etag(exp.xml());
        notations.etag(exp.xml());
    }

    // The chords serve as keys of the tables below. The exporter reads the tables and takes out
    // what it has handled, so they change from call to call within a test.
    std::vector<ChordRest*> c;
    TrillHash trillStart;
    TrillHash trillStop;
};

QString wavyStart(int n)
{
    // A start has the trill sign in front of its wavy line; a stop has the line alone.
    return QString("<trill-mark/><wavy-line type=\"start\" number=\"%1\"/>").arg(n);
}

QString wavyStop(int n)
{
    return QString("<wavy-line type=\"stop\" number=\"%1\"/>").arg(n);
}

QString inOrnaments(const QString& s)
{
    return "<notations><ornaments>" + s + "</ornaments></notations>";
}

TEST_F(MxmlNotationsTrills, StartAndStopKeepTheirNumber)
{
    // The trills are declared before the exporter runs and outlive it, so the pointers in the
    // tables and in the exporter's slots stay valid.
    Trill t1(score.get());
    Trill t2(score.get());
    trillStart.insert(c[0], &t1);
    trillStart.insert(c[1], &t2);
    trillStop.insert(c[2], &t1);
    trillStop.insert(c[3], &t2);
    const QString out = written([&](ExportMusicXml& exp) {
        wavyLines(exp, c[0]);
        wavyLines(exp, c[1]);
        // Slots count from 0, so slot 1 is the trill written as number 2. After its stop the
        // answer is -1.
        EXPECT_EQ(exp.findTrill(&t2), 1);
        wavyLines(exp, c[2]);
        wavyLines(exp, c[3]);
        EXPECT_EQ(exp.findTrill(&t2), -1);
    });
    EXPECT_EQ(out, inOrnaments(wavyStart(1)) + inOrnaments(wavyStart(2)) + inOrnaments(wavyStop(1))
                       + inOrnaments(wavyStop(2)));
    // Every entry was taken out as it was written. One left over would mean a trill end that was
    // never reached.
    EXPECT_TRUE(trillStart.isEmpty() && trillStop.isEmpty());
}

TEST_F(MxmlNotationsTrills, TrillOnOneChordUsesOneNumberAndNoSlot)
{
    Trill t1(score.get());
    Trill t2(score.get());
    trillStart.insert(c[0], &t1);
    // The second trill starts and stops on the same chord while the first is open. It is written
    // with number 2 at both ends, inside one ornaments element, and afterwards holds no slot.
    trillStart.insert(c[1], &t2);
    trillStop.insert(c[1], &t2);
    const QString out = written([&](ExportMusicXml& exp) {
        wavyLines(exp, c[0]);
        wavyLines(exp, c[1]);
        EXPECT_EQ(exp.findTrill(&t2), -1);
    });
    EXPECT_EQ(out, inOrnaments(wavyStart(1)) + inOrnaments(wavyStart(2) + wavyStop(2)));
}

TEST_F(MxmlNotationsTrills, StopBeforeStartReservesTheNumber)
{
    Trill t1(score.get());
    // The stop is on the earlier chord and the start on the later one, which happens when the
    // voice with the end is written first.
    trillStop.insert(c[0], &t1);
    trillStart.insert(c[1], &t1);
    const QString out = written([&](ExportMusicXml& exp) {
        wavyLines(exp, c[0]);
        // Here the stop occupies slot 0 instead of freeing it, so the start that follows finds its
        // trill and uses number 1 too. The start then frees the slot.
        EXPECT_EQ(exp.findTrill(&t1), 0);
        wavyLines(exp, c[1]);
        EXPECT_EQ(exp.findTrill(&t1), -1);
    });
    EXPECT_EQ(out, inOrnaments(wavyStop(1)) + inOrnaments(wavyStart(1)));
}

TEST_F(MxmlNotationsTrills, SeventhOpenTrillIsNotWritten)
{
    std::vector<std::unique_ptr<Trill>> trills;
    for (int i = 0; i < 7; ++i) {
        trills.emplace_back(new Trill(score.get()));
    }
    QString expected;
    const QString out = written([&](ExportMusicXml& exp) {
        for (int i = 0; i < 6; ++i) {
            // Each trill is entered just before its call, which takes it out again. One chord can
            // therefore be the key for all six, and they start in a known order.
            trillStart.insert(c[0], trills[size_t(i)].get());
            wavyLines(exp, c[0]);
            expected += inOrnaments(wavyStart(i + 1));
        }
        // The seventh finds no slot and adds nothing to the output, but its entry is removed from
        // the table all the same.
        trillStart.insert(c[1], trills[6].get());
        wavyLines(exp, c[1]);
    });
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(trillStart.isEmpty());
}

// ---------------------------------------------------------------------------
// whole documents
// ---------------------------------------------------------------------------

QString slurXml(const QString& to)
{
    // The distance to the other end is relative and in whole notes: "1/2" lies two quarters ahead.
    // The matching end must name the same distance with a minus sign, "-1/2".
    return "<Spanner type=\"Slur\"><Slur></Slur><next><location><fractions>" + to
           + "</fractions></location></next></Spanner>";
}

QString slurEndXml(const QString& from)
{
    return "<Spanner type=\"Slur\"><prev><location><fractions>" + from
           + "</fractions></location></prev></Spanner>";
}

TEST_F(MxmlNotationsTest, NotationsInAWrittenDocument)
{
    // The glissando starts on the half note of the second measure, so half a whole note further on
    // is the first note of the third.
    const QString glissStart = "<Spanner type=\"Glissando\"><Glissando><subtype>1</subtype><text>gliss.</text>"
                               "</Glissando><next><location><fractions>1/2</fractions></location></next></Spanner>";
    const QString glissEnd
        = "<Spanner type=\"Glissando\"><prev><location><fractions>-1/2</fractions></location></prev></Spanner>";
    ASSERT_TRUE(load(notationsDoc(
        { "<Fermata><subtype>fermataShortAbove</subtype></Fermata>"
              + chordXml("quarter", 72, articXml("articStaccatoAbove") + articXml("articAccentAbove") + slurXml("1/2"))
              + chordXml("quarter", 72, "<Arpeggio><subtype>0</subtype></Arpeggio>" + articXml("ornamentMordent"))
              + chordXml("quarter", 74, slurEndXml("-1/2") + "<Tremolo><subtype>r32</subtype></Tremolo>")
              + chordXml("quarter", 72, articXml("stringsUpBow")),
          chordXml("quarter", 72, "<Tremolo><subtype>c8</subtype></Tremolo>") + chordXml("quarter", 76)
              + "<Chord><durationType>half</durationType><Note><pitch>72</pitch><tpc>14</tpc>" + glissStart
              + "</Note></Chord>",
          "<Chord><durationType>whole</durationType><Note><pitch>79</pitch><tpc>15</tpc>" + glissEnd
              + "</Note></Chord>",
          tupletXml(3, 2, "eighth") + chordXml("eighth") + chordXml("eighth") + chordXml("eighth") + "<endTuplet/>"
              + restXml("quarter") + chordXml("half") })));
    // a trill over the first two beats of the second measure
    const std::vector<ChordRest*> c = crs();
    // The measures hold 4, 3, 1 and 5 chords and rests. Indices 0 to 3 are the first measure, 4 to
    // 6 the second, 7 the third, 8 to 10 the triplet, 11 the rest and 12 the half.
    ASSERT_EQ(c.size(), 13u);
    Trill* trill = new Trill(score.get());
    trill->setTrack(0);
    trill->setTick(c[4]->tick());
    // The end tick is where the third chord of the measure begins, while the end element is the
    // second chord. The stop is therefore expected on note 5 and not on note 6.
    trill->setTick2(c[6]->tick());
    trill->setStartElement(c[4]);
    trill->setEndElement(c[5]);
    score->addSpanner(trill);
    score->doLayout();

    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), "");
    // Cuts the document at every note. The blank or bracket after the tag name keeps elements such
    // as notations from matching, and mid(1) drops what comes before the first note.
    const QStringList notes = xml.split(QRegularExpression("<note[ >]")).mid(1);
    ASSERT_EQ(notes.size(), 13);
    auto notationsOf = [&](int i) {
        const QString& n = notes[i];
        const int from = n.indexOf("<notations>");
        const int to = n.indexOf("</notations>");
        // The closing tag has 12 characters and is included in the cut. A note without notations
        // gives an empty string.
        return from < 0 || to < from ? QString() : CvTest::mxmlCompact(n.mid(from, to + 12 - from));
    };
    // The map is sorted by tick. The slur starts at the beginning of the score and the trill in
    // the second measure, so the first entry is the slur.
    const QString slurPlacement = static_cast<Slur*>(c[0]->score()->spannerMap().map().begin()->second)->up()
                                      ? "above"
                                      : "below";
    // One note with three kinds of marks shows their order: slur, then fermata, then the
    // articulations group.
    EXPECT_EQ(notationsOf(0), "<notations><slur type=\"start\" placement=\"" + slurPlacement
                                  + "\" number=\"1\"/><fermata type=\"upright\">angled</fermata>"
                                    "<articulations><staccato/><accent/></articulations></notations>");
    // The mordent and the arpeggio are looked for separately, so this check leaves open their
    // order and the attributes of the arpeggio.
    EXPECT_TRUE(notationsOf(1).contains("<ornaments><mordent/></ornaments>")) << qPrintable(notationsOf(1));
    EXPECT_TRUE(notationsOf(1).contains("<arpeggiate")) << qPrintable(notationsOf(1));
    EXPECT_EQ(notationsOf(2), "<notations><slur type=\"stop\" number=\"1\"/>"
                              "<ornaments><tremolo type=\"single\">3</tremolo></ornaments></notations>");
    EXPECT_EQ(notationsOf(3), "<notations><technical><up-bow/></technical></notations>");
    // The tremolo and the trill share one ornaments element. The eighth-note tremolo counts one
    // stroke, where the r32 on note 2 counts three.
    EXPECT_EQ(notationsOf(4), "<notations><ornaments><tremolo type=\"start\">1</tremolo><trill-mark/>"
                              "<wavy-line type=\"start\" number=\"1\"/></ornaments></notations>");
    EXPECT_EQ(notationsOf(5), "<notations><ornaments><tremolo type=\"stop\">1</tremolo>"
                              "<wavy-line type=\"stop\" number=\"1\"/></ornaments></notations>");
    EXPECT_EQ(notationsOf(6), "<notations><glissando line-type=\"wavy\" number=\"1\" type=\"start\">gliss."
                              "</glissando></notations>");
    // The stop lies in another measure than the start and still carries number 1, so the open
    // glissando is remembered across the barline.
    EXPECT_EQ(notationsOf(7), "<notations><glissando line-type=\"wavy\" number=\"1\" type=\"stop\"/></notations>");
    const QString bracket = c[8]->tuplet()->hasBracket() ? "yes" : "no";
    EXPECT_EQ(notationsOf(8), "<notations><tuplet type=\"start\" bracket=\"" + bracket + "\"/></notations>");
    EXPECT_EQ(notationsOf(9), "");
    EXPECT_EQ(notationsOf(10), "<notations><tuplet type=\"stop\"/></notations>");
}

}  // namespace tst_exportnotations
