/*
 * Runs the whole program inside the test process and lets a script drive it. run() prepares the
 * arguments and registers a routine that Qt calls once the application object exists; that routine
 * finds the session through a static pointer and starts two timers. One polls for modal widgets,
 * answers them and starts the script when the main window waits in its first loop; the other ends
 * a session that hangs. Beside this stand measures for screen pictures and for recorded sound,
 * whose levels need stop() first, and the restart of the sound server.
 */
#include "session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <signal.h>
#include <sys/types.h>

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCodec>
#include <QThread>
#include <QWizard>

#include "appglobals.h"
#include "cantovia.h"
#include "cantoviaapplication.h"
#include "modulessetup.h"
#include "file/resources.h"

namespace CvTest {

// Qt's start-up routines take no arguments, so the live session is reached through this pointer. A
// newer session replaces it and a destructor clears it: one session at a time.
Session* Session::_current = nullptr;

namespace {

// The weights add up to 32, so white gives 255 and black 0; pure red gives 255 * 11 / 32 = 87.
int luminance(QRgb c)
{
    return (qRed(c) * 11 + qGreen(c) * 16 + qBlue(c) * 5) / 32;
}

}  // namespace

int staffLineRows(const QImage& image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // A run counts from a quarter of the width on, but not below 40 pixels: 200 for an image 800
    // wide.
    const int need = std::max(40, img.width() / 4);
    int lines = 0;
    bool previous = false;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // a thin line between two rows of pixels greys both: their darkness
        // adds up
        const QRgb* below = y + 1 < img.height() ? reinterpret_cast<const QRgb*>(img.constScanLine(y + 1)) : nullptr;
        int run = 0;
        int longest = 0;
        for (int x = 0; x < img.width(); ++x) {
            // The sum of two rows runs from 0 to 510 and must pass 105. A line spread over two
            // rows of luminance 195 gives 60 + 60 = 120 and counts.
            const int dark = (255 - luminance(row[x])) + (below ? 255 - luminance(below[x]) : 0);
            run = dark > 255 - 150 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= need;
        // Each row also looks at the one below, so a one-pixel line at row 10 marks rows 9 and 10;
        // only the first of neighbouring rows adds to the count.
        if (line && !previous) {
            ++lines;
        }
        previous = line;
    }
    return lines;
}

double differingShare(const QImage& a, const QImage& b)
{
    // Images that cannot be compared count as wholly different. Past this check neither is null,
    // so the division at the end has pixels to divide by.
    if (a.size() != b.size() || a.isNull()) {
        return 1.0;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int r = 0; r < x.height(); ++r) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            // The channel that differs most decides, and a difference of 48 still passes as equal:
            // 200 against 150 in blue alone gives 50 and counts.
            const int d = std::max({ std::abs(qRed(p[c]) - qRed(q[c])), std::abs(qGreen(p[c]) - qGreen(q[c])),
                                     std::abs(qBlue(p[c]) - qBlue(q[c])) });
            differing += d > 48 ? 1 : 0;
        }
    }
    return double(differing) / double(qint64(x.width()) * x.height());
}

bool uniform(const QImage& image)
{
    // The format keeps alpha, so pixels that differ in nothing but transparency are not uniform. A
    // null image counts as uniform.
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) {
        return true;
    }
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (row[x] != first) {
                return false;
            }
        }
    }
    return true;
}

QImage onScreen(QWidget* w)
{
    QWidget* window = w->window();
    QScreen* screen = window->screen();
    if (!screen) {
        return QImage();
    }
    // pending paints reach the screen first
    QCoreApplication::processEvents();
    // The window system shows a paint some time after it was sent; without the wait the picture
    // could be the one before.
    QTest::qWait(60);
    // The grab is made from the top-level window, so the widget's corner is expressed in that
    // window's coordinates.
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    return screen->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

QImage painted(QWidget* w)
{
    // Renders the widget afresh, whatever the screen shows, which makes it the measure for
    // onScreen().
    return w->grab().toImage();
}

MonitorRecording::MonitorRecording()
{
    // Raw interleaved samples, two bytes each and two to a frame, 176400 bytes a second; stop()
    // relies on this layout.
    _rec.start("parec", { "-d", "cvnull.monitor", "--format=s16le", "--rate=44100", "--channels=2", "--raw" });
    _started = _rec.waitForStarted(5000);
    // parec records from its first samples on, which a busy machine delays
    // well after the process starts: what sounds before is not heard
    if (_started) {
        _rec.waitForReadyRead(3000);
    }
}

MonitorRecording::~MonitorRecording()
{
    // For a recording nobody stopped: its data is not wanted, so it is killed rather than asked to
    // end.
    if (_rec.state() != QProcess::NotRunning) {
        _rec.kill();
        _rec.waitForFinished(5000);
    }
}

// Also fills _frames and _left for the other measures. The data is read out of the process here,
// so a second call finds none and empties both.
double MonitorRecording::stop()
{
    if (!_started) {
        return 0.0;
    }
    _rec.terminate();
    _rec.waitForFinished(5000);
    const QByteArray data = _rec.readAllStandardOutput();
    const auto* s = reinterpret_cast<const qint16*>(data.constData());
    // Eight bytes make n = 4 samples and 2 frames; the left channel then sits at the even indexes.
    const int n = data.size() / 2;
    _frames = n / 2;
    _left.resize(size_t(_frames));
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += double(s[i]) * double(s[i]);
    }
    for (int i = 0; i < _frames; ++i) {
        _left[size_t(i)] = s[2 * i];
    }
    return n > 0 ? std::sqrt(sum / n) : 0.0;
}

