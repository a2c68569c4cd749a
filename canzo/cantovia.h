#ifndef CV_CANTOVIA_H
#define CV_CANTOVIA_H

#include <functional>
#include <initializer_list>

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <QWindow>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>

#include <list>
#include <memory>
#include <vector>

#include "file/scorefiles.h"
#include "languageitem.h"
#include "prefs/preferences.h"
#include "scorestate.h"
#include "libcanzo/playback/synthesizerstate.h"
#include "sessionstatusobserver.h"
#include "scoreview/zoomindex.h"

class QAction;
class QActionGroup;
class QColor;
class QErrorMessage;
class QJsonObject;
class QFileDialog;
class QIODevice;
class QPainter;
class QPixmap;
class QPrinter;
class QProgressDialog;
class QFileInfo;
class QFrame;
class QIODevice;
class QLabel;
class QMessageBox;
class QMenu;
class QTimer;
class QTemporaryFile;
class QComboBox;
class QDockWidget;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class QWindow;
class QDragEnterEvent;
class QDropEvent;
class QNetworkAccessManager;
class QUrl;

class QQmlEngine;

namespace Cv {

class Element;
class Inspector;
class LoginDialog;
class LoginManager;
class UploadScoreDialog;
class Startcenter;
class MasterSynthesizer;
class ScoreComparisonTool;
class ScriptRecorder;
class ScriptRecorderWidget;
class ScoreMigrator_3_6;
class ScoreTab;
class ScoreView;
class Tuplet;
class Shortcut;
class Synthesizer;
class TourHandler;
class NewWizard;
class AccessibleToolButton;
class ExtensionsUpdateChecker;
class UpdateChecker;
class ZoomBox;
class Debugger;
class DrumrollEditor;
class Drumset;
class DrumTools;
class AlbumManager;
class EditRaster;
class KeyEditor;
class ChordStyleEditor;
class EditStyle;
class ExportDialog;
class Fraction;
class MediaDialog;
class FloatingPlaces;
class Mixer;
class NScrollArea;
class PageSettings;
class MasterPalette;
class Palette;
class PaletteTree;
class PalettePanel;
class PaletteWidget;
class PaletteWorkspace;
class PianorollEditor;
class PianoTools;
class PlayPanel;
class IPlayPanel;
class SelectionWindow;
class SynthControl;
class TextTools;
class PluginCreator;
class PluginManager;
class QmlPluginEngine;
struct PluginDescription;
struct Position;
class SearchComboBox;
class ToolbarEditor;
class Staff;
class TDockWidget;
class Timeline;
class PreferenceDialog;
class Workspace;
class WorkspaceDialog;
struct WindowMenus;
class MeasuresDialog;
class ImportMidiPanel;
class InstrumentsDialog;
enum class SelState : char;
enum class LayoutMode : char;

// The score file's first page as a thumbnail; null for files of other
// types and for scores that cannot be read or have no measure.
QPixmap renderScoreThumbnail(const QString& fileName);

// Whether the program was built as a prerelease (prerelease.cpp).
bool prereleaseBuild();

// The program's one main window.
class Cantovia : public QMainWindow, public ScoreFiles
{
    Q_OBJECT

public:
    Cantovia();
    ~Cantovia() override;

    // The start-up sequence; argv holds the score files of the command line.
    static void init(QStringList& argv);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void updateInspector() override;

    // reading and opening files
    // Shows the score the new-score wizard describes in a new tab.
    void newFile();
    // The score the new-score wizard describes; null when it was cancelled
    // or the template could not be read, which is reported.
    MasterScore* getNewFile();
    // Null before the first new score.
    NewWizard* newWizard() const { return _newWizard; }
    // Asks for score files and opens each.
    void openFiles(bool makeCurrent = true, bool singleFile = false);
    void doLoadFiles(const QStringList& filter, bool makeCurrent, bool singleFile);
    // The chosen absolute file names; empty when cancelled.
    QStringList getOpenScoreNames(const QString& filter, const QString& title, bool singleFile = false);
    // The open dialog's file types, joined by ";;".
    static QString openFilter();
    // Asks whether MusicXML imports get the default typeface.
    void askAboutApplyingBrisaIfNeed(const QString& suffix) override;
    bool showReadError(const QString& msg, const QString& detailedMsg, bool canIgnore) override;
    void installSoundFont(const QString& name) override;
    bool askToGoOn(const QString& text, const QString& question, const QString& details) override;
    void warnOfFailure(const QString& title, const QString& text, const QString& button) override;
    void importScore(bool, bool);
    // A closed byte copy of the score file, owned by the window; null when
    // it could not be made.
    QTemporaryFile* getTemporaryScoreFileCopy(const QFileInfo& info, const QString& baseNameTemplate);
    // The thumbnail a compressed score file carries, else one rendered from
    // the score; null when none can be had.
    QPixmap extractThumbnail(const QString& fileName);
    // extension packages
    // Installs an extension package; false when it was not installed.
    bool importExtension(const QString& name) override;
    // Unloads and deletes an installed extension; true.
    bool uninstallExtension(const QString& extensionId);
    Q_INVOKABLE bool isInstalledExtension(const QString& extensionId);
    // The instrument lists of the preferences and of the extensions.
    void reloadInstrumentTemplates();
    void restoreDialogState(const QString& group, QFileDialog* dialog);
    // Nothing for a dialog never made.
    void saveDialogState(const QString& group, const QFileDialog* dialog);

