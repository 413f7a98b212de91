/*
 * Tests the recipient importers and exporters for all five file formats, from in-memory bytes as
 * well as real files. Importer runs a RecipientImport job over its own list and address index,
 * then offers the rows, the log and the error for comparison. WriteRecipients produces the files,
 * which are either compared byte by byte or imported again. Other tests fix the duplicate rules,
 * the place named in error messages, the encodings, and the locking of the list while a job runs.
 */
#include "application/mailing/campaign/class_settings.h"
#include "application/mailing/campaign/recipient_formats.h"
#include "application/mailing/campaign/recipient_import.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "campaign_test_util.h"
#include "signal_count.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <string_view>
#include <sys/stat.h>

using namespace karvolin::pellumo;
using namespace campaign_test;
using pellumo::testing::TempDir;

namespace {

// The four fields that a recipient file carries. Status, carrier, tick and image belong to the
// list only and are checked separately where they matter.
struct Rec {
    QString email, name, company, memo;
    bool operator==(const Rec&) const = default;
};

// gtest prints a failed comparison with this operator. It finds it through the argument's
// namespace, so the operator has to stay next to Rec.
std::ostream& operator<<(std::ostream& os, const Rec& r)
{
    return os << '[' << r.email.toStdString() << '|' << r.name.toStdString() << '|' << r.company.toStdString() << '|'
              << r.memo.toStdString() << ']';
}

// One import of in-memory files into a model.
struct Importer {
    // The list and the index outlive each job, so a second Run on the same Importer would add to
    // the rows of the first.
    RecipientListModel model;
    EmailIndex index;
    QStringList log;
    QString error;

    int Run(RecipientFileFormat format, const QList<QByteArray>& files, DuplicateRules rules = {})
    {
        // The path list is empty because UseBytes supplies the contents; that call has to come
        // before RunAll.
        RecipientImport job(model, index, rules, format, {}, [this](const QString& l) { log << l; });
        job.UseBytes(files);
        // The step size of 3 is small on purpose: even files of a few lines are spread over
        // several steps.
        const auto s = job.RunAll({}, 3);
        // Set again on every run, so a successful one leaves no old message behind.
        error = s == RecipientImport::Step::Failed ? job.ErrorMessage() : QString();
        // Also valid after a failure, when it counts what was imported before the bad line.
        return job.Imported();
    }
    int RunFile(RecipientFileFormat format, const QString& path, DuplicateRules rules = {})
    {
        // Here the job opens the path itself and uses its default step size, so checks on the file
        // and messages with its path are covered too.
        RecipientImport job(model, index, rules, format, {path});
        const auto s = job.RunAll();
        error = s == RecipientImport::Step::Failed ? job.ErrorMessage() : QString();
        return job.Imported();
    }
    std::vector<Rec> Rows() const
    {
        std::vector<Rec> out;
        for (int i = 0; i < model.RowCount(); ++i)
            out.push_back({model.Text(i, ColumnEmail), model.Text(i, ColumnName), model.Text(i, ColumnCompany),
                           model.Text(i, ColumnMemo)});
        return out;
    }
};

// WriteRecipients takes the row numbers to write, in order; this selects the whole list.
std::vector<int> allRows(const RecipientListModel& m)
{
    std::vector<int> rows(size_t(m.RowCount()));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    return rows;
}

// UTF-16 with its byte-order mark, unit by unit (lone surrogates allowed).
QByteArray utf16(std::u16string_view text, bool bigEndian)
{
    QByteArray b = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (char16_t u : text) {
        // Each unit is split into two bytes without any check, so a lone surrogate gets through as
        // it is: D800 becomes 00 D8 in little-endian order. An encoder could replace it, and the
        // error under test would not occur.
        const char hi = char(u >> 8), lo = char(u & 0xff);
        b.append(bigEndian ? hi : lo);
        b.append(bigEndian ? lo : hi);
    }
    return b;
}

// The tests that loop over formats use this list, so a new format is covered by them only once it
// is added here.
const RecipientFileFormat kAllFormats[] = {RecipientFileFormat::KeyedLines, RecipientFileFormat::CommaSeparated,
                                           RecipientFileFormat::TabSeparated, RecipientFileFormat::ExternalData,
                                           RecipientFileFormat::PlainList};

}  // namespace

