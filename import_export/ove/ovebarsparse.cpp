/*
 * Turns the measure, conductor and bar data chunks of a song into Measure and MeasureData objects
 * held by the shared song object _ove. parse() checks the chunk counts, creates empty objects,
 * then fills them in three passes through parseMeas, parseCond and parseBdat. Each of these opens
 * a stream over one chunk and points _handle at it while it runs. The last two also read an
 * element count and pass each element to a parser chosen by its type code. Element parsers read
 * fields strictly in stored order, so every skip counts, and a false result from one travels up
 * and ends parse().
 */
#include "ovebarsparse.h"

#include "ovesong.h"

namespace OVE {

namespace {

// Gives the number of bytes a stream may cover: the smaller of the size the chunk declares and the
// size of the data it holds. A chunk that declares 500 bytes but holds 120 yields 120.
int chunkSize(SizeChunk* chunk)
{
    // The declared size is capped at the largest int before the cast, because a larger unsigned
    // value could turn negative and would then win the outer qMin.
    return qMin(static_cast<int>(qMin(chunk->getSizeBlock()->toSize(), 0x7fffffffu)), chunk->getDataBlock()->size());
}

}  // namespace

// Needs one conductor chunk per measure and one bar data chunk per measure and track. Stops at the
// first chunk that fails; objects already added to the song are not removed here.
bool BarsParse::parse()
{
    const int measureCount = _measureChunks.size();
    const int trackCount = _ove->getTrackCount();
    const int barCount = _ove->getTrackBarCount();
    // The product is taken in 64 bits so that large counts cannot wrap round and match by
    // accident. With 10 measures and 3 tracks exactly 30 bar data chunks are accepted. A mismatch
    // returns before the song is changed.
    if (measureCount == 0 || _conductChunks.size() != measureCount
        || static_cast<long long>(_bdatChunks.size()) != static_cast<long long>(measureCount) * trackCount) {
        return false;
    }
    // the conductor data go to the first track's bars: without tracks there are none
    if (trackCount == 0 || barCount <= 0) {
        messageOut(QStringLiteral("no track to hold the bars\n"));
        return false;
    }

    // All measures and measure data must exist before the passes below, since those look them up
    // by index and fill them in place.
    for (int i = 0; i < measureCount; ++i) {
        _ove->addMeasure(new Measure(i));
    }
    for (int i = 0; i < measureCount * trackCount; ++i) {
        _ove->addMeasureData(new MeasureData);
    }

    for (int i = 0; i < measureCount; ++i) {
        if (!parseMeas(_ove->getMeasure(i), _measureChunks.at(i))) {
            messageOut(QStringLiteral("failed in parse MEAS %1\n").arg(i));
            return false;
        }
    }
    // Conductor elements apply to the whole bar, yet some of them are stored in a MeasureData, so
    // track 0 serves as their home.
    for (int i = 0; i < _conductChunks.size(); ++i) {
        if (!parseCond(_ove->getMeasure(i), _ove->getMeasureData(0, i), _conductChunks.at(i))) {
            messageOut(QStringLiteral("failed in parse COND %1\n").arg(i));
            return false;
        }
    }
    // Bar data chunks are ordered track by track, with all bars of one track before the next. With
    // a barCount of 4, chunk 6 gives track 1 and bar 2.
    for (int i = 0; i < _bdatChunks.size(); ++i) {
        const int track = i / barCount;
        const int bar = i % barCount;
        if (!parseBdat(_ove->getMeasure(bar), _ove->getMeasureData(track, bar), _bdatChunks.at(i))) {
            messageOut(QStringLiteral("failed in parse BDAT %1\n").arg(i));
            return false;
        }
        // Progress reporting is optional, so a null _notify just means that nobody is told.
        if (_notify) {
            _notify->loadPosition(bar, barCount, track, trackCount);
        }
    }
    return true;
}

// Reads one measure header as a chain: each step runs only if ok is still true, and value or flag
// is stored before the next read reuses it. The single exit at the end lets _handle be cleared on
// failure too.
bool BarsParse::parseMeas(Measure* measure, SizeChunk* chunk)
{
    StreamHandle handle(chunk->getDataBlock()->data(), chunkSize(chunk));
    // The stream is a local object, so _handle must be reset before returning or it would point at
    // a dead stack object.
    _handle = &handle;
    int value = 0;
    bool flag = false;
    bool ok = jump(2) && readBool(flag);
    if (ok) {
        measure->setIsMultiMeasureRest(flag);
        ok = readBool(flag);
    }
    if (ok) {
        measure->setIsPickup(flag);
        ok = jump(4) && readUnsigned(1, value);
    }
    if (ok) {
        measure->setLeftBarline(value);
        ok = readUnsigned(1, value);
    }
    if (ok) {
        measure->setRightBarline(value);
        ok = readUnsigned(2, value);
    }
    if (ok) {
        // Version 4 stores the tempo in hundredths, so 12050 becomes 120.5, while the other layout
        // stores a whole number.
        measure->setTypeTempo(_ove->getIsVersion4() ? value / 100.0 : static_cast<double>(value));
        ok = readUnsigned(2, value);
    }
    if (ok) {
        measure->setLength(value);
        // The bar number offset lies in the middle of the measure header. The rest of the
        // BarNumber object is filled later by parseBarNumber, if the conductor chunk has such an
        // element.
        ok = jump(6) && parseOffsetElement(measure->getBarNumber()) && jump(2) && readUnsigned(2, value);
    }
    if (ok) {
        measure->setMultiMeasureRestCount(value);
    }
    _handle = nullptr;
    return ok;
}

// Reads a conductor chunk: an element count, a time signature that is present in every chunk, then
// the counted elements. Bar-wide settings go to measure, and placed items such as text or tempo go
// to measureData.
bool BarsParse::parseCond(Measure* measure, MeasureData* measureData, SizeChunk* chunk)
{
    if (!measure || !measureData) {
        return false;
    }
    StreamHandle handle(chunk->getDataBlock()->data(), chunkSize(chunk));
    _handle = &handle;
    bool ok = true;
    unsigned int count = 0;
    // The count comes before the time signature but does not include it, so the two reads cannot
    // be swapped and the loop starts after both.
    if (!readUnsigned(2, count) || !parseTimeSignature(measure, 36)) {
        ok = false;
    }
    for (unsigned int i = 0; i < count && ok; ++i) {
        int size = 0;
        unsigned int code = 0;
        CondType type;
        // Every element opens with a size and a type code. Nothing moves the stream to the next
        // element by size, so each parser has to consume exactly its own bytes or the next header
        // is read from the wrong place.
        ok = readUnsigned(2, size) && readUnsigned(1, code) && getCondElementType(code, type);
        if (!ok) {
            break;
        }
        switch (type) {
        case CondType::TimeParameters:
            // The size counts 7 bytes more than what follows the type code, so the parser receives
            // the bytes still to be read. The parsers called with other subtractions leave their
            // length argument unused.
            ok = parseTimeSignatureParameters(measure, size - 7);
            break;
        case CondType::BarNumber:
            ok = parseBarNumber(measure, size - 1);
            break;
        case CondType::Decorator:
            ok = parseDecorators(measureData, size - 7);
            break;
        case CondType::Tempo:
            ok = parseTempo(measureData, size - 7);
            break;
        case CondType::Text:
            ok = parseText(measureData, size - 7);
            break;
        case CondType::Expression:
            ok = parseExpressions(measureData, size - 7);
            break;
        case CondType::BarlineParameters:
            ok = parseBarlineParameters(measure, size - 7);
            break;
        case CondType::Repeat:
            ok = parseRepeatSymbol(measureData, size - 11);
            break;
        case CondType::NumericEnding:
            ok = parseNumericEndings(measureData, size - 11);
            break;
        }
    }
    _handle = nullptr;
    return ok;
}

// Reads the bar data of one track in one measure: a count, then that many elements with the same
// size and code header as in parseCond. An empty bar with a count of 0 succeeds without adding
// anything.
bool BarsParse::parseBdat(Measure* measure, MeasureData* measureData, SizeChunk* chunk)
{
    if (!measure || !measureData) {
        return false;
    }
    StreamHandle handle(chunk->getDataBlock()->data(), chunkSize(chunk));
    _handle = &handle;
    unsigned int count = 0;
    bool ok = readUnsigned(2, count);
    for (unsigned int i = 0; i < count && ok; ++i) {
        int size = 0;
        unsigned int code = 0;
        BdatType type;
        ok = readUnsigned(2, size) && readUnsigned(1, code) && getBdatElementType(code, type);
        if (!ok) {
            break;
        }
        // This is the number of bytes left after the type code. Parsers with text or tables of
        // variable size work out their extent from it, so it must mean the same here as in
        // parseCond, which shares several of them.
        const int length = size - 7;
        switch (type) {
        // The three note and rest codes share one parser, which is told the type so that it can
        // tell them apart.
        case BdatType::RawNote:
        case BdatType::Rest:
        case BdatType::Note:
            ok = parseNoteRest(measureData, length, type);
            break;
        case BdatType::Beam:
            ok = parseBeam(measureData, length);
            break;
        case BdatType::Harmony:
            ok = parseHarmony(measureData, length);
            break;
        case BdatType::Clef:
            ok = parseClef(measureData, length);
            break;
        case BdatType::Wedge:
            ok = parseWedge(measureData, length);
            break;
        case BdatType::Dynamics:
            ok = parseDynamics(measureData, length);
            break;
        case BdatType::Glissando:
            ok = parseGlissando(measureData, length);
            break;
        case BdatType::Decorator:
            ok = parseDecorators(measureData, length);
            break;
        case BdatType::Key:
            ok = parseKey(measureData, length);
            break;
        case BdatType::Lyric:
            ok = parseLyric(measureData, length);
            break;
        case BdatType::OctaveShift:
            ok = parseOctaveShift(measureData, length);
            break;
        case BdatType::Slur:
            ok = parseSlur(measureData, length);
            break;
        case BdatType::Text:
            ok = parseText(measureData, length);
            break;
        case BdatType::Tie:
            ok = parseTie(measureData, length);
            break;
        case BdatType::Tuplet:
            ok = parseTuplet(measureData, length);
            break;
        case BdatType::Pedal:
            ok = parsePedal(measureData, length);
            break;
        case BdatType::KuoHao:
            ok = parseKuohao(measureData, length);
            break;
        case BdatType::Expression:
            ok = parseExpressions(measureData, length);
            break;
        case BdatType::HarpPedal:
            ok = parseHarpPedal(measureData, length);
            break;
        case BdatType::MultiMeasureRest:
            ok = parseMultiMeasureRest(measureData, length);
            break;
        case BdatType::HarmonyGuitarFrame:
            ok = parseHarmonyGuitarFrame(measureData, length);
            break;
        case BdatType::MidiController:
            ok = parseMidiController(measureData, length);
            break;
        case BdatType::MidiProgramChange:
            ok = parseMidiProgramChange(measureData, length);
            break;
        case BdatType::MidiChannelPressure:
            ok = parseMidiChannelPressure(measureData, length);
            break;
        case BdatType::MidiPitchWheel:
            ok = parseMidiPitchWheel(measureData, length);
            break;
        default:
            // Codes that getBdatElementType accepts but that have no case above are passed over by
            // length, which keeps the stream aligned on the next element.
            ok = parseSizeBlock(length);
            break;
        }
    }
    _handle = nullptr;
    return ok;
}

// Checks the code against a list before casting, so type holds a listed value on success and is
// left untouched on failure. The switch in parseCond has no default: a code added here needs a
// case there too, or its bytes stay unread and the following header is misread.
bool BarsParse::getCondElementType(unsigned int byteData, CondType& type)
{
    switch (byteData) {
    case 0x09:
    case 0x0A:
    case 0x16:
    case 0x1C:
    case 0x1D:
    case 0x25:
    case 0x30:
    case 0x31:
    case 0x32:
        type = static_cast<CondType>(byteData);
        return true;
    default:
        return false;
    }
}

// Works like getCondElementType but with the codes for bar data. An unlisted code makes the whole
// chunk fail, whereas a listed one without its own case in parseBdat is merely skipped.
bool BarsParse::getBdatElementType(unsigned int byteData, BdatType& type)
{
    switch (byteData) {
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x18:
    case 0x19:
    case 0x1B:
    case 0x1D:
    case 0x1E:
    case 0x1F:
    case 0x21:
    case 0x22:
    case 0x23:
    case 0x24:
    case 0x25:
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
    case 0x44:
    case 0x45:
    case 0x46:
    case 0x70:
    case 0x80:
    case 0x90:
    case 0xAB:
    case 0xAC:
    case 0xAD:
    case 0xAE:
    case 0xFF:
        type = static_cast<BdatType>(byteData);
        return true;
    default:
        return false;
    }
}

// Reads the fields shared by placed elements: tick and start offset, both signed, plus a colour
// and a skipped byte in version 4. It takes 4 bytes, or 6 in version 4, and this difference of 2
// returns in the fixed sizes used by the text, expression and decorator parsers.
bool BarsParse::parseCommonBlock(MusicData* data)
{
    int value = 0;
    if (!readSigned(2, value)) {
        return false;
    }
    data->setTick(value);
    if (!readSigned(2, value)) {
        return false;
    }
    data->start()->setOffset(value);
    if (_ove->getIsVersion4()) {
        if (!readUnsigned(1, value)) {
            return false;
        }
        data->setColor(static_cast<unsigned int>(value));
        if (!jump(1)) {
            return false;
        }
    }
    return true;
}

// Fills the stop end of a spanning element from 4 bytes in either version. The measure is
// unsigned, while the offset is signed and may be negative.
bool BarsParse::parseOffsetCommonBlock(MusicData* data)
{
    int value = 0;
    if (!readUnsigned(2, value)) {
        return false;
    }
    data->stop()->setMeasure(value);
    if (!readSigned(2, value)) {
        return false;
    }
    data->stop()->setOffset(value);
    return true;
}

// Reads 4 bytes, x before y. Both are signed, since an element can be shifted either way from its
// default place.
bool BarsParse::parseOffsetElement(OffsetElement* element)
{
    int value = 0;
    if (!readSigned(2, value)) {
        return false;
    }
    element->setXOffset(value);
    if (!readSigned(2, value)) {
        return false;
    }
    element->setYOffset(value);
    return true;
}

// Takes 4 bytes, the left line before the right one. Both are signed, so lines below zero are kept
// as they are.
bool BarsParse::parsePairLinesBlock(PairEnds* pair)
{
    int value = 0;
    if (!readSigned(2, value)) {
        return false;
    }
    pair->getLeftLine()->setLine(value);
    if (!readSigned(2, value)) {
        return false;
    }
    pair->getRightLine()->setLine(value);
    return true;
}

// Reads the 5 bytes that open a MIDI element. Unlike in parseCommonBlock the tick is unsigned, and
// there is no offset or colour.
bool BarsParse::parseMidiCommon(MidiData* data)
{
    int value = 0;
    if (!jump(3) || !readUnsigned(2, value)) {
        return false;
    }
    data->setTick(value);
    return true;
}

// Passes over the body of an element whose content is not stored.
bool BarsParse::parseSizeBlock(int length)
{
    return jump(length);
}

// Fills the time signature from a block of fixed size, so the length argument is unused. With one
// byte per flag, the reads and skips add up to the 36 that parseCond passes.
bool BarsParse::parseTimeSignature(Measure* measure, int)
{
    TimeSignature* time = measure->getTime();
    int value = 0;
    bool flag = false;
    int numerator = 0;
    int denominator = 0;
    if (!readUnsigned(1, numerator) || !readUnsigned(1, denominator)) {
        return false;
    }
    // a bar of no beats, or a division by a zero denominator, has no length
    if (numerator == 0 || denominator == 0) {
        return false;
    }
    time->setNumerator(numerator);
    time->setDenominator(denominator);
    if (!jump(2) || !readUnsigned(2, value)) {
        return false;
    }
    time->setBeatLength(value);
    if (!readUnsigned(2, value)) {
        return false;
    }
    time->setBarLength(value);
    if (!jump(4) || !readBool(flag)) {
        return false;
    }
    time->setIsSymbol(flag);
    if (!jump(1) || !readBool(flag)) {
        return false;
    }
    time->setReplaceFont(flag);
    if (!readUnsigned(1, value)) {
        return false;
    }
    time->setColor(static_cast<unsigned int>(value));
    if (!readBool(flag)) {
        return false;
    }
    time->setShow(flag);
    if (!readBool(flag)) {
        return false;
    }
    time->setShowBeatGroup(flag);
    if (!jump(6)) {
        return false;
    }
    // The setters stand in stored order, one byte each: all three group numerators come first,
    // then the three denominators, not pairs. Reordering the table would assign values to the
    // wrong fields without any read failing.
    void (TimeSignature::*const setters[])(int) = {
        &TimeSignature::setGroupNumerator1,   &TimeSignature::setGroupNumerator2,   &TimeSignature::setGroupNumerator3,
        &TimeSignature::setGroupDenominator1, &TimeSignature::setGroupDenominator2, &TimeSignature::setGroupDenominator3,
        &TimeSignature::setBeamGroup1,        &TimeSignature::setBeamGroup2,        &TimeSignature::setBeamGroup3,
        &TimeSignature::setBeamGroup4,        &TimeSignature::set16thBeamCount,     &TimeSignature::set32thBeamCount,
    };
    for (auto setter : setters) {
        if (!readUnsigned(1, value)) {
            return false;
        }
        (time->*setter)(value);
    }
    return true;
}

// Adds the beat list to the same TimeSignature object that parseTimeSignature filled at the start
// of the chunk.
bool BarsParse::parseTimeSignatureParameters(Measure* measure, int length)
{
    TimeSignature* time = measure->getTime();
    const bool v4 = _ove->getIsVersion4();
    int beatCount = 0;
    if (!jump(v4 ? 10 : 8) || !readUnsigned(1, beatCount)) {
        return false;
    }
    // What remains after the fixed part and the count byte must be exactly 8 bytes per beat. In
    // version 4 a bar of 4 beats needs a length of 11 + 32 = 43; any other length is rejected
    // before a beat is added.
    const int rest = length - (v4 ? 11 : 9);
    if (rest % 8 != 0 || rest != 8 * beatCount) {
        return false;
    }
    for (int i = 0; i < beatCount; ++i) {
        int startUnit = 0;
        int lengthUnit = 0;
        int startTick = 0;
        // The skipped 2 bytes belong to the 8 bytes of a beat, so dropping the jump would shift
        // every later beat.
        if (!readUnsigned(2, startUnit) || !readUnsigned(2, lengthUnit) || !jump(2) || !readUnsigned(2, startTick)) {
            return false;
        }
        time->addBeat(startUnit, lengthUnit, startTick);
    }
    // Closes the list once all beats are in, so it has to stay after the loop.
    time->endAddBeat();
    return true;
}

bool BarsParse::parseBarNumber(Measure* measure, int)
{
    BarNumber* barNumber = measure->getBarNumber();
    const bool v4 = _ove->getIsVersion4();
    int value = 0;
    QString text;
    if (!jump(2) || !readUnsigned(1, value)) {
        return false;
    }
    // Only the low four bits are compared: 0x18 and 0x08 both turn the setting on, 0x80 does not.
    barNumber->setShowOnParagraphStart(static_cast<int>(getLowNibble(static_cast<unsigned>(value))) == 8);
    if (!jump(v4 ? 9 : 7) || !readUnsigned(1, value)) {
        return false;
    }
    barNumber->setAlign(value);
    if (!jump(4) || !readUnsigned(1, value)) {
        return false;
    }
    barNumber->setShowFlag(value);
    if (!jump(10) || !readUnsigned(1, value)) {
        return false;
    }
    barNumber->setShowEveryBarCount(value);
    // The prefix has a fixed width of 2 bytes, with no stored length in front of it.
    if (!readText(2, text)) {
        return false;
    }
    barNumber->setPrefix(text);
    return jump(18);
}

// Only the repeat count is kept from this block. Version 4 has 2 more bytes before it, and the
// closing jump leaves the stream at the next element.
bool BarsParse::parseBarlineParameters(Measure* measure, int)
{
    int value = 0;
    if (!jump(_ove->getIsVersion4() ? 12 : 10) || !readUnsigned(1, value)) {
        return false;
    }
    measure->setBackwardRepeatCount(value);
    return jump(6);
}

// Stores the current and the previous key of the bar. Both go through oveKeyToKey, so they are
// held in the same numbering and can be compared.
bool BarsParse::parseKey(MeasureData* measureData, int)
{
    Key* key = measureData->getKey();
    int value = 0;
    if (!jump(_ove->getIsVersion4() ? 9 : 7) || !readUnsigned(1, value)) {
        return false;
    }
    key->setKey(oveKeyToKey(value));
    if (!readUnsigned(1, value)) {
        return false;
    }
    key->setPreviousKey(oveKeyToKey(value));
    if (!jump(3) || !readUnsigned(1, value)) {
        return false;
    }
    key->setSymbolCount(value);
    return jump(4);
}

bool BarsParse::parseTempo(MeasureData* measureData, int)
{
    Tempo* tempo = new Tempo;
    // The tempo joins measureData before it is filled, so no early return loses the pointer. After
    // a failed read a partly filled tempo remains there.
    measureData->addMusicData(tempo);
    const bool v4 = _ove->getIsVersion4();
    int value = 0;
    QString text;
    if (!jump(3) || !parseCommonBlock(tempo) || !readUnsigned(1, value)) {
        return false;
    }
    // One byte packs four flags in the high bits and the note type in the low four. For example
    // 0x45 means show the mark, with note type 5.
    tempo->setShowParenthesis(value & 0x10);
    tempo->setLeftNoteDot(value & 0x20);
    tempo->setShowMark(value & 0x40);
    tempo->setShowBeforeText(value & 0x80);
    tempo->setLeftNoteType(static_cast<int>(getLowNibble(static_cast<unsigned>(value))));
    if (!jump(1)) {
        return false;
    }
    // Both layouts use 4 bytes here but place the value differently: version 4 skips 2 bytes
    // first, the other skips 2 afterwards. The fields that follow therefore line up again.
    if (v4) {
        if (!jump(2) || !readUnsigned(2, value)) {
            return false;
        }
        tempo->setTypeTempo(value / 100.0);
    } else {
        if (!readUnsigned(2, value) || !jump(2)) {
            return false;
        }
        tempo->setTypeTempo(value);
    }
    if (!parseOffsetElement(tempo) || !jump(16) || !readText(31, text)) {
        return false;
    }
    tempo->setLeftText(text);
    if (!readUnsigned(1, value)) {
        return false;
    }
    tempo->setRightNoteDot(value & 0x10);
    // This gives 2 or 0 from a single bit. In version 4 the value is replaced below by a separate
    // signed byte that follows the right text.
    tempo->setRightSideType(value & 0x20 ? 2 : 0);
    tempo->setSwingEighth(value & 0x40);
    tempo->setRightNoteType(static_cast<int>(getLowNibble(static_cast<unsigned>(value))));
    if (v4) {
        if (!readText(31, text)) {
            return false;
        }
        tempo->setRightText(text);
        if (!readSigned(1, value)) {
            return false;
        }
        tempo->setRightSideType(value);
    }
    return true;
}

// Reads a text box and its string, then a tail whose form depends on a flag. The length argument
// is needed to tell where that tail ends.
bool BarsParse::parseText(MeasureData* measureData, int length)
{
    Text* text = new Text;
    measureData->addMusicData(text);
    const bool v4 = _ove->getIsVersion4();
    int value = 0;
    if (!jump(3) || !parseCommonBlock(text)) {
        return false;
    }
    unsigned int flags = 0;
    if (!readUnsigned(1, flags)) {
        return false;
    }
    // The low four bits select the kind, where every value above 1 counts as a rehearsal mark. The
    // higher bits stay in flags, because bit 0x20 decides the tail at the end.
    const unsigned kind = getLowNibble(flags);
    text->setTextType(kind == 0 ? Text::Type::TextKind2 : kind == 1 ? Text::Type::TextKind1 : Text::Type::Rehearsal);
    if (!jump(1) || !readSigned(4, value)) {
        return false;
    }
    text->setXOffset(value);
    if (!readSigned(4, value)) {
        return false;
    }
    text->setYOffset(value);
    unsigned int size = 0;
    if (!readUnsigned(4, size)) {
        return false;
    }
    text->setWidth(size);
    if (!readUnsigned(4, size)) {
        return false;
    }
    text->setHeight(size);
    if (!jump(7) || !readUnsigned(1, value)) {
        return false;
    }
    text->setHorizontalMargin(value);
    if (!jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    text->setVerticalMargin(value);
    if (!jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    text->setLineThick(value);
    int textLength = 0;
    QString str;
    if (!jump(2) || !readUnsigned(2, textLength) || !readText(textLength, str)) {
        return false;
    }
    text->setText(str);

    // With this bit set the tail is a fixed 6 bytes and holds no tables.
    if (flags & 0x20) {
        return jump(6);
    }
    // Counts the bytes consumed so far: 43 fixed bytes in version 4, 41 otherwise, plus the
    // string. Up to two tables follow, each with a 2-byte count and 8 bytes per entry. In version
    // 4 with 5 bytes of text and a length of 76, read starts at 48, a table of 2 entries brings it
    // to 66 and one of 1 entry to 76.
    long long read = textLength + (v4 ? 43 : 41);
    for (int table = 0; table < 2 && read < length; ++table) {
        int count = 0;
        if (!readUnsigned(2, count)) {
            return false;
        }
        read += 2 + 8LL * count;
        // The first table may end before length, leaving room for a second, but the second must
        // end exactly on it. If the first already reaches length, the loop stops without reading
        // another count.
        if (table == 0 ? read > length : read != length) {
            return false;
        }
        if (!jump(8 * count)) {
            return false;
        }
    }
    return true;
}

bool BarsParse::parseExpressions(MeasureData* measureData, int length)
{
    Expressions* expressions = new Expressions;
    measureData->addMusicData(expressions);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(expressions) || !jump(2) || !readSigned(2, value)) {
        return false;
    }
    expressions->setYOffset(value);
    if (!jump(2 + 10 + 2 + 2 + 6)) {
        return false;
    }
    // No text length is stored, so it is derived: whatever exceeds the fixed fields is text. In
    // version 4 a length of 40 leaves 5 bytes, and a length of 35 means no text is set.
    const int fixed = _ove->getIsVersion4() ? 35 : 33;
    if (length > fixed) {
        QString text;
        if (!readText(length - fixed, text)) {
            return false;
        }
        expressions->setText(text);
    }
    return true;
}

// Reads a repeat mark with its type, position and text. The text has its own 2-byte length, so the
// element length is not used.
bool BarsParse::parseRepeatSymbol(MeasureData* measureData, int)
{
    RepeatSymbol* repeat = new RepeatSymbol;
    measureData->addMusicData(repeat);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(repeat) || !readUnsigned(1, value)) {
        return false;
    }
    repeat->setRepeatType(value);
    int textLength = 0;
    QString text;
    if (!jump(13) || !parseOffsetElement(repeat) || !jump(15) || !readUnsigned(2, textLength)
        || !readText(textLength, text)) {
        return false;
    }
    repeat->setText(text);
    // An even text length is followed by one filler byte, an odd one by none. This includes an
    // empty text, for which the single byte must still be skipped.
    return textLength % 2 == 0 ? jump(1) : true;
}

// Reads an ending bracket that can reach past its own bar, which is why it is added as a
// cross-measure element and its stop measure is set here directly.
bool BarsParse::parseNumericEndings(MeasureData* measureData, int)
{
    NumericEnding* ending = new NumericEnding;
    measureData->addCrossMeasureElement(ending, true);
    int value = 0;
    if (!jump(3) || !parseCommonBlock(ending) || !jump(6) || !readUnsigned(2, value)) {
        return false;
    }
    ending->stop()->setMeasure(value);
    if (!jump(2) || !readSigned(2, value)) {
        return false;
    }
    ending->getLeftShoulder()->setXOffset(value);
    if (!readUnsigned(2, value)) {
        return false;
    }
    ending->setHeight(value);
    if (!readSigned(2, value)) {
        return false;
    }
    ending->getRightShoulder()->setXOffset(value);
    if (!jump(2) || !readSigned(2, value)) {
        return false;
    }
    // One stored y value serves both shoulders, so the two ends of the bracket start at the same
    // height.
    ending->getLeftShoulder()->setYOffset(value);
    ending->getRightShoulder()->setYOffset(value);
    if (!readSigned(2, value)) {
        return false;
    }
    ending->getNumericHandle()->setXOffset(value);
    if (!readSigned(2, value)) {
        return false;
    }
    ending->getNumericHandle()->setYOffset(value);
    int textLength = 0;
    QString text;
    // The text length is a single byte here, unlike the 2-byte one in parseRepeatSymbol, but the
    // filler rule after the text is the same.
    if (!jump(6) || !readUnsigned(1, textLength) || !readText(textLength, text)) {
        return false;
    }
    ending->setText(text);
    return textLength % 2 == 0 ? jump(1) : true;
}

// Sorts a decorator code into three groups: code 0 is Other, 141 and 142 are measure repeats, and
// the rest are looked up as articulations. All outputs get defaults first, so a code missing from
// the table ends up as an Articulation with type None and is not an error.
void BarsParse::getDecoratorType(unsigned int thisByte, bool& measureRepeat, int& decoratorType, bool& singleRepeat,
                                 ArticulationType& artType)
{
    measureRepeat = false;
    decoratorType = static_cast<int>(Decorator::Type::Articulation);
    singleRepeat = true;
    artType = ArticulationType::None;
    struct Row {
        unsigned int code;
        ArticulationType type;
    };
    static const Row rows[] = {
        { 48, ArticulationType::Articulation48 },   { 49, ArticulationType::Finger1 },
        { 50, ArticulationType::Finger2 },          { 51, ArticulationType::Finger3 },
        { 52, ArticulationType::Finger4 },          { 53, ArticulationType::Finger5 },
        { 107, ArticulationType::Articulation12 },  { 108, ArticulationType::Articulation13 },
        { 109, ArticulationType::Articulation14 },  { 160, ArticulationType::Trill2 },
        { 161, ArticulationType::Trill },           { 162, ArticulationType::Trill3 },
        { 166, ArticulationType::Turn },            { 168, ArticulationType::Tremolo1 },
        { 169, ArticulationType::Tremolo2 },        { 170, ArticulationType::Tremolo3 },
        { 171, ArticulationType::Tremolo4 },        { 178, ArticulationType::Fermata },
        { 179, ArticulationType::FermataBelow },    { 185, ArticulationType::BreathMark },
        { 186, ArticulationType::Articulation43 },  { 192, ArticulationType::Accent },
        { 193, ArticulationType::AccentStaccato },  { 194, ArticulationType::Marcato },
        { 195, ArticulationType::MarcatoStaccato }, { 196, ArticulationType::MarcatoDown },
        { 197, ArticulationType::MarcatoDownStaccato }, { 198, ArticulationType::Staccatissimo },
        { 199, ArticulationType::Staccato },        { 200, ArticulationType::Tenuto },
        { 201, ArticulationType::Harmonic },        { 202, ArticulationType::Articulation36 },
        { 203, ArticulationType::BrassMuteClosed }, { 204, ArticulationType::UpBow },
        { 205, ArticulationType::DownBow },         { 206, ArticulationType::UpBow2 },
        { 207, ArticulationType::DownBow2 },        { 208, ArticulationType::PedalDown },
        { 209, ArticulationType::PedalUp },         { 214, ArticulationType::AccentTenuto },
        { 215, ArticulationType::MarcatoTenuto },
    };
    if (thisByte == 0) {
        decoratorType = static_cast<int>(Decorator::Type::Other);
        return;
    }
    if (thisByte == 141 || thisByte == 142) {
        measureRepeat = true;
        // Code 141 is the single repeat, and 142 clears the flag. The caller does not read the
        // decorator outputs in this case.
        singleRepeat = thisByte == 141;
        return;
    }
    for (const Row& r : rows) {
        if (r.code == thisByte) {
            artType = r.type;
            return;
        }
    }
}

bool BarsParse::parseDecorators(MeasureData* measureData, int length)
{
    // The class to create is known only from the code that follows the common fields, so these are
    // read into a temporary object and copied afterwards. A failure up to that point adds nothing
    // to measureData.
    MusicData scratch;
    int value = 0;
    unsigned int code = 0;
    if (!jump(3) || !parseCommonBlock(&scratch) || !jump(2) || !readSigned(2, value)) {
        return false;
    }
    scratch.setYOffset(value);
    if (!jump(2) || !readUnsigned(1, code)) {
        return false;
    }
    bool measureRepeat = false;
    int decoratorType = 0;
    bool singleRepeat = true;
    ArticulationType artType = ArticulationType::None;
    getDecoratorType(code, measureRepeat, decoratorType, singleRepeat, artType);
    if (measureRepeat) {
        MeasureRepeat* repeat = new MeasureRepeat;
        // A measure repeat goes to the cross-measure elements, while a plain decorator goes to the
        // ordinary music data.
        measureData->addCrossMeasureElement(repeat, true);
        repeat->copyCommonBlock(scratch);
        repeat->setYOffset(scratch.getYOffset());
        repeat->setSingleRepeat(singleRepeat);
    } else {
        Decorator* decorator = new Decorator;
        measureData->addMusicData(decorator);
        decorator->copyCommonBlock(scratch);
        decorator->setYOffset(scratch.getYOffset());
        decorator->setDecoratorType(static_cast<Decorator::Type>(decoratorType));
        decorator->setArticulationType(artType);
    }
    // Skips what the element holds beyond the bytes read above: 3 + 6 + 2 + 2 + 2 + 1 = 16 in
    // version 4, and 14 without the colour bytes. A version 4 length of 20 leaves 4 to skip.
    return jump(length - (_ove->getIsVersion4() ? 16 : 14));
}

// The value byte is stored before the controller number. Like the other MIDI elements below, this
// one spans 7 bytes, or 9 in version 4, where 2 trailing bytes are skipped.
bool BarsParse::parseMidiController(MeasureData* measureData, int)
{
    MidiController* controller = new MidiController;
    measureData->addMidiData(controller);
    parseMidiCommon(controller);
    int value = 0;
    if (!readUnsigned(1, value)) {
        return false;
    }
    controller->setValue(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    controller->setController(value);
    return _ove->getIsVersion4() ? jump(2) : true;
}

bool BarsParse::parseMidiProgramChange(MeasureData* measureData, int)
{
    MidiProgramChange* program = new MidiProgramChange;
    measureData->addMidiData(program);
    parseMidiCommon(program);
    int value = 0;
    // The patch takes one byte, so the byte before it is skipped to fill the two-byte slot that a
    // controller uses for its value and number.
    if (!jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    program->setPatch(value);
    return _ove->getIsVersion4() ? jump(2) : true;
}

bool BarsParse::parseMidiChannelPressure(MeasureData* measureData, int)
{
    MidiChannelPressure* pressure = new MidiChannelPressure;
    measureData->addMidiData(pressure);
    parseMidiCommon(pressure);
    int value = 0;
    // Same layout as a program change: one skipped byte, then the pressure.
    if (!jump(1) || !readUnsigned(1, value)) {
        return false;
    }
    pressure->setPressure(value);
    return _ove->getIsVersion4() ? jump(2) : true;
}

bool BarsParse::parseMidiPitchWheel(MeasureData* measureData, int)
{
    MidiPitchWheel* wheel = new MidiPitchWheel;
    measureData->addMidiData(wheel);
    parseMidiCommon(wheel);
    int value = 0;
    // The wheel value fills both bytes of the slot, so nothing is skipped before it. It is
    // unsigned and stored as read, with no shift to a centre of zero.
    if (!readUnsigned(2, value)) {
        return false;
    }
    wheel->setValue(value);
    return _ove->getIsVersion4() ? jump(2) : true;
}

}  // namespace OVE
