/*
 * Keeps the parsed song in memory as passive objects: a reader fills them through setters and add
 * methods, and a converter then asks for them by index. OveSong is the root and holds tracks,
 * pages, lines and measures in separate lists, so these refer to each other by number and not by
 * pointer. Content is reached by track and bar, or by part, staff and bar, through MeasureData.
 * Values are stored without range checks, and lists hold raw pointers, which is why the classes
 * that keep such pointers can't be copied.
 */
#ifndef CV_OVESONG_H
#define CV_OVESONG_H

// The song model an Overture file is read into before it becomes a score:
// the song with its tracks, pages, lines (systems) and their staves, the
// bars and the content of every track in every bar.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "ovedata.h"
#include "oveelements.h"
#include "ovemidi.h"

// Only a pointer to the codec is kept here, so a forward declaration is enough and includers don't
// pull in Qt's codec header.
class QTextCodec;

namespace OVE {

// Settings of one voice, held by pointer in a Track. No setter checks its value, so a reader of
// these fields has to cope with whatever number was stored.
class Voice
{
public:
    void setChannel(int channel) { _channel = channel; }
    int getChannel() const { return _channel; }
    void setVolume(int volume) { _volume = volume; }
    int getVolume() const { return _volume; }
    void setPitchShift(int shift) { _pitchShift = shift; }
    int getPitchShift() const { return _pitchShift; }
    void setPan(int pan) { _pan = pan; }
    int getPan() const { return _pan; }
    void setPatch(int patch) { _patch = patch; }
    int getPatch() const { return _patch; }
    void setStemType(int type) { _stemType = type; }
    int getStemType() const { return _stemType; }
    // The marker of a value the file leaves unset.
    static int getDefaultPatch() { return -1; }
    // Equals the initial value of the volume field, so a voice whose volume was never set compares
    // equal to it. Test for it before using the volume as a level.
    static int getDefaultVolume() { return -1; }

private:
    int _channel = 0;
    int _volume = -1;
    int _pitchShift = 0;
    int _pan = 0;
    // Starts at 0, so the unset marker -1 is found here only after setPatch() stored it.
    int _patch = 0;
    int _stemType = 0;
};

// One staff of the score, as the file's track record gives it.
class Track
{
public:
    // A plain value that addDrum() copies into the track's list; changing the caller's node
    // afterwards has no effect on the track.
    struct DrumNode {
        int line = 0;
        int headType = 0;
        int pitch = 0;
        int voice = 0;
    };

    Track();
    // A copied track would hold the same Voice pointers as its source, leaving two objects
    // responsible for one set of voices.
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;
    ~Track();

