#ifndef CV_CAPELLA_CAPELLA_H
#define CV_CAPELLA_CAPELLA_H

#include <memory>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include "core/fraction.h"

namespace Cv {

class Capella;
class XmlReader;
enum class ClefType : signed char;

// The Capella document model, filled by the binary and the XML reader and
// read by the conversion. Records are plain data; the kind of a note or draw
// object is told by its type code.

enum class NoteObjType : signed char { REST = 0, CHORD, CLEF, KEY, METER, EXPL_BARLINE };

enum class DrawObjType : signed char {
    GROUP = 0, TRANSPOSABLE, METAFILE, SIMPLE_TEXT, TEXT, RECT_ELLIPSE, LINE, POLYGON,
    WAVY_LINE, SLUR, NOTE_LINES, WEDGE, VOLTA, BRACKET, GUITAR, TRILL
};

enum class Form : signed char { G = 0, C = 1, F = 2 };
enum class ClefLine : signed char { L5 = 0, L4 = 1, L3 = 2, L2 = 3, L1 = 4 };
enum class Oct : signed char { Up = 0, Plain = 1, Down = 2 };

// A reader's stop: code indexes Capella::errmsg; message is the full reason.
struct CapellaError {
    int code = 0;
    QString message;
};

Fraction TupletFractionCap(int count, bool tripartite, bool prolong);

struct BasicDrawObj;
using DrawObjList = std::vector<std::unique_ptr<BasicDrawObj>>;

struct BasicDrawObj {
    BasicDrawObj(DrawObjType t, Capella* c) : cap(c), type(t) {}
    virtual ~BasicDrawObj() = default;
    Capella* cap;
    unsigned char commonBytes[4] = { 0, 0, 0, 0 };
    int commonValue = 0;
    int noteRange = 0;
    bool commonFlag = false;
    int commonBits = 0;
    DrawObjType type;
};

struct BasicRectObj : BasicDrawObj {
    using BasicDrawObj::BasicDrawObj;
    QPointF relPos;
    int width = 0;
    int ratio = 0;
    int height = 0;
};

struct LineObj : BasicDrawObj {
    using BasicDrawObj::BasicDrawObj;
    explicit LineObj(Capella* c) : BasicDrawObj(DrawObjType::LINE, c) {}
    QPointF pt1, pt2;
    QColor color;
    unsigned char lineByte = 0;
};

struct GroupObj : BasicDrawObj {
    explicit GroupObj(Capella* c) : BasicDrawObj(DrawObjType::GROUP, c) {}
    QPointF relPos;
    DrawObjList objects;
};

struct TransposableObj : BasicDrawObj {
    explicit TransposableObj(Capella* c) : BasicDrawObj(DrawObjType::TRANSPOSABLE, c) {}
    QPointF relPos;
    unsigned char variantByte = 0;
    DrawObjList variants;
};

struct MetafileObj : BasicRectObj {
    explicit MetafileObj(Capella* c) : BasicRectObj(DrawObjType::METAFILE, c) {}
};

struct SimpleTextObj : BasicDrawObj {
    explicit SimpleTextObj(Capella* c) : BasicDrawObj(DrawObjType::SIMPLE_TEXT, c) {}
    QString text;
    QPointF relPos;
    unsigned char align = 0;
    QFont font;
};

struct TextObj : BasicRectObj {
    explicit TextObj(Capella* c) : BasicRectObj(DrawObjType::TEXT, c) {}
    QString text;
};

struct RectEllipseObj : LineObj {
    explicit RectEllipseObj(Capella* c) : LineObj(DrawObjType::RECT_ELLIPSE, c) {}
    int shapeValue = 0;
    bool shapeFlag = false;
    QColor shapeColor;
};

struct PolygonObj : BasicDrawObj {
    explicit PolygonObj(Capella* c) : BasicDrawObj(DrawObjType::POLYGON, c) {}
    bool polyFlag = false;
    int polyValue = 0;
    QColor polyColors[2];
};

struct WavyLineObj : LineObj {
    explicit WavyLineObj(Capella* c) : LineObj(DrawObjType::WAVY_LINE, c) {}
    int waveValue = 0;
    bool waveFlag = false;
};

struct SlurObj : BasicDrawObj {
    explicit SlurObj(Capella* c) : BasicDrawObj(DrawObjType::SLUR, c) {}
    QPointF points[4];
    QColor color;
    unsigned char slurBytes[4] = { 0, 0, 0, 0 };
};

struct NotelinesObj : BasicDrawObj {
    explicit NotelinesObj(Capella* c) : BasicDrawObj(DrawObjType::NOTE_LINES, c) {}
    int x1 = 0, x2 = 0, y = 0;
    QColor color;
};

struct WedgeObj : LineObj {
    explicit WedgeObj(Capella* c) : LineObj(DrawObjType::WEDGE, c) {}
    int span = 0;
    bool decrescendo = false;
};

struct VoltaObj : BasicDrawObj {
    explicit VoltaObj(Capella* c) : BasicDrawObj(DrawObjType::VOLTA, c) {}
    int x1 = 0, x2 = 0, y = 0;
    QColor color;
    bool leftBent = false, rightBent = false, dotted = false, allNumbers = false;
    int firstNumber = 0, lastNumber = 0;
};

struct BracketObj : LineObj {
    explicit BracketObj(Capella* c) : LineObj(DrawObjType::BRACKET, c) {}
    unsigned char bracketBytes[2] = { 0, 0 };
};

struct GuitarObj : BasicDrawObj {
    explicit GuitarObj(Capella* c) : BasicDrawObj(DrawObjType::GUITAR, c) {}
    QPointF relPos;
    QColor color;
    unsigned short guitarWord = 0;
    int guitarValue = 0;
};

struct TrillObj : BasicDrawObj {
    explicit TrillObj(Capella* c) : BasicDrawObj(DrawObjType::TRILL, c) {}
    int x1 = 0, x2 = 0, y = 0;
    QColor color;
    bool trillSign = false;
};

struct NoteObj {
    explicit NoteObj(NoteObjType t) : type(t) {}
    virtual ~NoteObj() = default;
    NoteObjType type;
};

struct CapClef : NoteObj {
    explicit CapClef(Capella* c) : NoteObj(NoteObjType::CLEF), cap(c) {}
    static ClefType clefType(Form, ClefLine, Oct);
    ClefType clef() const;
    Capella* cap;
    Form form = Form::G;
    ClefLine line = ClefLine::L2;
    Oct oct = Oct::Plain;
};

struct CapKey : NoteObj {
    explicit CapKey(Capella* c) : NoteObj(NoteObjType::KEY), cap(c) {}
    Capella* cap;
    int signature = 0;
};

struct CapMeter : NoteObj {
    explicit CapMeter(Capella* c) : NoteObj(NoteObjType::METER), cap(c) {}
    Capella* cap;
    unsigned char numerator = 4;
    int log2Denom = 2;
    bool allaBreve = false;
};

struct CapExplicitBarline : NoteObj {
    explicit CapExplicitBarline(Capella* c) : NoteObj(NoteObjType::EXPL_BARLINE), cap(c) {}
    Capella* cap;
    int type = 1;
    int upperNibble = 0;
};

struct BasicDurationalObj {
    explicit BasicDurationalObj(Capella* c) : cap(c) {}
    Fraction ticks() const;
    // the time the object takes in its voice: tuplets applied
    Fraction actualTicks() const;
    Capella* cap;
    int dots = 0;
    bool noDuration = false;
    bool durationFlags[2] = { false, false };
    bool hasColor = false;
    QColor color;
    unsigned char base = 0;
    int shiftValue = 0;
    int tupletCount = 0;
    bool tripartite = false;
    bool prolong = false;
    bool invisible = false;
    DrawObjList objects;
};

struct CNote {
    signed char pitch = 0;
    int noteMode = 0;
    int noteBits = 0;
    int alteration = 0;
    int noteFlag = 0;
};

struct Verse {
    bool verseFlags[2] = { false, false };
    bool hyphen = false;
    int index = 0;
    QString verseNumber;
    QString text;
};

struct ChordObj : NoteObj, BasicDurationalObj {
    explicit ChordObj(Capella* c) : NoteObj(NoteObjType::CHORD), BasicDurationalObj(c) {}
    unsigned char chordByte = 0;
    signed char chordChar = 0;
    signed char stemValue = 0;
    unsigned char graceStyle = 0;
    int articulation = 0;
    bool tieFlag = false;
    bool tieBegin = false;
    signed char chordChars[2] = { 0, 0 };
    QList<Verse> verses;
    QList<CNote> notes;
    signed char stemDir = 0;
};

struct RestObj : NoteObj, BasicDurationalObj {
    explicit RestObj(Capella* c) : NoteObj(NoteObjType::REST), BasicDurationalObj(c) {}
    bool restFlag = false;
    int restValue = 0;
    int fullMeasures = 0;
};

// The chord or rest part of a voice object; null for the other kinds.
BasicDurationalObj* durational(NoteObj* o);
const BasicDurationalObj* durational(const NoteObj* o);

struct CapVoice {
    unsigned char voiceBytes[2] = { 0, 0 };
    QFont voiceFont;
    unsigned char voiceByte = 0;
    std::vector<std::unique_ptr<NoteObj>> objects;
    int voiceNo = 0;
};

struct CapStaff {
    unsigned char numerator = 4;
    int log2Denom = 2;
    bool allaBreve = false;
    unsigned char layoutIndex = 0;
    int staffValues[2] = { 0, 0 };
    QColor color;
    std::vector<std::unique_ptr<CapVoice>> voices;
};

struct CapSystem {
    int systemValue = 0;
    bool systemFlag = false;
    unsigned char systemBytes[2] = { 0, 0 };
    unsigned systemNumber = 0;
    QColor color;
    bool systemFlags[2] = { false, false };
    int systemBits = 0;
    std::vector<std::unique_ptr<CapStaff>> staves;
};

struct CapStaffLayout {
    unsigned char barlineMode = 0;
    unsigned char noteLines = 0;
    bool smallStaff = false;
    int staffLayoutValues[3] = { 0, 0, 0 };
    unsigned char barlineFrom = 0, barlineTo = 0;
    Form clefForm = Form::G;
    ClefLine clefLine = ClefLine::L5;
    Oct clefOct = Oct::Up;
    bool percussion = false;
    bool hasDataBlock[2] = { false, false };
    QByteArray dataBlock[2];
    int sound = 0;
    int volume = 0;
    int transpose = 0;
    QString description;
    QString name;
    QString abbrev;
    QString moreTexts[2];
};

struct CapBracket {
    int from = 0;
    int to = 0;
    bool curly = false;
};

// The document.
class Capella
{
public:
    enum Error : unsigned char {
        NO_ERROR = 0, BAD_SIGNATURE, UNEXPECTED_EOF, BAD_VOICE_SIGNATURE, BAD_STAFF_SIGNATURE,
        BAD_SYSTEM_SIGNATURE, BAD_DATA
    };
    static const char* const errmsg[];
    // deeper nested group and transposable objects stop a reader
    static constexpr int maxNesting = 100;
    // staves name their layout by an 8-bit index
    static constexpr unsigned maxStaffLayouts = 256;

