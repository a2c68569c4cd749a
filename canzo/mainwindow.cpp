/*
 * Forwards free functions to the main window through the global pointer canzo, so that callers
 * don't depend on the window's class. The pointer is tested on each call and not stored, so these
 * functions may be called before the window exists. Without it, actions are dropped and queries
 * give a neutral value, with makePaletteScore as the one call that needs no window.
 */
#include "mainwindow.h"

#include <QPixmap>

#include "appglobals.h"
#include "cantovia.h"

namespace Cv {

ScoreView* mainWindowScoreView()
{
    return canzo ? canzo->currentScoreView() : nullptr;
}

Score* mainWindowScore()
{
    return canzo ? canzo->currentScore() : nullptr;
}

void mainWindowFocusScoreView()
{
    if (canzo) {
        canzo->focusScoreView();
    }
}

bool mainWindowSplitScreen()
{
    // The && keeps a missing window from being asked and answers false for it.
    return canzo && canzo->splitScreen();
}

double mainWindowPhysicalDotsPerInch()
{
    // A plain number instead of 0 keeps callers that divide or scale by it working without a
    // window.
    return canzo ? canzo->physicalDotsPerInch() : 96.0;
}

void mainWindowUpdateZoomBox(ZoomIndex index, double logicalLevel)
{
    if (canzo) {
        canzo->updateZoomBox(index, logicalLevel);
    }
}

void mainWindowEndCmd(bool undoRedo)
{
    if (canzo) {
        canzo->endCmd(undoRedo);
    }
}

void mainWindowUpdateInspector()
{
    if (canzo) {
        canzo->updateInspector();
    }
}

QWidget* mainWindowWidget()
{
    // The conversion to QWidget needs the full class from cantovia.h. A null result used as a
    // parent makes a dialog a top-level window.
    return canzo;
}

ScoreState mainWindowState()
{
    // The header declares the enum without its values, so the state without a window is written as
    // a cast of 0.
    return canzo ? canzo->state() : ScoreState(0);
}

void mainWindowChangeState(ScoreState state)
{
    if (canzo) {
        canzo->changeState(state);
    }
}

void mainWindowPlay(Element* e)
{
    if (canzo) {
        canzo->play(e);
    }
}

QPixmap mainWindowThumbnail(const QString& fileName)
{
    // The null pixmap can't be told from a failed extraction by isNull alone.
    return canzo ? canzo->extractThumbnail(fileName) : QPixmap();
}

QString mainWindowStyleFilename(bool open, const QString& title)
{
    // Callers see the same empty string for a cancelled chooser and a missing window, so one
    // isEmpty test covers both.
    return canzo ? canzo->getStyleFilename(open, title) : QString();
}

QString mainWindowChordStyleFilename(bool open)
{
    return canzo ? canzo->getChordStyleFilename(open) : QString();
}

QString mainWindowPaletteFilename(bool open, const QString& name)
{
    return canzo ? canzo->getPaletteFilename(open, name) : QString();
}

QString mainWindowDrumsetFilename(bool open)
{
    return canzo ? canzo->getDrumsetFilename(open) : QString();
}

void mainWindowMakePaletteScore()
{
    // A static call, hence no test of canzo.
    Cantovia::makePaletteScore();
}

void mainWindowPaletteElementApplied()
{
    if (canzo) {
        canzo->paletteElementApplied();
    }
}

void mainWindowChangeWorkspace(Workspace* workspace, bool first)
{
    if (canzo) {
        canzo->changeWorkspace(workspace, first);
    }
}

void mainWindowWorkspacesChanged()
{
    if (canzo) {
        // Qt's signals are public methods, which lets this function emit one from outside the
        // class.
        emit canzo->workspacesChanged();
    }
}

TourHandler* mainWindowTourHandler()
{
    return canzo ? canzo->tourHandler() : nullptr;
}

ScriptRecorder* mainWindowScriptRecorder()
{
    return canzo ? canzo->getScriptRecorder() : nullptr;
}

QmlPluginEngine* mainWindowPluginEngine()
{
    return canzo ? canzo->pluginEngine() : nullptr;
}

Synthesizer* mainWindowSynthesizer(const QString& name)
{
    return canzo ? canzo->synthesizer(name) : nullptr;
}

Mixer* mainWindowMixer()
{
    return canzo ? canzo->mixer() : nullptr;
}

void mainWindowUpdateDrumTools(const Drumset* drumset)
{
    if (canzo) {
        canzo->updateDrumTools(drumset);
    }
}

AccessibleToolButton* mainWindowPlayButton()
{
    return canzo ? canzo->playButton() : nullptr;
}

QString mainWindowLocaleISOCode()
{
    return canzo ? canzo->getLocaleISOCode() : QString();
}

void mainWindowLoadFile(const QUrl& url)
{
    if (canzo) {
        canzo->loadFile(url);
    }
}

void mainWindowShowStartcenter(bool show)
{
    if (canzo) {
        canzo->showStartcenter(show);
    }
}

void mainWindowUpdateLayer()
{
    if (canzo) {
        canzo->updateLayer();
    }
}

Timeline* mainWindowTimeline()
{
    // Null has to be expected even with a window, so callers test the result before use.
    return canzo ? canzo->timeline() : nullptr;
}

}  // namespace Cv
