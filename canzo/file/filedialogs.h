#ifndef CV_FILEDIALOGS_H
#define CV_FILEDIALOGS_H

#include <QList>
#include <QUrl>

class QFileDialog;

namespace Cv {

// The folders of the file dialogs' side bar: home, the scores folder, the
// working folder.
QList<QUrl> sidebarUrls();
// Puts a score preview that follows the current file into the dialog.
void addScorePreview(QFileDialog* dialog);

}  // namespace Cv

#endif
