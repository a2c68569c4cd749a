// Autosave: changed scores are written at a fixed interval to files of
// their own in the data folder, which the session file names.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <QtDebug>

#include "cantovia.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "model/scoreload.h"

namespace Cv {

namespace {

// A new autosave file for score; false, with nothing kept, when it could
// not be made or written.
bool writeNewAutosaveFile(MasterScore* score)
{
    QDir().mkpath(dataPath);
    QTemporaryFile tf(dataPath + "/scXXXXXX.cvcz");
    tf.setAutoRemove(false);
    if (!tf.open()) {
        qWarning("autosave: cannot create a file in %s: %s", qPrintable(dataPath), qPrintable(tf.errorString()));
        return false;
    }
    const QString name = tf.fileName();
    const bool saved = score->saveCompressedFile(&tf, QFileInfo(name).completeBaseName() + ".cvcx", false, false)
                       && tf.flush();
    tf.close();
    if (!saved) {
        qWarning("autosave: cannot write %s", qPrintable(name));
        QFile::remove(name);
        return false;
    }
    score->setAutosaveFile(name);
    return true;
}

}  // namespace

void Cantovia::startAutoSave()
{
    if (preferences.getBool("application/autosave/useAutosave")) {
        _autoSaveTimer->start(preferences.getInt("application/autosave/autosaveTime") * 60000);
    } else {
        _autoSaveTimer->stop();
    }
}

void Cantovia::autoSaveTimerTimeout()
{
    bool sessionChanged = false;
    {
        ScoreLoad sl;
        const QList<MasterScore*> scores = scoreList;
        for (MasterScore* s : scores) {
            // a score its own file holds as it is needs no copy, nor does
            // the untouched start score, which the resources hold: one made
            // before it was saved, or before its changes were undone, goes
            if (!s->dirty() && (!s->created() || s->startedEmpty())) {
                if (!s->autosaveFile().isEmpty()) {
                    QFile::remove(s->autosaveFile());
                    s->setAutosaveFile(QString());
                    sessionChanged = true;
                }
                s->setAutosaveDirty(false);
                continue;
            }
            if (!s->autosaveDirty()) {
                continue;
            }
            bool saved;
            if (!s->autosaveFile().isEmpty()) {
                QFileInfo info(s->autosaveFile());
                saved = s->saveCompressedFile(info, false, false);
                if (!saved) {
                    qWarning("autosave: cannot write %s", qPrintable(s->autosaveFile()));
                }
            } else {
                saved = writeNewAutosaveFile(s);
                sessionChanged = sessionChanged || saved;
            }
            // unsaved work is tried again at the next pass
            if (saved) {
                s->setAutosaveDirty(false);
            }
        }
    }
    if (sessionChanged) {
        writeSessionFile(false);
    } else {
        writeWindowState();
    }
    startAutoSave();
}

}  // namespace Cv
