/*
 * Runs a script recorder from a dock that holds a folder, a script name and two buttons. Folder
 * and name together give the script's path, and updateActions() derives from that path which
 * buttons can be used. The slots are connected by name in setupUi(), so their names must follow
 * the form's object names. One button toggles between starting and stopping a recording, while
 * replay reads the file back and runs it in a context of its own.
 */
#include "scriptrecorderwidget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "script.h"
#include "scriptcontext.h"
#include "scriptrecorderwidgetform.h"

namespace Cv {

ScriptRecorderWidget::ScriptRecorderWidget(Cantovia* mainWindow, QWidget* parent)
    : QDockWidget(parent), _ui(std::make_unique<ScriptRecorderWidgetForm>()), _mainWindow(mainWindow),
      _recorder(mainWindow), _scriptDir(QDir::homePath())
{
    _ui->setupUi(this);
    updateDirLabel();
    updateActions();
}

// Defined here because the header only forward-declares the form, and the unique_ptr needs the
// complete type to delete it.
ScriptRecorderWidget::~ScriptRecorderWidget() = default;

void ScriptRecorderWidget::changeEvent(QEvent* e)
{
    QDockWidget::changeEvent(e);
}

void ScriptRecorderWidget::resizeEvent(QResizeEvent* e)
{
    QDockWidget::resizeEvent(e);
    updateDirLabel();
}

QString ScriptRecorderWidget::scriptFileName() const
{
    return QDir(_scriptDir).filePath(_ui->scriptNameEdit->text() + ".script");
}

void ScriptRecorderWidget::updateDirLabel()
{
    QLabel* label = _ui->folderLabel;
    label->setText(label->fontMetrics().elidedText(_scriptDir, Qt::ElideLeft, label->width()));
    label->setToolTip(_scriptDir);
}

void ScriptRecorderWidget::updateActions()
{
    const QString file = scriptFileName();
    // An empty name gives the file ".script", whose complete base name is empty, so recording
    // stays disabled; an existing script disables it too.
    _ui->recordButton->setEnabled(QFileInfo(_scriptDir).isDir() && !QFileInfo(file).completeBaseName().isEmpty()
                                  && !QFileInfo::exists(file));
    _ui->replayButton->setEnabled(QFileInfo(file).isFile());
}

void ScriptRecorderWidget::on_changeFolderButton_clicked()
{
    const QString dir = QFileDialog::getExistingDirectory(this, "Open scripts directory", QString(),
                                                          QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty()) {
        _scriptDir = dir;
    }
    updateDirLabel();
    updateActions();
}

void ScriptRecorderWidget::on_scriptNameEdit_textEdited()
{
    updateActions();
}

void ScriptRecorderWidget::on_recordButton_clicked()
{
    const bool stopping = _recorder.isRecording();
    _ui->changeFolderButton->setEnabled(stopping);
    _ui->scriptNameEdit->setEnabled(stopping);
    _ui->replayButton->setEnabled(false);
    _ui->recordButton->setText(stopping ? "Start recording" : "Stop recording");
    if (stopping) {
        // The test has to be recorded before stop(), after which nothing more is written. For
        // "a.script" the reference score is "a.cvcx".
        _recorder.recordScoreTest(QFileInfo(scriptFileName()).completeBaseName() + ".cvcx");
        _recorder.stop();
    } else {
        _recorder.start(scriptFileName(), QDir(_scriptDir));
    }
    // Skipped while recording: once the script file exists, updateActions() would disable the
    // button that stops the recording.
    if (!_recorder.isRecording()) {
        updateActions();
    }
}

void ScriptRecorderWidget::on_replayButton_clicked()
{
    std::unique_ptr<Script> script = Script::fromFile(scriptFileName());
    if (!script) {
        return;
    }
    ScriptContext ctx(_mainWindow);
    ctx.setCwd(QDir(_scriptDir));
    ctx.setStopOnError(false);
    script->execute(ctx);
}

}  // namespace Cv