    Capella();

    // binary file; throws CapellaError
    void read(const QByteArray& data);
    // the bytes the primitives read from, from the start
    void setData(const QByteArray& data);
    unsigned char readByte();
    signed char readChar();
    unsigned short readWord();
    int readLong();
    unsigned readDWord() { return unsigned(readLong()); }
    unsigned readUnsigned();
    int readInt();
    QByteArray readString();
    QString readQString();
    QColor readColor();
    QPointF readPoint();
    void readExtra();
    QFont readFont();
    // n bytes; throws at the end of the data
    QByteArray readBytes(qint64 n);
    // a count of records of at least minSize bytes each that the data left can hold
    unsigned readCount(int minSize = 1);
    DrawObjList readDrawObjectArray();

    // XML file; throws CapellaError on what has no place in the model
    void readCapx(XmlReader& e);
    DrawObjList readCapxDrawObjectArray(XmlReader& e);

    qint64 pos = 0;
    QByteArray headerTexts[3];
    unsigned char headerBytes[4] = { 0, 0, 0, 0 };
    unsigned headerValues[2] = { 0, 0 };
    bool headerFlags[3] = { false, false, false };
    bool optionFlag = false;
    unsigned char optionBytes[3] = { 0, 0, 0 };
    unsigned optionValues[5] = { 0, 0, 0, 0, 0 };
    QList<QFont> fonts;
    std::vector<std::unique_ptr<CapStaffLayout>> staffLayouts;
    int layoutValues[2] = { 0, 0 };
    unsigned char layoutBytes[2] = { 0, 0 };
    bool layoutFlags[3] = { false, false, false };
    QFont layoutFont;
    std::vector<std::unique_ptr<CapSystem>> systems;
    QList<CapBracket> brackets;
    std::unique_ptr<ChordObj> backgroundChord;
    double smallLineDist = 1.2;
    double normalLineDist = 1.76;
    int topDist = 14;

private:
    [[noreturn]] void fail(Error code, const QString& detail = QString()) const;
    void readLayout();
    void readStaveLayout(CapStaffLayout* sl);
    void readSystem();
    void readStaff(CapSystem* system);
    void readVoice(CapStaff* staff, int voiceNo);
    void readDurational(BasicDurationalObj* o);
    void readRest(RestObj* o);
    void readChord(ChordObj* o);
    void readDrawObject(DrawObjList& list);
    void readMeter(unsigned char& numerator, int& log2Denom, bool& allaBreve);

