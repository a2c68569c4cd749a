/*
 * Checks the MusicXML directions that ExportMusicXml and its free helper functions write for
 * dynamics, tempo texts, words, rehearsal marks, pedal symbols, markers, jumps and frame texts.
 * Most tests go the same way: a snippet of score XML is loaded into a one-measure score, the
 * element is found again by its type, the matching writer is called on it, and the output is
 * stripped of indentation and compared with a literal. Layout export is off by default to keep
 * positions out of those literals, and tests about positions or full documents turn it on
 * themselves. The last two tests check the result against the schema, first for a fragment with
 * all kinds together and then for an exported score.
 */
#include "mxmlexportfixture.h"
#include "mxmlwritercapture.h"

#include <functional>

#include <QRegularExpression>

#include "marks/dynamic.h"
#include "exportdirections.h"
#include "text/jump.h"
#include "text/marker.h"
#include "prefs/preferences.h"
#include "text/rehearsalmark.h"
#include "symbols/symbol.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "model/measure.h"
#include "model/segment.h"
#include "model/staff.h"
#include "text/tempotext.h"

using namespace Cv;

namespace tst_exportdirections {

// Writer output on one line, without the indentation (blanks inside texts
// stay) and without font families and sizes, which depend on the style (the
// text converter's tests check them).
QString compactXml(const QString& xml)
{
    QString s = xml;
    // Removes a line break together with the indentation after it; blanks without a line break
    // before them are kept, such as the one ending "Allegro ".
    s.replace(QRegularExpression("\n\\s*"), QString());
    // Weight and style stay in, because the tempo and rehearsal mark tests compare them.
    s.replace(QRegularExpression(" font-(family|size)=\"[^\"]*\""), QString());
    return s;
}

// The source is the inner XML of the element, without its own tag. The expected text is a part of
// the output, not all of it.
struct DirectionCase {
    const char* source;
    const char* expected;
};

// Positions are left out: the shared attribute writers' tests check them.
class ExportDirectionsTest : public CvTest::MxmlExportFixture
{
protected:
    // The base class is set up first, then the preference is overridden, so a test body starts
    // without layout export and may switch it on.
    void SetUp() override
    {
        MxmlExportFixture::SetUp();
        preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
    }
    // Undoes the override after every test, including those that turn layout export on or stop at
    // an ASSERT.
    void TearDown() override { preferences.setTemporaryPreference("export/musicXML/exportLayout", QVariant()); }

    // The voice of the one measure holds `voice` before a whole-measure rest.
    void loadVoice(const QString& voice, const QString& measure = QString())
    {
        // ASSERT_TRUE can only be used in a function returning void, so the helper gives no result
        // and a failed load counts as a failure of the test.
        ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ CvTest::mxmlRestMeasure(voice, QString(), measure) })));
    }

    // The first annotation or measure element of a type in the first measure.
    template <class T> const T* find(ElementType type)
    {
        Measure* m = score->firstMeasure();
        // Annotations are searched segment by segment before the measure's own elements, so the
        // first match in score order wins among the annotations.
        for (Segment* s = m->first(); s; s = s->next()) {
            for (Element* e : s->annotations()) {
                if (e->type() == type) {
                    // The cast is not checked at run time: T has to be the class that belongs to
                    // the type, or a base of it such as TextBase or Element.
                    return static_cast<const T*>(e);
                }
            }
        }
        // Markers and jumps are attached to the measure and not to a segment, so they are found
        // here.
        for (Element* e : m->el()) {
            if (e->type() == type) {
                return static_cast<const T*>(e);
            }
        }
        // ASSERT cannot be used in a function with a result, so the failure is recorded and null
        // is returned; callers have to test for it before using the element.
        ADD_FAILURE() << "no element of the type";
        return nullptr;
    }

    // The callback gets the exporter, and all that it writes in one call ends up in one string, so
    // state such as open attributes carries over between its writer calls.
    QString written(const std::function<void(ExportMusicXml&)>& write)
    {
        return compactXml(CvTest::mxmlWrittenBy(score.get(), write));
    }

    // Loads the snippet into the voice, finds the element and calls the writer for its type. Staff
    // 0 means that no staff element is written; a number above 0 appears as <staff>.
    QString writtenAnnotation(const QString& voice, ElementType type, int staff = 0)
    {
        loadVoice(voice);
        const Element* e = find<Element>(type);
        if (!e) {
            // Several tests expect an empty string, but a missing element cannot pass for one of
            // those, since find() has already recorded a failure.
            return QString();
        }
        return written([&](ExportMusicXml& exp) {
            switch (type) {
            case ElementType::DYNAMIC: exp.dynamic(static_cast<const Dynamic*>(e), staff); break;
            case ElementType::TEMPO: exp.tempoText(static_cast<const TempoText*>(e), staff); break;
            case ElementType::REHEARSAL_MARK: exp.rehearsal(static_cast<const RehearsalMark*>(e), staff); break;
            case ElementType::SYMBOL: exp.symbol(static_cast<const Symbol*>(e), staff); break;
            // Texts without a writer of their own, such as staff texts, go out as words.
            default: exp.words(static_cast<const TextBase*>(e), staff); break;
            }
        });
    }

    // The counterpart for elements that hang on the measure: the snippet goes into the measure
    // part of the XML, and the free functions write straight to the exporter's XML stream. A type
    // other than MARKER is treated as a jump.
    QString writtenMeasureElement(const QString& measure, ElementType type)
    {
        loadVoice(QString(), measure);
        const Element* e = find<Element>(type);
        if (!e) {
            return QString();
        }
        return written([&](ExportMusicXml& exp) {
            if (type == ElementType::MARKER) {
                writeMarker(exp.xml(), static_cast<const Marker*>(e));
            } else {
                writeJump(exp.xml(), static_cast<const Jump*>(e));
            }
        });
    }

    // An empty expectation means nothing is written.
    template <size_t N> void expectRepeatMarks(const char* tag, ElementType type, const DirectionCase (&cases)[N])
    {
        for (const DirectionCase& c : cases) {
            // The tag fills both places marked %1, so "Marker" wraps the source as
            // <Marker>...</Marker>.
            const QString out = writtenMeasureElement(QString("<%1>%2</%1>").arg(tag, c.source), type);
            if (*c.expected) {
                EXPECT_TRUE(out.contains(c.expected)) << c.source << "\n" << qPrintable(out);
            } else {
                // Here the whole output has to be empty, as a contains() check with an empty
                // string would always pass.
                EXPECT_EQ(out, "") << c.source;
            }
        }
    }
};

