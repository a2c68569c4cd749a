// Plugins that read a whole score and change it: texts in the title frame,
// appended parts, the file name and the command bracket.

#include <gtest/gtest.h>

#include <QQmlProperty>

#include "canzo/bandscores.h"
#include "canzo/plugin/plugintest.h"

#include "frames/box.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/segment.h"
#include "text/text.h"
#include "file/xmlreader.h"

namespace tst_pluginscoreedit {

using namespace CvTest;

// Runs small QML plugins on generated scores and checks the result in the engine, in places also
// after saving and reading back. A test opens a score from XML, passes a script body to run(),
// then compares the text the script gathered through say(), or the engine objects themselves. The
// edits of one plugin run are expected to form one undo step, which undoRedo(true) takes back. The
// last two tests do without run(): one evaluates scripts that open and close the command bracket
// themselves, the other keeps a plugin alive that edits while it handles a notification.
class PluginScoreEdit : public PluginTest
{
protected:
    void TearDown() override
    {
        // The instrument templates are global to the process, so a list loaded by one test would
        // still be found by the next if it were not cleared here.
        PluginTest::TearDown();
        Cv::clearInstrumentTemplates();
    }
    QString run(const QString& name, const QString& body, const QString& members = QString())
    {
        // The body becomes the onRun handler, and members land beside it at the root. say() puts a
        // bar between entries, so say(1); say(2) leaves "1|2" in out.
        const QString p = plugin(name, "property string out\n"
                                       "function say(x) { out += (out.length ? \"|\" : \"\") + x }\n"
                                       + members + "\nonRun: {\n" + body + "\n}");
        window->pluginTriggered(p);
        // The newest root belongs to the plugin just triggered, since earlier runs in the same
        // test may have left theirs in the list.
        return roots().isEmpty() ? QString("no plugin") : QQmlProperty::read(roots().last(), "out").toString();
    }
    Cv::MasterScore* reopened(Cv::MasterScore* score, const QString& name)
    {
        // A failed save is only recorded, and a failed read comes back as null, so callers assert
        // on the result before using it.
        EXPECT_TRUE(window->saveAs(score, true, path(name), "cvcx"));
        Cv::MasterScore* back = window->readScore(path(name));
        if (back) {
            held.emplace_back(back);
        }
        return back;
    }
    // The texts of the frame at the top: "style:text" each.
    static QStringList frameTexts(Cv::Score* score)
    {
        // Only the very first measure base is looked at. A score that starts with a plain measure
        // gives an empty list, and a second frame further down would not show up here.
        QStringList l;
        Cv::MeasureBase* mb = score->first();
        if (!mb || mb->type() != Cv::ElementType::VBOX) {
            return l;
        }
        for (Cv::Element* e : mb->el()) {
            if (e->type() == Cv::ElementType::TEXT) {
                Cv::Text* t = static_cast<Cv::Text*>(e);
                // The text style is printed as its number, so a text with the right words but the
                // wrong style still fails the comparison.
                l.append(QString("%1:%2").arg(int(t->tid())).arg(t->plainText()));
            }
        }
        return l;
    }
};

TEST_F(PluginScoreEdit, ScoreReadsItsCountsAndLists)
{
    QString xml = bandScoreXml(3, 40, false);
    xml.replace("<metaTag name=\"workTitle\">Band</metaTag>",
                "<metaTag name=\"workTitle\">Band</metaTag><metaTag name=\"composer\">Someone</metaTag>"
                "<metaTag name=\"lyricist\">Poet</metaTag>");
    // Each chord with the single note 48 gets a syllable. How many there are depends on the
    // generated pitches, so the expected number is counted again below from bandPitch().
    xml.replace("<Note><pitch>48</pitch></Note></Chord>",
                "<Note><pitch>48</pitch></Note><Lyrics><text>la</text></Lyrics></Chord>");
    Cv::MasterScore* score = openWritten("counts.cvcx", xml);
    ASSERT_NE(score, nullptr);
    const QString out = run("counts.qml",
                            "var s = curScore;\n"
                            "say([s.title, s.composer, s.lyricist, s.nstaves, s.ntracks, s.nmeasures,"
                            " s.npages == " + QString::number(score->npages()) + ", s.parts.length, s.staves.length,"
                            " s.parts[2].partName, s.staves[1].part.is(s.parts[1])].join(','));\n"
                            "say([s.lastMeasure.is(s.firstMeasure) , s.lastMeasure.firstSegment.tick,"
                            " s.lastSegment.tick, s.firstSegment().tick, s.firstSegment().segmentType == "
                            "Segment.ChordRest, s.keysig, s.hasLyrics, s.lyricCount, s.hasHarmonies, s.harmonyCount,"
                            " s.duration].join(','));\n"
                            "say(s.path == '" + path("counts.cvcx") + "'); say(s.scoreName)");
    int lyrics = 0;
    for (int m = 0; m < 40; ++m) {
        for (int b = 0; b < 4; ++b) {
            lyrics += bandPitch(0, m, b) == 48;
        }
    }
    // Without a match the replacement above would do nothing, and the lyric checks would have
    // nothing to find.
    ASSERT_GT(lyrics, 0);
    // Three staves of four tracks give 12 tracks. The last of 40 measures starts at 39 * 1920 =
    // 74880 and the score ends at 40 * 1920 = 76800. The duration of 80 is two seconds a measure.
    // The first segment is at tick 0 but is not a ChordRest segment, hence the false after the 0.
    EXPECT_EQ(out, QString("Band,Someone,Poet,3,12,40,true,3,3,Part 3,true|false,74880,76800,0,false,0,true,%1,"
                           "false,0,80|true|counts")
                       .arg(lyrics));
}

TEST_F(PluginScoreEdit, TextsGoToOneFrameAtTheTop)
{
    Cv::MasterScore* score = openWritten("texts.cvcx", bandScoreXml(1, 40, false));
    ASSERT_NE(score, nullptr);
    // The score must start without a frame, so that the one found later was made by addText().
    ASSERT_EQ(score->first()->type(), Cv::ElementType::MEASURE);
    const int measures = score->nmeasures();
    run("texts.qml", "curScore.addText('title', 'Big <i>tune</i>'); curScore.addText('Title', 'plain');\n"
                     "curScore.addText('subtitle', 'sub'); curScore.addText('composer', 'me');\n"
                     "curScore.addText('lyricist', 'you'); curScore.addText('other', 'rest')");
    // The type names are matched with their case: 'title' gets the title style, while 'Title'
    // falls back to the default style just like the unknown 'other'. Markup is parsed, so the
    // italic tags are gone from the plain text. The order is that of the calls.
    const QStringList expected = {
        QString("%1:Big tune").arg(int(Cv::Tid::TITLE)), QString("%1:plain").arg(int(Cv::Tid::DEFAULT)),
        QString("%1:sub").arg(int(Cv::Tid::SUBTITLE)),   QString("%1:me").arg(int(Cv::Tid::COMPOSER)),
        QString("%1:you").arg(int(Cv::Tid::POET)),       QString("%1:rest").arg(int(Cv::Tid::DEFAULT)),
    };
    EXPECT_EQ(frameTexts(score), expected);
    // A frame is a measure base but not a measure, so the count stays, and the element after the
    // frame is already music. Six calls therefore made one frame.
    EXPECT_EQ(score->nmeasures(), measures);
    EXPECT_EQ(score->first()->next()->type(), Cv::ElementType::MEASURE);

    Cv::MasterScore* back = reopened(score, "texts-out.cvcx");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(frameTexts(back), expected);

    // a frame already at the top takes the next text
    run("more.qml", "curScore.addText('subtitle', 'second')");
    EXPECT_EQ(frameTexts(score).size(), expected.size() + 1);
    // The first undo takes back 'second', the next one the six texts of the first run together
    // with their frame.
    window->undoRedo(true);
    window->undoRedo(true);
    EXPECT_EQ(score->first()->type(), Cv::ElementType::MEASURE);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginScoreEdit, PartsComeFromTheListOrTheDefaultTemplate)
{
    // Starts from an empty list, so that 'kazoo' is certain to be unknown.
    Cv::clearInstrumentTemplates();
    Cv::XmlReader list { QByteArray(
        "<cantoVia><InstrumentGroup id=\"winds\" name=\"Winds\">"
        "<Instrument id=\"flute\"><trackName>Flute</trackName><longName>Flute</longName>"
        "<musicXMLid>wind.flutes.flute</musicXMLid><Channel><program value=\"73\"/></Channel></Instrument>"
        "<Instrument id=\"twostaves\"><trackName>Organ</trackName><longName>Organ</longName><staves>2</staves>"
        "<Channel><program value=\"19\"/></Channel></Instrument>"
        "</InstrumentGroup></cantoVia>") };
    ASSERT_TRUE(Cv::loadInstrumentTemplates(list));
    Cv::MasterScore* score = openWritten("parts.cvcx", bandScoreXml(1, 40, false));
    ASSERT_NE(score, nullptr);
    WarningLog log;
    const QString out = run("parts.qml", "curScore.appendPart('flute'); curScore.appendPartByMusicXmlId('wind.flutes.flute');\n"
                                         "curScore.appendPart('twostaves'); curScore.appendPart('kazoo');\n"
                                         "curScore.appendPartByMusicXmlId('no.such.sound');\n"
                                         "say(curScore.parts.length + ' ' + curScore.nstaves)");
    // Ids that are not found still add a part, so five calls make 1 + 5 = 6 parts. The organ
    // brings two staves and the others one each: 1 + 1 + 1 + 2 + 1 + 1 = 7.
    EXPECT_EQ(out, "6 7");
    EXPECT_EQ(log.lines.filter("appendPart"),
              QStringList({ "appendPart: <kazoo> not found", "appendPart: <no.such.sound> not found" }));

    // Used on the edited score and on the one read back. An ASSERT in here leaves only the lambda,
    // not the test; the size check comes first because the lines after it index into the parts.
    auto check = [](Cv::Score* s) {
        ASSERT_EQ(s->parts().size(), 6);
        EXPECT_EQ(s->parts()[1]->instrument()->channel(0)->program(), 73);
        EXPECT_EQ(s->parts()[2]->instrument()->channel(0)->program(), 73);
        EXPECT_EQ(s->parts()[3]->nstaves(), 2);
        // Parts are appended in call order, so 4 and 5 are the two that were not found. Volume 90
        // and pan 0 are what the default template gives them.
        for (int i : { 4, 5 }) {
            const Cv::Channel* ch = s->parts()[i]->instrument()->channel(0);
            ASSERT_NE(ch, nullptr);
            EXPECT_EQ(ch->volume(), 90);
            EXPECT_EQ(ch->pan(), 0);
            EXPECT_EQ(s->parts()[i]->nstaves(), 1);
        }
        EXPECT_EQ(s->nmeasures(), 40);
    };
    check(score);
    Cv::MasterScore* back = reopened(score, "parts-out.cvcx");
    ASSERT_NE(back, nullptr);
    check(back);
    // All five parts came from one plugin run and go with one undo.
    window->undoRedo(true);
    EXPECT_EQ(score->parts().size(), 1);
}

TEST_F(PluginScoreEdit, ScoreNameBecomesAFileName)
{
    Cv::MasterScore* score = openWritten("named.cvcx", bandScoreXml(1, 4, false));
    ASSERT_NE(score, nullptr);
    struct Case {
        const char* name;
        const char* file;
        const char* read;
    };
    // A slash becomes an underscore. A name that already ends in one of the two score suffixes
    // keeps it, any other gets .cvcz, even though the score was opened as .cvcx. Reading drops
    // just that last suffix, so "e.txt" is stored as e.txt.cvcz and reads as "e.txt".
    const Case cases[] = {
        { "a/b", "a_b.cvcz", "a_b" },
        { "c.cvcx", "c.cvcx", "c" },
        { "d.cvcz", "d.cvcz", "d" },
        { "e.txt", "e.txt.cvcz", "e.txt" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The plugin is named after the expected file, since "a/b" in its own name would point
        // into a folder.
        EXPECT_EQ(run(QString("name%1.qml").arg(k.file), QString("curScore.scoreName = '%1'; say(curScore.scoreName)")
                                                              .arg(k.name)),
                  k.read);
        EXPECT_EQ(score->fileInfo().fileName(), k.file);
    }
}

TEST_F(PluginScoreEdit, BracketMakesOneUndoStepOrRollsBack)
{
    Cv::MasterScore* score = openWritten("bracket.cvcx", bandScoreXml(2, 40, true));
    ASSERT_NE(score, nullptr);
    // No command may be open yet, because the script below is to open its own with startCmd().
    ASSERT_FALSE(score->undoStack()->active());
    // outside a plugin run: the script's own bracket
    eval("(function() { curScore.startCmd(); var c = curScore.newCursor(); c.rewind(0);\n"
         " for (var i = 0; i < 24; ++i) c.addNote(60 + i % 12); c.staffIdx = 1; c.rewind(0);\n"
         " c.addRest(); c.addNote(40); curScore.appendMeasures(2); curScore.addText('title', 'T');\n"
         " curScore.pageNumberOffset = 4; curScore.endCmd() })()");
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_EQ(score->nmeasures(), 42);
    EXPECT_EQ(score->pageNumberOffset(), 4);
    // The cursor moves on by a quarter with each addNote(), so the last of the 24 notes starts at
    // 23 * 480 = 11040. A chord there shows that the whole loop was entered.
    Cv::Segment* s = score->tick2segment(Cv::Fraction::fromTicks(480 * 23), true, Cv::SegmentType::ChordRest);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->element(0), nullptr);
    EXPECT_EQ(s->element(0)->type(), Cv::ElementType::CHORD);
    // Notes on two staves, two measures, a title and the page offset all count as one step.
    EXPECT_EQ(score->undoStack()->doneCount(), 1);
    window->undoRedo(true);
    EXPECT_EQ(score->nmeasures(), 40);
    EXPECT_EQ(score->pageNumberOffset(), 0);
    EXPECT_EQ(score->first()->type(), Cv::ElementType::MEASURE);
    // The score was generated with rests, so a rest in the first place means the note is gone
    // again.
    EXPECT_EQ(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0)->type(), Cv::ElementType::REST);
    EXPECT_FALSE(score->undoStack()->canUndo());

