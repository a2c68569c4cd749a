#include "mxmlexportfixture.h"
#include "mxmlfragment.h"

#include "notes/chord.h"
#include "text/lyrics.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"

namespace tst_exportlyrics {

using namespace CvTest;

// Two verses over four chords: "Glo-ri-a Ah__" and "Praise be hea-ven".
class MxmlExportLyrics : public MxmlExportFixture
{
protected:
    void SetUp() override
    {
        MxmlExportFixture::SetUp();
        const auto chord = [](int pitch, const QString& lyrics) {
            return QString("<Chord><durationType>quarter</durationType>%2"
                           "<Note><pitch>%1</pitch></Note></Chord>")
                .arg(pitch)
                .arg(lyrics);
        };
        const QString bar
            = chord(60, "<Lyrics><syllabic>begin</syllabic><text>Glo</text></Lyrics>"
                        "<Lyrics><no>1</no><text>Praise</text></Lyrics>")
              + chord(62, "<Lyrics><syllabic>middle</syllabic><text>ri</text></Lyrics>"
                          "<Lyrics><no>1</no><text>be</text></Lyrics>")
              + chord(64, "<Lyrics><syllabic>end</syllabic><text>a</text></Lyrics>"
                          "<Lyrics><no>1</no><syllabic>begin</syllabic><text>hea</text></Lyrics>")
              + chord(65, "<Lyrics><ticks_f>1/4</ticks_f><text>Ah</text></Lyrics>"
                          "<Lyrics><no>1</no><syllabic>end</syllabic><text>ven</text></Lyrics>");
        ASSERT_TRUE(load(mxmlVoiceScoreDoc({ bar, chord(67, QString()) + chord(67, QString()) })));
        for (Cv::Segment* s = score->firstMeasure()->first(Cv::SegmentType::ChordRest); s;
             s = s->next(Cv::SegmentType::ChordRest)) {
            chords.push_back(static_cast<Cv::Chord*>(s->element(0)));
        }
        ASSERT_EQ(chords.size(), 4u);
    }

    QString writeLyrics(const std::vector<Cv::Lyrics*>* ll, int track = 0)
    {
        return mxmlWrittenBy(score.get(), [&](Cv::ExportMusicXml& exp) { exp.lyrics(ll, track); });
    }

    // Each lyric as its number, syllabic and whether it has an extend.
    static QStringList lyricMarks(const QString& xml)
    {
        const QDomDocument doc = mxmlFragmentDom(xml);
        EXPECT_FALSE(doc.isNull()) << xml.toStdString();
        QStringList l;
        for (const QDomElement& e : mxmlElements(doc, "lyric")) {
            QString s = e.attribute("number") + " " + e.firstChildElement("syllabic").text();
            if (!e.firstChildElement("extend").isNull()) {
                s += " extend";
            }
            l << s;
        }
        return l;
    }

