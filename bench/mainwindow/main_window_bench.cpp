// bench_main_window [ROWS] [RUN_RECIPIENTS]: the main window at scale.
//  1. A profile of ROWS (default 1,000,000) recipients shown in the window,
//     against copying the same texts into plain QStrings (the peer).
//  2. A header-click sort of the e-mail column (the locale's collation),
//     against std::stable_sort of those QStrings, case-insensitive first.
//  3. Scrolling: painting the sorted list page by page (before the peers
//     of 1 and 2 run), against a 1,000-row list.
//  4. Peak memory (maximum resident set) after the load and after the sort,
//     both taken before the peers copy the texts.
//  5. Runs of RUN_RECIPIENTS (a comma list, default 10,000 and 40,000) from
//     the window to smtp-sink on loopback, each against the same run with
//     nothing drawn (the peer) right after it: the ratio of their times, the
//     time per 1,000 recipients (linear: the same at every size), and the
//     longest event-loop stall while the window's run goes (a 1 ms timer
//     measures the gaps), apart from the Start command's own longest stall
//     until the window shows the sending state. Three rounds: min, median
//     and max.
#include "application/windows/main/main_form.h"

#include "bench/run/headless_run.h"

#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/profile_file.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "platform/core/data_protection.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace karvolin::pellumo;

