#ifndef CV_CANTOVIA_H
#define CV_CANTOVIA_H

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QByteArray>
#include <QList>
#include <QMap>

#include "cantoviacore.h"
#include "scorestate.h"
#include "sessionstatusobserver.h"

class QFrame;
class QLabel;
class QComboBox;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolBar;
class QWindow;

namespace Cv {

class Inspector;
class LoginManager;
class MasterSynthesizer;
class ScoreTab;
class ScoreView;

// The program's one main window.
class Cantovia : public QMainWindow, public CantoviaCore
{
    Q_OBJECT

public:
    Cantovia();
    ~Cantovia() override;

    // The start-up sequence; argv holds the score files of the command line.
    static void init(QStringList& argv);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void updateInspector() override;

    // file operations
    // A new score read from the file of any readable format; null after a
    // failure, which is reported.
    MasterScore* readScore(const QString& name);
    MasterScore* openScore(const QString& fn, bool switchTab = true, bool considerInCurrentSession = true,
                           const QString& withFilename = QString()) override;
    // Writes score in the format ext names, to path with "." + ext unless it
    // ends so already.
    bool saveAs(Score* score, bool saveCopy, const QString& path, const QString& ext,
                SaveReplacePolicy* replacePolicy = nullptr) override;
    // One PDF holding every score in order.
    bool savePdf(const QList<Score*>& scores, const QString& path);
    // A file-system-safe file name made from a title.
    static QString saveFilename(QString fn);
    // What a suffix's writer still lacks; null when it exists or the suffix
    // is no format.
    static const char* missingWriter(const QString& ext);

    // part exports, as JSON documents
    bool saveScoreParts(const QString& inPath, const QString& outPath);
    bool exportPartsPdfsToJSON(const QString& inPath, const QString& outPath);
    // The score as a compressed score file, as base64 text; empty when it
    // could not be written.
    static QByteArray exportCvczAsJSON(Score* score);
    QByteArray exportPdfAsJSON(Score* score);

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
    ScoreView* currentScoreView() const { return _cv; }
    bool splitScreen() const { return _splitScreen; }
    bool horizontalSplit() const { return _horizontalSplit; }

    ScoreState state() const { return _state; }
    void changeState(ScoreState val);

    // plugins
    bool loadPlugin(const QString& name);
    void pluginTriggered(int index);
    void unloadPlugins() {}

    void focusScoreView();
    void retranslate();
    // The inspector dock, made hidden on first use.
    Inspector* inspector();
    void showInspector(bool visible);

    double physicalDotsPerInch() const { return _physicalDotsPerInch; }
    SessionStatusObserver& sessionStatusObserver() { return _sessionStatusObserver; }
    void setRevision(const QString& r) { _revision = r; }
    QString revision() const { return _revision; }

signals:
    void cantoviaWindowWasShown();
    void scoreStateChanged(ScoreState state);
    void windowSplit(bool split);

public slots:
    void setCurrentScoreView(ScoreView* view);
    void setCurrentScoreView(int idx);
    void removeTab(int idx);
    void onFocusWindowChanged(QWindow* window);
    // A message of a later start of the program.
    void handleMessage(const QString& message);
    void checkForUpdates() {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Reports the missing writer of ext for path; false.
    static bool writeMissing(const QString& ext, const QString& path);
    void createStatusBar();
    void createToolBars();
    void createCentralArea();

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
    QLabel* _modeText = nullptr;
    QLabel* _positionLabel = nullptr;
    QComboBox* _playMode = nullptr;
    QComboBox* _layerSwitch = nullptr;
    QLabel* _logo = nullptr;

    QToolBar* _fileTools = nullptr;
    QToolBar* _transportTools = nullptr;
    QToolBar* _cpitchTools = nullptr;
    QToolBar* _fotoTools = nullptr;
    QToolBar* _feedbackTools = nullptr;
    QToolBar* _entryTools = nullptr;
    QToolBar* _workspacesTools = nullptr;

    ScoreTab* _tab1 = nullptr;
    ScoreTab* _tab2 = nullptr;
    ScoreTab* _ctab = nullptr;
    ScoreView* _cv = nullptr;
    bool _splitScreen = false;
    bool _horizontalSplit = true;
    QMap<MasterScore*, bool> _scoreWasShown;
    ScoreState _state = ScoreState(0);

    QPointer<Inspector> _inspector;
    LoginManager* _loginManager = nullptr;

    QWindow* _lastFocusWindow = nullptr;
    bool _lastFocusWindowIsQQuickView = false;
    int _globalX = 0;
    int _globalY = 0;
};

}  // namespace Cv

#endif