// Neighbouring dynamic symbols are joined before they are looked up: s, f and z give the element
// sfz, while s, f and f give sff, which MusicXML lacks, so it becomes other-dynamics. Ordinary
// letters are not taken as dynamics, even when they look like one: a typed "p" followed by the
// piano symbol gives other-dynamics "p" and then <p/>.
TEST_F(ExportDirectionsTest, DynamicsAreElementsWhereMusicXmlHasThemElseOtherDynamics)
{
    const DirectionCase cases[] = {
        { "<subtype>mf</subtype>", "<dynamics><mf/></dynamics>" },
        { "<subtype>sff</subtype>", "<dynamics><other-dynamics>sff</other-dynamics></dynamics>" },
        { "<subtype>other-dynamics</subtype><text>molto <sym>dynamicForte</sym></text>",
          "<dynamics><other-dynamics>molto </other-dynamics><f/></dynamics>" },
        { "<subtype>other-dynamics</subtype><text><sym>dynamicSforzando</sym><sym>dynamicForte</sym>"
          "<sym>dynamicForte</sym></text>",
          "<dynamics><other-dynamics>sff</other-dynamics></dynamics>" },
        { "<subtype>other-dynamics</subtype><text><sym>dynamicSforzando</sym><sym>dynamicForte</sym>"
          "<sym>dynamicZ</sym> sub.</text>",
          "<dynamics><sfz/><other-dynamics> sub.</other-dynamics></dynamics>" },
        { "<subtype>other-dynamics</subtype><text>p<sym>dynamicPiano</sym></text>",
          "<dynamics><other-dynamics>p</other-dynamics><p/></dynamics>" },
    };
    for (const DirectionCase& c : cases) {
        const QString out = writtenAnnotation(QString("<Dynamic>%1</Dynamic>").arg(c.source), ElementType::DYNAMIC);
        EXPECT_TRUE(out.contains(c.expected)) << c.source << "\n" << qPrintable(out);
    }
}

