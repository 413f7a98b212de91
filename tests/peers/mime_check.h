#pragma once
// Runs tests/peers/mime_check.py (Python's email package) over one message and
// gives its flattened report as key -> value, e.g.
//   auto r = pellumo::testing::checkMime(bytes);
//   r.text("headers.subject"), r.number("leaves.count"), r.text("leaves.2.payload_hex")
// Keys are those of the script's JSON report joined by dots; list entries are
// numbered from 0 and every list has a ".count" key.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "tests/support/process.h"

namespace pellumo::testing {

struct MimeCheck {
    bool ran = false;        // the script ran and reported
    std::string error;       // why not, when !ran
    std::map<std::string, std::string> values;  // key -> JSON literal

    bool has(const std::string& key) const { return values.count(key) != 0; }
    // The raw JSON literal ("null", "true", "12", "\"text\"").
    std::string raw(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string("<missing " + key + ">") : it->second;
    }
    // A string value decoded from JSON; "<missing key>" or the literal otherwise.
    std::string text(const std::string& key) const { return decodeJsonString(raw(key)); }
    long long number(const std::string& key) const {
        try {
            return std::stoll(raw(key));
        } catch (const std::exception&) {
            return -1;
        }
    }
    bool flag(const std::string& key) const { return raw(key) == "true"; }

    static std::string decodeJsonString(const std::string& lit) {
        if (lit.size() < 2 || lit.front() != '"' || lit.back() != '"') return lit;
        std::string out;
        for (std::size_t i = 1; i + 1 < lit.size(); ++i) {
            char c = lit[i];
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = lit[++i];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                uint32_t cp = uint32_t(std::stoul(lit.substr(i + 1, 4), nullptr, 16));
                i += 4;
                if (cp >= 0xD800 && cp <= 0xDBFF && lit.compare(i + 1, 2, "\\u") == 0) {
                    uint32_t lo = uint32_t(std::stoul(lit.substr(i + 3, 4), nullptr, 16));
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    i += 6;
                }
                appendUtf8(out, cp);
                break;
            }
            default: out += e;  // \" \\ \/
            }
        }
        return out;
    }

    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
};

inline std::string mimeCheckScript() {
    return std::string(PELLUMO_SOURCE_DIR) + "/tests/peers/mime_check.py";
}

// payload: "hex", "base64" or "none" (for large messages).
inline MimeCheck checkMime(const std::string& message, const std::string& payload = "hex") {
    MimeCheck result;
    ProcessResult p = runProcess({"/usr/bin/python3", mimeCheckScript(), "--format", "lines",
                                  "--payload", payload, "-"},
                                 message, std::chrono::seconds(60));
    if (p.exitCode != 0) {
        result.error = "mime_check.py failed (exit " + std::to_string(p.exitCode) + "): " + p.err;
        return result;
    }
    std::size_t start = 0;
    while (start < p.out.size()) {
        std::size_t end = p.out.find('\n', start);
        if (end == std::string::npos) end = p.out.size();
        std::string line = p.out.substr(start, end - start);
        std::size_t eq = line.find('=');
        if (eq != std::string::npos) result.values[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    result.ran = true;
    return result;
}

}  // namespace pellumo::testing
