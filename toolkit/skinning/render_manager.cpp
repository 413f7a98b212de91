/*
 * Finds a renderer for a descriptor by trying the registrations from the most specific key to the
 * least. Resolve calls Lookup for each key, and Lookup goes through CreateInstance or GetSingleton
 * unless the entry holds a ready object. An empty RenderObject means "no answer here" throughout,
 * so a factory that throws is reported and the search simply moves on.
 */
#include "toolkit/skinning/render_manager.h"

#include <stdexcept>

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

RenderObject RenderManager::Resolve(const IRenderInfo& info) {
    if (!info.Key().isEmpty())
        if (RenderObject o = Lookup(info.Key(), info))
            return o;
    if (auto consumer = info.ConsumerType())
        if (RenderObject o = Lookup(*consumer, info))
            return o;
    if (RenderObject o = Lookup(info.RendererType(), info))
        return o;
    return info.CreateRendererType();
}

// Lifestyle matters only for entries of kind Type: a registered factory runs on every lookup, and
// a ready object is handed out as it is.
RenderObject RenderManager::Lookup(const RenderKey& key, const IRenderInfo& info) {
    const auto it = Registrations.find(key);
    if (it == Registrations.end())
        return {};
    const RenderEntry& entry = it->second;
    switch (entry.GetKind()) {
    case RenderEntry::Kind::Type:
        switch (info.Lifestyle()) {
        case RenderLifestyle::Singleton:
            return GetSingleton(entry.Type(), entry.Create());
        case RenderLifestyle::New:
            return CreateInstance(entry.Create());
        }
        throw std::logic_error("render lifestyle not supported");
    case RenderEntry::Kind::Factory:
        return CreateInstance(entry.Create());
    case RenderEntry::Kind::Object:
        return entry.Object();
    }
    return {};
}

RenderObject RenderManager::CreateInstance(const RenderEntry::Factory& create) {
    if (!create)
        return {};
    try {
        return create();
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
        return {};
    }
}

// Instances are kept per registered type, not per key, so two keys registered with one type share
// an instance. An empty result is stored too but not accepted as a hit, so the next call tries the
// factory again.
RenderObject RenderManager::GetSingleton(std::type_index type, const RenderEntry::Factory& create) {
    const auto it = Singletons.find(type);
    if (it != Singletons.end() && it->second)
        return it->second;
    RenderObject made = CreateInstance(create);
    Singletons.insert_or_assign(type, made);
    return made;
}

const std::shared_ptr<EmptyVisual>& VisualFactory::Empty() {
    static const std::shared_ptr<EmptyVisual> empty = std::make_shared<EmptyVisual>();
    return empty;
}

}  // namespace karvolin::windows::forms
