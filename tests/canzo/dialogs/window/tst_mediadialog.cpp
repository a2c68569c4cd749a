// The media dialog on the window's long score, opened from the File menu
// and answered as the user would: Ogg recordings written here attached and
// removed, synchronisation files beside them reshaping the tempo map, each
// change one undo step, and the compressed file saved and read back.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include "appglobals.h"
#include "playback/audio.h"
#include "dialogs/mediadialog.h"
#include "file/cvzipreader.h"
#include "playback/repeatlist.h"
#include "shortcut.h"
#include "maps/tempomap.h"
#include "undo/masterscorecommands.h"
#include "undo/undo.h"
#include "menuroad.h"

namespace tst_mediadialog {

using namespace Cv;
using namespace CvTest;

// One second of a quiet sine as Ogg Vorbis; its bytes.
QByteArray writeOgg(const QString& path)
{
    SF_INFO info {};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!f) {
        return QByteArray();
    }
    std::vector<float> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.25f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / 44100.0));
    }
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    return readBytes(path);
}

// A synchronisation file: 24 filler lines before each used line.
QString syncText(const QStringList& used)
{
    QString text;
    for (const QString& line : used) {
        for (int i = 0; i < 24; ++i) {
            text += QString("%1:%1\n").arg(i);
        }
        text += line + "\n";
    }
    return text;
}

// The tempo events of a map, tick to tempo.
std::map<int, double> tempi(const TempoMap* tm)
{
    std::map<int, double> t;
    for (const auto& e : *tm) {
        if (e.second.type & TempoType::FIX) {
            t[e.first] = e.second.tempo;
        }
    }
    return t;
}

class MediaWindow : public ViewRoad
{
protected:
    void SetUp() override
    {
        enableExperimental = true;
        ViewRoad::SetUp();
        ASSERT_NE(open(LongScore()), nullptr);
        recording = path("take.ogg");
        recorded = writeOgg(recording);
        ASSERT_FALSE(recorded.isEmpty());
    }
    void TearDown() override
    {
        ViewRoad::TearDown();
        enableExperimental = false;
    }
    // File > Additional Media… with the dialog, and the boxes it opens,
    // answered by the steps; the first step gets the dialog.
    void runMedia(std::vector<ModalScript::Step> steps, int expectAnswered = -1)
    {
        QStringList menuPath;
        QAction* entry = menuBarCommand(window->menuBar(), "media", &menuPath);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(menuPath, QStringList({ "File", "Additional Media…" }));
        const int n = expectAnswered < 0 ? int(steps.size()) : expectAnswered;
        ModalScript script(std::move(steps));
        triggerAnswered(entry, script, n);
        EXPECT_EQ(script.answered(), n);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // A step on the media dialog that runs f and then presses OK.
    static ModalScript::Step onDialog(std::function<void(MediaDialog*)> f)
    {
        return [f](QWidget* w) {
            auto d = qobject_cast<MediaDialog*>(w);
            ASSERT_NE(d, nullptr) << qPrintable(w->metaObject()->className());
            f(d);
            d->buttonBox->button(QDialogButtonBox::Ok)->click();
        };
    }
    static void add(MediaDialog* d, const QString& path)
    {
        d->audioFile->setText(path);
        d->addAudio->click();
    }
    QComboBox* playMode() const
    {
        for (QComboBox* c : window->findChildren<QComboBox*>()) {
            if (c->toolTip() == "Switch play mode") {
                return c;
            }
        }
        return nullptr;
    }

    QString recording;
    QByteArray recorded;
};

using MediaMenu = WindowTest;

TEST_F(MediaMenu, EntryOnlyWithExperimentalFeatures)
{
    QStringList path;
    EXPECT_EQ(menuBarCommand(window->menuBar(), "media", &path), nullptr) << qPrintable(path.join('/'));
    EXPECT_EQ(menuBarCommand(window->menuBar(), "album", &path), nullptr) << qPrintable(path.join('/'));
}

TEST_F(MediaWindow, FormFollowsTheAttachment)
{
    QFileDialog* chooser = nullptr;
    auto first = [&](MediaDialog* d) {
        EXPECT_EQ(d->objectName(), "MediaDialog");
        EXPECT_EQ(d->windowTitle(), "Additional Media");
        EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(d->size(), QSize(393, 349));
        EXPECT_EQ(d->parent(), nullptr);
        EXPECT_TRUE(d->audioFile->text().isEmpty());
        EXPECT_TRUE(d->addAudio->isEnabled());
        EXPECT_TRUE(d->audioFileButton->isEnabled());
        EXPECT_FALSE(d->removeAudio->isEnabled());
        // the file button fills the path through the Ogg chooser
        d->audioFileButton->click();
        EXPECT_EQ(d->audioFile->text(), recording);
        // a scan is not attached
        d->scanFile->setText(path("scan.pdf"));
        d->addScan->click();
        EXPECT_EQ(score->omr(), nullptr);
        EXPECT_FALSE(d->removeScan->isEnabled());
        d->addAudio->click();
    };
    runMedia({ onDialog(first), chooseFiles({ recording }, &chooser) });
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->nameFilters().join(";").contains("*.ogg")) << qPrintable(chooser->nameFilters().join(";"));
    ASSERT_NE(score->audio(), nullptr);

