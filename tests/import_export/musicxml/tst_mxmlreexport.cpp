// A MusicXML file read, written by our writer and read again: the second
// reading has the notes (pitch, onset, tied length, voice, staff) and the
// parts of the first, and a peer (Verovio, in node) reads the export as it
// reads the file.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "notes/chord.h"
#include "model/excerpt.h"
#include "instruments/instrumenttemplate.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "file/xmlreader.h"
#include "import_export/importroundtrip.h"
#include "importmusicxml.h"
#include "model/measure.h"
#include "mxmlexportfixture.h"
#include "mxmlfidelityfixtures.h"
#include "mxmlpartsdocument.h"
#include "mxmlscorenotes.h"
#include "mxmlwritercapture.h"
#include "core/fraction.h"
#include "import_export/nodepeer.h"
#include "notes/note.h"
#include "model/segment.h"
#include "testutil.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"

namespace tst_mxmlreexport {

using namespace Cv;

class MxmlReexport : public CvTest::MxmlExportFixture
{
protected:
    void SetUp() override
    {
        CvTest::MxmlExportFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        _noGui = Canzo::noGui;
        Canzo::noGui = true;
    }
    void TearDown() override { Canzo::noGui = _noGui; }

    // Reads a file into the fixture's score as the application does.
    bool read(const QString& file)
    {
        score.reset(new MasterScore);
        if (importMusicXml(score.get(), file) != ScoreFileError::NoError) {
            return false;
        }
        score->connectTies(true);
        score->doLayout();
        return true;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return f.fileName();
    }

    // The first difference between the file's notes and those of its
    // export, empty when there is none; the export is kept in exported.
    QString reexportDifference(const QString& file)
    {
        if (!read(file)) {
            return "the file is not read";
        }
        const QStringList first = CvTest::mxmlScoreNotes(score.get());
        exported = exportXml();
        const QString back = writeFile("export-" + QFileInfo(file).fileName(), exported.toUtf8());
        if (!read(back)) {
            return "the export is not read";
        }
        return CvTest::mxmlFirstDifference(first, CvTest::mxmlScoreNotes(score.get()));
    }

    // The file's export, written into the fixture's folder; empty when the
    // file is not read.
    QString writeExport(const QString& file)
    {
        if (!read(file)) {
            return QString();
        }
        exported = exportXml();
        return writeFile("export-" + QFileInfo(file).fileName(), exported.toUtf8());
    }