// Finds the stretch from the first loud block to the end of the last one, quiet blocks between
// them included. Without a loud block both ends are 0, which the callers take as silence.
void MonitorRecording::soundingSpan(size_t& from, size_t& to) const
{
    // 10 ms at 44100 samples a second; a block sounds when its root mean square is above 30.
    const size_t block = 441;
    from = to = 0;
    bool found = false;
    for (size_t b = 0; b + block <= _left.size(); b += block) {
        double sum = 0.0;
        for (size_t i = b; i < b + block; ++i) {
            sum += double(_left[i]) * _left[i];
        }
        if (std::sqrt(sum / block) > 30.0) {
            if (!found) {
                from = b;
                found = true;
            }
            to = b + block;
        }
    }
    // the edges where the sound starts and stops
    const size_t edge = 2205;
    // 50 ms go from each end, but only from a span above 200 ms, so that more than half of it is
    // left: 441 to 44100 becomes 2646 to 41895.
    if (to - from > 4 * edge) {
        from += edge;
        to -= edge;
    }
}

double MonitorRecording::soundingLevel() const
{
    size_t from = 0;
    size_t to = 0;
    soundingSpan(from, to);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += double(_left[i]) * _left[i];
    }
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

std::vector<double> MonitorRecording::blockLevels(int ms) const
{
    std::vector<double> levels;
    // At least one sample, or the loop below would not advance. 100 ms give 4410; an incomplete
    // last block is left out.
    const size_t block = size_t(std::max(1, 44100 * ms / 1000));
    for (size_t b = 0; b + block <= _left.size(); b += block) {
        double sum = 0.0;
        for (size_t i = b; i < b + block; ++i) {
            sum += double(_left[i]) * _left[i];
        }
        levels.push_back(std::sqrt(sum / double(block)));
    }
    return levels;
}

double MonitorRecording::toneLevel(double hz) const
{
    size_t from = 0;
    size_t to = 0;
    soundingSpan(from, to);
    if (to <= from) {
        return 0.0;
    }
    // Taken in blocks of 100 ms and their energies added: a gap the loaded
    // machine leaves in the stream shifts the sine's phase after it, and
    // the parts before and after it would cancel in one sum.
    const double w = 2.0 * std::acos(-1.0) * hz / 44100.0;
    const size_t block = 4410;
    double energy = 0.0;
    for (size_t b = from; b < to; b += block) {
        const size_t end = std::min(to, b + block);
        double re = 0.0;
        double im = 0.0;
        // Correlates the block with a cosine and a sine, so the phase at which the tone starts
        // does not matter.
        for (size_t i = b; i < end; ++i) {
            re += _left[i] * std::cos(w * double(i));
            im -= _left[i] * std::sin(w * double(i));
        }
        // the amplitude 2|X|/N of the sine, as a root mean square, weighed by the block's length
        const double n = double(end - b);
        // A sine of amplitude 1000 comes out as 1000 / sqrt(2), about 707, the same root mean
        // square soundingLevel() would give.
        const double rms = 2.0 * std::hypot(re, im) / n / std::sqrt(2.0);
        energy += rms * rms * n;
    }
    return std::sqrt(energy / double(to - from));
}

qint64 audioServerPid()
{
    // The path is cleaned of its ".." because it is compared as text with the server's command
    // line: a home /t/home gives /t/null-sink.pa.
    const QString script = QDir::cleanPath(qEnvironmentVariable("HOME") + "/../null-sink.pa");
    QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool number = false;
        const qint64 pid = QFileInfo(dir).fileName().toLongLong(&number);
        // Directories of /proc that are no number belong to no process.
        if (!number) {
            continue;
        }
        QFile f(dir + "/cmdline");
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray cmdline = f.readAll();
            if (cmdline.contains("pulseaudio") && cmdline.contains(script.toLocal8Bit())) {
                return pid;
            }
        }
    }
    return 0;
}

