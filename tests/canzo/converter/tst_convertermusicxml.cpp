// MusicXML files through the converter of the real program, written out
// and read again: what the bars hold and what each note says of itself
// stays what the file says.

#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/midipeernotes.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "core/fraction.h"
#include "import_export/nodepeer.h"
#include "import_export/musicxml/mxmlfidelityfixtures.h"
#include "import_export/musicxml/mxmlschema.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/segment.h"
#include "symbols/sym.h"
#include "signatures/timesig.h"

namespace tst_convertermusicxml {

using CvTest::AppHome;
using CvTest::AppResult;

QString sharedCase(const QString& name)
{
    return QString(SHARED_CASES_DIR) + "/musicxml/" + name;
}

// Converts in to each of outs in turn, each output the input of the next.
AppResult convertInTurn(const AppHome& home, const QString& in, const QStringList& outs)
{
    QString jobs;
    QString from = in;
    for (const QString& to : outs) {
        jobs += QString("%1{\"in\": \"%2\", \"out\": \"%3\"}").arg(jobs.isEmpty() ? "" : ", ", from, to);
        from = to;
    }
    const QString job = home.path("jobs.json");
    EXPECT_TRUE(CvTest::writeText(job, "[" + jobs + "]"));
    return home.run({ "-j", job });
}

// A document of one part of one measure of beats quarters holding music.
QString oneMeasure(int beats, const QString& music)
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>"
                   "<score-part id=\"P1\"><part-name>P</part-name></score-part></part-list><part id=\"P1\">"
                   "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>%1</beats>"
                   "<beat-type>4</beat-type></time></attributes>%2</measure></part></score-partwise>\n")
           .arg(beats)
           .arg(music);
}

QDomDocument document(const QString& path)
{
    QFile f(path);
    QDomDocument doc;
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f)) << qPrintable(path);
    return doc;
}

// The length a note's type, dots and time modification give, in whole notes.
Cv::Fraction typeLength(const QDomElement& note)
{
    static const char* const types[] = { "whole", "half", "quarter", "eighth", "16th", "32nd",
                                         "64th",  "128th", "256th",   "512th",  "1024th" };
    const QString type = note.firstChildElement("type").text();
    Cv::Fraction f(0, 1);
    for (int i = 0; i < int(std::size(types)); ++i) {
        if (type == types[i]) {
            f = Cv::Fraction(1, 1 << i);
        }
    }
    Cv::Fraction dot = f;
    for (QDomElement d = note.firstChildElement("dot"); !d.isNull(); d = d.nextSiblingElement("dot")) {
        dot /= 2;
        f += dot;
    }
    const QDomElement tm = note.firstChildElement("time-modification");
    if (!tm.isNull()) {
        f *= Cv::Fraction(tm.firstChildElement("normal-notes").text().toInt(),
                          tm.firstChildElement("actual-notes").text().toInt());
    }
    return f;
}

struct Bars {
    QStringList lengths;        // per part, each bar's length in whole notes, "9/8 3/4"
    QStringList disagreeing;    // notes whose type gives another length than their duration
};

// What the bars of each part of a document hold: the furthest point the
// notes, backups and forwards reach.
Bars barsOf(const QDomDocument& doc)
{
    Bars bars;
    for (QDomElement part = doc.documentElement().firstChildElement("part"); !part.isNull();
         part = part.nextSiblingElement("part")) {
        int divisions = 1;
        QStringList lengths;
        for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
            Cv::Fraction pos(0, 1);
            Cv::Fraction length(0, 1);
            for (QDomElement e = m.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                const QString d = e.firstChildElement("duration").text();
                if (e.tagName() == "attributes" && !e.firstChildElement("divisions").isNull()) {
                    divisions = e.firstChildElement("divisions").text().toInt();
                } else if (e.tagName() == "backup") {
                    pos -= Cv::Fraction(d.toInt(), 4 * divisions);
                } else if (e.tagName() == "forward") {
                    pos += Cv::Fraction(d.toInt(), 4 * divisions);
                } else if (e.tagName() == "note" && e.firstChildElement("chord").isNull()
                           && e.firstChildElement("grace").isNull()) {
                    const Cv::Fraction duration(d.toInt(), 4 * divisions);
                    pos += duration;
                    const QDomElement rest = e.firstChildElement("rest");
                    const bool measureRest = !rest.isNull() && rest.attribute("measure") == "yes";
                    if (!measureRest && !e.firstChildElement("type").isNull() && typeLength(e) != duration) {
                        bars.disagreeing << QString("bar %1: type %2 of %3 lasting %4")
                                                .arg(m.attribute("number"), e.firstChildElement("type").text(),
                                                     typeLength(e).print(), duration.print());
                    }
                }
                length = std::max(length, pos);
            }
            lengths << length.reduced().print();
        }
        bars.lengths << lengths.join(' ');
    }
    return bars;
}

// A part of a 9/8 bar that holds two quarters only gets rests for the rest
// of the bar; each is written with a type of its own length, so that the
// bar read again is the same 9/8, in both parts, written once and twice.
TEST(MxmlConverter, RestsFillingABarKeepItsLength)
{
    AppHome home;
    const QString once = home.path("once.musicxml");
    const QString twice = home.path("twice.musicxml");
    const AppResult r = convertInTurn(home, sharedCase("short-part-bar.musicxml"), { once, twice });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    for (const QString& path : { once, twice }) {
        SCOPED_TRACE(qPrintable(path));
        const Bars bars = barsOf(document(path));
        EXPECT_EQ(bars.lengths.join(" | ").toStdString(), "9/8 | 9/8");
        EXPECT_TRUE(bars.disagreeing.isEmpty()) << qPrintable(bars.disagreeing.join('\n'));
    }
    // the rests of the second part: the quarter read, then a half and an eighth
    QStringList types;
    const QDomElement part2 = document(once).documentElement().firstChildElement("part").nextSiblingElement("part");
    for (QDomElement n = part2.firstChildElement("measure").firstChildElement("note"); !n.isNull();
         n = n.nextSiblingElement("note")) {
        types << (n.firstChildElement("rest").isNull() ? "note " : "rest ") + n.firstChildElement("type").text();
    }
    EXPECT_EQ(types.join(", ").toStdString(), "note quarter, rest quarter, rest half, rest eighth");
}

// A rest the file gives no type keeps its length, written as the values note
// entry would give it at its place in the bar: a dotted quarter and a quarter
// for five eighths at the start of a 6/8 bar. One shorter than the shortest
// value leaves its time empty, and the note after it keeps its place.
TEST(MxmlConverter, UntypedRestsKeepTheirLengthInValuesOfTheBeat)
{
    struct Case {
        const char* file;
        const char* lengths;
        const char* firstBar;
    };
    const Case cases[] = {
        { "rest-untyped-10.musicxml", "3/4 3/4", "rest quarter., rest quarter, rest eighth" },
        { "rest-untyped-one-division.musicxml", "1/4",
          "forward 1/2048, note eighth., note 32nd., note 128th., note 512th., forward 1/2048" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AppHome home;
        const QString once = home.path("once.musicxml");
        const QString twice = home.path("twice.musicxml");
        const AppResult r = convertInTurn(home, sharedCase(c.file), { once, twice });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& path : { once, twice }) {
            SCOPED_TRACE(qPrintable(path));
            const QDomDocument doc = document(path);
            const Bars bars = barsOf(doc);
            EXPECT_EQ(bars.lengths.join(" | ").toStdString(), c.lengths);
            EXPECT_TRUE(bars.disagreeing.isEmpty()) << qPrintable(bars.disagreeing.join('\n'));
            const QDomElement part = doc.documentElement().firstChildElement("part");
            const int divisions = part.firstChildElement("measure").firstChildElement("attributes")
                                      .firstChildElement("divisions").text().toInt();
            QStringList held;
            for (QDomElement e = part.firstChildElement("measure").firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                const int duration = e.firstChildElement("duration").text().toInt();
                if (e.tagName() == "forward" || e.tagName() == "backup") {
                    held << e.tagName() + " " + Cv::Fraction(duration, 4 * divisions).reduced().print();
                } else if (e.tagName() == "note") {
                    held << (e.firstChildElement("rest").isNull() ? "note " : "rest ")
                                + e.firstChildElement("type").text()
                                + QString(".").repeated(e.elementsByTagName("dot").size());
                }
            }
            EXPECT_EQ(held.join(", ").toStdString(), c.firstBar);
        }
    }
}

