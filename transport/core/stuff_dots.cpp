#include "transport/core/stuff_dots.h"

#include <string_view>

namespace ostrelan::net::core {

MemoryStream StuffDots(MemoryStream& source, bool add, bool rewind) {
    if (rewind) source.SetPosition(0);
    std::string_view rest = source.Remaining();
    std::string out;
    out.reserve(rest.size() + rest.size() / 64 + 2);
    while (!rest.empty()) {
        std::size_t end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        if (!line.empty() && line.front() == '.') {
            if (add) out += '.';
            else line.remove_prefix(1);
        }
        out.append(line).append("\r\n");
    }
    source.SetPosition(source.Length());
    return MemoryStream(std::move(out));
}

}  // namespace ostrelan::net::core