// MusicXML gives the sound value as a percentage of a forte velocity of 90: a velocity of 127
// gives 127 / 90 = 141.11 %, and the 88.89 of mf corresponds to a velocity of 80. The children
// come in schema order, with staff before sound.
TEST_F(ExportDirectionsTest, DynamicDirectionWithPlacementStaffAndSound)
{
    EXPECT_EQ(writtenAnnotation("<Dynamic><subtype>mf</subtype><placement>above</placement></Dynamic>",
                                ElementType::DYNAMIC, 2),
              "<direction placement=\"above\"><direction-type><dynamics><mf/></dynamics></direction-type>"
              "<staff>2</staff><sound dynamics=\"88.89\"/></direction>");
    EXPECT_TRUE(writtenAnnotation("<Dynamic><subtype>p</subtype><velocity>127</velocity></Dynamic>",
                                  ElementType::DYNAMIC)
                    .contains("<sound dynamics=\"141.11\"/>"));
    // A free text without a velocity has no loudness to report, so the sound element is left out.
    // The placement falls back to below.
    const QString other = writtenAnnotation("<Dynamic><subtype>other-dynamics</subtype><text>x</text></Dynamic>",
                                            ElementType::DYNAMIC);
    EXPECT_FALSE(other.contains("<sound")) << qPrintable(other);
    EXPECT_TRUE(other.startsWith("<direction placement=\"below\">")) << qPrintable(other);
}

// Tempo texts are bold in the default style.
TEST_F(ExportDirectionsTest, TempoTextsGiveMetronomeMarksAndWords)
{
    // The character that the quarter note symbol turns into when it is written as part of the
    // words instead of as a metronome mark.
    const QString quarter(QChar(0xECA5));
    // This character lies outside the basic plane and takes two UTF-16 units in a QString, so
    // cutting by units would shift the split between words and metronome by one.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    struct Case {
        QString source;
        QString expected;
    };
    // A metronome mark needs a note symbol, an equals sign and then a number or another note. A
    // leading "=", a missing right side or "fast" leaves everything as words. Brackets around the
    // mark move into the parentheses attribute, so "Allegro (" is written as "Allegro ". Within
    // one direction-type, later words elements name just the formatting that changes: after the
    // bold and italic "Lento" the blank resets the style and does not repeat the weight.
    const Case cases[] = {
        { "<sym>metNoteQuarterUp</sym> = 120",
          "<direction placement=\"above\"><direction-type><metronome parentheses=\"no\"><beat-unit>quarter</beat-unit>"
          "<per-minute>120</per-minute></metronome></direction-type><sound" },
        { "Allegro (<sym>metNoteQuarterUp</sym> = 120)",
          "<direction-type><words font-weight=\"bold\">Allegro </words></direction-type><direction-type>"
          "<metronome parentheses=\"yes\"><beat-unit>quarter</beat-unit><per-minute>120</per-minute>"
          "</metronome></direction-type><sound" },
        { "<sym>metNoteQuarterUp</sym> = <sym>metNote8thUp</sym>",
          "<metronome parentheses=\"no\"><beat-unit>quarter</beat-unit><beat-unit>eighth</beat-unit></metronome>" },
        { "<sym>metNoteQuarterUp</sym><sym>metAugmentationDot</sym> = 60",
          "<beat-unit>quarter</beat-unit><beat-unit-dot/><per-minute>60</per-minute>" },
        { "<sym>metNoteQuarterUp</sym>=88 <i>rit.</i>",
          "<per-minute>88</per-minute></metronome></direction-type><direction-type>"
          "<words font-weight=\"bold\"> </words><words font-style=\"italic\">rit.</words></direction-type><sound" },
        { "<i>Lento</i> <sym>metNoteHalfUp</sym> = 40",
          "<direction-type><words font-weight=\"bold\" font-style=\"italic\">Lento</words>"
          "<words font-style=\"normal\"> </words></direction-type><direction-type>"
          "<metronome parentheses=\"no\"><beat-unit>half</beat-unit>" },
        // the words are cut in characters, not UTF-16 units
        { clef + " <sym>metNoteQuarterUp</sym> = 72",
          "<direction-type><words font-weight=\"bold\">" + clef + " </words></direction-type><direction-type>"
          "<metronome parentheses=\"no\">" },
        { "Allegro", "<direction-type><words font-weight=\"bold\">Allegro</words></direction-type><sound" },
        { "= <sym>metNoteQuarterUp</sym> 120",
          "<direction-type><words font-weight=\"bold\">= </words><words font-weight=\"normal\">" + quarter
              + "</words><words font-weight=\"bold\"> 120</words></direction-type><sound" },
        { "<sym>metNoteQuarterUp</sym> =",
          "<direction-type><words>" + quarter + "</words><words font-weight=\"bold\"> =</words></direction-type>" },
        { "<sym>metNoteQuarterUp</sym> = fast",
          "<direction-type><words>" + quarter + "</words><words font-weight=\"bold\"> = fast</words>" },
    };
    for (const Case& c : cases) {
        const QString voice =
            QString("<Tempo><tempo>2</tempo><followText>0</followText><text>%1</text></Tempo>").arg(c.source);
        const QString out = writtenAnnotation(voice, ElementType::TEMPO);
        // Many expectations end with an open "<sound", which shows that the sound follows the last
        // direction-type; its value is left to the next test.
        EXPECT_TRUE(out.contains(c.expected)) << qPrintable(c.source) << "\n" << qPrintable(out);
    }
}

