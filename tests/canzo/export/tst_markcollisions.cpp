// Opened Guitar Pro files, shared ones and small ones the test writes: the
// score and every part score exported page by page to SVG as the converter
// writes them, and read back. No mark may be printed over another.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include "canzo/apprun.h"
#include "converter/batch.h"
#include "import_export/guitarpro/gpbytes.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "svgboxes.h"
#include "testutil.h"
#include "conversiontest.h"

namespace tst_markcollisions {

using namespace Cv;
using CvTest::Collision;
using CvTest::GpBeat;
using CvTest::GpNote;
using CvTest::GpSong;
using CvTest::SvgShape;

// The kinds of collision these tests rule out.
const QStringList markKinds { "dynamics", "lyrics", "bend amounts", "text over rhythm" };

class MarkCollisions : public CvTest::ConversionTest
{
protected:
    // The file opened as the converter opens it, with a part score per part
    // when it brings none; the test deletes it.
    MasterScore* open(const QString& file)
    {
        MasterScore* score = window->openScore(file, false, false);
        EXPECT_NE(score, nullptr) << qPrintable(file);
        if (score) {
            createMissingPartScores(score, false);
        }
        return score;
    }

    // The collisions of the kinds given on the pages of the score and its
    // part scores, each described.
    QStringList collisions(MasterScore* score, const QStringList& kinds)
    {
        QStringList found;
        for (const auto& c : CvTest::scoreCollisions(window.get(), score, pages.path())) {
            if (kinds.contains(c.second.kind)) {
                found.append(c.first + ": " + CvTest::describe(c.second));
            }
        }
        return found;
    }

    // The song written as a Guitar Pro 5 file and opened.
    MasterScore* openSong(GpSong song, const QString& name)
    {
        song.version = "FICHIER GUITAR PRO v5.00";
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(song.encode());
        f.close();
        return open(path(name));
    }

    // The shapes of one page of the score as its SVG export writes them.
    QList<SvgShape> pageShapes(Score* score, int index)
    {
        const QString file = pages.filePath("page.svg");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(window->saveSvg(score, &f, index, false, {}));
        f.close();
        const QList<SvgShape> shapes = CvTest::svgShapes(file);
        QFile::remove(file);
        return shapes;
    }

