#include "transport/core/stuff_dots.h"

#include <cstring>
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

bool NeedsDotStuffing(std::string_view text) {
    if (text.empty()) return false;
    if (!text.ends_with("\r\n")) return true;
    // Dots are rare (Base64 has none): look for them, not for line ends.
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '.', text.data() + text.size() - at)));
         ++at) {
        const std::size_t i = static_cast<std::size_t>(at - text.data());
        if (i == 0 || (i >= 2 && text[i - 2] == '\r' && text[i - 1] == '\n')) return true;
    }
    return false;
}

// Copies the text in runs between the line starts that begin with a dot,
// rather than line by line: a message has hundreds of lines and few dots.
MemoryStream StuffDots(MemoryStream& source, bool add, bool rewind) {
    if (rewind) source.SetPosition(0);
    std::string_view rest = source.Remaining();
    const bool unterminated = !rest.empty() && !rest.ends_with("\r\n");
    std::string out;
    out.reserve(rest.size() + rest.size() / 64 + 2);
    auto lineStart = [&] {
        if (rest.empty() || rest.front() != '.') return;
        if (add) out += '.';
        else rest.remove_prefix(1);
    };
    lineStart();
    for (std::size_t at = rest.find("\r\n."); at != std::string_view::npos; at = rest.find("\r\n.")) {
        out.append(rest.substr(0, at + 2));
        rest.remove_prefix(at + 2);
        lineStart();
    }
    out.append(rest);
    // The last line gets its line break.
    if (unterminated) out.append("\r\n");
    source.SetPosition(source.Length());
    return MemoryStream(std::move(out));
}

}  // namespace ostrelan::net::core