    QTemporaryDir dir;
    QString exported;

private:
    bool _noGui = false;
};

QString suiteFile(const QString& name)
{
    return QString(MUSICXML_SCHEMA_DIR) + "/testsuite/" + name + ".xml";
}

// Per part (by its place) the display position of every unpitched note, as
// a plain reader of the text finds them.
QStringList unpitchedNotes(const QString& xml)
{
    QStringList l;
    QXmlStreamReader e(xml);
    int part = 0;
    while (!e.atEnd()) {
        e.readNext();
        if (!e.isStartElement()) {
            continue;
        }
        if (e.name() == "part") {
            ++part;
        } else if (e.name() == "unpitched") {
            QString position;
            while (e.readNextStartElement()) {
                position += e.readElementText();
            }
            l << QString("%1 %2").arg(part).arg(position);
        }
    }
    return l;
}

// Per part (by its place) and staff every pitched note that is not a grace
// note, with its onset and tied length in quarters from the text's
// durations and its sounding pitch (the written one moved by the
// transposition in effect) as a MIDI number, as a plain reader finds them;
// sorted.
QStringList plainNotes(const QString& xml)
{
    struct PlainNote {
        QString key;
        Fraction onset;
        Fraction length;
    };
    std::vector<PlainNote> notes;
    std::map<QString, size_t> tied;  // the open tie of a part, staff and pitch
    QXmlStreamReader e(xml);
    int part = 0;
    int divisions = 1;
    Fraction measureStart(0, 1);
    Fraction offset(0, 1);
    Fraction measureLength(0, 1);
    Fraction lastOnset(0, 1);
    int transposition = 0;
    Fraction timeSig(0, 1);
    const auto quarters = [](const Fraction& f) {
        const Fraction r = f.reduced();
        return r.denominator() == 1 ? QString::number(r.numerator()) : r.print();
    };
    while (!e.atEnd()) {
        e.readNext();
        if (e.isEndElement() && e.name() == "measure") {
            // an empty measure lasts as its time signature says
            if (measureLength.isZero() && offset.isZero()) {
                measureLength = timeSig;
            }
            measureStart = (measureStart + std::max(measureLength, offset)).reduced();
            offset = Fraction(0, 1);
            measureLength = Fraction(0, 1);
        }
        if (!e.isStartElement()) {
            continue;
        }
        if (e.name() == "part") {
            ++part;
            measureStart = Fraction(0, 1);
            transposition = 0;
        } else if (e.name() == "divisions") {
            divisions = e.readElementText().toInt();
        } else if (e.name() == "time") {
            int beats = 0;
            int beatType = 0;
            while (e.readNextStartElement()) {
                if (e.name() == "beats" && beats == 0) {
                    beats = e.readElementText().toInt();
                } else if (e.name() == "beat-type" && beatType == 0) {
                    beatType = e.readElementText().toInt();
                } else {
                    e.skipCurrentElement();
                }
            }
            if (beats > 0 && beatType > 0) {
                timeSig = Fraction(4 * beats, beatType);
            }
        } else if (e.name() == "transpose") {
            transposition = 0;
            while (e.readNextStartElement()) {
                const int v = e.readElementText().toInt();
                transposition += e.name() == "chromatic" ? v : e.name() == "octave-change" ? 12 * v : 0;
            }
        } else if (e.name() == "backup" || e.name() == "forward") {
            const bool back = e.name() == "backup";
            while (e.readNextStartElement()) {
                if (e.name() == "duration") {
                    const Fraction d(e.readElementText().toInt(), divisions);
                    offset = (back ? offset - d : offset + d).reduced();
                } else {
                    e.skipCurrentElement();
                }
            }
            measureLength = std::max(measureLength, offset);
        } else if (e.name() == "note") {
            bool chord = false;
            bool grace = false;
            bool tieStart = false;
            bool tieStop = false;
            int pitch = -1;
            QString staff = "1";
            Fraction d(0, 1);
            while (e.readNextStartElement()) {
                if (e.name() == "chord" || e.name() == "grace") {
                    (e.name() == "chord" ? chord : grace) = true;
                    e.skipCurrentElement();
                } else if (e.name() == "pitch") {
                    static const int steps[7] = { 9, 11, 0, 2, 4, 5, 7 };
                    int step = 0;
                    double alter = 0;
                    int octave = 0;
                    while (e.readNextStartElement()) {
                        const QString v = e.readElementText();
                        if (e.name() == "step") {
                            step = steps[(v.at(0).toLatin1() - 'A') % 7];
                        } else if (e.name() == "alter") {
                            alter = v.toDouble();
                        } else {
                            octave = v.toInt();
                        }
                    }
                    pitch = 12 * (octave + 1) + step + int(alter) + transposition;
                } else if (e.name() == "duration") {
                    d = Fraction(e.readElementText().toInt(), divisions);
                } else if (e.name() == "staff") {
                    staff = e.readElementText();
                } else if (e.name() == "tie") {
                    (e.attributes().value("type") == "start" ? tieStart : tieStop) = true;
                    e.skipCurrentElement();
                } else {
                    e.skipCurrentElement();
                }
            }
            if (grace) {
                continue;
            }
            const Fraction onset = chord ? lastOnset : measureStart + offset;
            if (pitch >= 0) {
                const QString key = QString("%1 %2 pitch %3").arg(part).arg(staff).arg(pitch);
                const auto open = tied.find(key);
                if (tieStop && open != tied.end()
                    && notes[open->second].onset + notes[open->second].length == onset) {
                    notes[open->second].length = (notes[open->second].length + d).reduced();
                    if (!tieStart) {
                        tied.erase(open);
                    }
                } else {
                    notes.push_back({ key, onset, d });
                    if (tieStart) {
                        tied[key] = notes.size() - 1;
                    }
                }
            }
            if (!chord) {
                lastOnset = onset;
                offset = (offset + d).reduced();
            }
            measureLength = std::max(measureLength, offset);
        }
    }
    QStringList l;
    for (const PlainNote& n : notes) {
        l << QString("%1 @%2 len %3").arg(n.key, quarters(n.onset), quarters(n.length));
    }
    l.sort();
    return l;
}

// Verovio's reading of each file (run in node), by path: every note with
// its staff, pitch, onset and tied length in quarters, sorted. Empty, with
// the reason in skipReason, when node or the package is missing.
std::map<QString, QStringList> verovioNotes(const QStringList& files, QString* skipReason)
{
    std::map<QString, QStringList> readings;
    for (const QJsonObject& o : CvTest::nodePeerReadings("musicxml/verovio_notes.js", "verovio", files, skipReason)) {
        QStringList notes;
        for (const QJsonValue& v : o.value("notes").toArray()) {
            const QJsonArray n = v.toArray();
            notes << QString("staff %1 pitch %2 @%3 len %4")
                         .arg(n.at(0).toInt())
                         .arg(n.at(1).toInt())
                         .arg(n.at(2).toDouble())
                         .arg(n.at(3).toDouble());
        }
        readings[o.value("file").toString()] = notes;
    }
    return readings;
}

// A piano measure whose chords roll at once: on the first beat the two
// voices of the upper staff and the lower staff each roll by themselves
// (arpeggios 1, 2 and 3), on the third the upper voice rolls alone.
QByteArray separateArpeggiosDocument()
{
    auto chord = [](std::initializer_list<int> pitches, int voice, int staff, const QString& arpeggio) {
        QString notes;
        for (int pitch : pitches) {
            notes += QString("<note>%1%2<duration>2</duration><voice>%3</voice><type>half</type><staff>%4</staff>%5"
                             "</note>")
                         .arg(notes.isEmpty() ? "" : "<chord/>", CvTest::mxmlPitch(pitch))
                         .arg(voice)
                         .arg(staff)
                         .arg(arpeggio.isEmpty() ? QString() : "<notations>" + arpeggio + "</notations>");
        }
        return notes;
    };
    const QString backup = "<backup><duration>4</duration></backup>";
    const QString measure
        = CvTest::mxmlAttributes(1, "4/4", "<staves>2</staves>",
                                 "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                 "<clef number=\"2\"><sign>F</sign><line>4</line></clef>")
          + chord({ 72, 76 }, 1, 1, "<arpeggiate number=\"1\"/>") + chord({ 72, 76 }, 1, 1, "<arpeggiate/>") + backup
          + chord({ 62, 65 }, 2, 1, "<arpeggiate number=\"2\"/>") + chord({ 62, 65 }, 2, 1, QString()) + backup
          + chord({ 43, 47 }, 3, 2, "<arpeggiate number=\"3\"/>")
          + "<note><rest/><duration>2</duration><voice>3</voice><type>half</type><staff>2</staff></note>";
    return CvTest::mxmlDocument("<score-part id=\"P1\"><part-name>Piano</part-name></score-part>\n",
                                "<part id=\"P1\"><measure number=\"1\">" + measure + "</measure></part>\n");
}

// The lengths of the measures in quarters, then the chords and rests of the
// first track: lowest pitch or "rest", onset and length in quarters, and the
// ratios of the tuplets around it, outermost first.
QStringList firstTrack(Score* s)
{
    QStringList l;
    for (const Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
        l << "measure " + CvTest::mxmlQuarters(m->ticks());
    }
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        const Element* e = seg->element(0);
        if (!e) {
            continue;
        }
        const ChordRest* cr = static_cast<const ChordRest*>(e);
        QStringList ratios;
        for (const Tuplet* t = cr->tuplet(); t; t = t->tuplet()) {
            ratios.prepend(QString("%1:%2").arg(t->ratio().numerator()).arg(t->ratio().denominator()));
        }
        l << QString("%1 @%2 len %3%4")
                 .arg(e->type() == ElementType::CHORD ? QString::number(static_cast<const Chord*>(e)->notes().front()->pitch())
                                                      : QString("rest"),
                      CvTest::mxmlQuarters(cr->tick()), CvTest::mxmlQuarters(cr->actualTicks()),
                      ratios.isEmpty() ? QString() : " in " + ratios.join(' '));
    }
    return l;
}