    QTemporaryDir pages;
};

// The files the faults were seen in: dynamics of neighbouring beats
// (effects.gp5 bar 3, the drums of canon.gp5 bar 24), texts of beats under
// stems and beams of the staff and of the tablature's rhythm (serenade.gp5
// bar 1), two texts of one chord, bent double stops and grace notes
// (notation-legend.gp, bends-advanced.gp).
TEST_F(MarkCollisions, SharedGuitarProFilesPrintNoMarkOverAnother)
{
    for (const char* name : { "guitarpro5/effects.gp5", "guitarpro5/canon.gp5", "guitarpro5/serenade.gp5",
                              "visual/notation-legend.gp", "guitarpro7/bends-advanced.gp" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        if (!score) {
            continue;
        }
        const QStringList found = collisions(score, markKinds);
        EXPECT_TRUE(found.isEmpty()) << name << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// Every Guitar Pro file of the shared set, the score and each part: no bend
// curve or arrow through an amount, no tuplet bracket through its number, no
// text of a line touching an accidental or another line's text, no syllables
// run together, no fingering on a slur, no beam over a note head of any
// staff, drums included.
TEST_F(MarkCollisions, NoLineThroughItsTextInAnySharedGuitarProFile)
{
    const QStringList kinds { "bend over amount", "bracket over number", "line text touching", "lyrics",
                              "lyrics touching", "fingering over slur", "head under beam" };
    // the pages that draw any of these
    const QStringList classes { "Bend", "Tuplet", "LetRingSegment", "PalmMuteSegment", "OttavaSegment",
                                "TextLineSegment", "Lyrics", "Fingering", "Beam" };
    QMap<QString, int> counts;
    QStringList found;
    QDirIterator it(GUITARPRO_CORPUS_DIR, { "*.gp", "*.gpx", "*.gp3", "*.gp4", "*.gp5" }, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        files.append(it.next());
    }
    files.sort();
    ASSERT_FALSE(files.isEmpty());
    files = CvTest::testShare(files);
    for (const QString& file : files) {
        MasterScore* score = window->openScore(file, false, false);
        if (!score) {
            continue;
        }
        createMissingPartScores(score, false);
        for (const auto& c : CvTest::scoreCollisions(window.get(), score, pages.path(), classes)) {
            if (kinds.contains(c.second.kind)) {
                ++counts[c.second.kind];
                found.append(QDir(GUITARPRO_CORPUS_DIR).relativeFilePath(file) + " " + c.first + ": "
                             + CvTest::describe(c.second));
            }
        }
        delete score;
    }
    for (const QString& k : kinds) {
        std::cout << qPrintable(k) << ": " << counts.value(k) << "\n";
    }
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
}

// Parenthesized heads of 22d-Parenthesized-Noteheads.xml, alone, one of a
// chord of thirds, and all three of such a chord: on the score's page no two
// parentheses meet, and each stands level with a head, the left one before
// it and the right one after it, no head between.
TEST_F(MarkCollisions, ParenthesesOfStackedHeadsStandApartBesideTheirHeads)
{
    MasterScore* score = open(QString(MUSICXML_TESTSUITE_DIR) + "/22d-Parenthesized-Noteheads.xml");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();
    const QList<SvgShape> shapes = pageShapes(score, 0);
    EXPECT_TRUE(CvTest::glyphsMeeting(shapes, { "Symbol" }, "symbols touching").isEmpty());
    const QList<SvgShape> parens = CvTest::inkOfClass(shapes, { "Symbol" });
    const QList<SvgShape> heads = CvTest::inkOfClass(shapes, { "Note" });
    // the heads of the first two notes and the chords
    EXPECT_EQ(parens.size(), 12);
    int left = 0;
    for (const SvgShape& p : parens) {
        const double y = p.box.center().y();
        // the head whose row it stands on, nearest in x
        const SvgShape* head = nullptr;
        for (const SvgShape& h : heads) {
            if (std::abs(h.box.center().y() - y) < 0.25 * sp
                && (!head || std::abs(h.box.center().x() - p.box.center().x()) < std::abs(head->box.center().x() - p.box.center().x()))) {
                head = &h;
            }
        }
        ASSERT_NE(head, nullptr) << "parenthesis at " << p.box.x() << "," << y;
        const bool before = p.box.center().x() < head->box.center().x();
        left += before;
        const double from = before ? p.box.right() : head->box.right();
        const double to = before ? head->box.left() : p.box.left();
        EXPECT_GT(to - from, -0.2 * sp) << "parenthesis at " << p.box.x() << "," << y << " on its head";
        EXPECT_LT(to - from, 1.0 * sp) << "parenthesis at " << p.box.x() << "," << y << " away from its head";
        for (const SvgShape& h : heads) {
            EXPECT_FALSE(h.box.center().x() > from && h.box.center().x() < to && std::abs(h.box.center().y() - y) < sp)
                << "a head between the parenthesis at " << p.box.x() << "," << y << " and its own";
        }
    }
    EXPECT_EQ(left, 6);
    delete score;
}

// Bends whose chords have stems rising past their amounts: on the part's
// tablature of bends-visual.gp (bar 5) the rhythm's stems above the staff,
// in bends-advanced.gp those of the staff; the amounts stand over them.
TEST_F(MarkCollisions, BendAmountsStandOverTheStemsOfTheirChords)
{
    for (const char* name : { "visual/bends-visual.gp", "guitarpro7/bends-advanced.gp" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        if (!score) {
            continue;
        }
        const QStringList found = collisions(score, { "bend amount over rhythm" });
        EXPECT_TRUE(found.isEmpty()) << name << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// A triplet of one dotted eighth after one of three sixteenths; a bend to
// full released to 1/2; a double stop bent 1/2 and full on the lower string,
// 1/4 then 1/2 on the upper. On the score's and the part's staves no bracket
// runs through its number, no curve or arrow through an amount.
TEST_F(MarkCollisions, OneNoteTupletsReleasesAndBentDoubleStopsKeepTheirTextsClear)
{
    auto bendData = [](std::initializer_list<std::pair<int, int>> points) {
        CvTest::GpOut b;
        b.byte(1).int32(100).int32(int(points.size()));
        for (const auto& p : points) {
            b.int32(p.first).int32(p.second).byte(0);
        }
        return b.bytes;
    };
    auto bent = [&](int fret, std::initializer_list<std::pair<int, int>> points) {
        return CvTest::effectNote(fret, 0x01, 0, bendData(points));
    };
    std::vector<GpBeat> tuplets;
    for (int i = 0; i < 3; ++i) {
        GpBeat b = CvTest::noteBeat(2, CvTest::fretNote(i), 2);
        b.tuplet = 3;
        tuplets.push_back(b);
    }
    GpBeat dotted = CvTest::noteBeat(2, CvTest::fretNote(3), 1);
    dotted.flags = 0x01;
    dotted.tuplet = 3;
    tuplets.push_back(dotted);
    for (int i = 0; i < 3; ++i) {
        tuplets.push_back(CvTest::noteBeat(2, CvTest::fretNote(i), 0));
    }
    GpBeat doubleStop;
    doubleStop.duration = 0;
    // string 4 (its bit first), then string 5
    doubleStop.strings = (1 << (6 - 3)) | (1 << (6 - 4));
    doubleStop.notes = { bent(7, { { 0, 0 }, { 30, 25 }, { 60, 50 } }), bent(7, { { 0, 0 }, { 30, 50 }, { 60, 100 } }) };
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ tuplets });
    song.addBar({ { CvTest::noteBeat(2, bent(5, { { 0, 0 }, { 20, 100 }, { 40, 100 }, { 60, 50 } }), -1),
                    doubleStop, CvTest::noteBeat(2, CvTest::fretNote(5), 0) } });
    MasterScore* score = openSong(song, "marks.gp5");
    ASSERT_NE(score, nullptr);

    const QStringList found = collisions(score, { "bend over amount", "bracket over number", "bend amounts" });
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    // what was checked is there: two tuplet numbers and the bends' seven amounts on the score's staff
    const QList<SvgShape> shapes = pageShapes(score, 0);
    EXPECT_EQ(CvTest::shapesWhere(shapes, [](const SvgShape& s) { return s.cls == "Tuplet"; }).size(), 4);
    const QList<SvgShape> amounts = CvTest::shapesWhere(shapes, [](const SvgShape& s) {
        return s.cls == "Bend" && s.filled && !s.stroked && s.points.size() > 4;
    });
    EXPECT_EQ(amounts.size(), 6);
    delete score;
}

// Four pinch harmonics in a row, sixteenths under one beam in a system of
// sixteenths: their labels would stand closer together than a word space,
// so every other one goes into a second row, clear of the first, and no two
// labels of a row read as one word.
TEST_F(MarkCollisions, HarmonicLabelsInARowReadApart)
{
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<GpBeat> beats;
        for (int i = 0; i < 16; ++i) {
            const bool harmonic = bar == 0 && i < 4;
            beats.push_back(CvTest::noteBeat(
                1, harmonic ? CvTest::effectNote(5, 0, 0x10, QByteArray(1, '\x04')) : CvTest::fretNote(5), 2));
        }
        song.addBar({ beats });
    }
    MasterScore* score = openSong(song, "harmonics.gp5");
    ASSERT_NE(score, nullptr);
    const QList<SvgShape> shapes = pageShapes(score, 0);
    const double sp = CvTest::pageSpatium(shapes);
    const QRectF staves = CvTest::stavesBox(shapes);
    QList<QRectF> labels;
    for (const SvgShape& t : CvTest::inkOfClass(shapes, { "Text" })) {
        if (t.box.bottom() > staves.top() - 4.0 * sp && t.box.top() < staves.bottom() + 4.0 * sp) {
            labels.append(t.box);
        }
    }
    std::sort(labels.begin(), labels.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    ASSERT_EQ(labels.size(), 4);
    // side by side they would stand less than a word space apart
    EXPECT_LT(labels[2].left() - labels[1].right(), 0.5 * sp);
    EXPECT_NEAR(labels[2].top(), labels[0].top(), 0.01 * sp);
    EXPECT_NEAR(labels[3].top(), labels[1].top(), 0.01 * sp);
    EXPECT_GE(std::abs(labels[1].top() - labels[0].top()), labels[0].height());
    // the second row is further from the notes' staff, the one nearest the first row, than the first row
    const double y = labels[0].center().y();
    double nearest = 0.0;
    for (const SvgShape& l : CvTest::inkOfClass(shapes, { "StaffLines" })) {
        if (nearest == 0.0 || std::abs(l.box.top() - y) < std::abs(nearest - y)) {
            nearest = l.box.top();
        }
    }
    const bool below = labels[0].top() > nearest;
    EXPECT_EQ(labels[1].top() > labels[0].top(), below);
    EXPECT_TRUE(CvTest::textsInARowTouching(shapes, { "Text" }).isEmpty());
    delete score;
}

// Pinch harmonics on the highest notes of falling eighths, their stems
// down, and on a sixteenth under a level beam: in the score and in the
// part, where the tablature's rhythm beams them too, each label stands
// under its beam, its line (not only its capitals) clear of the beam by the
// distance staff texts keep, never more than two spaces and a half under
// the beam's lowest point. The labels stood half a space under the raised
// end of a slanted beam, and so under the tablature's level beams.
TEST_F(MarkCollisions, HarmonicLabelsClearTheBeamsOverThem)
{
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    const GpNote harmonic = CvTest::effectNote(15, 0, 0x10, QByteArray(1, '\x04'));
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<GpBeat> beats;
        for (int group = 0; group < 2; ++group) {
            for (int fret : { 15, 12, 10, 8 }) {
                beats.push_back(CvTest::noteBeat(0, bar < 2 && fret == 15 ? harmonic : CvTest::fretNote(fret), 1));
            }
        }
        song.addBar({ beats });
    }
    MasterScore* score = openSong(song, "harmonics.gp5");
    ASSERT_NE(score, nullptr);
    const QList<Score*> scores = score->scoreList();
    ASSERT_EQ(scores.size(), 2);
    for (Score* s : scores) {
        const QList<SvgShape> shapes = pageShapes(s, 0);
        const double sp = CvTest::pageSpatium(shapes);
        const QList<SvgShape> beams = CvTest::inkOfClass(shapes, { "Beam" });
        const QRectF staves = CvTest::stavesBox(shapes);
        int labels = 0;
        for (const SvgShape& t : CvTest::inkOfClass(shapes, { "Text" })) {
            if (t.box.width() < 2.5 * sp || t.box.bottom() < staves.top()) {
                continue;
            }
            ++labels;
            // the beam over it
            const SvgShape* over = nullptr;
            for (const SvgShape& b : beams) {
                if (CvTest::overlapAlong(b.box.left(), b.box.right(), t.box.left(), t.box.right()) > 0.0
                    && b.box.center().y() < t.box.top() && t.box.top() - b.box.bottom() < 3.0 * sp
                    && (!over || b.box.bottom() > over->box.bottom())) {
                    over = &b;
                }
            }
            ASSERT_NE(over, nullptr) << s->isMaster() << " " << qPrintable(CvTest::describe({ "", "Text", "", t.box, {} }));
            EXPECT_LT(t.box.top() - over->box.bottom(), 2.5 * sp) << s->isMaster();
        }
        // the part repeats them by the tablature
        EXPECT_EQ(labels, s->isMaster() ? 4 : 8) << s->isMaster();
        QStringList found;
        for (const Collision& c : CvTest::noteTextsByBeams(shapes, sp)) {
            found.append(CvTest::describe(c));
        }
        EXPECT_TRUE(found.isEmpty()) << s->isMaster() << "\n" << qPrintable(found.join("\n"));
    }
    delete score;
}

// Quarter notes on the low strings with down strokes, the first of each bar
// louder ("ff", then "mf"): in the part, the pick strokes stand under the
// standard staff's notes and over the tablature's, and each dynamic under
// its stroke keeps from the tablature's strokes under it more than a space,
// nearer its own. It stood as near to both rows, half a space from each.
TEST_F(MarkCollisions, DynamicsStandNearerTheirOwnStrokesThanTheTablatures)
{
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    const QByteArray down("\x00\x02\x02", 3);
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<GpBeat> beats;
        for (int i = 0; i < 4; ++i) {
            GpNote n = CvTest::fretNote(i + 1);
            n.flags |= 0x10;
            n.dynamic = i == 0 ? 7 : 5;
            GpBeat b = CvTest::noteBeat(5, n);
            b.effects = down;
            beats.push_back(b);
        }
        song.addBar({ beats });
    }
    MasterScore* score = openSong(song, "strokes.gp5");
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 1);
    const QList<SvgShape> shapes = pageShapes(score->excerpts().front()->partScore(), 0);
    const double sp = CvTest::pageSpatium(shapes);
    const QList<SvgShape> strokes = CvTest::inkOfClass(shapes, { "Articulation" });
    const QList<SvgShape> dynamics = CvTest::inkOfClass(shapes, { "Dynamic" });
    ASSERT_EQ(dynamics.size(), 8);
    for (const SvgShape& d : dynamics) {
        double over = std::numeric_limits<double>::infinity();
        double under = std::numeric_limits<double>::infinity();
        for (const SvgShape& a : strokes) {
            if (CvTest::overlapAlong(a.box.left(), a.box.right(), d.box.left(), d.box.right()) <= 0.0) {
                continue;
            }
            if (a.box.bottom() <= d.box.top()) {
                over = std::min(over, d.box.top() - a.box.bottom());
            } else if (a.box.top() >= d.box.bottom()) {
                under = std::min(under, a.box.top() - d.box.bottom());
            }
        }
        EXPECT_LT(over, sp);
        EXPECT_GT(under, 1.4 * sp);
        EXPECT_LT(under, 3.0 * sp);
    }
    const QList<Collision> found = CvTest::dynamicsBetweenMarks(shapes, sp);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.isEmpty() ? QString() : CvTest::describe(found[0]));
    delete score;
}

// Chord diagrams on every beat of a bar, after a bar without: eight eighths
// widen their bar to stand in one row, a space apart; thirty-two
// thirty-seconds make a bar too full for its line, whose diagrams that
// cannot stand side by side go one line further out. Either way no two
// grids touch, no chord symbol prints on another or on a grid, and all
// stand over their own staff, under the system before, a space clear of
// both staves.
TEST_F(MarkCollisions, ChordDiagramsOfABarStandApartInRowsOverTheirStaff)
{
    struct Case {
        int beats;
        int duration;   // the beats' length: 1 an eighth, 3 a thirty-second
        bool oneRow;
    };
    for (const Case& c : { Case { 8, 1, true }, Case { 32, 3, false } }) {
        std::vector<GpBeat> plain;
        for (int i = 0; i < 4; ++i) {
            plain.push_back(CvTest::noteBeat(1, CvTest::fretNote(5)));
        }
        std::vector<GpBeat> chords;
        const QByteArrayList names { "C", "G(no5)/B", "Am7", "F#m7b5" };
        for (int i = 0; i < c.beats; ++i) {
            GpBeat b = CvTest::noteBeat(i % 2 ? 0 : 5, CvTest::fretNote(i % 2 ? 12 : 0), c.duration);
            b.chord = CvTest::gp5Chord(names[i % names.size()]);
            chords.push_back(b);
        }
        MasterScore* score = openSong(CvTest::oneTrackSong({ plain, chords }, "FICHIER GUITAR PRO v5.10"),
                                      "diagrams.gp5");
        ASSERT_NE(score, nullptr);
        const QList<SvgShape> shapes = pageShapes(score, 0);
        const double sp = CvTest::pageSpatium(shapes);
        const QList<QRectF> grids = CvTest::fretGrids(shapes, sp);
        ASSERT_EQ(grids.size(), c.beats) << c.beats;
        QList<double> distances;
        QList<CvTest::StaffBand> staves = CvTest::lineBands(shapes, &distances);
        std::sort(staves.begin(), staves.end(),
                  [](const CvTest::StaffBand& a, const CvTest::StaffBand& b) { return a.top < b.top; });
        QSet<int> rows;
        // the staff of the diagrams' system, the lowest one, and the one over it when the bar took a line
        ASSERT_EQ(staves.size(), c.oneRow ? 1 : 2) << c.beats;
        const double over = staves.size() > 1 ? staves[0].bottom : -std::numeric_limits<double>::infinity();
        for (const QRectF& g : grids) {
            EXPECT_LT(g.bottom(), staves.last().top - sp) << c.beats;
            EXPECT_GT(g.top(), over + sp) << c.beats;
            rows.insert(int(std::lround(g.top() / sp)));
        }
        for (const SvgShape& h : CvTest::inkOfClass(shapes, { "Harmony" })) {
            EXPECT_GT(h.box.top(), over) << c.beats;
        }
        EXPECT_EQ(rows.size() == 1, c.oneRow) << c.beats;
        QStringList found;
        QList<Collision> marks = CvTest::fretDiagramsTouching(shapes, sp) + CvTest::chordSymbolsOverlapping(shapes, 0.1 * sp);
        if (c.oneRow) {
            marks += CvTest::fretDiagramsStaggered(shapes, sp);
        }
        for (const Collision& k : marks) {
            found.append(CvTest::describe(k));
        }
        EXPECT_TRUE(found.isEmpty()) << c.beats << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// A MusicXML chord diagram of four frets from the third whose dot lies on
// the ninth: its grid grows to hold the dot, which stood under it on the
// staff; score and part alike.
TEST_F(MarkCollisions, AMusicXmlDiagramsGridHoldsEveryDot)
{
    MasterScore* score = open(QString(SHARED_CASES_DIR) + "/musicxml/frame-dot-past-grid.musicxml");
    ASSERT_NE(score, nullptr);
    const QList<Score*> scores = score->scoreList();
    ASSERT_EQ(scores.size(), 2);
    for (Score* s : scores) {
        const QList<SvgShape> shapes = pageShapes(s, 0);
        EXPECT_EQ(CvTest::fretGrids(shapes, CvTest::pageSpatium(shapes)).size(), 1);
        const QList<Collision> off = CvTest::fretDotsOffTheGrid(shapes);
        EXPECT_TRUE(off.isEmpty()) << qPrintable(off.isEmpty() ? QString() : CvTest::describe(off[0]));
    }
    delete score;
}

// A beat text on the first beat of a guitar and of a bass track: both become
// lyrics of the first track's chords, the second on a line of its own.
TEST_F(MarkCollisions, TwoBeatTextsOfOneChordGetLinesOfTheirOwn)
{
    GpSong song;
    CvTest::GpTrack bass;
    bass.name = "Bass";
    song.tracks = { CvTest::GpTrack(), bass };
    std::vector<std::vector<GpBeat>> bar(2);
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 8; ++i) {
            bar[size_t(t)].push_back(CvTest::noteBeat(t == 0 ? 1 : 4, CvTest::fretNote(i % 3), 1));
        }
    }
    bar[0][0].hasText = true;
    bar[0][0].text = "Guitar Tune down 1 step";
    bar[1][0].hasText = true;
    bar[1][0].text = "Bass Tune down 1 step";
    song.addBar(bar);
    MasterScore* score = openSong(song, "texts.gp5");
    ASSERT_NE(score, nullptr);

    const QStringList found = collisions(score, markKinds);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    // ten syllables on two lines under the guitar's staff
    const QList<SvgShape> lyrics = CvTest::inkOfClass(pageShapes(score, 0), { "Lyrics" });
    EXPECT_EQ(lyrics.size(), 10);
    std::vector<double> y;
    for (const SvgShape& s : lyrics) {
        y.push_back(s.box.center().y());
    }
    std::sort(y.begin(), y.end());
    int lines = y.empty() ? 0 : 1;
    for (size_t i = 1; i < y.size(); ++i) {
        lines += y[i] - y[i - 1] > score->spatium();
    }
    EXPECT_EQ(lines, 2);
    delete score;
}

// Two chords of two bent notes on strings 5 and 4: "1/4" with "1/2", then
// "full" with "1/2"; on the score's staff and on the part's standard and
// tablature staves every amount prints apart from the others.
TEST_F(MarkCollisions, BendAmountsOfADoubleStopStack)
{
    auto bent = [](int fret, int amount) {
        CvTest::GpOut b;
        b.byte(1).int32(amount).int32(2);
        b.int32(0).int32(0).byte(0);
        b.int32(60).int32(amount).byte(0);
        return CvTest::effectNote(fret, 0x01, 0, b.bytes);
    };
    auto doubleStop = [&](int lower, int upper) {
        GpBeat b;
        b.duration = -1;
        // string 4 (its bit first), then string 5
        b.strings = (1 << (6 - 3)) | (1 << (6 - 4));
        b.notes = { bent(7, upper), bent(7, lower) };
        return b;
    };
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ { doubleStop(25, 50), doubleStop(100, 50) } });
    MasterScore* score = openSong(song, "bends.gp5");
    ASSERT_NE(score, nullptr);

    const QStringList found = collisions(score, markKinds);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    const QList<Score*> scores = score->scoreList();
    ASSERT_EQ(scores.size(), 2);
    // the four amounts on the score's staff; on the part's two staves
    const int staves[] = { 1, 2 };
    for (int k = 0; k < 2; ++k) {
        const QList<SvgShape> amounts = CvTest::shapesWhere(pageShapes(scores[k], 0), [](const SvgShape& s) {
            return s.cls == "Bend" && s.filled && !s.stroked && s.points.size() > 4;
        });
        EXPECT_EQ(amounts.size(), 4 * staves[k]) << k;
    }
    delete score;
}

