#ifndef CV_TEST_SESSION_H
#define CV_TEST_SESSION_H

// A user's session in the program: the program's own start (main's steps,
// the start-up sequence, the event loop) runs in this process, and a script
// takes over once the main window waits for the user. The script works
// through keys, clicks and the window's own widgets; modal boxes that open
// on the way are answered by a background watcher (the first start's
// wizard, guided tours) or by the script's own steps.

#include <functional>
#include <vector>

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace CvTest {

// Rows of the image that hold a long run of dark pixels, as staff lines do:
// the number of separate such lines (neighbouring rows count once).
int staffLineRows(const QImage& image);
// The share of pixels of two images of one size that differ visibly.
double differingShare(const QImage& a, const QImage& b);
// True when every pixel of the image has one colour.
bool uniform(const QImage& image);

// What the screen shows of the widget now (the X server's pixels; the
// backing store when there is no window system), and what a full paint of
// it gives.
QImage onScreen(QWidget* w);
QImage painted(QWidget* w);

// Records what the PulseAudio server's null sink plays, as 16-bit stereo.
class MonitorRecording
{
public:
    MonitorRecording();
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;
    bool started() const { return _started; }
    // Stops the recording; the root mean square of its samples (0 to 32767).
    double stop();
    int frames() const { return _frames; }
    // After stop: the root mean square of the left channel from the first
    // to the last 10 ms that sound, and of its part at hz (a sine of the
    // same level gives the same number, sound without hz almost 0).
    double soundingLevel() const;
    double toneLevel(double hz) const;
    // After stop: the root mean square of the left channel in blocks of ms
    // from the start of the recording.
    std::vector<double> blockLevels(int ms) const;

private:
    void soundingSpan(size_t& from, size_t& to) const;

    QProcess _rec;
    bool _started = false;
    int _frames = 0;
    std::vector<qint16> _left;
};

// The PulseAudio server of the session's null sink (the process reading the
// script beside the home); 0 when there is none.
qint64 audioServerPid();

// Stops the session's PulseAudio server and starts it again on its socket,
// with its own command line and environment, as a user restarts it. A
// server started here is stopped when the object goes.
class AudioServerRestart
{
public:
    AudioServerRestart();
    ~AudioServerRestart();
    AudioServerRestart(const AudioServerRestart&) = delete;
    AudioServerRestart& operator=(const AudioServerRestart&) = delete;
    bool found() const { return !_arguments.isEmpty(); }
    // Ends the server; true once it is gone and its socket answers no more.
    bool stop();
    // True once the new server answers.
    bool start();

private:
    qint64 _pid = 0;
    QStringList _arguments;
    QStringList _environment;
    QProcess _server;
};

class Session : public QObject
{
public:
    using Script = std::function<void(Session&)>;

    explicit Session(Script script);
    ~Session() override;

    // Runs the program with the arguments (without the program name) until
    // its window closes; its exit status.
    int run(const QStringList& args = {});

    // Names the step the script is in; printed, and named when the session
    // runs out of time.
    void step(const QString& name);
    QString currentStep() const { return _step; }
    // Saves a picture under the step's name when CANTOVIA_SESSION_SHOTS names a folder.
    void shot(const QString& name, const QImage& image) const;

    // The tours shown so far: their first message and what `onTour` found.
    struct TourSeen {
        QString text;
        QString found;
    };
    const std::vector<TourSeen>& tours() const { return _tours; }
    // Asked when a tour's box appears, before it is closed; what it returns
    // is recorded with the tour.
    std::function<QString(QMessageBox*)> onTour;
    // Modal widgets nobody answered; they were rejected.
    const QStringList& unexpected() const { return _unexpected; }
    // While set, modal widgets other than tours are left to the script.
    void setScriptAnswers(bool on) { _scriptAnswers = on; }
    // Modal widgets for which it is true are left to the script all the
    // session long, and the script starts while one is up.
    std::function<bool(QWidget*)> leftToScript;
    // The first start's wizard is answered once it has been up so long, as
    // by a user who reads it.
    int wizardReadingMs = 0;
    // From now on questions to save changes are answered with Discard.
    void discardChanges() { _ending = true; }

    static Session* current() { return _current; }

private:
    static void preRoutine();
    void attach();
    void poll();
    void answer(QWidget* modal);
    void finish();

    Script _script;
    QString _step;
    QElapsedTimer _clock;
    QTimer* _poll = nullptr;
    QTimer* _deadline = nullptr;
    bool _started = false;
    bool _scriptAnswers = false;
    bool _ending = false;
    QElapsedTimer _wizardUp;
    QPointer<QWidget> _seen;
    int _seenCount = 0;
    std::vector<TourSeen> _tours;
    QStringList _unexpected;
    static Session* _current;
};

}  // namespace CvTest

#endif
