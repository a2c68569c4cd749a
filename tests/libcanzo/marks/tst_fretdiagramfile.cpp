// Fretboard diagrams in the score file, as compact text, as MusicXML frames
// and for screen readers.

#include <gtest/gtest.h>

#include <memory>

#include <QBuffer>

#include "marks/fretdiagram.h"
#include "libcanzo/fretdots.h"
#include "text/harmony.h"
#include "libcanzo/messagelog.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_fretdiagramfile {

using namespace Cv;
using namespace CvTest;

class FretDiagramFile : public ElementTestBase
{
protected:
    std::unique_ptr<FretDiagram> readDiagram(const QString& xml)
    {
        auto fd = std::make_unique<FretDiagram>(score.get());
        readElement(*fd, xml);
        return fd;
    }
    // simplified() folds line breaks and indents into single spaces and remove(' ') drops those,
    // so a barre element with type="start" reads barretype="start" in the expected texts.
    static QString musicXml(const FretDiagram& fd)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the writer before the buffer is read, so the result cannot
            // depend on when the writer hands over its text.
            XmlWriter xml(fd.score(), &buffer);
            fd.writeMusicXML(xml);
        }
        return QString::fromUtf8(buffer.data()).simplified().remove(' ');
    }
};

TEST_F(FretDiagramFile, writesBothEncodingsAndReadsTheCurrentOne)
{
    FretDiagram fd(score.get());
    fd.setFretOffset(2);
    fd.setMarker(0, FretMarkerType::CROSS);
    // With true as third argument a dot joins what the string already holds: string 0 keeps its
    // cross, and string 2 ends up with dots on frets 1 and 4.
    fd.setDot(0, 3, true, FretDotType::SQUARE);
    fd.setDot(2, 1, true);
    fd.setDot(2, 4, true, FretDotType::TRIANGLE);
    fd.setMarker(5, FretMarkerType::CIRCLE);
    // The arguments are start string, end string and fret. An end of -1 means the last string,
    // however many there are.
    fd.setBarre(1, -1, 1);
    fd.setBarre(3, 4, 2);
    fd.setHarmony("Am7");

    const QString xml = writeElement(fd);
    // Strings 1, 3 and 4 hold nothing of their own and get no string element in the fretDiagram
    // block. In the legacy part string 1 appears only to carry the dot of the barre on fret 1; the
    // barre on fret 2 has no counterpart there.
    EXPECT_EQ(xml,
              "<FretDiagram>\n"
              "  <fretOffset>2</fretOffset>\n"
              "  <Harmony>\n    <root>17</root>\n    <extension>61</extension>\n    <name>m7</name>\n"
              "    <align>center,top</align>\n    </Harmony>\n"
              "  <fretDiagram>\n"
              "    <string no=\"0\">\n      <marker>cross</marker>\n      <dot fret=\"3\">square</dot>\n      </string>\n"
              "    <string no=\"2\">\n      <dot fret=\"1\">normal</dot>\n      <dot fret=\"4\">triangle</dot>\n"
              "      </string>\n"
              "    <string no=\"5\">\n      <marker>circle</marker>\n      </string>\n"
              "    <barre start=\"1\" end=\"-1\">1</barre>\n"
              "    <barre start=\"3\" end=\"4\">2</barre>\n"
              "    </fretDiagram>\n"
              // older readers: plain dots, the barre as the last dot of its start
              "  <string no=\"0\">\n    <marker>88</marker>\n    <dot>3</dot>\n    </string>\n"
              "  <string no=\"1\">\n    <dot>1</dot>\n    </string>\n"
              "  <string no=\"2\">\n    <dot>1</dot>\n    <dot>4</dot>\n    </string>\n"
              "  <string no=\"5\">\n    <marker>79</marker>\n    </string>\n"
              "  <barre>1</barre>\n"
              "  </FretDiagram>\n");

    auto back = readDiagram(xml);
    EXPECT_EQ(back->fretOffset(), 2);
    EXPECT_EQ(dotFrets(*back, 0), (Frets { 3 }));
    EXPECT_EQ(back->dot(0, 3)[0].dtype, FretDotType::SQUARE);
    EXPECT_EQ(back->marker(0).mtype, FretMarkerType::CROSS);   // the legacy dot would have cleared it
    EXPECT_EQ(dotFrets(*back, 1), Frets {});                 // the legacy barre dot is skipped
    EXPECT_EQ(dotFrets(*back, 2), (Frets { 1, 4 }));
    // This barre exists in the current encoding only, so finding it shows that the fretDiagram
    // block was read.
    EXPECT_EQ(back->barre(2).endString, 4);
    ASSERT_NE(back->harmony(), nullptr);
    EXPECT_EQ(back->harmony()->harmonyName(), "Am7");
    EXPECT_EQ(writeElement(*back), xml);
}