// The score stores beats per second and the sound element wants beats per minute, so the value is
// multiplied by 60 and rounded: 1.5416666 * 60 = 92.499996 is written as 92.5, and 0.33333 * 60 =
// 19.9998 as 20.
TEST_F(ExportDirectionsTest, TempoDirectionCarriesTheTempoInBeatsPerMinute)
{
    struct Case {
        const char* tempo;
        const char* sound;
    };
    for (const Case& c : { Case{ "2", "<sound tempo=\"120\"/>" }, Case{ "1.5416666", "<sound tempo=\"92.5\"/>" },
                           Case{ "0.33333", "<sound tempo=\"20\"/>" } }) {
        const QString voice = QString("<Tempo><tempo>%1</tempo><followText>0</followText>"
                                      "<placement>below</placement><text>Adagio</text></Tempo>")
                                  .arg(c.tempo);
        const QString out = writtenAnnotation(voice, ElementType::TEMPO, 1);
        EXPECT_EQ(out, QString("<direction placement=\"below\"><direction-type><words font-weight=\"bold\">Adagio</words>"
                               "</direction-type><staff>1</staff>%1</direction>")
                           .arg(c.sound))
            << c.tempo;
    }
}

TEST_F(ExportDirectionsTest, WordsWithFramesAndEmptyTexts)
{
    EXPECT_EQ(writtenAnnotation("<StaffText><placement>above</placement><text>dolce</text></StaffText>",
                                ElementType::STAFF_TEXT, 2),
              "<direction placement=\"above\"><direction-type><words>dolce</words></direction-type>"
              "<staff>2</staff></direction>");
    // The frame type decides the enclosure: 1 gives a rectangle and 2 a circle; without a frame
    // the attribute is missing.
    EXPECT_TRUE(writtenAnnotation("<StaffText><frameType>1</frameType><text>a</text></StaffText>",
                                  ElementType::STAFF_TEXT)
                    .contains("<words enclosure=\"rectangle\">a</words>"));
    EXPECT_TRUE(writtenAnnotation("<StaffText><frameType>2</frameType><text>a</text></StaffText>",
                                  ElementType::STAFF_TEXT)
                    .contains("<words enclosure=\"circle\">a</words>"));
    // An empty text gives no output at all, not a direction with empty words, which would say
    // nothing to a reader of the file.
    EXPECT_EQ(writtenAnnotation("<StaffText><text></text></StaffText>", ElementType::STAFF_TEXT), "");
    // a metronome mark in a staff text has no sound tempo
    const QString met = writtenAnnotation("<StaffText><text><sym>metNoteQuarterUp</sym> = 60</text></StaffText>",
                                          ElementType::STAFF_TEXT);
    EXPECT_TRUE(met.contains("<per-minute>60</per-minute>")) << qPrintable(met);
    EXPECT_FALSE(met.contains("<sound")) << qPrintable(met);
}

TEST_F(ExportDirectionsTest, TextsInTheStaffTextFontCarryNoFontAttributes)
{
    loadVoice("<StaffText><text>dolce <font size=\"14\"/>forte</text></StaffText>");
    const TextBase* text = find<TextBase>(ElementType::STAFF_TEXT);
    ASSERT_TRUE(text);
    // Uses mxmlCompact directly, because written() would strip the very font attributes that are
    // checked here. The first words element has none, as its font is that of the staff text style;
    // the second names the size 14 since it differs.
    const QString out =
        CvTest::mxmlCompact(CvTest::mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) { exp.words(text, 0); }));
    EXPECT_TRUE(out.contains("<direction-type><words>dolce </words><words font-size=\"14\">forte</words>"))
        << qPrintable(out);
}