TEST(SeparatedImport, SplitsIntoFourFieldsAndSkipsShortLines)
{
    Importer im;
    const int n = im.Run(RecipientFileFormat::CommaSeparated,
                         {"a@x.org,Anna,Acme,memo,with,commas\r\n\r\nb@x.org,Bert,Co\n c@x.org ,, ,\n"});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(im.Rows(), (std::vector<Rec>{{"a@x.org", "Anna", "Acme", "memo,with,commas"}, {" c@x.org ", "", " ", ""}}));
    EXPECT_TRUE(im.log.filter("Reading: b@x.org,Bert,Co").size() == 1);
    // Blank lines are counted, so the number matches what a text editor shows.
    EXPECT_EQ(im.log.filter("Line 3 skipped").size(), 1);
    for (int r = 0; r < im.model.RowCount(); ++r) {
        EXPECT_TRUE(im.model.IsChecked(r));
        EXPECT_EQ(im.model.Text(r, ColumnStatus), ImportTexts::NewRowStatus());
        EXPECT_EQ(im.model.Text(r, ColumnCarrier), "");
    }
    Importer tabs;
    // The second line has commas but no tab. In this format it is a single field and therefore too
    // short.
    EXPECT_EQ(tabs.Run(RecipientFileFormat::TabSeparated, {"a@x\tA\tC\tm\tn\na@y,A,C,m\n"}), 1);
    EXPECT_EQ(tabs.Rows(), (std::vector<Rec>{{"a@x", "A", "C", "m\tn"}}));
}

TEST(KeyedLinesImport, ReadsBlocks)
{
    Importer im;
    // The heading gives the company without its number, and the unknown key Fax is ignored. An
    // empty line ends a block, but a line of spaces does not: the Contact after it still belongs
    // to block 2.
    const QByteArray file =
        "\r\n\r\n1. Acme Corp.\r\nE-mail: anna@acme.example\r\nContact: Anna Smith <anna@acme.example>\r\n"
        "Memo: first\r\nFax: ignored\r\n\r\n   \r\n2. \r\nE-mail:bert@x.example\r\n   \r\nContact: <Bert>\r\n\r\n"
        "No number line\nMemo: m <cut>\n";
    EXPECT_EQ(im.Run(RecipientFileFormat::KeyedLines, {file}), 3);
    // Contact and Memo are cut at "<", so "m <cut>" gives "m". "<Bert>" has nothing in front of
    // the bracket and is kept whole. A heading without a number is the company as it stands, and a
    // block without an address still makes a row.
    EXPECT_EQ(im.Rows(), (std::vector<Rec>{{"anna@acme.example", "Anna Smith", "Acme Corp.", "first"},
                                           {"bert@x.example", "<Bert>", "", ""},
                                           {"", "", "No number line", "m"}}));
    EXPECT_EQ(im.log.filter("New block 1. Acme Corp.").size(), 1);
    Importer empty;
    EXPECT_EQ(empty.Run(RecipientFileFormat::KeyedLines, {""}), 0);
    EXPECT_TRUE(empty.error.isEmpty());
    EXPECT_EQ(empty.model.RowCount(), 0);
}

TEST(PlainListImport, TrimsAndSkipsBlankLines)
{
    Importer im;
    // The no-break space (C2 A0) is trimmed like other blanks. The literal is split after it
    // because the c that follows is a hex digit and would be read as part of the escape. The last
    // address counts although no line break follows it.
    EXPECT_EQ(im.Run(RecipientFileFormat::PlainList, {"  a@x.org \r\n\r\n\t\n b@x.org\n\xc2\xa0""c@x.org"}), 3);
    EXPECT_EQ(im.Rows(), (std::vector<Rec>{{"a@x.org", "", "", ""}, {"b@x.org", "", "", ""}, {"c@x.org", "", "", ""}}));
}