TEST_F(FretDiagramFile, readsTheLegacyEncoding)
{
    // a barre lies on the first dot of the leftmost string with dots
    auto fd = readDiagram("<FretDiagram><strings>5</strings><string no=\"0\"><dot>3</dot></string>"
                          "<barre>1</barre></FretDiagram>");
    EXPECT_EQ(fd->strings(), 5);
    EXPECT_FALSE(fd->isStyled(Pid::STRINGS));
    // The legacy barre tag gives neither strings nor fret. Both come from the dot: string 0 with a
    // dot on fret 3 makes a barre on fret 3 from string 0 to the last string.
    EXPECT_EQ(fd->barre(3).startString, 0);
    EXPECT_EQ(fd->barre(3).endString, -1);

    // a later plain dot replaces the earlier one and the marker
    fd = readDiagram("<FretDiagram><string no=\"1\"><marker>79</marker><dot>2</dot><dot>4</dot></string>"
                     "<string no=\"2\"><marker>88</marker></string><barre>1</barre><bogus/></FretDiagram>");
    EXPECT_EQ(dotFrets(*fd, 1), (Frets { 4 }));
    EXPECT_FALSE(fd->marker(1).exists());
    EXPECT_EQ(fd->marker(2).mtype, FretMarkerType::CROSS);
    // String 1 is the leftmost one with dots and only its dot on fret 4 survived, so the barre
    // lies on fret 4, not on 2. The unknown tag does not stop the reading.
    EXPECT_EQ(fd->barre(4).startString, 1);

    // a barre without dots makes none
    fd = readDiagram("<FretDiagram><barre>1</barre></FretDiagram>");
    EXPECT_TRUE(fd->barres().empty());

    // no legacy barre is written when a dot lies below it
    FretDiagram low(score.get());
    low.setBarre(0, -1, 2);
    low.setDot(3, 1);
    // Only the legacy tag can match here, because the current encoding puts start and end
    // attributes on its barre.
    EXPECT_FALSE(writeElement(low).contains("<barre>1</barre>"));
}

TEST_F(FretDiagramFile, unknownNamesGiveDefaults)
{
    MessageLog log;
    auto fd = readDiagram("<FretDiagram><fretDiagram><string no=\"1\"><dot fret=\"2\">blob</dot>"
                          "<marker>ring</marker></string></fretDiagram></FretDiagram>");
    // An unknown dot name still gives a dot on that fret, a normal one, while an unknown marker
    // name leaves the string without a marker.
    EXPECT_EQ(fd->dot(1, 2)[0].dtype, FretDotType::NORMAL);
    EXPECT_FALSE(fd->marker(1).exists());
    EXPECT_TRUE(log.list().contains("Unrecognised dot name!"));
    EXPECT_TRUE(log.list().contains("Unrecognised marker name!"));
    EXPECT_EQ(FretItem::markerTypeToName(FretMarkerType(7)), QString());
    EXPECT_TRUE(log.list().contains("Unrecognised FretMarkerType!"));
}

TEST_F(FretDiagramFile, fromCompactText)
{
    // Each character stands for one string, counted from string 0. X sets a cross, and the first
    // '-' starts a barre on fret 1. Digits are frets of the instrument: with 5 as the highest, the
    // offset is 5 - 3 = 2, so 5, 5 and 4 become frets 3, 3 and 2 of the diagram. The caller owns
    // the result.
    std::unique_ptr<FretDiagram> fd(FretDiagram::fromString(score.get(), "X-554-"));
    EXPECT_EQ(fd->strings(), 6);
    EXPECT_EQ(fd->frets(), 4);
    EXPECT_FALSE(fd->isStyled(Pid::FRETS));
    EXPECT_EQ(fd->marker(0).mtype, FretMarkerType::CROSS);
    EXPECT_EQ(fd->fretOffset(), 2);
    EXPECT_EQ(dotFrets(*fd, 2), (Frets { 3 }));
    EXPECT_EQ(dotFrets(*fd, 3), (Frets { 3 }));
    EXPECT_EQ(dotFrets(*fd, 4), (Frets { 2 }));
    EXPECT_EQ(fd->barre(1).startString, 1);
    EXPECT_EQ(fd->barre(1).endString, -1);

    // Three '-' still make one barre, starting at the first of them. The highest digit is 3, so no
    // offset is needed and the digits are the diagram's frets as they stand.
    fd.reset(FretDiagram::fromString(score.get(), "-332--"));
    EXPECT_EQ(fd->barre(1).startString, 0);
    EXPECT_EQ(fd->barres().size(), 1u);
    EXPECT_EQ(dotFrets(*fd, 1), (Frets { 3 }));
    EXPECT_EQ(dotFrets(*fd, 3), (Frets { 2 }));

    // The offset is 9 - 3 = 6, which puts the dot on fret 3.
    fd.reset(FretDiagram::fromString(score.get(), "9"));
    EXPECT_EQ(fd->strings(), 1);
    EXPECT_EQ(fd->fretOffset(), 6);
    EXPECT_EQ(dotFrets(*fd, 0), (Frets { 3 }));
}

