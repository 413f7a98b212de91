#include <stdexcept>

#include "transport/smtp/smtp_dialogue.h"

namespace ostrelan::net::smtp {

MxLookupResult ResolveMailExchangers(const std::string&, const std::optional<std::vector<std::string>>&) {
    throw std::runtime_error("direct delivery is not available yet");
}

}  // namespace ostrelan::net::smtp
