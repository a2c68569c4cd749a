// MusicXML files imported, written by our writer, imported and written
// again: the two writings are the same and hold the file's notes.

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "exportmusicxml.h"
#include "core/fraction.h"
#include "importmusicxml.h"
#include "model/measure.h"
#include "mxmlexportfixture.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "prefs/preferences.h"
#include "model/segment.h"
#include "maps/spannermap.h"
#include "symbols/sym.h"

namespace tst_mxmlroundtrip {

using namespace Cv;

// The notes of a MusicXML text, one line each: part, staff, voice, onset in
// the part (whole notes), length, and pitch, display step of an unpitched
// note with its instrument, or "rest"; grace notes, note-head parentheses
// and tremolos marked; and the transpositions and bar styles.
QStringList notesOf(const QString& xml)
{
    QStringList l;
    QXmlStreamReader e(xml);
    QString part;
    int divisions = 1;
    Fraction measureStart(0, 1);
    Fraction offset(0, 1);
    Fraction measureLength(0, 1);
    Fraction lastOnset(0, 1);
    auto len = [&](int d) { return Fraction(d, 4 * divisions).reduced(); };
    while (!e.atEnd()) {
        e.readNext();
        if (!e.isStartElement()) {
            if (e.isEndElement() && e.name() == "measure") {
                measureStart += measureLength;
                offset = Fraction(0, 1);
                measureLength = Fraction(0, 1);
            }
            continue;
        }
        const QStringRef tag = e.name();
        if (tag == "transpose") {
            QStringList t;
            while (e.readNextStartElement()) {
                t << e.name().toString() + "=" + e.readElementText();
            }
            l.append(QString("%1 @%2 transpose %3").arg(part)
                     .arg((measureStart + offset).isZero() ? QString("0") : (measureStart + offset).reduced().print(), t.join(' ')));
        } else if (tag == "barline") {
            const QString location = e.attributes().value("location").isEmpty() ? QString("right")
                                                                                 : e.attributes().value("location").toString();
            QString style;
            while (e.readNextStartElement()) {
                if (e.name() == "bar-style") {
                    style = e.readElementText();
                } else {
                    e.skipCurrentElement();
                }
            }
            if (!style.isEmpty()) {
                l.append(QString("%1 @%2 barline %3 %4").arg(part)
                         .arg((measureStart + offset).isZero() ? QString("0") : (measureStart + offset).reduced().print(), location, style));
            }
        } else if (tag == "part") {
            part = e.attributes().value("id").toString();
            measureStart = Fraction(0, 1);
        } else if (tag == "divisions") {
            divisions = e.readElementText().toInt();
        } else if (tag == "backup" || tag == "forward") {
            const bool back = tag == "backup";
            while (e.readNextStartElement()) {
                if (e.name() == "duration") {
                    const Fraction d = len(e.readElementText().toInt());
                    offset = back ? offset - d : offset + d;
                } else {
                    e.skipCurrentElement();
                }
            }
            if (offset > measureLength) {
                measureLength = offset;
            }
        } else if (tag == "note") {
            bool chord = false;
            bool grace = false;
            QString pitch = "rest";
            QString staff = "1";
            QString voice = "1";
            QString instrument;
            QString marks;
            Fraction d(0, 1);
            while (e.readNextStartElement()) {
                const QStringRef t = e.name();
                if (t == "chord") {
                    chord = true;
                    e.skipCurrentElement();
                } else if (t == "grace") {
                    grace = true;
                    e.skipCurrentElement();
                } else if (t == "pitch") {
                    QString step;
                    QString alter = "0";
                    QString octave;
                    while (e.readNextStartElement()) {
                        if (e.name() == "step") {
                            step = e.readElementText();
                        } else if (e.name() == "alter") {
                            alter = e.readElementText();
                        } else {
                            octave = e.readElementText();
                        }
                    }
                    pitch = step + alter + octave;
                } else if (t == "unpitched") {
                    QString step;
                    QString octave;
                    while (e.readNextStartElement()) {
                        if (e.name() == "display-step") {
                            step = e.readElementText();
                        } else {
                            octave = e.readElementText();
                        }
                    }
                    pitch = "x" + step + octave;
                } else if (t == "notehead") {
                    if (e.attributes().value("parentheses") == "yes") {
                        marks += " parentheses";
                    }
                    e.skipCurrentElement();
                } else if (t == "notations") {
                    // tremolos only
                    int depth = 1;
                    while (depth > 0 && !e.atEnd()) {
                        e.readNext();
                        if (e.isStartElement() && e.name() == "tremolo") {
                            const QString type = e.attributes().value("type").toString();
                            marks += " tremolo-" + (type.isEmpty() ? QString("single") : type) + "-" + e.readElementText();
                        } else if (e.isStartElement()) {
                            ++depth;
                        } else if (e.isEndElement()) {
                            --depth;
                        }
                    }
                } else if (t == "instrument") {
                    instrument = " " + e.attributes().value("id").toString();
                    e.skipCurrentElement();
                } else if (t == "duration") {
                    d = len(e.readElementText().toInt());
                } else if (t == "staff") {
                    staff = e.readElementText();
                } else if (t == "voice") {
                    voice = e.readElementText();
                } else {
                    e.skipCurrentElement();
                }
            }
            const Fraction onset = chord ? lastOnset : measureStart + offset;
            l.append(QString("%1 s%2 v%3 @%4 %5 %6%7").arg(part, staff, voice)
                     .arg(onset.isZero() ? QString("0") : onset.reduced().print())
                     .arg(grace ? QString("grace") : d.isZero() ? QString("0") : d.print(), pitch + instrument + marks)
                     .arg(chord ? " chord" : ""));
            if (!chord && !grace) {
                lastOnset = onset;
                offset += d;
            }
            if (offset > measureLength) {
                measureLength = offset;
            }
        }
    }
    return l;
}

// The octave shifts of a laid-out score, each with its type and the first
// and last note it covers (tick and pitch of the chord's top note), and
// every articulation of a chord with its symbol, anchor, offset and place
// beside its chord in staff spaces.
QStringList marksOf(Score* score)
{
    QStringList l;
    auto chordAt = [&](const Fraction& tick, int track) -> const Chord* {
        const Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        const Element* e = s ? s->element(track) : nullptr;
        return e && e->type() == ElementType::CHORD ? static_cast<const Chord*>(e) : nullptr;
    };
    auto noteText = [](const Chord* c) {
        return c ? QString("%1:%2").arg(c->tick().reduced().print()).arg(c->upNote()->pitch()) : QString("-");
    };
    for (const auto& i : score->spannerMap().map()) {
        const Spanner* sp = i.second;
        if (sp->type() != ElementType::OTTAVA) {
            continue;
        }
        // the last chord that starts before the end, or the first one of a line without length
        const Chord* last = chordAt(sp->tick(), sp->track());
        for (const Segment* s = score->tick2segment(sp->tick(), true, SegmentType::ChordRest);
             s && s->tick() < sp->tick2(); s = s->next1(SegmentType::ChordRest)) {
            if (const Chord* c = chordAt(s->tick(), sp->track())) {
                last = c;
            }
        }
        l.append(QString("ottava %1 track %2 from %3 to %4").arg(int(static_cast<const Ottava*>(sp)->ottavaType()))
                 .arg(sp->track()).arg(noteText(chordAt(sp->tick(), sp->track())), noteText(last)));
    }
    for (const Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < score->ntracks(); ++track) {
            const Element* e = s->element(track);
            if (!e || e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* c = static_cast<const Chord*>(e);
            for (const Articulation* a : c->articulations()) {
                const double sp = a->spatium();
                const QPointF at = (a->canvasPos() - c->upNote()->canvasPos()) / sp;
                l.append(QString("%1 track %2 %3 anchor %4 offset %5,%6 at %7,%8").arg(noteText(c)).arg(track)
                         .arg(Sym::id2name(a->symId())).arg(int(a->anchor())).arg(a->offset().x() / sp, 0, 'f', 2)
                         .arg(a->offset().y() / sp, 0, 'f', 2).arg(at.x(), 0, 'f', 1).arg(at.y(), 0, 'f', 1));
            }
        }
    }
    return l;
}

class MxmlRoundTrip : public CvTest::MxmlExportFixture
{
protected:
    void SetUp() override
    {
        CvTest::MxmlExportFixture::SetUp();
        _layout = preferences.preference("export/musicXML/exportLayout");
        _breaks = preferences.preference("export/musicXML/exportBreaks");
        preferences.setTemporaryPreference("export/musicXML/exportLayout", false);
        preferences.setTemporaryPreference("export/musicXML/exportBreaks", int(MusicxmlExportBreaks::ManualBreaks));
        Canzo::debugMode = true;
        _noGui = Canzo::noGui;
        Canzo::noGui = true;
    }
    void TearDown() override
    {
        preferences.setTemporaryPreference("export/musicXML/exportLayout", _layout);
        preferences.setTemporaryPreference("export/musicXML/exportBreaks", _breaks);
        Canzo::debugMode = false;
        Canzo::noGui = _noGui;
    }