namespace {

// The NUL-separated strings of a file of /proc.
QStringList procStrings(qint64 pid, const char* file)
{
    QFile f(QString("/proc/%1/%2").arg(pid).arg(file));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList strings;
    for (const QByteArray& s : f.readAll().split('\0')) {
        // The NUL after the last string leaves an empty piece, which is dropped; so is a string
        // that is itself empty.
        if (!s.isEmpty()) {
            strings << QString::fromLocal8Bit(s);
        }
    }
    return strings;
}

// The process has ended (gone, or a zombie its parent has not reaped).
bool processEnded(qint64 pid)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray stat = f.readAll();
    // The program name stands in parentheses and may hold spaces or a ')' of its own, so the last
    // one is sought; the state letter follows it after one space.
    const int close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) == "Z";
}

// The session's server answers a client.
bool audioServerAnswers()
{
    QProcess info;
    info.start("pactl", { "info" });
    return info.waitForFinished(5000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0;
}

}  // namespace

AudioServerRestart::AudioServerRestart() : _pid(audioServerPid())
{
    // Read while the server still runs, since its entries in /proc go with it. start() needs both
    // lists.
    if (_pid > 0) {
        _arguments = procStrings(_pid, "cmdline");
        _environment = procStrings(_pid, "environ");
    }
}

AudioServerRestart::~AudioServerRestart()
{
    // Concerns the server started by this object; the one found at construction is not touched
    // here.
    if (_server.state() != QProcess::NotRunning) {
        _server.terminate();
        if (!_server.waitForFinished(5000)) {
            _server.kill();
            _server.waitForFinished(5000);
        }
    }
}

bool AudioServerRestart::stop()
{
    // A server started here is a child and waited for as one. The one found by its pid is sent
    // SIGTERM and watched through /proc; if the signal cannot be sent, the final question to the
    // server decides.
    if (_server.state() != QProcess::NotRunning) {
        _server.terminate();
        _server.waitForFinished(5000);
    } else if (_pid > 0 && ::kill(pid_t(_pid), SIGTERM) == 0
               && !QTest::qWaitFor([this]() { return processEnded(_pid); }, 5000)) {
        return false;
    }
    return !audioServerAnswers();
}

bool AudioServerRestart::start()
{
    if (_arguments.isEmpty()) {
        return false;
    }
    QProcessEnvironment env;
    for (const QString& entry : qAsConst(_environment)) {
        const int eq = entry.indexOf('=');
        // Split at the first '=', so A=b=c gives A the value b=c; an entry without a name is
        // skipped.
        if (eq > 0) {
            env.insert(entry.left(eq), entry.mid(eq + 1));
        }
    }
    _server.setProcessEnvironment(env);
    _server.setProcessChannelMode(QProcess::MergedChannels);
    // With both output channels sent to the null device, the server cannot block on a pipe that
    // nobody reads.
    _server.setStandardOutputFile(QProcess::nullDevice());
    _server.start(_arguments.front(), _arguments.mid(1));
    if (!_server.waitForStarted(10000)) {
        return false;
    }
    // A process that has started does not yet listen, so pactl is asked until it gets an answer.
    return QTest::qWaitFor([]() { return audioServerAnswers(); }, 10000);
}

Session::Session(Script script) : _script(std::move(script))
{
    _current = this;
    _clock.start();
}

Session::~Session()
{
    _current = nullptr;
}

void Session::preRoutine()
{
    if (_current) {
        _current->attach();
    }
}

int Session::run(const QStringList& args)
{
    // main's own steps
    static bool modules = false;
    // Set before the arguments are turned into bytes below, as that conversion uses the locale's
    // codec.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    // Once per process, however many sessions run in it.
    if (!modules) {
        Cv::initResources();
        Cv::ModulesSetup::instance().setup();
        modules = true;
    }
    // Qt calls the routine while the application object is constructed, the earliest moment at
    // which timers can belong to it.
    qAddPreRoutine(&Session::preRoutine);
    // Qt keeps using argv as long as the application lives, so bytes and pointers are static. The
    // pointers are taken once the storage is complete; the closing null is not counted in argc.
    static std::vector<QByteArray> storage;
    storage.clear();
    storage.emplace_back("cantovia");
    for (const QString& a : args) {
        storage.push_back(a.toLocal8Bit());
    }
    static std::vector<char*> argv;
    argv.clear();
    for (QByteArray& a : storage) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int argc = int(storage.size());
    return Cv::runApplication(argc, argv.data());
}

void Session::step(const QString& name)
{
    _step = name;
    std::printf("[session %6.1f s] %s\n", _clock.elapsed() / 1000.0, qPrintable(name));
    std::fflush(stdout);
}

