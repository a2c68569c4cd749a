#ifndef CV_SOUNDFOLDERS_H
#define CV_SOUNDFOLDERS_H

#include <QFileInfoList>
#include <QStringList>

namespace Cv {

// The folders searched for sound files: the share folder's "sound" and the
// user's folders of the preference, in that order.
QStringList soundFolders();

// Appends the files below folder (searched depth first, links to folders not
// followed) whose lower-case suffix is one of suffixes.
void scanSoundFolder(const QString& folder, const QStringList& suffixes, QFileInfoList& files);

// Whether path names a regular file inside folder, after links are resolved.
bool isFileInsideFolder(const QString& path, const QString& folder);

}  // namespace Cv

#endif
