// Direct delivery end to end: mail exchangers found by MX queries to dnsmasq
// and reached on port 25. Port 53 and port 25 are only free inside a network
// namespace, so the test makes one and runs its inner half there.
#include "run_fakes.h"

#include "application/mailing/run/run_texts.h"
#include "application/mailing/run/smtp_client_adapter.h"
#include "tests/peers/mime_check.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace karvolin::pellumo;
using namespace karvolin::pellumo::test;
using pellumo::testing::ChildProcess;

namespace {

const std::string kPeer = PELLUMO_SOURCE_DIR "/tests/peers/smtp_peer.py";

std::vector<std::string> receivedRecipients(const std::string& dir, std::vector<std::string>* messages)
{
    std::vector<std::string> out;
    const QDir d(QString::fromStdString(dir));
    for (const QString& name : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const auto env = QJsonDocument::fromJson(
            QByteArray::fromStdString(pellumo::testing::readFile(d.filePath(name).toStdString()))).object();
        out.push_back(env.value(QStringLiteral("to")).toArray().at(0).toString().toStdString());
        QString eml = d.filePath(name);
        eml.replace(QStringLiteral(".json"), QStringLiteral(".eml"));
        messages->push_back(pellumo::testing::readFile(eml.toStdString()));
    }
    return out;
}

// The inner half: runs only inside the namespace the outer half made.
TEST(RunInNamespace, DirectDeliveryInside)
{
    if (qEnvironmentVariableIsEmpty("PELLUMO_NETNS_INNER")) GTEST_SKIP() << "runs inside its namespace only";
    ChildProcess dns({"dnsmasq", "-k", "--conf-file=/dev/null", "--no-resolv", "--no-hosts", "--bind-interfaces",
                      "--listen-address=127.0.0.1", "--port=53", "--user=root", "--group=root", "--pid-file",
                      "--log-facility=-", "--mx-host=alpha.test,mx.alpha.test,10",
                      "--host-record=mx.alpha.test,127.0.0.2", "--mx-host=beta.test,mx.beta.test,10",
                      "--host-record=mx.beta.test,127.0.0.3"});
    ASSERT_TRUE(dns.waitForOutput("started", std::chrono::seconds(20))) << dns.errorOutput();
    pellumo::testing::TempDir alphaDir, betaDir;
    ChildProcess alpha({"/usr/bin/python3", kPeer, "--host", "127.0.0.2", "--port", "25", "--out", alphaDir.path()});
    ChildProcess beta({"/usr/bin/python3", kPeer, "--host", "127.0.0.3", "--port", "25", "--out", betaDir.path()});
    ASSERT_TRUE(alpha.waitForOutput("READY", std::chrono::seconds(20))) << alpha.errorOutput();
    ASSERT_TRUE(beta.waitForOutput("READY", std::chrono::seconds(20))) << beta.errorOutput();

    karvolin::testkit::ScopedManualTimers timers;
    karvolin::testkit::ScopedManualDispatch ui;
    FakeHost host;
    RunEventPort invoker(host);
    auto client = std::make_unique<ostrelan::net::smtp::SmtpDeliveryClient>(&invoker);
    SmtpClientAdapter adapter(*client);
    SendingRun run(host, adapter, nullptr);
    adapter.Subscribe(run);
    host.run = &run;
    host.addRow(QStringLiteral("ann@alpha.test"), true, QStringLiteral("Ann"));
    host.addRow(QStringLiteral("bob@beta.test"), true, QStringLiteral("Bob"));
    host.addRow(QStringLiteral("cy@alpha.test"), true, QStringLiteral("Cy"));
    host.addRow(QStringLiteral("nobody@gamma.test"), true, QStringLiteral("Nobody"));
    host.settings.DNS = {QStringLiteral("127.0.0.1")};
    host.settings.MaxThreads = 2;
    run.CommandStart();
    ASSERT_TRUE(pumpUntil([&] { return !run.workerAlive() && !client->IsBusy() && !run.runActive(); }, 90000))
        << host.log.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(run.sentCount(), 3);
    EXPECT_EQ(run.failedCount(), 1);
    EXPECT_EQ(run.sentCount() + run.failedCount(), run.totalCount());
    std::vector<std::string> alphaMessages, betaMessages;
    auto atAlpha = receivedRecipients(alphaDir.path(), &alphaMessages);
    std::sort(atAlpha.begin(), atAlpha.end());
    EXPECT_EQ(atAlpha, (std::vector<std::string>{"ann@alpha.test", "cy@alpha.test"}));
    EXPECT_EQ(receivedRecipients(betaDir.path(), &betaMessages), std::vector<std::string>{"bob@beta.test"});
    for (const std::string& m : betaMessages) {
        const auto check = pellumo::testing::checkMime(m);
        ASSERT_TRUE(check.ran) << check.error;
        EXPECT_EQ(check.number("defects.count"), 0);
        EXPECT_EQ(check.text("headers.subject"), "Hello Bob");
        EXPECT_EQ(check.text("headers.from.0.address"), "sender@example.test");
    }
    const FakeRow* nobody = host.row(QStringLiteral("nobody@gamma.test"));
    EXPECT_EQ(nobody->image, 6);
    EXPECT_EQ(host.row(QStringLiteral("bob@beta.test"))->carrier, runtext::DirectCarrier());
    EXPECT_EQ(host.offThreadTouches.load(), 0);

    // Its threads may still call the UI thread, which must keep answering.

    runOffUi([&] { client.reset(); });
}

// The outer half: makes the namespace and runs the inner half in it.
TEST(RunInNamespace, DirectDeliveryToMailExchangers)
{
    if (!qEnvironmentVariableIsEmpty("PELLUMO_NETNS_INNER")) GTEST_SKIP() << "the inner half runs instead";
    if (::geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
    if (!pellumo::testing::haveProgram("ip") || !pellumo::testing::haveProgram("dnsmasq"))
        GTEST_SKIP() << "ip or dnsmasq missing";
    const std::string name = "pellumo-run-" + std::to_string(::getpid());
    if (pellumo::testing::runProcess({"ip", "netns", "add", name}).exitCode != 0)
        GTEST_SKIP() << "cannot make a network namespace here";
    // `ip netns exec` puts these over /etc inside the namespace, so that the
    // exchangers' names are looked up at the namespace's own dnsmasq.
    const std::filesystem::path etc = "/etc/netns/" + name;
    std::filesystem::create_directories(etc);
    {
        FILE* f = std::fopen((etc / "resolv.conf").c_str(), "w");
        std::fputs("nameserver 127.0.0.1\n", f);
        std::fclose(f);
        f = std::fopen((etc / "hosts").c_str(), "w");
        std::fputs("127.0.0.1 localhost\n", f);
        std::fclose(f);
    }
    const auto up = pellumo::testing::runProcess({"ip", "netns", "exec", name, "ip", "link", "set", "lo", "up"});
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    pellumo::testing::ProcessResult inner;
    if (up.exitCode == 0) {
        inner = pellumo::testing::runProcess(
            {"ip", "netns", "exec", name, self, "--gtest_filter=RunInNamespace.DirectDeliveryInside"}, {},
            std::chrono::seconds(150), {{"PELLUMO_NETNS_INNER", "1"}, {"QT_QPA_PLATFORM", "offscreen"}});
    }
    pellumo::testing::runProcess({"ip", "netns", "del", name});
    std::filesystem::remove_all(etc);
    ASSERT_EQ(up.exitCode, 0) << up.err;
    EXPECT_EQ(inner.exitCode, 0) << inner.out << inner.err;
    EXPECT_NE(inner.out.find("[  PASSED  ] 1 test"), std::string::npos) << inner.out;
}

}  // namespace
