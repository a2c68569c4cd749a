/*
 * Presents MIDI import choices as a table with a row for each track and, from two tracks up, a top
 * row for all of them. reset() copies the operations into _trackOpers and builds column objects
 * that read and write that copy by reference. data(), setData() and flags() turn a row into a
 * track index, where -1 means the top row, and then ask the column for its value, its visibility
 * and whether it can be edited. The QVariant type of the value decides how a cell appears: Bool as
 * a check box, String as text.
 */
#include "tracksmodel.h"

#include <QCoreApplication>

#include "instruments/instrumenttemplate.h"
#include "midicharset.h"
#include "midiclef.h"
#include "midioperationsdata.h"

namespace Cv {

namespace {

const char* const operationsContext = "MIDI import operations";
const char* const tracksModelContext = "MIDI import: tracks model";

QString operationsText(const char* text)
{
    return QCoreApplication::translate(operationsContext, text);
}

// Bytes of the file decoded with the charset chosen for the file.
QString decodeForMidiFile(const QString& midiFile, const QByteArray& bytes)
{
    // The saver is a named local so that it lives until the conversion on the next line has
    // returned; an unnamed temporary would be gone before it.
    MidiOperations::CurrentFileSaver current(midiImportOperations, midiFile);
    return MidiCharset::convertToCharset(bytes);
}

// The text at a position of a list, empty outside it.
QString textAt(const QStringList& texts, int pos)
{
    return pos >= 0 && pos < texts.size() ? texts[pos] : QString();
}

// Takes the first name that is there: the track name, then the first long name, then the id. A
// null template gives "-", the same text the instrument column shows when no candidate can be
// found.
QString instrumentName(const InstrumentTemplate* templ)
{
    if (!templ) {
        return "-";
    }
    if (!templ->trackName.isEmpty()) {
        return templ->trackName;
    }
    if (!templ->longNames.isEmpty()) {
        return templ->longNames.first().name;
    }
    return templ->id;
}

// The candidate chosen for a track; a choice outside the list, as after the
// instrument list was read again, falls back to the default as the import does.
const InstrumentTemplate* chosenCandidate(const MidiOperations::Opers& opers, int trackIndex, bool* inList)
{
    const auto& list = opers.cvInstrList.value(trackIndex);
    int index = opers.cvInstrIndex.value(trackIndex);
    if (index < 0 || index >= list.size()) {
        // The default is checked against the list again, because it can lie outside too, as it
        // must with an empty list. Then inList is false and the result null; a null result with
        // inList true means that the list itself holds a null entry.
        index = opers.cvInstrIndex.defaultValue();
    }
    *inList = index >= 0 && index < list.size();
    return *inList ? list[index] : nullptr;
}

}  // namespace

TracksModel::TracksModel() = default;

TracksModel::~TracksModel() = default;

// Rebuilds the table for a file. The staff name and instrument columns are made only if some track
// has something to show, the lyrics column only with a list of lyrics, and others depend on the
// flags, so a column's number differs from file to file. The column classes are local to this
// method and cannot use its parameters, which is why some take the file name, the lyrics or the
// track count through their constructors.
void TracksModel::reset(const MidiOperations::Opers& opers, const QList<QByteArray>& lyricList, int trackCount,
                        const QString& midiFile, bool hasHumanBeats, bool hasTempoText, bool hasChordNames)
{
    using namespace MidiOperations;

    // The changes to the columns and the track count stay between beginResetModel() and
    // endResetModel(), so that views drop their old indexes. The early return for zero tracks has
    // to close the pair too.
    beginResetModel();
    _trackOpers = opers;
    deleteColumns();
    _trackCount = trackCount;
    _frozenColCount = 0;
    _midiFile = midiFile;
    // True after a reset or a clear; an edit through setData() or a call of updateCharset() turns
    // it false.
    _isAllApplied = true;
    if (trackCount == 0) {
        endResetModel();
        return;
    }

    //--- frozen columns

    class Import : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Import"); }
        QVariant value(int t) const override { return _opers.doImport.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.doImport.setValue(t, v.toBool()); }
    };
    // Each frozen column raises _frozenColCount as it is added, and they all come before the first
    // of the other columns. The count ends at 3, or at 4 if some track has a staff name.
    _columns.emplace_back(new Import(_trackOpers));
    ++_frozenColCount;