TEST(ExternalDataImport, ReadsTheRecordAndReportsParseFailures)
{
    Importer im;
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ExternalData "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <Addresses><Email>a@x</Email><Name>A</Name><Company>C</Company><Memo>M</Memo></Addresses>\n"
        "  <Addresses><Email>b@x</Email></Addresses>\n</ExternalData>\n";
    EXPECT_EQ(im.Run(RecipientFileFormat::ExternalData, {xml}), 2);
    EXPECT_EQ(im.Rows(), (std::vector<Rec>{{"a@x", "A", "C", "M"}, {"b@x", "", "", ""}}));
    // Read as a stream: the records before a parse failure stay, as in the
    // text formats.
    Importer bad;
    EXPECT_EQ(bad.Run(RecipientFileFormat::ExternalData, {xml.left(xml.size() - 20)}), 1);
    EXPECT_EQ(bad.Rows(), (std::vector<Rec>{{"a@x", "A", "C", "M"}}));
    EXPECT_TRUE(bad.error.contains(":4:")) << bad.error.toStdString();
}

TEST(ImportDuplicates, FollowTheSettings)
{
    // The first flag updates the known row. The second, on its own, leaves the new record out;
    // together with the first it keeps the update out of the count. The third adds a second row.
    // With no flag set nothing is imported.
    struct Case {
        const char* name;
        DuplicateRules rules;
        int counted;
        int rows;
        bool updated;
    } cases[] = {
        {"replace", {true, false, false}, 1, 1, true},
        {"replace, not counted", {true, true, false}, 0, 1, true},
        {"not imported", {false, true, false}, 0, 1, false},
        {"created again", {false, false, true}, 1, 2, false},
        {"no rule", {false, false, false}, 0, 1, false},
    };
    for (const Case& c : cases) {
        Importer im;
        // The values differ from those a fresh import gives (ticked, image 0, no carrier), so
        // every change to this row shows.
        im.model.AppendRow("known@x", "Old", "OldCo", "Sent", "old memo", "Direct", false, 6);
        EXPECT_EQ(im.Run(RecipientFileFormat::CommaSeparated, {"known@x,New,NewCo,new memo\n"}, c.rules), c.counted)
            << c.name;
        ASSERT_EQ(im.model.RowCount(), c.rows) << c.name;
        if (c.updated) {
            EXPECT_EQ(im.Rows()[0], (Rec{"known@x", "New", "NewCo", "new memo"})) << c.name;
            EXPECT_EQ(im.model.Text(0, ColumnStatus), ImportTexts::UpdatedStatus()) << c.name;
            // An update also clears the carrier, even when it is not counted.
            EXPECT_EQ(im.model.Text(0, ColumnCarrier), "") << c.name;
        } else {
            EXPECT_EQ(im.Rows()[0].name, "Old") << c.name;
        }
        // Only a counted row is ticked with image 0.
        const int touched = c.rows == 2 ? 1 : 0;
        EXPECT_EQ(im.model.IsChecked(touched), c.counted == 1) << c.name;
        EXPECT_EQ(im.model.Image(touched), c.counted == 1 ? 0 : 6) << c.name;
    }
    Importer twice;
    // With only the third flag set, each line becomes a row, repeated or not.
    EXPECT_EQ(twice.Run(RecipientFileFormat::PlainList, {"d@x\nd@x\nD@x\n"}, {false, false, true}), 3);
    EXPECT_EQ(twice.model.RowCount(), 3);
    // Within one file the index finds earlier rows of that file too.
    Importer replace;
    // The first line adds e@x and the second updates it: 2 counted, 1 row, holding the later name.
    EXPECT_EQ(replace.Run(RecipientFileFormat::CommaSeparated, {"e@x,1,,\ne@x,2,,\n"}), 2);
    EXPECT_EQ(replace.Rows(), (std::vector<Rec>{{"e@x", "2", "", ""}}));
}

