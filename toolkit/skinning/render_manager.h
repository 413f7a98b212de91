// Exchangeable renderers: a control describes the renderer it needs with a
// RenderInfo; the process-wide RenderManager answers from the registrations
// an application made, and the descriptor falls back to its default renderer.
// UI thread only.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>

#include "foundation/framework/default_object.h"
#include "foundation/framework/helpers.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

enum class RenderProvideMode { Manager = 0, Custom = 1 };
enum class RenderLifestyle { Singleton = 0, New = 1 };

// An object of erased type that can still be asked for any of its public
// bases. The typed pointer is thrown and caught as the wanted base: a catch
// clause applies every public base conversion, which a void pointer cannot.
class RenderObject {
public:
    RenderObject() = default;
    template <class T>
    explicit RenderObject(std::shared_ptr<T> object)
        : object_(object), type_(typeid(T)), thrower_([p = object.get()] { throw p; }) {}

    explicit operator bool() const { return bool(object_); }
    std::type_index Type() const { return type_; }
    const void* Address() const { return object_.get(); }

    template <class U>
    std::shared_ptr<U> As() const {
        if (!object_)
            return nullptr;
        if (type_ == typeid(U))
            return std::static_pointer_cast<U>(object_);
        try {
            thrower_();
        } catch (U* base) {
            return std::shared_ptr<U>(object_, base);
        } catch (...) {
        }
        return nullptr;
    }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
    std::function<void()> thrower_;
};

// What a registration holds: a type with the factory taken when it was
// registered, a factory, or a ready object.
class RenderEntry {
public:
    enum class Kind { Type, Factory, Object };
    using Factory = std::function<RenderObject()>;

    template <class T>
    static RenderEntry OfType() {
        RenderEntry e(Kind::Type);
        e.type_ = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            e.factory_ = [] { return RenderObject(std::make_shared<T>()); };
        return e;
    }
    template <class T>
    static RenderEntry OfFactory(std::function<std::shared_ptr<T>()> f) {
        RenderEntry e(Kind::Factory);
        e.factory_ = [f = std::move(f)] { return RenderObject(f()); };
        return e;
    }
    template <class T>
    static RenderEntry OfObject(std::shared_ptr<T> object) {
        RenderEntry e(Kind::Object);
        e.object_ = RenderObject(std::move(object));
        return e;
    }

    Kind GetKind() const { return kind_; }
    std::type_index Type() const { return type_; }
    // Empty for an abstract type or one without a parameterless constructor.
    const Factory& Create() const { return factory_; }
    const RenderObject& Object() const { return object_; }

private:
    explicit RenderEntry(Kind k) : kind_(k) {}
    Kind kind_;
    std::type_index type_ = typeid(void);
    Factory factory_;
    RenderObject object_;
};

// A registration key: a text or a type.
using RenderKey = std::variant<QString, std::type_index>;

class IRenderInfo {
public:
    virtual ~IRenderInfo() = default;
    virtual QString Key() const = 0;
    virtual void SetKey(const QString& key) = 0;
    virtual std::type_index RendererType() const = 0;
    virtual std::optional<std::type_index> ConsumerType() const = 0;
    virtual RenderLifestyle Lifestyle() const = 0;
    virtual void SetLifestyle(RenderLifestyle l) = 0;
    // A new instance of the contract type when it is concrete, else none.
    virtual RenderObject CreateRendererType() const = 0;
};

class RenderManager : public framework::DefaultObject<RenderManager> {
public:
    RenderManager() = default;

    std::map<RenderKey, RenderEntry> Registrations;
    std::map<std::type_index, RenderObject> Singletons;

    RenderObject Resolve(const IRenderInfo& info);
    RenderObject Lookup(const RenderKey& key, const IRenderInfo& info);
    // Runs a factory; a failure goes to the error sink and gives none.
    static RenderObject CreateInstance(const RenderEntry::Factory& create);
    RenderObject GetSingleton(std::type_index type, const RenderEntry::Factory& create);

    template <class T>
    void RegisterType(const RenderKey& key) {
        Registrations.insert_or_assign(key, RenderEntry::OfType<T>());
    }
};

template <class TDefault, class TRenderer>
class RenderInfo : public IRenderInfo {
    static_assert(std::is_base_of_v<TRenderer, TDefault>, "the default renderer must fulfil the contract");

public:
    QString Key() const override { return key_; }
    void SetKey(const QString& key) override { key_ = key; }
    std::type_index RendererType() const override { return typeid(TRenderer); }
    std::optional<std::type_index> ConsumerType() const override { return consumerType_; }
    RenderLifestyle Lifestyle() const override { return lifestyle_; }
    void SetLifestyle(RenderLifestyle l) override { lifestyle_ = l; }
    RenderObject CreateRendererType() const override {
        if constexpr (!std::is_abstract_v<TRenderer> && std::is_default_constructible_v<TRenderer>)
            return RenderManager::CreateInstance([] { return RenderObject(std::make_shared<TRenderer>()); });
        else
            return {};
    }

    // The renderer in use: worked out on first read and kept from then on.
    std::shared_ptr<TRenderer> Renderer() {
        if (!renderer_)
            renderer_ = GetRenderer();
        return renderer_;
    }
    std::shared_ptr<TRenderer> GetRenderer() {
        if (auto r = GetRendererInternal())
            return r;
        return DefaultRenderer();
    }
    std::shared_ptr<TRenderer> GetRendererInternal() {
        switch (provideMode_) {
        case RenderProvideMode::Manager:
            return CurrentManager().Resolve(*this).template As<TRenderer>();
        case RenderProvideMode::Custom:
            return customRenderer_ ? customRenderer_ : DefaultRenderer();
        }
        return nullptr;
    }

    RenderManager& CurrentManager() const { return manager_ ? *manager_ : RenderManager::Default(); }
    RenderManager* Manager() const { return manager_; }
    void SetManager(RenderManager* m) { manager_ = m; }
    RenderProvideMode ProvideMode() const { return provideMode_; }
    void SetProvideMode(RenderProvideMode m) { provideMode_ = m; }
    // A new default renderer on every read.
    std::shared_ptr<TDefault> DefaultRenderer() const { return std::make_shared<TDefault>(); }
    std::shared_ptr<TRenderer> CustomRenderer() const { return customRenderer_; }
    void SetCustomRenderer(std::shared_ptr<TRenderer> r) {
        if (r != customRenderer_)
            customRenderer_ = std::move(r);
    }
    const void* Consumer() const { return consumer_; }
    template <class C>
    void SetConsumer(C* consumer) {
        consumer_ = consumer;
        if (consumer)
            consumerType_ = std::type_index(typeid(*consumer));
        else
            consumerType_.reset();
    }

private:
    std::shared_ptr<TRenderer> renderer_;
    std::shared_ptr<TRenderer> customRenderer_;
    QString key_;
    RenderManager* manager_ = nullptr;
    RenderLifestyle lifestyle_ = RenderLifestyle::Singleton;
    RenderProvideMode provideMode_ = RenderProvideMode::Manager;
    const void* consumer_ = nullptr;
    std::optional<std::type_index> consumerType_;
};

// Painters shared by type.
class VisualFactory {
public:
    static const std::shared_ptr<EmptyVisual>& Empty();
    template <class T>
    static std::shared_ptr<T> Get() {
        return framework::GetOrCreate<T>();
    }
    template <class T>
    static std::shared_ptr<T> New() {
        return std::make_shared<T>();
    }
};

}  // namespace karvolin::windows::forms