    void setName(const QString& name) { _name = name; }
    QString getName() const { return _name; }
    void setBriefName(const QString& name) { _briefName = name; }
    QString getBriefName() const { return _briefName; }
    void setPatch(unsigned int patch) { _patch = patch; }
    unsigned int getPatch() const { return _patch; }
    void setChannel(int channel) { _channel = channel; }
    int getChannel() const { return _channel; }
    void setTranspose(int transpose) { _transpose = transpose; }
    int getTranspose() const { return _transpose; }
    void setShowTranspose(bool show) { _showTranspose = show; }
    bool getShowTranspose() const { return _showTranspose; }
    void setNoteShift(int shift) { _noteShift = shift; }
    int getNoteShift() const { return _noteShift; }
    // Takes the number as the file gives it and keeps the low eight bits: 258 is stored as 2, and
    // -1 as 255. The getter casts the byte back unchecked, so a switch over the clef needs a
    // default branch. The transpose clef follows the same rule.
    void setStartClef(int clef) { _startClef = static_cast<unsigned char>(clef); }
    ClefType getStartClef() const { return static_cast<ClefType>(_startClef); }
    void setTransposeClef(int clef) { _transposeClef = static_cast<unsigned char>(clef); }
    ClefType getTansposeClef() const { return static_cast<ClefType>(_transposeClef); }
    void setDisplayPercent(unsigned int percent) { _displayPercent = percent; }
    unsigned int getDisplayPercent() const { return _displayPercent; }
    void setStartKey(int key) { _startKey = key; }
    int getStartKey() const { return _startKey; }
    // Independent of addVoice(): neither call adjusts the other, so the count may differ from the
    // size of getVoices().
    void setVoiceCount(int count) { _voiceCount = count; }
    int getVoiceCount() const { return _voiceCount; }
    void addVoice(Voice* voice) { _voices.append(voice); }
    // The list comes back by value, so appending to the result leaves the track as it was. The
    // pointers in it still lead to the track's own voices, and changes made through them are seen
    // by everyone.
    QList<Voice*> getVoices() const { return _voices; }
    void setShowName(bool show) { _showName = show; }
    bool getShowName() const { return _showName; }
    void setShowBriefName(bool show) { _showBriefName = show; }
    bool getShowBriefName() const { return _showBriefName; }
    void setShowKeyEachLine(bool show) { _showKeyEachLine = show; }
    bool getShowKeyEachLine() const { return _showKeyEachLine; }
    void setShowLegerLine(bool show) { _showLegerLine = show; }
    bool getShowLegerLine() const { return _showLegerLine; }
    void setShowClef(bool show) { _showClef = show; }
    bool getShowClef() const { return _showClef; }
    void setShowTimeSignature(bool show) { _showTimeSignature = show; }
    bool getShowTimeSignature() const { return _showTimeSignature; }
    void setShowKeySignature(bool show) { _showKeySignature = show; }
    bool getShowKeySignature() const { return _showKeySignature; }
    void setShowBarline(bool show) { _showBarline = show; }
    bool getShowBarline() const { return _showBarline; }
    void setShowClefEachLine(bool show) { _showClefEachLine = show; }
    bool getShowClefEachLine() const { return _showClefEachLine; }
    void setFillWithRest(bool fill) { _fillWithRest = fill; }
    bool getFillWithRest() const { return _fillWithRest; }
    void setFlatTail(bool flat) { _flatTail = flat; }
    bool getFlatTail() const { return _flatTail; }
    void setMute(bool mute) { _mute = mute; }
    bool getMute() const { return _mute; }
    void setSolo(bool solo) { _solo = solo; }
    bool getSolo() const { return _solo; }
    void addDrum(const DrumNode& node) { _drumKit.append(node); }
    QList<DrumNode> getDrumKit() const { return _drumKit; }
    void setPart(int part) { _part = part; }
    int getPart() const { return _part; }

