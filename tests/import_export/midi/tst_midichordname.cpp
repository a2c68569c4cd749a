/*
 * Feeds MIDI meta events with known bytes to the chord name reader and compares the text. The
 * table rows go out under meta type 0x7f. The last check sends the data of the first row under
 * type 0x01 and expects no text, so the type decides as well as the data.
 */
#include <gtest/gtest.h>

#include "midi/midievent.h"
#include "midichordname.h"

namespace tst_midichordname {

using namespace Cv;

namespace {

TEST(MidiChordNames, TextsOfEventData)
{
    const struct {
        const char* name;
        // The length is given explicitly because some rows hold zero bytes, where a plain C string
        // would end: "flat root" must keep all 5 bytes, not 4.
        QByteArray data;
        // Empty where the event must not be read as a chord at all. Rows named "adds nothing" lose
        // just the faulty part: with 0x79 as bass byte, C7 stays C7.
        const char* text;
    } rows[] = {
        { "C minor", QByteArray("\x43\x7b\x01\x31\x08", 5), "Cm" },
        { "flat root", QByteArray("\x43\x7b\x01\x21\x00", 5), "Cb" },
        { "sharp root", QByteArray("\x43\x7b\x01\x41\x00", 5), "C#" },
        { "G", QByteArray("\x43\x7b\x01\x35", 4), "G" },
        { "triple flat", QByteArray("\x43\x7b\x01\x07\x13", 5), "Bbbb7" },
        { "C over E", QByteArray("\x43\x7b\x01\x31\x00\x33\x00", 7), "C/E" },
        { "C over C", QByteArray("\x43\x7b\x01\x31\x00\x31\x00", 7), "C/C" },
        { "bass text equal to the chord's", QByteArray("\x43\x7b\x01\x31\x08\x31\x08", 7), "Cm/C" },
        { "bass with its own type", QByteArray("\x43\x7b\x01\x31\x13\x33\x08", 7), "C7/Em" },
        { "bass of note 0 without accidental adds nothing", QByteArray("\x43\x7b\x01\x31\x13\x30\x08", 7), "C7" },
        { "bass of note 0 and accidental 7 adds nothing", QByteArray("\x43\x7b\x01\x31\x13\x70\x08", 7), "C7" },
        { "bass of note 0 and accidental 8 adds nothing", QByteArray("\x43\x7b\x01\x31\x13\x80\x00", 7), "C7" },
        { "bass of note 9 adds nothing", QByteArray("\x43\x7b\x01\x31\x13\x79\x00", 7), "C7" },
        { "bass of note 0 with a flat", QByteArray("\x43\x7b\x01\x31\x13\x20\x00", 7), "C7/b" },
        { "type 34", QByteArray("\x43\x7b\x01\x30\x22", 5), "N.C." },
        { "type 35 adds nothing", QByteArray("\x43\x7b\x01\x31\x23", 5), "C" },
        { "note 8 adds nothing", QByteArray("\x43\x7b\x01\x38\x08", 5), "m" },
        { "three bytes only", QByteArray("\x43\x7b\x01", 3), "" },
        { "another maker", QByteArray("\x41\x7b\x01\x31\x08", 5), "" },
    };
    for (const auto& row : rows) {
        // EXPECT_EQ lets the loop go on, so the trace tells which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MidiChordName::readChordName(MidiEvent::meta(0x7f, row.data)), QString(row.text));
    }
    // another meta type with the same data
    EXPECT_EQ(MidiChordName::readChordName(MidiEvent::meta(0x01, QByteArray("\x43\x7b\x01\x31\x08", 5))),
              QString());
}

}  // namespace
}  // namespace tst_midichordname