    // saving files
    // Saves the current score.
    bool saveFile();
    // True when the score was saved; a new score asks for its name.
    bool saveFile(MasterScore* score);
    // Save As, or Save a Copy, which leaves the score's name and state.
    bool saveAs(Score* score, bool saveCopy);
    using ScoreFiles::saveAs;
    // Writes the selected measures to a file of their own.
    bool saveSelection(Score* score);
    // The chosen path, empty when cancelled; name becomes absolute. Saving
    // the score given, the program's own dialog refuses the file of another
    // open score and stays open for another name.
    QString getSaveScoreName(const QString& title, QString& name, const QString& filter, bool selectFolder = false,
                             bool askOverwrite = true, const MasterScore* saved = nullptr);
    // Whether the path is the file of an open score other than the one
    // saved; if so, says so by that score's tab name over the parent.
    bool refuseFileOfOtherScore(const QString& path, const MasterScore* score, const QString& title,
                                QWidget* parent = nullptr);
    // The save dialog's file types, joined by ";;".
    static QString scoreFileFilter();
    // The file of an image capture of the current score, empty when
    // cancelled; selectedFilter is read and set to the chosen filter.
    QString getFotoFilename(QString& filter, QString* selectedFilter);
    // The palette file to load or to save (proposing name), empty when
    // cancelled.
    QString getPaletteFilename(bool open, const QString& name = QString());
    // The style file to load or to save; null when cancelled.
    QString getStyleFilename(bool open, const QString& title = QString());
    // A picture for the paper or the background; null when cancelled.
    QString getWallpaper(const QString& caption);
    // The plugin file to load or to save, in the user's plugin folder;
    // empty when cancelled.
    QString getPluginFilename(bool open);
    // The chord symbol style file to load or to save; empty when cancelled.
    QString getChordStyleFilename(bool open);
    // The drum set file to load or to save; empty when cancelled.
    QString getDrumsetFilename(bool open);
    // A PDF scan or an Ogg audio file to attach, from folder (home when
    // empty); empty when cancelled.
    QString getScanFile(const QString& folder);
    QString getAudioFile(const QString& folder);
    void setLastSaveDirectory(const QString& dir) { _lastSaveDirectory = dir; }
    // The folder and suffix of the last copy or export.
    QString lastSaveCopyDirectory();
    void setLastSaveCopyDirectory(const QString& dir) { _lastSaveCopyDirectory = dir; }
    QString lastSaveCopyFormat();
    void setLastSaveCopyFormat(const QString& suffix) { _lastSaveCopyFormat = suffix; }
    // File > Export: the dialog, made on first use, for the current score;
    // type, when given, selects its file type by name.
    void showExportDialog(const QString& type = QString());
    // Null before the first export.
    ExportDialog* exportDialog() const { return _exportDialog; }
    // "Untitled", else the first "Untitled-n" no open score has.
    QString createDefaultName() const;
    // Asks whether to replace path; a QMessageBox::StandardButton.
    int askOverwriteAll(QString& path);
    bool askReplace(QString& path, SaveReplacePolicy& policy) override;
    // The reason below the file, in a box.
    void showSaveFailure(const QString& fn) override;
    // Prints the current score through the print dialog.
    void printFile();
    // The printer's page range, as many times as its copies.
    void printPages(Score* score, QPrinter& printer);

    // zoom of the current view
    // Applies the level index means for the view; level is the free zoom's.
    void setZoom(const ZoomIndex index, const qreal logicalFreeZoomLevel);
    // Chooses index, or returns to the previous zoom when index is current.
    void setZoomWithToggle(const ZoomIndex index);
    void zoomBySteps(const qreal numSteps);
    // Shows the view's zoom in the zoom box without applying it again.
    void updateZoomBox(const ZoomIndex index, const qreal logicalLevel);

    // theme and preferences
    // The widget style, palette and style sheet of the theme; needs no window.
    static void updateUiStyleAndTheme();

    // export dialogs
    // Labels the application-modal progress dialog of long exports, with the
    // range 0..maximum.
    static void setUpExportProgress(QProgressDialog& dialog, int maximum);

    // Shows a progress dialog with a GUI, else nothing.
    std::unique_ptr<ExportProgress> exportProgress(int maximum) override;
    void exportWarning(const QString& title, const QString& text) override;
    QString locateLameLibrary(const QString& name, const QString& folder, const QString& filter) override;

    // Uploads every score file over the online score its "source" tag names;
    // true when all were uploaded.
    bool saveOnline(const QStringList& inFilePaths) override;
    // Replaces the login manager; the window owns it. For tests.
    void setLoginManager(LoginManager* loginManager);
    LoginManager* loginManager() const { return _loginManager; }
    // File > Save Online...: checks the score and the login, then offers the
    // upload.
    void showUploadScoreDialog();
    // The form login, kept for the run once shown.
    void showLoginDialog();
    UploadScoreDialog* uploadScoreDialog() const { return _uploadScoreDialog; }
    // The start center: made when first shown and kept for the run; closed
    // when show is false.
    void showStartcenter(bool show);
    // Null before the first showing.
    Startcenter* startcenter() const { return _startcenter; }
    LoginDialog* loginDialog() const { return _loginDialog; }

    // score tabs
    // Opens score in a tab, replacing the tab of the same file; its index.
    int appendScore(MasterScore* score) override;
    void closeScore(Score* score) override;
    void setCurrentView(int tabIdx, int idx) override;
    // Closes the tab of the current score's master.
    void removeTab();
    ScoreTab* createScoreTab();
    void setCurrentScores(Score* a, Score* b);
    // Shows the tab step places on, wrapping at both ends.
    void changeScore(int step);
    void splitWindow(bool horizontal);
    void setSplitScreen(bool on);
    void updateWindowTitle(Score* score);
    // Marks the tabs of score's master with its dirty state.
    void dirtyChanged(Score* score);
    // True when closing the score must stop: cancelled, or saving failed.
    bool checkDirty(MasterScore* score);
    ScoreTab* scoreTab1() const { return _tab1; }
    ScoreTab* scoreTab2() const { return _tab2; }
    // The tab bar of the current view.
    ScoreTab* currentScoreTab() const { return _ctab; }
    ScoreView* currentScoreView() const { return _cv; }
    bool splitScreen() const { return _splitScreen; }
    TourHandler* tourHandler() const { return _tourHandler; }
    bool horizontalSplit() const { return _horizontalSplit; }

    ScoreState state() const { return _state; }

    // command dispatch and window states
    // The one entry of every action: checks the state, brackets undoable
    // commands and refreshes the window afterwards.
    void cmd(QAction* a) override;
    // Whether a command of that name runs anywhere: in the window, the
    // score view or the score.
    bool runsCommand(const QByteArray& name) const;
    // Window commands run the handler; when is asked at each run and, when
    // false, the action goes on to the score view. A later handler for a
    // name replaces an earlier one.
    void addWindowCommands(std::initializer_list<const char*> names, const std::function<void(QAction*)>& run);
    void addWindowCommandsIf(std::initializer_list<const char*> names, const std::function<bool()>& when,
                             const std::function<void(QAction*)>& run);
    void changeState(ScoreState val);
    // The note-input actions show the score's input state; in note entry
    // the state follows the input staff's kind.
    void updateInputState(Score* score);
    // The refresh after every command.
    void endCmd() override { endCmd(false); }
    void endCmd(bool undoRedo);
    void undoRedo(bool undo);
    void updateUndoRedo();
    void showModeText(const QString& s, bool informScreenReader = true);
    QString modeText() const;
    // The last command run, for "repeat-cmd"; null before the first.
    QAction* lastCmd() const { return _lastCmd; }
    // Lays the current score out in mode; needs a current view and score.
    void switchLayoutMode(LayoutMode mode);
    // Selects the view-mode box's entry of the current score's layout mode.
    void updateViewModeCombo();
    // Registers the commands of the score tabs and the view mode.
    void addTabCommands();

