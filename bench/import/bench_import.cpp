// Recipient import against Python's csv module on the same files.
//
// For each size (default 100,000, 1,000,000 and 5,000,000 rows) writes a
// comma-separated file and an address list, imports each into the recipient
// model in a child process of its own (so that every figure has its own peak
// memory), reads the same file with Python's csv module into a list of rows,
// in turn, `runs` times, and prints rows per second and the ratio of each
// pair with their minimum, median and maximum, and the machine's load.
//
//   bench_import [rows ...] [--runs N] [--folder DIR]
//   bench_import [--folder DIR] --write ROWS       (only the input files)
//   bench_import --import csv|list|xml FILE [times] (only the import, for a profiler)
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace karvolin::pellumo;

namespace {

// Result of one timed import. inChild sends it through a pipe as raw bytes, so it must stay
// trivially copyable: no strings, containers or pointers. pythonCsv fills the same fields from the
// script's printed line.
struct Figures {
    double seconds = 0;
    long rows = 0;
    long peakKb = 0;
    long baseKb = 0;
};

// The second number in statm is the count of resident pages. With 4,096-byte pages, 25,000 of them
// give 100,000 KB. Returns 0 if the file can't be read.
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

// Linux reports ru_maxrss in kilobytes. The value never falls during a process's life, which is
// why each measured import gets its own child.
long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Writes the same addresses in the same order to both files, so the two formats import the same
// recipients.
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
        // Flushes in pieces of about 1 MB, so memory stays flat even for millions of rows. The
        // list buffer is the smaller of the two and goes along.
        if (a.size() > (1 << 20)) {
            c.write(a);
            l.write(b);
            a.clear();
            b.clear();
        }
    }
    // Writes what is left below the threshold. The files close when the QFile objects go out of
    // scope, so main sees their full sizes.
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
        // Parent and child are the same program, so the raw bytes have the same layout on both
        // ends.
        if (write(fds[1], &f, sizeof f) != sizeof f)
            _exit(2);
        // _exit skips the stdio flush: text the parent had buffered before the fork would
        // otherwise be printed a second time.
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and the read would block forever if
    // the child died before writing.
    close(fds[1]);
    Figures f;
    if (read(fds[0], &f, sizeof f) != sizeof f)
        std::fprintf(stderr, "child failed\n");
    close(fds[0]);
    int status = 0;
    // Reaps the child, so that no zombie stays behind from each run.
    waitpid(pid, &status, 0);
    return f;
}

Figures importFile(const QString& path, RecipientFileFormat format)
{
    return inChild([&] {
        Figures f;
        RecipientListModel model;
        EmailIndex index;
        // Taken once the empty model and index exist, so that peak minus base is what the import
        // itself added.
        f.baseKb = currentRssKb();
        QElapsedTimer t;
        t.start();
        // Construction lies within the timed span, together with RunAll.
        RecipientImport job(model, index, DuplicateRules{}, format, {path});
        const auto s = job.RunAll();
        f.seconds = double(t.nsecsElapsed()) / 1e9;
        if (s != RecipientImport::Step::Done)
            std::fprintf(stderr, "import failed: %s\n", qPrintable(job.ErrorMessage()));
        f.rows = model.rowCount();
        // Read while the model is still alive; the peak also includes memory the import used only
        // for a time.
        f.peakKb = peakRssKb();
        return f;
    });
}