    class Channel : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Channel"); }
        // The number is turned into text because data() shows only String values; an integer would
        // leave the cell blank.
        QVariant value(int t) const override { return QString::number(_opers.channel.value(t)); }
        void setValue(const QVariant&, int) override {}
        bool isEditable(int) const override { return false; }
    };
    _columns.emplace_back(new Channel(_trackOpers));
    ++_frozenColCount;

    bool hasStaffName = false;
    // One track with a name is enough to bring in the column, so the loop stops at the first.
    for (int t = 0; t < trackCount && !hasStaffName; ++t) {
        hasStaffName = !_trackOpers.staffName.value(t).isEmpty();
    }
    if (hasStaffName) {
        class StaffName : public Column
        {
        public:
            StaffName(Opers& opers, const QString& midiFile) : Column(opers), _midiFile(midiFile) {}
            QString headerName() const override { return operationsText("Staff name"); }
            QVariant value(int t) const override
            {
                // Decoded at each call, with only the raw bytes kept, so the text follows the
                // charset in force at that moment.
                return decodeForMidiFile(_midiFile, _opers.staffName.value(t));
            }
            void setValue(const QVariant&, int) override {}
            int width() const override { return 180; }
            bool isEditable(int) const override { return false; }

        private:
            QString _midiFile;
        };
        _columns.emplace_back(new StaffName(_trackOpers, midiFile));
        ++_frozenColCount;
    }

    class MidiInstrumentName : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Sound"); }
        QVariant value(int t) const override { return _opers.midiInstrName.value(t); }
        void setValue(const QVariant&, int) override {}
        int width() const override { return 130; }
        bool isEditable(int) const override { return false; }
    };
    _columns.emplace_back(new MidiInstrumentName(_trackOpers));
    ++_frozenColCount;

    //--- the other columns

    bool hasInstruments = false;
    for (int t = 0; t < trackCount && !hasInstruments; ++t) {
        hasInstruments = !_trackOpers.cvInstrList.value(t).isEmpty();
    }
    if (hasInstruments) {
        class CvInstrument : public Column
        {
        public:
            using Column::Column;
            QString headerName() const override { return operationsText("Cantovia instrument"); }
            QVariant value(int t) const override
            {
                const auto& list = _opers.cvInstrList.value(t);
                if (list.isEmpty()) {
                    return QString("-");
                }
                bool inList = false;
                const InstrumentTemplate* templ = chosenCandidate(_opers, t, &inList);
                return inList ? instrumentName(templ) : QString("-");
            }
            // The value is a position in valueList(), which keeps the order of cvInstrList and
            // leaves no entry out, so it can be stored as it is.
            void setValue(const QVariant& v, int t) override { _opers.cvInstrIndex.setValue(t, v.toInt()); }
            QStringList valueList(int t) const override
            {
                QStringList names;
                for (const InstrumentTemplate* templ : _opers.cvInstrList.value(t)) {
                    names.append(instrumentName(templ));
                }
                return names;
            }
            int width() const override { return 220; }
            // With a single candidate there is nothing to choose, so the cell shows its name but
            // cannot be edited.
            bool isEditable(int t) const override { return _opers.cvInstrList.value(t).size() > 1; }
        };
        _columns.emplace_back(new CvInstrument(_trackOpers));
    }

    if (!lyricList.isEmpty()) {
        class Lyrics : public Column
        {
        public:
            Lyrics(Opers& opers, const QList<QByteArray>& lyricList, const QString& midiFile)
                : Column(opers), _lyricList(lyricList), _midiFile(midiFile) {}
            QString headerName() const override { return operationsText("Lyrics"); }
            QVariant value(int t) const override
            {
                const int index = _opers.lyricTrackIndex.value(t);
                if (index < 0 || index >= _lyricList.size()) {
                    return QString();
                }
                return decodeForMidiFile(_midiFile, _lyricList[index]);
            }
            // The list offered for editing starts with an empty entry, so its positions are one
            // higher than the lyric indexes. Picking entry 0 stores -1, which value() shows as an
            // empty text, and picking entry 3 stores 2, the third lyric.
            void setValue(const QVariant& v, int t) override { _opers.lyricTrackIndex.setValue(t, v.toInt() - 1); }
            QStringList valueList(int) const override
            {
                QStringList list { QString() };
                for (const QByteArray& lyric : _lyricList) {
                    list.append(decodeForMidiFile(_midiFile, lyric));
                }
                return list;
            }
            int width() const override { return 185; }

        private:
            QList<QByteArray> _lyricList;
            QString _midiFile;
        };
        _columns.emplace_back(new Lyrics(_trackOpers, lyricList, midiFile));
    }

    class QuantValueColumn : public Column
    {
    public:
        explicit QuantValueColumn(Opers& opers) : Column(opers)
        {
            // The position of a text is the number of its enum value: value() looks it up through
            // int() and setValue() casts the position back. Putting the texts in another order
            // would change what gets stored.
            _values = QStringList { operationsText("Quarter"), operationsText("Eighth"), operationsText("16th"),
                                    operationsText("32nd"), operationsText("64th"), operationsText("128th") };
        }
        QString headerName() const override { return operationsText("Max. quantization"); }
        QVariant value(int t) const override
        {
            const int v = int(_opers.quantValue.value(t));
            if (v >= _values.size()) {
                // finer grids only come from the operations file and have no entry in the list
                static const char* const finer[] = { "256th", "512th", "1024th" };
                // With six texts in the list, a value of 7 gives k = 1 and so "512th"; a value of
                // 9 gives k = 3 and an empty text.
                const int k = v - _values.size();
                return k < 3 ? operationsText(finer[k]) : QString();
            }
            return textAt(_values, v);
        }
        void setValue(const QVariant& v, int t) override { _opers.quantValue.setValue(t, MidiOperations::QuantValue(v.toInt())); }
    };
    _columns.emplace_back(new QuantValueColumn(_trackOpers));

    class VoiceCountColumn : public Column
    {
    public:
        explicit VoiceCountColumn(Opers& opers) : Column(opers) { _values = QStringList { "1", "2", "3", "4" }; }
        QString headerName() const override { return operationsText("Max. voices"); }
        // The stored number is a position and not the count itself: 0 shows as "1" and 3 as "4".
        QVariant value(int t) const override { return textAt(_values, int(_opers.maxVoiceCount.value(t))); }
        void setValue(const QVariant& v, int t) override
        {
            _opers.maxVoiceCount.setValue(t, MidiOperations::VoiceCount(v.toInt()));
        }
        // On drum tracks the cell is blank and cannot be edited.
        bool isVisible(int t) const override { return !_opers.isDrumTrack.value(t); }
    };
    _columns.emplace_back(new VoiceCountColumn(_trackOpers));

    class Tuplets : public Column
    {
    public:
        Tuplets(Opers& opers, int trackCount) : Column(opers), _trackCount(trackCount)
        {
            _values = QStringList { operationsText("2-plets"), operationsText("3-plets"), operationsText("4-plets"),
                                    operationsText("5-plets"), operationsText("7-plets"), operationsText("9-plets") };
        }
        QString headerName() const override { return operationsText("Tuplets"); }
        QVariant value(int t) const override
        {
            static const char* const digits[] = { "2", "3", "4", "5", "7", "9" };
            QStringList set;
            for (int k = 0; k < 6; ++k) {
                if (kind(k).value(t)) {
                    set.append(digits[k]);
                }
            }
            // With only search3plets and search5plets on, the cell reads "3, 5". With none on, the
            // text is empty but still a String, so the column keeps its type.
            return set.join(", ");
        }
        // Expects up to six states in the order of kind(), without the tag and the names that
        // valueList() puts between them.
        void setValue(const QVariant& v, int t) override
        {
            const QStringList states = v.toStringList();
            bool any = false;
            for (int k = 0; k < 6 && k < states.size(); ++k) {
                // An "undefined" state keeps the track's own setting, so an edit in the top row
                // over tracks that differ changes just the kinds that were given a definite state.
                if (states[k] == "undefined") {
                    continue;
                }
                const bool on = states[k] == "true";
                kind(k).setValue(t, on);
                any = any || on;
            }
            _opers.searchTuplets.setValue(t, any);
        }
        // Gives a tag and then a name and a state for each of the six kinds, 13 entries in all.
        // For the top row the tracks are compared with track 0: on, on, off gives "undefined",
        // while off in every track gives "false".
        QStringList valueList(int t) const override
        {
            QStringList list { "__MultiValue__" };
            for (int k = 0; k < 6; ++k) {
                list.append(_values[k]);
                const bool first = kind(k).value(t == -1 ? 0 : t);
                bool differs = false;
                if (t == -1) {
                    for (int j = 1; j < _trackCount && !differs; ++j) {
                        differs = kind(k).value(j) != first;
                    }
                }
                list.append(differs ? "undefined" : (first ? "true" : "false"));
            }
            return list;
        }
        int width() const override { return 140; }

    private:
        // A const method that hands out references that can be written to, so that value(),
        // valueList() and setValue() share one table. The order of the table has to match that of
        // _values and of the digits in value().
        TrackOp<bool>& kind(int k) const
        {
            TrackOp<bool>* const kinds[] = { &_opers.search2plets, &_opers.search3plets, &_opers.search4plets,
                                             &_opers.search5plets, &_opers.search7plets, &_opers.search9plets };
            return *kinds[k];
        }
        int _trackCount;
    };
    _columns.emplace_back(new Tuplets(_trackOpers, trackCount));

    if (hasHumanBeats) {
        class TimeSig : public Column
        {
        public:
            explicit TimeSig(Opers& opers) : Column(opers)
            {
                // Ten numerators come first and five denominators after them. numeratorCount marks
                // the cut, so adding or removing a numerator here means changing that number too.
                _values = QStringList { "2", "3", "4", "5", "6", "7", "9", "12", "15", "21", "2", "4", "8", "16", "32" };
            }
            QString headerName() const override { return operationsText("Time signature"); }
            QVariant value(int) const override
            {
                // The settings are positions and not the numbers themselves: numerator index 2 and
                // denominator index 1 give "4 / 4".
                return textAt(numerators(), int(_opers.timeSigNumerator.value())) + " / "
                       + textAt(denominators(), int(_opers.timeSigDenominator.value()));
            }
            void setValue(const QVariant& v, int) override
            {
                const QStringList indexes = v.toStringList();
                // The two positions come as strings, the form in which TimeSigEditor::data()
                // returns them. Any other number of entries leaves the signature as it was.
                if (indexes.size() != 2) {
                    return;
                }
                _opers.timeSigNumerator.setValue(MidiOperations::TimeSigNumerator(indexes[0].toInt()));
                _opers.timeSigDenominator.setValue(MidiOperations::TimeSigDenominator(indexes[1].toInt()));
            }
            QStringList valueList(int) const override
            {
                // This is the layout that the TimeSigEditor constructor takes apart. It finds the
                // denominators by searching for their tag, so the tag and the index after it have
                // to stay in this order.
                return QStringList { "__TimeSig__", "__Numerator__", QString::number(int(_opers.timeSigNumerator.value())) }
                       + numerators()
                       + QStringList { "__Denominator__", QString::number(int(_opers.timeSigDenominator.value())) }
                       + denominators();
            }
            // There is one time signature setting for the whole import, so value() and setValue()
            // ignore the track index. With several tracks only the top row shows it.
            bool isForAllTracksOnly() const override { return true; }

        private:
            QStringList numerators() const { return _values.mid(0, numeratorCount); }
            QStringList denominators() const { return _values.mid(numeratorCount); }
            const int numeratorCount = 10;
        };
        _columns.emplace_back(new TimeSig(_trackOpers));

        class MeasureCount2xLess : public Column
        {
        public:
            using Column::Column;
            QString headerName() const override { return operationsText("Halving the\nmeasure count"); }
            QVariant value(int) const override { return _opers.measureCount2xLess.value(); }
            void setValue(const QVariant& v, int) override { _opers.measureCount2xLess.setValue(v.toBool()); }
            bool isForAllTracksOnly() const override { return true; }
        };
        _columns.emplace_back(new MeasureCount2xLess(_trackOpers));
    }

    class Human : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Is human\nperformance"); }
        QVariant value(int) const override { return _opers.isHumanPerformance.value(); }
        void setValue(const QVariant& v, int) override { _opers.isHumanPerformance.setValue(v.toBool()); }
        bool isForAllTracksOnly() const override { return true; }
    };
    _columns.emplace_back(new Human(_trackOpers));

    class StaffSplit : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Split staff"); }
        QVariant value(int t) const override { return _opers.doStaffSplit.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.doStaffSplit.setValue(t, v.toBool()); }
    };
    _columns.emplace_back(new StaffSplit(_trackOpers));

    class ClefChanges : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Clef\nchanges"); }
        QVariant value(int t) const override { return _opers.changeClef.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.changeClef.setValue(t, v.toBool()); }
        // The cell is hidden for drum tracks and for a chosen instrument that fails
        // MidiClef::hasGFclefs(). Without candidates, or with a null template, there is no
        // instrument to judge by, so the cell is shown.
        bool isVisible(int t) const override
        {
            if (_opers.isDrumTrack.value(t)) {
                return false;
            }
            const auto& list = _opers.cvInstrList.value(t);
            if (list.isEmpty()) {
                return true;
            }
            bool inList = false;
            const InstrumentTemplate* templ = chosenCandidate(_opers, t, &inList);
            return !templ || MidiClef::hasGFclefs(templ);
        }
        bool isEditable(int t) const override { return isVisible(t); }
    };
    _columns.emplace_back(new ClefChanges(_trackOpers));

    class Simplify : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Simplify\ndurations"); }
        QVariant value(int t) const override { return _opers.simplifyDurations.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.simplifyDurations.setValue(t, v.toBool()); }
    };
    _columns.emplace_back(new Simplify(_trackOpers));

    class ShowStaccato : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Show\nstaccato"); }
        QVariant value(int t) const override { return _opers.showStaccato.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.showStaccato.setValue(t, v.toBool()); }
    };
    _columns.emplace_back(new ShowStaccato(_trackOpers));

    class DottedNotes : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Dotted\nnotes"); }
        QVariant value(int t) const override { return _opers.useDots.value(t); }
        void setValue(const QVariant& v, int t) override { _opers.useDots.setValue(t, v.toBool()); }
    };
    _columns.emplace_back(new DottedNotes(_trackOpers));

    if (hasTempoText) {
        class ShowTempoText : public Column
        {
        public:
            using Column::Column;
            QString headerName() const override { return operationsText("Show\ntempo text"); }
            QVariant value(int) const override { return _opers.showTempoText.value(); }
            void setValue(const QVariant& v, int) override { _opers.showTempoText.setValue(v.toBool()); }
            bool isForAllTracksOnly() const override { return true; }
        };
        _columns.emplace_back(new ShowTempoText(_trackOpers));
    }

    if (hasChordNames) {
        class ShowChordNames : public Column
        {
        public:
            using Column::Column;
            QString headerName() const override { return operationsText("Show\nchord symbols"); }
            QVariant value(int) const override { return _opers.showChordNames.value(); }
            void setValue(const QVariant& v, int) override { _opers.showChordNames.setValue(v.toBool()); }
            bool isForAllTracksOnly() const override { return true; }
        };
        _columns.emplace_back(new ShowChordNames(_trackOpers));
    }

    class PickupBar : public Column
    {
    public:
        using Column::Column;
        QString headerName() const override { return operationsText("Recognize\npickup measure"); }
        QVariant value(int) const override { return _opers.searchPickupMeasure.value(); }
        void setValue(const QVariant& v, int) override { _opers.searchPickupMeasure.setValue(v.toBool()); }
        bool isForAllTracksOnly() const override { return true; }
    };
    _columns.emplace_back(new PickupBar(_trackOpers));

    class SwingColumn : public Column
    {
    public:
        explicit SwingColumn(Opers& opers) : Column(opers)
        {
            _values = QStringList { operationsText("None (1:1)"), operationsText("Swing (2:1)"),
                                    operationsText("Shuffle (3:1)") };
        }
        QString headerName() const override { return operationsText("Detect swing"); }
        QVariant value(int t) const override { return textAt(_values, int(_opers.swing.value(t))); }
        // The position picked in _values is cast straight to the enum, so 0 stands for none, 1 for
        // 2:1 and 2 for 3:1.
        void setValue(const QVariant& v, int t) override { _opers.swing.setValue(t, MidiOperations::Swing(v.toInt())); }
        int width() const override { return 130; }
    };
    _columns.emplace_back(new SwingColumn(_trackOpers));

    endResetModel();
}