// Each chord symbol of a document as "kind: degrees", the degrees as
// value, alter and type, sorted.
QStringList chordSymbols(const QDomDocument& doc)
{
    QStringList l;
    const QDomNodeList harmonies = doc.elementsByTagName("harmony");
    for (int i = 0; i < harmonies.size(); ++i) {
        const QDomElement h = harmonies.at(i).toElement();
        QStringList degrees;
        for (QDomElement d = h.firstChildElement("degree"); !d.isNull(); d = d.nextSiblingElement("degree")) {
            static const char* const alters[] = { "bb", "b", "", "#", "##" };
            const int alter = qBound(-2, d.firstChildElement("degree-alter").text().toInt(), 2);
            degrees << QString("%1%2 %3").arg(d.firstChildElement("degree-value").text(), alters[alter + 2],
                                              d.firstChildElement("degree-type").text());
        }
        degrees.sort();
        l << h.firstChildElement("kind").text() + ": " + degrees.join(", ");
    }
    return l;
}

// Chord symbols whose kind and degrees no description of the chord list
// names (a major chord without its fifth, a dominant without third and
// seventh ...) keep them, saved as a score and written twice; so do those
// the list names.
TEST(MxmlConverter, ChordSymbolsKeepTheirKindAndDegrees)
{
    const struct {
        const char* kind;
        QList<std::tuple<int, int, const char*>> degrees;
    } chords[] = {
        { "major", { { 5, 0, "subtract" } } },
        { "dominant", { { 3, 0, "subtract" } } },
        { "major", { { 3, 0, "subtract" }, { 7, 0, "subtract" } } },
        { "dominant", { { 3, 0, "subtract" }, { 7, 0, "subtract" } } },
        { "minor-seventh", { { 9, 0, "add" }, { 11, 0, "add" } } },
        { "minor", { { 5, 0, "subtract" }, { 9, 0, "add" } } },
        { "major", { { 9, 0, "add" }, { 3, 0, "subtract" } } },
        // named by the chord list
        { "dominant", { { 5, -1, "alter" }, { 9, -1, "add" } } },
        { "major-minor", { { 9, 0, "add" } } },
        { "suspended-fourth", { { 7, 0, "add" }, { 9, -1, "add" } } },
        { "major-seventh", {} },
    };
    QString notes;
    for (const auto& c : chords) {
        QString degrees;
        for (const auto& d : c.degrees) {
            degrees += QString("<degree><degree-value>%1</degree-value><degree-alter>%2</degree-alter>"
                               "<degree-type>%3</degree-type></degree>")
                           .arg(std::get<0>(d)).arg(std::get<1>(d)).arg(std::get<2>(d));
        }
        notes += QString("<harmony><root><root-step>C</root-step></root><kind>%1</kind>%2</harmony>"
                         "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>")
                     .arg(c.kind, degrees);
    }
    AppHome home;
    const QString in = home.path("chords.musicxml");
    ASSERT_TRUE(CvTest::writeText(in, oneMeasure(int(std::size(chords)), notes)));
    for (const QString& file : { sharedCase("chord-degree.musicxml"), in }) {
        SCOPED_TRACE(qPrintable(file));
        const QStringList theirs = chordSymbols(document(file));
        ASSERT_FALSE(theirs.isEmpty());
        const QStringList outs { home.path("saved.cvcz"), home.path("once.musicxml"), home.path("twice.musicxml") };
        const AppResult r = convertInTurn(home, file, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : { outs[1], outs[2] }) {
            EXPECT_EQ(chordSymbols(document(out)).join('\n').toStdString(), theirs.join('\n').toStdString());
        }
    }
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every chord kind of MusicXML's list is written again as that kind, with the
// text the file gives it, also those that no chord of the chord list is (a
// Neapolitan, a pedal, a Tristan chord ...); a kind outside the list is
// written as "other" with its text, and one spelt with other capitals as the
// list spells it. Written once and twice, each document is valid by the schema.
TEST(MxmlConverter, ChordKindsOfTheListStayAndOthersAreWrittenAsOther)
{
    static const char* const listed[] = {
        "major", "minor", "augmented", "diminished", "dominant", "major-seventh", "minor-seventh",
        "diminished-seventh", "augmented-seventh", "half-diminished", "major-minor", "major-sixth", "minor-sixth",
        "dominant-ninth", "major-ninth", "minor-ninth", "dominant-11th", "major-11th", "minor-11th", "dominant-13th",
        "major-13th", "minor-13th", "suspended-second", "suspended-fourth", "Neapolitan", "Italian", "French",
        "German", "pedal", "power", "Tristan", "other",
    };
    struct Case {
        QString kind;
        QString text;      // the kind's text attribute, or none
        QString written;   // the kind written
        QString shown;     // the text written, when one is expected
    };
    QList<Case> cases;
    for (const char* k : listed) {
        cases.append({ k, QString(), k, QString() });
    }
    cases.append({ "abc", QString(), "other", "abc" });
    cases.append({ "Neapolitan", "N6", "Neapolitan", "N6" });
    cases.append({ "Italian", "It+6", "Italian", "It+6" });
    cases.append({ "pedal", "Ped", "pedal", "Ped" });
    cases.append({ "other", "xyz", "other", "xyz" });
    cases.append({ "tristan", QString(), "Tristan", QString() });
    cases.append({ "minor-major", QString(), "other", "minor-major" });
    cases.append({ "minor-major", "mM7", "other", "mM7" });
    cases.append({ "sus", QString(), "other", "sus" });
    QString notes;
    for (const Case& c : cases) {
        notes += QString("<harmony><root><root-step>C</root-step></root><kind%1>%2</kind></harmony>"
                         "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>")
                     .arg(c.text.isNull() ? QString() : QString(" text=\"%1\"").arg(c.text), c.kind);
    }
    AppHome home;
    const QString in = home.path("kinds.musicxml");
    ASSERT_TRUE(CvTest::writeText(in, oneMeasure(cases.size(), notes)));
    for (const QString& file : { in, sharedCase("chord-minor-major.musicxml") }) {
        SCOPED_TRACE(qPrintable(file));
        const QStringList outs { home.path("once.musicxml"), home.path("twice.musicxml") };
        const AppResult r = convertInTurn(home, file, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : outs) {
            SCOPED_TRACE(qPrintable(out));
            EXPECT_EQ(CvTest::mxmlSchemaErrors(fileText(out).toUtf8()), QString());
            QStringList expected;
            QStringList written;
            const QDomNodeList kinds = document(out).elementsByTagName("kind");
            if (file == in) {
                ASSERT_EQ(kinds.size(), cases.size());
                for (int i = 0; i < cases.size(); ++i) {
                    const QDomElement k = kinds.at(i).toElement();
                    expected << cases[i].written + (cases[i].shown.isNull() ? QString() : " " + cases[i].shown);
                    written << k.text() + (cases[i].shown.isNull() ? QString() : " " + k.attribute("text"));
                }
            } else {
                expected << "other minor-major" << "dominant";
                for (int i = 0; i < kinds.size(); ++i) {
                    const QDomElement k = kinds.at(i).toElement();
                    written << k.text() + (k.text() == "other" ? " " + k.attribute("text") : QString());
                }
            }
            EXPECT_EQ(written.join('\n').toStdString(), expected.join('\n').toStdString());
        }
    }
}

// Chord symbols typed in the score, saved and written as MusicXML once and
// twice: each with the kind it names and the text it shows ("Cø7" was written
// as the kind "other" of the text "ø", the seventh and the kind lost).
TEST(MxmlConverter, TypedChordSymbolsAreWrittenWithTheirKindAndText)
{
    const struct {
        const char* name;   // typed after the root C
        const char* kind;   // kind, its text, degrees
    } chords[] = {
        { "\u00F87", "half-diminished \u00F87" },
        { "\u00D87", "half-diminished \u00D87" },
        { "\u00F8", "half-diminished \u00F8" },
        { "\u00B07", "diminished-seventh \u00B07" },
        { "\u03947", "major-seventh \u03947" },
        { "m7b5", "half-diminished m7b5" },
        { "6/9", "major-sixth 6: 9 add" },
        { "quirk7", "other quirk7" },
    };
    AppHome home;
    QString quarters;
    for (size_t i = 0; i < std::size(chords); ++i) {
        quarters += "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration><type>quarter</type></note>";
    }
    const QString plain = home.path("plain.musicxml");
    ASSERT_TRUE(CvTest::writeText(plain, oneMeasure(int(std::size(chords)), quarters)));
    AppResult r = convertInTurn(home, plain, { home.path("plain.cvcx") });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // each chord typed on a quarter of the score file
    QStringList pieces = fileText(home.path("plain.cvcx")).split("<Chord>");
    ASSERT_EQ(pieces.size(), int(std::size(chords)) + 1);
    QString typed = pieces[0];
    for (size_t i = 0; i < std::size(chords); ++i) {
        typed += QString("<Harmony><root>14</root><name>%1</name></Harmony><Chord>").arg(chords[i].name) + pieces[int(i) + 1];
    }
    const QString in = home.path("typed.cvcx");
    ASSERT_TRUE(CvTest::writeText(in, typed));
    const QStringList outs { home.path("once.musicxml"), home.path("twice.musicxml") };
    r = convertInTurn(home, in, outs);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    QStringList expected;
    for (const auto& c : chords) {
        expected << c.kind;
    }
    for (const QString& out : outs) {
        SCOPED_TRACE(qPrintable(out));
        QStringList written;
        const QDomNodeList harmonies = document(out).elementsByTagName("harmony");
        for (int i = 0; i < harmonies.size(); ++i) {
            const QDomElement h = harmonies.at(i).toElement();
            const QDomElement kind = h.firstChildElement("kind");
            QStringList degrees;
            for (QDomElement d = h.firstChildElement("degree"); !d.isNull(); d = d.nextSiblingElement("degree")) {
                degrees << d.firstChildElement("degree-value").text() + " " + d.firstChildElement("degree-type").text();
            }
            written << kind.text() + " " + kind.attribute("text") + (degrees.isEmpty() ? QString() : ": " + degrees.join(", "));
        }
        EXPECT_EQ(written.join('\n').toStdString(), expected.join('\n').toStdString());
    }
}

// A pickup bar of 3/4 holding a whole-bar rest of a quarter, in a part of its
// own and beside a part that plays the quarter, then a full bar.
QString pickupDocument(bool withPlayedPart)
{
    const QString attributes = "<attributes><divisions>2</divisions><time><beats>3</beats><beat-type>4</beat-type>"
                               "</time><clef><sign>G</sign><line>2</line></clef></attributes>";
    const QString dottedHalf = "<note><pitch><step>D</step><octave>5</octave></pitch><duration>6</duration>"
                               "<type>half</type><dot/></note>";
    QString partList = "<score-part id=\"P1\"><part-name>A</part-name></score-part>";
    QString parts = QString("<part id=\"P1\"><measure number=\"0\" implicit=\"yes\">%1<note><rest measure=\"yes\"/>"
                            "<duration>2</duration></note></measure><measure number=\"1\">%2</measure>"
                            "<measure number=\"2\"><note><rest measure=\"yes\"/><duration>6</duration></note></measure>"
                            "</part>")
                        .arg(attributes, dottedHalf);
    if (withPlayedPart) {
        partList += "<score-part id=\"P2\"><part-name>B</part-name></score-part>";
        parts += QString("<part id=\"P2\"><measure number=\"0\" implicit=\"yes\">%1<note><pitch><step>C</step>"
                         "<octave>5</octave></pitch><duration>2</duration><type>quarter</type></note></measure>"
                         "<measure number=\"1\">%2</measure><measure number=\"2\">%2</measure></part>")
                     .arg(attributes, dottedHalf);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>\n";
}

// A pickup's rest is written as a rest of the pickup's length with its type,
// a whole-bar rest only for a full bar: readers take a whole-bar rest for a
// full bar, so that a peer (Verovio, in node) started the next bar's notes
// elsewhere than where the pickup ends.
TEST(MxmlConverter, APickupsRestIsWrittenWithItsTypeAndOnlyAFullBarsAsAWholeBarRest)
{
    AppHome home;
    QStringList exports;
    for (bool played : { false, true }) {
        SCOPED_TRACE(played ? "beside a part that plays" : "alone");
        const QString in = home.path(QString("pickup%1.musicxml").arg(played));
        ASSERT_TRUE(CvTest::writeText(in, pickupDocument(played)));
        const QStringList outs { home.path(QString("once%1.musicxml").arg(played)),
                                 home.path(QString("twice%1.musicxml").arg(played)) };
        const AppResult r = convertInTurn(home, in, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : outs) {
            SCOPED_TRACE(qPrintable(out));
            const QDomElement part = document(out).documentElement().firstChildElement("part");
            QStringList rests;
            for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
                for (QDomElement n = m.firstChildElement("note"); !n.isNull(); n = n.nextSiblingElement("note")) {
                    const QDomElement rest = n.firstChildElement("rest");
                    if (!rest.isNull()) {
                        rests << QString("bar %1: %2 %3 of %4").arg(m.attribute("number"),
                                                                    rest.attribute("measure") == "yes" ? "whole-bar rest" : "rest",
                                                                    n.firstChildElement("type").text(),
                                                                    n.firstChildElement("duration").text());
                    }
                }
            }
            EXPECT_EQ(rests.join(", ").toStdString(), "bar 0: rest quarter of 1, bar 2: whole-bar rest  of 3");
        }
        exports << outs;
    }
    QString skip;
    const std::vector<QJsonObject> peer = CvTest::nodePeerReadings("../../import_export/data/musicxml/verovio_notes.js",
                                                                   "verovio", exports, &skip);
    if (peer.empty()) {
        GTEST_SKIP() << qPrintable(skip);
    }
    ASSERT_EQ(peer.size(), size_t(exports.size()));
    for (const QJsonObject& o : peer) {
        SCOPED_TRACE(qPrintable(o.value("file").toString()));
        QStringList notes;
        for (const QJsonValue& v : o.value("notes").toArray()) {
            const QJsonArray n = v.toArray();
            notes << QString("staff %1 pitch %2 @%3").arg(n.at(0).toInt()).arg(n.at(1).toInt()).arg(n.at(2).toDouble());
        }
        const bool played = o.value("file").toString().contains("1.musicxml");
        EXPECT_EQ(notes.join(", ").toStdString(), played ? "staff 1 pitch 74 @1, staff 2 pitch 72 @0, staff 2 pitch 74 @1, "
                                                           "staff 2 pitch 74 @4"
                                                         : "staff 1 pitch 74 @1");
    }
}

// A quartet whose parts each give their pan and volume, a segno and a coda in
// the same bars, a sharp that the bar's first sharp already gives, written
// again for display, and a key that changes inside a bar.
QString quartetDocument()
{
    const int pans[] = { -90, -67, 0, 67 };
    const char* volumes[] = { "80", "79.5276", "100", "33.3" };
    QString partList;
    QString parts;
    for (int i = 0; i < 4; ++i) {
        const QString id = QString("P%1").arg(i + 1);
        partList += QString("<score-part id=\"%1\"><part-name>V%2</part-name><score-instrument id=\"%1-I1\">"
                            "<instrument-name>Violin</instrument-name></score-instrument><midi-instrument id=\"%1-I1\">"
                            "<midi-channel>%2</midi-channel><midi-program>41</midi-program><volume>%3</volume>"
                            "<pan>%4</pan></midi-instrument></score-part>")
                        .arg(id).arg(i + 1).arg(volumes[i]).arg(pans[i]);
        const QString eighth = "<note><pitch><step>%1</step>%2<octave>5</octave></pitch><duration>1</duration>"
                               "<type>eighth</type>%3</note>";
        const QString sharp = "<alter>1</alter>";
        parts += QString("<part id=\"%1\"><measure number=\"1\"><attributes><divisions>2</divisions><key><fifths>0</fifths>"
                         "</key><time><beats>2</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line>"
                         "</clef></attributes>").arg(id)
                 + eighth.arg("C", sharp, "<accidental>sharp</accidental>") + eighth.arg("D", "", "")
                 + eighth.arg("C", sharp, "<accidental>sharp</accidental>") + eighth.arg("C", sharp, "")
                 + "</measure><measure number=\"2\"><direction placement=\"above\"><direction-type><segno/>"
                   "</direction-type><sound segno=\"segno\"/></direction>"
                 + eighth.arg("F", "", "") + "<attributes><key><fifths>2</fifths></key></attributes>"
                 + eighth.arg("F", sharp, "") + eighth.arg("C", sharp, "") + eighth.arg("F", sharp, "<accidental>sharp</accidental>")
                 + "</measure><measure number=\"3\"><direction placement=\"above\"><direction-type><coda/>"
                   "</direction-type><sound coda=\"coda\"/></direction>"
                 + eighth.arg("F", sharp, "") + eighth.arg("C", sharp, "") + eighth.arg("D", "", "") + eighth.arg("E", "", "")
                 + "</measure></part>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>\n";
}

// What a document gives of pan, volume, accidentals, segnos, codas and keys.
QStringList soundsAndMarks(const QDomDocument& doc)
{
    QStringList l;
    const QDomNodeList instruments = doc.elementsByTagName("midi-instrument");
    for (int i = 0; i < instruments.size(); ++i) {
        const QDomElement mi = instruments.at(i).toElement();
        l << QString("pan %1 volume %2").arg(mi.firstChildElement("pan").text(),
                                             QString::number(mi.firstChildElement("volume").text().toDouble(), 'f', 2));
    }
    for (QDomElement part = doc.documentElement().firstChildElement("part"); !part.isNull();
         part = part.nextSiblingElement("part")) {
        for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
            QStringList bar;
            for (QDomElement e = m.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (e.tagName() == "note") {
                    const QString acc = e.firstChildElement("accidental").text();
                    bar << e.firstChildElement("pitch").firstChildElement("step").text() + (acc.isEmpty() ? "" : " " + acc);
                } else if (e.tagName() == "direction") {
                    bar << e.firstChildElement("direction-type").firstChildElement().tagName();
                } else if (e.tagName() == "attributes" && !e.firstChildElement("key").isNull()) {
                    bar << "key " + e.firstChildElement("key").firstChildElement("fifths").text();
                }
            }
            l << QString("%1 bar %2: %3").arg(part.attribute("id"), m.attribute("number"), bar.join(", "));
        }
    }
    return l;
}

// A MusicXML file written, read back and written again says the same of the
// parts' pan and volume, the accidentals, the segnos and codas of every part
// and the keys: the pan moved on every round trip (67 to 65, then 64), an
// accidental given for display was lost on the second, only the first part
// kept its segno and coda, and a key changing inside a bar was not written.
TEST(MxmlConverter, ASecondExportSaysWhatTheFirstSays)
{
    AppHome home;
    const QString in = home.path("quartet.musicxml");
    ASSERT_TRUE(CvTest::writeText(in, quartetDocument()));
    const QStringList outs { home.path("once.musicxml"), home.path("twice.musicxml"), home.path("thrice.musicxml") };
    const AppResult r = convertInTurn(home, in, outs);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QStringList once = soundsAndMarks(document(outs[0]));
    for (int i = 0; i < 4; ++i) {
        static const char* const parts[] = {
            "pan -90 volume 79.53", "pan -67 volume 79.53", "pan 0 volume 100.00", "pan 67 volume 33.07",
        };
        EXPECT_EQ(once.value(i).toStdString(), parts[i]);
        const QString id = QString("P%1").arg(i + 1);
        EXPECT_EQ(once.value(4 + 3 * i).toStdString(), (id + " bar 1: key 0, C sharp, D, C sharp, C").toStdString());
        EXPECT_EQ(once.value(5 + 3 * i).toStdString(), (id + " bar 2: segno, F, key 2, F, C, F sharp").toStdString());
        EXPECT_EQ(once.value(6 + 3 * i).toStdString(), (id + " bar 3: coda, F, C, D, E").toStdString());
    }
    for (const QString& out : { outs[1], outs[2] }) {
        SCOPED_TRACE(qPrintable(out));
        EXPECT_EQ(soundsAndMarks(document(out)).join('\n').toStdString(), once.join('\n').toStdString());
    }
}

// Two parts of one bar of a whole note each per pitch, every part giving the
// same marks (a direction's type or words, and its sound) in the bars named.
QString marksDocument(const QList<int>& pitches, const QMap<int, QString>& marks)
{
    QString partList;
    QString parts;
    for (int p = 1; p <= 2; ++p) {
        partList += QString("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>").arg(p);
        parts += QString("<part id=\"P%1\">").arg(p);
        for (int i = 0; i < pitches.size(); ++i) {
            parts += QString("<measure number=\"%1\">").arg(i + 1);
            if (i == 0) {
                parts += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                         "<clef><sign>G</sign><line>2</line></clef></attributes>";
            }
            parts += QString("%1<note>%2<duration>4</duration><type>whole</type></note></measure>")
                         .arg(marks.value(i + 1), CvTest::mxmlPitch(pitches[i]));
        }
        parts += "</part>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>" + partList
           + "</part-list>" + parts + "</score-partwise>\n";
}

// Per part and bar the repeat marks a document gives: the direction types
// with their words, and the sound's jump attributes.
QStringList repeatMarks(const QDomDocument& doc)
{
    QStringList l;
    for (QDomElement part = doc.documentElement().firstChildElement("part"); !part.isNull();
         part = part.nextSiblingElement("part")) {
        int bar = 0;
        for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
            ++bar;
            for (QDomElement d = m.firstChildElement("direction"); !d.isNull(); d = d.nextSiblingElement("direction")) {
                QStringList what;
                for (QDomElement t = d.firstChildElement("direction-type").firstChildElement(); !t.isNull();
                     t = t.nextSiblingElement()) {
                    what << (t.text().isEmpty() ? t.tagName() : t.tagName() + " " + t.text());
                }
                const QDomNamedNodeMap sound = d.firstChildElement("sound").attributes();
                for (int i = 0; i < sound.size(); ++i) {
                    if (sound.item(i).nodeName() != "tempo" && sound.item(i).nodeName() != "dynamics") {
                        what << "sound " + sound.item(i).nodeName();
                    }
                }
                l << QString("%1 bar %2: %3").arg(part.attribute("id")).arg(bar).arg(what.join(", "));
            }
        }
    }
    return l;
}

// The pitches each MIDI track strikes, in the order it strikes them, one line a track.
QStringList playedPitches(const QString& mid)
{
    std::map<int, std::multimap<int, int>> tracks;
    for (const CvTest::MidiPeerNote& n : CvTest::midiPeerNotes(mid)) {
        if (std::get<3>(n)) {
            tracks[std::get<0>(n)].insert({ std::get<1>(n), std::get<2>(n) });
        }
    }
    QStringList l;
    for (const auto& t : tracks) {
        QStringList pitches;
        for (const auto& n : t.second) {
            pitches << QString::number(n.second);
        }
        l << pitches.join(' ');
    }
    return l;
}

// A segno, D.S., coda, "To Coda", fine or D.C. that every part of a file gives
// in one place is one mark of the score: playback takes the jump once (every
// part played the D.S. once per part), the score file holds the marks of the
// file, each once (saving wrote those of the lower parts twice, one more on
// each round trip), and each export writes them in every part, as read.
TEST(MxmlConverter, MarksEveryPartGivesAreOneMarkOfTheScore)
{
    const QString segno = "<direction placement=\"above\"><direction-type><segno/></direction-type>"
                          "<sound segno=\"segno\"/></direction>";
    const QString coda = "<direction placement=\"above\"><direction-type><coda/></direction-type>"
                         "<sound coda=\"coda\"/></direction>";
    auto words = [](const QString& text, const QString& sound) {
        return QString("<direction placement=\"above\"><direction-type><words>%1</words></direction-type>"
                       "<sound %2/></direction>").arg(text, sound);
    };
    AppHome home;
    const QString alCoda = home.path("al-coda.musicxml");
    ASSERT_TRUE(CvTest::writeText(alCoda, marksDocument({ 60, 62, 64, 65 },
                                                        { { 1, segno }, { 2, words("To Coda", "tocoda=\"coda\"") },
                                                          { 3, words("D.S. al Coda", "dalsegno=\"segno\"") },
                                                          { 4, coda } })));
    const QString alFine = home.path("al-fine.musicxml");
    ASSERT_TRUE(CvTest::writeText(alFine, marksDocument({ 60, 62, 64 }, { { 2, words("Fine", "fine=\"yes\"") },
                                                                          { 3, words("D.C. al Fine", "dacapo=\"yes\"") } })));
    const struct {
        QString file;
        const char* played;   // each part's
        int marks;            // markers and jumps of the score
    } cases[] = {
        { sharedCase("ds-every-part.musicxml"), "72 74 72 74", 4 },
        { alCoda, "60 62 64 60 62 65", 8 },
        { alFine, "60 62 64 60 62", 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        const QStringList theirs = repeatMarks(document(c.file));
        ASSERT_EQ(theirs.size(), c.marks);
        const QStringList outs { home.path("saved.cvcx"), home.path("again.cvcx"), home.path("once.musicxml"),
                                 home.path("twice.musicxml"), home.path("twice.mid") };
        AppResult r = convertInTurn(home, c.file, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        r = convertInTurn(home, c.file, { home.path("file.mid") });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& saved : { outs[0], outs[1] }) {
            const QString text = fileText(saved);
            EXPECT_EQ(text.count("<Jump>") + text.count("<Marker>"), c.marks) << qPrintable(saved);
        }
        const QStringList once = repeatMarks(document(outs[2]));
        EXPECT_EQ(once.size(), c.marks);
        EXPECT_EQ(repeatMarks(document(outs[3])).join('\n').toStdString(), once.join('\n').toStdString());
        for (const QString& mid : { home.path("file.mid"), outs[4] }) {
            EXPECT_EQ(playedPitches(mid).join('\n').toStdString(), QString("%1\n%1").arg(c.played).toStdString())
                << qPrintable(mid);
        }
    }
}

// The numbers of a document's measures, those not counted with a star.
QString measureNumbers(const QDomDocument& doc)
{
    QStringList l;
    const QDomElement part = doc.documentElement().firstChildElement("part");
    for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
        l << m.attribute("number") + (m.attribute("implicit") == "yes" ? "*" : "");
    }
    return l.join(' ');
}

// A pickup numbered 0 and a split measure numbered 2a are numbered as the file
// numbers them: the score file keeps them uncounted (every later number was
// one or two higher), and each export writes the file's numbers. So are the
// numbers of a file that leaves some out (the test suite's 1 and 3, which
// became 1 and 2) or begins at another than 1, around a measure the file
// says is not counted.
TEST(MxmlConverter, PickupsAndSplitMeasuresKeepTheFilesNumbers)
{
    AppHome home;
    const QString later = home.path("numbered-from-5.musicxml");
    QString measures;
    for (const char* number : { "5", "6", "X1\" implicit=\"yes", "7", "9" }) {
        measures += QString("<measure number=\"%1\">%2<note><rest measure=\"yes\"/><duration>4</duration></note>"
                            "</measure>")
                        .arg(number, measures.isEmpty() ? "<attributes><divisions>1</divisions><time><beats>4</beats>"
                                                          "<beat-type>4</beat-type></time></attributes>"
                                                        : "");
    }
    ASSERT_TRUE(CvTest::writeText(later, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                                         "<part-list><score-part id=\"P1\"><part-name>P</part-name></score-part>"
                                         "</part-list><part id=\"P1\">" + measures + "</part></score-partwise>\n"));
    const struct {
        QString in;
        const char* numbers;   // the file's
        const char* written;   // each export's, those not counted with a star
        const char* shown;     // the score's, - where it counts none
    } cases[] = {
        { sharedCase("pickup-numbered-0.musicxml"), "0 1 2 2a 3", "0* 1 2 2a* 3", "- 1 2 - 3" },
        { QString(MUSICXML_TESTSUITE_DIR) + "/11f-TimeSignatures-SymbolMeaning.xml", "1 3", "1 3", "1 3" },
        { later, "5 6 X1 7 9", "5 6 6a* 7 9", "5 6 - 7 9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.in));
        ASSERT_EQ(measureNumbers(document(c.in)).remove('*').toStdString(), c.numbers);
        const QStringList outs { home.path("saved.cvcx"), home.path("once.musicxml"), home.path("twice.musicxml") };
        const AppResult r = convertInTurn(home, c.in, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : { outs[1], outs[2] }) {
            EXPECT_EQ(measureNumbers(document(out)).toStdString(), c.written) << qPrintable(out);
        }
        Cv::MasterScore saved;
        ASSERT_EQ(saved.loadCvc(outs[0], false), Cv::ScoreFileError::NoError);
        saved.doLayout();
        QStringList numbers;
        for (Cv::Measure* m = saved.firstMeasure(); m; m = m->nextMeasure()) {
            numbers << (m->irregular() ? QString("-") : QString::number(m->no() + 1));
        }
        EXPECT_EQ(numbers.join(' ').toStdString(), c.shown);
    }
}

// The time signatures of a document: symbol and each pair of beats and beat type.
QStringList timeSignatures(const QDomDocument& doc)
{
    QStringList l;
    const QDomNodeList times = doc.elementsByTagName("time");
    for (int i = 0; i < times.size(); ++i) {
        const QDomElement t = times.at(i).toElement();
        QStringList pairs;
        for (QDomElement b = t.firstChildElement("beats"); !b.isNull(); b = b.nextSiblingElement("beats")) {
            pairs << b.text() + "/" + b.nextSiblingElement("beat-type").text();
        }
        l << (t.hasAttribute("symbol") ? t.attribute("symbol") + " " : QString()) + pairs.join(' ');
    }
    return l;
}

// Every time signature keeps its beats and beat type whatever its symbol
// (the suite's single numbers, a cut 3/8 and a common 5/4 had none, so the
// bars lost their length), and is shown as close as the score can: the symbol
// over any numbers, a single number alone, a note for the beat type; each
// export writes the symbol back.
TEST(MxmlConverter, TimeSignaturesOfEverySymbolKeepTheirBeatsAndShowTheSymbol)
{
    AppHome home;
    const QString suite = QString(MUSICXML_TESTSUITE_DIR) + "/";
    const QString notes = home.path("note-symbols.musicxml");
    const QString quarter = "<note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration>"
                            "<type>quarter</type></note>";
    ASSERT_TRUE(CvTest::writeText(notes, QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                                                 "<part-list><score-part id=\"P1\"><part-name>P</part-name></score-part>"
                                                 "</part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                                                 "<divisions>2</divisions><time symbol=\"note\"><beats>3</beats>"
                                                 "<beat-type>4</beat-type></time></attributes>%1%1%1</measure>"
                                                 "<measure number=\"2\"><attributes><time symbol=\"dotted-note\">"
                                                 "<beats>6</beats><beat-type>8</beat-type></time></attributes>%1%1%1"
                                                 "</measure></part></score-partwise>\n").arg(quarter)));
    // an eighth and two quarters, 1/8 + 2/4, as numbers of their own and under a symbol
    auto pairsIn = [&](const QString& name, const QString& symbol) {
        const QString f = home.path(name);
        EXPECT_TRUE(CvTest::writeText(f, QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                                                 "<part-list><score-part id=\"P1\"><part-name>P</part-name></score-part>"
                                                 "</part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                                                 "<divisions>2</divisions><time%2><beats>1</beats><beat-type>8</beat-type>"
                                                 "<beats>2</beats><beat-type>4</beat-type></time></attributes>"
                                                 "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1"
                                                 "</duration><type>eighth</type></note>%1%1</measure></part>"
                                                 "</score-partwise>\n").arg(quarter, symbol)));
        return f;
    };
    const QString pairs = pairsIn("pairs.musicxml", QString());
    const QString cutPairs = pairsIn("cut-pairs.musicxml", " symbol=\"cut\"");
    using Cv::SymId;
    const struct {
        QString file;
        QStringList written;   // the exports' time signatures
        // per signature of the first staff: its sig and the glyphs shown above / below the middle
        QStringList shown;
    } cases[] = {
        { suite + "11g-TimeSignatures-SingleNumber.xml", { "single-number 3/8", "single-number 3+2/8" },
          { "3/8 timeSig3 /", "5/8 timeSig3 timeSigPlusSmall timeSig2 /" } },
        // two pairs as one number of the smaller beat
        { suite + "11f-TimeSignatures-SymbolMeaning.xml", { "cut 3/8", "single-number 1+4/8" },
          { "3/8 timeSigCutCommon /", "5/8 timeSig1 timeSigPlusSmall timeSig4 /" } },
        { suite + "23b-Tuplets-Styles.xml", { "common 5/4" }, { "5/4 timeSigCommon /" } },
        // two pairs shown as numbers are written back as the pairs, under a symbol as its sum
        { pairs, { "1/8 2/4" }, { "5/8 timeSig1 timeSigPlusSmall timeSig2 / timeSig8 timeSigPlusSmall timeSig4" } },
        { cutPairs, { "cut 5/8" }, { "5/8 timeSigCutCommon /" } },
        { notes, { "note 3/4", "dotted-note 6/8" },
          { "3/4 timeSig3 / noteQuarterDown", "6/8 timeSig2 / noteQuarterDown augmentationDot" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        const QStringList outs { home.path("saved.cvcx"), home.path("once.musicxml"), home.path("twice.musicxml") };
        const AppResult r = convertInTurn(home, c.file, outs);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : { outs[1], outs[2] }) {
            EXPECT_EQ(timeSignatures(document(out)).join(", ").toStdString(), c.written.join(", ").toStdString())
                << qPrintable(out);
            EXPECT_EQ(barsOf(document(out)).lengths, barsOf(document(c.file)).lengths) << qPrintable(out);
        }
        Cv::MasterScore saved;
        ASSERT_EQ(saved.loadCvc(outs[0], false), Cv::ScoreFileError::NoError);
        saved.doLayout();
        QStringList shown;
        for (Cv::Segment* seg = saved.firstMeasure()->first(Cv::SegmentType::TimeSig); seg;
             seg = seg->next1(Cv::SegmentType::TimeSig)) {
            const Cv::TimeSig* ts = static_cast<const Cv::TimeSig*>(seg->element(0));
            if (!ts) {
                continue;
            }
            QStringList glyphs { ts->sig().toString() };
            for (SymId id : ts->numeratorSymbols()) {
                glyphs << Cv::Sym::id2name(id);
            }
            glyphs << "/";
            for (SymId id : ts->denominatorSymbols()) {
                glyphs << Cv::Sym::id2name(id);
            }
            shown << glyphs.join(' ');
        }
        EXPECT_EQ(shown.join(", ").toStdString(), c.shown.join(", ").toStdString());
    }
}

// The pitches of a document's notes, from step, alter and octave.
QList<int> pitches(const QDomDocument& doc)
{
    QList<int> l;
    const QDomNodeList ps = doc.elementsByTagName("pitch");
    for (int i = 0; i < ps.size(); ++i) {
        const QDomElement p = ps.at(i).toElement();
        static const int steps[] = { 9, 11, 0, 2, 4, 5, 7 };   // A to G
        l << steps[p.firstChildElement("step").text().at(0).unicode() - 'A'] + p.firstChildElement("alter").text().toInt()
                 + 12 * (p.firstChildElement("octave").text().toInt() + 1);
    }
    return l;
}

// A note whose pitch gives no alter sounds as its accidental says (an
// editor's B sharp is a C); an alter given wins over the accidental.
TEST(MxmlConverter, AccidentalsGiveThePitchWhereNoAlterIs)
{
    const struct {
        const char* alter;       // or nullptr: none
        const char* accidental;  // or nullptr: none
        int pitch;
    } notes[] = {
        { nullptr, "sharp", 72 },      { nullptr, "flat", 70 },        { nullptr, "double-sharp", 73 },
        { nullptr, "flat-flat", 69 },  { nullptr, "natural", 71 },     { nullptr, nullptr, 71 },
        { "1", "sharp", 72 },          { "0", "sharp", 71 },           { "-1", nullptr, 70 },
    };
    QString music;
    QList<int> expected;
    for (const auto& n : notes) {
        music += QString("<note><pitch><step>B</step>%1<octave>4</octave></pitch><duration>1</duration><type>quarter</type>%2</note>")
                     .arg(n.alter ? QString("<alter>%1</alter>").arg(n.alter) : QString(),
                          n.accidental ? QString("<accidental editorial=\"yes\">%1</accidental>").arg(n.accidental) : QString());
        expected << n.pitch;
    }
    AppHome home;
    const QString in = home.path("accidentals.musicxml");
    ASSERT_TRUE(CvTest::writeText(in, oneMeasure(int(std::size(notes)), music)));
    const QStringList outs { home.path("saved.cvcz"), home.path("once.musicxml") };
    const AppResult r = convertInTurn(home, in, outs);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(pitches(document(outs[1])), expected);
}

// Glissandos and slides print the text the file gives them, and none where
// it gives none, also from the score file written from the file: the suite's
// glissando file has two lines with the text "text" among ten.
TEST(MxmlConverter, GlissandosPrintTheTextOfTheFileAndNoOther)
{
    AppHome home;
    const QString in = QString(MUSICXML_TESTSUITE_DIR) + "/33h-Spanners-Glissando.xml";
    const QStringList outs { home.path("saved.cvcz"), home.path("again.pdf") };
    const AppResult r = convertInTurn(home, in, outs);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    ASSERT_EQ(home.run({ "-o", home.path("once.pdf"), in }).exitCode, 0);
    for (const QString& pdf : { home.path("once.pdf"), outs[1] }) {
        const QStringList words = CvTest::toolOutput("pdftotext", { pdf, "-" }).split(QRegularExpression("\\s+"));
        EXPECT_EQ(words.count("text"), 2) << qPrintable(words.join(' '));
        EXPECT_EQ(words.count("gliss."), 0) << qPrintable(words.join(' '));
        EXPECT_TRUE(words.contains("wavy")) << qPrintable(words.join(' '));
    }
}

// Runs the converter once over jobs of one input and one output each.
AppResult convertPairs(const AppHome& home, const QList<QPair<QString, QString>>& pairs)
{
    QStringList jobs;
    for (const auto& p : pairs) {
        jobs << QString("{\"in\": \"%1\", \"out\": \"%2\"}").arg(p.first, p.second);
    }
    const QString job = home.path("pairs.json");
    EXPECT_TRUE(CvTest::writeText(job, "[" + jobs.join(", ") + "]"));
    return home.run({ "-j", job });
}

// One line per note of a document: part, bar, onset in the bar (in whole
// notes), pitch (or the place an unpitched note is shown at), the instrument
// it names and its tie marks, as "P1 bar 2 @1/4 F#5 P1-I2 start".
QStringList noteLines(const QDomDocument& doc)
{
    QStringList lines;
    for (QDomElement part = doc.documentElement().firstChildElement("part"); !part.isNull();
         part = part.nextSiblingElement("part")) {
        int divisions = 1;
        int bar = 0;
        for (QDomElement m = part.firstChildElement("measure"); !m.isNull(); m = m.nextSiblingElement("measure")) {
            ++bar;
            Cv::Fraction pos(0, 1);
            Cv::Fraction onset(0, 1);
            for (QDomElement e = m.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                const Cv::Fraction d(e.firstChildElement("duration").text().toInt(), 4 * divisions);
                if (e.tagName() == "attributes" && !e.firstChildElement("divisions").isNull()) {
                    divisions = e.firstChildElement("divisions").text().toInt();
                } else if (e.tagName() == "backup") {
                    pos -= d;
                } else if (e.tagName() == "forward") {
                    pos += d;
                } else if (e.tagName() == "note") {
                    if (e.firstChildElement("chord").isNull()) {
                        onset = pos;
                        if (e.firstChildElement("grace").isNull()) {
                            pos += d;
                        }
                    }
                    // an unpitched note by the place it is shown at
                    const bool unpitched = e.firstChildElement("pitch").isNull();
                    const QDomElement p = unpitched ? e.firstChildElement("unpitched") : e.firstChildElement("pitch");
                    if (p.isNull()) {
                        continue;
                    }
                    const QString prefix = unpitched ? "display-" : "";
                    const int alter = p.firstChildElement("alter").text().toInt();
                    QStringList ties;
                    for (QDomElement t = e.firstChildElement("tie"); !t.isNull(); t = t.nextSiblingElement("tie")) {
                        ties << t.attribute("type");
                    }
                    const QDomNodeList tied = e.elementsByTagName("tied");
                    for (int i = 0; i < tied.size(); ++i) {
                        const QString type = tied.at(i).toElement().attribute("type");
                        if ((type == "start" || type == "stop") && !ties.contains(type)) {
                            ties << type;
                        }
                    }
                    ties.sort();
                    lines << QString("%1 bar %2 @%3 %4%5%6 %7%8")
                                 .arg(part.attribute("id")).arg(bar).arg(onset.reduced().print())
                                 .arg(p.firstChildElement(prefix + "step").text(),
                                      alter > 0 ? "#" : alter < 0 ? "b" : "", p.firstChildElement(prefix + "octave").text(),
                                      e.firstChildElement("instrument").attribute("id", "-"))
                                 .arg(ties.isEmpty() ? QString() : " " + ties.join('/'));
                }
            }
        }
    }
    lines.sort();
    return lines;
}

// The score instruments of each part: id, name, MIDI channel and program.
QString scoreInstruments(const QDomDocument& doc)
{
    QStringList parts;
    const QDomNodeList scoreParts = doc.elementsByTagName("score-part");
    for (int i = 0; i < scoreParts.size(); ++i) {
        const QDomElement sp = scoreParts.at(i).toElement();
        QStringList l;
        for (QDomElement si = sp.firstChildElement("score-instrument"); !si.isNull();
             si = si.nextSiblingElement("score-instrument")) {
            QDomElement mi = sp.firstChildElement("midi-instrument");
            while (!mi.isNull() && mi.attribute("id") != si.attribute("id")) {
                mi = mi.nextSiblingElement("midi-instrument");
            }
            l << QString("%1 %2 %3/%4").arg(si.attribute("id"), si.firstChildElement("instrument-name").text(),
                                            mi.firstChildElement("midi-channel").text(),
                                            mi.firstChildElement("midi-program").text());
        }
        parts << sp.attribute("id") + ": " + l.join(", ");
    }
    return parts.join(" | ");
}

// A MIDI file as a peer (mido) reads it: "programs" with each program change
// as channel:program, then per channel the pitches struck, in time order.
QStringList midiSounds(const QString& mid)
{
    const char* script = R"(
import sys, mido
programs, struck = [], {}
for track in mido.MidiFile(sys.argv[1]).tracks:
    tick = 0
    for m in track:
        tick += m.time
        if m.type == 'program_change':
            programs.append('%d:%d' % (m.channel, m.program))
        elif m.type == 'note_on' and m.velocity > 0:
            struck.setdefault(m.channel, []).append((tick, m.note))
print('programs ' + ' '.join(programs))
for c in sorted(struck):
    print('channel %d: %s' % (c, ' '.join(str(n) for t, n in sorted(struck[c]))))
)";
    return CvTest::toolOutput("/usr/bin/python3", { "-c", script, mid }).split('\n', Qt::SkipEmptyParts);
}