// MusicXML assumes a frame around a rehearsal mark, so it is the missing frame that has to be
// stated, with enclosure "none", while the framed mark is written without the attribute. This is
// the reverse of the words element.
TEST_F(ExportDirectionsTest, RehearsalMarksWithAndWithoutFrame)
{
    EXPECT_EQ(writtenAnnotation("<RehearsalMark><frameType>0</frameType><placement>above</placement>"
                                "<text>A</text></RehearsalMark>",
                                ElementType::REHEARSAL_MARK),
              "<direction placement=\"above\"><direction-type><rehearsal enclosure=\"none\" font-weight=\"bold\">A</rehearsal>"
              "</direction-type></direction>");
    EXPECT_TRUE(writtenAnnotation("<RehearsalMark><frameType>1</frameType><text>B</text></RehearsalMark>",
                                  ElementType::REHEARSAL_MARK)
                    .contains("<rehearsal font-weight=\"bold\">B</rehearsal>"));
    EXPECT_EQ(writtenAnnotation("<RehearsalMark><text></text></RehearsalMark>", ElementType::REHEARSAL_MARK), "");
}

// The two pedal symbols become the start and stop of a pedal element. Another symbol, such as a
// clef, has no direction to stand for and writes nothing.
TEST_F(ExportDirectionsTest, KeyboardPedalSymbolsOnly)
{
    EXPECT_TRUE(writtenAnnotation("<Symbol><name>keyboardPedalPed</name></Symbol>", ElementType::SYMBOL, 1)
                    .contains("<direction-type><pedal type=\"start\"/></direction-type><staff>1</staff></direction>"));
    EXPECT_TRUE(writtenAnnotation("<Symbol><name>keyboardPedalUp</name></Symbol>", ElementType::SYMBOL)
                    .contains("<pedal type=\"stop\"/>"));
    EXPECT_EQ(writtenAnnotation("<Symbol><name>gClef</name></Symbol>", ElementType::SYMBOL), "");
}

// The label decides both the visible part and the sound attribute. Note the two close labels:
// "codab" is the place of the coda and gives the sign, whereas "coda" is the instruction to go
// there and gives words with tocoda. A "codetta" has no counterpart and writes nothing.
TEST_F(ExportDirectionsTest, MarkersAsRepeatMarks)
{
    const DirectionCase cases[] = {
        { "<label>segno</label><placement>above</placement>",
          "<direction placement=\"above\"><direction-type><segno/></direction-type><sound segno=\"segno\"/>"
          "</direction>" },
        { "<label>codab</label>", "<coda/></direction-type><sound coda=\"coda\"/>" },
        { "<label>fine</label><text>Fine</text>",
          "<direction-type><words>Fine</words></direction-type><sound fine=\"yes\"/>" },
        { "<label>coda</label><text>To Coda</text>",
          "<words>To Coda</words></direction-type><sound tocoda=\"coda\"/>" },
        { "<label>codetta</label>", "" },
    };
    expectRepeatMarks("Marker", ElementType::MARKER, cases);
}

// An empty label still has to give a usable target, so "1" takes its place. A label with a
// quotation mark must be escaped, as it ends up inside an attribute.
TEST_F(ExportDirectionsTest, MarkerLabelsAsSoundValues)
{
    loadVoice(QString());
    struct Case {
        Marker::Type type;
        const char* label;
        const char* sound;
    };
    const Case cases[] = {
        { Marker::Type::SEGNO, "", "<sound segno=\"1\"/>" },
        { Marker::Type::CODA, "", "<sound coda=\"1\"/>" },
        { Marker::Type::TOCODA, "", "<sound tocoda=\"1\"/>" },
        { Marker::Type::TOCODA, "a\"b", "<sound tocoda=\"a&quot;b\"/>" },
    };
    for (const Case& c : cases) {
        // Built on the stack and never added to the measure: writeMarker needs just the type and
        // the label, and the marker is gone after each round.
        Marker m(score.get());
        m.setMarkerType(c.type);
        m.setLabel(c.label);
        const QString out = written([&](ExportMusicXml& exp) { writeMarker(exp.xml(), &m); });
        EXPECT_TRUE(out.contains(c.sound)) << c.label << "\n" << qPrintable(out);
    }
}

