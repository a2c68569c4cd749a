#ifndef CV_SCRIPTRECORDERWIDGET_H
#define CV_SCRIPTRECORDERWIDGET_H

#include <memory>

#include <QDockWidget>

#include "scriptrecorder.h"

namespace Cv {

class Cantovia;
class ScriptRecorderWidgetForm;

// A developer's dock that records a test script into a chosen folder while
// the user works, ends it with a test against a reference score saved
// beside it, and replays it.
class ScriptRecorderWidget : public QDockWidget
{
    Q_OBJECT

public:
    ScriptRecorderWidget(Cantovia* mainWindow, QWidget* parent = nullptr);
    ~ScriptRecorderWidget() override;

    ScriptRecorder* recorder() { return &_recorder; }
    // The folder the scripts go to; the user's home at first.
    const QString& scriptDir() const { return _scriptDir; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void on_changeFolderButton_clicked();
    void on_scriptNameEdit_textEdited();
    void on_recordButton_clicked();
    void on_replayButton_clicked();

private:
    QString scriptFileName() const;
    void updateDirLabel();
    void updateActions();

    std::unique_ptr<ScriptRecorderWidgetForm> _ui;
    Cantovia* _mainWindow;
    ScriptRecorder _recorder;
    QString _scriptDir;
};

}  // namespace Cv

#endif