TEST(ImportDuplicates, LargeFilesAgreeWithAddingOneAtATime)
{
    // Repeats at every distance up to 40 records, across the import's steps.
    QByteArray file;
    QList<std::array<QByteArray, 4>> records;
    for (int i = 0; i < 3000; ++i) {
        // Every seventh record repeats an earlier address. For i = 45, 45 % 7 is 3 and 45 % 41 is
        // 4, so it uses address 40, five records back. For i = 10 the result is -1, which is
        // raised to 0 below.
        const int id = (i % 7 == 3) ? i - 1 - (i % 41) : i;
        const std::array<QByteArray, 4> r{"a" + QByteArray::number(std::max(id, 0)) + "@x", "N" + QByteArray::number(i),
                                          "C", "M" + QByteArray::number(i)};
        records.push_back(r);
        file += r[0] + "," + r[1] + "," + r[2] + "," + r[3] + "\n";
    }
    const DuplicateRules rules[] = {{true, false, false}, {true, true, false}, {false, true, false},
                                    {false, false, true}, {true, false, true}};
    for (const DuplicateRules& rule : rules) {
        RecipientListModel streamed, single;
        EmailIndex streamedIndex, singleIndex;
        // Address a5@x also occurs in the file, so the rules are tried against a row from before
        // the import as well.
        for (RecipientListModel* m : {&streamed, &single})
            m->AppendRow("a5@x", "Old", "OldCo", "Sent", "", "Direct", false, 6);
        RecipientImport job(streamed, streamedIndex, rule, RecipientFileFormat::CommaSeparated, {});
        job.UseBytes({file});
        // With 3000 records and steps of 1000, some repeats lie in a later step than the record
        // they repeat: record 1004 uses the address of record 983.
        ASSERT_EQ(job.RunAll({}, 1000), RecipientImport::Step::Done);
        // The same rules applied directly, without file reading or steps. This gives the result
        // that the streamed import has to match.
        RecipientAdder adder(single, singleIndex, rule);
        adder.BeginFile();
        int counted = 0;
        for (const auto& r : records)
            counted += adder.AddImportedRecipient(ImportedFields{r[0], r[1], r[2], r[3]});
        adder.EndFile();
        EXPECT_EQ(job.Imported(), counted);
        // Must stop the test on a mismatch, because the loop reads both lists by the same row
        // numbers.
        ASSERT_EQ(streamed.RowCount(), single.RowCount());
        for (int row = 0; row < single.RowCount(); ++row) {
            for (int c = 0; c < RecipientColumnCount; ++c)
                ASSERT_EQ(streamed.Text(row, c), single.Text(row, c)) << row << "," << c;
            // Tick and image are not text columns, so they are compared on their own.
            ASSERT_EQ(streamed.IsChecked(row), single.IsChecked(row)) << row;
            ASSERT_EQ(streamed.Image(row), single.Image(row)) << row;
        }
    }
}

TEST(ImportExport, EveryFormatRoundTrips)
{
    TempDir dir;
    RecipientListModel source;
    // Each record holds text that some format could take for its own syntax: separators and
    // quotes, line breaks, keys and tags, percent signs, and spaces at the ends. The last checks
    // that empty fields stay empty.
    const Rec nasty[] = {
        {"plain@x.org", "Plain", "Co", "memo"},
        {"q@x.org", "Last, First", "\"Quoted\" Co", "a,b\tc"},
        {"lines@x.org", "Two\r\nLines", "LF\nonly", "CR\ronly"},
        {"keys@x.org", "E-mail: not a key <tag>", "1. Dots. Inc", "Memo: 100%25 %off"},
        {"space@x.org", "  padded  ", "\ttab", " "},
        {"uni@x.org", QString::fromUtf8("Jürgen 日本"), QString::fromUtf8("Café"), "\"starts with quote"},
        {"empty@x.org", "", "", ""},
    };
    for (const Rec& r : nasty)
        source.AppendRow(r.email, r.name, r.company, "Sent", r.memo, "1", false, 0);
    for (RecipientFileFormat f : kAllFormats) {
        const QString path = Q(dir.file("out" + std::to_string(int(f))));
        const auto w = WriteRecipients(path, f, source.Table(), allRows(source));
        ASSERT_TRUE(w.Ok) << w.Message.toStdString();
        EXPECT_EQ(w.Written, int(std::size(nasty)));
        Importer back;
        // The default rules have no flag set and would drop repeated addresses, so all addresses
        // above have to differ for this count to hold.
        EXPECT_EQ(back.RunFile(f, path), int(std::size(nasty))) << int(f) << back.error.toStdString();
        std::vector<Rec> want(std::begin(nasty), std::end(nasty));
        // A plain list carries the address only, so the other three fields are expected to come
        // back empty.
        if (f == RecipientFileFormat::PlainList)
            for (Rec& r : want)
                r = Rec{r.email, "", "", ""};
        if (f == RecipientFileFormat::ExternalData)
            for (Rec& r : want)  // XML keeps CR as a reference; nothing else to adjust
                (void)r;
        // The memo with "%25" shows why percent signs are escaped in keyed files: it is written as
        // "%2525", and reading that gives "%25" again.
        EXPECT_EQ(back.Rows(), want) << "format " << int(f);
    }
}