// jumpTo chooses the sound: "start" gives dacapo and "segno" gives dalsegno with the label as its
// value. The expected words agree with jumpTo and playUntil even where the text does not: an empty
// text comes out as "D.S. al Fine", and "Dal Segno" with bold markup as a plain "D.S.". Targets
// that fit no known jump, as in the last case, write nothing.
TEST_F(ExportDirectionsTest, JumpsAsRepeatMarks)
{
    const DirectionCase cases[] = {
        { "<text>D.C.</text><jumpTo>start</jumpTo><playUntil>end</playUntil>",
          "<words>D.C.</words></direction-type><sound dacapo=\"yes\"/>" },
        { "<text>D.C. al Fine</text><jumpTo>start</jumpTo><playUntil>fine</playUntil>",
          "<direction placement=\"above\"><direction-type><words>D.C. al Fine</words></direction-type>"
          "<sound dacapo=\"yes\"/></direction>" },
        { "<text>D.S. al Coda</text><jumpTo>segno</jumpTo><playUntil>coda</playUntil><continueAt>codab</continueAt>",
          "<words>D.S. al Coda</words></direction-type><sound dalsegno=\"segno\"/>" },
        { "<text></text><jumpTo>segno</jumpTo><playUntil>fine</playUntil>",
          "<words>D.S. al Fine</words></direction-type><sound dalsegno=\"segno\"/>" },
        { "<text>Dal <b>Segno</b></text><jumpTo>segno</jumpTo><playUntil>end</playUntil>",
          "<words>D.S.</words></direction-type><sound dalsegno=\"segno\"/>" },
        { "<text>Go</text><jumpTo>here</jumpTo><playUntil>there</playUntil>", "" },
    };
    expectRepeatMarks("Jump", ElementType::JUMP, cases);
}

TEST_F(ExportDirectionsTest, OffsetsAreWrittenInDivisionsFromTheCurrentTick)
{
    // The quarter rest in front puts the dynamic and the text one quarter after the measure start,
    // while the writer, which has written no notes yet, still stands at the start.
    loadVoice("<Rest><durationType>quarter</durationType><duration>1/4</duration></Rest>"
              "<Dynamic><subtype>p</subtype></Dynamic><StaffText><text>t</text></StaffText>"
              "<Rest><durationType>half</durationType><duration>1/2</duration></Rest>"
              "<Rest><durationType>quarter</durationType><duration>1/4</duration></Rest>");
    const Dynamic* dyn = find<Dynamic>(ElementType::DYNAMIC);
    const TextBase* text = find<TextBase>(ElementType::STAFF_TEXT);
    ASSERT_TRUE(dyn && text);
    // The divisions are known to the exporter alone, so the callback copies them out for the
    // expectation. They count the units in a quarter, which makes the offset of one quarter equal
    // to that number.
    int divisions = 1;
    const QString out = written([&](ExportMusicXml& exp) {
        divisions = exp.divisions();
        exp.dynamic(dyn, 0);
        exp.words(text, 0);
    });
    const QString offset = QString("<offset>%1</offset>").arg(divisions);
    // The offset has to come right after the direction-type and before the sound. The text has no
    // sound, so in its case the direction closes directly after the offset.
    EXPECT_TRUE(out.contains("</direction-type>" + offset + "<sound")) << qPrintable(out);
    EXPECT_TRUE(out.contains("</direction-type>" + offset + "</direction>")) << qPrintable(out);
}

// The distance t1 - t2 is a fraction of a whole note, so it is multiplied by 4 * divisions and cut
// off. 3/8 - 1/5 = 7/40, times 28 gives 4.9 and thus 4; -1/8 times 12 gives -1.5 and thus -1,
// where rounding down would give -2. The last case, 1/7 times 28, is exactly 4 and must not drop
// to 3.
TEST(ExportDirectionsSupport, TickDeltaIsTruncatedTowardZero)
{
    struct Case {
        Fraction t1, t2;
        int divisions, expected;
    };
    const Case cases[] = {
        { Fraction(1, 4), Fraction(0, 1), 1, 1 },     { Fraction(1, 4), Fraction(0, 1), 3, 3 },
        { Fraction(1, 2), Fraction(1, 4), 480, 480 }, { Fraction(0, 1), Fraction(1, 8), 3, -1 },
        { Fraction(1, 7), Fraction(0, 1), 480, 274 }, { Fraction(3, 8), Fraction(1, 5), 7, 4 },
        { Fraction(1, 7), Fraction(0, 1), 7, 4 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tickDeltaInDivisions(c.t1, c.t2, c.divisions), c.expected) << c.t1.toString().toStdString();
    }
}