// Texts of neighbouring beats as a song's words are typed: a phrase on the
// first beat of a bar of eighths, then syllables on sixteenths, one of them
// on a rest, then words on two low eighths and a quarter rest over a second
// voice's rest. Each text prints once, as lyrics: no text on a note, the
// words apart from each other, and the phrase's beat no wider than its
// neighbour's.
TEST_F(MarkCollisions, BeatTextsPrintOnceAsLyricsApartFromEachOther)
{
    auto texted = [](GpBeat b, const char* text) {
        b.hasText = true;
        b.text = text;
        return b;
    };
    std::vector<GpBeat> phrase;
    for (int i = 0; i < 8; ++i) {
        phrase.push_back(CvTest::noteBeat(2, CvTest::fretNote(i % 3), 1));
    }
    phrase[0] = texted(phrase[0], "Guitar Tune down 1 step");
    std::vector<GpBeat> words;
    for (int i = 0; i < 16; ++i) {
        words.push_back(CvTest::noteBeat(2, CvTest::fretNote(i % 3), 2));
    }
    words[0] = texted(words[0], "no");
    words[1] = texted(words[1], "mat - ter");
    words[3] = texted(words[3], "we");
    words[4] = texted(words[4], "are.");
    words[8] = texted(CvTest::rest(2), "For");
    words[9] = texted(words[9], "ev - er");
    // on the lowest string, under the staff
    const std::vector<GpBeat> rested { texted(CvTest::noteBeat(5, CvTest::fretNote(3), 1), "Invert"),
                                       texted(CvTest::noteBeat(5, CvTest::fretNote(3), 1), "to"),
                                       texted(CvTest::rest(0), "down"), CvTest::noteBeat(5, CvTest::fretNote(3), -1) };
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ phrase });
    song.addBar({ words });
    song.addBar({ rested });
    // a second voice resting through that bar lifts the first voice's rest
    song.voice2 = { {}, {}, { { CvTest::rest(-2) } } };
    MasterScore* score = openSong(song, "words.gp5");
    ASSERT_NE(score, nullptr);

    const QStringList found = collisions(score, { "lyrics", "lyrics touching", "text over rhythm" });
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    const QList<Score*> scores = score->scoreList();
    for (Score* s : scores) {
        const QList<SvgShape> shapes = pageShapes(s, 0);
        const QList<CvTest::StaffBand> bands = CvTest::staffBands(shapes, s->spatium(), 10 * s->spatium());
        ASSERT_FALSE(bands.isEmpty());
        // no text by the staff but the lyrics: five words of the phrase, eight syllables of the
        // words, three words by the rest
        const QList<SvgShape> texts = CvTest::shapesWhere(CvTest::inkOfClass(shapes, { "Text", "StaffText" }),
                                                          [&](const SvgShape& t) {
            return bands.front().holdsY(t.box.center().y(), 8 * s->spatium());
        });
        EXPECT_TRUE(texts.isEmpty()) << texts.size() << " texts, the first at "
                                     << (texts.isEmpty() ? QPointF() : texts.front().box.topLeft()).x();
        const QList<SvgShape> lyrics = CvTest::inkOfClass(shapes, { "Lyrics" });
        EXPECT_EQ(lyrics.size(), 16);
        // the first staff's heads of the phrase's bar, left to right
        QList<SvgShape> heads = CvTest::shapesWhere(CvTest::inkOfClass(shapes, { "Note" }), [&](const SvgShape& h) {
            return bands.front().holdsY(h.box.center().y(), 2 * s->spatium());
        });
        std::sort(heads.begin(), heads.end(), [](const SvgShape& a, const SvgShape& b) {
            return a.box.left() < b.box.left();
        });
        ASSERT_GE(heads.size(), 3);
        const double first = heads[1].box.left() - heads[0].box.left();
        const double second = heads[2].box.left() - heads[1].box.left();
        EXPECT_LT(first, 1.5 * second) << "the phrase's beat " << first << ", the next " << second;
    }
    delete score;
}

