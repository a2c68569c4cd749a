/*
 * Shows the playback state and passes the user's changes on, as signals or directly to the
 * synthesizer. While the sequencer plays, its heartbeats move the position; otherwise the score's
 * posChanged signal does. The position slider holds uticks, which the repeat list converts from
 * and to score ticks. The last shown tick and second are remembered so that a heartbeat only
 * redraws what changed. Speed passes through setSpeed, which keeps slider and spin box on the same
 * whole percent.
 */
#include "playpanel.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>

#include "appglobals.h"
#include "core/canzo.h"
#include "cantoviaplaybackhost.h"
#include "committedvalues.h"
#include "enableplayforwidget.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "libcanzo/playback/repeatlist.h"
#include "model/score.h"
#include "seq.h"
#include "shortcut.h"
#include "slider.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"
#include "volslider.h"
#include "windows/windowgeometry.h"

namespace Cv {

PlayPanel::PlayPanel(QWidget* parent) : QDockWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Tool);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    WindowGeometry::restore(this);
    // Runs before any signal is connected, so filling the widgets with their empty state triggers
    // no slot.
    setScore(nullptr);

    const std::pair<QToolButton*, const char*> buttons[] = {
        { playButton, "play" },       { rewindButton, "rewind" }, { countInButton, "countin" },
        { metronomeButton, "metronome" }, { loopButton, "loop" },     { loopInButton, "loop-in" },
        { loopOutButton, "loop-out" },
    };
    for (const auto& [button, name] : buttons) {
        // Without an action of that name, the button keeps the icon the form gave it.
        if (QAction* a = getAction(name)) {
            button->setDefaultAction(a);
        }
    }
    _enablePlay = std::make_unique<EnablePlayForWidget>(this);

    const double minDb = synti ? synti->minGainAsDecibels() : -80.0;
    const double maxDb = synti ? synti->maxGainAsDecibels() : 0.0;
    const double defaultDb = synti ? synti->defaultGainAsDecibels() : -40.0;
    // The range must be set before volLabel puts a gain in, since the spin box clamps values to
    // its range.
    volSpinBox->setRange(minDb, maxDb);
    volumeSlider->setLog(false);
    volumeSlider->setMinValue(minDb);
    volumeSlider->setMaxValue(maxDb);
    volumeSlider->setDclickValue1(defaultDb);
    volumeSlider->setDclickValue2(defaultDb);
    speedSlider->setDclickValue1(100);
    speedSlider->setDclickValue2(100);
    speedSlider->setShowActualValue(true);

    const float metronomeGain = float(seq ? seq->metronomeGain() : 0.3);
    mgainSlider->setValue(metronomeGain);
    mgainSlider->setDclickValue1(double(metronomeGain - 10.75f));
    mgainSlider->setDclickValue2(double(metronomeGain - 10.75f));

    connect(volumeSlider, &Rir::AbstractSlider::valueChanged, this,
            QOverload<double, int>::of(&PlayPanel::volumeChanged));
    connect(mgainSlider, &Rir::AbstractSlider::valueChanged, this,
            QOverload<double, int>::of(&PlayPanel::metronomeGainChanged));
    // sliderMoved fires only when the user drags, so the setValue calls that follow playback do
    // not come back as seeks.
    connect(posSlider, &QSlider::sliderMoved, this, &PlayPanel::setPos);
    connect(speedSlider, &Rir::AbstractSlider::valueChanged, this,
            QOverload<double, int>::of(&PlayPanel::speedChanged));
    connect(speedSlider, &Rir::Slider::sliderPressed, this, &PlayPanel::speedSliderPressed);
    connect(speedSlider, &Rir::Slider::sliderReleased, this, &PlayPanel::speedSliderReleased);
    connect(speedSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, QOverload<>::of(&PlayPanel::speedChanged));
    connect(volSpinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &PlayPanel::volSpinBoxEdited);
    if (seq) {
        connect(seq, &Seq::heartBeat, this, &PlayPanel::heartBeat);
    }
    // a speed or volume typed digit by digit is applied once it is complete
    applyValuesWhenCommitted(this);
    // The order matters: volLabel first loads the synthesizer's gain into the spin box. The other
    // way round, the box's starting value would be written to the synthesizer as its gain.
    volLabel();
    volSpinBoxEdited();
    CantoviaPlaybackHost::setPlayPanel(this);
}

