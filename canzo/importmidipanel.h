#ifndef CV_IMPORTMIDIPANEL_H
#define CV_IMPORTMIDIPANEL_H

#include <QStringList>
#include <QWidget>

class QLabel;

namespace Cv {

// The options of importing the MIDI file of the score being shown.
class ImportMidiPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ImportMidiPanel(QWidget* parent = nullptr);

    // Whether the path names a MIDI file, by its suffix.
    static bool isMidiFile(const QString& path);
    void setMidiFile(const QString& path);
    QString midiFile() const { return _midiFile; }
    // The panel forgets a file that was closed.
    void excludeMidiFile(const QString& path);
    // Whether the user wants the panel shown with MIDI files.
    bool isPreferredVisible() const { return _preferredVisible; }
    void setPreferredVisible(bool visible) { _preferredVisible = visible; }
    // The file is being read again.
    void setReopenInProgress(const QString& path) { _reopening = path; }
    QString reopenInProgress() const { return _reopening; }
    // The instrument templates were read again.
    void instrumentTemplatesChanged();

signals:
    void closeClicked();

private:
    QLabel* _fileName;
    QString _midiFile;
    QString _reopening;
    bool _preferredVisible = false;
};

}  // namespace Cv

#endif