    // plugins
    // Registers the plugin file found by name; false when there is none or
    // it is no plugin. path, when given, receives the file found.
    bool loadPlugin(const QString& name, QString* path = nullptr) override;
    void registerPlugin(PluginDescription& d);
    void unregisterPlugin(PluginDescription& d);
    void createMenuEntry(PluginDescription& d);
    void removeMenuEntry(PluginDescription& d);
    void loadPlugins();
    int pluginIdxFromPath(const QString& path) const;
    void unloadPlugins() override {}
    const QStringList& registeredPlugins() const { return _registeredPlugins; }
    const QList<QAction*>& pluginMenuActions() const { return _pluginMenuActions; }
    PluginManager* pluginManager() const { return _pluginManager; }
    // Null before the first use.
    PluginCreator* pluginCreator() const { return _pluginCreator; }
    // The engine of all plugins, made on first use.
    QmlPluginEngine* getPluginEngine();
    // Null before the first use.
    QmlPluginEngine* pluginEngine() const { return _pluginEngine; }

    void focusScoreView();
    // A palette cell's command has run; a click whose activation of the
    // palette's window comes later leaves the keyboard with the score.
    void paletteElementApplied();
    void retranslate();
    // The inspector dock, made hidden on first use.
    Inspector* inspector();
    void showInspector(bool visible);

    // note preview and the audio engine
    // Sounds a note, a chord or a chord symbol briefly.
    void play(Element* e) const;
    // Sounds the note e at pitch with its tuning and channel.
    void play(Element* e, int pitch) const;
    // Recreates the audio driver; without one the sequencer stays stopped.
    void restartAudioEngine();
    // Whether the audio driver runs; when it does not, the status bar says
    // why, and on play the first time a box says where to choose another.
    bool checkAudioOutput(bool play);
    // "No audio output: " and the driver's reason; empty while it runs and
    // its output works.
    static QString audioOutputProblem();
    // The status bar says which SoundFonts of the synthesizer's state were
    // not found or could not be read, and what plays in their place.
    void showSoundFontProblems();

    // MIDI input and remote control
    bool isMidiInEnabled() const;
    void enableMidiIn(bool enable);
    // Velocity 0 is a release.
    void midiNoteReceived(int channel, int pitch, int velo);
    void midiCtrlReceived(int controller, int value);
    // True when the remote control took the event.
    bool processMidiRemote(MidiRemoteType type, int data, int value);
    // The remote assignment the next MIDI event is stored as; -1 for none.
    int remoteLearnIndex() const { return _remoteLearnIndex; }
    void setRemoteLearnIndex(int id) { _remoteLearnIndex = id; }

    // menus and tool bars
    // The default entries of the three editable tool bars; "" is a separator.
    static const std::list<const char*> _allNoteInputMenuEntries;
    static const std::list<const char*> _allFileOperationEntries;
    static const std::list<const char*> _allPlaybackControlEntries;
    // The window's own entries, which the tool bar editor and the
    // workspaces replace; each populate rebuilds its tool bar from them.
    std::list<const char*>& noteInputMenuEntries() { return _noteInputMenuEntries; }
    std::list<const char*>& fileOperationEntries() { return _fileOperationEntries; }
    std::list<const char*>& playbackControlEntries() { return _playbackControlEntries; }
    void populateNoteInputMenu();
    void populateFileOperations();
    void populatePlaybackControls();
    // Titles the menus that exist.
    void setMenuTitles();
    // The workspace's menu of that id into menu; a non-empty name becomes
    // its object name.
    void updateMenu(QMenu*& menu, const QString& menuId, const QString& name);
    // Finds the menus again after a workspace rebuilt the menu bar.
    void updateMenus();
    ZoomBox* zoomBox() const;
    QComboBox* viewModeComboBox() const;
    // Null without "play" among the playback controls.
    AccessibleToolButton* playButton() const;
    // Makes the preference dialog on first use and opens it.
    void startPreferenceDialog();
    // Null before its first opening.
    PreferenceDialog* preferenceDialog() const { return _preferenceDialog; }
    // The about boxes run modally and are gone when they close.
    void about();
    void aboutMusicXML();
    // The visible workspaces, then "New…", "Edit", "Delete" and "Reset
    // workspace".
    void showWorkspaceMenu();
    void createNewWorkspace();
    // Nothing for a read-only workspace.
    void editWorkspace();
    void deleteWorkspace();
    // An edited built-in goes back to its built-in, any other workspace to
    // its source's arrangement.
    void resetWorkspace();
    // The icon sizes of the preferences, scaled by guiScaling.
    void updateIcons();
    // Reads the current workspace into the window, then applies the
    // preferences; the start-up's first reading.
    void applyCurrentWorkspace();
    void addPluginMenuEntries();
    // session, autosave, window settings, recent scores and closing
    void writeSessionFile(bool cleanExit) override;
    // True when the file was read to its end or stopped at a score that
    // could not be opened.
    bool restoreSession(bool always);
    void removeSessionFile();
    // Runs the autosave timer as the preferences say.
    void startAutoSave();
    // The remote control by OSC messages, when the preferences ask for it:
    // a server on "io/osc/portNumber", made once.
    void initOsc();
    QTimer* autoSaveTimer() const { return _autoSaveTimer; }
    void writeSettings();
    // Stores the shown window's geometry, docks and split as writeSettings
    // does, so that a run that never closes leaves them for the next start.
    void writeWindowState();
    void readSettings();
    // The first-start size and place of the window on a screen of that
    // available size.
    static QRect defaultGeometry(const QSize& available);
    static constexpr int maxRecentScores = 20;
    // The file the score was read from while its tab shows that file: empty
    // once the score was saved under another file of its own.
    static QString importSource(const MasterScore* score);
    // Puts the file first in the recent files.
    void addRecentScore(const QString& path);
    // Takes the file out of the recent files.
    void removeRecentScore(const QString& path);
    // The score's import source, then its own file.
    void addRecentScore(Score* score) override;
    void showNoNotes(const MasterScore* score, const QString& message) override;
    // The stored list, most recent first.
    const QStringList& recentScoreList() const { return _recentScores; }
    // The recent files worth offering: existing and not open.
    QList<QFileInfo> recentScores() const;
    void loadScoreList();
    // The menu the recent files fill; set by whoever builds the file menu.
    void setOpenRecentMenu(QMenu* menu);
    // Asks, then closes the window and starts the program again with
    // factory settings.
    void resetAndRestart();
    // The program a restart runs; the one this run was started as unless
    // set.
    static QString& restartProgram();