    // the next opening shows the attachment; a scan the score has (no code
    // here makes one) is removed with the field cleared
    static char scanData;
    score->setOmr(reinterpret_cast<Omr*>(&scanData));
    score->setShowOmr(true);
    runMedia({ onDialog([&](MediaDialog* d) {
        EXPECT_EQ(d->audioFile->text(), recording);
        EXPECT_FALSE(d->addAudio->isEnabled());
        EXPECT_FALSE(d->audioFileButton->isEnabled());
        EXPECT_TRUE(d->removeAudio->isEnabled());
        EXPECT_FALSE(d->addScan->isEnabled());
        EXPECT_FALSE(d->scanFileButton->isEnabled());
        ASSERT_TRUE(d->removeScan->isEnabled());
        d->scanFile->setText(path("scan.pdf"));
        d->removeScan->click();
        EXPECT_TRUE(d->scanFile->text().isEmpty());
        EXPECT_TRUE(d->addScan->isEnabled());
        EXPECT_TRUE(d->scanFileButton->isEnabled());
        EXPECT_FALSE(d->removeScan->isEnabled());
        EXPECT_FALSE(score->showOmr());
        EXPECT_EQ(score->omr(), nullptr);
    }) });
    EXPECT_EQ(window->mediaDialog()->parent(), nullptr);
}

// Adding a readable file attaches it whole as one undo step; a score that
// has one takes no second; bad paths do nothing and say nothing.
TEST_F(MediaWindow, AddAudioAttachesOnlyAReadableFileToAScoreWithoutOne)
{
    const QString other = path("other.ogg");
    writeOgg(other);
    const int stepsBefore = score->undoStack()->doneCount();
    QComboBox* mode = playMode();
    ASSERT_NE(mode, nullptr);
    // as a score without audio has it
    mode->hide();
    runMedia({ onDialog([&](MediaDialog* d) {
        const struct {
            QString typed;
            bool attaches;
        } cases[] = {
            { QString(), false },
            { path("missing.ogg"), false },
            { path("."), false },   // a folder cannot be read as a file
            { recording, true },
            { other, false },       // the score has one already
            { recording, false },   // pressed again
        };
        for (const auto& c : cases) {
            const Audio* before = score->audio();
            add(d, c.typed);
            if (c.attaches) {
                ASSERT_NE(score->audio(), nullptr);
                EXPECT_EQ(score->audio()->path(), recording);
                EXPECT_EQ(score->audio()->data(), recorded);
            } else {
                EXPECT_EQ(score->audio(), before) << qPrintable(c.typed);
            }
            // the buttons wait for the next opening
            EXPECT_TRUE(d->addAudio->isEnabled()) << qPrintable(c.typed);
            EXPECT_FALSE(d->removeAudio->isEnabled()) << qPrintable(c.typed);
        }
    }) });
    EXPECT_EQ(score->audio()->path(), recording);
    EXPECT_TRUE(mode->isVisible());
    EXPECT_EQ(score->undoStack()->doneCount(), stepsBefore + 1);
    EXPECT_TRUE(score->dirty());
    getAction("undo")->trigger();
    EXPECT_EQ(score->audio(), nullptr);
    EXPECT_FALSE(score->dirty());
    getAction("redo")->trigger();
    ASSERT_NE(score->audio(), nullptr);
    EXPECT_EQ(score->audio()->data(), recorded);
}

// Removing clears the field, allows adding again and keeps the tempo map
// the synchronisation made; one undo step.
TEST_F(MediaWindow, RemoveAudioKeepsTheSynchronisedTempoMap)
{
    ASSERT_TRUE(writeText(path("take.txt"), syncText({ "10:10", "20:15" })));
    runMedia({ onDialog([&](MediaDialog* d) { add(d, recording); }), pressButton(QMessageBox::Ok) });
    ASSERT_NE(score->audio(), nullptr);
    ASSERT_DOUBLE_EQ(score->tempomap()->tempo(9600), 4.0);
    runMedia({ onDialog([&](MediaDialog* d) {
        d->removeAudio->click();
        EXPECT_EQ(score->audio(), nullptr);
        EXPECT_TRUE(d->audioFile->text().isEmpty());
        EXPECT_TRUE(d->addAudio->isEnabled());
        EXPECT_TRUE(d->audioFileButton->isEnabled());
        EXPECT_FALSE(d->removeAudio->isEnabled());
    }) });
    EXPECT_DOUBLE_EQ(score->tempomap()->tempo(9600), 4.0);
    getAction("undo")->trigger();
    ASSERT_NE(score->audio(), nullptr);
    EXPECT_EQ(score->audio()->path(), recording);
}