TEST_F(ExportDirectionsTest, DirectionsOpenAndCloseAroundPendingAttributes)
{
    loadVoice("<Dynamic><subtype>p</subtype></Dynamic>");
    const Dynamic* laidOut = find<Dynamic>(ElementType::DYNAMIC);
    // Has a placement but belongs to no segment; the expectation shows that its direction then
    // gets no placement attribute, just like the one opened with null.
    Dynamic loose(score.get());
    loose.setPlacement(Placement::ABOVE);
    const QString out = written([&](ExportMusicXml& exp) {
        // Leaves an attributes element open. The first openDirection has to close it, which is why
        // the expected text begins with an empty attributes pair.
        exp.attributes().doAttr(exp.xml(), true);
        openDirection(exp.xml(), exp.attributes(), nullptr);
        closeDirection(exp.xml(), 0);
        openDirection(exp.xml(), exp.attributes(), &loose);
        closeDirection(exp.xml(), 3);
        openDirection(exp.xml(), exp.attributes(), laidOut);
        // Staff 0 leaves the staff element out, as opposed to the 3 above.
        closeDirection(exp.xml(), 0);
    });
    EXPECT_EQ(out, "<attributes></attributes><direction></direction><direction><staff>3</staff></direction>"
                   "<direction placement=\"below\"></direction>");
}

TEST_F(ExportDirectionsTest, FrameTextsArePlacedByTheirPositionAndAlignedAtTheTop)
{
    loadVoice(QString());
    // The frame is built on the stack and is not part of the score; its text belongs to it, so the
    // box has to outlive the writer calls.
    TBox box(score.get());
    Text& text = *box.text();
    text.setXmlText("Finale");
    text.setFrameType(2);
    // The text is changed before the layout, so that the layout works on the final content and
    // frame.
    box.layout();
    const QString out = written([&](ExportMusicXml& exp) {
        // The placement follows the sign of the y position, which grows downwards in the score:
        // -20 lies above the staff and 20 below it.
        exp.tboxTextAsWords(box.text(), 0, QPointF(3.0, -20.0));
        exp.tboxTextAsWords(box.text(), 2, QPointF(3.0, 20.0));
    });
    EXPECT_EQ(out, "<direction placement=\"above\"><direction-type><words enclosure=\"circle\" valign=\"top\">Finale"
                   "</words></direction-type></direction><direction placement=\"below\"><direction-type>"
                   "<words enclosure=\"circle\" valign=\"top\">Finale</words></direction-type><staff>2</staff>"
                   "</direction>");

    preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    const double sp = box.text()->spatium();
    const QString placed = written([&](ExportMusicXml& exp) {
        // Positions in staff spaces turn into tenths, 10 to a space, and y changes its sign
        // because MusicXML counts upwards: (2, -4) gives default-x 20 and default-y 40, and a y of
        // 3 gives -30. Using the text's own spatium keeps these numbers independent of the staff
        // size.
        exp.tboxTextAsWords(box.text(), 0, QPointF(2.0 * sp, -4.0 * sp));
        // An x of 0.005 spaces is 0.05 tenths, which counts as zero, so no default-x is expected
        // for it.
        exp.tboxTextAsWords(box.text(), 0, QPointF(0.005 * sp, 3.0 * sp));
    });
    EXPECT_TRUE(placed.contains("<words enclosure=\"circle\" default-x=\"20.00\" default-y=\"40.00\" valign=\"top\">"))
        << qPrintable(placed);
    EXPECT_TRUE(placed.contains("<words enclosure=\"circle\" default-y=\"-30.00\" valign=\"top\">"))
        << qPrintable(placed);
}

