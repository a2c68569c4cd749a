// The file dialog of the image capture.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "cantovia.h"
#include "file/filedialogs.h"
#include "masterscore.h"
#include "preferences.h"
#include "scoreview.h"

namespace Cv {

QString Cantovia::getFotoFilename(QString& filter, QString* selectedFilter)
{
    const QString title = tr("Save Image");
    QFileInfo folderInfo(preferences.getString("application/paths/myImages"));
    if (folderInfo.isRelative()) {
        folderInfo.setFile(QDir::home(), folderInfo.filePath());
    }
    const QString folder = folderInfo.absoluteFilePath();
    Score* current = currentScoreView() ? currentScoreView()->score() : nullptr;
    MasterScore* master = current ? current->masterScore() : nullptr;
    QString proposed;
    if (master && !_fotoSavedScores.contains(master)) {
        QFileInfo f(QString("%1/%2").arg(folder, saveFilename(master->fileInfo().completeBaseName())));
        if (f.isRelative()) {
            f.setFile(QDir::home(), f.filePath());
        }
        proposed = f.absoluteFilePath();
    } else {
        proposed = _lastFotoFile;
    }
    QString fn;
    if (preferences.getBool("ui/application/useNativeDialogs")) {
        fn = QFileDialog::getSaveFileName(this, title, proposed, filter, selectedFilter);
    } else {
        if (!_saveImageDialog) {
            _saveImageDialog = new QFileDialog(this, title, folder, filter);
            _saveImageDialog->setObjectName("saveImageDialog");
            _saveImageDialog->setFileMode(QFileDialog::AnyFile);
            _saveImageDialog->setOption(QFileDialog::DontUseNativeDialog, true);
            _saveImageDialog->setAcceptMode(QFileDialog::AcceptSave);
            _saveImageDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        }
        _saveImageDialog->setSidebarUrls(sidebarUrls() << QUrl::fromLocalFile(folder));
        _saveImageDialog->selectFile(proposed);
        if (_saveImageDialog->exec()) {
            fn = _saveImageDialog->selectedFiles().value(0);
            if (selectedFilter) {
                *selectedFilter = _saveImageDialog->selectedNameFilter();
            }
        }
    }
    if (fn.isEmpty()) {
        return QString();
    }
    if (master && !_fotoSavedScores.contains(master)) {
        _fotoSavedScores.append(master);
    }
    _lastFotoFile = fn;
    return fn;
}

}  // namespace Cv