// Songs whose words are typed as beat texts, some on rests lifted off the
// middle line (beat-text-lyrics.gp5 bar 5, beaming-mode.gp5 bar 5): on the
// score's and the parts' pages every syllable keeps a gap to its neighbours.
TEST_F(MarkCollisions, SharedSongsWordsOnRestsKeepApart)
{
    for (const char* name : { "guitarpro5/beat-text-lyrics.gp5", "guitarpro5/beaming-mode.gp5" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        if (!score) {
            continue;
        }
        const QStringList found = collisions(score, { "lyrics", "lyrics touching" });
        EXPECT_TRUE(found.isEmpty()) << name << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// The drums of two songs, whose second voice's eighths are beamed over the
// first voice's cymbals and hi-hats: on the drummer's part's pages no beam
// runs over a note head.
TEST_F(MarkCollisions, DrumBeamsPassOverTheOtherVoicesHeads)
{
    for (const char* name : { "guitarpro5/nightwish.gp5", "visual/full-song.gp" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        if (!score) {
            continue;
        }
        Score* drums = nullptr;
        for (Excerpt* e : score->excerpts()) {
            if (e->title() == "Jukka") {
                drums = e->partScore();
            }
        }
        ASSERT_NE(drums, nullptr) << name;
        int beams = 0;
        QStringList found;
        for (int i = 0; i < drums->npages(); ++i) {
            const QList<SvgShape> shapes = pageShapes(drums, i);
            beams += CvTest::inkOfClass(shapes, { "Beam" }).size();
            for (const auto& c : CvTest::headsUnderBeams(shapes, 0.1 * drums->spatium())) {
                found.append(QString("page %1: %2").arg(i + 1).arg(CvTest::describe(c)));
            }
        }
        EXPECT_GT(beams, 100) << name;
        EXPECT_TRUE(found.isEmpty()) << name << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// Fingerings the reader adds at both ends of slurs, on the score's staff and
// on the part's staves: "t" and "3" or "1" where a legato chain of taps
// starts and ends (left-hand-tap.gp bar 3, notation-legend.gp's part); none
// touches a slur's curve.
TEST_F(MarkCollisions, FingeringsAtSlurEndsKeepClearOfTheCurves)
{
    for (const char* name : { "guitarpro7/left-hand-tap.gp", "visual/notation-legend.gp" }) {
        MasterScore* score = open(QString(GUITARPRO_CORPUS_DIR) + "/" + name);
        if (!score) {
            continue;
        }
        const QStringList found = collisions(score, { "fingering over slur" });
        EXPECT_TRUE(found.isEmpty()) << name << "\n" << qPrintable(found.join("\n"));
        delete score;
    }
}

// Flagged notes of every value from the eighth to the 128th, alone: beside
// the part's tablature, where the stems stand off the staff, each flag hangs
// from its stem, ends on it before the stem's other end and crosses no line
// of the staff.
TEST_F(MarkCollisions, FlagsBesideTheTablatureEndOnTheirStems)
{
    std::vector<GpBeat> beats;
    for (int d = 1; d <= 5; ++d) {
        beats.push_back(CvTest::noteBeat(2, CvTest::fretNote(d), d));
        beats.push_back(CvTest::rest(d));
    }
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ beats });
    MasterScore* score = openSong(song, "flags.gp5");
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 1);
    Score* part = score->excerpts().front()->partScore();
    const double sp = part->spatium();
    const QList<SvgShape> shapes = pageShapes(part, 0);
    const QList<SvgShape> stems = CvTest::inkOfClass(shapes, { "Stem" });
    const QList<SvgShape> lines = CvTest::shapesWhere(shapes, [](const SvgShape& l) {
        return l.cls == "StaffLines" && l.isHorizontalLine();
    });
    auto crosses = [&](const QRectF& r, const SvgShape& l) {
        const double y = l.box.top();
        return l.box.left() < r.right() && l.box.right() > r.left() && y > r.top() + 0.1 * sp && y < r.bottom() - 0.1 * sp;
    };
    int beside = 0;
    for (const SvgShape& h : CvTest::inkOfClass(shapes, { "Hook" })) {
        // its stem: the one at its left edge that it overlaps
        const SvgShape* stem = nullptr;
        for (const SvgShape& st : stems) {
            if (std::abs(st.box.left() - h.box.left()) < 0.5 * sp && st.box.top() < h.box.bottom()
                && st.box.bottom() > h.box.top()) {
                stem = &st;
            }
        }
        ASSERT_NE(stem, nullptr) << "flag at " << h.box.x() << "," << h.box.y();
        const QRectF around = stem->box.adjusted(-0.5 * sp, 0.0, 0.5 * sp, 0.0);
        if (std::any_of(lines.begin(), lines.end(), [&](const SvgShape& l) { return crosses(around, l); })) {
            continue;   // a stem through the staff's lines
        }
        ++beside;
        const bool up = std::abs(stem->box.top() - h.box.top()) < std::abs(stem->box.bottom() - h.box.bottom());
        const double rest = up ? stem->box.bottom() - h.box.bottom() : h.box.top() - stem->box.top();
        EXPECT_GE(rest, 0.25 * sp) << "flag at " << h.box.x() << "," << h.box.y() << " past its stem's end";
        for (const SvgShape& l : lines) {
            EXPECT_FALSE(crosses(h.box, l)) << "flag at " << h.box.x() << "," << h.box.y() << " across the line at "
                                            << l.box.top();
        }
    }
    EXPECT_EQ(beside, 5);
    delete score;
}

// The boxes of the rests on a page, left to right, then top to bottom.
QList<QRectF> restBoxes(const QList<SvgShape>& shapes)
{
    QList<QRectF> boxes;
    for (const SvgShape& r : CvTest::inkOfClass(shapes, { "Rest" })) {
        boxes.append(r.box);
    }
    std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) {
        return std::make_pair(std::lround(a.left()), a.top()) < std::make_pair(std::lround(b.left()), b.top());
    });
    return boxes;
}

// The rests of the file's voices that print on another voice's note, stem,
// flag, beam or rest, on every page of the score and its part scores.
QStringList restCollisions(Cv::Cantovia* window, MasterScore* score, const QString& dir)
{
    QStringList found;
    const QList<Score*> scores = score->scoreList();
    for (Score* s : scores) {
        for (int i = 0; i < s->npages(); ++i) {
            const QList<SvgShape> shapes = CvTest::exportedPage(window, s, i, dir + "/rests.svg");
            const double depth = 0.1 * s->spatium();
            for (const Collision& c : CvTest::restsOnBeamsAndRests(shapes, depth) + CvTest::restsOverNotes(shapes, depth)) {
                found.append(QString("page %1: %2").arg(i + 1).arg(CvTest::describe(c)));
            }
        }
    }
    return found;
}

// Two voices whose stems the file turns: eighths of the first voice with
// their stems and beams down over the second voice's quarter rests, then
// the second voice's eighths beamed above the staff under the first
// voice's rests. On the score's and the part's pages no rest touches a
// beam, a head, a stem or another rest, each stays by its staff, and the
// score saved and opened again prints its rests where they were, its file
// keeping no offset for them.
TEST_F(MarkCollisions, RestsOfTwoVoicesKeepOffTheOtherVoicesTurnedBeams)
{
    std::vector<GpBeat> down;
    std::vector<GpBeat> high;
    for (int i = 0; i < 8; ++i) {
        GpBeat d = CvTest::noteBeat(1, CvTest::fretNote(i % 4), 1);
        d.stem = 2;
        down.push_back(d);
        GpBeat h = CvTest::noteBeat(0, CvTest::fretNote(i % 4), 1);
        h.stem = 10;
        high.push_back(h);
    }
    const std::vector<GpBeat> rests(4, CvTest::rest(0));
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ down });
    song.addBar({ rests });
    song.voice2 = { { rests }, { high } };
    MasterScore* score = openSong(song, "voices.gp5");
    ASSERT_NE(score, nullptr);

    const QStringList found = restCollisions(window.get(), score, pages.path());
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    const double sp = score->spatium();
    const QList<SvgShape> shapes = pageShapes(score, 0);
    const QList<QRectF> boxes = restBoxes(shapes);
    EXPECT_EQ(boxes.size(), 8);
    const QList<CvTest::StaffBand> bands = CvTest::staffBands(shapes, sp, 10 * sp);
    ASSERT_EQ(bands.size(), 1);
    for (const QRectF& r : boxes) {
        EXPECT_TRUE(bands.front().holdsY(r.center().y(), 8 * sp)) << "rest at " << r.x() << "," << r.y();
    }

    const QString file = path("voices.cvcx");
    ASSERT_TRUE(window->saveAs(score, true, file, "cvcx"));
    const QString text = QString::fromUtf8(CvTest::readBytes(file));
    int written = 0;
    for (int at = text.indexOf("<Rest>"); at >= 0; at = text.indexOf("<Rest>", at + 1)) {
        const QString rest = text.mid(at, text.indexOf("</Rest>", at) - at);
        EXPECT_FALSE(rest.contains("<offset")) << qPrintable(rest);
        ++written;
    }
    EXPECT_GE(written, 8);
    delete score;
    MasterScore* reopened = window->openScore(file, false, false);
    ASSERT_NE(reopened, nullptr);
    const QList<QRectF> again = restBoxes(pageShapes(reopened, 0));
    ASSERT_EQ(again.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        EXPECT_LT((again[i].topLeft() - boxes[i].topLeft()).manhattanLength(), 0.01) << "rest " << i;
    }
    delete reopened;
}