TEST_F(FretDiagramFile, musicXmlFrames)
{
    FretDiagram open(score.get());
    open.setMarker(5, FretMarkerType::CIRCLE);
    open.setDot(5, 2, true);   // an open string writes no dots
    open.setMarker(0, FretMarkerType::CROSS);
    // MusicXML counts the strings from the other side: string 5 of six becomes 6 - 5 = 1. The
    // cross on string 0 gives no note.
    EXPECT_EQ(musicXml(open), "<frame><frame-strings>6</frame-strings><frame-frets>5</frame-frets>"
                              "<first-fret>1</first-fret>"
                              "<frame-note><string>1</string><fret>0</fret></frame-note></frame>");

    // a barre without dots: one note where it starts and one where it ends;
    // frets are the instrument's, counted from the first fret shown
    FretDiagram barre(score.get());
    // An offset of 4 makes 5 the first fret shown. The barre on fret 1 is written as 1 + 4 = 5 and
    // the dot on fret 3 as 7; the barre's strings 1 and 5 become 5 and 1.
    barre.setFretOffset(4);
    barre.setBarre(1, -1, 1);
    // This dot lies where the barre starts. The two share one note, so string 5 appears once in
    // the frame.
    barre.setDot(1, 1, true);
    barre.setDot(3, 3, true);
    EXPECT_EQ(musicXml(barre), "<frame><frame-strings>6</frame-strings><frame-frets>5</frame-frets>"
                               "<first-fret>5</first-fret>"
                               "<frame-note><string>5</string><fret>5</fret><barretype=\"start\"/></frame-note>"
                               "<frame-note><string>3</string><fret>7</fret></frame-note>"
                               "<frame-note><string>1</string><fret>5</fret><barretype=\"stop\"/></frame-note>"
                               "</frame>");

    // nothing to show, no frame
    FretDiagram empty(score.get());
    empty.setMarker(2, FretMarkerType::CROSS);
    EXPECT_EQ(musicXml(empty), "");
}

TEST_F(FretDiagramFile, screenReaderTexts)
{
    FretDiagram fd(score.get());
    EXPECT_EQ(fd.accessibleInfo(), "Fretboard Diagram without chord symbol");
    // plural forms come from the translations; without them the texts read "(s)"
    EXPECT_EQ(fd.screenReaderInfo(), "Fretboard Diagram without chord symbol 6 string(s) total no content");

    fd.setFretOffset(4);
    fd.setMarker(0, FretMarkerType::CROSS);
    fd.setDot(1, 2);
    fd.setDot(3, 1, true);
    fd.setDot(3, 3, true);
    fd.setBarre(0, -1, 2);
    fd.setBarre(2, 4, 3);
    // Strings are read out counted from 1, and dots with the offset added: 2 + 4 = 6 on string 2,
    // and 5 and 7 on string 4. A barre with an end string of its own, here 2 to 4, reads as
    // partial and names strings 3 and 5.
    EXPECT_EQ(fd.screenReaderInfo(),
              "Fretboard Diagram without chord symbol 6 string(s) total "
              " string 1 cross marker 0 dot(s) on fret(s)  string 2  1 dot(s) on fret(s) 6"
              " string 4  2 dot(s) on fret(s)  5 and 7"
              "  barré fret 2 partial barré fret 3 beginning string 3 and ending string 5");

    fd.setHarmony("G7");
    EXPECT_EQ(fd.accessibleInfo(), "Fretboard Diagram with chord symbol G7");
}

}  // namespace tst_fretdiagramfile