Figures pythonCsv(const QString& path)
{
    // The clock starts after Python's start-up and imports. The script prints seconds, rows, peak
    // and base in the order in which fscanf reads them below.
    const std::string script =
        "import csv,sys,time,resource\n"
        "base=resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "t=time.perf_counter()\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    rows=list(csv.reader(f))\n"
        "d=time.perf_counter()-t\n"
        "print(d, len(rows), resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, base)\n";
    // The script travels in an environment variable, so its quotes and line breaks need no
    // escaping for the shell. setenv must come before popen, whose shell inherits the environment.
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

// The first number in /proc/loadavg is the one-minute average; 0 stands for unreadable.
double loadAverage()
{
    double l = 0;
    FILE* f = std::fopen("/proc/loadavg", "r");
    if (f) {
        if (std::fscanf(f, "%lf", &l) != 1)
            l = 0;
        std::fclose(f);
    }
    return l;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Takes a copy because it sorts. An even count averages the middle pair: 4, 1, 3, 2 gives a median
// of 2.5; an empty list gives zeros.
Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return {};
    return {v.front(), v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2, v.back()};
}

// Paired runs of one format at one size: ours, then Python, `runs` times.
void measure(const char* what, const QString& path, RecipientFileFormat format, int runs)
{
    std::vector<double> ratios, ours, python, perRow;
    std::printf("%s\n", what);
    for (int r = 0; r < runs; ++r) {
        // Both sides run back to back within a round, so a change in the machine's load affects a
        // pair about equally and distorts its ratio less.
        const Figures a = importFile(path, format);
        const Figures b = pythonCsv(path);
        const double aRate = a.rows / a.seconds;
        const double bRate = b.rows / b.seconds;
        ratios.push_back(aRate / bRate);
        ours.push_back(aRate);
        python.push_back(bRate);
        // Memory growth in bytes per row: 100,000 KB over 1,000,000 rows is 102.4 bytes. An import
        // without rows counts as 0 instead of dividing by zero.
        perRow.push_back(a.rows ? double(a.peakKb - a.baseKb) * 1024.0 / double(a.rows) : 0);
        std::printf("  run %d: recipient model %ld rows in %.3f s, python csv %ld rows in %.3f s, ratio %.2f\n", r + 1,
                    a.rows, a.seconds, b.rows, b.seconds, aRate / bRate);
    }
    // The median ratio is that of the pairs, which need not equal the ratio of the two median
    // rates.
    const Spread q = spreadOf(ratios), o = spreadOf(ours), p = spreadOf(python), m = spreadOf(perRow);
    std::printf("  recipient model : %10.0f / %10.0f / %10.0f rows/s (min/median/max), %4.0f bytes/recipient\n",
                o.min, o.median, o.max, m.median);
    std::printf("  python csv      : %10.0f / %10.0f / %10.0f rows/s\n", p.min, p.median, p.max);
    // The goal is judged by the slowest pair: ratios of 2.9, 3.4 and 3.6 are marked as missed.
    std::printf("  ratio           : %.2f / %.2f / %.2f x Python's speed (goal >= 3)%s\n", q.min, q.median, q.max,
                q.min >= 3 ? "" : "  MISSED");
}

}  // namespace

// Arguments take effect in order, and --write and --import finish the program at once, so --folder
// has to stand before --write.
int main(int argc, char** argv)
{
    std::vector<long> sizes;
    int runs = 3;
    QString folder = QDir::tempPath();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            // At least one run, so that the spreads have a value to show.
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--folder" && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--write" && i + 1 < argc) {
            // Only the input files, kept (for a profiler).
            const long rows = std::atol(argv[++i]);
            writeFiles(folder + QStringLiteral("/pellumo-bench-recipients.csv"),
                       folder + QStringLiteral("/pellumo-bench-addresses.txt"), rows);
            return 0;
        } else if (a == "--import" && i + 2 < argc) {
            // Only the import of one file, in this process, a few times.
            const std::string kind = argv[i + 1];
            // Any kind other than "list" or "xml" is read as comma-separated.
            const RecipientFileFormat format = kind == "list" ? RecipientFileFormat::PlainList
                                               : kind == "xml" ? RecipientFileFormat::ExternalData
                                                               : RecipientFileFormat::CommaSeparated;
            const QString path = QString::fromLocal8Bit(argv[i + 2]);
            const int times = i + 3 < argc ? std::atoi(argv[i + 3]) : 3;
            for (int k = 0; k < times; ++k) {
                // A new model and index for each pass, so that no pass starts with the rows of the
                // one before.
                RecipientListModel model;
                EmailIndex index;
                QElapsedTimer t;
                t.start();
                RecipientImport(model, index, DuplicateRules{}, format, {path}).RunAll();
                std::printf("%lld rows %.3f s\n", qlonglong(model.rowCount()), double(t.nsecsElapsed()) / 1e9);
            }
            return 0;
        } else {
            // Whatever matched no option is taken as a row count.
            sizes.push_back(std::atol(argv[i]));
        }
    }
    if (sizes.empty())
        sizes = {100000, 1000000, 5000000};
    const QString csv = folder + QStringLiteral("/pellumo-bench-recipients.csv");
    const QString list = folder + QStringLiteral("/pellumo-bench-addresses.txt");
    for (long rows : sizes) {
        writeFiles(csv, list, rows);
        std::printf("input: %ld rows; %lld bytes comma-separated, %lld bytes address list; load average %.1f\n", rows,
                    qlonglong(QFile(csv).size()), qlonglong(QFile(list).size()), loadAverage());
        measure("comma-separated (address, name, company, memo)", csv, RecipientFileFormat::CommaSeparated, runs);
        // Python's csv reader handles this file too: each address becomes a row with one field.
        measure("address list (one per line)", list, RecipientFileFormat::PlainList, runs);
        std::printf("load average after: %.1f\n\n", loadAverage());
        // Shows the results of each size as soon as they exist, also when the output goes to a
        // file or pipe.
        std::fflush(stdout);
    }
    // --write uses the same names, so a normal run in that folder overwrites and then removes the
    // files it kept.
    QFile::remove(csv);
    QFile::remove(list);
    return 0;
}
