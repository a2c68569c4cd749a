/*
 * Decodes the chunks for settings, tracks, pages, lines with their staffs, titles and lyrics into
 * the song. Each parser wraps the chunk data in a cursor on its own stack, points the inherited
 * _handle at it, and reads or skips fields strictly in file order, so one wrong skip shifts every
 * later field. Track and staff layouts depend on the version flag that OvscParse stores, so that
 * parser has to run before them. Lyric text is laid onto notes and Lyric objects already in the
 * song, so the bars have to be parsed before the lyrics.
 */
#include "ovechunkparse.h"

#include <QStringList>

#include "ovesong.h"

namespace OVE {

namespace {

// A cursor over the data of chunk, as big as its size field says (or size).
struct ChunkCursor {
    // The size is capped by the data block: a size field of 100 over a block of 80 gives a cursor
    // of 80. A size field above 0x7fffffff is clamped before the cast, as it could otherwise turn
    // negative. A negative size argument means that the size field is used.
    ChunkCursor(SizeChunk* chunk, int size = -1)
        : handle(chunk->getDataBlock()->data(),
                 qMin(size < 0 ? static_cast<int>(qMin(chunk->getSizeBlock()->toSize(), 0x7fffffffu)) : size,
                      chunk->getDataBlock()->size()))
    {
    }
    StreamHandle handle;
};

}  // namespace

bool OvscParse::parse()
{
    if (!_chunk) {
        return false;
    }
    ChunkCursor cursor(_chunk);
    _handle = &cursor.handle;

    unsigned int version = 0;
    if (!readUnsigned(1, version)) {
        return false;
    }
    // The value 4 alone selects the version 4 layouts; any other byte is handled as version 3.
    _ove->setIsVersion4(version == 4);
    messageOut(QStringLiteral("This file is created by Overture ") + (version == 4 ? "4" : "3") + "\n");

    bool flag = false;
    if (!jump(6) || !readBool(flag)) {
        return false;
    }
    _ove->setShowPageMargin(flag);
    if (!jump(1) || !readBool(flag)) {
        return false;
    }
    _ove->setShowTransposeTrack(flag);
    if (!readBool(flag)) {
        return false;
    }
    _ove->setPlayRepeat(flag);
    unsigned int style = 0;
    if (!readUnsigned(1, style)) {
        return false;
    }
    // Styles 1 and 2 are kept and everything else falls back to 0, so a byte of 7 is stored as 0.
    _ove->setPlayStyle(style == 1 || style == 2 ? static_cast<int>(style) : 0);
    if (!readBool(flag)) {
        return false;
    }
    _ove->setShowLineBreak(flag);
    if (!readBool(flag)) {
        return false;
    }
    _ove->setShowRuler(flag);
    if (!readBool(flag)) {
        return false;
    }
    _ove->setShowColor(flag);
    _handle = nullptr;
    return true;
}

bool TrackParse::parse()
{
    if (!_chunk) {
        return false;
    }
    // Version 4 tracks take their length from the size field, older ones from a fixed constant.
    // ChunkCursor still caps either at the size of the data block.
    ChunkCursor cursor(_chunk, _ove->getIsVersion4() ? -1 : static_cast<int>(SizeChunk::version3TrackSize));
    _handle = &cursor.handle;
    // The song receives the track before any field is read, so a failed read leaves it there,
    // filled as far as reading got.
    Track* track = new Track;
    _ove->addTrack(track);

    QString text;
    int value = 0;
    bool flag = false;
    if (!readText(32, text)) {
        return false;
    }
    track->setName(text);
    if (!readText(32, text)) {
        return false;
    }
    track->setBriefName(text);
    if (!jump(9) || !readSigned(1, value)) {
        return false;
    }
    // The mask keeps the low seven bits, which brings a negative value into 0 to 127: -1 becomes
    // 127.
    track->setPatch(static_cast<unsigned int>(value & 0x7F));
    if (!readBool(flag)) {
        return false;
    }
    track->setShowName(flag);
    if (!readBool(flag)) {
        return false;
    }
    track->setShowBriefName(flag);
    if (!jump(1) || !readBool(flag)) {
        return false;
    }
    track->setShowTranspose(flag);
    if (!jump(1) || !readBool(flag)) {
        return false;
    }
    track->setMute(flag);
    if (!readBool(flag)) {
        return false;
    }
    track->setSolo(flag);
    if (!jump(1) || !readBool(flag)) {
        return false;
    }
    track->setShowKeyEachLine(flag);
    if (!readUnsigned(1, value)) {
        return false;
    }
    track->setVoiceCount(value);
    if (!jump(3) || !readSigned(1, value)) {
        return false;
    }
    track->setTranspose(value);
    if (!jump(2) || !readUnsigned(1, value)) {
        return false;
    }
    track->setStartClef(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    track->setTransposeClef(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    track->setStartKey(value);
    if (!readUnsigned(1, value)) {
        return false;
    }
    track->setDisplayPercent(static_cast<unsigned int>(value));
    // The table order is the order of the flags in the file. Moving an entry would give its flag
    // to another property.
    void (Track::*const flags[])(bool) = { &Track::setShowLegerLine, &Track::setShowClef, &Track::setShowTimeSignature,
                                           &Track::setShowKeySignature, &Track::setShowBarline, &Track::setFillWithRest,
                                           &Track::setFlatTail, &Track::setShowClefEachLine };
    for (auto setter : flags) {
        if (!readBool(flag)) {
            return false;
        }
        (track->*setter)(flag);
    }
    if (!jump(12)) {
        return false;
    }

    // Voice data lies in two runs: eight records first, then eight stem types. The voices
    // therefore wait in this list until their stem type is known.
    QList<Voice*> voices;
    bool ok = true;
    for (int i = 0; i < 8 && ok; ++i) {
        Voice* voice = new Voice;
        voices.append(voice);
        ok = jump(5) && readUnsigned(1, value);
        if (ok) {
            voice->setChannel(value);
            ok = readSigned(1, value);
        }
        if (ok) {
            voice->setVolume(value);
            ok = readSigned(1, value);
        }
        if (ok) {
            voice->setPitchShift(value);
            ok = readSigned(1, value);
        }
        if (ok) {
            voice->setPan(value);
            ok = jump(6) && readSigned(1, value);
        }
        if (ok) {
            voice->setPatch(value);
        }
    }
    for (int i = 0; i < voices.size() && ok; ++i) {
        ok = readUnsigned(1, value);
        if (ok) {
            voices.at(i)->setStemType(value);
            track->addVoice(voices.at(i));
            // Clearing the slot marks the voice as handed over, so qDeleteAll frees just the rest;
            // deleting a null pointer does nothing. If the fourth stem type cannot be read, voices
            // 0 to 2 stay with the track and 3 to 7 are deleted.
            voices[i] = nullptr;
        }
    }
    qDeleteAll(voices);
    if (!ok) {
        return false;
    }

    // The drum table is stored by column: 16 lines, 16 head types, 16 pitches, 16 voices. The
    // pitch of node 2 is thus entry 34 of the table, and no node is complete until the fourth
    // pass, which is why they are added to the track afterwards.
    Track::DrumNode nodes[16];
    for (Track::DrumNode& node : nodes) {
        if (!readSigned(1, node.line)) {
            return false;
        }
    }
    for (Track::DrumNode& node : nodes) {
        if (!readUnsigned(1, node.headType)) {
            return false;
        }
    }
    for (Track::DrumNode& node : nodes) {
        if (!readUnsigned(1, node.pitch)) {
            return false;
        }
    }
    for (Track::DrumNode& node : nodes) {
        if (!readUnsigned(1, node.voice)) {
            return false;
        }
    }
    for (const Track::DrumNode& node : nodes) {
        track->addDrum(node);
    }
    _handle = nullptr;
    return true;
}

bool PageGroupParse::parse()
{
    if (_pages.isEmpty()) {
        return false;
    }
    // Parsing stops at the first page that fails; the pages before it, and the failed one, remain
    // in the song.
    for (SizeChunk* chunk : qAsConst(_pages)) {
        Page* page = new Page;
        _ove->addPage(page);
        if (!parsePage(chunk, page)) {
            return false;
        }
    }
    return true;
}

bool PageGroupParse::parsePage(SizeChunk* chunk, Page* page)
{
    ChunkCursor cursor(chunk);
    _handle = &cursor.handle;
    int value = 0;
    // Reads one unsigned field of the given size and passes it to the setter. The bool result lets
    // the calls be chained with &&, which stops at the first failure.
    auto read = [&](int size, void (Page::*setter)(int)) {
        if (!readUnsigned(size, value)) {
            return false;
        }
        (page->*setter)(value);
        return true;
    };
    // The chain mirrors the page layout, since && evaluates from left to right. Reordering the
    // calls would change which bytes each property gets.
    const bool ok = read(2, &Page::setBeginLine) && read(2, &Page::setLineCount) && jump(4)
                    && read(2, &Page::setStaffInterval) && read(2, &Page::setLineInterval)
                    && read(2, &Page::setStaffInlineInterval) && read(2, &Page::setLineBarCount)
                    && read(2, &Page::setPageLineCount) && read(4, &Page::setLeftMargin) && read(4, &Page::setTopMargin)
                    && read(4, &Page::setRightMargin) && read(4, &Page::setBottomMargin)
                    && read(4, &Page::setPageWidth) && read(4, &Page::setPageHeight);
    // Collecting the outcome in ok lets success and failure both pass here, where the pointer to
    // the local cursor is cleared before the cursor goes out of scope.
    _handle = nullptr;
    return ok;
}

bool LineGroupParse::parse()
{
    // This test must come first, because the number of lines is the divisor below.
    if (_lines.isEmpty()) {
        return false;
    }
    if (_staffs.size() % _lines.size() != 0) {
        return false;
    }
    const int count = _staffs.size() / _lines.size();
    for (int j = 0; j < _lines.size(); ++j) {
        Line* line = new Line;
        _ove->addLine(line);
        if (!parseLine(_lines.at(j), line)) {
            return false;
        }
        for (int k = j * count; k < j * count + count; ++k) {
            Staff* staff = new Staff;
            line->addStaff(staff);
            if (!parseStaff(_staffs.at(k), staff)) {
                return false;
            }
        }
    }
    return true;
}

bool LineGroupParse::parseLine(SizeChunk* chunk, Line* line)
{
    ChunkCursor cursor(chunk);
    _handle = &cursor.handle;
    int value = 0;
    bool ok = jump(2) && readUnsigned(2, value);
    if (ok) {
        line->setBeginBar(static_cast<unsigned int>(value));
        ok = readUnsigned(2, value);
    }
    if (ok) {
        line->setBarCount(static_cast<unsigned int>(value));
        ok = jump(6) && readSigned(2, value);
    }
    if (ok) {
        line->setYOffset(value);
        ok = readSigned(2, value);
    }
    if (ok) {
        line->setLeftXOffset(value);
        ok = readSigned(2, value);
    }
    if (ok) {
        line->setRightXOffset(value);
        // A failure of this last skip fails the line even though its fields are already stored.
        ok = jump(4);
    }
    _handle = nullptr;
    return ok;
}

bool LineGroupParse::parseStaff(SizeChunk* chunk, Staff* staff)
{
    ChunkCursor cursor(chunk);
    _handle = &cursor.handle;
    int value = 0;
    bool flag = false;
    bool ok = jump(7) && readUnsigned(1, value);
    if (ok) {
        staff->setClefType(value);
        ok = readUnsigned(1, value);
    }
    if (ok) {
        // The file's own key code is converted before it is stored, so the staff never holds the
        // raw byte.
        staff->setKeyType(oveKeyToKey(value));
        ok = jump(2) && readBool(flag);
    }
    if (ok) {
        staff->setVisible(flag);
        ok = jump(12) && readSigned(2, value);
    }
    if (ok) {
        staff->setYOffset(value);
        // Version 4 has 8 more to skip before the group type than the older layout.
        ok = jump(_ove->getIsVersion4() ? 26 : 18) && readUnsigned(1, value);
    }
    if (ok) {
        // Values other than 1 and 2 mean that no group starts here.
        staff->setGroupType(value == 1 ? GroupType::Brace : value == 2 ? GroupType::Bracket : GroupType::None);
        ok = readUnsigned(1, value);
    }
    if (ok) {
        staff->setGroupStaffCount(value);
    }
    _handle = nullptr;
    return ok;
}

unsigned int StaffCountGetter::getStaffCount(SizeChunk* chunk)
{
    ChunkCursor cursor(chunk);
    _handle = &cursor.handle;
    unsigned int count = 0;
    if (!jump(6) || !readUnsigned(2, count)) {
        // Failure is reported as 0, so a caller cannot tell it from a stored count of 0.
        count = 0;
    }
    _handle = nullptr;
    return count;
}

TitleChunkParse::TitleChunkParse(OveSong* ove)
    : BasicParse(ove), _titleType(0x00000001), _annotateType(0x00010000), _writerType(0x00020002),
      _copyrightType(0x00030001), _headerType(0x00040000), _footerType(0x00050002)
{
}

// Empty texts are dropped, so a title chunk with one of its four slots filled adds a single entry
// to the song.
void TitleChunkParse::addToOve(const QString& str, unsigned int titleType)
{
    if (str.isEmpty()) {
        return;
    }
    if (titleType == _titleType) {
        _ove->addTitle(str);
    } else if (titleType == _annotateType) {
        _ove->addAnnotate(str);
    } else if (titleType == _writerType) {
        _ove->addWriter(str);
    } else if (titleType == _copyrightType) {
        _ove->addCopyright(str);
    } else if (titleType == _headerType) {
        _ove->addHeader(str);
    } else if (titleType == _footerType) {
        _ove->addFooter(str);
    }
}

bool TitleChunkParse::parse()
{
    if (!_chunk) {
        return false;
    }
    ChunkCursor cursor(_chunk);
    _handle = &cursor.handle;
    bool ok = true;
    unsigned int titleType = 0;
    if (!readUnsigned(4, titleType)) {
        ok = false;
    } else if (titleType == _titleType || titleType == _annotateType || titleType == _writerType
               || titleType == _copyrightType) {
        ok = jump(4);
        for (int i = 0; i < 4 && ok; ++i) {
            // The gap lies between slots, not before the first, so it is skipped three times for
            // four slots.
            if (i > 0) {
                ok = jump(6);
            }
            int length = 0;
            QString text;
            ok = ok && readUnsigned(2, length) && readText(length, text);
            // Each text is added at once, so if the third slot fails the first two remain in the
            // song.
            if (ok) {
                addToOve(text, titleType);
            }
        }
    } else if (titleType == _headerType || titleType == _footerType) {
        int length = 0;
        QString text;
        ok = jump(10) && readUnsigned(2, length) && readText(length, text);
        if (ok) {
            addToOve(text, titleType);
            ok = jump(6);
        }
    } else {
        ok = false;
    }
    _handle = nullptr;
    return ok;
}

bool LyricChunkParse::parse()
{
    if (!_chunk) {
        return false;
    }
    ChunkCursor cursor(_chunk);
    _handle = &cursor.handle;
    unsigned int count = 0;
    bool ok = jump(4) && readUnsigned(2, count);
    for (unsigned int i = 0; i < count && ok; ++i) {
        LyricInfo info;
        int unused = 0;
        ok = readUnsigned(2, unused) && jump(2) && readUnsigned(1, info.voice) && readUnsigned(1, info.verse)
             && readUnsigned(1, info.track) && jump(1) && readUnsigned(2, info.measure)
             && readUnsigned(2, info.wordCount) && readUnsigned(2, info.lyricSize) && jump(6)
             && readText(32, info.name);
        // Text, font data and the per-word entries are present only when the lyric size is above
        // zero. An empty record ends after the name, and reading further would run into the next
        // record.
        if (ok && info.lyricSize > 0) {
            ok = readText(info.lyricSize, info.lyric) && jump(4) && readUnsigned(2, info.font) && jump(1)
                 && readUnsigned(1, info.fontSize) && readUnsigned(1, info.fontStyle) && jump(1);
            // The entries are not used, but they must be skipped to reach the next record: 3 words
            // take 24.
            for (int w = 0; w < info.wordCount && ok; ++w) {
                ok = jump(8);
            }
        }
        if (ok) {
            // Records are applied one by one, so those before a damaged record keep their effect.
            processLyricInfo(info);
        }
    }
    _handle = nullptr;
    return ok;
}

// Spreads the words of one record over the existing Lyric objects, starting at its measure and
// running on through later ones. The index persists across measures, so a verse simply continues
// in the next bar.
void LyricChunkParse::processLyricInfo(const LyricInfo& info)
{
    // Skipping empty parts keeps a double space from using up a word position.
    const QStringList words = info.lyric.split(' ', Qt::SkipEmptyParts);
    // A record without words or with a start measure out of range is ignored without failing the
    // chunk.
    if (words.isEmpty() || info.measure >= _ove->getTrackBarCount()) {
        return;
    }
    int index = 0;
    for (int m = info.measure; m < _ove->getMeasureCount(); ++m) {
        MeasureData* measureData = _ove->getMeasureData(info.track, m);
        // Without data for this track and measure the remaining words are dropped.
        if (!measureData) {
            return;
        }
        const QList<NoteContainer*> containers = measureData->getNoteContainers();
        const QList<MusicData*> lyrics = measureData->getMusicDatas(MusicDataType::Lyric);
        for (int i = 0; i < containers.size() && index < words.size(); ++i) {
            NoteContainer* container = containers.at(i);
            if (container->getIsRest()) {
                continue;
            }
            for (MusicData* data : lyrics) {
                Lyric* lyric = static_cast<Lyric*>(data);
                // A word goes to a lyric that starts at the note's offset and matches the record's
                // voice and verse. A note without such a lyric uses no word: with notes at 0, 100
                // and 200 and lyrics at 0 and 200, the text "A B" puts A at 0 and B at 200.
                if (lyric->start()->getOffset() != container->start()->getOffset()
                    || static_cast<int>(container->getVoice()) != info.voice || lyric->getVerse() != info.verse) {
                    continue;
                }
                // Several lyrics can match one note and each advances the index, so the bound has
                // to be tested again inside this loop.
                if (index < words.size()) {
                    const QString word = words.at(index).trimmed();
                    if (!word.isEmpty()) {
                        lyric->setLyric(word);
                        lyric->setVoice(static_cast<unsigned int>(info.voice));
                    }
                }
                // The position advances for every matching lyric, even when trimming left nothing
                // to store.
                ++index;
            }
        }
        if (index >= words.size()) {
            return;
        }
    }
}

}  // namespace OVE