PlayPanel::~PlayPanel()
{
    CantoviaPlaybackHost::removePlayPanel(this);
    // hideEvent saves the geometry whenever the panel is hidden, which leaves the case of a panel
    // still visible here.
    if (isVisible()) {
        WindowGeometry::save(this);
    }
}

// Returns true when the call was handed over, and the caller must then return without touching a
// widget. If 1.9 and 2.0 are posted before the GUI thread gets to them, both queued calls apply
// 2.0.
bool PlayPanel::postToGuiThread(std::atomic<double>& slot, double value, const char* apply)
{
    if (QThread::currentThread() == thread()) {
        return false;
    }
    // Stored before the call is queued, or the slot could read the older value. The slot is found
    // by its name as a string, so renaming one needs the same change at the caller.
    slot = value;
    QMetaObject::invokeMethod(this, apply, Qt::QueuedConnection);
    return true;
}

void PlayPanel::applyPostedTempo()
{
    // Now on the GUI thread, so setTempo goes on to set the label.
    setTempo(_postedTempo);
}

void PlayPanel::applyPostedSpeed()
{
    setSpeed(_postedSpeed);
}

double PlayPanel::speed() const
{
    return speedSpinBox->value() / 100.0;
}

int PlayPanel::speedIncrement() const
{
    return speedSpinBox->singleStep();
}

void PlayPanel::setSpeedIncrement(int step)
{
    speedSpinBox->setSingleStep(step);
}

void PlayPanel::setTempo(double bps)
{
    if (postToGuiThread(_postedTempo, bps, "applyPostedTempo")) {
        return;
    }
    // The tempo comes in beats per second: 2.0 shows as 120.00 BPM.
    tempoLabel->setText(tr("Tempo\n%1 BPM").arg(bps * 60.0, 6, 'f', 2, QLatin1Char(' ')));
}

void PlayPanel::setSpeed(double factor)
{
    if (postToGuiThread(_postedSpeed, factor, "applyPostedSpeed")) {
        return;
    }
    const double p = 100.0 * factor;
    // Subtracting the remainder rounds to the nearest whole percent, where a bare cast would cut
    // 28.999999 down to 28. The limits are those of the slider and the spin box.
    const int percent = std::clamp(int(p - std::remainder(p, 1.0)), 10, 300);
    speedSlider->setValue(percent);
    // A changed value makes the spin box run speedChanged(), so setSpeed also emits speedChanged.
    // That slot calls setSpeed again, but the box then holds the same value and stays silent,
    // which ends the loop.
    speedSpinBox->setValue(int(speedSlider->value()));
}

void PlayPanel::increaseSpeed()
{
    const int v = speedSpinBox->value();
    // At least 1, since the step is a divisor below.
    const int s = std::max(1, speedSpinBox->singleStep());
    // Steps lie on a grid around 100. Integer division rounds towards zero, so below 100 the value
    // is shifted first to make it round down. With step 5, 103 goes to 105; 94 becomes 90, (90 -
    // 100) / 5 + 1 = -1, which gives 95.
    const int b = v < 100 ? v - s + 1 : v;
    setSpeed((((b - 100) / s + 1) * s + 100) / 100.0);
}

void PlayPanel::decreaseSpeed()
{
    const int v = speedSpinBox->value();
    const int s = std::max(1, speedSpinBox->singleStep());
    // The same rounding as in increaseSpeed, then one step down: 95 becomes 91, (91 - 100) / 5 - 1
    // = -2, which gives 90.
    const int b = v < 100 ? v - s + 1 : v;
    setSpeed((((b - 100) / s - 1) * s + 100) / 100.0);
}