    double physicalDotsPerInch() const { return _physicalDotsPerInch; }
    SessionStatusObserver& sessionStatusObserver() { return _sessionStatusObserver; }
    void setRevision(const QString& r) { _revision = r; }
    QString revision() const { return _revision; }

signals:
    void cantoviaWindowWasShown();
    void helpRequested(const QString& topic);
    void scoreStateChanged(ScoreState state);
    void windowSplit(bool split);
    // The workspace list or the current workspace changed.
    void workspacesChanged();

public slots:
    // Runs the plugin file as a dock, a dialog or a plain script.
    void pluginTriggered(const QString& path) override;
    // Runs the registered plugin of that index; nothing for other indexes.
    void pluginTriggered(int index);
    void setCurrentScoreView(ScoreView* view);
    void setCurrentScoreView(int idx);
    void removeTab(int idx);
    void autoSaveTimerTimeout();
    void openRecentMenu();
    void selectScore(QAction* action);
    void onFocusWindowChanged(QWindow* window);
    void palettePressArrived();
    // A key that belongs to a text field awaiting the keyboard, handed to it.
    bool keyForTextField(QObject* watched, QEvent* event);
    // Swaps the selected name's suffix for the chosen file type's.
    void saveScoreDialogFilterSelected(const QString& filter);
    // Refreshes what depends on the preferences; changeUI rebuilds the theme.
    void preferencesChanged(bool fromWorkspace = false, bool changeUI = true);
    // Runs a window command by name, else hands the action to the view.
    void cmd(QAction* a, const QString& name);
    void seqStarted();
    void seqStopped();
    // The status bar says while the running driver's output plays nothing.
    void audioOutputChanged(const QString& problem);
    // The status bar's message came or went.
    void statusMessageChanged(const QString& message);
    // The zoom box's and the view-mode box's choices; handled with the zoom
    // and the score tabs.
    void zoomBoxChanged(const ZoomIndex index, const qreal logicalFreeZoomLevel);
    // The layout mode of the view-mode box's entry index.
    void switchLayoutMode(int index);
    // Hands a note straight to the current view.
    void midiNoteReceived(int pitch, bool chord, int velo);
    // Closes the box shown while an extension is unpacked or loaded.
    void onLongOperationFinished();

private slots:
    // remote control by OSC messages
    void oscIntMessage(int val);
    void oscTempo(int val);
    void oscVolume(int val);
    void oscGoto(int val);
    void oscSelectMeasure(int val);
    void oscVolChannel(double val);
    void oscPanChannel(double val);
    void oscMuteChannel(double val);
    void oscOpen(const QString& path);
    void oscCloseAll();
    void oscTriggerPlugin(const QString& name);
    void oscColorNote(const QList<QVariant>& list);
    void oscAction();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    // The main window's geometry and the "MainWindow" group of the settings.
    void writeMainWindowKeys();
    // Writes the recent files into the settings.
    void storeRecentScores();
    // Stores the changed recent files, in a run with a window.
    void recentScoresChanged();
    // A score restored from its autosave copy keeps the copy as its
    // autosave file and is modified until saved.
    void recoverAutosaved(MasterScore* score, const QString& autosaveCopy);
    // extension packages
    // A refusal: a box, or a line on standard error without a GUI.
    void reportExtensionError(const QString& message);
    QPointer<QMessageBox> _infoMsgBox;

    // Runs zoom on the current view and keeps the zoom it changed as the
    // view's previous one.
    void zoomAndSavePrevious(const std::function<void()>& zoom);
    bool saveOwnFormat(Score* score, bool saveCopy, const QString& fn, bool compressed) override;
    // Shows the tab unless a modal dialog is open.
    void showScoreTab(int tabIdx) override;
    // After a score was saved under a new file of its own: the import panel
    // lets go of the file it was imported from.
    void leaveImport(MasterScore* score);
    // The remembered folders, read from the settings on first need.
    QString lastSaveDirectory();
    void createStatusBar();
    void createToolBars();
    void createCentralArea();
    // Stores the event as the assignment being learned; false when none is.
    bool learnMidiRemote(MidiRemoteType type, int data);
    void createOwnActions();
    void createMenus();

    // command dispatch and window states
    void addOwnWindowCommands();
    // The 15 duration actions take the tablature entries' keys, or their
    // own back.
    void setTabDurationKeys(bool tab);
    void enableActionsForState(ScoreState val, bool enable);
    QHash<QByteArray, std::function<bool(QAction*)>> _windowCommands;
    QAction* _lastCmd = nullptr;
    const Shortcut* _lastShortcut = nullptr;
    bool _fullscreen = false;

    QSettings _settings;
    SessionStatusObserver _sessionStatusObserver;
    QString _revision;
    double _physicalDotsPerInch = 96.0;

    QSplitter* _mainWindow = nullptr;
    QWidget* _mainScore = nullptr;
    QSplitter* _splitter = nullptr;
    QSplitter* _pane = nullptr;
    QFrame* _importMidiButtonFrame = nullptr;
    QPushButton* _showMidiImportButton = nullptr;

    QStatusBar* _statusBar = nullptr;
    // the two empty permanent widgets left of the mode label
    QWidget* _statusSpacers[2] = { nullptr, nullptr };
    QLabel* _modeText = nullptr;
    QLabel* _positionLabel = nullptr;
    QComboBox* _playMode = nullptr;
    QComboBox* _layerSwitch = nullptr;
    QLabel* _logo = nullptr;

    // the menus, tool bars and own actions (windowmenus.h)
    std::unique_ptr<WindowMenus> _menus;

    ScoreTab* _tab1 = nullptr;
    ScoreTab* _tab2 = nullptr;
    ScoreTab* _ctab = nullptr;
    ScoreView* _cv = nullptr;
    bool _splitScreen = false;
    bool _horizontalSplit = true;
    QMap<MasterScore*, bool> _scoreWasShown;
    // a score whose closing question was answered before it is replaced
    MasterScore* _closeAnswered = nullptr;
    ScoreState _state = ScoreState(0);

