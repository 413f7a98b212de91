#pragma once
// Dot-stuffing of a message for SMTP DATA (RFC 5321 transparency).
#include <optional>
#include <string>
#include <string_view>

#include "transport/core/memory_stream.h"

namespace ostrelan::net::core {

// Splits a stream into CRLF lines; a lone CR or LF stays inside its line.
class StreamLineReader {
public:
    explicit StreamLineReader(MemoryStream& source) : source_(source) {}
    // The next line without its CRLF, or nothing at the end of the stream.
    std::optional<std::string> ReadLine();

private:
    MemoryStream& source_;
};

// Copies `source` line by line into a new stream positioned at 0; every
// non-empty line that begins with a dot gains one more dot (`add`) or loses
// its first byte (not `add`); every line ends with CRLF. With `rewind` the
// source is read from 0, otherwise from its current position.
MemoryStream StuffDots(MemoryStream& source, bool add, bool rewind);

// Whether adding dots would change `text`: a line that begins with a dot, or
// a last line without its line break.
bool NeedsDotStuffing(std::string_view text);

}  // namespace ostrelan::net::core