// The notes of the first track: pitch, onset in quarters, "cue" for a cue
// note, and whether a tie ends and starts at it.
QStringList cueTies(Score* s)
{
    QStringList l;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        const Element* e = seg->element(0);
        if (!e || e->type() != ElementType::CHORD) {
            continue;
        }
        const Chord* c = static_cast<const Chord*>(e);
        for (const Note* n : c->notes()) {
            const bool cue = (n->small() || c->isSmall()) && !n->play();
            l << QString("%1 @%2%3%4%5")
                     .arg(n->pitch())
                     .arg(CvTest::mxmlQuarters(c->tick()))
                     .arg(cue ? " cue" : "")
                     .arg(n->tieBack() && n->tieBack()->startNote() ? " tied from" : "")
                     .arg(n->tieFor() && n->tieFor()->endNote() ? " tied on" : "");
        }
    }
    return l;
}

// Per staff whether its bar lines go on into the next one, and its
// brackets as type:span, innermost last.
QStringList barLinesAndBrackets(const Score* s)
{
    QStringList l;
    for (int i = 0; i < s->nstaves(); ++i) {
        const Staff* st = s->staff(i);
        QString line = QString("staff %1 %2").arg(i + 1).arg(st->barLineSpan() != 0 ? "joined" : "alone");
        for (int c = 0; c < st->bracketLevels(); ++c) {
            if (st->bracketType(c) != BracketType::NO_BRACKET) {
                line += QString(" %1:%2").arg(int(st->bracketType(c))).arg(st->bracketSpan(c));
            }
        }
        l << line;
    }
    return l;
}