    void clear();

private:
    QString _name;
    QString _briefName;
    unsigned int _patch = 0;
    int _channel = 0;
    int _transpose = 0;
    bool _showTranspose = false;
    int _noteShift = 0;
    unsigned char _startClef = 0;
    unsigned char _transposeClef = 0;
    unsigned int _displayPercent = 100;
    int _startKey = 0;
    // A new track reports 8 voices while its list is still empty, so don't use this number as a
    // bound when indexing getVoices().
    int _voiceCount = 8;
    QList<Voice*> _voices;
    bool _showName = true;
    bool _showBriefName = false;
    bool _showKeyEachLine = false;
    bool _showLegerLine = true;
    bool _showClef = true;
    bool _showTimeSignature = true;
    bool _showKeySignature = true;
    bool _showBarline = true;
    bool _showClefEachLine = false;
    bool _fillWithRest = true;
    bool _flatTail = false;
    bool _mute = false;
    bool _solo = false;
    QList<DrumNode> _drumKit;
    int _part = 0;
};

// Describes a page in numbers alone: a run of lines given by its first line and a count, plus
// spacing, margins and size. It holds no pointer to the Line objects, which stay in the song's
// list, so a Page can be copied freely.
class Page
{
public:
    void setBeginLine(int line) { _beginLine = line; }
    int getBeginLine() const { return _beginLine; }
    void setLineCount(int count) { _lineCount = count; }
    int getLineCount() const { return _lineCount; }
    void setLineInterval(int interval) { _lineInterval = interval; }
    int getLineInterval() const { return _lineInterval; }
    void setStaffInterval(int interval) { _staffInterval = interval; }
    int getStaffInterval() const { return _staffInterval; }
    void setStaffInlineInterval(int interval) { _staffInlineInterval = interval; }
    int getStaffInlineInterval() const { return _staffInlineInterval; }
    void setLineBarCount(int count) { _lineBarCount = count; }
    int getLineBarCount() const { return _lineBarCount; }
    void setPageLineCount(int count) { _pageLineCount = count; }
    int getPageLineCount() const { return _pageLineCount; }
    void setLeftMargin(int margin) { _leftMargin = margin; }
    int getLeftMargin() const { return _leftMargin; }
    void setTopMargin(int margin) { _topMargin = margin; }
    int getTopMargin() const { return _topMargin; }
    void setRightMargin(int margin) { _rightMargin = margin; }
    int getRightMargin() const { return _rightMargin; }
    void setBottomMargin(int margin) { _bottomMargin = margin; }
    int getBottomMargin() const { return _bottomMargin; }
    void setPageWidth(int width) { _pageWidth = width; }
    int getPageWidth() const { return _pageWidth; }
    void setPageHeight(int height) { _pageHeight = height; }
    int getPageHeight() const { return _pageHeight; }

private:
    int _beginLine = 0;
    // A page that was given no lines covers none, so a loop over its line range does nothing.
    int _lineCount = 0;
    int _lineInterval = 9;
    int _staffInterval = 7;
    int _staffInlineInterval = 6;
    int _lineBarCount = 4;
    int _pageLineCount = 5;
    int _leftMargin = 168;
    int _topMargin = 168;
    int _rightMargin = 168;
    int _bottomMargin = 168;
    // With the default side margins of 168, this width leaves 2880 - 168 - 168 = 2544 for the
    // music; the default height leaves 3728 - 168 - 168 = 3392 in the same way.
    int _pageWidth = 2880;
    int _pageHeight = 3728;
};

// Fits in one byte because Staff keeps it as an unsigned char. None must stay 0, as that is the
// value a new Staff starts with.
enum class GroupType : unsigned char { None = 0, Brace, Bracket };

// One staff of one system.
class Staff : public OffsetElement
{
public:
    // Overrides the destructor of OffsetElement, so deleting a staff through a pointer to that
    // base runs this one.
    ~Staff() override = default;
    void setClefType(int clef) { _clefType = static_cast<unsigned char>(clef); }
    ClefType getClefType() const { return static_cast<ClefType>(_clefType); }
    void setKeyType(int key) { _keyType = key; }
    int getKeyType() const { return _keyType; }
    void setVisible(bool visible) { _visible = visible; }
    bool getVisible() const { return _visible; }
    // Takes the enum, unlike setClefType() with its plain int, so code that reads numbers from a
    // file has to choose an enumerator before calling it.
    void setGroupType(GroupType type) { _groupType = static_cast<unsigned char>(type); }
    GroupType getGroupType() const { return static_cast<GroupType>(_groupType); }
    void setGroupStaffCount(int count) { _groupStaffCount = count; }
    int getGroupStaffCount() const { return _groupStaffCount; }

private:
    unsigned char _clefType = 0;
    int _keyType = 0;
    bool _visible = true;
    unsigned char _groupType = 0;
    int _groupStaffCount = 0;
};

// One system.
class Line
{
public:
    Line() = default;
    // The staves are held by raw pointer and the class has its own destructor; a copy would share
    // the pointers with the original.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line();
    // The order of the calls sets the index that getStaff() uses, so staves have to be added in
    // the order they are to be found.
    void addStaff(Staff* staff) { _staffs.append(staff); }
    int getStaffCount() const { return _staffs.size(); }
    // An index outside the list gives nullptr and not a failure: with two staves, -1 and 2 both
    // do. Callers have to test the result before using it.
    Staff* getStaff(int i) const { return i >= 0 && i < _staffs.size() ? _staffs.at(i) : nullptr; }
    // Both bar values are unsigned. Subtracting from them can wrap, for example a count of 0 less
    // 1 becomes a huge number, so add to the other side of a comparison or convert to int first.
    void setBeginBar(unsigned int bar) { _beginBar = bar; }
    unsigned int getBeginBar() const { return _beginBar; }
    void setBarCount(unsigned int count) { _barCount = count; }
    unsigned int getBarCount() const { return _barCount; }
    void setYOffset(int offset) { _yOffset = offset; }
    int getYOffset() const { return _yOffset; }
    void setLeftXOffset(int offset) { _leftXOffset = offset; }
    int getLeftXOffset() const { return _leftXOffset; }
    void setRightXOffset(int offset) { _rightXOffset = offset; }
    int getRightXOffset() const { return _rightXOffset; }

private:
    QList<Staff*> _staffs;
    unsigned int _beginBar = 0;
    unsigned int _barCount = 0;
    int _yOffset = 0;
    int _leftXOffset = 0;
    int _rightXOffset = 0;
};

// 4 is kept as read and has no bar line of its own.
enum class BarLineType : unsigned char { Default = 0, Double, RepeatLeft, RepeatRight, Dashed = 5 };

// One bar, shared by all tracks.
class Measure : public LengthElement
{
public:
    // There is no default constructor, so a bar can't be made without its index, and explicit
    // keeps a bare int from turning into a Measure by accident.
    explicit Measure(int index);
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    ~Measure() override;

