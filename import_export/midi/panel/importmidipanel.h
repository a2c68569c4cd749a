#ifndef CV_IMPORTMIDIPANEL_H
#define CV_IMPORTMIDIPANEL_H

#include <QWidget>
#include <memory>

class QIcon;
class QTimer;

namespace Cv {

class OperationsDelegate;
class TracksModel;
class ImportMidiPanelForm;

// The import options of the MIDI file of the score being shown: a table of
// its tracks, the charset of its texts, and Apply to import it again.
class ImportMidiPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ImportMidiPanel(QWidget* parent = nullptr);
    ~ImportMidiPanel() override;

    // Whether the path names a MIDI file, by its suffix.
    static bool isMidiFile(const QString& fileName);
    void setMidiFile(const QString& fileName);
    QString midiFile() const { return _midiFileName; }
    // Drops what is kept of a closed file, unless it is being imported again.
    void excludeMidiFile(const QString& fileName);
    // Whether the user wants the panel shown with MIDI files.
    bool isPreferredVisible() const { return _preferredVisible; }
    void setPreferredVisible(bool visible) { _preferredVisible = visible; }
    // The shown file is being read again.
    void setReopenInProgress() { _reopenInProgress = true; }
    bool isReopenInProgress() const { return _reopenInProgress; }
    // The instrument choices are read again from the file's options.
    void instrumentTemplatesChanged();
    // The icons of the close and move buttons, from the program's themed set.
    void setIcons(const QIcon& close, const QIcon& up, const QIcon& down);

    TracksModel* tracksModel() const { return _model; }
    const ImportMidiPanelForm& form() const { return *_ui; }

signals:
    void closeClicked();
    // The file is to be imported again with the stored options.
    void reimportRequested(const QString& fileName);

public slots:
    void updateUi();
    void hidePanel();
    void applyMidiImport();
    void moveTrackUp();
    void moveTrackDown();
    void cancelChanges();

private:
    bool canImportMidi() const;
    bool canTryCancelChanges() const;
    bool canMoveTrackUp(int visualIndex) const;
    bool canMoveTrackDown(int visualIndex) const;
    int currentVisualIndex() const;
    void doCancelChanges();
    void resetModelFromRecord();
    void saveTableViewState();
    void restoreTableViewState();
    void resetTableViewState();
    void setReorderedIndexes();
    void fillCharsetList();
    void selectCharset(const QString& charset);
    static bool fileDataAvailable(const QString& fileName);

    std::unique_ptr<ImportMidiPanelForm> _ui;
    QTimer* _updateUiTimer;
    bool _preferredVisible = false;
    bool _importInProgress = false;
    bool _reopenInProgress = false;
    QString _midiFileName;
    TracksModel* _model;
    OperationsDelegate* _delegate;
};

}  // namespace Cv

#endif