// Takes the table down to zero rows. As rowCount() is 0 from then on, a later updateCharset()
// sends no dataChanged signal.
void TracksModel::clear()
{
    beginResetModel();
    _trackOpers = MidiOperations::Opers();
    _trackCount = 0;
    _frozenColCount = 0;
    deleteColumns();
    _isAllApplied = true;
    endResetModel();
}

// Staff names and lyrics are decoded when data() asks for them, so it is enough to signal that all
// cells changed; no column is rebuilt and the choices made so far stay.
void TracksModel::updateCharset()
{
    _isAllApplied = false;
    forceAllChanged();
}

// Counts the tracks that are ticked in the Import column; an empty model gives 0.
int TracksModel::trackCountForImport() const
{
    int count = 0;
    for (int t = 0; t < _trackCount; ++t) {
        if (_trackOpers.doImport.value(t)) {
            ++count;
        }
    }
    return count;
}

// With one track, a row for all tracks would only repeat it, so that row exists from two tracks
// up. Both conversions below rest on this number.
int TracksModel::frozenRowCount() const
{
    return _trackCount > 1 ? 1 : 0;
}

// With three tracks, tracks 0 to 2 sit in rows 1 to 3; with a single track, track 0 sits in row 0.
int TracksModel::rowFromTrackIndex(int trackIndex) const
{
    return trackIndex + frozenRowCount();
}