    BarNumber* getBarNumber() const { return _barNumber; }
    // The bar number and the time signature have no setters here; a reader fills the returned
    // objects in place. The pointers stay the property of the Measure and must not be deleted by
    // the caller.
    TimeSignature* getTime() const { return _time; }
    // Stored as a raw byte, so the value 4 survives and comes back as a BarLineType that matches
    // no enumerator. Code that switches on either bar line needs a default branch.
    void setLeftBarline(int type) { _leftBarline = static_cast<unsigned char>(type); }
    BarLineType getLeftBarline() const { return static_cast<BarLineType>(_leftBarline); }
    void setRightBarline(int type) { _rightBarline = static_cast<unsigned char>(type); }
    BarLineType getRightBarline() const { return static_cast<BarLineType>(_rightBarline); }
    void setBackwardRepeatCount(int count) { _backwardRepeatCount = count; }
    int getBackwardRepeatCount() const { return _backwardRepeatCount; }
    void setTypeTempo(double tempo) { _typeTempo = tempo; }
    double getTypeTempo() const { return _typeTempo; }
    void setIsPickup(bool pickup) { _isPickup = pickup; }
    bool getIsPickup() const { return _isPickup; }
    void setIsMultiMeasureRest(bool rest) { _isMultiMeasureRest = rest; }
    bool getIsMultiMeasureRest() const { return _isMultiMeasureRest; }
    void setMultiMeasureRestCount(int count) { _multiMeasureRestCount = count; }
    int getMultiMeasureRestCount() const { return _multiMeasureRestCount; }

    void clear();

private:
    // This pointer and the next have no initial value in the class, so the constructor has to set
    // both before a getter can be called.
    BarNumber* _barNumber;
    TimeSignature* _time;
    unsigned char _leftBarline = 0;
    unsigned char _rightBarline = 0;
    int _backwardRepeatCount = 1;
    double _typeTempo = 96.0;
    bool _isPickup = false;
    bool _isMultiMeasureRest = false;
    int _multiMeasureRestCount = 0;
};

// The content of one track in one bar.
class MeasureData
{
public:
    // Selects entries by the flag that addCrossMeasureElement() stores with them: the bar where an
    // element starts, the bar where it stops, or both. Asking for Start takes up a spanning
    // element once, in its first bar.
    enum class PairType : unsigned char { Start = 0, Stop, All };

    MeasureData();
    MeasureData(const MeasureData&) = delete;
    MeasureData& operator=(const MeasureData&) = delete;
    ~MeasureData();

