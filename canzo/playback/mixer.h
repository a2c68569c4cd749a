#ifndef CV_MIXER_H
#define CV_MIXER_H

#include <QDockWidget>

namespace Cv {

class Score;

// The mixer dock. So far the dock and the score it shows.
class Mixer : public QDockWidget
{
    Q_OBJECT

public:
    explicit Mixer(QWidget* parent = nullptr) : QDockWidget(parent) { setObjectName("mixer"); }

    void setScore(Score* s) { _score = s; }
    Score* score() const { return _score; }
    void midiPrefsChanged(bool showMidiControls) { _showMidiControls = showMidiControls; }
    // Rebuilds the track strips from the score's parts; the dock shows none yet.
    void updateTracks() {}

private:
    Score* _score = nullptr;
    bool _showMidiControls = false;
};

}  // namespace Cv

#endif