TEST(ImportExport, WritersFollowTheLayouts)
{
    TempDir dir;
    RecipientListModel m;
    m.AppendRow("a@x", "A", "C", "Sent", "M", "2", true, 0);
    m.AppendRow("b@x", "B", "D", "", "N", "", true, 0);
    const QString p = Q(dir.file("f"));
    // Only row 1 is selected, yet its heading is "1. D": the number counts the blocks written, not
    // the rows of the list.
    ASSERT_TRUE(WriteRecipients(p, RecipientFileFormat::KeyedLines, m.Table(), {1}).Ok);
    EXPECT_EQ(ReadBytes(p), "\r\n\r\n1. D\r\nE-mail: b@x\r\nContact: B\r\nMemo: N\r\n\r\n");
    ASSERT_TRUE(WriteRecipients(p, RecipientFileFormat::CommaSeparated, m.Table(), {0, 1}).Ok);
    EXPECT_EQ(ReadBytes(p), "a@x,A,C,M\r\nb@x,B,D,N\r\n");
    ASSERT_TRUE(WriteRecipients(p, RecipientFileFormat::PlainList, m.Table(), {0}).Ok);
    EXPECT_EQ(ReadBytes(p), "a@x\r\n");
    ASSERT_TRUE(WriteRecipients(p, RecipientFileFormat::ExternalData, m.Table(), {0}).Ok);
    const QByteArray xml = ReadBytes(p);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(xml.contains("<ExternalData xmlns:xsi="));
    EXPECT_TRUE(xml.contains("<Email>a@x</Email>"));
    // The row's status stays out of the file.
    EXPECT_FALSE(xml.contains("Sent"));
    // Nothing selected: an empty file and 0.
    const auto none = WriteRecipients(p, RecipientFileFormat::CommaSeparated, m.Table(), {});
    EXPECT_TRUE(none.Ok);
    EXPECT_EQ(none.Written, 0);
    EXPECT_EQ(ReadBytes(p), "");
    // A folder that cannot be written: a message, no file.
    const auto fail = WriteRecipients("/proc/none/x.csv", RecipientFileFormat::CommaSeparated, m.Table(), {0});
    EXPECT_FALSE(fail.Ok);
    EXPECT_TRUE(fail.Message.contains("/proc/none/x.csv"));
}