// The inverse of rowFromTrackIndex(): with several tracks row 0 gives -1, the index for all
// tracks. The range is not checked here, so data(), setData() and flags() test the result with
// isTrackIndexValid().
int TracksModel::trackIndexFromRow(int row) const
{
    return row - frozenRowCount();
}

// Accepts -1 as the index for all tracks, so a caller that needs a real track has to rule out -1
// itself.
bool TracksModel::isTrackIndexValid(int trackIndex) const
{
    return trackIndex >= -1 && trackIndex < _trackCount;
}

bool TracksModel::isRowValid(int row) const
{
    if (row < 0) {
        return false;
    }
    return _trackCount == 1 ? row == 0 : row <= _trackCount;
}

bool TracksModel::isColumnValid(int column) const
{
    return column >= 0 && column < int(_columns.size());
}

// Tells whether a row may show and change a column by itself. A column for all tracks only answers
// false in the track rows, except with a single track: there is no top row then, so track 0 has to
// carry the setting. The column must be valid, as it is used unchecked.
bool TracksModel::editableSingleTrack(int trackIndex, int column) const
{
    if (trackIndex < 0 || _trackCount == 1) {
        return true;
    }
    return !_columns[column]->isForAllTracksOnly();
}

// Gives just the extra flag of a cell, which flags() joins with the basic ones. Row and column
// must have been checked before, since _columns is indexed directly.
Qt::ItemFlags TracksModel::editableFlags(int row, int column) const
{
    const int t = trackIndexFromRow(row);
    const Column& c = *_columns[column];
    if (!c.isVisible(t)) {
        return Qt::NoItemFlags;
    }
    // The type of track 0's value stands for the whole column. A check box is toggled in place and
    // opens no editor, so it gets ItemIsUserCheckable and not ItemIsEditable.
    if (c.value(0).type() == QVariant::Bool) {
        return Qt::ItemIsUserCheckable;
    }
    if (c.isEditable(t)) {
        if (t == -1 || editableSingleTrack(t, column)) {
            return Qt::ItemIsEditable;
        }
    }
    return Qt::NoItemFlags;
}

