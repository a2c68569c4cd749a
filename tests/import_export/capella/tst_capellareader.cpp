// Whole binary files written here, read into the document model.

#include <gtest/gtest.h>

#include "capella.h"
#include "capwriter.h"

using namespace Cv;
using namespace CvTest;

namespace tst_capellareader {

// A file of one staff and one voice holding objects.
QByteArray oneVoice(const QList<QByteArray>& objects, int numerator = 4, int denominatorByte = 3)
{
    // The denominator byte is one more than the power of two, so the default 3 means 2^2 and the
    // staff is in 4/4.
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice(objects) }, numerator, denominatorByte) }) };
    return capFile(f);
}

// The code the reader stops with, 0 when it reads to the end.
int readCode(const QByteArray& data, QString* message = nullptr)
{
    // A new Capella for each call keeps what a failed read left behind out of the next one. The
    // message is written on failure alone, so after a full read the caller's string is unchanged.
    Capella cap;
    try {
        cap.read(data);
    } catch (const CapellaError& e) {
        if (message) {
            *message = e.message;
        }
        return e.code;
    }
    return 0;
}

TEST(CapellaBinaryReader, TimeSignatureBytes)
{
    // Byte 3 gives the power 2, a quarter. 131 is 128 + 3: the top bit marks alla breve and the
    // rest is read as before. Bytes 0 and 9 name no denominator, and then the numerator is dropped
    // too: 5 becomes 4, for 4/4.
    struct Row {
        int numerator;
        int denominatorByte;
        int expectedNumerator;
        int expectedLog2;
        bool allaBreve;
    } rows[] = {
        { 3, 3, 3, 2, false }, { 6, 131, 6, 2, true }, { 5, 0, 4, 2, false }, { 5, 9, 4, 2, false },
    };
    for (const Row& r : rows) {
        Capella cap;
        // The same two bytes go into the staff's default time and into a meter object, since both
        // have to decode them alike.
        cap.read(oneVoice({ capMeter(r.numerator, r.denominatorByte) }, r.numerator, r.denominatorByte));
        const CapStaff* staff = cap.systems.at(0)->staves.at(0).get();
        const CapMeter* meter = static_cast<const CapMeter*>(staff->voices.at(0)->objects.at(0).get());
        for (auto got : { std::make_tuple(int(staff->numerator), staff->log2Denom, staff->allaBreve),
                          std::make_tuple(int(meter->numerator), meter->log2Denom, meter->allaBreve) }) {
            EXPECT_EQ(std::get<0>(got), r.expectedNumerator) << r.numerator << "," << r.denominatorByte;
            EXPECT_EQ(std::get<1>(got), r.expectedLog2) << r.numerator << "," << r.denominatorByte;
            EXPECT_EQ(std::get<2>(got), r.allaBreve) << r.numerator << "," << r.denominatorByte;
        }
    }
}

TEST(CapellaBinaryReader, NoteBytesAndLyricSlots)
{
    CapWriter chord;
    chord.byte(1).extra();
    CapDur d;
    capDurational(chord, d);
    // Three lyric slots follow, of which the middle one is filled; a 0 byte stands for an empty
    // slot. The bytes ahead of "la" carry its hyphen.
    chord.byte(0x40).uns(3).byte(0).byte(1).byte(0x10 | 4).str("la").byte(0);
    // Two notes of two bytes each. The low six bits of 0xBC are 0x3C, pitch 60; 0x05 is pitch 5.
    // The second bytes, 0x10 and 0x50, both mean an alteration of 0.
    chord.uns(2).byte(0xBC).byte(0x10).byte(0x05).byte(0x50);
    Capella cap;
    cap.read(oneVoice({ chord.data }));
    const ChordObj* c = static_cast<const ChordObj*>(cap.systems.at(0)->staves.at(0)->voices.at(0)->objects.at(0).get());
    ASSERT_EQ(c->notes.size(), 2);
    EXPECT_EQ(c->notes.at(0).pitch, 60);
    EXPECT_EQ(c->notes.at(0).noteMode, 2);
    EXPECT_EQ(c->notes.at(0).alteration, 0);
    EXPECT_EQ(c->notes.at(1).pitch, 5);
    EXPECT_EQ(c->notes.at(1).noteMode, 1);
    EXPECT_EQ(c->notes.at(1).alteration, 0);
    ASSERT_EQ(c->verses.size(), 1);
    // Empty slots are not stored, so the verse keeps its slot number: it is the first in the list
    // but has index 1.
    EXPECT_EQ(c->verses.at(0).index, 1);
    EXPECT_EQ(c->verses.at(0).text, "la");
    EXPECT_TRUE(c->verses.at(0).hyphen);
}

