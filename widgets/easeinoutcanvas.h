#ifndef CV_EASEINOUTCANVAS_H
#define CV_EASEINOUTCANVAS_H

#include <vector>

#include <QFrame>

namespace Cv {

// A picture of how a glissando spreads its notes over time under an
// ease-in/ease-out curve.
class EaseInOutCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit EaseInOutCanvas(QWidget* parent = nullptr);

    void setEaseIn(int percent) { _easeIn = percent; }
    void setEaseOut(int percent) { _easeOut = percent; }
    void setPitchDelta(int semitones) { _pitchDelta = semitones; }
    void setBottomPitch(int pitch) { _bottomPitch = pitch; }
    // Offsets from the glissando's first note.
    void setEvents(const std::vector<int>& events) { _events = events; }

    int easeIn() const { return _easeIn; }
    int easeOut() const { return _easeOut; }
    int pitchDelta() const { return _pitchDelta; }
    int bottomPitch() const { return _bottomPitch; }
    const std::vector<int>& events() const { return _events; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int _easeIn = 0;
    int _easeOut = 0;
    int _pitchDelta = 0;
    int _bottomPitch = 0;
    std::vector<int> _events;
};

}  // namespace Cv

#endif