void PlayPanel::resetSpeed()
{
    setSpeed(1.0);
}

void PlayPanel::speedChanged(double percent, int)
{
    double factor = percent * 0.01;
    // A value close to normal speed, such as 100.4 percent, snaps to exactly 1.0.
    if (factor > 0.99 && factor < 1.01) {
        factor = 1.0;
    }
    emit speedChanged(factor);
    if (seq) {
        setTempo(seq->curTempo() * factor);
    }
    setSpeed(factor);
}

void PlayPanel::speedChanged()
{
    const int v = speedSpinBox->value();
    speedSlider->setValue(v);
    speedChanged(double(v), 0);
}

void PlayPanel::speedSliderPressed(int)
{
    _speedSliderPressed = true;
}

void PlayPanel::speedSliderReleased(int)
{
    _speedSliderPressed = false;
}

void PlayPanel::setEndpos(int utick)
{
    // A maximum of 0 marks a score that cannot play; the position handler in setScore tests for
    // it.
    posSlider->setRange(0, utick);
}

void PlayPanel::setScore(Score* s)
{
    // Only a repeated score returns early. A null score goes on even if none was set, which the
    // constructor needs.
    if (_score && s == _score) {
        return;
    }
    _score = s;
    // Otherwise the previous score would go on moving the position shown here.
    disconnect(_followPosition);
    if (s) {
        // a stopped sequencer sends no heartbeat: a selection, a seek or the
        // stop itself move the play position of a score that can play
        _followPosition = connect(s, &Score::posChanged, this, [this](POS kind, unsigned tick) {
            if (kind == POS::CURRENT && _score && posSlider->maximum() > 0 && !(seq && seq->isPlaying())) {
                showPosition(int(tick));
            }
        });
    }
    for (QWidget* w : { static_cast<QWidget*>(volumeSlider), static_cast<QWidget*>(posSlider),
                        static_cast<QWidget*>(speedSlider) }) {
        w->setEnabled(s != nullptr);
    }
    if (s && seq && seq->canStart()) {
        setTempo(s->tempomap()->tempo(0));
        setSpeed(s->tempomap()->relTempo());
        // Set before the position, because the slider clamps its value to its range.
        setEndpos(s->repeatList()->ticks());
        const Fraction pos = s->masterScore()->pos(POS::CURRENT);
        const int t = pos < Fraction(0, 1) ? -1 : pos.ticks();
        // Takes the tick unconverted and sets the time to zero; for a valid position showPosition
        // then applies the repeats and the real time.
        heartBeat(t, t, 0);
        if (t >= 0) {
            showPosition(t);
        }
    } else {
        setTempo(2.0);
        setSpeed(1.0);
        setEndpos(0);
        heartBeat(0, 0, 0);
        // The heartbeat skips a tick that is already shown, so if 0 was the last one, bar and beat
        // would still be those of the previous score.
        updatePosLabel(0);
        if (s) {
            // updatePosLabel has just shown the tempo times relTempo; this shows the plain one, in
            // line with the speed of 100 percent set above.
            setTempo(s->tempomap()->tempo(0));
        }
    }
    update();
}

void PlayPanel::setPos(int utick)
{
    if (!_score) {
        return;
    }
    // Compared before updatePosLabel, which stores utick as the last shown tick.
    if (utick != _lastShownTick) {
        emit posChange(utick);
    }
    updatePosLabel(utick);
    updateTimeLabel(int(_score->utick2utime(utick)));
}

void PlayPanel::heartBeat(int, int apos, int samples)
{
    if (apos != _lastShownTick) {
        updatePosLabel(apos);
        posSlider->setValue(apos);
    }
    // Whole seconds only: 100000 samples at a rate of 44100 give 2.
    const int secs = samples / Canzo::sampleRate;
    if (secs != _lastShownSecond) {
        updateTimeLabel(secs);
    }
}