namespace {

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

long peakRssMb()
{
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

Profile BigProfile(int rows)
{
    RecipientTable table;
    table.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        // Addresses in a shuffled order so that the sort has work to do.
        const unsigned k = unsigned(i) * 2654435761u;
        table.append({QStringLiteral("user%1@domain%2.example").arg(k % 1000003).arg(k % 97),
                      QStringLiteral("Name %1").arg(i), QStringLiteral("Company %1").arg(i % 5000), QString(),
                      QString(), QString()},
                     true, 0);
    }
    Profile p;
    p.SetAddressRows(std::move(table));
    return p;
}

// Paints the list page by page from top to bottom; ms per page.
double ScrollPages(QTreeView* view, int pages)
{
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    QElapsedTimer t;
    t.start();
    int painted = 0;
    for (int i = 0; i < pages; ++i) {
        bar->setValue(bar->value() + std::max(1, bar->pageStep()));
        view->viewport()->repaint();
        ++painted;
        if (bar->value() >= bar->maximum())
            bar->setValue(0);
    }
    return ms(t) / std::max(1, painted);
}

std::string FindProgram(const char* name)
{
    for (const char* dir : {"/usr/sbin/", "/usr/lib/postfix/sbin/", "/usr/bin/"}) {
        const std::string p = std::string(dir) + name;
        if (::access(p.c_str(), X_OK) == 0)
            return p;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::vector<int> runSizes;
    for (const QString& n : QString::fromLocal8Bit(argc > 2 ? argv[2] : "10000,40000").split(QLatin1Char(',')))
        if (n.toInt() > 0)
            runSizes.push_back(n.toInt());
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    QTemporaryDir dir;

    auto form = std::make_unique<MainForm>();
    auto* vm = new MailingViewModel(form.get());
    vm->SetSettingsFilePath(dir.filePath("settings.xml"));
    vm->SetProtectionKeyFolder(dir.filePath("keys"));
    vm->SetPreviewFolder(dir.path());
    vm->SetRunSecondMs(1);
    form->SetViewModel(vm);
    form->Show();
    QApplication::processEvents();
    const long rssStart = peakRssMb();

    // 1. load
    std::printf("main window at scale: %d recipients\n", rows);
    Profile profile = BigProfile(rows);
    vm->SetCurrentProfile(profile);
    QElapsedTimer t;
    t.start();
    form->ShowProfile();
    QApplication::processEvents();
    const double loadMs = ms(t);
    const long rssAfterLoad = peakRssMb();

    // 2. sort: a click on the e-mail header (the sort column: ascending).
    // Its memory is taken before the peers below make their own copies.
    t.restart();
    form->RecipientHeaderClicked(0);
    QApplication::processEvents();
    const double sortMs = ms(t);
    const long rssAfterSort = peakRssMb();
    // The window's order is the collator's: spot-check neighbouring rows.
    const QCollator collator(RecipientTable::collationLocale());
    bool sorted = true;
    const RecipientListModel& shown = form->Recipients();
    for (int i = 0; i + 1 < shown.RowCount() && sorted; i += 997)
        sorted = collator.compare(shown.Text(i, 0), shown.Text(i + 1, 0)) <= 0;

    // The sorted million rows scrolled, before the peers' copies come and go.
    form->tabPages->setCurrentIndex(0);
    QApplication::processEvents();
    const double pageMs = ScrollPages(form->lvRecipients, 400);

    // The peers: the same texts copied into QStrings, and sorted.
    t.restart();
    std::vector<std::array<QString, 6>> peer(size_t(profile.AddressCount()));
    for (int i = 0; i < profile.AddressCount(); ++i)
        for (int c = 0; c < 6; ++c)
            peer[size_t(i)][size_t(c)] = profile.AddressRows.text(i, c);
    peer.shrink_to_fit();
    const double peerLoadMs = ms(t);
    std::printf("  load:   %8.1f ms   (peer: texts into QStrings %8.1f ms, ratio %.2f)\n", loadMs, peerLoadMs,
                loadMs / peerLoadMs);
    std::vector<QString> emails;
    emails.reserve(peer.size());
    for (const auto& r : peer)
        emails.push_back(r[0]);
    peer.clear();
    peer.shrink_to_fit();
    t.restart();
    std::stable_sort(emails.begin(), emails.end(), [](const QString& a, const QString& b) {
        int c = QString::compare(a, b, Qt::CaseInsensitive);
        if (c == 0)
            c = QString::compare(a, b, Qt::CaseSensitive);
        return c < 0;
    });
    const double peerSortMs = ms(t);
    std::printf("  sort:   %8.1f ms   (peer: std::stable_sort of the QStrings %8.1f ms, ratio %.2f)%s\n", sortMs,
                peerSortMs, sortMs / peerSortMs, sorted ? "" : "  NOT IN COLLATION ORDER");
    emails.clear();
    emails.shrink_to_fit();
    profile = Profile();

    // 3. scroll: the peer is a list of 1,000 rows.
    vm->SetCurrentProfile(BigProfile(1000));
    form->ShowProfile();
    QApplication::processEvents();
    const double smallPageMs = ScrollPages(form->lvRecipients, 400);
    std::printf("  scroll: %8.3f ms a page (peer: 1,000 rows %8.3f ms a page, ratio %.2f)\n", pageMs, smallPageMs,
                pageMs / smallPageMs);
    // 4. memory
    std::printf("  peak memory: window alone %ld MB; after the load %ld MB (%.0f bytes a row, the profile's copy "
                "included); after the sort %ld MB\n",
                rssStart, rssAfterLoad, (rssAfterLoad - rssStart) * 1048576.0 / std::max(1, rows), rssAfterSort);

    // 5. runs against smtp-sink, through the window and with nothing drawn
    const std::string sink = FindProgram("smtp-sink");
    if (runSizes.empty() || sink.empty()) {
        std::printf("  run: skipped (smtp-sink not found or no recipients asked for)\n");
        vm->SetIsModified(false);
        return 0;
    }
    const uint16_t port = pellumo::testing::freeTcpPort();
    std::vector<std::string> sinkArgs{sink};
    if (::geteuid() == 0)
        sinkArgs.insert(sinkArgs.end(), {"-u", "nobody"});
    sinkArgs.insert(sinkArgs.end(), {"127.0.0.1:" + std::to_string(port), "256"});
    pellumo::testing::ChildProcess sinkProcess(sinkArgs);
    if (!pellumo::testing::waitForTcpPort("127.0.0.1", port, std::chrono::seconds(10))) {
        std::printf("  run: smtp-sink did not start\n");
        return 1;
    }
    const int threads = 8;
    ClassSettings settings;
    settings.IfSendDirect = false;
    settings.IfSMTP = true;
    settings.MaxThreads = threads;
    settings.CheckDuplicate = false;
    SmtpServer server;
    server.HostID = 1;
    server.Host = "127.0.0.1";
    server.Port = port;
    settings.AppendServer(server);
    SettingsFile::Save(dir.filePath("settings.xml"), settings, ::pellumo::platform::DataProtection(dir.filePath("keys")));
    MessageDraft draft;
    draft.Sender = {QStringLiteral("bench@example.org"), QString(), QString()};
    draft.Subject = QStringLiteral("Hello [NAME]");
    draft.Body = QStringLiteral("Dear [NAME],\nthis is the bench.\n");

    // The gaps between ticks of a 1 ms timer are the event loop's stalls.
    QElapsedTimer gap;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    double longestAt = 0;  // ms into the run
    double startMs = 0;
    QElapsedTimer runClock;
    // Start writes the profile on another thread and goes on in a later
    // turn: its stalls are those until the window shows the sending state.
    bool inStart = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double g = ms(gap);
        if (inStart) {
            startMs = std::max(startMs, g);
            inStart = !vm->isSending();
        } else if (g > longest) {
            longest = g;
            longestAt = ms(runClock);
        }
        gap.restart();
    });
    auto windowRun = [&](int recipients, int& sent) {
        Profile runProfile;
        runProfile.FromEmail = draft.Sender.FromEmail;
        runProfile.Subject = draft.Subject;
        runProfile.Body = draft.Body;
        RecipientTable table;
        for (int i = 0; i < recipients; ++i)
            table.append({QStringLiteral("r%1@b.test").arg(i), QStringLiteral("Reader"), QString(), QString(),
                          QString(), QString()},
                         true, 0);
        runProfile.SetAddressRows(std::move(table));
        // Opened from a file, so that Start saves without asking where.
        const QString profilePath = dir.filePath("run.xml");
        ProfileFile::Save(profilePath, runProfile);
        vm->SetIsModified(false);
        if (!vm->OpenProfile(profilePath))
            return -1.0;
        // The log page is in view, as a user watching the run has it.
        form->tabPages->setCurrentWidget(form->lvLog);
        QApplication::processEvents();
        // The Start command's own stalls (it stores and saves the profile,
        // marks every row queued) are told apart from those of the run.
        longest = 0;
        inStart = true;
        runClock.start();
        gap.start();
        ticker.start();
        form->menus.start->trigger();
        startMs = ms(runClock);
        QElapsedTimer limit;
        limit.start();
        while ((vm->isSending() || vm->IsRunSending() || vm->deliveryClient()->IsBusy()) && limit.elapsed() < 1800000)
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        ticker.stop();
        const double took = ms(runClock);
        sent = 0;
        const RecipientListModel& m = form->Recipients();
        for (int i = 0; i < m.RowCount(); ++i)
            sent += m.Text(i, ColumnStatus) == runtext::Sent();
        return took;
    };
    struct Round {
        double windowMs, headlessMs, stallMs, startMs;
    };
    std::map<int, std::vector<Round>> results;
    for (int round = 0; round < rounds; ++round) {
        for (int recipients : runSizes) {
            int sent = 0;
            const double windowMs = windowRun(recipients, sent);
            const double stall = longest;
            if (qEnvironmentVariableIsSet("BENCH_STALL_AT"))
                std::printf("    longest stall %.1f ms at %.0f ms of %.0f\n", stall, longestAt, windowMs);
            const benchrun::HeadlessFigures headless = benchrun::RunHeadless(port, recipients, threads, draft);
            if (sent != recipients || headless.sent != recipients)
                std::printf("  run of %d: sent %d through the window, %d with nothing drawn\n", recipients, sent,
                            headless.sent);
            results[recipients].push_back({windowMs, headless.seconds * 1000, stall, startMs});
        }
    }
    auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return std::array<double, 3>{v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
    };
    std::printf("  runs of %d thread(s), %d round(s) (min / median / max):\n", threads, rounds);
    for (const auto& [recipients, rs] : results) {
        std::vector<double> ratio, per1000, stall, window, start;
        for (const Round& r : rs) {
            start.push_back(r.startMs);
            ratio.push_back(r.windowMs / r.headlessMs);
            per1000.push_back(r.windowMs / recipients * 1000);
            stall.push_back(r.stallMs);
            window.push_back(r.windowMs);
        }
        const auto a = spread(window), b = spread(ratio), c = spread(per1000), d = spread(stall), e = spread(start);
        std::printf("    %6d recipients: window %.0f / %.0f / %.0f ms; ratio to nothing drawn %.2f / %.2f / %.2f; "
                    "%.0f / %.0f / %.0f ms per 1,000; longest stall after Start %.1f / %.1f / %.1f ms; the Start "
                    "command's own stall %.1f / %.1f / %.1f ms\n",
                    recipients, a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], d[0], d[1], d[2], e[0], e[1],
                    e[2]);
    }
    std::printf("  peak memory at the end: %ld MB\n", peakRssMb());
    // Unsaved rows would make the window ask before it lets the quit through.
    vm->SetIsModified(false);
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
    app.exec();
    vm->SetIsModified(false);
    return 0;
}
