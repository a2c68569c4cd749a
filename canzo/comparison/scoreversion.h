#ifndef CV_SCOREVERSION_H
#define CV_SCOREVERSION_H

#include <QFileInfo>
#include <QString>

namespace Cv {

class MasterScore;

// One version of a score a version box offers: the score in memory, or a
// file that holds an earlier state of it.
struct ScoreVersion {
    static constexpr int INDEX_CURRENT = -1;
    static constexpr int INDEX_LAST_SAVED = -2;
    static constexpr int INDEX_SESSION_START = -3;

    ScoreVersion(MasterScore* s, const QString& n, int i, bool inPlace)
        : score(s), name(n), index(i), openInPlace(inPlace) {}
    ScoreVersion(MasterScore* s, const QString& n, int i, const QFileInfo& f, bool inPlace)
        : score(s), name(n), index(i), fileInfo(f), openInPlace(inPlace) {}

    MasterScore* score = nullptr;
    QString name;
    int index = INDEX_CURRENT;
    QFileInfo fileInfo;    // empty for the current version
    bool openInPlace = true;  // the score itself (or its file opened directly), not a temporary copy
};

}  // namespace Cv

#endif
