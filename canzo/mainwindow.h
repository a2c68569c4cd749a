#ifndef CV_MAINWINDOW_H
#define CV_MAINWINDOW_H

// What panels, docks and dialogs ask of the main window without its class;
// the files that need more of the window include cantovia.h. Without a
// window (canzo null) each does nothing or returns null.

class QPixmap;
class QString;
class QUrl;
class QWidget;

namespace Cv {

class AccessibleToolButton;
class Drumset;
class Element;
class Mixer;
class QmlPluginEngine;
class Score;
class ScoreView;
class ScriptRecorder;
class Synthesizer;
class Timeline;
class TourHandler;
class Workspace;
enum ScoreState : unsigned;
enum class ZoomIndex : char;

// The view and the score of the current tab; null without one.
ScoreView* mainWindowScoreView();
Score* mainWindowScore();
// Gives the keyboard to the current view.
void mainWindowFocusScoreView();
// Whether the window shows two views side by side.
bool mainWindowSplitScreen();
// The dots per inch the views zoom by: the command line's, else the primary
// screen's; 96 without a window.
double mainWindowPhysicalDotsPerInch();
// Shows a view's zoom in the zoom box without applying it again.
void mainWindowUpdateZoomBox(ZoomIndex index, double logicalLevel);
// The window's refresh after a command.
void mainWindowEndCmd(bool undoRedo);
void mainWindowUpdateInspector();
// The window as the parent of boxes and dialogs.
QWidget* mainWindowWidget();
// The window's state (scorestate.h), 0 without a window, and its change.
ScoreState mainWindowState();
void mainWindowChangeState(ScoreState state);
// Sounds a note, a chord or a chord symbol briefly.
void mainWindowPlay(Element* e);
// The thumbnail of a score file; a null pixmap without a window.
QPixmap mainWindowThumbnail(const QString& fileName);
// The file choosers of the window: the file to load (open) or to save,
// empty when cancelled or without a window.
QString mainWindowStyleFilename(bool open, const QString& title);
QString mainWindowChordStyleFilename(bool open);
QString mainWindowPaletteFilename(bool open, const QString& name);
QString mainWindowDrumsetFilename(bool open);
// Makes the score that palette elements belong to, unless there is one;
// this one works without a window too.
void mainWindowMakePaletteScore();
// A palette cell's command has run; the keyboard stays with the score.
void mainWindowPaletteElementApplied();
// Reads the workspace and makes it current; unless first, the old one is
// saved before and the preferences are applied after.
void mainWindowChangeWorkspace(Workspace* workspace, bool first);
// Tells the window's listeners that the workspace list or the current
// workspace changed.
void mainWindowWorkspacesChanged();
// The tours.
TourHandler* mainWindowTourHandler();
// The recorder of the script recorder dock; null in a release build.
ScriptRecorder* mainWindowScriptRecorder();
// The plugins' engine; null before the first plugin.
QmlPluginEngine* mainWindowPluginEngine();
// The named synthesizer of the playback synthesizer; null without one.
Synthesizer* mainWindowSynthesizer(const QString& name);
// The mixer dock; null before its first use.
Mixer* mainWindowMixer();
// The drum tools, when made, show the drum set.
void mainWindowUpdateDrumTools(const Drumset* drumset);
// The play button of the playback controls; null without one.
AccessibleToolButton* mainWindowPlayButton();
// The language in use: the preference, or the system locale's name; empty
// without a window.
QString mainWindowLocaleISOCode();
// Downloads the score and opens it as a new score.
void mainWindowLoadFile(const QUrl& url);
// Shows or closes the start center.
void mainWindowShowStartcenter(bool show);
// Shows the layer box for a current score of two or more layers.
void mainWindowUpdateLayer();
// The timeline of the timeline dock; null before it is made.
Timeline* mainWindowTimeline();

}  // namespace Cv

#endif
