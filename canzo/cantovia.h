#ifndef CV_CANTOVIA_H
#define CV_CANTOVIA_H

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QStringList>

#include "cantoviacore.h"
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

// The program's one main window.
class Cantovia : public QMainWindow, public CantoviaCore
{
    Q_OBJECT

public:
    Cantovia();
    ~Cantovia() override;

    // The start-up sequence; argv holds the score files of the command line.
    static void init(QStringList& argv);
    // The batch runner of runs without a window; true on success.
    static bool processNonGui(const QStringList& argv);

    bool eventFilter(QObject* watched, QEvent* event) override;

    void updateInspector() override;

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

public slots:
    void onFocusWindowChanged(QWindow* window);
    // A message of a later start of the program.
    void handleMessage(const QString& message);
    void checkForUpdates() {}

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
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

    QPointer<Inspector> _inspector;
    LoginManager* _loginManager = nullptr;

    QWindow* _lastFocusWindow = nullptr;
    bool _lastFocusWindowIsQQuickView = false;
    int _globalX = 0;
    int _globalY = 0;
};

}  // namespace Cv

#endif
