// The note, line and mark element records of the bar data.

#include "ovebarsparse.h"

#include <QHash>

#include "ovesong.h"

namespace OVE {

bool BarsParse::parseNoteRest(MeasureData* measureData, int length, BdatType type)
{
    NoteContainer* container = new NoteContainer;
    measureData->addNoteContainer(container);
    measureData->addMusicData(container);
    const bool v4 = _ove->getIsVersion4();
    const bool isRest = type == BdatType::Rest;
    container->setIsRest(isRest);
    container->setIsRaw(type == BdatType::RawNote);

    int value = 0;
    if (!readUnsigned(2, value)) {
        return false;
    }
    container->setIsGrace(value == 0x3C00);
    container->setIsCue(value == 0x4B40 || value == 0x3240);
    unsigned int flags = 0;
    if (!readUnsigned(1, flags)) {
        return false;
    }
    container->setShow(getLowNibble(flags) != 8);
    container->setVoice(getLowNibble(flags) & 7);
    if (!parseCommonBlock(container) || !readUnsigned(1, value)) {
        return false;
    }
    container->setTuplet(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    container->setSpace(value);
    if (!readUnsigned(1, flags)) {
        return false;
    }
    container->setInBeam(flags & 0x10);
    container->setGraceNoteType(static_cast<int>(getHighNibble(flags)));
    container->setDot(static_cast<int>(getLowNibble(flags) & 3));
    if (!readUnsigned(1, flags)) {
        return false;
    }
    container->setNoteType(static_cast<int>(getLowNibble(flags)));

    int noteCount = 0;
    if (isRest) {
        Note* rest = new Note;
        rest->setIsRest(true);
        container->addNoteRest(rest);
        if (!readSigned(1, value)) {
            return false;
        }
        rest->setLine(value);
        if (!jump(1)) {
            return false;
        }
    } else {
        if (!readUnsigned(1, flags)) {
            return false;
        }
        container->setStemUp(flags & 0x80);
        container->setStemLength(getInt(static_cast<int>(flags & 0x7F), 7) + 7);
        container->setShowStem(getHighNibble(flags) != 4);
        if (!jump(2) || !readUnsigned(1, noteCount)) {
            return false;
        }
        for (int i = 0; i < noteCount; ++i) {
            Note* note = new Note;
            note->setIsRest(false);
            container->addNoteRest(note);
            if (!readUnsigned(1, flags)) {
                return false;
            }
            note->setShow(!(flags & 0x80));
            note->setHeadType(static_cast<int>(flags & 0x7F));
            if (!readUnsigned(1, flags)) {
                return false;
            }
            note->setTiePos(static_cast<int>(getHighNibble(flags)));
            if (!readUnsigned(1, flags)) {
                return false;
            }
            const unsigned staffOffset = getLowNibble(flags);
            note->setOffsetStaff(staffOffset == 1 ? 1 : staffOffset == 7 ? -1 : 0);
            if (!readUnsigned(1, flags)) {
                return false;
            }
            note->setAccidental(static_cast<int>(getLowNibble(flags)));
            note->setShowAccidental(flags & 0x10);
            if (!jump(1) || !readSigned(1, value)) {
                return false;
            }
            note->setLine(value);
            if (!jump(1) || !readUnsigned(1, value)) {
                return false;
            }
            note->setNote(static_cast<unsigned int>(value));
            if (!readUnsigned(1, value)) {
                return false;
            }
            note->setOnVelocity(static_cast<unsigned int>(value));
            if (!readUnsigned(1, value)) {
                return false;
            }
            note->setOffVelocity(static_cast<unsigned int>(value));
            if (!jump(2) || !readUnsigned(2, value)) {
                return false;
            }
            container->setLength(value);
            if (!readSigned(2, value)) {
                return false;
            }
            note->setOffsetTick(value);
        }
    }

    long long pos = isRest ? (v4 ? 16 : 14) : (v4 ? 18 : 16) + 16LL * noteCount;
    while (pos <= length) {
        Articulation* art = new Articulation;
        container->addArticulation(art);
        int size = 0;
        if (!readUnsigned(2, size) || !readUnsigned(1, value)) {
            return false;
        }
        art->setArtType(value);
        if (!readUnsigned(1, value)) {
            return false;
        }
        art->setPlacementAbove(value != 0);
        if (!parseOffsetElement(art)) {
            return false;
        }
        if (!v4) {
            if (size > 8 && !jump(size - 8)) {
                return false;
            }
        } else {
            unsigned int present = 0;
            int velocityType = 0;
            int from = 0;
            int to = 0;
            int lengthPercentage = 0;
            int velocityValue = 0;
            if (!readUnsigned(1, present) || !jump(8) || !readUnsigned(1, velocityType) || !jump(14)
                || !readSigned(2, from) || !readSigned(2, to) || !jump(1) || !readUnsigned(1, lengthPercentage)
                || !readSigned(2, velocityValue)) {
                return false;
            }
            if (present & 1) {
                art->setSoundEffect(from, to);
            }
            if (present & 2) {
                art->setLengthPercentage(lengthPercentage);
            }
            if (present & 4) {
                art->setVelocityType(velocityType);
                art->setVelocityValue(velocityValue);
            }
            if (Articulation::isTrill(art->getArtType())) {
                if (!jump(8) || !readUnsigned(1, value)) {
                    return false;
                }
                art->setTrillNoteLength(value);
                if (!readUnsigned(1, flags)) {
                    return false;
                }
                art->setAccelerateType(static_cast<int>(getLowNibble(flags)));
                static const NoteType rates[] = { NoteType::None, NoteType::Sixteenth, NoteType::ThirtySecond,
                                                  NoteType::SixtyFourth, NoteType::OneHundredTwentyEighth };
                const unsigned rate = getHighNibble(flags);
                art->setTrillRate(rate < 5 ? rates[rate] : NoteType::Sixteenth);
                bool flag = false;
                if (!jump(1) || !readBool(flag)) {
                    return false;
                }
                art->setAuxiliaryFirst(flag);
                if (!jump(1) || !readUnsigned(1, value)) {
                    return false;
                }
                art->setTrillInterval(value);
            } else if (size > 40 && !jump(size - 40)) {
                return false;
            }
        }
        pos += size;
    }
    return true;
}

bool BarsParse::parseBeam(MeasureData* measureData, int length)
{
    Beam* beam = new Beam;
    measureData->addCrossMeasureElement(beam, true);
    const bool v4 = _ove->getIsVersion4();
    bool flag = false;
    unsigned int flags = 0;
    if (!readBool(flag)) {
        return false;
    }
    beam->setIsGrace(flag);
    if (!jump(1) || !readUnsigned(1, flags)) {
        return false;
    }
    beam->setVoice(getLowNibble(flags) & 7);
    int lineCount = 0;
    int value = 0;
    if (!parseCommonBlock(beam) || !jump(2) || !readUnsigned(1, lineCount) || !jump(1) || !readSigned(1, value)) {
        return false;
    }
    beam->getLeftLine()->setLine(value);
    if (!readSigned(1, value)) {
        return false;
    }
    beam->getRightLine()->setLine(value);
    if (v4 && !jump(8)) {
        return false;
    }
    if ((length - (v4 ? 23 : 13)) / 16 != lineCount) {
        return false;
    }

    bool hasTuplet = false;
    int tupletNumber = 0;
    int maxEndUnit = 0;
    MeasurePos stop;
    for (int i = 0; i < lineCount; ++i) {
        int tuplet = 0;
        int startMeasure = 0;
        int stopMeasure = 0;
        int startOffset = 0;
        int stopOffset = 0;
        if (!jump(1) || !readUnsigned(1, tuplet) || !readUnsigned(1, startMeasure) || !readUnsigned(1, stopMeasure)
            || !readSigned(2, startOffset) || !readSigned(2, stopOffset)) {
            return false;
        }
        if (i == 0) {
            if (!jump(4) || !readSigned(2, value)) {
                return false;
            }
            beam->getLeftShoulder()->setYOffset(value);
            if (!readSigned(2, value)) {
                return false;
            }
            beam->getRightShoulder()->setYOffset(value);
        } else if (!jump(8)) {
            return false;
        }
        MeasurePos lineStart;
        lineStart.setMeasure(startMeasure);
        lineStart.setOffset(startOffset);
        MeasurePos lineStop;
        lineStop.setMeasure(stopMeasure);
        lineStop.setOffset(stopOffset);
        beam->addLine(lineStart, lineStop);
        if (tuplet > 0) {
            tupletNumber = tuplet;
            hasTuplet = true;
        }
        maxEndUnit = qMax(maxEndUnit, stopOffset);
        if (lineStop > stop) {
            stop = lineStop;
        }
    }
    beam->stop()->setMeasure(stop.getMeasure());
    beam->stop()->setOffset(stop.getOffset());

    if (hasTuplet) {
        Tuplet* tuplet = new Tuplet;
        tuplet->setTuplet(tupletNumber);
        tuplet->setSpace(tupletToSpace(tupletNumber));
        tuplet->copyCommonBlock(*beam);
        tuplet->getLeftLine()->setLine(beam->getLeftLine()->getLine());
        tuplet->getRightLine()->setLine(beam->getRightLine()->getLine());
        tuplet->stop()->setMeasure(beam->stop()->getMeasure());
        tuplet->stop()->setOffset(maxEndUnit);
        measureData->addCrossMeasureElement(tuplet, true);
    }
    return true;
}

bool BarsParse::parseTie(MeasureData* measureData, int)
{
    Tie* tie = new Tie;
    measureData->addCrossMeasureElement(tie, true);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(tie) || !jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    tie->setNote(value);
    if (!parsePairLinesBlock(tie) || !parseOffsetCommonBlock(tie) || !parseOffsetElement(tie->getLeftShoulder())
        || !parseOffsetElement(tie->getRightShoulder()) || !readUnsigned(2, value)) {
        return false;
    }
    tie->setHeight(value);
    return true;
}

bool BarsParse::parseTuplet(MeasureData* measureData, int)
{
    Tuplet* tuplet = new Tuplet;
    measureData->addCrossMeasureElement(tuplet, true);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(tuplet) || !jump(2) || !parsePairLinesBlock(tuplet)
        || !parseOffsetCommonBlock(tuplet) || !parseOffsetElement(tuplet->getLeftShoulder())
        || !parseOffsetElement(tuplet->getRightShoulder()) || !jump(2) || !readUnsigned(2, value)) {
        return false;
    }
    tuplet->setHeight(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    tuplet->setTuplet(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    tuplet->setSpace(value);
    return parseOffsetElement(tuplet->getMarkHandle());
}

bool BarsParse::parseSlur(MeasureData* measureData, int)
{
    Slur* slur = new Slur;
    measureData->addCrossMeasureElement(slur, true);
    unsigned int flags = 0;
    if (!jump(2) || !readUnsigned(1, flags)) {
        return false;
    }
    slur->setVoice(getLowNibble(flags) & 7);
    if (!parseCommonBlock(slur) || !readUnsigned(1, flags)) {
        return false;
    }
    slur->setShowOnTop(getHighNibble(flags) == 8);
    if (!jump(1) || !parsePairLinesBlock(slur) || !parseOffsetCommonBlock(slur)
        || !parseOffsetElement(slur->getLeftShoulder()) || !parseOffsetElement(slur->getRightShoulder())
        || !parseOffsetElement(slur->getHandle2()) || !parseOffsetElement(slur->getHandle3())) {
        return false;
    }
    if (_ove->getIsVersion4()) {
        int value = 0;
        if (!jump(3) || !readUnsigned(1, value)) {
            return false;
        }
        slur->setNoteTimePercent(value);
        return jump(36);
    }
    return true;
}

bool BarsParse::parseGlissando(MeasureData* measureData, int)
{
    Glissando* glissando = new Glissando;
    measureData->addCrossMeasureElement(glissando, true);
    unsigned int flags = 0;
    if (!jump(3) || !parseCommonBlock(glissando) || !readUnsigned(1, flags)) {
        return false;
    }
    glissando->setStraightWavy(getHighNibble(flags) == 4);
    if (!jump(1) || !parsePairLinesBlock(glissando) || !parseOffsetCommonBlock(glissando)
        || !parseOffsetElement(glissando->getLeftShoulder()) || !parseOffsetElement(glissando->getRightShoulder())) {
        return false;
    }
    if (_ove->getIsVersion4()) {
        int value = 0;
        QString text;
        if (!jump(1) || !readUnsigned(1, value)) {
            return false;
        }
        glissando->setLineThick(value);
        if (!jump(12) || !readText(32, text)) {
            return false;
        }
        glissando->setText(text);
        return jump(6);
    }
    return true;
}

bool BarsParse::parseWedge(MeasureData* measureData, int length)
{
    const bool v4 = _ove->getIsVersion4();
    Wedge* wedge = new Wedge;
    unsigned int flags = 0;
    int value = 0;
    if (!jump(3) || !parseCommonBlock(wedge) || !readUnsigned(1, flags) || !jump(1) || !readSigned(2, value)) {
        delete wedge;
        return false;
    }
    wedge->setYOffset(value);
    const unsigned high = getHighNibble(flags);
    const unsigned low = getLowNibble(flags);
    WedgeType type = WedgeType::CresLine;
    bool isWedge = true;
    if (low & 0x8) {
        type = WedgeType::DoubleLine;
    } else if (high == 2) {
        type = WedgeType::Cres;
        isWedge = false;
    } else if (high == 4) {
        type = WedgeType::DecresLine;
    } else if (high == 6) {
        type = WedgeType::Decres;
        isWedge = false;
    }

    if (isWedge) {
        wedge->setWedgeType(type);
        measureData->addCrossMeasureElement(wedge, true);
        if (!jump(2) || !readUnsigned(2, value)) {
            return false;
        }
        wedge->setHeight(value);
        return parseOffsetCommonBlock(wedge) && jump(length - (v4 ? 21 : 19));
    }

    Expressions* expressions = new Expressions;
    measureData->addMusicData(expressions);
    expressions->copyCommonBlock(*wedge);
    expressions->setYOffset(wedge->getYOffset());
    delete wedge;
    if (!jump(4) || !parseOffsetCommonBlock(expressions)) {
        return false;
    }
    if (v4) {
        if (!jump(18)) {
            return false;
        }
        if (length >= 40) {
            QString text;
            if (!readText(length - 39, text)) {
                return false;
            }
            expressions->setText(text);
        }
        return true;
    }
    expressions->setText(type == WedgeType::Cres ? QStringLiteral("cresc") : QStringLiteral("decresc"));
    return jump(8);
}

bool BarsParse::parseDynamics(MeasureData* measureData, int)
{
    Dynamics* dynamics = new Dynamics;
    measureData->addMusicData(dynamics);
    unsigned int flags = 0;
    int value = 0;
    if (!jump(1) || !readUnsigned(1, flags)) {
        return false;
    }
    dynamics->setIsPlayback(getHighNibble(flags) != 4);
    if (!jump(1) || !parseCommonBlock(dynamics) || !readSigned(2, value)) {
        return false;
    }
    dynamics->setYOffset(value);
    if (!readUnsigned(1, flags)) {
        return false;
    }
    dynamics->setDynamicsType(static_cast<int>(getLowNibble(flags)));
    if (!readUnsigned(1, value)) {
        return false;
    }
    dynamics->setVelocity(value);
    return jump(_ove->getIsVersion4() ? 4 : 2);
}

bool BarsParse::parsePedal(MeasureData* measureData, int length)
{
    Pedal* pedal = new Pedal;
    measureData->addCrossMeasureElement(pedal, true);
    const bool v4 = _ove->getIsVersion4();
    unsigned int flags = 0;
    if (!jump(1) || !readUnsigned(1, flags)) {
        return false;
    }
    pedal->setIsPlayback(getHighNibble(flags) != 4);
    if (!jump(1) || !parseCommonBlock(pedal) || !jump(2) || !parsePairLinesBlock(pedal)
        || !parseOffsetCommonBlock(pedal) || !parseOffsetElement(pedal->getLeftShoulder())
        || !parseOffsetElement(pedal->getRightShoulder())) {
        return false;
    }
    pedal->setHalf(length > (v4 ? 69 : 35));
    if (!jump(v4 ? 42 : 10)) {
        return false;
    }
    if (pedal->getHalf()) {
        int value = 0;
        if (!jump(2) || !readSigned(2, value)) {
            return false;
        }
        pedal->getPedalHandle()->setXOffset(value);
        return jump(6);
    }
    return true;
}

bool BarsParse::parseKuohao(MeasureData* measureData, int)
{
    KuoHao* kuohao = new KuoHao;
    measureData->addMusicData(kuohao);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(kuohao) || !jump(2) || !parsePairLinesBlock(kuohao) || !jump(4)
        || !parseOffsetElement(kuohao->getLeftShoulder()) || !parseOffsetElement(kuohao->getRightShoulder())
        || !readUnsigned(1, value)) {
        return false;
    }
    kuohao->setKuohaoType(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    kuohao->setHeight(value);
    return jump(_ove->getIsVersion4() ? 40 : 8);
}

bool BarsParse::parseHarpPedal(MeasureData* measureData, int)
{
    HarpPedal* harpPedal = new HarpPedal;
    measureData->addMusicData(harpPedal);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(harpPedal) || !jump(2) || !readSigned(2, value)) {
        return false;
    }
    harpPedal->setYOffset(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    harpPedal->setShowType(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    harpPedal->setShowCharFlag(value);
    return jump(8);
}

bool BarsParse::parseHarmony(MeasureData* measureData, int)
{
    Harmony* harmony = new Harmony;
    measureData->addMusicData(harmony);
    unsigned int flags = 0;
    int value = 0;
    if (!jump(3) || !parseCommonBlock(harmony) || !readUnsigned(1, flags)) {
        return false;
    }
    harmony->setBassOnBottom(flags & 0x40);
    harmony->setAlterRoot((flags & 0x18) == 0x08 ? 1 : (flags & 0x18) == 0x10 ? -1 : 0);
    harmony->setAlterBass((flags & 3) == 1 ? 1 : (flags & 3) == 2 ? -1 : 0);
    if (!jump(1) || !readSigned(2, value)) {
        return false;
    }
    harmony->setYOffset(value);
    if (!readUnsigned(2, value)) {
        return false;
    }
    harmony->setHarmonyType(binaryToHarmonyType(value));
    if (!readSigned(1, value)) {
        return false;
    }
    harmony->setRoot(value);
    if (!readSigned(1, value)) {
        return false;
    }
    if (flags & 0x80) {
        harmony->setBass(value);
    }
    if (!readSigned(2, value)) {
        return false;
    }
    harmony->setAngle(value);
    if (_ove->getIsVersion4()) {
        if (!readUnsigned(2, value)) {
            return false;
        }
        harmony->setLength(value);
        return jump(4);
    }
    return true;
}

bool BarsParse::parseHarmonyGuitarFrame(MeasureData* measureData, int length)
{
    Harmony* harmony = new Harmony;
    measureData->addMusicData(harmony);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(harmony) || !readUnsigned(1, value)) {
        return false;
    }
    harmony->setRoot(value);
    if (!jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    harmony->setBass(value);
    return jump(length - (_ove->getIsVersion4() ? 12 : 10));
}

bool BarsParse::parseClef(MeasureData* measureData, int)
{
    Clef* clef = new Clef;
    measureData->addMusicData(clef);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(clef) || !readUnsigned(1, value)) {
        return false;
    }
    clef->setClefType(value);
    if (!readSigned(1, value)) {
        return false;
    }
    clef->setLine(value);
    return jump(2);
}

bool BarsParse::parseLyric(MeasureData* measureData, int length)
{
    Lyric* lyric = new Lyric;
    measureData->addMusicData(lyric);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(lyric) || !jump(2) || !parseOffsetElement(lyric) || !jump(7)
        || !readUnsigned(1, value)) {
        return false;
    }
    lyric->setVerse(value);
    if (_ove->getIsVersion4()) {
        if (!jump(6)) {
            return false;
        }
        if (length >= 30) {
            QString text;
            if (!readText(length - 29, text)) {
                return false;
            }
            lyric->setLyric(text);
        }
    }
    return true;
}

bool BarsParse::parseMultiMeasureRest(MeasureData* measureData, int)
{
    MultiMeasureRest* rest = new MultiMeasureRest;
    measureData->addMusicData(rest);
    return jump(3) && parseCommonBlock(rest) && jump(6);
}

bool BarsParse::parseOctaveShift(MeasureData* measureData, int)
{
    OctaveShift* shift = new OctaveShift;
    measureData->addCrossMeasureElement(shift, true);
    unsigned int flags = 0;
    int value = 0;
    if (!jump(3) || !parseCommonBlock(shift) || !readUnsigned(1, flags)) {
        return false;
    }
    OctaveShiftType type = OctaveShiftType::Up8;
    QList<OctaveShiftPosition> positions;
    extractOctave(getLowNibble(flags), type, positions);
    shift->setOctaveShiftType(type);
    if (!jump(1) || !readSigned(2, value)) {
        return false;
    }
    shift->setYOffset(value);
    if (!jump(4) || !readUnsigned(2, value)) {
        return false;
    }
    shift->setLength(value);
    if (!readUnsigned(2, value)) {
        return false;
    }
    shift->setEndTick(value);

    for (int i = 0; i < positions.size(); ++i) {
        const OctaveShiftPosition position = positions.at(i);
        OctaveShiftEndPoint* point = new OctaveShiftEndPoint;
        measureData->addMusicData(point);
        point->copyCommonBlock(*shift);
        point->setOctaveShiftType(type);
        point->setOctaveShiftPosition(position);
        point->setEndTick(shift->getEndTick());
        if (i == 0 && position == OctaveShiftPosition::Stop) {
            point->start()->setOffset(shift->start()->getOffset() + shift->getLength());
        }
        if (i > 0) {
            point->start()->setOffset(shift->start()->getOffset() + shift->getLength());
            point->setTick(shift->getEndTick());
        }
    }
    return true;
}

void extractOctave(unsigned int bits, OctaveShiftType& octaveShiftType, QList<OctaveShiftPosition>& positions)
{
    positions.clear();
    octaveShiftType = OctaveShiftType::Up8;
    if (bits > 15) {
        return;
    }
    octaveShiftType = static_cast<OctaveShiftType>(bits % 4);
    switch (bits / 4) {
    case 0:
        positions.append(OctaveShiftPosition::Continue);
        break;
    case 1:
        positions.append(OctaveShiftPosition::Stop);
        break;
    case 2:
        positions.append(OctaveShiftPosition::Start);
        break;
    default:
        positions.append(OctaveShiftPosition::Start);
        positions.append(OctaveShiftPosition::Stop);
        break;
    }
}

QString binaryToHarmonyType(int bin)
{
    static const QHash<int, QString> suffixes = [] {
        const QString natural = QString(QChar(0x266E));
        struct Row {
            int code;
            const char* text;
        };
        static const Row rows[] = {
            { 0x005, "add9(no3)" },    { 0x009, "min(no5)" },      { 0x011, "(no5)" },          { 0x021, "sus(no5)" },
            { 0x025, "24" },           { 0x029, "min4(no5)" },     { 0x049, "dim" },            { 0x051, "(b5)" },
            { 0x055, "2#4(no5)" },     { 0x081, "(no3)" },         { 0x085, "2" },              { 0x089, "min" },
            { 0x08D, "min(add9)" },    { 0x091, "" },              { 0x093, "addb9" },          { 0x095, "add9" },
            { 0x0A1, "sus4" },         { 0x0A5, "sus(add9)" },     { 0x0A9, "min4" },           { 0x0D5, "2#4" },
            { 0x111, "aug" },          { 0x115, "aug(add9)" },     { 0x151, "(b5b6)" },         { 0x155, "+add9#11" },
            { 0x189, "minb6" },        { 0x18D, "min2b6" },        { 0x191, "(b6)" },           { 0x199, "(add9)b6" },
            { 0x205, "26" },           { 0x20D, "min69" },         { 0x211, "6" },              { 0x215, "69" },
            { 0x22D, "min69 11" },     { 0x249, "dim7" },          { 0x251, "6#11" },           { 0x255, "13#11" },
            { 0x281, "6(no3)" },       { 0x285, "69(no3)" },       { 0x289, "min6" },           { 0x28D, "min69" },
            { 0x291, "6" },            { 0x293, "6b9" },           { 0x295, "69" },             { 0x2AD, "min69 11" },
            { 0x2C5, "69#11(no3)" },   { 0x2D5, "69#11" },         { 0x40D, "min9(no5)" },      { 0x411, "7(no5)" },
            { 0x413, "7b9" },          { 0x415, "9" },             { 0x419, "7#9" },            { 0x41B, "7b9#9" },
            { 0x421, "sus7" },         { 0x429, "min11" },         { 0x42D, "min11" },          { 0x445, "9b5(no3)" },
            { 0x449, "min7b5" },       { 0x44D, "min9b5" },        { 0x451, "7b5" },            { 0x453, "7b9b5" },
            { 0x455, "9b5" },          { 0x45B, "7b5b9#9" },       { 0x461, "sus7b5" },         { 0x465, "sus9b5" },
            { 0x469, "min11b5" },      { 0x46D, "min11b5" },       { 0x481, "7(no3)" },         { 0x489, "min7" },
            { 0x48D, "min9" },         { 0x491, "7" },             { 0x493, "7b9" },            { 0x495, "9" },
            { 0x499, "7#9" },          { 0x49B, "7b9#9" },         { 0x4A1, "sus7" },           { 0x4A5, "sus9" },
            { 0x4A9, "min11" },        { 0x4AD, "min11" },         { 0x4B5, "11" },             { 0x4D5, "9#11" },
            { 0x509, "min7#5" },       { 0x511, "aug7" },          { 0x513, "7#5b9" },          { 0x515, "aug9" },
            { 0x519, "7#5#9" },        { 0x529, "min11b13" },      { 0x533, "11b9#5" },         { 0x551, "aug7#11" },
            { 0x553, "7b5b9b13" },     { 0x555, "aug9#11" },       { 0x559, "aug7#9#11" },      { 0x609, "min13" },
            { 0x611, "13" },           { 0x613, "13b9" },          { 0x615, "13" },             { 0x619, "13#9" },
            { 0x61B, "13b9#9" },       { 0x621, "sus13" },         { 0x62D, "min13(11)" },      { 0x633, "13b9add4" },
            { 0x635, "13" },           { 0x645, "13#11(no3)" },    { 0x651, "13b5" },           { 0x653, "13b9#11" },
            { 0x655, "13#11" },        { 0x659, "13#9b5" },        { 0x65B, "13b5b9#9" },       { 0x685, "13(no3)" },
            { 0x68D, "min13" },        { 0x691, "13" },            { 0x693, "13b9" },           { 0x695, "13" },
            { 0x699, "13#9" },         { 0x6A5, "sus13" },         { 0x6AD, "min13(11)" },      { 0x6B5, "13" },
            { 0x6D5, "13#11" },        { 0x813, "maj7b9" },        { 0x851, "maj7#11" },        { 0x855, "maj9#11" },
            { 0x881, "maj7(no3)" },    { 0x889, "min(N7)" },       { 0x88D, "min9(N7)" },       { 0x891, "maj7" },
            { 0x895, "maj9" },         { 0x8C9, "dim7(add maj 7)" }, { 0x8D1, "maj7#11" },      { 0x8D5, "maj9#11" },
            { 0x911, "maj7#5" },       { 0x991, "maj7#5" },        { 0x995, "maj9#5" },         { 0xA0D, "min69(N7)" },
            { 0xA11, "maj13" },        { 0xA15, "maj13" },         { 0xA51, "maj13#11" },       { 0xA55, "maj13#11" },
            { 0xA85, "maj13(no3)" },   { 0xA89, "min13(N7)" },     { 0xA8D, "min69(N7)" },      { 0xA91, "maj13" },
            { 0xA95, "maj13" },        { 0xAAD, "min13(N7)" },     { 0xAD5, "maj13#11" },       { 0xB45, "maj13#5#11(no4)" },
        };
        QHash<int, QString> hash;
        for (const Row& r : rows) {
            // N stands for the natural sign
            hash.insert(r.code, QString::fromLatin1(r.text).replace(QLatin1Char('N'), natural));
        }
        return hash;
    }();
    return suffixes.value(bin);
}

}  // namespace OVE