// A Guitar Pro 7 bar of quarter rests in all four voices, then a bar of the
// first voice's eighths beamed above the staff over the third voice's
// quarter rests (as notation-legend.gp bar 73): no rest prints on another
// or on a beam; those of voices 1 and 3 stand over each other above the
// staff's middle, those of voices 2 and 4 below it.
TEST_F(MarkCollisions, RestsOfFourVoicesStackAndClearTheFirstVoicesBeam)
{
    CvTest::GpifDoc d;
    d.tracks << CvTest::GpifDoc::guitar();
    d.masterBars << CvTest::GpifDoc::masterBar("0") << CvTest::GpifDoc::masterBar("1");
    d.bars << CvTest::GpifDoc::bar(0, "0 1 2 3") << CvTest::GpifDoc::bar(1, "4 -1 5 -1");
    auto quarterRests = [&d](int voice, int first) {
        QStringList ids;
        for (int i = first; i < first + 4; ++i) {
            d.beats << CvTest::GpifDoc::beat(i, 0, QString());
            ids << QString::number(i);
        }
        d.voices << CvTest::GpifDoc::voice(voice, ids.join(' '));
    };
    for (int v = 0; v < 4; ++v) {
        quarterRests(v, 4 * v);
    }
    QStringList eighths;
    for (int i = 0; i < 8; ++i) {
        d.beats << CvTest::GpifDoc::beat(16 + i, 1, QString::number(i));
        d.notes << CvTest::GpifDoc::fretNote(i, 3, i % 4);
        eighths << QString::number(16 + i);
    }
    d.voices << CvTest::GpifDoc::voice(4, eighths.join(' '));
    quarterRests(5, 24);
    d.rhythms << CvTest::GpifDoc::rhythm(0, "Quarter") << CvTest::GpifDoc::rhythm(1, "Eighth");
    ASSERT_TRUE(CvTest::writeBytes(path("voices.gp"), d.gp()));
    MasterScore* score = open(path("voices.gp"));
    ASSERT_NE(score, nullptr);

    const QStringList found = restCollisions(window.get(), score, pages.path());
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
    const double sp = score->spatium();
    const QList<SvgShape> shapes = pageShapes(score, 0);
    const QList<CvTest::StaffBand> bands = CvTest::staffBands(shapes, sp, 10 * sp);
    ASSERT_EQ(bands.size(), 1);
    const double middle = 0.5 * (bands.front().top + bands.front().bottom);
    const QList<QRectF> boxes = restBoxes(shapes);
    // the four voices' rests at each beat of the first bar, top to bottom, then the third voice's
    ASSERT_EQ(boxes.size(), 20);
    for (int beat = 0; beat < 4; ++beat) {
        const QList<QRectF> column = boxes.mid(4 * beat, 4);
        EXPECT_LT(column[1].center().y(), middle) << "beat " << beat;
        EXPECT_GT(column[2].center().y(), middle) << "beat " << beat;
        for (int k = 1; k < 4; ++k) {
            EXPECT_GE(column[k].top(), column[k - 1].bottom()) << "beat " << beat << ", rest " << k;
        }
        EXPECT_LT(column[0].top(), bands.front().top) << "beat " << beat;
        EXPECT_GT(column[3].bottom(), bands.front().bottom) << "beat " << beat;
    }
    for (const QRectF& r : boxes.mid(16)) {
        EXPECT_TRUE(bands.front().holdsY(r.center().y(), 8 * sp)) << "rest at " << r.x() << "," << r.y();
    }
    delete score;
}