void Session::shot(const QString& name, const QImage& image) const
{
    const QString folder = qEnvironmentVariable("CANTOVIA_SESSION_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + "/" + name + ".png");
    }
}

void Session::attach()
{
    // Both timers are children of the application and go with it.
    _poll = new QTimer(qApp);
    QObject::connect(_poll, &QTimer::timeout, this, [this]() { poll(); });
    _poll->start(20);
    // a session that hangs ends itself and says where
    const int seconds = qEnvironmentVariableIsSet("CANTOVIA_SESSION_SECONDS")
                            ? qEnvironmentVariableIntValue("CANTOVIA_SESSION_SECONDS")
                            : 420;
    _deadline = new QTimer(qApp);
    _deadline->setSingleShot(true);
    QObject::connect(_deadline, &QTimer::timeout, this, [this, seconds]() {
        std::printf("[session] FAILED: no end after %d s, in step \"%s\"\n", seconds, qPrintable(_step));
        std::fflush(stdout);
        // Leaves without destructors or exit handlers, which could hang in their turn; the output
        // was flushed by hand for this reason.
        std::_Exit(3);
    });
    _deadline->start(seconds * 1000);
}

void Session::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A widget left to the script falls through to the start check below, as if none were up.
    if (modal && modal->isVisible() && !(leftToScript && leftToScript(modal))) {
        // a box just answered is still on top until its loop goes on: act
        // on a widget only when a later poll finds it again
        if (modal != _seen) {
            _seen = modal;
            _seenCount = 0;
            return;
        }
        // The first poll notes the widget, the second counts 1, the third counts 2 and answers:
        // about 40 ms after it was found.
        if (++_seenCount < 2) {
            return;
        }
        _seen = nullptr;
        answer(modal);
        return;
    }
    _seen = nullptr;
    // Loop level 1 is the program's main loop; at a higher level some start-up dialog still runs
    // its own.
    if (!_started && Cv::canzo && Cv::canzo->isVisible() && QThread::currentThread()->loopLevel() == 1) {
        _started = true;
        // Run from a timer of its own, so that poll() returns first and keeps firing in the loops
        // the script runs.
        QTimer::singleShot(0, this, [this]() {
            step("window up");
            _script(*this);
            finish();
        });
    }
}

// The order of the cases matters: wizard and tours are handled even while the script answers, and
// what reaches the end is recorded and rejected.
void Session::answer(QWidget* modal)
{
    if (auto wizard = qobject_cast<QWizard*>(modal); wizard && modal->inherits("Cv::StartupWizard")) {
        if (!_wizardUp.isValid()) {
            _wizardUp.start();
        }
        if (_wizardUp.elapsed() < wizardReadingMs) {
            // still read; a later poll answers
            _seen = modal;
            // The widget counts as already seen twice, so the next poll comes straight back here.
            _seenCount = 2;
            return;
        }
        QAbstractButton* finish = wizard->button(QWizard::FinishButton);
        // One button for each call: Next leads from page to page until Finish can be clicked.
        QAbstractButton* b = finish->isVisible() && finish->isEnabled() ? finish : wizard->button(QWizard::NextButton);
        QTest::mouseClick(b, Qt::LeftButton);
        return;
    }
    auto box = qobject_cast<QMessageBox*>(modal);
    if (box && box->windowTitle() == "Tour") {
        TourSeen seen;
        seen.text = box->text();
        if (onTour) {
            // Asked while the box is still open, so the callback can look at what the tour points
            // to.
            seen.found = onTour(box);
        }
        _tours.push_back(seen);
        std::printf("[session] tour: %s\n", qPrintable(seen.text.left(60)));
        if (QAbstractButton* close = box->escapeButton()) {
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            box->reject();
        }
        return;
    }
    if (_scriptAnswers) {
        return;
    }
    // a session that ends early leaves what it typed
    if (_ending && box && box->text().startsWith("Save changes")) {
        if (QAbstractButton* discard = box->button(QMessageBox::Discard)) {
            QTest::mouseClick(discard, Qt::LeftButton);
            return;
        }
    }
    QString what = QString("%1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
    if (box) {
        what += ": " + box->text();
    }
    _unexpected << what;
    std::printf("[session] unexpected modal widget: %s\n", qPrintable(what));
    std::fflush(stdout);
    if (auto d = qobject_cast<QDialog*>(modal)) {
        d->reject();
    } else {
        modal->close();
    }
}

void Session::finish()
{
    step("end");
    _ending = true;
    if (Cv::canzo && Cv::canzo->isVisible()) {
        // a script that stopped early: closing asks nothing
        Cv::scriptTestMode = true;
        Cv::canzo->close();
    }
    // Queued, so the close is done first; it also ends the loop when the window was already gone.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

}  // namespace CvTest
