// Closing the main window, which ends the program, and the restart with
// factory settings.

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>
#include <QProcess>

#include "appglobals.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "scoreview/scoreview.h"
#include "scoretab.h"
#include "seq.h"
#include "shortcut.h"

namespace Cv {

// Works in two passes so that a refusal changes no score list: the first pass only asks and
// collects, and the first score for which checkDirty() returns true cancels the close. Removal
// starts once all scores have passed.
void Cantovia::closeEvent(QCloseEvent* event)
{
    unloadPlugins();
    QList<MasterScore*> unsaved;
    const QList<MasterScore*> scores = scoreList;
    for (MasterScore* score : scores) {
        if (checkDirty(score)) {
            event->ignore();
            return;
        }
        if (score->created()) {
            unsaved.append(score);
        }
    }
    // scores without a file of their own are not part of the clean session
    for (MasterScore* score : unsaved) {
        if (seq && seq->score() == score) {
            seq->stopWait();
            seq->setScoreView(nullptr);
        }
        // the tabs delete the score's views: the current one is forgotten first
        if (_cv && _cv->score() && _cv->score()->masterScore() == score) {
            _cv = nullptr;
        }
        // One index serves the list and both tab bars, so it is looked up before the score leaves
        // the list.
        const int i = scoreList.indexOf(score);
        scoreList.removeAt(i);
        _scoreWasShown.remove(score);
        _tab1->removeTab(i, true);
        if (_tab2) {
            _tab2->removeTab(i, true);
        }
    }
    if (!unsaved.isEmpty()) {
        setCurrentScoreView(_tab1->view());
    }
    writeSessionFile(true);
    // The unsaved scores have already left scoreList, so they are added back here to have their
    // autosave files removed too. They can be deleted only after this loop, which still reads
    // them.
    for (const MasterScore* score : scoreList + unsaved) {
        if (!score->autosaveFile().isEmpty()) {
            QFile::remove(score->autosaveFile());
        }
    }
    qDeleteAll(unsaved);
    writeSettings();
    if (Shortcut::dirty) {
        Shortcut::save();
    }
    event->accept();
    deleteLater();
    qApp->quit();
}

// Hands out a reference to one static string, so assigning to the result sets the program that
// resetAndRestart() starts. While it is empty, the program's own first argument is used.
QString& Cantovia::restartProgram()
{
    static QString program;
    return program;
}

void Cantovia::resetAndRestart()
{
    const int answer = QMessageBox::question(
        nullptr, tr("Are you sure?"),
        tr("This will reset all your preferences.\n"
           "Custom palettes, custom shortcuts, and the list of recent scores will be deleted. "
           "Cantovia will restart with its default settings.\n"
           "Reverting will not remove any scores from your computer.\n"
           "Are you sure you want to proceed?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return;
    }
    const QString program = restartProgram().isEmpty() ? QCoreApplication::arguments().value(0) : restartProgram();
    close();
    QProcess::startDetached(program, { "-F" });
}

}  // namespace Cv