TEST(ImportBadInput, IsReportedByFileAndLineAndKeepsEarlierRows)
{
    TempDir dir;
    // The second line is 1,048,576 bytes without a separator. It must end the import with an error
    // and not be passed over as a short line.
    QByteArray longLine = "ok@x,,,\n" + QByteArray(1 << 20, 'a') + "\n";
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) >> 3);
    QByteArray controls;
    for (int i = 0; i < 600; ++i)
        controls.append(i % 37 == 36 ? '\n' : char(1 + i % 31));
    QByteArray utf32Beyond("\xFF\xFE\x00\x00" "a\0\0\0\n\0\0\0" "b\0\0\0\0\0\x11\0" "\n\0\0\0", 20);
    struct Case {
        const char* name;
        RecipientFileFormat format;
        QByteArray bytes;
        int rowsKept;
        const char* where;  // part of the message
    } cases[] = {
        {"latin1.csv", RecipientFileFormat::CommaSeparated, "a@x,A,,\nb@x,J\xfcrgen,,\n", 1, ", line 2:"},
        {"binary.txt", RecipientFileFormat::PlainList, garbage, 0, ", line 1:"},
        {"long.csv", RecipientFileFormat::CommaSeparated, longLine, 1, ", line 2:"},
        {"quote.csv", RecipientFileFormat::CommaSeparated,
         "a@x,\"open" + QByteArray(70000, '\n') + "\n", 0, ", line 1: the quoted field"},
        {"open-quote.csv", RecipientFileFormat::CommaSeparated, "a@x,A,,\nb@x,\"Open,Co,memo\nc@x,C,,\n", 1,
         ", line 2: the quoted field that opens on this line is not closed"},
        {"open-quote.tsv", RecipientFileFormat::TabSeparated, "a@x\tA\t\t\n\n\"b@x\tB\t\t\nc@x\tC\t\t", 1,
         ", line 3: the quoted field"},
        {"lone-high.csv", RecipientFileFormat::CommaSeparated, utf16(u"a@x,A,,\r\nb@x,\xD800" u"Bo,,\r\n", false), 1,
         ", line 2:"},
        {"lone-low.csv", RecipientFileFormat::CommaSeparated, utf16(u"a@x,A,,\nb@x,\xDC00,,\n", true), 1,
         ", line 2:"},
        {"high-at-end.txt", RecipientFileFormat::PlainList, utf16(u"a@x\nb@x\xD83D", false), 1, ", line 2:"},
        {"odd-byte.txt", RecipientFileFormat::PlainList, utf16(u"a@x\nb@x", false) + "b", 1, ", line 2:"},
        {"beyond.txt", RecipientFileFormat::PlainList, utf32Beyond, 1, ", line 2:"},
        {"controls.txt", RecipientFileFormat::PlainList, "a@x\n" + controls, 1, ", line 2: the line holds control"},
        {"nul.txt", RecipientFileFormat::KeyedLines, QByteArray("1. A\nE-mail: a\0b\n", 17), 0, ", line 2:"},
        {"truncated.xml", RecipientFileFormat::ExternalData,
         "<?xml version=\"1.0\"?>\n<ExternalData>\n<Addresses><Email>a@x</Email></Addr", 0, ":3"},
        {"empty.xml", RecipientFileFormat::ExternalData, "", 0, "empty.xml"},
    };
    for (const Case& c : cases) {
        // Goes through std::string, which keeps zero bytes, so the binary cases reach the disk
        // complete.
        const QString path = Q(dir.write(c.name, c.bytes.toStdString()));
        Importer im;
        im.RunFile(c.format, path);
        EXPECT_FALSE(im.error.isEmpty()) << c.name;
        EXPECT_TRUE(im.error.contains(path)) << c.name << ": " << im.error.toStdString();
        EXPECT_TRUE(im.error.contains(QString::fromLatin1(c.where))) << c.name << ": " << im.error.toStdString();
        EXPECT_EQ(im.model.RowCount(), c.rowsKept) << c.name;
        // A list left locked after a failure would refuse later changes.
        EXPECT_FALSE(im.model.IsLocked()) << c.name;
    }
    // Only regular files are read: a pipe without a writer is refused at
    // once, in every format.
    const std::string fifo = dir.file("pipe.csv");
    // Opening a pipe for reading normally waits for a writer. An import that did so would hang
    // here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (RecipientFileFormat f : kAllFormats) {
        Importer im;
        im.RunFile(f, Q(fifo));
        EXPECT_TRUE(im.error.contains(Q(fifo))) << int(f);
        EXPECT_TRUE(im.error.contains("not a regular file")) << int(f) << im.error.toStdString();
    }
    // Empty text files import nothing, without an error.
    for (RecipientFileFormat f : {RecipientFileFormat::KeyedLines, RecipientFileFormat::CommaSeparated,
                                  RecipientFileFormat::TabSeparated, RecipientFileFormat::PlainList}) {
        Importer im;
        // An empty XML file, in contrast, is an error in the table above, since it has no root
        // element.
        EXPECT_EQ(im.RunFile(f, Q(dir.write("empty", ""))), 0);
        EXPECT_TRUE(im.error.isEmpty());
    }
    // Missing file, and a 2 GB file refused before reading (sparse).
    Importer missing;
    missing.RunFile(RecipientFileFormat::PlainList, Q(dir.file("nothere.txt")));
    EXPECT_TRUE(missing.error.contains("nothere.txt"));
    const QString huge = Q(dir.file("huge.csv"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 2 << 30 is 2,147,483,648, one more than a 32-bit
        // int can hold.
        ASSERT_TRUE(f.resize(qint64(2) << 30));
    }
    for (RecipientFileFormat f : kAllFormats) {
        Importer im;
        im.RunFile(f, huge);
        EXPECT_TRUE(im.error.contains(huge)) << int(f) << im.error.toStdString();
        EXPECT_EQ(im.model.RowCount(), 0);
    }
}

