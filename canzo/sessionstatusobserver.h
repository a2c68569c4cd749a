#ifndef CV_SESSIONSTATUSOBSERVER_H
#define CV_SESSIONSTATUSOBSERVER_H

#include <QString>

namespace Cv {

// Reports how the previous session ended.
class SessionStatusObserver
{
public:
    void prevSessionStatus(bool sessionFileFound, const QString& fullVersion, bool isClean);
};

}  // namespace Cv

#endif