// Ties of the first voice where a second voice's note comes in above it
// with its stem down through the tied notes' line (as bends-visual.gp bar
// 5), bar by bar: a D5 tie over a G5 (the stem reaching past both sides of
// the tie: it stops short of the stem); a D5 tie with only a lower voice
// beside it (as it was); a G4 tie over a C6 whose stem ends over the G line,
// the second voice's first note far below (turned down, whole); the same
// with the second voice's eighth E4 under the tie, whose head the tie turned
// down would meet (it stays up and stops short of the stem). On the page no
// tie crosses another voice's stem. The score saved and opened again prints
// its ties where they were, its file keeping no offset for them.
TEST_F(MarkCollisions, ATieKeepsClearOfAnotherVoicesStemBetweenItsNotes)
{
    // written an octave over the sound; the first voice's notes on strings 2 and 3
    auto beat = [](int string, int fret, int duration) {
        return CvTest::noteBeat(string, fret < 0 ? CvTest::tiedNote() : CvTest::fretNote(fret), duration);
    };
    auto dotted = [](GpBeat b) {
        b.flags |= 0x01;
        return b;
    };
    GpSong song;
    song.tracks = { CvTest::GpTrack() };
    song.addBar({ { beat(2, 7, 0), beat(2, -1, 0), beat(2, 7, -1) } });
    song.addBar({ { beat(2, 7, -1), beat(2, -1, -1) } });
    song.addBar({ { beat(3, 5, 0), beat(3, -1, 0), beat(3, 5, -1) } });
    song.addBar({ { beat(3, 5, 0), beat(3, -1, 0), beat(3, 5, -1) } });
    const GpBeat g5 = dotted(beat(1, 8, -1));
    const GpBeat c6 = dotted(beat(0, 8, -1));
    song.voice2 = { { { CvTest::rest(0), g5 } },
                    { { beat(1, 0, -1), beat(1, 0, -1) } },
                    { { beat(4, 0, 0), c6 } },
                    { { beat(4, 0, 1), beat(4, 7, 1), c6 } } };
    MasterScore* score = openSong(song, "crossing.gp5");
    ASSERT_NE(score, nullptr);
    const double sp = score->spatium();

    auto ties = [this, sp](Score* s, QList<SvgShape>* shapes) {
        *shapes = pageShapes(s, 0);
        const QList<CvTest::StaffBand> bands = CvTest::staffBands(*shapes, sp, 10 * sp);
        QList<QRectF> boxes;
        for (const SvgShape& t : CvTest::inkOfClass(*shapes, { "TieSegment" })) {
            if (!bands.isEmpty() && bands.front().holdsY(t.box.center().y(), 2 * sp)) {
                boxes.append(t.box);
            }
        }
        std::sort(boxes.begin(), boxes.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        return boxes;
    };
    QList<SvgShape> shapes;
    const QList<QRectF> boxes = ties(score, &shapes);
    const QList<CvTest::StaffBand> bands = CvTest::staffBands(shapes, sp, 10 * sp);
    ASSERT_EQ(bands.size(), 1);
    const QList<Collision> crossed = CvTest::tiesThroughStems(shapes, 0.2 * sp);
    EXPECT_TRUE(crossed.isEmpty()) << qPrintable(crossed.isEmpty() ? QString() : CvTest::describe(crossed.front()));

    struct Case {
        double line;   // of the tied notes, in spaces under the top line
        bool below;
        bool short_;   // ends before the other voice's stem
    };
    const Case cases[] = { { 1.0, false, true }, { 1.0, false, false }, { 3.0, true, false }, { 3.0, false, true } };
    ASSERT_EQ(boxes.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QRectF& tie = boxes[i];
        const double y = bands.front().top + cases[i].line * sp;
        // the heads on the line: the tie's start head, then its end head
        QList<QRectF> heads;
        for (const SvgShape& n : CvTest::inkOfClass(shapes, { "Note" })) {
            if (std::abs(n.box.center().y() - y) < 0.25 * sp && n.box.right() > tie.left() - 2 * sp) {
                heads.append(n.box);
            }
        }
        std::sort(heads.begin(), heads.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        ASSERT_GE(heads.size(), 2) << "tie " << i;
        EXPECT_GE(tie.left(), heads[0].center().x()) << "tie " << i;
        EXPECT_GE(tie.width(), sp) << "tie " << i;
        if (cases[i].below) {
            EXPECT_GT(tie.top(), y - 0.25 * sp) << "tie " << i;
        } else {
            EXPECT_LT(tie.bottom(), y + 0.25 * sp) << "tie " << i;
        }
        // the other voice's stem coming down from over the line between the tied heads into the
        // tie's height, where there is one
        const auto stem = std::find_if(shapes.begin(), shapes.end(), [&](const SvgShape& s) {
            const double x = s.isVerticalLine() ? s.points[0].x() : 0.0;
            return s.cls == "Stem" && s.isVerticalLine() && x > heads[0].right() && x < heads[1].left()
                   && std::min(s.points[0].y(), s.points[1].y()) < y
                   && std::max(s.points[0].y(), s.points[1].y()) > tie.top();
        });
        if (cases[i].short_) {
            ASSERT_NE(stem, shapes.end()) << "tie " << i;
            EXPECT_LT(tie.right(), stem->points[0].x()) << "tie " << i;
        } else {
            EXPECT_GT(tie.right(), heads[1].left()) << "tie " << i;
        }
    }

    const QString file = path("crossing.cvcx");
    ASSERT_TRUE(window->saveAs(score, true, file, "cvcx"));
    const QString text = QString::fromUtf8(CvTest::readBytes(file));
    int written = 0;
    for (int at = text.indexOf("<Tie"); at >= 0; at = text.indexOf("<Tie", at + 1)) {
        const QString tie = text.mid(at, text.indexOf("</Tie>", at) - at);
        EXPECT_FALSE(tie.contains("<offset")) << qPrintable(tie);
        ++written;
    }
    EXPECT_GE(written, 4);
    delete score;
    MasterScore* reopened = window->openScore(file, false, false);
    ASSERT_NE(reopened, nullptr);
    QList<SvgShape> again;
    const QList<QRectF> reboxes = ties(reopened, &again);
    ASSERT_EQ(reboxes.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        EXPECT_LT((reboxes[i].topLeft() - boxes[i].topLeft()).manhattanLength(), 0.01) << "tie " << i;
        EXPECT_LT(std::abs(reboxes[i].width() - boxes[i].width()), 0.01) << "tie " << i;
    }
    delete reopened;
}

// The measure numbers of every staff at the start of the second system of
// a piano under a brace over a violin and a viola under a bracket: over the
// staves, the violin's stands clear over its bracket's tip, higher than the
// others, which stand as high over their staves as without a bracket; under
// the staves, the viola's stands clear under the bracket's lower tip.
TEST_F(MarkCollisions, MeasureNumbersAtASystemsStartKeepClearOfItsBrackets)
{
    for (const bool below : { false, true }) {
        QString xml = CvTest::braceScoreXml();
        xml.replace("<Division>480</Division>\n",
                    QString("<Division>480</Division>\n<Style><measureNumberAllStaffs>1</measureNumberAllStaffs>"
                            "<measureNumberVPlacement>%1</measureNumberVPlacement></Style>\n").arg(below ? 1 : 0));
        // the second measure starts a system
        const int first = xml.indexOf("</voice></Measure>", xml.lastIndexOf("<Staff id=\"1\">"));
        ASSERT_GT(first, 0);
        xml.insert(first + int(strlen("</voice>")), "<LayoutBreak><subtype>line</subtype></LayoutBreak>");
        const QString file = path(below ? "below.cvcx" : "above.cvcx");
        ASSERT_TRUE(CvTest::writeText(file, xml));
        MasterScore* score = open(file);
        ASSERT_NE(score, nullptr);
        const QList<SvgShape> shapes = pageShapes(score, 0);
        const double sp = score->spatium();
        const QList<CvTest::StaffBand> staves = CvTest::staffBands(shapes, sp, 5.0 * sp);
        ASSERT_EQ(staves.size(), 8) << below;
        const QList<SvgShape> numbers = CvTest::inkOfClass(shapes, { "MeasureNumber" });
        ASSERT_EQ(numbers.size(), 4) << below;
        // the distance of each staff of the second system to its number
        QList<double> gaps { -1.0, -1.0, -1.0, -1.0 };
        for (const SvgShape& n : numbers) {
            for (int i = 0; i < 4; ++i) {
                const CvTest::StaffBand& staff = staves[4 + i];
                const double gap = below ? n.box.top() - staff.bottom : staff.top - n.box.bottom();
                if (gap > 0.0 && gap < 3.0 * sp) {
                    gaps[i] = gap;
                }
            }
        }
        const int bracketed = below ? 3 : 2;
        for (int i = 0; i < 4; ++i) {
            ASSERT_GT(gaps[i], 0.0) << below << " staff " << i;
            if (i != bracketed) {
                EXPECT_NEAR(gaps[i], gaps[0], 0.01 * sp) << below << " staff " << i;
            }
        }
        EXPECT_GT(gaps[bracketed], gaps[0] + 0.3 * sp) << below;
        const QList<Collision> on = CvTest::measureNumbersOnBrackets(shapes, 0.9 * sp);
        EXPECT_TRUE(on.isEmpty()) << below << " " << qPrintable(on.isEmpty() ? QString() : CvTest::describe(on[0]));
        delete score;
    }
}

// A share of the shared files: every parts-th file, from the part-th on, of
// the folders named below one root.
struct FileShare {
    const char* root;
    QStringList folders;
    int part = 0;
    int parts = 1;
};

void PrintTo(const FileShare& f, std::ostream* os)
{
    *os << f.root << " " << qPrintable(f.folders.join(",")) << " " << f.part << "/" << f.parts;
}

class SharedFilePages : public ::testing::TestWithParam<FileShare>
{
protected:
    // The files of the share, sorted.
    QStringList files() const
    {
        const FileShare& share = GetParam();
        QStringList all;
        for (const QString& folder : share.folders) {
            QDirIterator it(QString(share.root) + "/" + folder, { "*.gp", "*.gpx", "*.gp3", "*.gp4", "*.gp5", "*.xml", "*.musicxml", "*.mxl" },
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                all.append(it.next());
            }
        }
        all.sort();
        QStringList mine;
        for (int i = share.part; i < all.size(); i += share.parts) {
            mine.append(all[i]);
        }
        return mine;
    }

    CvTest::AppHome home;
};

// Each file written by one run of the converter as SVG pages of the score and
// of every part score, read back in one pass: no header text on another
// mark, no line or its text past the staves' right end, bend amounts a word
// space apart, no bend arrow on a tie or slur, no rest on a note, stem or
// flag, no two lines of lyrics in one place, no accidental on a note head or
// on another, no symbol (a head's parenthesis) on another, no fret number
// beside its tablature, no ottava by one, no chord diagram's dot off its
// grid, no dynamic against an articulation, a fermata or an arrow nor
// squeezed between two rows of them, no note's text by a beam, no chord diagram
// lower than its neighbours over the staff, no two grids closer than a
// space, no chord symbol on another or on a diagram, no ottava's line on a
// note head or through a ledger line, no measure number on a
// bracket's tip, no two texts side by side closer than a word space, music
// on every page 1, and no path that draws nothing;
// the ottavas of the parts are the score's, and every part's file has a
// name. Nor any line or text
// past its system's last bar line, rest on a beam or another
// rest, tie through another voice's stem, accidental standing in another's
// box, bend or tremolo bar through a text, line, tie or another, or head
// under a beam; nor any text, line, bend or tremolo bar through a stem, a
// flag or a beam of a tablature's rhythm, no stem of a tablature's rhythm
// between it and the staff above, no fret number struck through by a
// tremolo's slash, a slide or an arc, no tremolo's slashes in the tablature
// beside their stem, no slide through a text; no two amounts of a bend in a
// row read as one number; and no tremolo bar on a head, fret, stem, tie or
// line of its staff, no two of its amounts touching and none crossed by its
// own line.
TEST_P(SharedFilePages, PrintNothingOverTheHeaderPastTheMarginOrIntoAnotherMark)
{
    const QStringList kinds { "header over mark", "line past the margin", "bend amounts touching", "bend arrow on tie",
                              "rest over notes", "lyric lines", "accidental on head", "accidentals touching",
                              "symbols touching", "fret off the tablature", "blank first page", "empty path",
                              "ottava on tablature", "ottava unlike the score's", "fret dot off the grid",
                              "part without a name", "dynamic touching mark", "dynamic between marks",
                              "note text by beam",
                              "fret diagrams staggered", "fret diagrams touching", "chord symbols overlapping",
                              "chord symbol on diagram", "ottava on note",
                              "mark through tablature stem", "measure number on bracket",
                              "texts in a row touching", "tablature stem above the tab", "fret struck",
                              "slashes off the stem", "slide through text" };
    const QStringList endsVoicesAndColumns { "past the last bar line", "rest on beam", "rest on rest",
                                             "accidentals on accidentals", "tie through another voice's stem" };
    // bends and tremolo bars clear of texts, lines, ties, one another, stems and amounts; beams, cross-staff
    // ones too, clear of note heads
    const QStringList bendKinds { "bend through text", "bend through line", "bend through tie", "bend across bend",
                                  "bend across tremolo bar", "tremolo bar through text", "tremolo bar through line",
                                  "tremolo bar through tie", "tremolo bar across bend", "tremolo bar across tremolo bar",
                                  "bend along stem", "bend touching amount", "head under beam",
                                  "tremolo bar over music", "tremolo bar amounts touching" };
    // each amount of a bend read on its own, apart from its neighbours; each amount of a tremolo bar
    // clear of its own line
    const QStringList amountKinds { "bend labels in a row", "tremolo bar amount crossed by its line" };
    QMap<QString, int> counts;
    QStringList found;
    const QStringList inputs = files();
    ASSERT_FALSE(inputs.isEmpty());
    const QString dir = home.path("pages");
    for (const QString& in : inputs) {
        const QString name = QDir(GetParam().root).relativeFilePath(in);
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        ASSERT_TRUE(CvTest::writeText(home.path("job.json"), QString("[{\"in\": \"%1\", \"out\": [\"%2/score.svg\", [\"%2/parts/\", \".svg\"]]}]")
                                                                 .arg(in, dir)));
        const CvTest::AppResult r = home.run({ "-j", home.path("job.json") }, 600000);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(name) << "\n" << qPrintable(r.err);
        // the pages of each score, by the name before their number
        QMap<QString, QStringList> scores;
        for (QDirIterator it(dir, { "*.svg" }, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString page = it.next();
            const QString stem = page.left(page.lastIndexOf('-'));
            scores[stem].append(page);
        }
        EXPECT_FALSE(scores.isEmpty()) << qPrintable(name);
        // the kinds and places of the ottavas of staves of notes, in the score and in all parts together
        QSet<QString> scoreOttavas;
        QSet<QString> partOttavas;
        for (auto s = scores.begin(); s != scores.end(); ++s) {
            QStringList& pages = s.value();
            const auto number = [](const QString& p) { return p.mid(p.lastIndexOf('-') + 1).chopped(4).toInt(); };
            std::sort(pages.begin(), pages.end(), [&](const QString& a, const QString& b) { return number(a) < number(b); });
            const QString which = QDir(dir).relativeFilePath(s.key());
            // a part's file is named, and not hidden
            const QString fileName = QFileInfo(s.key()).fileName();
            if (which != "score" && (fileName.isEmpty() || fileName.startsWith('.'))) {
                ++counts["part without a name"];
                found.append(QString("%1: part without a name: %2").arg(name, QDir(dir).relativeFilePath(pages.value(0))));
            }
            for (int from = 0; from < pages.size(); from += 40) {
                const QStringList chunk = pages.mid(from, 40);
                const QList<QList<SvgShape>> shapes = CvTest::svgShapesOfFiles(chunk);
                for (int k = 0; k < chunk.size(); ++k) {
                    const QList<SvgShape>& page = shapes.value(k);
                    for (const CvTest::OttavaMark& o : CvTest::ottavaMarks(page, CvTest::pageSpatium(page))) {
                        if (!o.onTablature) {
                            (which == "score" ? scoreOttavas : partOttavas).insert(o.text + (o.above ? " above" : " below"));
                        }
                    }
                    QList<Collision> marks = CvTest::pageMarkCollisions(page, CvTest::pageSpatium(page));
                    marks += CvTest::systemEndVoiceAndColumnCollisions(page, CvTest::pageSpatium(page));
                    marks += CvTest::bendAndBeamCollisions(page, CvTest::pageSpatium(page));
                    marks += CvTest::marksThroughTablatureStems(page, CvTest::pageSpatium(page));
                    marks += CvTest::tablatureStemsAbove(page, CvTest::pageSpatium(page));
                    marks += CvTest::fretsStruck(page, CvTest::pageSpatium(page), 0.25 * CvTest::pageSpatium(page));
                    marks += CvTest::slashesOffTheirStems(page, CvTest::pageSpatium(page));
                    marks += CvTest::slidesThroughTexts(page, CvTest::pageSpatium(page), 0.25 * CvTest::pageSpatium(page));
                    marks += CvTest::amountsMisread(page, CvTest::pageSpatium(page));
                    marks += CvTest::tremoloBarsOverMusic(page, CvTest::pageSpatium(page));
                    if (from + k == 0 && CvTest::inkOfClass(page, { "StaffLines" }).isEmpty()) {
                        marks.append({ "blank first page", "Page", "", QRectF(), QRectF() });
                    }
                    // a path that draws nothing
                    if (CvTest::readBytes(chunk[k]).contains(" d=\"\"")) {
                        marks.append({ "empty path", "", "", QRectF(), QRectF() });
                    }
                    for (const Collision& c : marks) {
                        ++counts[c.kind];
                        if (!kinds.contains(c.kind) && !endsVoicesAndColumns.contains(c.kind)
                            && !bendKinds.contains(c.kind) && !amountKinds.contains(c.kind)) {
                            continue;
                        }
                        found.append(QString("%1 %2 page %3: %4").arg(name, which).arg(number(chunk[k])).arg(CvTest::describe(c)));
                    }
                }
            }
        }
        if (scores.size() > 1) {
            QStringList unlike = (scoreOttavas - partOttavas).values() + (partOttavas - scoreOttavas).values();
            unlike.sort();
            for (const QString& o : unlike) {
                ++counts["ottava unlike the score's"];
                found.append(QString("%1: ottava unlike the score's: %2 %3").arg(name, o, scoreOttavas.contains(o) ? "only in the score" : "only in the parts"));
            }
        }
    }
    QDir(dir).removeRecursively();
    // these counts are shown also when none was found
    for (const QString& k : endsVoicesAndColumns + bendKinds + amountKinds + kinds) {
        counts[k] += 0;
    }
    for (auto c = counts.begin(); c != counts.end(); ++c) {
        std::cout << qPrintable(c.key()) << ": " << c.value() << "\n";
    }
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join("\n"));
}

// The entries ctest runs side by side, each a share of about the same time.
INSTANTIATE_TEST_SUITE_P(GuitarPro3And4, SharedFilePages,
                         ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "guitarpro3", "guitarpro4" } }));
INSTANTIATE_TEST_SUITE_P(GuitarPro5, SharedFilePages, ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "guitarpro5" } }));
INSTANTIATE_TEST_SUITE_P(GuitarPro6, SharedFilePages, ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "guitarpro6" } }));
INSTANTIATE_TEST_SUITE_P(GuitarPro7, SharedFilePages, ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "guitarpro7" } }));
INSTANTIATE_TEST_SUITE_P(GuitarPro8, SharedFilePages, ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "guitarpro8" } }));
INSTANTIATE_TEST_SUITE_P(GuitarProVisual, SharedFilePages, ::testing::Values(FileShare { GUITARPRO_CORPUS_DIR, { "visual" } }));
INSTANTIATE_TEST_SUITE_P(MusicXml1, SharedFilePages, ::testing::Values(FileShare { MUSICXML_TESTSUITE_DIR, { "" }, 0, 2 }));
INSTANTIATE_TEST_SUITE_P(MusicXml2, SharedFilePages, ::testing::Values(FileShare { MUSICXML_TESTSUITE_DIR, { "" }, 1, 2 }));

}  // namespace tst_markcollisions
