// The render manager and renderer descriptors over registrations, lifestyles
// and provide modes.
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "toolkit/skinning/render_manager.h"

using namespace karvolin::windows::forms;
using karvolin::framework::ExceptionReporter;

namespace {

// Being abstract, it cannot be created by the manager itself, so an empty manager has to fall back
// to the default type. Id tells the tests which class was made.
struct IRend {
    virtual ~IRend() = default;
    virtual int Id() const = 0;
};
struct DefaultRend : IRend {
    int Id() const override { return 0; }
};
struct KeyRend : IRend {
    int Id() const override { return 1; }
};
struct ConsumerRend : IRend {
    int Id() const override { return 2; }
};
struct ContractRend : IRend {
    int Id() const override { return 3; }
};
// The count goes up before the throw, so failed attempts are counted too. It is static and shared
// by all tests, so a test must reset it before relying on it.
struct FailingRend : IRend {
    static inline int attempts = 0;
    FailingRend() {
        ++attempts;
        throw std::runtime_error("renderer cannot be made");
    }
    int Id() const override { return 9; }
};
struct Consumer {
    virtual ~Consumer() = default;
};

// A concrete contract: with nothing registered it is made itself.
struct ConcreteContract {
    virtual ~ConcreteContract() = default;
    virtual int Id() const { return 10; }
};
struct ConcreteDefault : ConcreteContract {
    int Id() const override { return 11; }
};

// Counts exception reports through a sink of its own and puts the previous sink back on
// destruction, also when an ASSERT leaves the test early. The sink captures this, so the object
// must stay where it is; tests declare it before the manager so that it is destroyed last.
struct Reports {
    int count = 0;
    ExceptionReporter::Sink previous;
    Reports() {
        previous = ExceptionReporter::SetSink([this](std::exception_ptr, const QString&) { ++count; });
    }
    ~Reports() { ExceptionReporter::SetSink(previous); }
};

using Info = RenderInfo<DefaultRend, IRend>;

// Builds a descriptor wired to m but does not ask for a renderer yet, so errors appear only when
// the test reads it. The descriptor is given the addresses of m and c, which must both outlive it.
// An empty key means no key, and without a consumer the setter is not called.
std::unique_ptr<Info> Make(RenderManager& m, RenderLifestyle life, const QString& key = {}, Consumer* c = nullptr) {
    auto info = std::make_unique<Info>();
    info->SetManager(&m);
    info->SetLifestyle(life);
    info->SetKey(key);
    if (c)
        info->SetConsumer(c);
    return info;
}

}  // namespace

// One row of the table: what is registered, which of key and consumer the descriptor carries, and
// the Id that must come out.
struct LookupCase {
    const char* name;
    std::function<void(RenderManager&)> registrations;
    bool withKey;
    bool withConsumer;
    int expected;
};

// Each row is combined with both lifestyles, so the 8 rows give 16 tests; the lifestyle must not
// change which registration wins.
class RenderLookup : public ::testing::TestWithParam<std::tuple<LookupCase, RenderLifestyle>> {};

TEST_P(RenderLookup, FindsTheRegistrationThatWins) {
    const auto& [c, life] = GetParam();
    RenderManager m;
    // Registrations are in place before the descriptor looks for its renderer.
    c.registrations(m);
    Consumer consumer;
    auto info = Make(m, life, c.withKey ? QStringLiteral("grid") : QString(), c.withConsumer ? &consumer : nullptr);
    // Stops before a null renderer would be dereferenced on the next line.
    ASSERT_TRUE(info->Renderer());
    EXPECT_EQ(info->Renderer()->Id(), c.expected) << c.name;
}

// The rows fix the order of search: key, then consumer type, then contract type, then the default.
// Several rows carry a key or a consumer that has no registration, to show that a miss moves on to
// the next step.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderLookup,
    ::testing::Combine(
        ::testing::Values(
            LookupCase{"nothing registered, abstract contract", [](RenderManager&) {}, true, true, 0},
            LookupCase{"contract type", [](RenderManager& m) { m.RegisterType<ContractRend>(std::type_index(typeid(IRend))); },
                       true, true, 3},
            LookupCase{"consumer over contract",
                       [](RenderManager& m) {
                           m.RegisterType<ContractRend>(std::type_index(typeid(IRend)));
                           m.RegisterType<ConsumerRend>(std::type_index(typeid(Consumer)));
                       },
                       false, true, 2},
            LookupCase{"key over consumer and contract",
                       [](RenderManager& m) {
                           m.RegisterType<ContractRend>(std::type_index(typeid(IRend)));
                           m.RegisterType<ConsumerRend>(std::type_index(typeid(Consumer)));
                           m.RegisterType<KeyRend>(QStringLiteral("grid"));
                       },
                       true, true, 1},
            LookupCase{"unused key falls through", [](RenderManager& m) { m.RegisterType<KeyRend>(QStringLiteral("other")); },
                       true, false, 0},
            LookupCase{"factory entry",
                       [](RenderManager& m) {
                           // Writes to the map directly because the entry holds a factory and not
                           // a type; an entry already under the key would be replaced.
                           m.Registrations.insert_or_assign(
                               QStringLiteral("grid"),
                               RenderEntry::OfFactory<IRend>([] { return std::make_shared<KeyRend>(); }));
                       },
                       true, false, 1},
            LookupCase{"object entry",
                       [](RenderManager& m) {
                           m.Registrations.insert_or_assign(QStringLiteral("grid"),
                                                            RenderEntry::OfObject(std::make_shared<ConsumerRend>()));
                       },
                       true, false, 2},
            LookupCase{"object of another contract gives the default",
                       [](RenderManager& m) {
                           // The stored object does not implement the contract. It must be passed
                           // over for the default, Id 0, and must not be cast or raise an error.
                           m.Registrations.insert_or_assign(QStringLiteral("grid"),
                                                            RenderEntry::OfObject(std::make_shared<Consumer>()));
                       },
                       true, false, 0}),
        ::testing::Values(RenderLifestyle::Singleton, RenderLifestyle::New)));