TEST(ImportEncodings, ByteOrderMarksAreHonoured)
{
    const QString text = QString::fromUtf8("jürgen@x.org,Jürgen,Café,™\r\n");
    struct Case {
        QStringConverter::Encoding enc;
        const char* name;
    } cases[] = {{QStringConverter::Utf8, "utf8"},
                 {QStringConverter::Utf16LE, "utf16le"},
                 {QStringConverter::Utf16BE, "utf16be"},
                 {QStringConverter::Utf32LE, "utf32le"}};
    for (const Case& c : cases) {
        // The mark at the start is the only hint to the encoding, as the import is told just the
        // format.
        QStringEncoder enc(c.enc, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = enc.encode(text);
        Importer im;
        EXPECT_EQ(im.Run(RecipientFileFormat::CommaSeparated, {bytes}), 1) << c.name << im.error.toStdString();
        ASSERT_EQ(im.model.RowCount(), 1) << c.name;
        // The address is the first field, so a mark left in the text would show up as an extra
        // character in front of it.
        EXPECT_EQ(im.Rows()[0], (Rec{QString::fromUtf8("jürgen@x.org"), QString::fromUtf8("Jürgen"),
                                     QString::fromUtf8("Café"), QString::fromUtf8("™")}))
            << c.name;
    }
}

TEST(ImportSteps, ListIsLockedAndRowsArriveInBatches)
{
    RecipientListModel model;
    EmailIndex index;
    QByteArray file;
    for (int i = 0; i < 25; ++i)
        file += "r" + QByteArray::number(i) + "@x\n";
    // Counts the list's insert signals, to show that rows arrive in groups.
    SignalCount inserted(&model, &QAbstractItemModel::rowsInserted);
    RecipientImport job(model, index, {}, RecipientFileFormat::PlainList, {});
    // 25 addresses and 1 more in a second file make 26, all different, so the number of rows
    // equals the number imported.
    job.UseBytes({file, "last@x\n"});
    int steps = 0;
    const auto s = job.RunAll(
        [&](const RecipientImport::Progress& p) {
            ++steps;
            EXPECT_TRUE(model.IsLocked());
            // At each progress report the rows counted so far are already in the list, although
            // the job still holds the lock.
            EXPECT_EQ(model.rowCount(), p.Imported);
            // The view cannot change the list meanwhile.
            EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        },
        10);
    EXPECT_EQ(s, RecipientImport::Step::Done);
    EXPECT_EQ(job.Imported(), 26);
    EXPECT_GE(steps, 2);
    // Inserting row by row would send 26 signals.
    EXPECT_LE(inserted.count(), steps + 1);  // one per step, not one per row
    EXPECT_FALSE(model.IsLocked());
    EXPECT_TRUE(index.IsEmpty());
    // The same change that was refused during the steps is accepted once the job is done.
    EXPECT_TRUE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
}

TEST(KeyedEscape, DecodesOnlyWhatGivesCleanText)
{
    // No two hex digits follow this percent sign, so it stands for itself.
    EXPECT_EQ(UnescapeKeyedValue("50% off"), "50% off");
    EXPECT_EQ(UnescapeKeyedValue("a%3Ab%0D%0A"), "a:b\r\n");
    // FF alone is not valid UTF-8, and the zero character below is not accepted either. In both
    // cases the value stays as written.
    EXPECT_EQ(UnescapeKeyedValue("bad %FF"), "bad %FF");
    EXPECT_EQ(UnescapeKeyedValue("nul %00"), "nul %00");
    // A "<" would cut the value when it is read, and a line break would end it. The spaces at both
    // ends are escaped as well, so that trimming cannot remove them.
    EXPECT_EQ(EscapeKeyedValue(" a:b<c%\n "), "%20a%3Ab%3Cc%25%0A%20");
}