    QFileDialog* _loadScoreDialog = nullptr;
    QFileDialog* _saveScoreDialog = nullptr;
    QFileDialog* _saveImageDialog = nullptr;
    QFileDialog* _loadPaletteDialog = nullptr;
    QFileDialog* _savePaletteDialog = nullptr;
    QFileDialog* _loadStyleDialog = nullptr;
    QFileDialog* _saveStyleDialog = nullptr;
    QFileDialog* _loadChordStyleDialog = nullptr;
    QFileDialog* _saveChordStyleDialog = nullptr;
    QFileDialog* _loadDrumsetDialog = nullptr;
    QFileDialog* _saveDrumsetDialog = nullptr;
    QFileDialog* _loadPluginDialog = nullptr;
    QFileDialog* _savePluginDialog = nullptr;
    QFileDialog* _loadScanDialog = nullptr;
    QFileDialog* _loadAudioDialog = nullptr;
    QFileDialog* _loadWallpaperDialog = nullptr;
    // The own dialog in slot, made on first use as a child of the window in
    // folder with title and filter; a kept one reads its state from the
    // settings group of its name.
    QFileDialog* sideFileDialog(QFileDialog*& slot, bool open, const QString& name, bool kept,
                                const QString& folder, const QString& title, const QString& filter);
    // Runs dialog with the side bar folders; the first chosen file, empty
    // when cancelled.
    QString runSideFileDialog(QFileDialog* dialog, const QStringList& sidebar);
    // the last image capture file of this run
    QString _lastFotoFile;
    QString _lastSaveDirectory;
    QString _lastSaveCopyDirectory;
    QString _lastSaveCopyFormat;
    ExportDialog* _exportDialog = nullptr;
    NewWizard* _newWizard = nullptr;
    QStringList _recentScores;
    TourHandler* _tourHandler = nullptr;
    ScoreComparisonTool* _scoreComparisonTool = nullptr;
    ScriptRecorderWidget* _scriptRecorderWidget = nullptr;

    QPointer<Inspector> _inspector;
    LoginManager* _loginManager = nullptr;
    UploadScoreDialog* _uploadScoreDialog = nullptr;
    Startcenter* _startcenter = nullptr;
    LoginDialog* _loginDialog = nullptr;

    QTimer* _autoSaveTimer = nullptr;
    QPointer<QMenu> _openRecent;

    QWindow* _lastFocusWindow = nullptr;
    bool _lastFocusWindowIsQQuickView = false;
    // the container through which the focus repair takes the keyboard back
    QPointer<QWidget> _focusRepair;
    // the palette's window, activated by a click whose command already ran
    QPointer<QWindow> _paletteActivationAfterCommand;
    int _globalX = 0;
    int _globalY = 0;

    int _remoteLearnIndex = -1;

    std::list<const char*> _noteInputMenuEntries { _allNoteInputMenuEntries };
    std::list<const char*> _fileOperationEntries { _allFileOperationEntries };
    std::list<const char*> _playbackControlEntries { _allPlaybackControlEntries };
    PreferenceDialog* _preferenceDialog = nullptr;

    // status bar, find bar, playback options, editor windows and docks
public:
    // Shows the tick as bar, beat and tick; nothing without a score or for
    // a negative tick.
    void setPos(const Fraction& tick);
    // The status bar shows the current score's play position, unless the
    // sequencer plays that score and shows it as it goes.
    void showPlayPosition();
    void showMessage(const QString& s, int timeout);
    // The status bar says while a system of the current score runs off its
    // page, and stops saying it once none does.
    void updatePageFitMessage();
    // The status bar's word that a file just opened holds no notes goes once
    // another score is current.
    void updateNoNotesMessage();
    // Shows the engine's error once, by its group, and clears the code.
    void showError();
    // The error box of the window, made on first use; the global pointer
    // clears itself when the box goes with its window.
    QErrorMessage* errorBox();
    QProgressBar* showProgressBar();
    void hideProgressBar();
    // Shows the find bar, made on first use, with its text cleared.
    void showSearchDialog();
    // The find bar; null before its first use.
    QWidget* searchDialog() const { return _searchDialog; }
    SearchComboBox* searchComboBox() const { return _searchCombo; }
    void updatePlayMode();
    QComboBox* playModeComboBox() const { return _playMode; }
    void setPlayRepeats(bool repeat);
    void setPanPlayback(bool pan);
    // The current score alone plays while on, else its whole master score.
    void setPlayPartOnly(bool partOnly);
    bool playPartOnly() const { return _playPartOnly; }
    void instrumentChanged();
    void mixerPreferencesChanged(bool showMidiControls);
    Mixer* mixer() const { return _mixer; }
    // Makes the mixer dock on first use; without a synthesizer there is none.
    void showMixer(bool visible);
    void editInPianoroll(Staff* staff, Position* p = nullptr);
    void editInDrumroll(Staff* staff);
    void editRaster();
    // Shows the key signature editor, made on first use and kept.
    void showKeyEditor();
    KeyEditor* keyEditor() const { return _keyEditor; }
    // Shows the chord symbols style editor on the current score's chord
    // list; one editor for the run.
    void editChordStyle();
    ChordStyleEditor* chordStyleEditor() const { return _chordStyleEditor; }
    PianorollEditor* pianorollEditor() const { return _pianorollEditor; }
    DrumrollEditor* drumrollEditor() const { return _drumrollEditor; }
    void scorePageLayoutChanged();
    void moveControlCursor();
    void updateShadowNote();
    void notifyElementDraggedToScoreView();
    // A prerelease build: the program as the build set it up
    // (CANTOVIA_UNSTABLE), on for the window tests.
    static bool unstable() { return prereleaseBuild(); }

