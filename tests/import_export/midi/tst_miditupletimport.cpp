/*
 * Feeds small MIDI files through the importer and checks which tuplets end up in the score. Each
 * table row holds the bytes of one file, built with smf() and notes(), and the tuplet text
 * expected from it. The test writes the bytes, sets the import operations for that path, imports
 * it and compares the text that tuplets() makes from the score returned by reread().
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "chord.h"
#include "measure.h"
#include "midiimportfixture.h"
#include "rest.h"
#include "segment.h"
#include "tuplet.h"

using namespace Cv;
using namespace CvTest;

namespace {

using MidiTupletImport = MidiImportFixture;

// The denominator goes in as a power of two, as MIDI stores it: timeSig(6, 3) is 6/8.
QByteArray timeSig(int numerator, int denominatorPower)
{
    return QByteArray().append(char(numerator)).append(char(denominatorPower)).append(char(24)).append(char(8));
}

// Notes of one pitch, each given as (delta before it, length), all in ticks.
TrackBytes notes(std::initializer_list<std::pair<int, int> > deltaLens, TrackBytes t = TrackBytes())
{
    int pitch = 60;
    for (const auto& dl : deltaLens) {
        t.note(quint32(dl.first), 0, pitch, quint32(dl.second));
        // Pitches run 60, 62 and so on up to 72, then start over, so neighbouring notes differ;
        // the eighth note of a septuplet row is back at 60.
        pitch = pitch == 72 ? 60 : pitch + 2;
    }
    return t;
}

// "ratio@tick:member count" of every tuplet of staff 0, in score order.
QString tuplets(const Score* score)
{
    QStringList list;
    const Tuplet* last = nullptr;
    for (Segment* s = score->firstSegment(SegmentType::ChordRest); s; s = s->next1(SegmentType::ChordRest)) {
        for (int track = 0; track < VOICES; ++track) {
            const Element* e = s->element(track);
            if (!e) {
                continue;
            }
            const Tuplet* t = static_cast<const ChordRest*>(e)->tuplet();
            // Only the tuplet met last is remembered, which is enough while its members follow
            // each other; tuplets of two voices that alternate would be listed repeatedly.
            if (t && t != last) {
                list << QString("%1@%2:%3").arg(t->ratio().toString(), t->tick().toString())
                        .arg(t->elements().size());
                last = t;
            }
        }
    }
    return list.join(' ');
}

TEST_F(MidiTupletImport, TupletsOfPlayedAndExactFilesReachTheScore)
{
    // ticks: 480 a quarter, 840 a quarter for the septuplets
    const struct {
        const char* name;
        // 1/256 of a whole note is 7.5 ticks at 480 a quarter and about 13 at 840. The second
        // row's notes start at 0, 160, 327, 487 and 960, so two of them are 7 ticks later than the
        // exact 320 and 480.
        QByteArray file;
        const char* tuplets;
    } rows[] = {
        { "triplet eighths", smf(480, { notes({ { 0, 160 }, { 0, 160 }, { 0, 160 }, { 0, 480 }, { 0, 960 } }) }),
          "3/2@0/1:3" },
        { "triplet eighths up to 1/256 off",
          smf(480, { notes({ { 0, 153 }, { 7, 167 }, { 0, 153 }, { 7, 473 }, { 0, 960 } }) }), "3/2@0/1:3" },
        { "quintuplet sixteenths after a quarter",
          smf(480, { notes({ { 0, 480 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 96 }, { 0, 960 } }) }),
          "5/4@1/4:5" },
        { "quintuplet sixteenths up to 1/256 off",
          smf(480, { notes({ { 0, 487 }, { 0, 89 }, { 7, 96 }, { 0, 96 }, { 0, 89 }, { 7, 96 }, { 0, 960 } }) }),
          "5/4@1/4:5" },
        { "duplets in 6/8",
          smf(480, { notes({ { 0, 360 }, { 0, 360 }, { 0, 720 } },
                           TrackBytes().meta(0, 0x58, timeSig(6, 3))) }),
          "2/3@0/1:2" },
        { "duplets in 6/8 up to 1/256 off",
          smf(480, { notes({ { 0, 367 }, { 0, 353 }, { 0, 720 } },
                           TrackBytes().meta(0, 0x58, timeSig(6, 3))) }),
          "2/3@0/1:2" },
        { "septuplet over a half",
          smf(840, { notes({ { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 }, { 0, 240 },
                             { 0, 1680 } }) }),
          "7/8@0/1:7" },
        { "septuplet up to 1/256 off",
          smf(840, { notes({ { 0, 227 }, { 13, 240 }, { 0, 253 }, { 0, 240 }, { 0, 227 }, { 13, 240 },
                             { 0, 240 }, { 0, 1680 } }) }),
          "7/8@0/1:7" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = write("tuplets.mid", row.file);
        // duplets are searched only on request
        midiImportOperations.addNewMidiFile(path);
        // Has to come after addNewMidiFile(), so that the path has data to change, and before
        // import().
        fileData(path)->trackOpers.search2plets.setDefaultValue(true, false);
        // A failure ends the whole test here, as the lines below need an imported score.
        ASSERT_EQ(import(path), ScoreFileError::NoError);
        const std::unique_ptr<MasterScore> again = reread();
        EXPECT_EQ(tuplets(again.get()), QString(row.tuplets));
        // every voice fills its measures
        EXPECT_TRUE(again->sanityCheck());
        excludeFile(path);
    }
}

}  // namespace
