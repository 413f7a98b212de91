#include "transport/core/stuff_dots.h"

#include <string_view>

namespace ostrelan::net::core {

std::optional<std::string> StreamLineReader::ReadLine() {
    std::string_view rest = source_.Remaining();
    if (rest.empty()) return std::nullopt;
    std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
        source_.SetPosition(source_.Length());
        return std::string(rest);
    }
    source_.SetPosition(source_.Position() + end + 2);
    return std::string(rest.substr(0, end));
}

MemoryStream StuffDots(MemoryStream& source, bool add, bool rewind) {
    if (rewind) source.SetPosition(0);
    std::string out;
    out.reserve(source.Remaining().size() + source.Remaining().size() / 64 + 2);
    StreamLineReader reader(source);
    while (std::optional<std::string> line = reader.ReadLine()) {
        std::string_view text(*line);
        if (!text.empty() && text.front() == '.') {
            if (add) out += '.';
            else text.remove_prefix(1);
        }
        out.append(text).append("\r\n");
    }
    return MemoryStream(std::move(out));
}

}  // namespace ostrelan::net::core
