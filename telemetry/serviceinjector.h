#ifndef CV_SERVICEINJECTOR_H
#define CV_SERVICEINJECTOR_H

#include <QSharedPointer>

#include "servicesresolver.h"

namespace Cv {

// A base of users of a service: resolves a new service object of interface
// I at construction and keeps it while the user lives.
template<typename I>
class ServiceInjector
{
public:
    ServiceInjector() : _service(ServicesResolver::resolve<I>()) {}
    virtual ~ServiceInjector() = default;

protected:
    // Null when no service was registered for I.
    I* service() const { return _service.data(); }

private:
    QSharedPointer<I> _service;
};

}  // namespace Cv

#endif
