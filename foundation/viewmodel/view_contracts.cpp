#include "foundation/viewmodel/view_contracts.h"

#include <mutex>

namespace karvolin::windows {

namespace {
struct AdapterList {
    std::mutex mutex;
    std::vector<std::shared_ptr<IViewAdapterFactory>> factories;
};
AdapterList& adapterList() {
    static AdapterList* l = new AdapterList();
    return *l;
}
}  // namespace

void ViewAdapters::AddFactory(std::shared_ptr<IViewAdapterFactory> factory) {
    if (!factory)
        return;
    std::lock_guard lock(adapterList().mutex);
    adapterList().factories.push_back(std::move(factory));
}

std::vector<std::shared_ptr<IViewAdapterFactory>> ViewAdapters::Factories() {
    std::lock_guard lock(adapterList().mutex);
    return adapterList().factories;
}

std::unique_ptr<IViewAdapter> ViewAdapters::Create(QObject* view) {
    if (!view)
        return nullptr;
    for (auto& f : Factories())
        if (auto a = f->CreateAdapter(view))
            return a;
    return nullptr;
}

void ViewAdapters::ClearForTests() {
    std::lock_guard lock(adapterList().mutex);
    adapterList().factories.clear();
}

namespace {
std::mutex& readerMutex() {
    static std::mutex m;
    return m;
}
ClipboardMetafile::Reader& reader() {
    static ClipboardMetafile::Reader r;
    return r;
}
}  // namespace

void ClipboardMetafile::SetReader(Reader r) {
    std::lock_guard lock(readerMutex());
    reader() = std::move(r);
}

QVariant ClipboardMetafile::Read(const QObject* dataObject) {
    Reader r;
    {
        std::lock_guard lock(readerMutex());
        r = reader();
    }
    return r ? r(dataObject) : QVariant();
}

}  // namespace karvolin::windows
