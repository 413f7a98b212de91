// Composing speed of MimeComposer for a 20 KB body with 0, 1 and 10
// attachments of 100 KB and 5 MB, and the bare Base64 encoder for comparison.
// Prints one "key=value" line per case; bench/compose/run puts it next to
// Python's email package and prints the ratios.
//
// usage: bench_compose [--seconds S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "transport/core/base64.h"
#include "transport/mime/mime_composer.h"

using namespace ostrelan::net;
using Clock = std::chrono::steady_clock;

namespace {

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::string s(n, '\0');
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        uint64_t v = rng();
        std::memcpy(&s[i], &v, 8);
    }
    return s;
}

std::string Body() {
    std::string line = "Dear reader, this is line text of a newsletter with a few words: Grüße, €. ";
    std::string body;
    while (body.size() < 20 * 1024) body += line + "\r\n";
    body.resize(20 * 1024);
    return body;
}

// Runs `work` until `seconds` have passed (at least 3 times); returns the
// seconds per run.
template <class F>
double TimePerRun(double seconds, F&& work) {
    work();  // warm-up
    int runs = 0;
    auto start = Clock::now();
    double elapsed = 0;
    do {
        work();
        ++runs;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds || runs < 3);
    return elapsed / runs;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);

    const std::string body = Body();
    const std::string html = "<html><body><pre>" + body + "</pre></body></html>";
    struct Case {
        int count;
        std::size_t size;
    };
    const Case cases[] = {{0, 0}, {1, 100 * 1024}, {10, 100 * 1024}, {1, 5 << 20}, {10, 5 << 20}};
    std::size_t sink = 0;
    for (const Case& c : cases) {
        mime::MimeComposer composer;
        composer.SetFrom("Pellumo Bench <bench@example.org>");
        composer.SetTo({"Recipient <rcpt@example.net>"});
        composer.SetSubject("Monthly news – Grüße");
        composer.SetBody(body);
        composer.SetAlternateBody(html);
        std::size_t raw = body.size() + html.size();
        for (int i = 0; i < c.count; ++i) {
            composer.Attachments().Add(mime::Attachment("file" + std::to_string(i) + ".bin",
                                                        RandomBytes(c.size, unsigned(i + 1))));
            raw += c.size;
        }
        std::size_t bytes = composer.ToStream().Length();
        double t = TimePerRun(seconds, [&] { sink += composer.ToStream().Length(); });
        std::printf("case=%dx%zu messages_per_s=%.3f out_mb_per_s=%.1f in_mb_per_s=%.1f message_bytes=%zu\n",
                    c.count, c.size, 1.0 / t, bytes / t / 1e6, raw / t / 1e6, bytes);
        std::fflush(stdout);
    }

    // The bare encoder over 5 MB, output buffer allocated once.
    const std::string data = RandomBytes(5 << 20, 99);
    std::string out(core::Base64Length(data.size()), '\0');
    double t = TimePerRun(seconds, [&] {
        core::Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
        sink += std::size_t(out[out.size() / 2]);
    });
    std::printf("case=base64 in_mb_per_s=%.1f out_mb_per_s=%.1f\n", data.size() / t / 1e6,
                out.size() / t / 1e6);
    return sink == 42 ? 1 : 0;
}