// On the 40-measure score: the saved compressed file holds the recording
// as "audio.ogg" and reads back with its attachment.
TEST_F(MediaWindow, SavedCompressedScoreHoldsTheRecording)
{
    runMedia({ onDialog([&](MediaDialog* d) { add(d, recording); }) });
    ASSERT_NE(score->audio(), nullptr);
    ASSERT_EQ(score->nmeasures(), 40);
    const QString saved = path("with audio.cvcz");
    QFileInfo info(saved);
    ASSERT_TRUE(score->saveFile(info, false));
    {
        CvZipReader zip(saved);
        EXPECT_EQ(zip.fileData("audio.ogg"), recorded);
    }
    MasterScore* back = window->readScore(saved);
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    ASSERT_NE(back->audio(), nullptr);
    EXPECT_EQ(back->audio()->data(), recorded);
    EXPECT_EQ(back->audio()->path(), recording);
    EXPECT_EQ(back->nmeasures(), 40);
}

// The synchronisation file beside the recording, read at the start tempo
// of 2 quarters per second: what the new map holds and whether "Done"
// shows.
TEST_F(MediaWindow, SynchronisationFileReshapesTheTempoMap)
{
    const struct {
        const char* name;
        QString text;                  // null: no file
        std::map<int, double> tempi;   // the map's tempo events after
    } cases[] = {
        { "fewer than 25 lines", "1:1\n2:3\n", { { 0, 2.0 } } },
        { "the tempo doubles at 20 s", syncText({ "10:10", "20:15" }), { { 0, 2.0 }, { 9600, 4.0 } } },
        { "a recording time not later", syncText({ "10:10", "20:9", "30:14" }), { { 0, 2.0 }, { 19200, 4.0 } } },
        { "a line without colon", syncText({ "10:10", "ten", "20:15" }), { { 0, 2.0 }, { 9600, 4.0 } } },
        { "the same score time", syncText({ "10:10", "10:12", "20:17" }), { { 0, 2.0 }, { 9600, 4.0 } } },
        { "an earlier score time", syncText({ "10:10", "5:12", "20:20" }), { { 0, 2.0 }, { 4800, 3.75 } } },
        { "no file", QString(), { { 0, 2.0 }, { 57600, 3.0 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (score->audio()) {
            score->startCmd();
            score->undo(new ChangeAudio(score, nullptr));
            score->endCmd();
        }
        // the start tempo, and a change of the score's own after the times
        // of the files, which a new map drops
        score->tempomap()->clear();
        score->tempomap()->setTempo(0, 2.0);
        score->tempomap()->setTempo(57600, 3.0);
        const TempoMap* before = score->tempomap();
        const QString take = path(QString("take %1.ogg").arg(c.name));
        writeOgg(take);
        if (!c.text.isNull()) {
            ASSERT_TRUE(writeText(path(QString("take %1.txt").arg(c.name)), c.text));
        }
        BoxSeen done;
        std::vector<ModalScript::Step> steps { onDialog([&](MediaDialog* d) { add(d, take); }) };
        if (!c.text.isNull()) {
            steps.push_back(pressButton(QMessageBox::Ok, &done));
        }
        runMedia(steps);
        ASSERT_NE(score->audio(), nullptr);
        EXPECT_EQ(tempi(score->tempomap()), c.tempi);
        if (c.text.isNull()) {
            EXPECT_EQ(score->tempomap(), before);
            continue;
        }
        EXPECT_EQ(done.title, "Done");
        EXPECT_EQ(done.text, "Done");
        EXPECT_EQ(done.buttons, QMessageBox::Ok);
        EXPECT_EQ(done.defaultButton, QMessageBox::NoButton);
        // times after every tick stay finite and go forward
        double last = -1.0;
        for (int tick = 0; tick <= score->endTick().ticks(); tick += 480) {
            const double t = score->tempomap()->tick2time(tick);
            ASSERT_TRUE(std::isfinite(t)) << tick;
            ASSERT_GT(t, last) << tick;
            last = t;
        }
        // one undo step takes the recording and the old map back
        getAction("undo")->trigger();
        EXPECT_EQ(score->audio(), nullptr);
        EXPECT_DOUBLE_EQ(score->tempomap()->tempo(57600), 3.0);
        getAction("redo")->trigger();
        EXPECT_EQ(tempi(score->tempomap()), c.tempi);
    }
}

// Playback and the time shown follow the synchronised map: 2 quarters per
// second up to 10 s, then 4, so the 40th measure starts at 44 s, not 78 s.
TEST_F(MediaWindow, PlaybackTimesFollowTheSynchronisedMap)
{
    ASSERT_TRUE(writeText(path("take.txt"), syncText({ "10:10", "20:15" })));
    const int measure40 = 39 * 1920;
    EXPECT_DOUBLE_EQ(score->utick2utime(measure40), 78.0);
    runMedia({ onDialog([&](MediaDialog* d) { add(d, recording); }), pressButton(QMessageBox::Ok) });
    EXPECT_DOUBLE_EQ(score->utick2utime(9600), 10.0);
    EXPECT_DOUBLE_EQ(score->utick2utime(19200), 15.0);
    EXPECT_DOUBLE_EQ(score->utick2utime(measure40), 44.0);
    EXPECT_EQ(score->utime2utick(44.0), measure40);
}

}  // namespace tst_mediadialog