int TracksModel::rowCount(const QModelIndex& parent) const
{
    // a table: cells have no children
    if (parent.isValid()) {
        return 0;
    }
    return _trackCount > 1 ? _trackCount + 1 : _trackCount;
}

int TracksModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return int(_columns.size());
}

QVariant TracksModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        return QVariant();
    }
    const int t = trackIndexFromRow(index.row());
    if (!isTrackIndexValid(t) || !isColumnValid(index.column())) {
        return QVariant();
    }
    const Column& c = *_columns[index.column()];

    switch (role) {
    case Qt::DisplayRole:
        if (t == -1) {
            if (!c.isEditable(-1) || c.value(0).type() != QVariant::String) {
                return QVariant();
            }
            // Such a column has one value and ignores the track index, so asking for track 0 is
            // enough.
            if (c.isForAllTracksOnly()) {
                return c.value(0).toString();
            }
            // Looks for a text shared by the visible tracks: "2" and "2" give "2", while "2" and
            // "4" give an ellipsis. The variant is invalid only until the first visible track is
            // read, so an empty text counts as a value too. With no visible track the cell stays
            // blank.
            QVariant common;
            for (int j = 0; j < _trackCount; ++j) {
                if (!c.isVisible(j)) {
                    continue;
                }
                const QString text = c.value(j).toString();
                if (!common.isValid()) {
                    common = text;
                } else if (text != common.toString()) {
                    return QString(QChar(0x2026));
                }
            }
            return common;
        }
        if (editableSingleTrack(t, index.column()) && c.isVisible(t) && c.value(t).type() == QVariant::String) {
            return c.value(t).toString();
        }
        return QVariant();
    case Qt::EditRole:
        // An editor gets the whole valueList() here and not the current value. The first entry can
        // be a tag, "__MultiValue__" or "__TimeSig__", that tells how the rest is laid out. A
        // column with nothing to choose from gives an invalid variant.
        if (c.isEditable(t) && editableSingleTrack(t, index.column()) && c.isVisible(t)) {
            const QStringList list = c.valueList(t);
            if (!list.isEmpty()) {
                return list;
            }
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (t >= 0 && c.isVisible(t) && c.value(t).type() == QVariant::String && c.valueList(t).isEmpty()) {
            return decodeForMidiFile(_midiFile, c.value(t).toString().toUtf8());
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::CheckStateRole:
        if (t == -1) {
            if (c.value(0).type() != QVariant::Bool) {
                return QVariant();
            }
            if (c.isForAllTracksOnly()) {
                return c.value(0).toBool() ? Qt::Checked : Qt::Unchecked;
            }
            // Hidden tracks have no say. If the visible ones agree, the box is on or off; one that
            // differs from the first makes it partially checked. With no visible track there is no
            // box at all.
            QVariant common;
            for (int j = 0; j < _trackCount; ++j) {
                if (!c.isVisible(j)) {
                    continue;
                }
                const bool on = c.value(j).toBool();
                if (!common.isValid()) {
                    common = on;
                } else if (on != common.toBool()) {
                    return Qt::PartiallyChecked;
                }
            }
            if (!common.isValid()) {
                return QVariant();
            }
            return common.toBool() ? Qt::Checked : Qt::Unchecked;
        }
        if (editableSingleTrack(t, index.column()) && c.isVisible(t) && c.value(t).type() == QVariant::Bool) {
            return c.value(t).toBool() ? Qt::Checked : Qt::Unchecked;
        }
        // An invalid variant makes a view draw no check box, so hidden cells, text columns and the
        // track rows of a column for all tracks end up without one.
        return QVariant();
    case Qt::SizeHintRole:
        // The column gives a width only; -1 is how QSize marks a height that is not set.
        return QSize(c.width(), -1);
    default:
        return QVariant();
    }
}

bool TracksModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    const int t = trackIndexFromRow(index.row());
    // An invalid index has column -1 and is refused here, so no separate test is needed before
    // _columns is used.
    if (!isTrackIndexValid(t) || !isColumnValid(index.column())) {
        return false;
    }
    Column& c = *_columns[index.column()];
    // a check box writes its check state
    const QVariant written = value.type() == QVariant::Int && c.value(0).type() == QVariant::Bool
                                 ? QVariant(value.toInt() == Qt::Checked)
                                 : value;
    if (t == -1) {
        // One value serves the whole import, so it is written once; the 0 only fills the
        // parameter, which these columns ignore.
        if (c.isForAllTracksOnly()) {
            c.setValue(written, 0);
        } else {
            for (int j = 0; j < _trackCount; ++j) {
                // Hidden tracks keep what they have: setting four voices for all tracks does not
                // touch the drum tracks.
                if (c.isVisible(j)) {
                    c.setValue(written, j);
                }
            }
            // Several track rows can have changed along with the summary in row 0, so the whole
            // column is signalled.
            forceColumnDataChanged(index.column());
        }
    } else if (editableSingleTrack(t, index.column()) && c.isVisible(t)) {
        c.setValue(written, t);
        emit dataChanged(index, index);
        // An edit in one track can change the summary as well, for example from "2" to an
        // ellipsis, so the top row is signalled too.
        if (_trackCount > 1) {
            forceRowDataChanged(0);
        }
    }
    _isAllApplied = false;
    return true;
}