TEST(CapellaBinaryReader, RecordsOfAWholeFile)
{
    CapFileContent f;
    CapLayout violin;
    violin.description = "Violine";
    violin.name = "Violin";
    violin.abbrev = "Vl.";
    violin.sound = 40;
    violin.transpose = -2;
    violin.dataBlock = 5;
    f.layouts = { violin, CapLayout() };
    f.brackets = { { 0, 1, true } };
    CapDur tuplet;
    tuplet.base = 3;
    tuplet.tuplet = 3;
    tuplet.objects = capDrawList({ capSlur(2), capWedge(1, true) });
    // The five objects are of five kinds, and the checks below cast them by position, so their
    // order here must match the indexes there.
    f.systems = { capSystem({ capStaff(0, { capVoice({ capClef(2, 1, 1), capKey(-3), capChord(tuplet, { { 1, -1 } }),
                                                        capRest(CapDur(), 2), capBarline(0x35) }) }),
                              capStaff(1, { capVoice({}), capVoice({}) }) }) };
    Capella cap;
    cap.read(capFile(f));
    ASSERT_EQ(cap.staffLayouts.size(), 2u);
    EXPECT_EQ(cap.staffLayouts[0]->description, "Violine");
    EXPECT_EQ(cap.staffLayouts[0]->abbrev, "Vl.");
    EXPECT_EQ(cap.staffLayouts[0]->sound, 40);
    EXPECT_EQ(cap.staffLayouts[0]->transpose, -2);
    // The 5 set on the layout is the length of its data block, which arrives as five bytes in
    // block 0.
    EXPECT_EQ(cap.staffLayouts[0]->dataBlock[0].size(), 5);
    EXPECT_DOUBLE_EQ(cap.normalLineDist, 1.76);
    ASSERT_EQ(cap.brackets.size(), 1);
    EXPECT_TRUE(cap.brackets.at(0).curly);
    const CapSystem* sys = cap.systems.at(0).get();
    ASSERT_EQ(sys->staves.size(), 2u);
    EXPECT_EQ(sys->staves[1]->voices.size(), 2u);
    // Voices are numbered from 0 within their staff, and a voice without objects still counts.
    EXPECT_EQ(sys->staves[1]->voices[1]->voiceNo, 1);
    const auto& objs = sys->staves[0]->voices[0]->objects;
    ASSERT_EQ(objs.size(), 5u);
    const CapClef* clef = static_cast<const CapClef*>(objs[0].get());
    EXPECT_EQ(clef->form, Form::F);
    EXPECT_EQ(clef->line, ClefLine::L4);
    EXPECT_EQ(static_cast<const CapKey*>(objs[1].get())->signature, -3);
    const ChordObj* chord = static_cast<const ChordObj*>(objs[2].get());
    EXPECT_EQ(chord->tupletCount, 3);
    EXPECT_EQ(chord->notes.at(0).alteration, -1);
    ASSERT_EQ(chord->objects.size(), 2u);
    EXPECT_EQ(chord->objects[0]->type, DrawObjType::SLUR);
    EXPECT_EQ(chord->objects[0]->noteRange, 2);
    EXPECT_TRUE(static_cast<const WedgeObj*>(chord->objects[1].get())->decrescendo);
    EXPECT_EQ(static_cast<const RestObj*>(objs[3].get())->fullMeasures, 2);
    const CapExplicitBarline* bar = static_cast<const CapExplicitBarline*>(objs[4].get());
    // 0x35 packs two values: the low nibble 5 is translated into the barline type 64, and the high
    // nibble 3 is kept as it is.
    EXPECT_EQ(bar->type, 64);
    EXPECT_EQ(bar->upperNibble, 3);
}

