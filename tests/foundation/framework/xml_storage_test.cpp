/*
 * Checks how records are written to XML and read back, both in memory and through files in a
 * temporary folder. Settings and Server describe their elements in a map, which Serialize and Save
 * follow for writing, Parse and Load for reading. A read returns a status, a message and, only on
 * success, a record, so the tests look at the status before they use the record. The cases cover
 * exact round trips, defaults for absent elements, refused documents and what is left on disk
 * after a save.
 */
#include "foundation/framework/xml_storage.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace karvolin::framework;
using pellumo::testing::TempDir;

namespace {

// The initial values are also the defaults for elements that a document leaves out, so changing
// one changes what existing files mean.
struct Server {
    QString Host;
    int Port = 25;
    bool Enabled = true;
    QString Password;
};

struct Settings {
    QString Name = QStringLiteral("default name");
    int Priority = 1;
    qint64 Big = 0;
    bool Flag = false;
    double Ratio = 0.5;
    QStringList DNS;
    QList<Server> Servers;

    // Both maps are built on the first call and then shared. The server map must come first, since
    // the settings map takes it in for its list.
    static const XmlRecordMap<Settings>& XmlMap() {
        static const auto server = XmlRecordMap<Server>()
                                       .Text("Host", &Server::Host)
                                       .Int("Port", &Server::Port)
                                       .Bool("Enabled", &Server::Enabled)
                                       .Text(
                                           "Password", &Server::Password,
                                           [](const QString& v) { return QStringLiteral("enc:") + v; },
                                           [](const QString& v) {
                                               // Removes the four characters that writing puts in
                                               // front: "enc:pw" becomes "pw". A value without the
                                               // prefix is taken as it is.
                                               return v.startsWith(u"enc:") ? v.mid(4) : v;
                                           });
        static const auto map = XmlRecordMap<Settings>("Settings")
                                    .Text("Name", &Settings::Name)
                                    .Int("Priority", &Settings::Priority)
                                    .Int("Big", &Settings::Big)
                                    .Bool("Flag", &Settings::Flag)
                                    .Double("Ratio", &Settings::Ratio)
                                    .TextList("DNS", &Settings::DNS)
                                    .RecordList("Servers", &Settings::Servers, server);
        return map;
    }
};

// Puts the elements under test inside a valid root, so that a refusal is due to the body alone.
QByteArray doc(const char* body) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>") + body + "</Settings>";
}

}  // namespace