// The instrument list holding only the classical guitar, while it lives;
// the list there was before comes back.
class GuitarInstrumentList
{
public:
    GuitarInstrumentList()
    {
        _had = !instrumentGroups().isEmpty();
        clearInstrumentTemplates();
        XmlReader list { QByteArray(R"(<cantoVia><InstrumentGroup id="plucked-strings" name="Plucked Strings">
            <Instrument id="guitar-nylon"><trackName>Classical Guitar</trackName><longName>Classical Guitar</longName>
            <musicXMLid>pluck.guitar.nylon-string</musicXMLid><concertClef>G8vb</concertClef>
            <transposingClef>G</transposingClef><aPitchRange>40-83</aPitchRange><pPitchRange>40-83</pPitchRange>
            <transposeDiatonic>-7</transposeDiatonic><transposeChromatic>-12</transposeChromatic><frets>19</frets>
            <string>52</string><string>57</string><string>62</string><string>67</string><string>71</string>
            <string>76</string><Channel><program value="24"/></Channel></Instrument></InstrumentGroup></cantoVia>)") };
        _loaded = loadInstrumentTemplates(list);
    }
    ~GuitarInstrumentList()
    {
        clearInstrumentTemplates();
        if (_had) {
            loadInstrumentTemplates(":/data/instruments.xml");
        }
    }
    bool loaded() const { return _loaded; }

private:
    bool _had = false;
    bool _loaded = false;
};

// A score document of parts, each given by the inner texts of its staves,
// every staff holding one measure of quarters.
QByteArray staffGroupsDocument(const QList<QStringList>& parts)
{
    QString partText;
    QStringList content;
    int id = 1;
    for (const QStringList& staves : parts) {
        partText += "<Part>";
        for (const QString& staff : staves) {
            partText += QString("<Staff id=\"%1\">%2</Staff>").arg(id++).arg(staff);
            QString chords = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
            for (int i = 0; i < 4; ++i) {
                chords += QString("<Chord><durationType>quarter</durationType><Note><pitch>%1</pitch><tpc>14</tpc>"
                                  "</Note></Chord>").arg(48 + 12 * (i % 2));
            }
            content << "<Measure><voice>" + chords + "</voice></Measure>";
        }
        partText += QString("<trackName>P%1</trackName><Instrument><longName>P%1</longName><trackName>P%1</trackName>"
                            "<Channel><program value=\"0\"/></Channel></Instrument></Part>").arg(id);
    }
    return CvTest::mxmlPartsDocument(partText, content);
}

// A guitar and its tablature staff as the instrument list gives them: a
// standard staff in the octave treble clef and a six-line tablature, 19
// frets. The standard staff holds two measures; the tablature, empty, is
// to become its linked copy.
QByteArray guitarDocument()
{
    const QString part
        = "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
          "<defaultClef>G8vb</defaultClef><defaultTransposingClef>G</defaultTransposingClef></Staff>"
          "<Staff id=\"2\"><StaffType group=\"tablature\"><name>tab6StrCommon</name><lines>6</lines>"
          "<lineDistance>1.5</lineDistance><timesig>0</timesig></StaffType><defaultClef>TAB</defaultClef></Staff>"
          "<trackName>Classical Guitar</trackName><Instrument id=\"guitar-nylon\"><longName>Classical Guitar</longName>"
          "<trackName>Classical Guitar</trackName><aPitchRange>40-83</aPitchRange><pPitchRange>40-83</pPitchRange>"
          "<transposeDiatonic>-7</transposeDiatonic><transposeChromatic>-12</transposeChromatic><clef>G8vb</clef>"
          "<transposingClef>G</transposingClef><StringData><frets>19</frets><string>52</string><string>57</string>"
          "<string>62</string><string>67</string><string>71</string><string>76</string></StringData>"
          "<Channel><program value=\"24\"/></Channel></Instrument></Part>";
    auto note = [](int pitch, int tpc, const QString& extra = QString()) {
        return QString("<Note>%1<pitch>%2</pitch><tpc>%3</tpc></Note>").arg(extra).arg(pitch).arg(tpc);
    };
    auto chord = [](const QString& type, const QString& notes) {
        return "<Chord><durationType>" + type + "</durationType>" + notes + "</Chord>";
    };
    const QString tieOn = "<Spanner type=\"Tie\"><Tie></Tie><next><location><fractions>1/4</fractions></location>"
                          "</next></Spanner>";
    const QString tieFrom = "<Spanner type=\"Tie\"><prev><location><fractions>-1/4</fractions></location></prev>"
                            "</Spanner>";
    const QString m1 = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                       + chord("quarter", note(48, 14) + note(52, 18) + note(55, 15))
                       + chord("quarter", note(57, 17, tieOn)) + chord("quarter", note(57, 17, tieFrom))
                       + "<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote>"
                         "</Tuplet>"
                       + chord("eighth", note(59, 19)) + chord("eighth", note(60, 14)) + chord("eighth", note(62, 16))
                       + "<endTuplet/>";
    const QString m2 = chord("half", note(64, 18)) + "<Rest><durationType>half</durationType></Rest>";
    const QString tabMeasure = "<Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration>"
                               "</Rest></voice></Measure>";
    return CvTest::mxmlPartsDocument(part, { "<Measure><voice>" + m1 + "</voice></Measure><Measure><voice>" + m2
                                                 + "</voice></Measure>",
                                             tabMeasure + tabMeasure });
}

// The notes of a staff: tick, pitch, string and fret.
QStringList fingeringOf(Score* s, int staffIdx)
{
    QStringList l;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::ChordRest); seg;
         seg = seg->next1(SegmentType::ChordRest)) {
        const Element* e = seg->element(staffIdx * VOICES);
        if (e && e->type() == ElementType::CHORD) {
            for (const Note* n : static_cast<const Chord*>(e)->notes()) {
                l << QString("@%1 %2 string %3 fret %4").arg(CvTest::mxmlQuarters(n->chord()->tick()))
                         .arg(n->pitch()).arg(n->string()).arg(n->fret());
            }
        }
    }
    return l;
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Files and written documents whose notes were lost or changed by the
// export.
TEST_F(MxmlReexport, ExportKeepsEveryNote)
{
    const struct {
        const char* name;
        QString file;
        QByteArray document;
        bool plain;  // a plain reader finds the file's notes in the export
    } cases[] = {
        { "128ths, 256ths and tuplets", suiteFile("03a-Rhythm-Durations"), {}, true },
        { "tuplets", suiteFile("23a-Tuplets"), {}, true },
        { "tuplet styles", suiteFile("23b-Tuplets-Styles"), {}, true },
        { "tremolos in a tuplet", suiteFile("33j-Beams-Tremolos"), {}, false },
        { "percussion parts", suiteFile("73a-Percussion"), {}, false },
        { "percussion among staff groups", suiteFile("41c-StaffGroups"), {}, false },
        { "quotes in the part name", suiteFile("51b-Header-Quotes"), {}, false },
        { "transposition changing within the part", suiteFile("72c-TransposingInstruments-Change"), {}, true },
        { "capo tablature", {}, CvTest::capoTablatureDocument(false), true },
        { "capo tablature of a transposing guitar", {}, CvTest::capoTablatureDocument(true), true },
    };
    for (const auto& c : cases) {
        const QString file = c.file.isEmpty() ? writeFile(QString(c.name) + ".xml", c.document) : c.file;
        ASSERT_TRUE(QFile::exists(file)) << c.name;
        EXPECT_EQ(reexportDifference(file), QString()) << c.name;
        EXPECT_EQ(schemaErrors(exported), QString()) << c.name;
        EXPECT_EQ(unpitchedNotes(exported), unpitchedNotes(fileText(file))) << c.name;
        if (c.plain) {
            EXPECT_EQ(plainNotes(exported), plainNotes(fileText(file))) << c.name;
        }
    }
}