    // Whether the score view has the keyboard; given that, a panel just
    // shown gives it back to the score view.
    bool scoreViewHasKeys() const;
    void keepKeysWithScore(bool scoreHadKeys);
    // Docks it when it floats hidden, so it comes back on screen.
    void reDisplayDockWidget(QDockWidget* widget, bool visible);
    // Gives a docked dock the length along its area that its size hint asks,
    // or the length given, taken from the docks beside it: they keep their
    // size hints, or give way down to their least sizes in the column.
    void fitDock(QDockWidget* dock, bool othersGiveWay, int length = -1);
    // fitDock once, after the dock first shows docked and its content has
    // its size.
    void fitDockOnFirstShow(QDockWidget* dock, bool othersGiveWay);
    // Tabs a dock just shown at a side of the window together with its next
    // neighbour in the column (the inspector only when no other is there),
    // when the column, with the window at the height it had before, within
    // the screen, has no room for it at the height it needs beside their
    // least heights: the column keeps its width and the score its room. The
    // window then gets back the height it had before the dock came.
    void tabWhenCrowded(QDockWidget* dock, int needed, int heightBefore);
    // The width of the docks shown at a side of the window, 0 when none is.
    int dockColumnWidth(Qt::DockWidgetArea area) const;
    // Before a hidden side dock is shown: the width its column has without
    // it, which the column gets back once the dock is hidden again.
    void keepColumnWidth(QDockWidget* dock);
    void giveColumnWidthBack(QDockWidget* dock);
    static int leastWidth(const QDockWidget* dock);
    // The least width of a side dock while the score keeps its room: the
    // palettes keep their names whole, the others their least widths.
    int leastWidthBesideScore(QDockWidget* dock) const;
    // A window made narrower, or a side dock shown (dockroom.cpp): the
    // columns of docks beside the score give way down to their least widths
    // while the score has less than half the window, and where that is not
    // enough the narrower column's docks join the other column under its
    // docks. In a wider window the docks go back to their side and take
    // their widths back; the widths the user gives them stay till then.
    void keepScoreRoom();
    void queueKeepScoreRoom(bool docksGiveWay = false);
    // The same for the score's height beside the docks at the bottom: they
    // give way down to their least heights while the score has less than
    // half the window's height, and take back the heights they had where
    // it has more. One shown opens at the height its content needs, or at
    // the one it had when it was hidden.
    void keepScoreHeight();
    void queueKeepScoreHeight(bool docksGiveWay);
    void watchBottomDock(QDockWidget* dock);
    // The room of the score and the inspector's rows follow a side dock
    // that is shown, hidden, floated, docked or brought in front of its
    // tabs; docked, the docks give way for it where the score needs.
    void watchSideDock(QDockWidget* dock);
    // The width a dock takes where the score has room: the inspector's with
    // every panel whole, the mixer's with its details whole; 0 for the others.
    int naturalWidth(const QDockWidget* dock) const;
    // The least height of a dock beside the others of its column: the
    // inspector keeps the room its rows need, as far as the others have
    // theirs at their least heights; the others their least heights.
    int leastHeightInColumn(const QDockWidget* dock) const;
    // The inspector given the room its rows need in its column; after a
    // dock of the column was shown, hidden, floated or docked, the others
    // keep the heights they need and it takes the rest.
    void keepInspectorRows();
    void queueKeepInspectorRows();
    // The same after the dock was shown, hidden, floated or docked.
    void queueShareInspectorColumn(QDockWidget* dock);
    // The inspector's column, shared with other docks, keeps the window's
    // height: the bottom corner on its side is its own.
    void keepInspectorColumnWhole();
    // A window grown past its screen by what its docks need at least: the
    // mixer's strips give way and the window comes back on the screen.
    void keepOnScreen();
    void queueKeepOnScreen();
    // Whether the start found the docks' places of an earlier run.
    bool windowLayoutRestored() const { return _layoutRestored; }
    // The last run left the play panel shown, as the settings read at the start say.
    bool playPanelShownAtQuit() const { return _playPanelShownAtQuit; }
    // The synthesizer panel was shown when the last run ended.
    bool synthControlShownAtQuit() const { return _synthControlShownAtQuit; }
    void createPlayPanel();
    // Nothing while the sequencer is missing or not running.
    void showPlayPanel(bool visible);
    PlayPanel* playPanel() const { return _playPanel; }
    // The play panel as its interface; null before it is made.
    IPlayPanel* playPanelInterface() const;
    void showSelectionWindow(bool visible);
    SelectionWindow* selectionWindow() const { return _selectionWindow; }
    // Hands the current score to the panels that exist.
    void updatePanelScores();
    // Made on the first call.
    TextTools* textTools();
    void showSynthControl(bool on);
    SynthControl* synthControl() const { return _synthControl; }
    // Shows the text and drum tools in the states that use them.
    void updateToolDocks(ScoreState state);
    void showPianoKeyboard(bool visible);
    PianoTools* pianoTools() const { return _pianoTools; }
    // Without a drum set the dock hides.
    void showDrumTools(const Drumset* drumset, Staff* staff);
    void updateDrumTools(const Drumset* drumset);
    DrumTools* drumTools() const { return _drumTools; }
    void showPageSettings();
    // Nothing without a score.
    void startDebugger();
    void showElementContext(Element* e);
    // Rebuilds the debugger's tree after a command; hides it when no score is left.
    void reloadDebugger();
    // Shows the plugin creator while the action is checked.
    void showPluginCreator(QAction* a);
    void showPluginManager();
    void showMediaDialog();
    // Kept from the first "media" command on; without parent.
    MediaDialog* mediaDialog() const { return _mediaDialog; }
    // Shows the album manager, without blocking, on the movements of the
    // current score.
    void showAlbumManager();
    AlbumManager* albumManager() const { return _albumManager; }
    void showNavigator(bool visible);
    void showTimeline(bool visible);
    TDockWidget* timelineDock() const { return _timelineDock; }
    // The navigator; null while it has none.
    QWidget* navigator() const;
    // The timeline inside the timeline dock; null before it is made.
    Timeline* timeline() const;
    // The docks that host QML: the palette dock, null before it exists.
    QList<QDockWidget*> qmlDockWidgets() const;
    // The recorder of the script recorder dock; null in a release build.
    ScriptRecorder* getScriptRecorder() const;
    ScriptRecorderWidget* scriptRecorderWidget() const { return _scriptRecorderWidget; }
    // Runs the scripts of the command line; true when every one passed.
    bool runTestScripts(const QStringList& scripts) override;
    // The user's and the master palette models, made on first use.
    PaletteWorkspace* getPaletteWorkspace();
    // The QML engine of the window's own panels, made on first use.
    QQmlEngine* getQmlUiEngine();
    // The command "tempo": a tempo marking at the selected note or rest,
    // opened for editing.
    void addTempo();
    // The tempo marking text of a time signature: its beat unit = 80.
    static QString tempoMarkingText(int numerator, int denominator);
    // Shows or hides the palette dock, making it on first use.
    void showPalette(bool visible);
    PaletteWidget* paletteWidget() const { return _paletteWidget; }
    // The complete master palette tree.
    static std::unique_ptr<PaletteTree> newMasterPaletteTree();
    // Makes the score that palette elements belong to, unless there is one.
    static void makePaletteScore();
    // The 25 built-in palettes, full or in their smaller default variants.
    static std::unique_ptr<PaletteTree> newPaletteTree(bool defaultPalette);
    // Makes the default palettes the user's.
    void setDefaultPalette();
    static PalettePanel* newClefsPalettePanel(bool defaultPalette);
    static PalettePanel* newKeySigPalettePanel();
    static PalettePanel* newTimePalettePanel();
    static PalettePanel* newBracketsPalettePanel();
    static PalettePanel* newAccidentalsPalettePanel(bool defaultPalette);
    static PalettePanel* newArticulationsPalettePanel();
    static PalettePanel* newOrnamentsPalettePanel();
    static PalettePanel* newBreathPalettePanel();
    static PalettePanel* newGraceNotePalettePanel();
    static PalettePanel* newNoteHeadsPalettePanel();
    static PalettePanel* newLinesPalettePanel();
    static PalettePanel* newBarLinePalettePanel();
    static PalettePanel* newArpeggioPalettePanel();
    static PalettePanel* newTremoloPalettePanel();
    static PalettePanel* newTextPalettePanel(bool defaultPalette);
    static PalettePanel* newTempoPalettePanel(bool defaultPalette);
    static PalettePanel* newDynamicsPalettePanel(bool defaultPalette);
    static PalettePanel* newFingeringPalettePanel();
    static PalettePanel* newRepeatsPalettePanel();
    static PalettePanel* newFretboardDiagramPalettePanel();
    static PalettePanel* newAccordionPalettePanel();
    static PalettePanel* newBagpipeEmbellishmentPalettePanel();
    static PalettePanel* newBreaksPalettePanel();
    static PalettePanel* newFramePalettePanel();
    static PalettePanel* newBeamPalettePanel();
    // The built-in palettes as classic palette widgets; the caller owns them.
    static Palette* newClefsPalette(bool defaultPalette);
    static Palette* newKeySigPalette();
    static Palette* newTimePalette();
    static Palette* newBracketsPalette();
    static Palette* newAccidentalsPalette(bool defaultPalette);
    static Palette* newArticulationsPalette();
    static Palette* newOrnamentsPalette();
    static Palette* newBreathPalette();
    static Palette* newGraceNotePalette();
    static Palette* newNoteHeadsPalette();
    static Palette* newLinesPalette();
    static Palette* newBarLinePalette();
    static Palette* newArpeggioPalette();
    static Palette* newTremoloPalette();
    static Palette* newTextPalette(bool defaultPalette);
    static Palette* newTempoPalette(bool defaultPalette);
    static Palette* newDynamicsPalette(bool defaultPalette);
    static Palette* newFingeringPalette();
    static Palette* newRepeatsPalette();
    static Palette* newFretboardDiagramPalette();
    static Palette* newAccordionPalette();
    static Palette* newBagpipeEmbellishmentPalette();
    static Palette* newBreaksPalette();
    static Palette* newFramePalette();
    static Palette* newBeamPalette();
    // Shows the master palette, at the named palette; a second request for
    // the palette it shows closes it.
    void showMasterPalette(const QString& name = QString());
    MasterPalette* masterPalette() const { return _masterPalette; }
    // Greys out the palette cells the selection cannot take.
    void updatePaletteBeamMode();
    // Reads the workspace and makes it current; unless first, the old one
    // is saved before and the preferences are applied after.
    void changeWorkspace(Workspace* workspace, bool first);
    // The workspace whose translated name is the text; nothing when none.
    void changeWorkspace(const QString& name);
    void changeWorkspace(QAction* action);

public slots:
    // Enables "paste" and "swap" once the clipboard holds something.
    void clipboardChanged();
    void endSearch();
    void switchPlayMode(int mode);
    void inputMethodAnchorRectangleChanged() {}
    void inputMethodAnimatingChanged() {}
    void inputMethodCursorRectangleChanged() {}
    void inputMethodInputDirectionChanged(Qt::LayoutDirection) {}
    void inputMethodInputItemClipRectangleChanged() {}
    void inputMethodKeyboardRectangleChanged() {}
    void inputMethodLocaleChanged() {}
    void inputMethodVisibleChanged() {}

private:
    // The constructor's last steps: the tours, the navigator, the docks,
    // the first action states and, with a GUI, the preferences.
    void completeWindow();
    // The commands of the bars, docks and panels.
    void addPanelCommands();
    // The room of the score (dockroom.cpp): the side docks in sight, the
    // docks of a column moved under those of the other side or back to
    // their own, the height a dock needs to be of use, the inspector's
    // room for its rows, and the widths before the window's size changes.
    QList<QDockWidget*> sideDocks(Qt::DockWidgetArea area, bool behindToo) const;
    void moveDocks(const QList<QDockWidget*>& docks, Qt::DockWidgetArea to);
    int usefulHeight(const QDockWidget* dock) const;
    // The height that shows a dock's content whole.
    int neededHeight(const QDockWidget* dock) const;
    int scoreWidth() const;
    int scoreHeight() const;
    // With shared, the others keep the heights they need, not only their least.
    int inspectorRowsRoom(bool shared = false) const;
    void noteWidthsAtRest();

