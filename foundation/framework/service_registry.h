#pragma once
// Process-wide registry from a contract type to its implementation.
//
//   ServiceRegistry::Register<IUIDispatchService, UIDispatchService>();
//   std::shared_ptr<IUIDispatchService> s = ServiceRegistry::Get<IUIDispatchService>();
//
// The implementation is made through its constructor without arguments when
// first asked for. By default one instance serves every request (made once
// even under racing threads); ServiceLifetime::PerRequest makes a new one
// each time. Get answers an empty pointer for a contract nobody registered.
// Tests replace a registration for their scope with ScopedServiceOverride.
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace karvolin::framework {

enum class ServiceLifetime { Singleton, PerRequest };

class ServiceNotRegisteredError : public std::logic_error {
public:
    explicit ServiceNotRegisteredError(const std::string& contract)
        : std::logic_error("no service registered for " + contract) {}
};

namespace registry_detail {
struct Entry {
    std::function<std::shared_ptr<void>()> make;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    std::mutex mutex;
    std::shared_ptr<void> instance;
};
// Stores an entry (or removes it when entry is empty); answers the old one.
std::shared_ptr<Entry> Exchange(std::type_index contract, std::shared_ptr<Entry> entry);
std::shared_ptr<Entry> Find(std::type_index contract);
std::shared_ptr<void> Resolve(Entry& entry);
std::string Demangle(const char* name);
}  // namespace registry_detail

class ServiceRegistry {
public:
    template <class Contract, class Impl>
    static void Register(ServiceLifetime lifetime = ServiceLifetime::Singleton) {
        static_assert(std::is_base_of_v<Contract, Impl> || std::is_same_v<Contract, Impl>,
                      "the implementation must derive from the contract");
        RegisterFactory<Contract>([] { return std::shared_ptr<Contract>(std::make_shared<Impl>()); }, lifetime);
    }

    template <class Contract>
    static void RegisterFactory(std::function<std::shared_ptr<Contract>()> factory,
                                ServiceLifetime lifetime = ServiceLifetime::Singleton) {
        registry_detail::Exchange(typeid(Contract), MakeEntry<Contract>(std::move(factory), lifetime));
    }

    template <class Contract>
    static void RegisterInstance(std::shared_ptr<Contract> instance) {
        registry_detail::Exchange(typeid(Contract), MakeInstanceEntry<Contract>(std::move(instance)));
    }

    template <class Contract>
    static std::shared_ptr<Contract> Get() {
        auto entry = registry_detail::Find(typeid(Contract));
        if (!entry)
            return nullptr;
        return std::static_pointer_cast<Contract>(registry_detail::Resolve(*entry));
    }

    // Like Get, but fails with ServiceNotRegisteredError.
    template <class Contract>
    static std::shared_ptr<Contract> Require() {
        auto s = Get<Contract>();
        if (!s)
            throw ServiceNotRegisteredError(registry_detail::Demangle(typeid(Contract).name()));
        return s;
    }

    template <class Contract>
    static bool IsRegistered() {
        return registry_detail::Find(typeid(Contract)) != nullptr;
    }

    template <class Contract>
    static void Unregister() {
        registry_detail::Exchange(typeid(Contract), nullptr);
    }

    template <class Contract>
    static std::shared_ptr<registry_detail::Entry> MakeEntry(std::function<std::shared_ptr<Contract>()> factory,
                                                             ServiceLifetime lifetime) {
        auto e = std::make_shared<registry_detail::Entry>();
        e->make = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
        e->lifetime = lifetime;
        return e;
    }
    template <class Contract>
    static std::shared_ptr<registry_detail::Entry> MakeInstanceEntry(std::shared_ptr<Contract> instance) {
        auto e = std::make_shared<registry_detail::Entry>();
        e->instance = instance;
        e->make = [instance]() -> std::shared_ptr<void> { return instance; };
        return e;
    }
};

// Replaces the registration of a contract while alive; the previous one
// (with the instance it already made) comes back at destruction.
template <class Contract>
class ScopedServiceOverride {
public:
    explicit ScopedServiceOverride(std::shared_ptr<Contract> instance)
        : previous_(registry_detail::Exchange(typeid(Contract),
                                              ServiceRegistry::MakeInstanceEntry<Contract>(std::move(instance)))) {}
    ScopedServiceOverride(std::function<std::shared_ptr<Contract>()> factory, ServiceLifetime lifetime)
        : previous_(registry_detail::Exchange(
              typeid(Contract), ServiceRegistry::MakeEntry<Contract>(std::move(factory), lifetime))) {}
    ~ScopedServiceOverride() { registry_detail::Exchange(typeid(Contract), std::move(previous_)); }
    ScopedServiceOverride(const ScopedServiceOverride&) = delete;
    ScopedServiceOverride& operator=(const ScopedServiceOverride&) = delete;

private:
    std::shared_ptr<registry_detail::Entry> previous_;
};

}  // namespace karvolin::framework
