// The time-signature file form: what is written, what reading makes of it,
// files of older versions, and a 3/4 through a whole score file.

#include <functional>

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "libcanzo/roundtrip.h"
#include "model/scorefileerror.h"
#include "libcanzo/scorefixture.h"
#include "signatures/sigevent.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"

namespace tst_timesigio {

using namespace Cv;
using CvTest::readElement;
using CvTest::writeElement;

// Fixture for reading and writing single time signatures. The score counts as input too, because
// tests set its file version or program version before calling read().
class TimeSigIO : public CvTest::ScoreFixture
{
protected:
    // Reads a document into a new time signature that the caller owns. Since each call starts from
    // a fresh object, a tag missing from the document shows up as the default value.
    std::unique_ptr<TimeSig> read(const QString& doc)
    {
        std::unique_ptr<TimeSig> ts(new TimeSig(score.get()));
        readElement(*ts, doc);
        return ts;
    }
};

TEST_F(TimeSigIO, WritesOnlyTheSignatureForAPlainOne)
{
    TimeSig ts(score.get());
    ts.setSig(Fraction(3, 4));
    // Compares the complete text, so any optional value written at its default breaks the test.
    // The indented closing tag is part of the expected form.
    EXPECT_EQ(writeElement(ts).toStdString(),
              "<TimeSig>\n  <sigN>3</sigN>\n  <sigD>4</sigD>\n  </TimeSig>\n");
}

// Everything that is stored comes back and is written the same way again.
TEST_F(TimeSigIO, RoundTrip)
{
    // One stored feature: set() applies it to a fresh time signature, and the needle proves that
    // it reached the file. Without the needle a setter with no effect would pass, since defaults
    // would be compared with defaults.
    struct Case {
        const char* name;
        std::function<void(TimeSig&)> set;
        const char* needle;  // a piece of the first document
    };
    const Case cases[] = {
        { "plain", [](TimeSig& t) { t.setSig(Fraction(3, 4)); }, "<sigN>3</sigN>" },
        { "common time", [](TimeSig& t) { t.setSig(Fraction(4, 4), TimeSigType::FOUR_FOUR); },
          "<subtype>1</subtype>" },
        { "cut triple", [](TimeSig& t) { t.setSig(Fraction(9, 8), TimeSigType::CUT_TRIPLE); },
          "<subtype>4</subtype>" },
        { "local stretch", [](TimeSig& t) { t.setSig(Fraction(6, 8)); t.setStretch(Fraction(3, 2)); },
          "<stretchN>3</stretchN>" },
        { "custom texts", [](TimeSig& t) {
              // The signature is set first and stays of the normal type, because a signature shown
              // as a symbol takes no texts.
              t.setSig(Fraction(5, 8));
              t.setNumeratorString("3+2");
              t.setDenominatorString("8");
          }, "<textN>3+2</textN>" },
        { "groups", [](TimeSig& t) {
              t.setSig(Fraction(7, 8));
              t.setGroups(Groups { { 4, 0x111 }, { 8, 0x212 } });
          }, "<Groups>" },
        { "no courtesy", [](TimeSig& t) { t.setShowCourtesySig(false); }, "<showCourtesySig>0</showCourtesySig>" },
        { "own scale", [](TimeSig& t) {
              // The value alone is not enough: a scale that follows the style is not written, so
              // the property is also marked as no longer styled.
              t.setProperty(Pid::SCALE, QSizeF(1.5, 0.5));
              t.setPropertyFlags(Pid::SCALE, PropertyFlags::UNSTYLED);
          }, "scale" },
        { "track and colour", [](TimeSig& t) { t.setTrack(4); t.setColor(Qt::red); }, "<track>4</track>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeSig ts(score.get());
        c.set(ts);
        const QString doc = writeElement(ts);
        EXPECT_TRUE(doc.contains(c.needle)) << qPrintable(doc);

        std::unique_ptr<TimeSig> back = read(doc);
        // Numerator and denominator are compared separately, so a signature reduced on the way,
        // such as 6/8 turned into 3/4, is noticed however Fraction compares values.
        EXPECT_EQ(back->sig().numerator(), ts.sig().numerator());
        EXPECT_EQ(back->sig().denominator(), ts.sig().denominator());
        EXPECT_EQ(back->stretch(), ts.stretch());
        EXPECT_EQ(back->timeSigType(), ts.timeSigType());
        EXPECT_EQ(back->numeratorString(), ts.numeratorString());
        EXPECT_EQ(back->denominatorString(), ts.denominatorString());
        EXPECT_EQ(back->groups(), ts.groups());
        EXPECT_EQ(back->showCourtesySig(), ts.showCourtesySig());
        EXPECT_EQ(back->scale(), ts.scale());
        EXPECT_EQ(back->track(), ts.track());
        EXPECT_EQ(back->color(), ts.color());
        // Writing the copy must give the same text again. This also covers stored values that have
        // no check of their own above.
        EXPECT_EQ(writeElement(*back).toStdString(), doc.toStdString());
    }
}

TEST_F(TimeSigIO, ReadsKnownDocuments)
{
    struct Case {
        const char* doc;
        Fraction sig;        // compared term by term
        Fraction stretch;
        TimeSigType type;
        const char* textN;
        const char* textD;
        bool courtesy;
    };
    // Signature terms stay as written, so 2/2 and 6/8 are not reduced, while the stretch is: 2/2
    // becomes 1/1, and 6/-4 becomes -3/2 with the sign moved to the numerator. A stretch of 0/0
    // counts as no stretch, 1/1. The order of the tags makes no difference, and the old form sums
    // 3 and 2 to give 5/8.
    const Case cases[] = {
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>", { 3, 4 }, { 1, 1 }, TimeSigType::NORMAL, "", "", true },
        { "<TimeSig><sigD>8</sigD><sigN>6</sigN></TimeSig>", { 6, 8 }, { 1, 1 }, TimeSigType::NORMAL, "", "", true },
        { "<TimeSig><sigN>2</sigN><sigD>2</sigD><stretchN>2</stretchN><stretchD>2</stretchD></TimeSig>",
          { 2, 2 }, { 1, 1 }, TimeSigType::NORMAL, "", "", true },
        { "<TimeSig><sigN>6</sigN><sigD>8</sigD><stretchN>6</stretchN><stretchD>-4</stretchD></TimeSig>",
          { 6, 8 }, { -3, 2 }, TimeSigType::NORMAL, "", "", true },
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD><stretchN>0</stretchN><stretchD>0</stretchD></TimeSig>",
          { 3, 4 }, { 1, 1 }, TimeSigType::NORMAL, "", "", true },
        // the texts of a symbol are dropped
        { "<TimeSig><subtype>2</subtype><sigN>2</sigN><sigD>2</sigD><textN>5</textN><textD>4</textD></TimeSig>",
          { 2, 2 }, { 1, 1 }, TimeSigType::ALLA_BREVE, "", "", true },
        { "<TimeSig><sigN>5</sigN><sigD>8</sigD><textN>3+2</textN><textD>8</textD></TimeSig>",
          { 5, 8 }, { 1, 1 }, TimeSigType::NORMAL, "3+2", "8", true },
        { "<TimeSig><sigN>3</sigN><sigD>4</sigD><showCourtesySig>0</showCourtesySig></TimeSig>",
          { 3, 4 }, { 1, 1 }, TimeSigType::NORMAL, "", "", false },
        // the oldest form adds the numerators up over one denominator
        { "<TimeSig><den>8</den><nom1>3</nom1><nom2>2</nom2></TimeSig>", { 5, 8 }, { 1, 1 }, TimeSigType::NORMAL,
          "", "", true },
        // unknown tags are skipped
        { "<TimeSig><sigN>3</sigN><bogus><x/></bogus><sigD>4</sigD></TimeSig>", { 3, 4 }, { 1, 1 },
          TimeSigType::NORMAL, "", "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::unique_ptr<TimeSig> ts = read(c.doc);
        EXPECT_EQ(ts->sig().numerator(), c.sig.numerator());
        EXPECT_EQ(ts->sig().denominator(), c.sig.denominator());
        EXPECT_EQ(ts->stretch().numerator(), c.stretch.numerator());
        EXPECT_EQ(ts->stretch().denominator(), c.stretch.denominator());
        EXPECT_EQ(ts->timeSigType(), c.type);
        EXPECT_EQ(ts->numeratorString(), c.textN);
        EXPECT_EQ(ts->denominatorString(), c.textD);
        EXPECT_EQ(ts->showCourtesySig(), c.courtesy);
    }
}

// Terms no score has stop the reading with an error naming them.
TEST_F(TimeSigIO, OutOfBoundsTermsAreRefused)
{
    // Numerators from 1 to 128 are accepted; denominators may not exceed 128 either, and 6 is
    // refused although it lies between the limits. In the last row the two numerators are added
    // without wrapping round: the message shows 4294967294, which does not fit into 32 signed
    // bits.
    const struct {
        const char* doc;
        const char* error;
    } cases[] = {
        { "<TimeSig><sigN>3</sigN><sigD>-4</sigD></TimeSig>", "TimeSig sigD -4 at line 1" },
        { "<TimeSig><sigN>1000000000</sigN><sigD>4</sigD></TimeSig>", "TimeSig sigN 1000000000 at line 1" },
        { "<TimeSig><sigN>0</sigN><sigD>4</sigD></TimeSig>", "TimeSig sigN 0 at line 1" },
        { "<TimeSig><sigN>3</sigN><sigD>0</sigD></TimeSig>", "TimeSig sigD 0 at line 1" },
        { "<TimeSig><sigN>129</sigN><sigD>4</sigD></TimeSig>", "TimeSig sigN 129 at line 1" },
        { "<TimeSig><sigN>3</sigN><sigD>-2147483648</sigD></TimeSig>", "TimeSig sigD -2147483648 at line 1" },
        { "<TimeSig><sigN>3</sigN><sigD>6</sigD></TimeSig>", "TimeSig sigD 6 at line 1" },
        { "<TimeSig><sigN>3</sigN><sigD>256</sigD></TimeSig>", "TimeSig sigD 256 at line 1" },
        { "<TimeSig><nom1>3</nom1><den>-4</den></TimeSig>", "TimeSig den -4 at line 1" },
        { "<TimeSig><nom1>2147483647</nom1><nom2>2147483647</nom2><den>4</den></TimeSig>",
          "TimeSig nom 4294967294 at line 1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        // The reader is made here instead of through read(), because the refusal and its message
        // are kept in the reader and have to be inspected afterwards.
        XmlReader e(QByteArray(c.doc));
        e.readNextStartElement();
        TimeSig ts(score.get());
        ts.read(e);
        EXPECT_TRUE(e.refused());
        // Only the beginning is compared, which leaves open what follows the line number in the
        // message.
        EXPECT_TRUE(e.errorString().startsWith(c.error)) << qPrintable(e.errorString());
    }
    // 128/128 is the largest signature read
    std::unique_ptr<TimeSig> ts = read("<TimeSig><sigN>128</sigN><sigD>128</sigD></TimeSig>");
    EXPECT_EQ(ts->sig(), Fraction(128, 128));
}

TEST_F(TimeSigIO, ReadsGroupsAndScale)
{
    std::unique_ptr<TimeSig> ts = read("<TimeSig><sigN>7</sigN><sigD>8</sigD>"
                                       "<Groups><Node pos=\"4\" action=\"273\"/><Node pos=\"8\" action=\"1\"/></Groups>"
                                       "<scale w=\"2\" h=\"1.5\"/></TimeSig>");
    // The file holds actions as decimal numbers: 273 is the 0x111 used in the round trip. The
    // extra parentheses keep the commas inside the braces from being taken as separators of macro
    // arguments.
    EXPECT_EQ(ts->groups(), (Groups { { 4, 273 }, { 8, 1 } }));
    EXPECT_EQ(ts->scale(), QSizeF(2.0, 1.5));
    // Reading a scale detaches it from the style, so a later write will store it again.
    EXPECT_FALSE(ts->isStyled(Pid::SCALE));
}

TEST_F(TimeSigIO, ScaleFollowingTheStyleIsNotWritten)
{
    TimeSig ts(score.get());
    EXPECT_TRUE(ts.isStyled(Pid::SCALE));
    // The scale is the style's value even though nothing was set, so leaving it out of the file
    // loses nothing.
    EXPECT_EQ(ts.scale(), score->styleV(Sid::timesigScale).toSizeF());
    EXPECT_FALSE(writeElement(ts).contains("scale"));
}

// Files up to format 1.14 give the kind by old numbers.
TEST_F(TimeSigIO, OldSubtypeNumbers)
{
    // The same text means different things by version: subtype 1 is no known old number at 114 and
    // gives NORMAL, while at 115 it is FOUR_FOUR. The documents all say 4/4, so the type can come
    // from the subtype alone.
    const struct {
        int version;
        const char* subtype;
        TimeSigType type;
    } cases[] = {
        { 114, "1073742084", TimeSigType::FOUR_FOUR },
        { 114, "1073750148", TimeSigType::ALLA_BREVE },
        { 114, "1", TimeSigType::NORMAL },
        { 115, "1", TimeSigType::FOUR_FOUR },
        { 302, "3", TimeSigType::CUT_BACH },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        score->setCvcVersion(c.version);
        std::unique_ptr<TimeSig> ts =
            read(QString("<TimeSig><subtype>%1</subtype><sigN>4</sigN><sigD>4</sigD></TimeSig>").arg(c.subtype));
        EXPECT_EQ(ts->timeSigType(), c.type);
    }
}

// Early 3.x versions stored the plain numerator as a custom text.
TEST_F(TimeSigIO, RepairOfEarlyVersionTexts)
{
    // The repair applies to the rows of 3.0 and 3.4.2, not to 2.3.2, 3.5 or an empty version. A
    // text equal to the numerator, 6 for 6/8, is dropped. A different one such as 3+3 is kept, and
    // a missing denominator text is filled with the denominator, 8. A denominator text that is
    // present stays as it is.
    const struct {
        const char* programVersion;
        const char* textN;
        const char* textD;  // written, or null
        const char* expectN;
        const char* expectD;
    } cases[] = {
        { "3.4.2", "6", nullptr, "", "" },
        { "3.4.2", "3+3", nullptr, "3+3", "8" },
        { "3.0", "3+3", nullptr, "3+3", "8" },
        { "3.4.2", "3+3", "x", "3+3", "x" },
        { "3.5", "6", nullptr, "6", "" },
        { "2.3.2", "6", nullptr, "6", "" },
        { "", "6", nullptr, "6", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.programVersion) + " " + c.textN);
        // Must be set before reading, since the repair depends on the version stored in the score.
        score->setProgramVersion(c.programVersion);
        QString doc = QString("<TimeSig><sigN>6</sigN><sigD>8</sigD><textN>%1</textN>").arg(c.textN);
        // A null pointer leaves the tag out altogether, which is the case where the denominator
        // text may be filled in.
        if (c.textD) {
            doc += QString("<textD>%1</textD>").arg(c.textD);
        }
        std::unique_ptr<TimeSig> ts = read(doc + "</TimeSig>");
        EXPECT_EQ(ts->numeratorString(), c.expectN);
        EXPECT_EQ(ts->denominatorString(), c.expectD);
    }
}

TEST_F(TimeSigIO, PropertiesOfTheFileForm)
{
    TimeSig ts(score.get());
    ts.setSig(Fraction(4, 4), TimeSigType::FOUR_FOUR);
    // A named string is needed because QStringRef only points to it and does not hold the
    // characters itself.
    const QString subtype("subtype");
    EXPECT_EQ(ts.propertyId(QStringRef(&subtype)), Pid::TIMESIG_TYPE);
    EXPECT_EQ(ts.getProperty(Pid::TIMESIG_TYPE).toInt(), 1);

    // the symbol takes no texts; setting the fraction makes it normal again
    ts.setNumeratorString("3");
    // The text was ignored without an error. Once the fraction has been set the type is NORMAL,
    // and the same text is accepted below; the two steps cannot be swapped.
    EXPECT_TRUE(ts.numeratorString().isEmpty());
    EXPECT_TRUE(ts.setProperty(Pid::TIMESIG, QVariant::fromValue(Fraction(3, 4))));
    EXPECT_EQ(ts.timeSigType(), TimeSigType::NORMAL);
    EXPECT_TRUE(ts.setProperty(Pid::TEXT_N, QString("3")));
    EXPECT_EQ(ts.numeratorString(), "3");

    // the courtesy flag of a generated signature is not changed
    ts.setGenerated(true);
    // The refusal leaves both the flag and the generated state as they were.
    EXPECT_FALSE(ts.setProperty(Pid::SHOW_COURTESY, false));
    EXPECT_TRUE(ts.showCourtesySig());
    EXPECT_TRUE(ts.generated());
}

// A 3/4 saved with the whole score comes back as 3/4.
TEST_F(TimeSigIO, ThreeFourThroughTheScoreFile)
{
    addPart(1);
    appendMeasure(Fraction(3, 4));
    appendMeasure(Fraction(3, 4));
    // The score is put together by hand, so the measure lengths, the signature map and the visible
    // element each have to be given the 3/4. All three are checked after loading.
    score->sigmap()->add(0, SigEvent(Fraction(3, 4)));
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(3, 4));
    ts->setTrack(0);
    score->firstMeasure()->getSegment(SegmentType::TimeSig, Fraction(0, 1))->add(ts);
    // Fills each bar with one chord lasting the full 3/4, so that the saved measures have content
    // of the right length.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Chord* c = new Chord(score.get());
        c->setTrack(0);
        c->setDurationType(Fraction(3, 4));
        c->setTicks(Fraction(3, 4));
        m->getSegment(SegmentType::ChordRest, m->tick())->add(c);
        Note* n = new Note(score.get());
        n->setTrack(0);
        n->setPitch(67);
        // Derives the spelling from the pitch, so the pitch has to be set before.
        n->setTpcFromPitch();
        c->add(n);
    }

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(score->saveFile(&out, false, false));
    QByteArray bytes = out.data();
    // Checks the written bytes first, so that a failure in writing is not mistaken for one in
    // reading.
    ASSERT_TRUE(bytes.contains("<sigN>3</sigN>")) << bytes.constData();

    MasterScore back;
    // The buffer works directly on the byte array, which therefore has to stay alive and unchanged
    // while the score is loaded.
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ASSERT_EQ(back.loadCvc("back.cvcx", &in, false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    Measure* m = back.firstMeasure();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->timesig(), Fraction(3, 4));
    EXPECT_EQ(m->ticks(), Fraction(3, 4));
    EXPECT_EQ(back.sigmap()->timesig(0).timesig(), Fraction(3, 4));
    Segment* s = m->findSegment(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_NE(s, nullptr);
    // The element is looked up on track 0, where it was added. A null result stays null through
    // the cast, so the check on the next line still works.
    const TimeSig* readTs = static_cast<const TimeSig*>(s->element(0));
    ASSERT_NE(readTs, nullptr);
    EXPECT_EQ(readTs->sig().numerator(), 3);
    EXPECT_EQ(readTs->sig().denominator(), 4);
    ASSERT_NE(m->nextMeasure(), nullptr);
    // The second bar begins at 3/4 only if the first one kept its length; with a length of 4/4 it
    // would begin at 1/1.
    EXPECT_EQ(m->nextMeasure()->tick(), Fraction(3, 4));
}

}  // namespace tst_timesigio