// A cue passage tied within a measure, through a note tied on both sides
// and over the bar line: the export is valid (a cue note has no tie
// element) and read again, then saved and reopened, it holds the same cue
// notes and ties.
TEST_F(MxmlReexport, TiedCueNotesKeepTheirTies)
{
    auto note = [](int pitch, int tpc, const QString& ties) {
        return QString("<Note>%1<small>1</small><play>0</play><pitch>%2</pitch><tpc>%3</tpc></Note>")
            .arg(ties).arg(pitch).arg(tpc);
    };
    auto tieOn = [](const QString& location) {
        return "<Spanner type=\"Tie\"><Tie></Tie><next><location>" + location + "</location></next></Spanner>";
    };
    auto tieFrom = [](const QString& location) {
        return "<Spanner type=\"Tie\"><prev><location>" + location + "</location></prev></Spanner>";
    };
    const QString beat = "<fractions>1/4</fractions>";
    auto chord = [](const QString& type, const QString& notes) {
        return "<Chord><durationType>" + type + "</durationType>" + notes + "</Chord>";
    };
    const QString m1 = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
                       + chord("quarter", "<Note><pitch>72</pitch><tpc>14</tpc></Note>")
                       + chord("quarter", note(67, 15, tieOn(beat)))
                       + chord("quarter", note(67, 15, tieFrom("<fractions>-1/4</fractions>") + tieOn(beat)))
                       + chord("quarter", note(64, 18, tieOn("<measures>1</measures><fractions>-3/4</fractions>")) + note(67, 15, tieFrom("<fractions>-1/4</fractions>")));
    const QString m2 = chord("half", note(64, 18, tieFrom("<measures>-1</measures><fractions>3/4</fractions>")))
                       + chord("half", "<Note><pitch>72</pitch><tpc>14</tpc></Note>");
    ASSERT_TRUE(load(CvTest::mxmlScoreDoc({ "<Measure><voice>" + m1 + "</voice></Measure><Measure><voice>" + m2
                                            + "</voice></Measure>" })));
    const QStringList expected = { "72 @0", "67 @1 cue tied on", "67 @2 cue tied from tied on", "64 @3 cue tied on",
                                   "67 @3 cue tied from", "64 @4 cue tied from", "72 @6" };
    ASSERT_EQ(cueTies(score.get()), expected);

    exported = exportXml();
    EXPECT_EQ(schemaErrors(exported), QString());
    EXPECT_EQ(exported.count("<cue/>"), 5);
    EXPECT_EQ(exported.count("<tied type="), 6);
    ASSERT_TRUE(read(writeFile("cue ties.xml", exported.toUtf8())));
    EXPECT_EQ(cueTies(score.get()), expected);
    const std::unique_ptr<MasterScore> reopened = CvTest::reopenSaved(CvTest::savedScore(score.get()));
    EXPECT_EQ(cueTies(reopened.get()), expected);
}

// Bar lines through staves or per staff, by bracket, brace or part: written
// and read again, then saved and reopened, every staff's bar lines and
// brackets are as they were.
TEST_F(MxmlReexport, BarLinesOfGroupsAndPartsComeBack)
{
    const QString joined = "<barLineSpan>1</barLineSpan>";
    const QString bracket = "<bracket type=\"0\" span=\"4\" level=\"0\"/>";
    const QString brace = "<bracket type=\"1\" span=\"2\" level=\"0\"/>";
    const QString tab = "<StaffType group=\"tablature\"><name>tab6StrCommon</name></StaffType>";
    const struct {
        const char* name;
        QList<QStringList> parts;
    } cases[] = {
        { "a choir: four staves in a bracket, bar lines per staff", { { bracket }, { "" }, { "" }, { "" } } },
        { "a quartet: bar lines through the bracket", { { bracket + joined }, { joined }, { joined }, { "" } } },
        { "four staves in a bracket, bar lines joined in pairs", { { bracket + joined }, { "" }, { joined }, { "" } } },
        { "four staves without bracket, bar lines through all", { { joined }, { joined }, { joined }, { "" } } },
        { "a piano, bar lines per staff", { { brace, "" } } },
        { "a piano, bar lines through both staves", { { brace + joined, "" } } },
        { "a guitar and its tablature, bar lines through both", { { brace + joined, tab } } },
        { "a guitar and its tablature without brace, bar lines per staff", { { "", tab } } },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(staffGroupsDocument(c.parts))) << c.name;
        const QStringList expected = barLinesAndBrackets(score.get());
        exported = exportXml();
        EXPECT_EQ(schemaErrors(exported), QString()) << c.name;
        ASSERT_TRUE(read(writeFile(QString(c.name) + ".xml", exported.toUtf8()))) << c.name;
        EXPECT_EQ(barLinesAndBrackets(score.get()), expected) << c.name;
        const std::unique_ptr<MasterScore> reopened = CvTest::reopenSaved(CvTest::savedScore(score.get()));
        EXPECT_EQ(barLinesAndBrackets(reopened.get()), expected) << c.name << ", saved and reopened";
    }
}