TEST(RenderManager, LifestyleDecidesWhetherDescriptorsShareTheInstance) {
    for (const auto life : {RenderLifestyle::Singleton, RenderLifestyle::New}) {
        // A new manager for each lifestyle, so an instance shared under Singleton cannot turn up
        // in the New run.
        RenderManager m;
        m.RegisterType<KeyRend>(QStringLiteral("grid"));
        auto a = Make(m, life, QStringLiteral("grid"));
        auto b = Make(m, life, QStringLiteral("grid"));
        EXPECT_EQ(a->Renderer() == b->Renderer(), life == RenderLifestyle::Singleton);
    }
}

TEST(RenderManager, ConcreteContractIsMadeItselfWhenNothingIsRegistered) {
    RenderManager m;
    // The default type would answer 11. Getting 10 shows that a contract which can be created
    // comes before the default.
    RenderInfo<ConcreteDefault, ConcreteContract> info;
    info.SetManager(&m);
    EXPECT_EQ(info.Renderer()->Id(), 10);
}

TEST(RenderManager, FailingTypeGivesTheDefaultOneReportAndIsTriedAgain) {
    Reports reports;
    RenderManager m;
    m.RegisterType<FailingRend>(QStringLiteral("grid"));
    // Set back to 0 so that the count below covers just the two descriptors of this test.
    FailingRend::attempts = 0;
    auto first = Make(m, RenderLifestyle::Singleton, QStringLiteral("grid"));
    EXPECT_EQ(first->Renderer()->Id(), 0);
    EXPECT_EQ(reports.count, 1);
    // The failure is not remembered: a second descriptor runs the constructor again and causes a
    // second report, so a renderer that starts to work later can still be picked up.
    auto second = Make(m, RenderLifestyle::Singleton, QStringLiteral("grid"));
    EXPECT_EQ(second->Renderer()->Id(), 0);
    EXPECT_EQ(FailingRend::attempts, 2);
    EXPECT_EQ(reports.count, 2);
}

TEST(RenderManager, FailingFactoryIsReportedAndGivesTheDefault) {
    Reports reports;
    RenderManager m;
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a factory.
    m.Registrations.insert_or_assign(QStringLiteral("grid"), RenderEntry::OfFactory<IRend>([]() -> std::shared_ptr<IRend> {
                                         throw std::runtime_error("factory failed");
                                     }));
    auto info = Make(m, RenderLifestyle::New, QStringLiteral("grid"));
    EXPECT_EQ(info->Renderer()->Id(), 0);
    EXPECT_EQ(reports.count, 1);
}

TEST(RenderManager, UnknownLifestyleIsNotSupported) {
    RenderManager m;
    m.RegisterType<KeyRend>(QStringLiteral("grid"));
    // The value 7 is neither of the two lifestyles. The key is registered so that the lookup
    // succeeds and the lifestyle has to be evaluated.
    auto info = Make(m, static_cast<RenderLifestyle>(7), QStringLiteral("grid"));
    // This error reaches the caller, unlike a failing renderer, which is reported and replaced by
    // the default.
    EXPECT_THROW(info->GetRenderer(), std::logic_error);
}

TEST(RenderInfo, RendererIsKeptOnceReadAndCustomModeFallsBackToTheDefault) {
    RenderManager m;
    auto info = Make(m, RenderLifestyle::Singleton);
    // The first read fixes the renderer for this descriptor. Mode and custom renderer changed
    // afterwards have no effect on it, so they must be set before the first read.
    const auto first = info->Renderer();
    info->SetProvideMode(RenderProvideMode::Custom);
    info->SetCustomRenderer(std::make_shared<KeyRend>());
    EXPECT_EQ(info->Renderer(), first);

    Info custom;
    custom.SetProvideMode(RenderProvideMode::Custom);
    // GetRenderer does not keep its result. That is why the custom renderer set on the next line
    // is still found by Renderer, although the default was returned here.
    EXPECT_EQ(custom.GetRenderer()->Id(), 0);
    custom.SetCustomRenderer(std::make_shared<KeyRend>());
    EXPECT_EQ(custom.Renderer()->Id(), 1);
    // The default is made anew on each call; a caller that needs one instance has to hold on to
    // it.
    EXPECT_NE(custom.DefaultRenderer(), custom.DefaultRenderer());
}

TEST(VisualFactory, GetSharesOneInstanceAndNewMakesAnother) {
    EXPECT_EQ(VisualFactory::Get<GradientPainter>(), VisualFactory::Get<GradientPainter>());
    EXPECT_NE(VisualFactory::New<GradientPainter>(), VisualFactory::New<GradientPainter>());
    EXPECT_TRUE(VisualFactory::Empty());
}
