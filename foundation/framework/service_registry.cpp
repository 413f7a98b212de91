#include "foundation/framework/service_registry.h"

#include <cxxabi.h>
#include <cstdlib>
#include <unordered_map>

namespace karvolin::framework::registry_detail {

namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::shared_ptr<Entry>> entries;
};
Table& table() {
    static Table* t = new Table();  // never destroyed: services may be asked for at exit
    return *t;
}
}  // namespace

std::shared_ptr<Entry> Exchange(std::type_index contract, std::shared_ptr<Entry> entry) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::shared_ptr<Entry> old;
    auto it = t.entries.find(contract);
    if (it != t.entries.end()) {
        old = std::move(it->second);
        t.entries.erase(it);
    }
    if (entry)
        t.entries.emplace(contract, std::move(entry));
    return old;
}

std::shared_ptr<Entry> Find(std::type_index contract) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.find(contract);
    return it == t.entries.end() ? nullptr : it->second;
}

std::shared_ptr<void> Resolve(Entry& entry) {
    if (entry.lifetime == ServiceLifetime::PerRequest)
        return entry.make();
    // Made outside the table lock, so a constructor may ask for other services.
    std::lock_guard lock(entry.mutex);
    if (!entry.instance)
        entry.instance = entry.make();
    return entry.instance;
}

std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : name;
    std::free(d);
    return out;
}

}  // namespace karvolin::framework::registry_detail