    QProgressBar* _progressBar = nullptr;
    QWidget* _searchDialog = nullptr;
    SearchComboBox* _searchCombo = nullptr;
    ToolbarEditor* _toolbarEditor = nullptr;
    bool _playPartOnly = false;
    bool _noAudioExplained = false;
    // the status bar's message about the lost output, while it shows
    QString _audioOutputMessage;
    // the score whose file, an import, holds no notes, and the status bar's message saying so
    const MasterScore* _noNotesScore = nullptr;
    QString _noNotesMessage;
    Mixer* _mixer = nullptr;
    PianorollEditor* _pianorollEditor = nullptr;
    DrumrollEditor* _drumrollEditor = nullptr;
    EditRaster* _editRasterDialog = nullptr;
    KeyEditor* _keyEditor = nullptr;
    ChordStyleEditor* _chordStyleEditor = nullptr;
    NScrollArea* _navigatorScrollArea = nullptr;
    QList<QDockWidget*> _fittedDocks;
    // floating docks of the stored layout, shown once the window is
    QList<QPointer<QDockWidget>> _floatingAfterShow;
    QHash<QDockWidget*, int> _columnWidthBefore;
    // by the docks' object names: the widths the docks had before a narrow
    // window made them give way, and the sides of the docks that joined
    // the other column for the score's room; kept with the window's layout
    QHash<QString, int> _widthBeforeGivingWay;
    QHash<QString, int> _movedForRoom;
    // the side docks' widths before the window's size last changed
    QHash<QString, int> _widthsAtRest;
    // by the docks' object names: the heights the docks at the bottom had
    // before a low window made them give way, and when they were hidden
    QHash<QString, int> _heightBeforeGivingWay;
    QHash<QString, int> _heightWhenHidden;
    // the heights of the docks at the bottom opened at what their contents needed
    QHash<QString, int> _heightFitted;
    bool _keepScoreHeightPending = false;
    bool _bottomDocksMayGiveWay = false;
    bool _keepScoreRoomPending = false;
    // the next keepScoreRoom may narrow or move docks, not only widen them
    bool _docksMayGiveWay = false;
    bool _keepInspectorRowsPending = false;
    // the next keepInspectorRows shares the column anew
    bool _shareInspectorColumn = false;
    // the window was shown: what its docks do now, the user did
    bool _windowShown = false;
    // its own fit asks for no pass after it: one falling short would ask for ever
    bool _fittingInspectorRows = false;
    // the height the window had before its docks' least heights pushed it taller
    int _heightBeforeGrowth = 0;
    bool _layoutRestored = false;
    bool _playPanelShownAtQuit = false;
    // the play panel of the restored layout is still to be made
    bool _playPanelAwaited = false;
    bool _synthControlShownAtQuit = false;
    bool _keepOnScreenPending = false;
    bool _keptOnScreenOnce = false;
    bool _navigatorSized = false;
    TDockWidget* _timelineDock = nullptr;
    FloatingPlaces* _floatingPlaces = nullptr;
    PlayPanel* _playPanel = nullptr;
    SelectionWindow* _selectionWindow = nullptr;
    TextTools* _textTools = nullptr;
    SynthControl* _synthControl = nullptr;
    PianoTools* _pianoTools = nullptr;
    DrumTools* _drumTools = nullptr;
    PaletteWidget* _paletteWidget = nullptr;
    MasterPalette* _masterPalette = nullptr;
    PaletteWorkspace* _paletteWorkspace = nullptr;
    WorkspaceDialog* _workspaceDialog = nullptr;
    PageSettings* _pageSettings = nullptr;
    EditStyle* _styleDlg = nullptr;
    Debugger* _debugger = nullptr;
    PluginCreator* _pluginCreator = nullptr;
    PluginManager* _pluginManager = nullptr;
    QmlPluginEngine* _pluginEngine = nullptr;
    QQmlEngine* _qmlUiEngine = nullptr;
    QStringList _registeredPlugins;
    QList<QAction*> _pluginMenuActions;
    QList<QPointer<QWindow>> _pluginViews;
    void deletePluginEngine();
    MediaDialog* _mediaDialog = nullptr;
    AlbumManager* _albumManager = nullptr;

