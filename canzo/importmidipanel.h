#ifndef CV_IMPORTMIDIPANEL_H
#define CV_IMPORTMIDIPANEL_H

#include <QWidget>

namespace Cv {

// The panel below the score that sets up the import of a MIDI file. So far
// the panel, which reports when it is closed.
class ImportMidiPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ImportMidiPanel(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("import-midi-panel"); }

signals:
    void closeClicked();
};

}  // namespace Cv

#endif