// A guitar with its linked tablature staff, a note moved to another string:
// read again, the tablature is the standard staff's linked copy with the
// file's strings and frets, the guitar has the 19 frets and the range of
// the instrument list's guitar, also saved and reopened; a note entered on
// the tablature appears on the standard staff.
TEST_F(MxmlReexport, LinkedTablatureComesBackLinked)
{
    const GuitarInstrumentList instruments;
    ASSERT_TRUE(instruments.loaded());
    ASSERT_TRUE(load(guitarDocument()));
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Element* r = m->findChordRest(m->tick(), VOICES);
        ASSERT_TRUE(r);
        static_cast<Segment*>(r->parent())->remove(r);
        delete r;
    }
    Excerpt::cloneStaff(score->staff(0), score->staff(1));
    score->doLayout();
    // the tied A on the D string, seventh fret, on both staves
    const StringData* strings = score->parts().front()->instrument()->stringData();
    Chord* tied = static_cast<Chord*>(score->firstMeasure()->findChordRest(Fraction(1, 4), 0));
    ASSERT_TRUE(tied && tied->type() == ElementType::CHORD);
    for (ScoreElement* linked : tied->notes().front()->linkList()) {
        Note* n = static_cast<Note*>(linked);
        n->setString(3);
        n->setFret(strings->fret(n->pitch(), 3, n->staff(), n->tick()));
    }
    const QStringList fingering = fingeringOf(score.get(), 1);
    ASSERT_EQ(fingering.size(), 9);
    ASSERT_TRUE(fingering.contains("@1 57 string 3 fret 7")) << qPrintable(fingering.join(", "));
    EXPECT_EQ(fingeringOf(score.get(), 0), fingering);
    const QStringList bars = barLinesAndBrackets(score.get());
    auto tuning = [](const Score* s) {
        QList<int> pitches;
        for (const instrString& string : s->parts().front()->instrument()->stringData()->stringList()) {
            pitches << string.pitch;
        }
        return pitches;
    };
    const QList<int> openStrings = tuning(score.get());
    ASSERT_EQ(openStrings, (QList<int> { 52, 57, 62, 67, 71, 76 }));

    exported = exportXml();
    EXPECT_EQ(schemaErrors(exported), QString());
    ASSERT_TRUE(read(writeFile("guitar.xml", exported.toUtf8())));
    const std::unique_ptr<MasterScore> reopened = CvTest::reopenSaved(CvTest::savedScore(score.get()));
    reopened->doLayout();
    for (MasterScore* s : { score.get(), reopened.get() }) {
        const QString pass = s == score.get() ? "read" : "saved and reopened";
        ASSERT_EQ(s->nstaves(), 2) << qPrintable(pass);
        ASSERT_TRUE(s->staff(1)->isTabStaff(Fraction(0, 1))) << qPrintable(pass);
        EXPECT_TRUE(s->staff(1)->isLinked(s->staff(0))) << qPrintable(pass);
        EXPECT_EQ(fingeringOf(s, 1), fingering) << qPrintable(pass);
        EXPECT_EQ(barLinesAndBrackets(s), bars) << qPrintable(pass);
        const Instrument* guitar = s->parts().front()->instrument();
        EXPECT_EQ(guitar->stringData()->frets(), 19) << qPrintable(pass);
        EXPECT_EQ(tuning(s), openStrings) << qPrintable(pass);
        EXPECT_EQ(guitar->minPitchA(), 40) << qPrintable(pass);
        EXPECT_EQ(guitar->maxPitchA(), 83) << qPrintable(pass);
        // a note on the tablature's half rest
        Segment* seg = s->tick2segment(Fraction(3, 2), true, SegmentType::ChordRest);
        ASSERT_TRUE(seg && seg->element(VOICES) && seg->element(VOICES)->type() == ElementType::REST)
            << qPrintable(pass);
        s->startCmd();
        s->setNoteRest(seg, VOICES, NoteVal(67), Fraction(1, 4));
        s->endCmd();
        const Element* entered = s->tick2segment(Fraction(3, 2), true, SegmentType::ChordRest)->element(0);
        ASSERT_TRUE(entered && entered->type() == ElementType::CHORD) << qPrintable(pass);
        EXPECT_EQ(static_cast<const Chord*>(entered)->notes().front()->pitch(), 67) << qPrintable(pass);
    }
}

