#include "transport/core/transport_tuning.h"

#include <mutex>

namespace ostrelan::net {
namespace {

std::mutex& tuningMutex() {
    static std::mutex m;
    return m;
}

TransportTuning& tuningValue() {
    static TransportTuning t;
    return t;
}

}  // namespace

TransportTuning CurrentTransportTuning() {
    std::lock_guard lock(tuningMutex());
    return tuningValue();
}

ScopedTransportTuning::ScopedTransportTuning(TransportTuning tuning) {
    std::lock_guard lock(tuningMutex());
    previous_ = tuningValue();
    tuningValue() = std::move(tuning);
}

ScopedTransportTuning::~ScopedTransportTuning() {
    std::lock_guard lock(tuningMutex());
    tuningValue() = std::move(previous_);
}

}  // namespace ostrelan::net
