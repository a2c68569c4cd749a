// The media dialog. Adding audio also reads the synchronisation file beside
// it: every 25th line pairs a time in the score with the time the recording
// reaches it, and the tempo between two such lines becomes the score tick
// distance over the recording's time distance.

#include "mediadialog.h"

#include <cmath>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "playback/audio.h"
#include "core/canzo.h"
#include "cantovia.h"
#include "icons.h"
#include "model/masterscore.h"
#include "scoreview/scoreview.h"
#include "maps/tempomap.h"
#include "undo/masterscorecommands.h"
#include "windows/windowgeometry.h"

namespace Cv {

namespace {

constexpr int mediaSyncGroup = 25;

// The tempo map that makes the score follow the recording; old is the map
// the score times of the file refer to.
std::unique_ptr<TempoMap> mediaSyncedTempomap(const TempoMap& old, QIODevice& file)
{
    auto synced = std::make_unique<TempoMap>();
    synced->setRelTempo(old.relTempo());
    // Gives the new map a tempo at tick 0 even when no usable line follows, as in a file of fewer
    // than 25 lines.
    double currentTempo = old.tempo(0);
    synced->setTempo(0, currentTempo);
    int lastTick = 0;
    double lastAudio = 0.0;
    for (;;) {
        for (int i = 0; i < mediaSyncGroup - 1 && !file.atEnd(); ++i) {
            file.readLine();
        }
        // A remainder of fewer than 25 lines holds no further reference and is ignored.
        if (file.atEnd()) {
            break;
        }
        QByteArray line = file.readLine();
        const int nul = line.indexOf('\0');
        if (nul >= 0) {
            line.truncate(nul);
        }
        const QStringList fields = QString::fromUtf8(line).split(':');
        // a line without a recording time is no reference
        if (fields.size() < 2) {
            continue;
        }
        const double scoreTime = fields[0].trimmed().toDouble();
        const double audioTime = fields[1].trimmed().toDouble();
        const int tick = old.time2tick(scoreTime);
        const double error = old.tick2time(tick) - scoreTime;
        // Keeps the division from having a zero or negative time span. The line still becomes the
        // starting point for the next one.
        if (audioTime - lastAudio > 0.0) {
            // The result is in divisions per second: if the score advances by 4 * division ticks
            // while the recording takes 2 seconds, the tempo is 4 / 2 = 2.0.
            const double tempo = double(tick - lastTick) / ((audioTime - lastAudio) * Canzo::division);
            // a line that goes back in the score gives no tempo
            if (tempo > 0.0 && std::isfinite(tempo) && tempo != currentTempo) {
                // The tempo belongs to the stretch that has just ended, so it is entered at the
                // start of it, lastTick, and not at tick. A tempo equal to the current one needs
                // no entry.
                synced->setTempo(lastTick, tempo);
                currentTempo = tempo;
            }
        }
        lastAudio = audioTime - error;
        lastTick = tick;
    }
    return synced;
}

}  // namespace

// The parent argument is not used, so the dialog is a window of its own and no Qt parent deletes
// it.
MediaDialog::MediaDialog(QWidget* /*parent*/)
    : QDialog(nullptr)
{
    setObjectName("MediaDialog");
    setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Additional Media"));
    connect(addScan, &QPushButton::clicked, this, &MediaDialog::addScanPressed);
    connect(removeScan, &QPushButton::clicked, this, &MediaDialog::removeScanPressed);
    connect(addAudio, &QPushButton::clicked, this, &MediaDialog::addAudioPressed);
    connect(removeAudio, &QPushButton::clicked, this, &MediaDialog::removeAudioPressed);
    connect(scanFileButton, &QToolButton::clicked, this, &MediaDialog::scanFileButtonPressed);
    connect(audioFileButton, &QToolButton::clicked, this, &MediaDialog::audioFileButtonPressed);
    if (const QIcon* open = icons[int(Icons::documentOpen)]) {
        scanFileButton->setIcon(*open);
        audioFileButton->setIcon(*open);
    }
    WindowGeometry::restore(this);
}

// Binds the dialog to the master score of s, or to none if s is null. Adding is offered only while
// there is nothing to remove. Without a score the add buttons stay enabled, which is why
// addAudioPressed() checks _score itself.
void MediaDialog::setScore(Score* s)
{
    _score = s ? s->masterScore() : nullptr;
    const bool scan = _score && _score->omr();
    scanFile->setText(QString());
    addScan->setEnabled(!scan);
    scanFileButton->setEnabled(!scan);
    removeScan->setEnabled(scan);
    const Audio* audio = _score ? _score->audio() : nullptr;
    audioFile->setText(audio ? audio->path() : QString());
    addAudio->setEnabled(!audio);
    audioFileButton->setEnabled(!audio);
    removeAudio->setEnabled(audio);
}

void MediaDialog::scanFileButtonPressed()
{
    const QString path = canzo->getScanFile(QString());
    // An empty path leaves the field as it was.
    if (!path.isEmpty()) {
        scanFile->setText(path);
    }
}

void MediaDialog::audioFileButtonPressed()
{
    const QString path = canzo->getAudioFile(QString());
    if (!path.isEmpty()) {
        audioFile->setText(path);
    }
}

void MediaDialog::removeScanPressed()
{
    // The view stops showing the scan before the score gives it up.
    if (ScoreView* view = canzo->currentScoreView()) {
        view->showOmr(false);
    }
    if (_score) {
        _score->removeOmr();
    }
    scanFile->setText(QString());
    addScan->setEnabled(true);
    scanFileButton->setEnabled(true);
    removeScan->setEnabled(false);
}

void MediaDialog::addAudioPressed()
{
    const QString path = audioFile->text();
    if (!_score || _score->audio() || path.isEmpty()) {
        return;
    }
    QFile file(path);
    // Opening is tried before anything is created or a command is started, so a file that cannot
    // be read leaves the score unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    auto audio = new Audio;
    audio->setPath(path);
    audio->setData(file.readAll());
    file.close();

    const QFileInfo info(path);
    // completeBaseName() drops only the last suffix: for take.one.ogg the file looked for is
    // take.one.txt in the same directory. If it cannot be opened, the audio is added without
    // touching the tempo.
    QFile sync(info.absolutePath() + "/" + info.completeBaseName() + ".txt");
    const bool synchronised = sync.open(QIODevice::ReadOnly);
    // Audio and tempo map are changed within one command, so they are undone together.
    _score->startCmd();
    _score->undo(new ChangeAudio(_score, audio));
    if (synchronised) {
        // The new map is worked out in full from the score's present one before the change is
        // made. release() gives up ownership, so the map is not deleted here when the temporary
        // pointer goes away.
        _score->undo(new ChangeTempomap(_score, mediaSyncedTempomap(*_score->tempomap(), sync).release()));
        sync.close();
    }
    _score->endCmd();
    canzo->updatePlayMode();
    if (synchronised) {
        QMessageBox box(QMessageBox::Information, tr("Done"), tr("Done"), QMessageBox::Ok);
        box.setDefaultButton(static_cast<QPushButton*>(nullptr));
        box.exec();
    }
}

// Passing null to ChangeAudio takes the audio out as an undoable step. The field and buttons are
// reset even if there was no audio to remove.
void MediaDialog::removeAudioPressed()
{
    if (_score && _score->audio()) {
        _score->startCmd();
        _score->undo(new ChangeAudio(_score, nullptr));
        _score->endCmd();
    }
    audioFile->setText(QString());
    addAudio->setEnabled(true);
    audioFileButton->setEnabled(true);
    removeAudio->setEnabled(false);
}

// Saves the geometry that the constructor restores, whichever way the window is closed.
void MediaDialog::hideEvent(QHideEvent* event)
{
    WindowGeometry::save(this);
    QDialog::hideEvent(event);
}

}  // namespace Cv