// Two tuplets starting on one note: whichever mark comes first and whatever
// their numbers, the 16ths in the time of four lie in the triplet, as their
// durations and the eighth's time modification say. The score saved and
// reopened and the export read again hold the same; the export is valid.
TEST_F(MxmlReexport, TupletsStartedOnOneNoteNestAsTheFileTimesThem)
{
    using CvTest::mxmlTupletStart;
    const QStringList expected = {
        "measure 4", "measure 4",
        "60 @0 len 2/15 in 3:2 5:4", "62 @2/15 len 2/15 in 3:2 5:4", "64 @4/15 len 2/15 in 3:2 5:4",
        "65 @2/5 len 2/15 in 3:2 5:4", "67 @8/15 len 2/15 in 3:2 5:4", "69 @2/3 len 1/3 in 3:2",
        "72 @1 len 1", "74 @2 len 1", "76 @3 len 1", "72 @4 len 4",
    };
    const struct {
        const char* name;
        QString first;
        const char* innerStop;
        const char* outerStop;
    } cases[] = {
        { "the inner one numbered 1 and marked first",
          mxmlTupletStart("1", 5, 4, "16th") + mxmlTupletStart("2", 3, 2, "eighth"), "1", "2" },
        { "the inner one numbered 2 and marked first",
          mxmlTupletStart("2", 5, 4, "16th") + mxmlTupletStart("1", 3, 2, "eighth"), "2", "1" },
        { "the outer one marked first", mxmlTupletStart("1", 3, 2, "eighth") + mxmlTupletStart("2", 5, 4, "16th"), "2",
          "1" },
        { "no ratios shown", mxmlTupletStart("1") + mxmlTupletStart("2"), "2", "1" },
        { "no ratios shown, the inner one marked first", mxmlTupletStart("2") + mxmlTupletStart("1"), "2", "1" },
        { "only the inner one shows its ratio", mxmlTupletStart("1") + mxmlTupletStart("2", 5, 4, "16th"), "2", "1" },
    };
    QString plainFile;
    for (const auto& c : cases) {
        const QString file = writeFile(QString(c.name) + ".xml",
                                       CvTest::tupletsStartedTogetherDocument(c.first, c.innerStop, c.outerStop));
        ASSERT_TRUE(read(file)) << c.name;
        EXPECT_EQ(firstTrack(score.get()), expected) << c.name;
        const std::unique_ptr<MasterScore> reopened = CvTest::reopenSaved(CvTest::savedScore(score.get()));
        EXPECT_EQ(firstTrack(reopened.get()), expected) << c.name << ", saved and reopened";
        exported = exportXml();
        EXPECT_EQ(schemaErrors(exported), QString()) << c.name;
        ASSERT_TRUE(read(writeFile(QString("export-%1.xml").arg(c.name), exported.toUtf8()))) << c.name;
        EXPECT_EQ(firstTrack(score.get()), expected) << c.name << ", exported and read again";
        if (c.first == mxmlTupletStart("1") + mxmlTupletStart("2")) {
            plainFile = file;
        }
    }

    // Verovio times the 16ths of the file without ratios as we do, and the
    // eighth's start (it plays the eighth itself as a plain one)
    QString skipReason;
    const std::map<QString, QStringList> notes = verovioNotes({ plainFile }, &skipReason);
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }
    ASSERT_TRUE(notes.count(plainFile));
    const QStringList peer = notes.at(plainFile);
    const int pitches[6] = { 60, 62, 64, 65, 67, 69 };
    const double onsets[6] = { 0, 2.0 / 15, 4.0 / 15, 6.0 / 15, 8.0 / 15, 2.0 / 3 };
    for (int i = 0; i < 6; ++i) {
        const QString start = QString("staff 1 pitch %1 @%2 ").arg(pitches[i]).arg(std::round(onsets[i] * 1e4) / 1e4);
        EXPECT_EQ(peer.filter(start).size(), 1) << qPrintable(start) << " in " << qPrintable(peer.join(", "));
    }
}

// Every file of the MusicXML test suite, by the program's reader and by a
// plain one; the files listed still differ, for the reason given.
TEST_F(MxmlReexport, SuiteFilesKeepTheirNotes)
{
    const QMap<QString, QString> known = {
        // a chord whose notes stand on two staves is read onto one; written
        // there, its voice is read back on the other staff
        { "43d-MultiStaff-StaffChange.xml", "a voice changes staff" },
        { "43h-MultiStaff-Chords.xml", "a voice changes staff" },
        // the plain reader follows tie elements; these files tie by
        // notations only, the export writes both
        { "21b-Chords-TwoNotes.xml", "plain: ties" },
        { "33k-Tie-Types.xml", "plain: ties" },
        // a tie the file leaves open is read as tied to the next note of
        // its pitch
        { "33i-Ties-NotEnded.xml", "plain: an open tie" },
        // an unpitched note without a display position in a pitched part is
        // read as middle C
        { "34b-Colors.xml", "plain: unpitched note" },
        { "34c-Font-Size.xml", "plain: unpitched note" },
        // the file backs up beyond the start of its measure
        { "11b-TimeSignatures-NoTime.xml", "plain: backup" },
    };
    const QDir suite(QString(MUSICXML_SCHEMA_DIR) + "/testsuite");
    const QStringList files = suite.entryList({ "*.xml" }, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 150);
    QStringList differing;
    for (const QString& name : files) {
        QString difference = reexportDifference(suite.filePath(name));
        if (difference.isEmpty()) {
            difference = CvTest::mxmlFirstDifference(plainNotes(fileText(suite.filePath(name))), plainNotes(exported));
            if (!difference.isEmpty()) {
                difference = "plain: " + difference;
            }
        }
        if (!difference.isEmpty()) {
            differing << name;
            EXPECT_TRUE(known.contains(name)) << qPrintable(name) << ": " << qPrintable(difference);
        }
    }
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        EXPECT_TRUE(differing.contains(it.key())) << qPrintable(it.key()) << " keeps its notes now";
    }
}

