/*
 * Puts together one complete file in which the first bar of the first track carries all the
 * element records and the other bars are empty. The two record functions take the writer because
 * field widths and tails depend on its version. They return their results in different forms: the
 * conductor records as one joined array, whose count the caller must write by hand, and the bar
 * records as a list, which bdatChunk() counts. oveSampleSong() frames both and appends the chunks
 * in file order.
 */
#ifndef CV_TEST_OVESAMPLESONG_H
#define CV_TEST_OVESAMPLESONG_H

// A file of version 3 or 4 with one record of every element kind of the
// conductor and bar-data chunks, a title, a footer and a lyric chunk.

#include "ovefilewriter.h"

namespace CvTest {

// Returns nine records joined without a count. Adding or removing one here means changing the
// count that oveSampleSong() writes in front of them.
inline QByteArray oveConductorRecords(const OveFileWriter& w)
{
    const bool v4 = w.v4();
    QByteArray r;
    // tempo
    OveBytes tempo;
    tempo.zeros(3).raw(w.common(0, 0)).u8(0x43).zeros(1);
    // Both branches fill four bytes, so what follows keeps its place. Version 4 stores the tempo
    // times 100 in the last two bytes, version 3 the plain 90 in the first two.
    if (v4) {
        tempo.zeros(2).u16(9000);
    } else {
        tempo.u16(90).zeros(2);
    }
    tempo.u16(0).u16(0).zeros(16).text("Allegro", 31).u8(0x03);
    // Version 4 has a second text field of 31 bytes with a byte after it, here left empty.
    if (v4) {
        tempo.text("", 31).u8(3);
    }
    r += oveRecord(0x1C, tempo.bytes());
    // text with both tables after it
    OveBytes text;
    // The text is its length 1 and the letter A. The first table then has one entry of eight
    // bytes, and the second is just its zero count.
    text.zeros(3).raw(w.common(0, 0)).u8(0x02).zeros(1).u32(0).u32(0).u32(100).u32(40).zeros(7).u8(8).zeros(1).u8(8)
        .zeros(1).u8(4).zeros(2).u16(1).raw("A").u16(1).zeros(8).u16(0);
    r += oveRecord(0x1D, text.bytes());
    // expression
    OveBytes expression;
    // No length goes before the text, so its end follows from the record's size field.
    expression.zeros(3).raw(w.common(0, 0)).zeros(2).u16(0).zeros(22).raw("dolce");
    r += oveRecord(0x25, expression.bytes());
    // repeat symbol, text of odd length
    OveBytes repeat;
    // The length 4 covers the word alone, not the zero byte behind it.
    repeat.zeros(3).raw(w.common(0, 0)).u8(1).zeros(13).u16(0).u16(0).zeros(15).u16(4).raw("Coda").zeros(1);
    r += oveRecord(0x31, repeat.bytes(), 11);
    // numeric ending "1,2"
    OveBytes ending;
    // Here the text length is a single byte, unlike the two bytes in the repeat symbol.
    ending.zeros(3).raw(w.common(0, 0)).zeros(6).u16(1).zeros(2).u16(0).u16(30).u16(0).zeros(2).u16(0).u16(0).u16(0)
        .zeros(6).u8(3).raw("1,2");
    r += oveRecord(0x32, ending.bytes(), 11);
    // bar number
    OveBytes barNumber;
    // The common block is left as zeros here, which is why version 4 needs two more of them. The
    // bar-line, time-signature and key records do the same.
    barNumber.zeros(2).u8(8).zeros(v4 ? 9 : 7).u8(1).zeros(4).u8(1).zeros(10).u8(1).text("", 2).zeros(18);
    r += oveRecord(0x0A, barNumber.bytes(), 1);
    // bar-line parameters
    r += oveRecord(0x30, OveBytes().zeros(v4 ? 12 : 10).u8(2).zeros(6).bytes());
    // time-signature parameters with four beats
    OveBytes beats;
    beats.zeros(v4 ? 10 : 8).u8(4);
    for (int i = 0; i < 4; ++i) {
        // Each beat takes eight bytes: start and length in units of 256 to the quarter, then the
        // start in ticks of 480. The third beat, i = 2, writes 512, 256 and 960.
        beats.u16(i * 256).u16(256).zeros(2).u16(i * 480);
    }
    r += oveRecord(0x09, beats.bytes());
    // a fermata decorator
    r += oveRecord(0x16, OveBytes().zeros(3).raw(w.common(0, 0)).zeros(2).u16(0).zeros(2).u8(178)
                             .bytes());
    return r;
}

inline QList<QByteArray> oveBarRecords(const OveFileWriter& w)
{
    const bool v4 = w.v4();
    // Tick 0 and offset 0, shared by most records below; the rest and the clef change build their
    // own block to stand later in the bar.
    const QByteArray c = w.common(0, 0);
    QList<QByteArray> r;
    // a chord of two notes with an accent
    OveBytes chord;
    // The last byte is the number of notes and must match the pitches in the loop below.
    chord.u16(0).u8(0).raw(c).u8(0).u8(0).u8(0x10).u8(3).u8(0x85).zeros(2).u8(2);
    // C4 and E4 on their lines below the middle one
    for (const int pitch : { 60, 64 }) {
        // The staff line is a signed byte counted from the middle line: 0xFA is -6 for C4, 0xFC is
        // -4 for E4. Each note takes 16 bytes.
        chord.u8(0).u8(0).u8(0).u8(0x10).zeros(1).u8(pitch == 60 ? 0xFA : 0xFC).zeros(1).u8(pitch).u8(80).u8(64).zeros(2)
            .u16(480).u16(0);
    }
    OveBytes accent;
    // This inner size counts the whole block including its own two bytes: 8 in version 3, and 32
    // more in version 4. A wrong value would shift where the block ends.
    accent.u16(v4 ? 40 : 8).u8(15).u8(1).u16(0).u16(0);
    if (v4) {
        accent.u8(0).zeros(8).u8(0).zeros(14).u16(0).u16(0).zeros(1).u8(0).u16(0);
    }
    chord.raw(accent.bytes());
    r << oveRecord(0x90, chord.bytes(), 7 - 1);
    // a rest
    r << oveRecord(0x80, OveBytes().u16(0).u8(1).raw(w.common(480, 256)).u8(0).u8(0).u8(0).u8(3).u8(0).zeros(1).bytes(),
                   7 - 1);
    // beam of one line carrying a triplet
    OveBytes beam;
    beam.u8(0).zeros(1).u8(0).raw(c).zeros(2).u8(1).zeros(1).u8(0).u8(0);
    // Together with the longer common block these eight bytes put the triplet's 3 ten bytes later
    // than in version 3.
    if (v4) {
        beam.zeros(8);
    }
    beam.zeros(1).u8(3).u8(0).u8(0).u16(0).u16(256).zeros(4).u16(0).u16(0);
    r << oveRecord(0x10, beam.bytes());
    // tie, tuplet, slur, glissando
    r << oveRecord(0x1E, OveBytes().zeros(3).raw(c).zeros(1).u8(60).zeros(4).u16(0).u16(512).zeros(8).u16(24).bytes());
    r << oveRecord(0x1F, OveBytes().zeros(3).raw(c).zeros(2).zeros(4).u16(0).u16(512).zeros(8).zeros(2).u16(0).u8(3)
                             .u8(2).zeros(4).bytes());
    OveBytes slur;
    slur.zeros(2).u8(0).raw(c).u8(0x80).zeros(1).zeros(4).u16(0).u16(512).zeros(16);
    if (v4) {
        slur.zeros(3).u8(100).zeros(36);
    }
    r << oveRecord(0x1B, slur.bytes());
    OveBytes gliss;
    gliss.zeros(3).raw(c).u8(0x40).zeros(1).zeros(4).u16(0).u16(256).zeros(8);
    if (v4) {
        // Version 4 adds 52 bytes, with the text in a fixed field of 32.
        gliss.zeros(1).u8(8).zeros(12).text("gliss.", 32).zeros(6);
    }
    r << oveRecord(0x15, gliss.bytes());
    // a hairpin and a text crescendo
    r << oveRecord(0x13, OveBytes().zeros(3).raw(c).u8(0x30).zeros(1).u16(0).zeros(2).u16(24).u16(0).u16(768).bytes());
    OveBytes cresc;
    // Same record code as the hairpin above; the byte after the common block, 0x20 instead of
    // 0x30, sets them apart.
    cresc.zeros(3).raw(c).u8(0x20).zeros(1).u16(0).zeros(4).u16(0).u16(512);
    // The word itself is stored in version 4 only, without a length; version 3 ends in plain
    // zeros.
    if (v4) {
        cresc.zeros(18).raw("cresc.");
    } else {
        cresc.zeros(8);
    }
    r << oveRecord(0x13, cresc.bytes());
    // dynamics, pedal, bracket mark, harp pedal
    r << oveRecord(0x14, OveBytes().zeros(1).u8(0).zeros(1).raw(c).u16(0).u8(5).u8(80).zeros(v4 ? 4 : 2).bytes());
    r << oveRecord(0x23, OveBytes().zeros(1).u8(0).zeros(1).raw(c).zeros(2).zeros(4).u16(0).u16(768).zeros(8)
                             .zeros(v4 ? 42 : 10).bytes());
    r << oveRecord(0x24, OveBytes().zeros(3).raw(c).zeros(2).zeros(4).zeros(4).zeros(8).u8(0).u8(10)
                             .zeros(v4 ? 40 : 8).bytes());
    r << oveRecord(0x26, OveBytes().zeros(3).raw(c).zeros(2).u16(0).u8(0).u8(0).zeros(8).bytes());
    // chord symbol and guitar frame
    OveBytes harmony;
    harmony.zeros(3).raw(c).u8(0).zeros(1).u16(0).u16(0x491).u8(4).u8(0).u16(0);
    if (v4) {
        harmony.u16(480).zeros(4);
    }
    r << oveRecord(0x11, harmony.bytes());
    r << oveRecord(0x28, OveBytes().zeros(3).raw(c).u8(0).zeros(1).u8(0).zeros(20).bytes());
    // clef change, lyric, multi-measure rest, octave line, key
    r << oveRecord(0x12, OveBytes().zeros(3).raw(w.common(960, 512)).u8(1).u8(0).zeros(2).bytes());
    OveBytes lyric;
    lyric.zeros(3).raw(c).zeros(2).u16(0).u16(0).zeros(7).u8(0);
    // The syllable is in the record in version 4 only, running to the record's end.
    if (v4) {
        lyric.zeros(6).raw("la");
    }
    r << oveRecord(0x18, lyric.bytes());
    r << oveRecord(0x27, OveBytes().zeros(3).raw(c).zeros(6).bytes());
    r << oveRecord(0x19, OveBytes().zeros(3).raw(c).u8(12).zeros(1).u16(0).zeros(4).u16(512).u16(960).bytes());
    r << oveRecord(0x17, OveBytes().zeros(v4 ? 9 : 7).u8(9).u8(0).zeros(3).u8(2).zeros(4).bytes());
    // MIDI events
    const int midiTail = v4 ? 2 : 0;
    r << oveRecord(0xAB, OveBytes().zeros(3).u16(0).u8(100).u8(7).zeros(midiTail).bytes());
    r << oveRecord(0xAC, OveBytes().zeros(3).u16(0).zeros(1).u8(40).zeros(midiTail).bytes());
    r << oveRecord(0xAD, OveBytes().zeros(3).u16(0).zeros(1).u8(64).zeros(midiTail).bytes());
    r << oveRecord(0xAE, OveBytes().zeros(3).u16(0).u16(8192).zeros(midiTail).bytes());
    // records that are skipped
    r << oveRecord(0x21, QByteArray(6, 'x')) << oveRecord(0xFF, QByteArray(2, 'y'));
    return r;
}

// Two tracks in a piano part, two bars; every record in the first bar of
// the first track.
inline QByteArray oveSampleSong(int version)
{
    OveFileWriter w(version);
    OveTrackRecord rh;
    rh.name = "Piano";
    OveTrackRecord lh = rh;
    lh.startClef = 1;
    OveStaffRecord brace;
    brace.groupType = 1;
    brace.groupStaffCount = 1;
    w.header().tracks({ rh, lh }).pages(2).lines({ { brace, OveStaffRecord() }, { brace, OveStaffRecord() } });
    OveBytes cond;
    // 9 is the number of records in oveConductorRecords(). condChunk() can't be used for them,
    // since it counts list entries and these come as one array.
    cond.u16(9).raw(OveFileWriter::timeBlock(4, 4)).raw(oveConductorRecords(w));
    const QList<QByteArray> records = oveBarRecords(w);
    // The four bar-data chunks go track by track: both bars of the first track, then both of the
    // second. The list with the records must therefore stand first.
    w.bars({ OveFileWriter::measureRecord(), OveFileWriter::measureRecord(0, 5) },
           { cond.bytes(), OveFileWriter::condChunk(4, 4) },
           { OveFileWriter::bdatChunk(records), OveFileWriter::bdatChunk(), OveFileWriter::bdatChunk(),
             OveFileWriter::bdatChunk() });
    w.title(0x00000001, { "Sample" });
    // Built by hand because this kind has one text after ten zero bytes, not the four texts
    // title() writes. 6 is the length of the text.
    w.chunk("TITL", OveBytes().u32(0x00050002).zeros(10).u16(6).raw("Page 1").zeros(6).bytes());
    OveBytes lyrics;
    // The text's length, 3 with the trailing space, is written 38 bytes before the text itself.
    lyrics.zeros(4).u16(1).u16(0).zeros(2).u8(0).u8(0).u8(0).zeros(1).u16(0).u16(1).u16(3).zeros(6).zeros(32).raw("lo ")
        .zeros(4).u16(0).zeros(1).u8(12).u8(0).zeros(1).zeros(8);
    w.chunk("LYRC", lyrics.bytes());
    w.chunk("PACH", QByteArray(12, '\0'));
    return w.end().bytes();
}

}  // namespace CvTest

#endif