    // Imports the file into the fixture's score, joins its ties and writes it as MusicXML.
    QString importAndExport(const QString& file)
    {
        score.reset(new MasterScore);
        EXPECT_EQ(importMusicXml(score.get(), file), ScoreFileError::NoError) << qPrintable(file);
        // as the application does after every import
        score->connectTies(true);
        score->doLayout();
        return exportXml();
    }

    static QByteArray savedCvcx(Score* s)
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&buffer, false, false));
        return out;
    }

    static std::unique_ptr<MasterScore> reopenCvcx(const QByteArray& doc)
    {
        QByteArray copy(doc);
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        auto back = std::make_unique<MasterScore>();
        EXPECT_EQ(back->loadCvc("back.cvcx", &in, true), ScoreFileError::NoError);
        back->doLayout();
        return back;
    }

    QTemporaryDir dir;

private:
    QVariant _layout;
    QVariant _breaks;
    bool _noGui = false;
};

TEST_F(MxmlRoundTrip, FixturesSurviveTwoWritings)
{
    const QStringList fixtures = QDir(CvTest::dataPath("musicxml")).entryList({ "*.xml" }, QDir::Files, QDir::Name);
    ASSERT_GE(fixtures.size(), 8);
    for (const QString& name : fixtures) {
        const QString path = CvTest::dataPath("musicxml/" + name);
        const QString fixture = QString::fromUtf8(CvTest::readData("musicxml/" + name));
        EXPECT_EQ(schemaErrors(fixture), QString()) << qPrintable(name);

        const QString x1 = importAndExport(path);
        const QByteArray saved = savedCvcx(score.get());
        auto back = reopenCvcx(saved);
        EXPECT_TRUE(savedCvcx(back.get()) == saved) << qPrintable(name) << ": the saved score changed on reopening";
        EXPECT_EQ(schemaErrors(x1), QString()) << qPrintable(name);
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(x1.toUtf8());
        f.close();
        const QString x2 = importAndExport(f.fileName());
        EXPECT_EQ(x1, x2) << qPrintable(name);
        // a part without a bar line at its end ends with a final one
        const QStringList given = notesOf(fixture);
        QStringList written = notesOf(x1);
        const QString end = QString("@%1 barline right light-heavy").arg(score->lastMeasure()->endTick().reduced().print());
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const QString& n) { return n.endsWith(end) && !given.contains(n); }),
                      written.end());
        EXPECT_EQ(written, given) << qPrintable(name);
        const QString partName = fixture.section("<part-name>", 1).section("</part-name>", 0, 0);
        EXPECT_TRUE(x1.contains("<part-name>" + partName + "</part-name>")) << qPrintable(name);
    }
}

