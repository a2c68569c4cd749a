#ifndef CV_FILEDIALOGS_H
#define CV_FILEDIALOGS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QFileDialog;

namespace Cv {

// The folders of the file dialogs' side bar: home, the scores folder, the
// working folder.
QList<QUrl> sidebarUrls();
// The folder a path preference names, a relative one taken in the home
// folder; absolute.
QString homeFolder(const QString& preference);
// The folder of that name in the program's installed data.
QString shareFolder(const QString& name);
// The folders as side bar entries.
QList<QUrl> folderUrls(const QStringList& folders);
// Puts a score preview that follows the current file into the dialog.
void addScorePreview(QFileDialog* dialog);

}  // namespace Cv

#endif