    // Like the parts of a Measure, the key and the clef are changed through the returned pointer
    // and can't be replaced.
    Key* getKey() const { return _key; }
    Clef* getClef() const { return _clef; }
    void addNoteContainer(NoteContainer* container) { _noteContainers.append(container); }
    QList<NoteContainer*> getNoteContainers() const { return _noteContainers; }
    void addMusicData(MusicData* data) { _musicDatas.append(data); }
    // Elements of that type; None gives all.
    QList<MusicData*> getMusicDatas(MusicDataType type) const;
    // Owned where start is true: the element starts in this bar.
    void addCrossMeasureElement(MusicData* data, bool start) { _crossMeasureElements.append(qMakePair(data, start)); }
    // Filters on two things at once, the kind of element and the side on which it touches this
    // bar, so an element that runs over several bars is not mixed with those of getMusicDatas().
    QList<MusicData*> getCrossMeasureElements(MusicDataType type, PairType pairType) const;
    void addMidiData(MidiData* data) { _midiDatas.append(data); }
    // Events of that type; None gives all.
    QList<MidiData*> getMidiDatas(MidiType type) const;

private:
    Key* _key;
    Clef* _clef;
    QList<MusicData*> _musicDatas;
    QList<NoteContainer*> _noteContainers;
    // The flag has to travel with the pointer because one element can be listed in its first and
    // in its last bar. Ownership follows the flag, so such an element is deleted once and not
    // twice.
    QList<QPair<MusicData*, bool>> _crossMeasureElements;
    QList<MidiData*> _midiDatas;
};

// Appends value unless the list holds it.
void addToList(QList<int>& list, int value);

// Root of the model and the single place where the numbers used by pages, lines and tracks are
// turned into objects.
class OveSong
{
public:
    // 0, 1 or 2 as the file gives it
    enum class PlayStyle : unsigned char {};

    OveSong();
    OveSong(const OveSong&) = delete;
    OveSong& operator=(const OveSong&) = delete;
    ~OveSong();

    void setIsVersion4(bool version4) { _isVersion4 = version4; }
    bool getIsVersion4() const { return _isVersion4; }
    // Ticks that the file counts for one quarter note. The converter needs this value to turn
    // offsets inside a bar into ticks, so it has to be set before conversion starts.
    void setQuarter(int quarter) { _quarter = quarter; }
    int getQuarter() const { return _quarter; }
    void setShowPageMargin(bool show) { _showPageMargin = show; }
    bool getShowPageMargin() const { return _showPageMargin; }
    void setShowTransposeTrack(bool show) { _showTransposeTrack = show; }
    bool getShowTransposeTrack() const { return _showTransposeTrack; }
    void setShowLineBreak(bool show) { _showLineBreak = show; }
    bool getShowLineBreak() const { return _showLineBreak; }
    void setShowRuler(bool show) { _showRuler = show; }
    bool getShowRuler() const { return _showRuler; }
    void setShowColor(bool show) { _showColor = show; }
    bool getShowColor() const { return _showColor; }
    void setPlayRepeat(bool play) { _playRepeat = play; }
    bool getPlayRepeat() const { return _playRepeat; }
    // PlayStyle has no named enumerators; the enum only keeps the byte from being mixed up with
    // other integers. Compare it by casting to a number.
    void setPlayStyle(int style) { _playStyle = static_cast<unsigned char>(style); }
    PlayStyle getPlayStyle() const { return static_cast<PlayStyle>(_playStyle); }

    // Each call adds one more entry, so a file with several titles keeps them in the order read.
    // The other text lists below work the same way.
    void addTitle(const QString& text) { _titles.append(text); }
    QList<QString> getTitles() const { return _titles; }
    void addAnnotate(const QString& text) { _annotates.append(text); }
    QList<QString> getAnnotates() const { return _annotates; }
    void addWriter(const QString& text) { _writers.append(text); }
    QList<QString> getWriters() const { return _writers; }
    void addCopyright(const QString& text) { _copyrights.append(text); }
    QList<QString> getCopyrights() const { return _copyrights; }
    void addHeader(const QString& text) { _headers.append(text); }
    QList<QString> getHeaders() const { return _headers; }
    void addFooter(const QString& text) { _footers.append(text); }
    QList<QString> getFooters() const { return _footers; }