TEST_F(ExportDirectionsTest, EveryKindOfDirectionIsValidMusicXml)
{
    // With layout export on, the position attributes are checked against the schema too.
    preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    loadVoice("<Dynamic><subtype>other-dynamics</subtype><text>molto <sym>dynamicForte</sym></text></Dynamic>"
              "<Dynamic><subtype>sfz</subtype></Dynamic>"
              "<Tempo><tempo>2</tempo><followText>0</followText>"
              "<text><i>Allegro</i> (<sym>metNoteQuarterUp</sym> = <sym>metNote8thUp</sym>) rit.</text></Tempo>"
              "<StaffText><frameType>2</frameType><text>dolce &amp; <b>f</b></text></StaffText>"
              "<RehearsalMark><frameType>0</frameType><text>A</text></RehearsalMark>"
              "<Symbol><name>keyboardPedalPed</name></Symbol>",
              "<Marker><label>segno</label></Marker><Marker><label>fine</label></Marker>"
              "<Jump><text>D.S. al Fine</text><jumpTo>segno</jumpTo><playUntil>fine</playUntil></Jump>");
    TBox box(score.get());
    box.text()->setXmlText("Notes <i>on</i> the piece");
    box.text()->setFrameType(1);
    box.layout();
    int count = 0;
    const Measure* m = score->firstMeasure();
    // One exporter writes everything in sequence, so the validation also covers how the directions
    // follow one another.
    const QString music = CvTest::mxmlWrittenBy(score.get(), [&](ExportMusicXml& exp) {
        for (const Segment* s = m->first(); s; s = s->next()) {
            for (const Element* e : s->annotations()) {
                ++count;
                switch (e->type()) {
                case ElementType::DYNAMIC: exp.dynamic(static_cast<const Dynamic*>(e), 1); break;
                case ElementType::TEMPO: exp.tempoText(static_cast<const TempoText*>(e), 1); break;
                case ElementType::REHEARSAL_MARK: exp.rehearsal(static_cast<const RehearsalMark*>(e), 1); break;
                case ElementType::SYMBOL: exp.symbol(static_cast<const Symbol*>(e), 1); break;
                default: exp.words(static_cast<const TextBase*>(e), 1); break;
                }
            }
        }
        for (const Element* e : m->el()) {
            ++count;
            if (e->type() == ElementType::MARKER) {
                writeMarker(exp.xml(), static_cast<const Marker*>(e));
            } else if (e->type() == ElementType::JUMP) {
                writeJump(exp.xml(), static_cast<const Jump*>(e));
            }
        }
        exp.tboxTextAsWords(box.text(), 1, QPointF(0.0, -10.0));
    });
    // Six annotations (two dynamics, a tempo, a staff text, a rehearsal mark and a symbol) plus
    // two markers and a jump. This guards the test itself: an element lost while loading would
    // otherwise go unnoticed.
    EXPECT_EQ(count, 9);
    // The nine elements and the frame text give ten directions. The bracket or blank in the
    // pattern keeps <direction-type> from being counted.
    EXPECT_EQ(music.count(QRegularExpression("<direction[ >]")), 10);
    // The fragment is no document by itself, so it is wrapped in a minimal one before validation.
    EXPECT_EQ(schemaErrors(CvTest::mxmlMeasureDocument(music)), "") << qPrintable(music);
}

TEST_F(ExportDirectionsTest, ScoreExportWritesValidDirectionsInTheirMeasures)
{
    preferences.setTemporaryPreference("export/musicXML/exportLayout", true);
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc(
        { CvTest::mxmlRestMeasure("<Tempo><tempo>1.5</tempo><followText>0</followText>"
                                  "<text><sym>metNoteQuarterUp</sym> = 90</text></Tempo>"
                                  "<Dynamic><subtype>p</subtype></Dynamic>"
                                  "<RehearsalMark><text>A</text></RehearsalMark>",
                                  QString(), "<Marker><label>segno</label></Marker>")
          + CvTest::mxmlRestMeasure("<StaffText><text>dolce</text></StaffText>", QString(),
                                    "<Jump><text>D.S. al Fine</text><jumpTo>segno</jumpTo>"
                                    "<playUntil>fine</playUntil></Jump>") })));
    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), "");
    // The first piece is what precedes the first measure, so two measures give three pieces and
    // the index equals the measure number.
    const QStringList measures = CvTest::mxmlCompact(xml).split("<measure ");
    ASSERT_EQ(measures.size(), 3);
    const QString& m1 = measures.at(1);
    // Some of these parts are cut short at a point where attributes may stand, as layout export is
    // on. The tempo of 1.5 beats per second appears as 90 in the sound.
    for (const char* part : { "<segno", "<sound segno=\"segno\"/>", "<per-minute>90</per-minute>",
                              "<sound tempo=\"90\"/>", "<p/>", ">A</rehearsal>" }) {
        EXPECT_TRUE(m1.contains(part)) << part << "\n" << qPrintable(m1);
    }
    // The marker belongs to the start of its measure and has to come before the annotations.
    EXPECT_LT(m1.indexOf("<segno"), m1.indexOf("<metronome"));
    const QString& m2 = measures.at(2);
    // The staff text stands at the measure start and so directly precedes the note; the pattern
    // allows for whatever attributes the words carry.
    EXPECT_TRUE(m2.contains(QRegularExpression("<direction placement=\"above\"><direction-type><words[^>]*>dolce</words>"
                                               "</direction-type></direction><note>")))
        << qPrintable(m2);
    // The jump takes effect when the measure has been played, so its direction has to follow the
    // last note.
    EXPECT_TRUE(m2.contains(QRegularExpression("</note><direction placement=\"above\"><direction-type><words[^>]*>"
                                               "D.S. al Fine</words></direction-type><sound dalsegno=\"segno\"/>"
                                               "</direction>")))
        << qPrintable(m2);
}

}  // namespace tst_exportdirections
