#pragma once
// Real peers started by the tests on loopback: aiosmtpd (Python) and
// Postfix's smtp-sink, plus a throw-away certificate authority.
#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/loopback.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace pellumo::testing {

struct AiosmtpdOptions {
    std::string auth;  // "user:password" or empty
    std::string cert, key;
    std::vector<std::string> refuse;
    long size = 0;
};

class AiosmtpdPeer {
public:
    explicit AiosmtpdPeer(const AiosmtpdOptions& options) {
        port_ = freeTcpPort();
        std::vector<std::string> argv = {"/usr/bin/python3",
                                         std::string(PELLUMO_SOURCE_DIR) + "/tests/peers/smtp_peer.py",
                                         "--port", std::to_string(port_), "--out", dir_.path()};
        if (!options.auth.empty()) argv.insert(argv.end(), {"--auth", options.auth});
        if (!options.cert.empty()) argv.insert(argv.end(), {"--cert", options.cert, "--key", options.key});
        for (const auto& r : options.refuse) argv.insert(argv.end(), {"--refuse", r});
        if (options.size > 0) argv.insert(argv.end(), {"--size", std::to_string(options.size)});
        process_ = std::make_unique<ChildProcess>(argv);
        ready_ = process_->waitForOutput("READY", std::chrono::seconds(20)) &&
                 waitForTcpPort("127.0.0.1", port_, std::chrono::seconds(10));
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }
    std::string log() const { return process_->output() + process_->errorOutput(); }

    struct Captured {
        std::string bytes;
        std::string envelope;  // JSON
    };
    std::vector<Captured> messages() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            if (e.path().extension() == ".eml") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        std::vector<Captured> out;
        for (const auto& n : names)
            out.push_back({readFile(dir_.file(n + ".eml")), readFile(dir_.file(n + ".json"))});
        return out;
    }

private:
    TempDir dir_;
    uint16_t port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
};

// A certificate authority and a server certificate for 127.0.0.1 signed by
// it, made with the openssl command line in a fresh folder.
struct TestCertificates {
    TempDir dir;
    std::string caFile, otherCaFile, certFile, keyFile;
    bool ok = false;

    TestCertificates() {
        auto run = [](const std::vector<std::string>& argv) {
            return runProcess(argv, {}, std::chrono::seconds(60)).exitCode == 0;
        };
        const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        auto req = [&](std::vector<std::string> head, std::vector<std::string> tail) {
            head.insert(head.end(), ec.begin(), ec.end());
            head.insert(head.end(), tail.begin(), tail.end());
            return run(head);
        };
        caFile = dir.file("ca.pem");
        otherCaFile = dir.file("other-ca.pem");
        certFile = dir.file("server.pem");
        keyFile = dir.file("server.key");
        std::string ext = dir.write("ext.cnf", "subjectAltName=IP:127.0.0.1\n");
        ok = req({"openssl", "req", "-x509"}, {"-keyout", dir.file("ca.key"), "-out", caFile, "-days", "2",
                                                "-subj", "/CN=Pellumo Test CA"}) &&
             req({"openssl", "req", "-x509"}, {"-keyout", dir.file("other-ca.key"), "-out", otherCaFile, "-days",
                                                "2", "-subj", "/CN=Other Test CA"}) &&
             req({"openssl", "req"}, {"-keyout", keyFile, "-out", dir.file("server.csr"), "-subj", "/CN=127.0.0.1"}) &&
             run({"openssl", "x509", "-req", "-in", dir.file("server.csr"), "-CA", caFile, "-CAkey",
                  dir.file("ca.key"), "-CAcreateserial", "-out", certFile, "-days", "2", "-extfile", ext});
    }
};

}  // namespace pellumo::testing

namespace pellumo::testing {

inline std::string smtpSinkPath() {
    for (const char* p : {"/usr/sbin/smtp-sink", "/usr/lib/postfix/sbin/smtp-sink"})
        if (haveProgram(p)) return p;
    return {};
}

// Postfix's smtp-sink on a free loopback port: accepts everything, keeps nothing.
class SmtpSink {
public:
    SmtpSink() {
        std::string path = smtpSinkPath();
        if (path.empty()) return;
        port_ = freeTcpPort();
        std::vector<std::string> argv = {path};
        if (::geteuid() == 0) argv.insert(argv.end(), {"-u", "nobody"});
        argv.push_back("127.0.0.1:" + std::to_string(port_));
        argv.push_back("256");
        process_ = std::make_unique<ChildProcess>(argv);
        ready_ = waitForTcpPort("127.0.0.1", port_, std::chrono::seconds(10));
    }
    bool ready() const { return ready_; }
    uint16_t port() const { return port_; }

private:
    uint16_t port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
};

}  // namespace pellumo::testing