// Needs a score; both callers make sure of it.
void PlayPanel::showPosition(int tick)
{
    const int utick = _score->repeatList()->tick2utick(tick);
    if (utick != _lastShownTick) {
        updatePosLabel(utick);
        posSlider->setValue(utick);
    }
    // Done even for an unchanged tick, because the heartbeat in setScore may have just put the
    // time to zero.
    updateTimeLabel(int(_score->utick2utime(utick)));
}

void PlayPanel::updatePosLabel(int utick)
{
    _lastShownTick = utick;
    int bar = 0;
    int beat = 0;
    if (_score) {
        const int tick = _score->repeatList()->utick2tick(utick);
        int tickInBeat = 0;
        _score->sigmap()->tickValues(tick, &bar, &beat, &tickInBeat);
        const TempoMap* tempo = _score->tempomap();
        // The tempo at this position scaled by the playback speed: 2.0 at half speed shows as 60
        // BPM.
        setTempo(tempo->tempo(tick) * tempo->relTempo());
    }
    // Bar and beat count from 0 inside and from 1 on the panel.
    measureLabel->setText(QString::asprintf("%d", bar + 1));
    beatLabel->setText(QString::asprintf("%02d", beat + 1));
}

void PlayPanel::updateTimeLabel(int secs)
{
    // 3725 seconds show as 1, 02 and 05.
    _lastShownSecond = secs;
    hourLabel->setText(QString::asprintf("%d", secs / 3600));
    minuteLabel->setText(QString::asprintf("%02d", (secs / 60) % 60));
    secondLabel->setText(QString::asprintf("%02d", secs % 60));
}

void PlayPanel::setGain(float)
{
    if (!synti) {
        return;
    }
    // The argument is ignored and the gain read from the synthesizer. With the spin box blocked,
    // its value, rounded to one decimal, is not written back there.
    const bool blocked = volSpinBox->blockSignals(true);
    volumeSlider->setValue(double(synti->gainAsDecibels()));
    volLabel();
    volSpinBox->blockSignals(blocked);
}

void PlayPanel::volLabel()
{
    if (synti) {
        volSpinBox->setValue(double(synti->gainAsDecibels()));
    }
    volSpinBox->setSuffix(" dB");
}

void PlayPanel::volSpinBoxEdited()
{
    if (synti) {
        synti->setGainAsDecibels(float(volSpinBox->value()));
    }
    // Reads the gain back, so the box shows what the synthesizer took. This signals again only if
    // the two differ at the box's precision.
    volLabel();
}

void PlayPanel::volumeChanged(double db, int)
{
    if (synti) {
        synti->setGainAsDecibels(float(db));
    }
}

void PlayPanel::metronomeGainChanged(double gain, int)
{
    emit metronomeGainChanged(float(gain));
}

bool PlayPanel::eventFilter(QObject* obj, QEvent* event)
{
    // An event that _enablePlay handles goes no further.
    if (_enablePlay && _enablePlay->eventFilter(obj, event)) {
        return true;
    }
    return QDockWidget::eventFilter(obj, event);
}

void PlayPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // close() leads to closeEvent, so Escape also emits closed.
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void PlayPanel::closeEvent(QCloseEvent* event)
{
    emit closed(false);
    QDockWidget::closeEvent(event);
}

void PlayPanel::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, as when a minimized window returns. A
    // docked panel must not take the focus then.
    if (event->spontaneous() && !isFloating()) {
        QDockWidget::showEvent(event);
        return;
    }
    _enablePlay->showEvent(event);
    QDockWidget::showEvent(event);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void PlayPanel::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDockWidget::hideEvent(event);
}

void PlayPanel::changeEvent(QEvent* event)
{
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
    }
}

}  // namespace Cv
