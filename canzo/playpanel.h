#ifndef CV_PLAYPANEL_H
#define CV_PLAYPANEL_H

#include <QDockWidget>

#include "enableplayforwidget.h"

namespace Cv {

class Score;

// The play panel dock: tempo, volume and position of playback. So far the
// dock with its play key and the values the window hands it.
class PlayPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit PlayPanel(QWidget* parent = nullptr)
        : QDockWidget(parent), _enablePlay(this)
    {
        setObjectName("play-panel");
        setWidget(new QWidget(this));
    }

    Score* score() const { return _score; }
    float gain() const { return _gain; }
    int speedIncrement() const { return _speedIncrement; }
    // The relative playback tempo; 1 is the written one.
    double speed() const { return _speed; }
    bool isSpeedSliderPressed() const { return false; }

public slots:
    void setScore(Score* s) { _score = s; }
    void setGain(float g) { _gain = g; }
    void setSpeedIncrement(int v) { _speedIncrement = v; }
    void setSpeed(double v) { _speed = v; }

signals:
    void metronomeGainChanged(float);
    void speedChanged(double);
    void posChange(int);
    void closed(bool);

protected:
    void closeEvent(QCloseEvent* event) override
    {
        emit closed(false);
        QDockWidget::closeEvent(event);
    }
    void showEvent(QShowEvent* event) override
    {
        _enablePlay.showEvent(event);
        QDockWidget::showEvent(event);
    }
    bool eventFilter(QObject* obj, QEvent* event) override { return _enablePlay.eventFilter(obj, event); }

private:
    EnablePlayForWidget _enablePlay;
    Score* _score = nullptr;
    float _gain = 0.0f;
    int _speedIncrement = 5;
    double _speed = 1.0;
};

}  // namespace Cv

#endif