    // files from drops, downloads and later starts; languages and help
    // pages; update checks
public:
    // Reads the languages file into the language list, after the "system"
    // entry; false when it is missing or malformed.
    bool readLanguages(const QString& path);
    const QList<LanguageItem>& languages() const { return _languages; }
    // The language in use: the preference, or the system locale's name.
    Q_INVOKABLE QString getLocaleISOCode() const;
    // The campaign parameters of a link opened from medium.
    QString getUtmParameters(const QString& medium) const;
    void helpBrowser1();
    void askForHelp();
    void reportBug(const QString& medium);
    void leaveFeedback(const QString& medium);
    Q_INVOKABLE void openExternalLink(const QString& url);

    bool hasToCheckForUpdate() const;
    bool hasToCheckForExtensionsUpdate() const;
    void checkForUpdatesNoUI();
    UpdateChecker* updateChecker() const { return _updateChecker; }
    // The one network access manager of window-level downloads.
    QNetworkAccessManager* networkManager();
    static QString fullVersion();

public slots:
    // A message of a later start of the program: a file to open.
    void handleMessage(const QString& message);
    // Downloads the score and opens it as a new score.
    void loadFile(const QString& url);
    void loadFile(const QUrl& url);
    void networkFinished();
    void checkForUpdates();
    void checkForUpdatesUI();
    void checkForExtensionsUpdate();
    void aboutQt();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QList<LanguageItem> _languages;
    UpdateChecker* _updateChecker = nullptr;
    ExtensionsUpdateChecker* _extensionsUpdateChecker = nullptr;
    QNetworkAccessManager* _networkManager = nullptr;

    // selection follow-up, select-similar, layers and score dialogs
public:
    void selectSimilar(Element* e, bool sameStaff);
    void selectSimilarInRange(Element* e);
    // Selects elements like e as the select dialog says.
    void selectElementDialog(Element* e);
    // Shows the layer box for a current score of two or more layers.
    void updateLayer();
    QComboBox* layerComboBox() const { return _layerSwitch; }
    // Transposes the selection, the whole score when nothing is selected.
    void transpose();
    void realizeChordSymbols();
    // The parts dialog on the current score; OK applies it as one undo step.
    void startExcerptsDialog();
    // Asks for an image file and adds it to the element.
    void addImage(Score* score, Element* e);
    // The one style dialog, made on first use, on the current score.
    void showStyleDialog(Element* e);
    // Opens the online handbook's page of a help tag such as
    // "element:KeySig" (used in lower case); nothing for an empty tag.
    void showHelp(const QString& topic);
    // The handbook page of the widget or score element under the mouse.
    void showContextHelp();
    // The modal layer and tag editor of the current score.
    void showLayerManager();
    // The tool-bar editor, made on first use.
    void showToolbarEditor();
    ToolbarEditor* toolbarEditor() const { return _toolbarEditor; }
    void cmdInsertMeasures();
    void cmdAppendMeasures();
    void noteTooShortForTupletDialog();
    // The tuplet the user asks for on the selection; null when none.
    Tuplet* tupletDialog();
    // Offers the migration of a score read from an older format.
    void askMigrateScore(Score* score);
    // Opens the score with its repeats written out in a new tab.
    void scoreUnrolled(MasterScore* original);
    // The instruments dialog, then the mixer on the current score.
    void editInstrumentList();
    // Runs the instruments dialog, made on first use, on the current score.
    void editInstrList();
    // Lists the current score's parts again in the instruments dialog, when it exists.
    void updateInstrumentDialog();
    // The MIDI import panel following the file shown, closed or read;
    // each acts only for MIDI files.
    void midiPanelOnSwitchToFile(const QString& file);
    void midiPanelOnCloseFile(const QString& file);
    void allowShowMidiPanel(const QString& file) override;
    void setMidiReopenInProgress(const QString& file) override;
    ImportMidiPanel* importMidiPanel() const { return _importmidiPanel; }
    QFrame* importMidiButtonFrame() const { return _importMidiButtonFrame; }

public slots:
    void selectionChanged(SelState state);
    void switchLayer(const QString& name);
    // The panel's show button.
    void showMidiImportPanel();
    // Imports the MIDI file again with the panel's options, in place of its score.
    void reimportMidiFile(const QString& file);
    // The panel takes its icons from the themed icon table once that is built.
    void setMidiPanelIcons();

    // Runs selectionChanged when the current score's selection changed.
    void reportSelectionChange();

private:
    // Registers the commands of the score dialogs with the dispatch.
    void addScoreDialogCommands();

    MeasuresDialog* _measuresDialog = nullptr;
    ImportMidiPanel* _importmidiPanel = nullptr;
    InstrumentsDialog* _instrList = nullptr;
};

}  // namespace Cv

#endif
