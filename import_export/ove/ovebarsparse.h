/*
 * Collects chunks of three kinds through the add methods and turns them into score data when
 * parse() runs, so the queues must be filled before that call. Each kind has its own chunk parser,
 * which receives the Measure, and for conductor and bar data also the MeasureData, that it works
 * on. Record type bytes go through two static lookups into the enums below, and the element
 * parsers take their target object and a length. Failure travels upwards as a false return value.
 */
#ifndef CV_OVEBARSPARSE_H
#define CV_OVEBARSPARSE_H

// Parser of an Overture file's bar group: the measure, conductor and
// bar-data chunks and every element record they hold.

#include <QList>
#include <QString>

#include "oveelements.h"
#include "oveserialize.h"

namespace OVE {

// Pointers are the sole use of these types below, so forward declarations are enough here, while
// code that reaches into the objects needs the full definitions.
class Measure;
class MeasureData;
class MidiData;
class MusicData;
class OffsetElement;
class PairEnds;

// The codes have gaps, for instance nothing between 0x0A and 0x16, so a raw byte cannot simply be
// cast to this type.
enum class CondType : unsigned char {
    TimeParameters = 0x09,
    BarNumber = 0x0A,
    Decorator = 0x16,
    Tempo = 0x1C,
    Text = 0x1D,
    Expression = 0x25,
    BarlineParameters = 0x30,
    Repeat = 0x31,
    NumericEnding = 0x32,
};

// The unsigned char base holds values up to 0xFF. Decorator, Text and Expression have the same
// codes as in CondType, but the sets differ otherwise, so a byte must be looked up in the enum of
// its own chunk kind.
enum class BdatType : unsigned char {
    Beam = 0x10,
    Harmony = 0x11,
    Clef = 0x12,
    Wedge = 0x13,
    Dynamics = 0x14,
    Glissando = 0x15,
    Decorator = 0x16,
    Key = 0x17,
    Lyric = 0x18,
    OctaveShift = 0x19,
    Slur = 0x1B,
    Text = 0x1D,
    Tie = 0x1E,
    Tuplet = 0x1F,
    Unknown21 = 0x21,
    Unknown22 = 0x22,
    Pedal = 0x23,
    KuoHao = 0x24,
    Expression = 0x25,
    HarpPedal = 0x26,
    MultiMeasureRest = 0x27,
    HarmonyGuitarFrame = 0x28,
    Unknown40 = 0x40,
    Unknown41 = 0x41,
    Unknown42 = 0x42,
    Unknown43 = 0x43,
    Unknown44 = 0x44,
    Unknown45 = 0x45,
    Unknown46 = 0x46,
    RawNote = 0x70,
    Rest = 0x80,
    Note = 0x90,
    MidiController = 0xAB,
    MidiProgramChange = 0xAC,
    MidiChannelPressure = 0xAD,
    MidiPitchWheel = 0xAE,
    Unknown = 0xFF,
};

// The chord-symbol suffix of a chord code (pitch classes above the root).
QString binaryToHarmonyType(int bin);
// The result comes back through both references: one shift type, and a list because a single bits
// value may stand for more than one position.
void extractOctave(unsigned int bits, OctaveShiftType& octaveShiftType, QList<OctaveShiftPosition>& positions);

// The lists hold plain pointers and no destructor is declared, so the chunks are not deleted here
// and must stay alive until parse() has finished.
class BarsParse : public BasicParse
{
public:
    explicit BarsParse(OveSong* ove) : BasicParse(ove) {}
    // Appending keeps the chunks in the order of the calls.
    void addMeasure(SizeChunk* chunk) { _measureChunks.append(chunk); }
    void addConduct(SizeChunk* chunk) { _conductChunks.append(chunk); }
    void addBdat(SizeChunk* chunk) { _bdatChunks.append(chunk); }
    bool parse() override;

private:
    bool parseMeas(Measure* measure, SizeChunk* chunk);
    bool parseCond(Measure* measure, MeasureData* measureData, SizeChunk* chunk);
    bool parseBdat(Measure* measure, MeasureData* measureData, SizeChunk* chunk);

    static bool getCondElementType(unsigned int byteData, CondType& type);
    static bool getBdatElementType(unsigned int byteData, BdatType& type);

    // shared blocks
    bool parseCommonBlock(MusicData* data);
    bool parseOffsetCommonBlock(MusicData* data);
    // These helpers take base or part types instead of concrete elements, so one routine can serve
    // several element parsers.
    bool parseOffsetElement(OffsetElement* element);
    bool parsePairLinesBlock(PairEnds* pair);
    bool parseMidiCommon(MidiData* data);
    bool parseSizeBlock(int length);

    // conductor elements
    bool parseTimeSignature(Measure* measure, int length);
    bool parseTimeSignatureParameters(Measure* measure, int length);
    bool parseBarNumber(Measure* measure, int length);
    bool parseBarlineParameters(Measure* measure, int length);
    // From here on the target is the MeasureData, while the parsers above write to the Measure
    // itself.
    bool parseTempo(MeasureData* measureData, int length);
    bool parseText(MeasureData* measureData, int length);
    bool parseExpressions(MeasureData* measureData, int length);
    bool parseRepeatSymbol(MeasureData* measureData, int length);
    bool parseNumericEndings(MeasureData* measureData, int length);
    bool parseDecorators(MeasureData* measureData, int length);
    bool parseKey(MeasureData* measureData, int length);
    bool parseMidiController(MeasureData* measureData, int length);
    bool parseMidiProgramChange(MeasureData* measureData, int length);
    bool parseMidiChannelPressure(MeasureData* measureData, int length);
    bool parseMidiPitchWheel(MeasureData* measureData, int length);

    // bar-data elements
    bool parseNoteRest(MeasureData* measureData, int length, BdatType type);
    bool parseBeam(MeasureData* measureData, int length);
    bool parseTie(MeasureData* measureData, int length);
    bool parseTuplet(MeasureData* measureData, int length);
    bool parseSlur(MeasureData* measureData, int length);
    bool parseGlissando(MeasureData* measureData, int length);
    bool parseWedge(MeasureData* measureData, int length);
    bool parseDynamics(MeasureData* measureData, int length);
    bool parsePedal(MeasureData* measureData, int length);
    bool parseKuohao(MeasureData* measureData, int length);
    bool parseHarpPedal(MeasureData* measureData, int length);
    bool parseHarmony(MeasureData* measureData, int length);
    bool parseHarmonyGuitarFrame(MeasureData* measureData, int length);
    bool parseClef(MeasureData* measureData, int length);
    bool parseLyric(MeasureData* measureData, int length);
    bool parseMultiMeasureRest(MeasureData* measureData, int length);
    bool parseOctaveShift(MeasureData* measureData, int length);

    // Being static, this has no access to the read position: the caller reads the byte first and
    // gets the answer spread over four reference parameters.
    static void getDecoratorType(unsigned int thisByte, bool& measureRepeat, int& decoratorType, bool& singleRepeat,
                                 ArticulationType& artType);

    QList<SizeChunk*> _measureChunks;
    QList<SizeChunk*> _conductChunks;
    QList<SizeChunk*> _bdatChunks;
};

}  // namespace OVE

#endif