    // a rolled back bracket leaves nothing behind
    eval("(function() { curScore.startCmd(); curScore.appendMeasures(3); var c = curScore.newCursor();"
         " c.rewind(0); c.addNote(70); curScore.endCmd(true) })()");
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_EQ(score->nmeasures(), 40);
    EXPECT_EQ(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0)->type(), Cv::ElementType::REST);
    // endCmd(true) rolls back instead of closing a step, so there is nothing to undo either.
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginScoreEdit, EntryInANotificationJoinsTheUsersStep)
{
    Cv::MasterScore* score = openWritten("follow.cvcx", bandScoreXml(1, 40, true));
    ASSERT_NE(score, nullptr);
    // armed is cleared before the plugin opens its bracket, so a state change raised by its own
    // edit cannot start it again.
    const QString p = plugin("follow.qml", "property bool armed: false\n"
                                           "onScoreStateChanged: if (armed) { armed = false; curScore.startCmd();"
                                           " var c = curScore.newCursor(); c.rewind(Cursor.SCORE_START);"
                                           " c.setDuration(1, 8); c.addNote(72); c.addNote(74); curScore.endCmd() }");
    window->pluginTriggered(p);
    ASSERT_EQ(roots().size(), 1);
    command(score);  // the first cycle has no step before it to join
    // Set only after the first command, whose notification the plugin must let pass.
    QQmlProperty::write(roots().first(), "armed", true);
    const int steps = score->undoStack()->doneCount();
    command(score);
    // One step more, not two: the bracket opened in the handler is merged into the command that
    // caused the notification.
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    Cv::Element* e = score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0);
    ASSERT_EQ(e->type(), Cv::ElementType::CHORD);
    // Taken after the command, so that a different value after the undo proves that the command's
    // own change went back too.
    const QString composer = score->metaTag("composer");
    window->undoRedo(true);
    // one undo takes back the user's command and the notes
    EXPECT_EQ(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0)->type(), Cv::ElementType::REST);
    EXPECT_NE(score->metaTag("composer"), composer);
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
}

}  // namespace tst_pluginscoreedit
