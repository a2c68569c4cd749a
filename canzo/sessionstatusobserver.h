#ifndef CV_SESSIONSTATUSOBSERVER_H
#define CV_SESSIONSTATUSOBSERVER_H

#include <QString>

#include "itelemetryservice.h"
#include "serviceinjector.h"

namespace Cv {

// Reports how the previous session ended, through the telemetry service.
class SessionStatusObserver : public ServiceInjector<ITelemetryService>
{
public:
    void prevSessionStatus(bool sessionFileFound, const QString& fullVersion, bool isClean);
};

}  // namespace Cv

#endif