// The suite's spanner and articulation files, and a flute and piano score
// with staccatos on stem-up and stem-down notes, read, written as .mxl and
// read again: octave shifts cover the same notes, and every articulation
// keeps its anchor, its offset and its place at the chord.
TEST_F(MxmlRoundTrip, OctaveShiftsAndArticulationsComeBackFromAnMxl)
{
    QStringList files;
    const QDir suite(QString(MUSICXML_SCHEMA_DIR) + "/testsuite");
    for (const QString& name : suite.entryList({ "32*.xml", "33*.xml" }, QDir::Files, QDir::Name)) {
        files << suite.filePath(name);
    }
    if (files.isEmpty()) {
        GTEST_SKIP() << "no files in " << qPrintable(suite.path());
    }
    // flute D5 stem down, E4 stem up; piano B4 and C4 in the right hand
    QString doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
                  "<score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                  "<score-part id=\"P2\"><part-name>Piano</part-name></score-part></part-list>";
    const QString staccato = "<notations><articulations><staccato/></articulations></notations>";
    auto note = [&](const char* step, int octave, const char* stem) {
        return QString("<note><pitch><step>%1</step><octave>%2</octave></pitch><duration>1</duration><voice>1</voice>"
                       "<type>quarter</type><stem>%3</stem>%4</note>").arg(step).arg(octave).arg(stem, staccato);
    };
    doc += "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
           "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
           + note("D", 5, "down") + note("D", 5, "down") + note("E", 4, "up") + note("E", 4, "up") + "</measure></part>";
    doc += "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats>"
           "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>"
           + note("B", 4, "down") + note("B", 4, "down") + note("C", 4, "up") + note("C", 4, "up")
           + "</measure></part></score-partwise>\n";
    QFile flute(dir.filePath("flute-piano.xml"));
    ASSERT_TRUE(flute.open(QIODevice::WriteOnly));
    flute.write(doc.toUtf8());
    flute.close();
    files << flute.fileName();

    int shifts = 0;
    int marks = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        score.reset(new MasterScore);
        ASSERT_EQ(importMusicXml(score.get(), file), ScoreFileError::NoError) << qPrintable(name);
        score->connectTies(true);
        score->doLayout();
        const QStringList first = marksOf(score.get());
        const QString mxl = dir.filePath(name + ".mxl");
        ASSERT_TRUE(saveMxl(score.get(), mxl)) << qPrintable(name);
        MasterScore back;
        ASSERT_EQ(importCompressedMusicXml(&back, mxl), ScoreFileError::NoError) << qPrintable(name);
        back.connectTies(true);
        back.doLayout();
        EXPECT_EQ(marksOf(&back), first) << qPrintable(name);
        shifts += int(first.filter("ottava").size());
        marks += int(first.size() - first.filter("ottava").size());
        if (name == "flute-piano.xml") {
            // at the note heads, on the side away from the stem: above D5 and B4, below E4 and C4
            ASSERT_EQ(first.size(), 8);
            for (const QString& m : first) {
                const double y = m.section(',', -1).toDouble();
                const bool down = m.contains(":74 ") || m.contains(":71 ");
                EXPECT_TRUE(down ? y < -0.5 && y > -1.6 : y > 0.5 && y < 1.6) << qPrintable(m);
            }
        }
    }
    // the files hold both kinds
    EXPECT_GE(shifts, 4);
    EXPECT_GE(marks, 20);
}

}  // namespace tst_mxmlroundtrip