// A part whose notes name several of its score instruments keeps them, each
// once, written once and twice and from the score file saved, and every
// note names its own; in the MIDI files, written at once and from the score
// file, each instrument plays its notes on a channel of its own with its
// program, and every part sounds all its notes. The shared case (two pianos,
// one a staff) came out with 3 instruments, the second staff's notes on the
// wrong one, and 4 channels and 6 program changes; three instruments taking
// turns by the measure with 6, and 6 channels; two voices of one staff on two
// instruments with a new one at every measure. A drum part of many
// instruments stays one drum set.
TEST(MxmlConverter, APartOfSeveralInstrumentsKeepsEachOnceOnItsOwnChannel)
{
    const QString data = CvTest::dataPath("../../import_export/data/musicxml/");
    const struct {
        QString file;
        const char* instruments;   // the score instruments written
        QStringList sounds;        // the MIDI files' programs, and pitches per channel
    } cases[] = {
        { sharedCase("two-instruments-one-part.musicxml"), "P1: P1-I1 Piano 1/1, P1-I2 Piano 2/1",
          { "programs 0:0 1:0", "channel 0: 72 74 76 77", "channel 1: 48 43 45" } },
        { data + "instruments-by-measure.musicxml", "P1: P1-I1 Flute 1/74, P1-I2 Oboe 2/69, P1-I3 Clarinet 3/72",
          { "programs 0:73 1:68 2:71", "channel 0: 72 74 79", "channel 1: 76 81", "channel 2: 77 83" } },
        { data + "voices-on-two-instruments.musicxml",
          "P1: P1-I1 Recorder 1/75, P1-I2 Viola 2/42 | P2: P2-I1 Cello 3/43",
          { "programs 0:74 1:41 2:42 3:45 4:44", "channel 0: 72 74 74 76 76 77 77 79", "channel 1: 57 55 53 52",
            "channel 2: 48 57 50 55 52 53 53 52" } },
        { data + "drums.xml", "P1: P1-I36 Bass Drum 1 10/1, P1-I39 Acoustic Snare 10/1, P1-I43 Closed Hi-Hat 10/1",
          { "channel 9: 35 42 38 42 35 42 38" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        AppHome home;
        const QString once = home.path("once.musicxml");
        const QString twice = home.path("twice.musicxml");
        const QString saved = home.path("saved.cvcx");
        const QString fromSaved = home.path("from-saved.musicxml");
        const QString mid = home.path("once.mid");
        const QString savedMid = home.path("saved.mid");
        const AppResult r = convertPairs(home, { { c.file, once }, { once, twice }, { c.file, saved },
                                                 { saved, fromSaved }, { c.file, mid }, { saved, savedMid } });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QStringList theirs = noteLines(document(c.file));
        for (const QString& out : { once, twice, fromSaved }) {
            SCOPED_TRACE(qPrintable(out));
            EXPECT_EQ(CvTest::mxmlSchemaErrors(fileText(out).toUtf8()), QString());
            EXPECT_EQ(scoreInstruments(document(out)).toStdString(), c.instruments);
            EXPECT_EQ(noteLines(document(out)).join('\n').toStdString(), theirs.join('\n').toStdString());
        }
        for (const QString& m : { mid, savedMid }) {
            QStringList sounds = midiSounds(m);
            if (!c.sounds.front().startsWith("programs")) {
                sounds.removeFirst();
            }
            EXPECT_EQ(sounds.join('\n').toStdString(), c.sounds.join('\n').toStdString()) << qPrintable(m);
        }
    }
}

// A tie joins the next note of its pitch in its voice or chord: across a bar
// line, from chord to chord, over a grace note of another pitch, and to a
// note farther on or in another voice only where the file stops the tie
// there (the suite's arpeggio and cross-voice ties); one whose voice goes on
// with other notes or a rest is left open, and its later note sounds. The
// shared case tied F#5 over E5 and D5 to the F#5 after them, which never
// sounded. Written once and twice and from the score file saved, each note
// keeps its marks; the MIDI files strike what they say.
TEST(MxmlConverter, ATieJoinsOnlyTheNextNoteOfItsPitch)
{
    auto note = [](const QString& pitch, const QString& type, const QString& more = QString()) {
        const int duration = type == "quarter" ? 1 : 0;
        return QString("<note>%1<pitch><step>%2</step><octave>%3</octave></pitch>%4%5<voice>1</voice>"
                       "<type>%6</type>%7</note>")
            .arg(more.contains("grace") ? "<grace/>" : more.contains("chord") ? "<chord/>" : "")
            .arg(pitch.left(1), pitch.mid(1))
            .arg(duration ? QString("<duration>%1</duration>").arg(duration) : QString())
            .arg(more.contains("start") ? "<tie type=\"start\"/>" : more.contains("stop") ? "<tie type=\"stop\"/>" : "")
            .arg(type)
            .arg(more.contains("start") ? "<notations><tied type=\"start\"/></notations>"
                 : more.contains("stop") ? "<notations><tied type=\"stop\"/></notations>" : "");
    };
    const QString rest = "<note><rest/><duration>1</duration><voice>1</voice><type>quarter</type></note>";
    const QString bars[] = {
        note("C5", "quarter", "start") + note("D5", "eighth", "grace") + note("C5", "quarter", "stop")
            + note("A5", "quarter", "start"),
        note("A5", "quarter", "stop") + note("E5", "quarter", "start") + note("G5", "quarter", "chord start")
            + note("E5", "quarter", "stop") + note("G5", "quarter", "chord stop"),
        note("B5", "quarter", "start") + rest + note("B5", "quarter"),
    };
    QString measures;
    for (int i = 0; i < int(std::size(bars)); ++i) {
        measures += QString("<measure number=\"%1\">%2%3</measure>")
                        .arg(i + 1)
                        .arg(i ? QString()
                               : "<attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type>"
                                 "</time><clef><sign>G</sign><line>2</line></clef></attributes>")
                        .arg(bars[i]);
    }
    AppHome home;
    const QString ties = home.path("ties.musicxml");
    ASSERT_TRUE(CvTest::writeText(ties, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                                        "<part-list><score-part id=\"P1\"><part-name>P</part-name></score-part>"
                                        "</part-list><part id=\"P1\">" + measures + "</part></score-partwise>\n"));
    const struct {
        QString file;
        QStringList open;     // notes of the file whose tie start is left open
        const char* struck;   // the MIDI files' pitches, in time order
    } cases[] = {
        { sharedCase("tie-start-then-other-notes.musicxml"), { "P1 bar 1 @1/2 F#5 - start" }, "78 76 74 78" },
        { ties, { "P1 bar 3 @0/1 B5 - start" }, "72 74 81 76 79 83 83" },
        { QString(MUSICXML_TESTSUITE_DIR) + "/33k-Tie-Types.xml", {}, "67 69 66 67 71 61 70 64 67 72 79" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.file));
        QStringList expected = noteLines(document(c.file));
        for (const QString& open : c.open) {
            const int at = expected.indexOf(open);
            ASSERT_GE(at, 0) << qPrintable(open);
            expected[at] = open.left(open.lastIndexOf(' '));
        }
        const QString once = home.path("once.musicxml");
        const QString twice = home.path("twice.musicxml");
        const QString saved = home.path("saved.cvcx");
        const QString fromSaved = home.path("from-saved.musicxml");
        const QString mid = home.path("once.mid");
        const QString savedMid = home.path("saved.mid");
        const AppResult r = convertPairs(home, { { c.file, once }, { once, twice }, { c.file, saved },
                                                 { saved, fromSaved }, { c.file, mid }, { saved, savedMid } });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        for (const QString& out : { once, twice, fromSaved }) {
            EXPECT_EQ(noteLines(document(out)).join('\n').toStdString(), expected.join('\n').toStdString())
                << qPrintable(out);
        }
        for (const QString& m : { mid, savedMid }) {
            const QStringList sounds = midiSounds(m);
            ASSERT_EQ(sounds.size(), 2) << qPrintable(sounds.join('\n'));
            EXPECT_EQ(sounds[1].toStdString(), QString("channel 0: %1").arg(c.struck).toStdString()) << qPrintable(m);
        }
    }
}

}  // namespace tst_convertermusicxml