// Verovio reads the export of these files as it reads the file.
TEST_F(MxmlReexport, VerovioReadsTheExportAsTheFile)
{
    const struct {
        const char* name;
        QString file;
        QByteArray document;
    } cases[] = {
        { "a grace note tied to its main note", suiteFile("24b-ChordAsGraceNote"), {} },
        { "arpeggios of voices and staves rolled each by itself", {}, separateArpeggiosDocument() },
    };
    QStringList files;
    QStringList exports;
    for (const auto& c : cases) {
        const QString file = c.file.isEmpty() ? writeFile(QString(c.name) + ".xml", c.document) : c.file;
        ASSERT_TRUE(QFile::exists(file)) << c.name;
        const QString back = writeExport(file);
        ASSERT_FALSE(back.isEmpty()) << c.name;
        EXPECT_EQ(schemaErrors(exported), QString()) << c.name;
        files << file;
        exports << back;
    }
    QString skipReason;
    const std::map<QString, QStringList> notes = verovioNotes(files + exports, &skipReason);
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }
    for (int i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(notes.count(files.at(i)) && notes.count(exports.at(i))) << cases[i].name;
        EXPECT_FALSE(notes.at(files.at(i)).isEmpty()) << cases[i].name;
        EXPECT_EQ(CvTest::mxmlFirstDifference(notes.at(files.at(i)), notes.at(exports.at(i))), QString())
            << cases[i].name;
    }
}

// Every file of the MusicXML test suite and its export, read by Verovio;
// the files listed are read differently, for the reason given.
TEST_F(MxmlReexport, VerovioReadsSuiteExportsAsTheFiles)
{
    const QMap<QString, QString> known = {
        // Verovio misreads the file
        { "03f-Rhythm-Forward.xml", "a forward that ends a measure does not count" },
        { "21b-Chords-TwoNotes.xml", "a note whose tied start precedes its tied stop ends the tie on itself" },
        { "23c-Tuplet-Display-NonStandard.xml", "tuplet-actual and tuplet-normal time the notes, not the time modification" },
        { "23f-Tuplets-DurationButNoBracket.xml", "a time modification without a tuplet element is ignored" },
        { "32a-Notations.xml", "an accidental mark raises the note and every later C by two semitones" },
        { "33j-Beams-Tremolos.xml", "a tremolo in a tuplet is halved again on top of a time modification that "
                                    "holds its 2:1" },
        // Verovio misreads both, each in its own way
        { "23d-Tuplets-Nested.xml", "eighths of a triplet in a triplet last 1/6 (file) and 1/3 (export) of a quarter, "
                                    "not 2/9" },
        { "32d-Arpeggio.xml", "a bracket rolls, and an arpeggio that leaves out the bottom note does not; "
                              "the export's arpeggio takes the whole chord" },
        // what the export writes is what the reader makes of the file
        { "24a-GraceNotes.xml", "a slashed 16th grace note is read without its slash" },
        { "32e-Arpeggios-Cross.xml", "arpeggios joined across voices or staves are read one per chord" },
        { "33i-Ties-NotEnded.xml", "a tie the file leaves open is read as tied to the next note of its pitch" },
        { "34b-Colors.xml", "an unpitched note without a display position is read as middle C; "
                            "Verovio times a tuplet-actual without tuplet-normal as n:1" },
        { "34c-Font-Size.xml", "an unpitched note without a display position is read as middle C; "
                               "Verovio times tuplet-normal without its dot" },
        { "43d-MultiStaff-StaffChange.xml", "a chord whose notes stand on two staves is read onto one" },
        { "43h-MultiStaff-Chords.xml", "a chord whose notes stand on two staves is read onto one" },
    };
    const QDir suite(QString(MUSICXML_SCHEMA_DIR) + "/testsuite");
    const QStringList names = suite.entryList({ "*.xml" }, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 150);
    QStringList files;
    QStringList exports;
    for (const QString& name : names) {
        const QString back = writeExport(suite.filePath(name));
        EXPECT_FALSE(back.isEmpty()) << qPrintable(name);
        if (!back.isEmpty()) {
            files << suite.filePath(name);
            exports << back;
        }
    }
    QString skipReason;
    const std::map<QString, QStringList> notes = verovioNotes(files + exports, &skipReason);
    if (!skipReason.isEmpty()) {
        GTEST_SKIP() << qPrintable(skipReason);
    }
    QStringList differing;
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QFileInfo(files.at(i)).fileName();
        if (!notes.count(files.at(i)) || !notes.count(exports.at(i))) {
            ADD_FAILURE() << qPrintable(name) << ": Verovio gave no reading";
            continue;
        }
        const QString difference = CvTest::mxmlFirstDifference(notes.at(files.at(i)), notes.at(exports.at(i)));
        if (!difference.isEmpty()) {
            differing << name;
            EXPECT_TRUE(known.contains(name)) << qPrintable(name) << ": " << qPrintable(difference);
        }
    }
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        EXPECT_TRUE(differing.contains(it.key())) << qPrintable(it.key()) << " is read alike now";
    }
}

}  // namespace tst_mxmlreexport