    std::vector<Cv::Chord*> chords;
};

TEST_F(MxmlExportLyrics, VersesSyllablesAndExtend)
{
    const struct {
        int chord;
        QStringList marks;
    } cases[] = {
        { 0, { "1 begin", "2 single" } },
        { 1, { "1 middle", "2 single" } },
        { 2, { "1 end", "2 begin" } },
        { 3, { "1 single extend", "2 end" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chord);
        const Cv::Chord* ch = chords[size_t(c.chord)];
        EXPECT_EQ(lyricMarks(writeLyrics(&ch->lyrics(), ch->track())), c.marks);
    }
}

// The list's order is kept; an empty lyric and one of another track are
// left out; a chord without lyrics and a missing list write nothing.
TEST_F(MxmlExportLyrics, SkipsEmptyAndForeignLyrics)
{
    std::unique_ptr<Cv::Lyrics> empty(new Cv::Lyrics(score.get()));
    empty->setNo(2);
    empty->setTrack(0);
    std::unique_ptr<Cv::Lyrics> foreign(new Cv::Lyrics(score.get()));
    foreign->setNo(3);
    foreign->setTrack(1);
    foreign->setXmlText("elsewhere");
    const std::vector<Cv::Lyrics*>& own = chords[0]->lyrics();
    std::vector<Cv::Lyrics*> ll { own[1], empty.get(), nullptr, foreign.get(), own[0] };
    EXPECT_EQ(lyricMarks(writeLyrics(&ll)), QStringList({ "2 single", "1 begin" }));

    const Cv::Chord* bare = static_cast<Cv::Chord*>(score->firstMeasure()->nextMeasure()->first(
        Cv::SegmentType::ChordRest)->element(0));
    EXPECT_EQ(writeLyrics(&bare->lyrics()).trimmed(), QString());
    EXPECT_EQ(writeLyrics(nullptr).trimmed(), QString());
}

// A coloured lyric says its colour.
TEST_F(MxmlExportLyrics, Colour)
{
    chords[0]->lyrics()[1]->setColor(QColor(Qt::blue));
    const QList<QDomElement> lyrics = mxmlElements(mxmlFragmentDom(writeLyrics(&chords[0]->lyrics())), "lyric");
    ASSERT_EQ(lyrics.size(), 2);
    EXPECT_FALSE(lyrics[0].hasAttribute("color"));
    EXPECT_EQ(lyrics[1].attribute("color"), "#0000FF");
}

// The extend follows the text, inside the lyric.
TEST_F(MxmlExportLyrics, ExtendIsLastChild)
{
    const QDomDocument doc = mxmlFragmentDom(writeLyrics(&chords[3]->lyrics()));
    const QDomElement first = mxmlElements(doc, "lyric").value(0);
    EXPECT_EQ(first.lastChildElement().tagName(), "extend");
    EXPECT_EQ(first.firstChildElement().tagName(), "syllabic");
}

// The text goes through the formatted-text writer: a change of format
// starts a new text element carrying the font attributes that differ.
TEST_F(MxmlExportLyrics, TextWithItsFormat)
{
    Cv::Lyrics* l = chords[3]->lyrics()[0];
    l->setXmlText("<i>Ah</i>men");
    score->doLayout();
    const QDomDocument doc = mxmlFragmentDom(writeLyrics(&chords[3]->lyrics()));
    const QList<QDomElement> texts = mxmlElements(doc, "text");
    ASSERT_EQ(texts.size(), 3) << writeLyrics(&chords[3]->lyrics()).toStdString();
    EXPECT_EQ(texts[0].text(), "Ah");
    EXPECT_EQ(texts[0].attribute("font-style"), "italic");
    EXPECT_EQ(texts[1].text(), "men");
    EXPECT_NE(texts[1].attribute("font-style"), "italic");
    EXPECT_EQ(texts[2].text(), "ven");
    EXPECT_FALSE(texts[2].hasAttribute("font-style"));
}

// The lyrics of every chord, each at the end of a note, pass the schema.
TEST_F(MxmlExportLyrics, LyricsPassTheSchema)
{
    QString music;
    for (const Cv::Chord* ch : chords) {
        music += "<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>"
                 + writeLyrics(&ch->lyrics()) + "</note>\n";
    }
    EXPECT_EQ(schemaErrors(mxmlMeasureDocument(music)), QString());
}

// Through the whole export each sung note ends with its lyrics, and the
// document passes the schema.
TEST_F(MxmlExportLyrics, LyricsThroughTheWholeExport)
{
    const QString xml = exportXml();
    EXPECT_EQ(schemaErrors(xml), QString());
    const QDomDocument doc = mxmlFragmentDom(xml);
    ASSERT_FALSE(doc.isNull());
    const QList<QDomElement> notes = mxmlElements(doc, "note");
    ASSERT_EQ(notes.size(), 7);   // the second measure is filled up with a rest
    QStringList marks;
    for (const QDomElement& n : notes) {
        QStringList l;
        for (QDomElement e = n.firstChildElement("lyric"); !e.isNull(); e = e.nextSiblingElement("lyric")) {
            l << e.attribute("number") + ":" + e.firstChildElement("text").text();
            EXPECT_TRUE(e.nextSiblingElement().isNull() || e.nextSiblingElement().tagName() == "lyric");
        }
        marks << l.join(' ');
    }
    EXPECT_EQ(marks, QStringList({ "1:Glo 2:Praise", "1:ri 2:be", "1:a 2:hea", "1:Ah 2:ven", "", "", "" }));
}

}  // namespace tst_exportlyrics
