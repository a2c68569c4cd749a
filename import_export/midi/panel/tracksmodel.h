#ifndef CV_TRACKSMODEL_H
#define CV_TRACKSMODEL_H

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <vector>
#include <memory>

#include "opers.h"

namespace Cv {

// The import options of one MIDI file as a table: one row per track, led by
// an "All" row when there are several tracks, and one column per option.
class TracksModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // One option of the table: how it is read, shown and written.
    class Column
    {
    public:
        explicit Column(MidiOperations::Opers& opers) : _opers(opers) {}
        virtual ~Column() = default;

        // A bool for check boxes, a QString for the rest.
        virtual QVariant value(int trackIndex) const = 0;
        virtual void setValue(const QVariant& value, int trackIndex) = 0;
        virtual QString headerName() const = 0;
        virtual bool isVisible(int trackIndex) const { return true; }
        // The choices offered by the cell editor.
        virtual QStringList valueList(int trackIndex) const { return _values; }
        virtual int width() const { return -1; }
        virtual bool isEditable(int trackIndex) const { return true; }
        // Options of the whole file, edited only where all tracks are.
        virtual bool isForAllTracksOnly() const { return false; }

    protected:
        MidiOperations::Opers& _opers;
        QStringList _values;
    };

    TracksModel();
    ~TracksModel() override;

    void reset(const MidiOperations::Opers& opers, const QList<QByteArray>& lyricList, int trackCount,
               const QString& midiFile, bool hasHumanBeats, bool hasTempoText, bool hasChordNames);
    void clear();
    const MidiOperations::Opers& trackOpers() const { return _trackOpers; }
    void notifyAllApplied() { _isAllApplied = true; }
    bool isAllApplied() const { return _isAllApplied; }
    // The texts are decoded again with the file's charset.
    void updateCharset();
    int trackCountForImport() const;
    int trackCount() const { return _trackCount; }

    int frozenRowCount() const;
    int frozenColCount() const { return _frozenColCount; }
    int rowFromTrackIndex(int trackIndex) const;
    int trackIndexFromRow(int row) const;
    bool isTrackIndexValid(int trackIndex) const;
    bool isRowValid(int row) const;
    bool isColumnValid(int column) const;
    bool editableSingleTrack(int trackIndex, int column) const;
    Qt::ItemFlags editableFlags(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void forceRowDataChanged(int row);
    void forceColumnDataChanged(int column);
    void forceAllChanged();

private:
    void deleteColumns() { _columns.clear(); }

    MidiOperations::Opers _trackOpers;
    int _trackCount = 0;
    int _frozenColCount = 0;
    QString _midiFile;
    std::vector<std::unique_ptr<Column>> _columns;
    bool _isAllApplied = true;
};

}  // namespace Cv

#endif