namespace tst_convertermusicxml {

// A document the schema does not allow converts as its valid twin does, and
// one the reader refuses fails with the reader's reason.
TEST(MxmlConverter, ASchemaInvalidDocumentConvertsAsItsValidTwin)
{
    AppHome home;
    const QString note = "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration>"
                         "<type>whole</type></note>";
    // of one name, as a page shows it
    QDir(home.path()).mkpath("valid");
    QDir(home.path()).mkpath("invalid");
    const QString valid = home.path("valid/doc.musicxml");
    const QString invalid = home.path("invalid/doc.musicxml");
    const QString refused = home.path("refused.musicxml");
    ASSERT_TRUE(CvTest::writeText(valid, oneMeasure(4, note)));
    // an element no MusicXML allows, where the reader skips what it does not know
    ASSERT_TRUE(CvTest::writeText(invalid, oneMeasure(4, "<bogus/>" + note)));
    ASSERT_TRUE(CvTest::writeText(refused, QString(oneMeasure(4, note)).replace("score-partwise", "score-bogus")));
    for (const QString& in : { valid, invalid }) {
        const AppResult r = home.run({ "-o", in + ".svg", in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("not a valid MusicXML")) << qPrintable(r.err);
    }
    // one page, numbered
    QFile a(valid + "-1.svg");
    QFile b(invalid + "-1.svg");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray page = a.readAll();
    EXPECT_TRUE(page.contains("class=\"Note\"")) << page.left(400).constData();
    EXPECT_EQ(b.readAll(), page);

    const AppResult r = home.run({ "-o", refused + ".svg", refused });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("top-level node 'score-bogus'")) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(refused + "-1.svg"));
}

}  // namespace tst_convertermusicxml