    void addTrack(Track* track) { _tracks.append(track); }
    int getTrackCount() const { return _tracks.size(); }
    QList<Track*> getTracks() const { return _tracks; }
    Track* getTrack(int part, int staff) const;

    void addPage(Page* page) { _pages.append(page); }
    // Out of range gives nullptr, as in getLine() and getMeasure(), so a caller can probe a number
    // from the file without checking it against the count first.
    Page* getPage(int i) const { return i >= 0 && i < _pages.size() ? _pages.at(i) : nullptr; }
    int getPageCount() const { return _pages.size(); }

    void addLine(Line* line) { _lines.append(line); }
    Line* getLine(int i) const { return i >= 0 && i < _lines.size() ? _lines.at(i) : nullptr; }
    int getLineCount() const { return _lines.size(); }

    void addMeasure(Measure* measure) { _measures.append(measure); }
    Measure* getMeasure(int i) const { return i >= 0 && i < _measures.size() ? _measures.at(i) : nullptr; }
    int getMeasureCount() const { return _measures.size(); }

    // An entry carries neither its track nor its bar. Its position in this one flat list is all
    // that ties it to them, so the order of the calls matters, and leaving out an empty bar would
    // shift those that follow.
    void addMeasureData(MeasureData* data) { _measureDatas.append(data); }
    MeasureData* getMeasureData(int track, int bar) const;
    // The same content addressed by a part and a staff counted from 0 inside it, where the
    // overload above takes the track's index in the whole song.
    MeasureData* getMeasureData(int part, int staff, int bar) const;
    int getMeasureDataCount() const { return _measureDatas.size(); }

    void setTrackBarCount(int count) { _trackBarCount = count; }
    int getTrackBarCount() const { return _trackBarCount; }
    // Measure data per track; 0 without tracks.
    int getPartBarCount() const;

    void setPartStaffCounts(const QList<int>& counts) { _partStaffCounts.append(counts); }
    int getPartCount() const { return _partStaffCounts.size(); }
    int getStaffCount(int part) const;
    // The track of a staff of a part; the track count when there is none.
    int partStaffToTrack(int part, int staff) const;
    // The reverse of partStaffToTrack(): it splits a track index into the part and the staff
    // within that part.
    QPair<int, int> trackToPartStaff(int track) const;

    // Call this before asking getCodecString() for a text; strings that were decoded earlier are
    // already QStrings and don't change with the codec.
    void setTextCodecName(const QString& name);
    // A text of the file, decoded and trimmed.
    QString getCodecString(const QByteArray& text) const;

    void clear();

private:
    bool _isVersion4 = true;
    int _quarter = 480;
    bool _showPageMargin = false;
    bool _showTransposeTrack = false;
    bool _showLineBreak = false;
    bool _showRuler = false;
    bool _showColor = true;
    bool _playRepeat = true;
    unsigned char _playStyle = 0;
    QList<QString> _titles;
    QList<QString> _annotates;
    QList<QString> _writers;
    QList<QString> _copyrights;
    QList<QString> _headers;
    QList<QString> _footers;
    QList<Track*> _tracks;
    QList<Page*> _pages;
    QList<Line*> _lines;
    QList<Measure*> _measures;
    QList<MeasureData*> _measureDatas;
    int _trackBarCount = 0;
    // One staff count for each part, in track order. With 1, 2, 1 there are three parts and four
    // tracks; part 1 covers tracks 1 and 2, so its staff 1 is track 2, all counted from 0.
    QList<int> _partStaffCounts;
    // Null until a codec has been chosen. QTextCodec objects found through Qt belong to Qt, so
    // this pointer is not one to delete.
    QTextCodec* _textCodec = nullptr;
};

}  // namespace OVE

#endif
