// Recipient import against Python's csv module on the same files.
//
// Writes a 1,000,000-row comma-separated file and a 1,000,000-line address
// list, imports each into the recipient model in a child process of its own
// (so that every figure has its own peak memory), reads the same files with
// Python's csv module into a list of rows, and prints rows per second, the
// ratio and the memory per recipient.
//
//   bench_import [rows] [folder]
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace karvolin::pellumo;

namespace {

struct Figures {
    double seconds = 0;
    long rows = 0;
    long peakKb = 0;
    long baseKb = 0;
};

long currentRssKb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, rss = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2)
            rss = 0;
        std::fclose(f);
    }
    return rss * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void writeFiles(const QString& csv, const QString& list, long rows)
{
    QFile c(csv), l(list);
    if (!c.open(QIODevice::WriteOnly) || !l.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the input files\n");
        std::exit(1);
    }
    QByteArray a, b;
    for (long i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(qlonglong(i));
        const QByteArray email = "user" + n + "@example" + QByteArray::number(qlonglong(i % 977)) + ".com";
        a += email + ",First" + n + " Last,Company " + QByteArray::number(qlonglong(i % 5000)) + ",memo " + n + "\r\n";
        b += email + "\r\n";
        if (a.size() > (1 << 20)) {
            c.write(a);
            l.write(b);
            a.clear();
            b.clear();
        }
    }
    c.write(a);
    l.write(b);
}

// Runs `work` in a child and returns its figures.
template <class Work>
Figures inChild(Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Figures f = work();
        if (write(fds[1], &f, sizeof f) != sizeof f)
            _exit(2);
        _exit(0);
    }
    close(fds[1]);
    Figures f;
    if (read(fds[0], &f, sizeof f) != sizeof f)
        std::fprintf(stderr, "child failed\n");
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return f;
}

Figures importFile(const QString& path, RecipientFileFormat format)
{
    return inChild([&] {
        Figures f;
        RecipientListModel model;
        EmailIndex index;
        f.baseKb = currentRssKb();
        QElapsedTimer t;
        t.start();
        RecipientImport job(model, index, DuplicateRules{}, format, {path});
        const auto s = job.RunAll();
        f.seconds = double(t.nsecsElapsed()) / 1e9;
        if (s != RecipientImport::Step::Done)
            std::fprintf(stderr, "import failed: %s\n", qPrintable(job.ErrorMessage()));
        f.rows = model.rowCount();
        f.peakKb = peakRssKb();
        return f;
    });
}

Figures pythonCsv(const QString& path)
{
    const std::string script =
        "import csv,sys,time,resource\n"
        "base=resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "t=time.perf_counter()\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows=list(csv.reader(f))\n"
        "d=time.perf_counter()-t\n"
        "print(d, len(rows), resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, base)\n";
    const std::string cmd = "/usr/bin/python3 -c \"$PELLUMO_BENCH_SCRIPT\" '" + path.toStdString() + "'";
    setenv("PELLUMO_BENCH_SCRIPT", script.c_str(), 1);
    Figures f;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p || std::fscanf(p, "%lf %ld %ld %ld", &f.seconds, &f.rows, &f.peakKb, &f.baseKb) != 4)
        std::fprintf(stderr, "python run failed\n");
    if (p)
        pclose(p);
    return f;
}

void report(const char* what, const Figures& ours, const Figures& py)
{
    const double oursRate = ours.rows / ours.seconds;
    const double pyRate = py.rows / py.seconds;
    const double perRow = ours.rows ? double(ours.peakKb - ours.baseKb) * 1024.0 / double(ours.rows) : 0;
    const double pyPerRow = py.rows ? double(py.peakKb - py.baseKb) * 1024.0 / double(py.rows) : 0;
    std::printf("%s\n", what);
    std::printf("  recipient model : %8ld rows in %6.3f s = %10.0f rows/s, peak +%6ld MB = %5.0f bytes/recipient\n",
                ours.rows, ours.seconds, oursRate, (ours.peakKb - ours.baseKb) / 1024, perRow);
    std::printf("  python csv      : %8ld rows in %6.3f s = %10.0f rows/s, peak +%6ld MB = %5.0f bytes/row\n", py.rows,
                py.seconds, pyRate, (py.peakKb - py.baseKb) / 1024, pyPerRow);
    std::printf("  ratio           : %.2f x Python's speed (goal >= 3), %s 200 bytes per recipient\n",
                oursRate / pyRate, perRow < 200 ? "under" : "OVER");
}

}  // namespace

int main(int argc, char** argv)
{
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath();
    const QString csv = folder + QStringLiteral("/pellumo-bench-recipients.csv");
    const QString list = folder + QStringLiteral("/pellumo-bench-addresses.txt");
    writeFiles(csv, list, rows);
    // "profile": only the two imports, in this process (for a profiler).
    if (argc > 3 && std::string(argv[3]) == "profile") {
        for (int i = 0; i < 3; ++i) {
            for (const auto& [path, format] : {std::pair{csv, RecipientFileFormat::CommaSeparated},
                                               std::pair{list, RecipientFileFormat::PlainList}}) {
                RecipientListModel model;
                EmailIndex index;
                QElapsedTimer t;
                t.start();
                RecipientImport(model, index, DuplicateRules{}, format, {path}).RunAll();
                std::printf("%lld rows %.3f s\n", qlonglong(model.rowCount()), double(t.nsecsElapsed()) / 1e9);
            }
        }
        return 0;
    }
    std::printf("input: %ld rows; %lld bytes comma-separated, %lld bytes address list\n", rows,
                qlonglong(QFile(csv).size()), qlonglong(QFile(list).size()));
    report("comma-separated (address, name, company, memo)", importFile(csv, RecipientFileFormat::CommaSeparated),
           pythonCsv(csv));
    report("address list (one per line)", importFile(list, RecipientFileFormat::PlainList), pythonCsv(list));
    QFile::remove(csv);
    QFile::remove(list);
    return 0;
}
