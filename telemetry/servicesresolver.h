#ifndef CV_SERVICESRESOLVER_H
#define CV_SERVICESRESOLVER_H

#include <functional>

#include <QHash>
#include <QUuid>

namespace Cv {

// The process-wide table from an interface id to the factory of its service.
// Factories are registered at start and live until the program ends.
class ServicesResolver
{
public:
    class IServiceFactory
    {
    public:
        virtual ~IServiceFactory() = default;
        // A new service object, owned by the caller, as a pointer to the
        // interface it was registered for.
        virtual void* getInstance() = 0;
    };

    // T names its interface as T::Interface.
    template<typename T>
    class FunctorBasedFactory : public IServiceFactory
    {
    public:
        explicit FunctorBasedFactory(std::function<T*()> creator) : _creator(std::move(creator)) {}
        void* getInstance() override { return static_cast<typename T::Interface*>(_creator()); }

    private:
        std::function<T*()> _creator;
    };

    static QHash<QUuid, IServiceFactory*>& srvHash()
    {
        static QHash<QUuid, IServiceFactory*> hash;
        return hash;
    }

    // Stores factory under id, replacing an earlier one (which stays alive:
    // nothing frees a factory while the program runs).
    static void registerService(const QUuid& id, IServiceFactory* factory) { srvHash().insert(id, factory); }

    // A new object of the service registered for I, or null when none is.
    template<typename I>
    static I* resolve()
    {
        IServiceFactory* factory = srvHash().value(I::interfaceId());
        return factory ? static_cast<I*>(factory->getInstance()) : nullptr;
    }
};

}  // namespace Cv

#endif
