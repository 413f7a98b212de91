/*
 * Covers objects that exist once per process, the service registry with its lifetimes and
 * overrides, the timer's interval limits and the trace formatter. The creation tests let eight
 * threads ask for the same object at one moment and compare the addresses they get. The registry
 * is global, so each test that registers IGreeter must unregister it at the end; the lifetimes
 * test starts by expecting no registration.
 */
#include "foundation/framework/default_object.h"
#include "foundation/framework/service_registry.h"
#include "foundation/framework/timer.h"
#include "foundation/framework/trace_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

using namespace karvolin::framework;

namespace {

// Atomic because, if creation were not guarded, several constructors would run at once. It is not
// reset, so nothing else may construct a Counter.
std::atomic<int> madeCounters{0};

struct Counter : DefaultObject<Counter> {
    Counter() {
        ++madeCounters;
        // Widen the window in which a second creation could slip in.
        std::this_thread::yield();
    }
};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};
std::atomic<int> madeGreeters{0};
// The id is the running number of the instance, so two greeters made without a reset differ and
// all ids are above 0, whereas Other answers -1.
struct Greeter : IGreeter {
    Greeter() : id(++madeGreeters) {}
    int Id() const override { return id; }
    int id;
};
struct Other : IGreeter {
    int Id() const override { return -1; }
};

// Calls get on eight threads and returns what each saw. The barrier holds every thread until all
// have started, so the calls overlap. Each thread writes only its own slot of a vector sized
// beforehand, which needs no lock.
template <class F>
std::vector<void*> race(F get) {
    constexpr int kThreads = 8;
    std::vector<void*> seen(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = get();
        });
    for (auto& t : threads)
        t.join();
    return seen;
}

}  // namespace

TEST(DefaultObject, CreatedOnceUnderRacingThreads) {
    auto seen = race([] { return static_cast<void*>(&Counter::Default()); });
    EXPECT_EQ(madeCounters.load(), 1);
    for (void* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(&Counter::Default(), seen[0]);
}

TEST(ServiceRegistry, SingletonMadeOnceUnderRacingThreads) {
    madeGreeters = 0;
    ServiceRegistry::Register<IGreeter, Greeter>();
    // The temporary pointer is released at once. The addresses stay comparable because the
    // registry keeps the singleton alive.
    auto seen = race([] { return static_cast<void*>(ServiceRegistry::Get<IGreeter>().get()); });
    EXPECT_EQ(madeGreeters.load(), 1);
    for (void* p : seen)
        EXPECT_EQ(p, seen[0]);
    ServiceRegistry::Unregister<IGreeter>();
}

TEST(ServiceRegistry, LifetimesOverridesAndMissingContracts) {
    EXPECT_EQ(ServiceRegistry::Get<IGreeter>(), nullptr);
    EXPECT_THROW(ServiceRegistry::Require<IGreeter>(), ServiceNotRegisteredError);

    madeGreeters = 0;
    ServiceRegistry::Register<IGreeter, Greeter>(ServiceLifetime::PerRequest);
    // Each request builds a new greeter, so the ids are 1 and 2 in some order.
    EXPECT_NE(ServiceRegistry::Get<IGreeter>()->Id(), ServiceRegistry::Get<IGreeter>()->Id());

    ServiceRegistry::Register<IGreeter, Greeter>();  // a later registration replaces the earlier
    auto first = ServiceRegistry::Get<IGreeter>();
    EXPECT_EQ(first, ServiceRegistry::Get<IGreeter>());
    {
        // Overrides nest: leaving a scope brings back what was in force before it, first Other and
        // then the original registration.
        ScopedServiceOverride<IGreeter> over(std::make_shared<Other>());
        EXPECT_EQ(ServiceRegistry::Get<IGreeter>()->Id(), -1);
        {
            ScopedServiceOverride<IGreeter> inner([] { return std::make_shared<Greeter>(); },
                                                  ServiceLifetime::PerRequest);
            EXPECT_GT(ServiceRegistry::Get<IGreeter>()->Id(), 0);
        }
        EXPECT_EQ(ServiceRegistry::Get<IGreeter>()->Id(), -1);
    }
    // The original registration comes back with the instance it had made.
    EXPECT_EQ(ServiceRegistry::Get<IGreeter>(), first);
    ServiceRegistry::Unregister<IGreeter>();
    EXPECT_FALSE(ServiceRegistry::IsRegistered<IGreeter>());
    EXPECT_EQ(first->Id(), first->Id()) << "a caller's reference outlives the registration";
}

TEST(Timer, NonPositiveIntervalIsClampedWithTrace) {
    struct Case {
        int asked;
        int used;
        bool traced;
    };
    const Case cases[] = {{0, 1, true}, {-5, 1, true}, {1, 1, false}, {250, 250, false}};
    for (const Case& c : cases) {
        ScopedTraceCapture trace;
        QtTimer t;
        t.SetInterval(c.asked);
        EXPECT_EQ(t.Interval(), c.used) << c.asked;
        // The trace must name the value asked for, not the one used: -5 is reported although the
        // interval becomes 1.
        EXPECT_EQ(trace.Contains(QString::number(c.asked)), c.traced) << c.asked;
        EXPECT_FALSE(t.Enabled());
    }
}

TEST(TraceLog, FormatFillsNumberedHolesAndLeavesOthers) {
    EXPECT_EQ(TraceLog::Format(QStringLiteral("viewmodel {0} re-set in view {1}"), {QStringLiteral("A"), 2}),
              QStringLiteral("viewmodel A re-set in view 2"));
    // A number without an argument, a name and an unclosed brace are all copied as they stand.
    EXPECT_EQ(TraceLog::Format(QStringLiteral("{2} {x} {"), {1}), QStringLiteral("{2} {x} {"));
}
