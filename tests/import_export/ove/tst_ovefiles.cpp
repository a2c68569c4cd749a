// Whole Overture files of both versions, written with every kind of bar
// record, opened through the importer with their music, saved, reopened
// and saved again.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "import_export/corpusout.h"
#include "importove.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "ovesamplesong.h"
#include "overoundtrip.h"
#include "spanners/spanner.h"
#include "symbols/sym.h"

namespace tst_ovefiles {

using CvTest::crAt;
using CvTest::measureAt;

// Writes the sample song of each file version to disk, imports it, and checks the score both as
// converted and as reread from its own saved bytes. The score is finished before it is saved or
// described. The helper flattens a score into strings, one per chord, rest, annotation or spanner,
// and the test looks for exact strings among them.
class OveFiles : public CvTest::OveRoundTrip
{
};

// Gives entries such as "Chord@0/0 60 64 articAccent 'lo'": name, tick and track, then pitches,
// marks and lyrics in that order. A changed order breaks the expected strings of the test.
QStringList describe(Cv::Score* score)
{
    QStringList d;
    for (Cv::Segment* s = score->firstMeasure()->first(Cv::SegmentType::ChordRest); s;
         s = s->next1(Cv::SegmentType::ChordRest)) {
        for (Cv::Element* e : s->elist()) {
            if (!e) {
                continue;
            }
            // The cast is unchecked and relies on ChordRest segments holding chords and rests.
            // Rests may carry lyrics too, so those are read outside the chord branch.
            const Cv::ChordRest* cr = static_cast<const Cv::ChordRest*>(e);
            QString t = QString("%1@%2/%3").arg(e->name()).arg(s->tick().ticks()).arg(e->track());
            if (e->type() == Cv::ElementType::CHORD) {
                const Cv::Chord* c = static_cast<const Cv::Chord*>(e);
                for (const Cv::Note* n : c->notes()) {
                    t += QString(" %1").arg(n->pitch());
                }
                for (const Cv::Articulation* a : c->articulations()) {
                    // The side is cut from the name, so articAccentAbove and articAccentBelow both
                    // read articAccent, wherever layout puts the mark.
                    t += QString(" %1").arg(QString(Cv::Sym::id2name(a->symId())).remove("Below").remove("Above"));
                }
            }
            for (const Cv::Lyrics* l : cr->lyrics()) {
                t += " '" + l->plainText() + "'";
            }
            d << t;
        }
        for (Cv::Element* e : s->annotations()) {
            d << QString("%1@%2/%3").arg(e->name()).arg(s->tick().ticks()).arg(e->track());
        }
    }
    // Spanners are not among a segment's elements or annotations, so they are read from the
    // score's own map with both end ticks. A volta over one 4/4 bar gives 0-1920.
    for (const auto& e : score->spannerMap().map()) {
        d << QString("%1 %2-%3/%4").arg(e.second->name()).arg(e.second->tick().ticks()).arg(e.second->tick2().ticks())
                 .arg(e.second->track());
    }
    return d;
}

TEST_F(OveFiles, SampleSongsOpenWithTheirMusic)
{
    for (int version : { 3, 4 }) {
        QTemporaryDir dir;
        const QString path = dir.filePath(version == 3 ? "in.scw" : "in.ove");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CvTest::oveSampleSong(version));
        file.close();
        CvTest::keepForCorpus(path);
        std::unique_ptr<Cv::MasterScore> score(new Cv::MasterScore);
        ASSERT_EQ(Cv::importOve(score.get(), path), Cv::ScoreFileError::NoError);
        finish(score.get());
        // not compared byte for byte: the sample's first voice has gaps, and
        // saving drops the lines that end in them
        std::vector<std::unique_ptr<Cv::MasterScore>> scores;
        // Saving has to come before the move below, which leaves score null.
        const QByteArray saved = save(score.get());
        scores.push_back(std::move(score));
        scores.push_back(reread(saved));
        for (auto& s : scores) {
            const QStringList d = describe(s.get());
            for (const char* item : { "Chord@0/0 60 64 articAccent 'lo'", "RehearsalMark@0/0", "Tempo@0/0",
                                      "Harmony@0/0", "Dynamic@0/0", "StaffText@0/0", "Volta 0-1920/0" }) {
                // The match is on the whole string, so one extra pitch or mark on the first chord
                // fails it too.
                EXPECT_TRUE(d.contains(item)) << version << " " << item << ": " << d.join(" | ").toStdString();
            }
        }
        // the lines end where voice 1 of the bar has no chord: saving keeps
        // them only where an element ends them
        const QStringList converted = describe(scores.front().get());
        EXPECT_TRUE(converted.contains("HairPin 0-960/0")) << converted.join(" | ").toStdString();
        EXPECT_TRUE(converted.contains("Ottava 0-960/0")) << converted.join(" | ").toStdString();
    }
}

}  // namespace tst_ovefiles