Qt::ItemFlags TracksModel::flags(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int t = trackIndexFromRow(index.row());
    if (!isTrackIndexValid(t) || !isColumnValid(index.column())) {
        return Qt::NoItemFlags;
    }
    const Column& c = *_columns[index.column()];
    // The top row borrows the flags of the first track whose cell can be changed. If track 0 is a
    // drum track, its voice count is hidden, but a track 1 with other instruments still makes the
    // top cell editable. If no track qualifies, the cell can only be selected.
    if (t == -1 && !c.isForAllTracksOnly() && c.isEditable(-1)) {
        for (int j = 0; j < _trackCount; ++j) {
            const Qt::ItemFlags f = editableFlags(rowFromTrackIndex(j), index.column());
            if (f != Qt::NoItemFlags) {
                return f | base;
            }
        }
        return base;
    }
    return editableFlags(index.row(), index.column()) | base;
}

QVariant TracksModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    if (orientation == Qt::Vertical) {
        if (!isRowValid(section)) {
            return QVariant();
        }
        // With one track the only row is headed 1. With several, row 0 is headed by the text for
        // all tracks and the section number is already the track number counted from 1, so row 3
        // is headed 3.
        if (_trackCount < 2) {
            return QString::number(section + 1);
        }
        return section == 0 ? QCoreApplication::translate(tracksModelContext, "All") : QString::number(section);
    }
    if (!isColumnValid(section)) {
        return QVariant();
    }
    // The name has already been through the operations context. translate() gives back its source
    // text when it finds no entry, so a name unknown to this second context comes out unchanged.
    const QByteArray name = _columns[section]->headerName().toUtf8();
    return QCoreApplication::translate(tracksModelContext, name.constData());
}

void TracksModel::forceRowDataChanged(int row)
{
    // Without columns the last column would be -1 and index() would give an invalid index, so
    // nothing is emitted.
    if (columnCount() > 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// Starts at row 0, so with several tracks the summary is covered together with the track rows. A
// model without rows emits nothing.
void TracksModel::forceColumnDataChanged(int column)
{
    if (rowCount() > 0) {
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    }
}

// Reports new cell contents without a model reset, so views can keep their selection and indexes.
// This suffices only as long as the numbers of rows and columns stay the same; otherwise reset()
// or clear() is the way.
void TracksModel::forceAllChanged()
{
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

}  // namespace Cv