TEST(XmlStorage, RoundTripKeepsEveryFieldAndListOrder) {
    Settings s;
    // Markup characters, quotes, a tab and a carriage return. An XML reader turns a literal "\r\n"
    // into "\n", so the carriage return survives only if it is written as a character reference.
    s.Name = QStringLiteral("Ä <&> \"quoted\"\r\nsecond line\ttab");
    s.Priority = -7;
    // This is 2 to the power 53 plus 1, the first whole number a double cannot hold. A detour
    // through double would return ...992.
    s.Big = 9007199254740993LL;
    s.Flag = true;
    s.Ratio = 0.1;
    // Neither sorted nor free of empty entries, so reordering or dropping one would be noticed.
    s.DNS = {QStringLiteral("10.0.0.3"), QStringLiteral(""), QStringLiteral("10.0.0.1")};
    s.Servers = {Server{QStringLiteral("a.example"), 587, false, QStringLiteral("pw")},
                 Server{QStringLiteral("b.example"), 25, true, QString()}};
    QString error;
    QByteArray bytes = XmlStorage::Serialize(s, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings xmlns:xsi="));
    EXPECT_TRUE(bytes.contains("<Password>enc:pw</Password>"));
    EXPECT_FALSE(bytes.contains("enc:</Password>")) << "a null text writes no element";

    auto r = XmlStorage::Parse<Settings>(bytes);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    const Settings& t = *r.Record;
    EXPECT_EQ(t.Name, s.Name);
    EXPECT_EQ(t.Priority, -7);
    EXPECT_EQ(t.Big, s.Big);
    EXPECT_TRUE(t.Flag);
    // Compared exactly: the written text needs enough digits to give back the same double.
    EXPECT_EQ(t.Ratio, 0.1);
    EXPECT_EQ(t.DNS, s.DNS);
    ASSERT_EQ(t.Servers.size(), 2);
    EXPECT_EQ(t.Servers[0].Host, QStringLiteral("a.example"));
    EXPECT_EQ(t.Servers[0].Port, 587);
    EXPECT_FALSE(t.Servers[0].Enabled);
    EXPECT_EQ(t.Servers[0].Password, QStringLiteral("pw"));
    EXPECT_EQ(t.Servers[1].Port, 25);
    EXPECT_TRUE(t.Servers[1].Password.isNull());
}

TEST(XmlStorage, AbsentElementsKeepDefaultsAndListsAppendAfterStartValues) {
    Settings start;
    start.DNS = {QStringLiteral("machine")};
    // The unknown element is skipped with everything in it. The two DNS elements need not be
    // adjacent; both are added after the start value, which gives "machine", "1", "2".
    auto r = XmlStorage::Parse<Settings>(
        doc("<Unknown><Deep>x</Deep></Unknown><DNS>1</DNS><Servers><Host>h</Host></Servers><DNS>2</DNS>"), start);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(r.Record->Name, QStringLiteral("default name"));
    EXPECT_EQ(r.Record->Priority, 1);
    EXPECT_EQ(r.Record->DNS, (QStringList{"machine", "1", "2"}));
    ASSERT_EQ(r.Record->Servers.size(), 1);
    // A record in a list starts from Server's own defaults, so naming only the host is enough.
    EXPECT_EQ(r.Record->Servers[0].Port, 25);
    EXPECT_TRUE(r.Record->Servers[0].Enabled);
}

TEST(XmlStorage, EmptyElementIsEmptyTextNotNull) {
    auto r = XmlStorage::Parse<Settings>(doc("<Name/>"));
    ASSERT_TRUE(r.Ok());
    // Name has a non-empty default, so an empty result proves that the element was applied and not
    // treated as absent.
    EXPECT_FALSE(r.Record->Name.isNull());
    EXPECT_TRUE(r.Record->Name.isEmpty());
}

TEST(XmlStorage, RefusedDocuments) {
    struct Case {
        const char* what;
        QByteArray data;
        XmlLoadStatus status;
    };
    // Each entity from b to i repeats the one before it ten times. Fully expanded, i would be 100
    // million copies of "lol", or 300 million characters, so the document must be refused without
    // expanding it.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Settings [\n"
        " <!ENTITY a \"lol\">\n <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
        " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
        " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
        " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n <!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">\n"
        " <!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">\n]>\n<Settings><Name>&i;</Name></Settings>";
    const QByteArray external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Settings [ <!ENTITY x SYSTEM \"file:///etc/passwd\"> ]>\n"
        "<Settings><Name>&x;</Name></Settings>";
    // 4294967296 is 2 to the power 32 and would become 0 if it were cut to 32 bits, so it has to
    // be refused as out of range. Empty data counts as malformed, not as missing.
    const Case cases[] = {
        {"billion laughs", laughs, XmlLoadStatus::Malformed},
        {"external entity", external, XmlLoadStatus::Malformed},
        {"undeclared entity", doc("<Name>&x;</Name>"), XmlLoadStatus::Malformed},
        {"wrong root", "<Fields><Name>x</Name></Fields>", XmlLoadStatus::Malformed},
        {"truncated", "<Settings><Name>x</Name>", XmlLoadStatus::Malformed},
        {"not xml", "hello", XmlLoadStatus::Malformed},
        {"empty", "", XmlLoadStatus::Malformed},
        {"bad integer", doc("<Priority>one</Priority>"), XmlLoadStatus::Malformed},
        {"integer overflow", doc("<Priority>4294967296</Priority>"), XmlLoadStatus::Malformed},
        {"bad flag", doc("<Flag>yes</Flag>"), XmlLoadStatus::Malformed},
        {"element inside a text", doc("<Name><b>x</b></Name>"), XmlLoadStatus::Malformed},
    };
    for (const Case& c : cases) {
        auto r = XmlStorage::Parse<Settings>(c.data);
        EXPECT_EQ(r.Status, c.status) << c.what;
        // A refused document gives no record at all, not one filled up to the point of failure.
        EXPECT_FALSE(r.Record.has_value()) << c.what;
        EXPECT_FALSE(r.Message.isEmpty()) << c.what;
        EXPECT_FALSE(r.Message.contains(QStringLiteral("root:x:0:0"))) << c.what;
    }
}

TEST(XmlStorage, LoadTellsMissingUnreadableMalformedAndTooLarge) {
    TempDir dir;
    auto missing = XmlStorage::Load<Settings>(QString::fromStdString(dir.file("none.xml")));
    EXPECT_EQ(missing.Status, XmlLoadStatus::Missing);

    // A folder exists but cannot be read as a file, so it is told apart from a path where nothing
    // is found.
    auto folder = XmlStorage::Load<Settings>(QString::fromStdString(dir.path()));
    EXPECT_EQ(folder.Status, XmlLoadStatus::Unreadable);

    const QString bad = QString::fromStdString(dir.write("bad.xml", "<Settings><Name>x</Nam></Settings>"));
    auto malformed = XmlStorage::Load<Settings>(bad);
    EXPECT_EQ(malformed.Status, XmlLoadStatus::Malformed);
    // The message must name the file, since the parser itself sees only its content.
    EXPECT_TRUE(malformed.Message.contains(bad));
    EXPECT_GT(malformed.Line, 0);

    const QString good = QString::fromStdString(dir.write("good.xml", doc("<Priority>3</Priority>").toStdString()));
    XmlLoadOptions small;
    small.MaxBytes = 10;
    // The same file loads with the default options just below, so the refusal comes from the
    // ten-byte limit alone.
    EXPECT_EQ(XmlStorage::Load<Settings>(good, Settings{}, small).Status, XmlLoadStatus::TooLarge);
    EXPECT_EQ(XmlStorage::Load<Settings>(good).Record->Priority, 3);

    if (geteuid() != 0) {  // root reads anything
        // Taking away all permissions comes last, because the file cannot be loaded after it.
        ASSERT_EQ(chmod(good.toLocal8Bit().constData(), 0), 0);
        EXPECT_EQ(XmlStorage::Load<Settings>(good).Status, XmlLoadStatus::Unreadable);
    }
}

TEST(XmlStorage, SaveReplacesWholeFileAndCreatesFolder) {
    TempDir dir;
    // Neither of the two folders exists yet, so the first save has to create both.
    const QString path = QString::fromStdString(dir.file("sub/folder/settings.xml"));
    Settings s;
    s.Priority = 2;
    ASSERT_TRUE(XmlStorage::Save(path, s).Ok);
    s.Priority = 5;
    s.DNS = {QStringLiteral("x")};
    // The second save goes over an existing file, and nothing of the first may remain.
    ASSERT_TRUE(XmlStorage::Save(path, s).Ok);
    auto r = XmlStorage::Load<Settings>(path);
    ASSERT_TRUE(r.Ok()) << r.Message.toStdString();
    EXPECT_EQ(r.Record->Priority, 5);
    EXPECT_EQ(r.Record->DNS, QStringList{"x"});
}

TEST(XmlStorage, ValueXmlCannotHoldIsRefusedOnSaveAndOldFileStays) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.write("s.xml", doc("<Priority>9</Priority>").toStdString()));
    Settings s;
    // XML 1.0 does not allow this control character, even as a character reference, so there is no
    // way to write the value.
    s.Name = QStringLiteral("bell\x07");
    auto result = XmlStorage::Save(path, s);
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Message.isEmpty());
    // The old priority is still there: a failed save must not have emptied or partly overwritten
    // the file.
    EXPECT_EQ(XmlStorage::Load<Settings>(path).Record->Priority, 9);
}
