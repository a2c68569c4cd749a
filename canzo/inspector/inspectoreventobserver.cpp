/*
 * Creates the shared observer on the first call to instance() and returns the same object from
 * then on.
 */
#include "inspectoreventobserver.h"

#include <memory>

namespace Cv {

InspectorEventObserver* InspectorEventObserver::instance()
{
    // Owned here, so callers must not delete the pointer they get.
    static std::unique_ptr<InspectorEventObserver> observer;
    if (!observer) {
        observer = std::make_unique<InspectorEventObserver>();
    }
    return observer.get();
}

void InspectorEventObserver::event(EventType, const InspectorItem&, const Element*)
{
    // nothing listens yet
}

}  // namespace Cv