TEST(CapellaBinaryReader, SignatureAndTrailer)
{
    CapFileContent f;
    f.systems = { capSystem({ capStaff(0, { capVoice({}) }) }) };
    for (char eighth : { 'x', '\0', '\xff' }) {
        // The eighth byte may hold anything. Appending it as a char keeps the zero, which a C
        // string would take as its end.
        f.signature = QByteArray("cap3-v:") + eighth;
        EXPECT_EQ(readCode(capFile(f)), 0) << int(eighth);
    }
    f.signature = "cap4-v:x";
    QString message;
    EXPECT_EQ(readCode(capFile(f), &message), 1);
    EXPECT_TRUE(message.contains("version 2000 (3.0)")) << qPrintable(message);
    // The good signature is put back, so that the trailer is the one thing left to stop the read.
    f.signature = "cap3-v:x";
    f.trailer = 1;
    EXPECT_EQ(readCode(capFile(f)), 1);
}

TEST(CapellaBinaryReader, RecordSignatures)
{
    CapFileContent f;
    QByteArray system = capSystem({ capStaff(0, { capVoice({}) }) });
    const int staffAt = system.indexOf('V');
    // The search for the voice starts at the staff, so a 'C' byte in the system's own header
    // cannot be taken for the voice's signature.
    const int voiceAt = system.indexOf('C', staffAt);
    struct Row {
        int at;
        int code;
    } rows[] = { { 0, Capella::BAD_SYSTEM_SIGNATURE }, { staffAt, Capella::BAD_STAFF_SIGNATURE },
                 { voiceAt, Capella::BAD_VOICE_SIGNATURE } };
    for (const Row& r : rows) {
        // Each row spoils a fresh copy. With two bad bytes the reader would stop at the first, and
        // the later code would not be reached.
        QByteArray bad = system;
        bad[r.at] = 'X';
        f.systems = { bad };
        EXPECT_EQ(readCode(capFile(f)), r.code) << r.at;
    }
}

TEST(CapellaBinaryReader, InvalidContentEndsTheRead)
{
    struct Row {
        QByteArray object;
        const char* message;
    };
    CapWriter badRest;
    badRest.byte(0).extra();
    capDurational(badRest, CapDur());
    // A rest that is well formed up to its last byte, where a reserved bit is set.
    badRest.byte(0x08);
    CapDur withObject;
    // One draw object of type 16. The zero bytes after it give the reader enough to go on with, so
    // that it stops at the type and not at the end of the file.
    withObject.objects = CapWriter().uns(1).byte(16).data + QByteArray(20, '\0');
    const Row rows[] = {
        { CapWriter().byte(6).extra().color().byte(0).data, "bad voice type 6" },
        { CapWriter().byte(8).extra().color().byte(0).data, "bad voice type 8" },
        { badRest.data, "RestObj: res. bits 0x08" },
        { capChord(withObject, {}), "readDrawObjectArray unsupported type 16" },
    };
    for (const Row& r : rows) {
        QString message;
        EXPECT_NE(readCode(oneVoice({ r.object }), &message), 0) << r.message;
        // The exact message matters more than the code, as a read that went astray earlier would
        // also give a code other than 0.
        EXPECT_EQ(message, r.message);
    }
    // a font reference past the fonts read and a data block over 128 bytes
    CapFileContent f;
    CapLayout big;
    // One byte over the limit of 128, the smallest length that has to be refused.
    big.dataBlock = 129;
    f.layouts = { big };
    f.systems = { capSystem({ capStaff(0, { capVoice({}) }) }) };
    QString message;
    EXPECT_NE(readCode(capFile(f), &message), 0);
    EXPECT_EQ(message, "data block of 129 bytes");
    QByteArray voice = capVoice({});
    voice[3] = 2;   // the voice's font reference
    // The default layout brings one font record, so 1 would be the last valid reference and 2 is
    // just past it.
    f.layouts = { CapLayout() };
    f.systems = { capSystem({ capStaff(0, { voice }) }) };
    EXPECT_NE(readCode(capFile(f), &message), 0);
    EXPECT_EQ(message, "font reference 2 past the 1 fonts read");
}

}  // namespace tst_capellareader
