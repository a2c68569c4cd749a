#ifndef CV_PLAYPANEL_H
#define CV_PLAYPANEL_H

#include <atomic>
#include <memory>

#include <QDockWidget>

#include "iplaypanel.h"
#include "playpanelbaseform.h"

namespace Cv {

class EnablePlayForWidget;
class Score;

// The play panel dock: transport buttons, the play position, the playback
// speed with the resulting tempo, the master and the metronome volume. A view
// on the sequencer and the master synthesizer.
class PlayPanel : public QDockWidget, public PlayPanelBaseForm, public IPlayPanel
{
    Q_OBJECT

public:
    explicit PlayPanel(QWidget* parent = nullptr);
    ~PlayPanel() override;

    Score* score() const { return _score; }
    int speedIncrement() const;

    double speed() const override;
    void setTempo(double bps) override;
    void setSpeed(double factor) override;
    void increaseSpeed() override;
    void decreaseSpeed() override;
    void resetSpeed() override;
    bool isSpeedSliderPressed() const override { return _speedSliderPressed; }

    void setSpeedIncrement(int step);
    void setEndpos(int utick);
    void setScore(Score* s);

public slots:
    void setGain(float);
    void setPos(int utick);
    void heartBeat(int rpos, int apos, int samples);

signals:
    void speedChanged(double);
    void metronomeGainChanged(float);
    void posChange(int);
    void closed(bool);

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void volumeChanged(double db, int);
    void metronomeGainChanged(double gain, int);
    void speedChanged(double percent, int);
    void speedChanged();
    void speedSliderReleased(int);
    void speedSliderPressed(int);
    void volLabel();
    void volSpinBoxEdited();
    void applyPostedTempo();
    void applyPostedSpeed();

private:
    void updatePosLabel(int utick);
    void updateTimeLabel(int secs);
    // The position and the time of a score tick, as the labels and the
    // slider show them while nothing plays.
    void showPosition(int tick);
    // Off the GUI thread: keeps the value and has the slot apply the latest
    // one there. The values go by atomics and the call by Qt's own queued
    // event, so no object made here crosses threads.
    bool postToGuiThread(std::atomic<double>& slot, double value, const char* apply);

    int _lastShownTick = -1;
    int _lastShownSecond = -1;
    std::atomic<bool> _speedSliderPressed { false };
    std::atomic<double> _postedTempo { 0.0 };
    std::atomic<double> _postedSpeed { 1.0 };
    std::unique_ptr<EnablePlayForWidget> _enablePlay;
    Score* _score = nullptr;
    QMetaObject::Connection _followPosition;
};

}  // namespace Cv

#endif