    void capxLayout(XmlReader& e);
    void readCapxStaveLayout(XmlReader& e, CapStaffLayout* sl);
    void readCapxSystem(XmlReader& e);
    void readCapxStaff(XmlReader& e, CapSystem* system, std::vector<std::unique_ptr<CapStaff>>& staffSlots,
                       const CapStaff** first);
    void readCapxVoice(XmlReader& e, CapVoice* voice);
    void readCapxDurational(XmlReader& e, BasicDurationalObj* o, unsigned& fullMeasures);
    // A child a chord and a rest share: duration, display or draw objects;
    // false for any other. fullMeasures, when given, takes a rest's count.
    bool readCapxDurationalChild(XmlReader& e, BasicDurationalObj* o, int* fullMeasures);
    void readCapxChord(XmlReader& e, ChordObj* o);
    void readCapxRest(XmlReader& e, RestObj* o);
    void readCapxDrawObj(XmlReader& e, DrawObjList& list);
    void readCapxTransposable(XmlReader& e, TransposableObj* o);

    QByteArray _data;
    int _depth = 0;
};

// "allaBreve", "C", "6/8" and so on into numerator, exponent of the denominator and alla breve.
void parseCapxTime(const QString& s, unsigned char& numerator, int& log2Denom, bool& allaBreve);

}  // namespace Cv

#endif
