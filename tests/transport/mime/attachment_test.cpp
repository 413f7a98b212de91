#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"
#include "transport/mime/attachment.h"

namespace {

using ostrelan::net::mime::Attachment;
using ostrelan::net::mime::AttachmentError;
using ostrelan::net::mime::Attachments;

TEST(Attachment, FromPathReadsTheWholeFileUnderItsLastName) {
    pellumo::testing::TempDir dir;
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131 + 7);
    std::string path = dir.write("Отчёт 2026.bin", big);
    Attachment a(path);
    EXPECT_EQ(a.FileName, "Отчёт 2026.bin");
    EXPECT_EQ(a.Data.size(), big.size());
    EXPECT_TRUE(a.Data == big);

    Attachment empty(dir.write("empty", ""));
    EXPECT_EQ(empty.FileName, "empty");
    EXPECT_TRUE(empty.Data.empty());
}

TEST(Attachment, UnreadablePathsFailWithThePathAndTheReason) {
    pellumo::testing::TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.pdf"), "No such file or directory"},
        {dir.path(), "not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            Attachment a(path);
            ADD_FAILURE() << "read " << path;
        } catch (const AttachmentError& e) {
            EXPECT_EQ(e.Path(), path);
            std::string what = e.what();
            EXPECT_NE(what.find("\"" + path + "\""), std::string::npos) << what;
            EXPECT_NE(what.find(reason), std::string::npos) << what;
        }
    }
}

TEST(Attachment, FromStreamTakesTheRestAndPutsThePositionBack) {
    std::istringstream in(std::string("headBODY\0bytes", 14));
    in.seekg(4);
    Attachment a("part.bin", in);
    EXPECT_EQ(a.Data, std::string("BODY\0bytes", 10));
    EXPECT_EQ(in.tellg(), std::streampos(4));

    ostrelan::net::core::MemoryStream ms(std::string("0123456789"));
    ms.SetPosition(6);
    Attachment b("m.bin", ms);
    EXPECT_EQ(b.Data, "6789");
    EXPECT_EQ(ms.Position(), 6u);
}

TEST(Attachments, AddReturnsIndexAndItemsCanBeReplaced) {
    Attachments list;
    EXPECT_EQ(list.Add(Attachment("a", std::string("1"))), 0u);
    EXPECT_EQ(list.Add(Attachment("b", std::string("2"))), 1u);
    list.SetItem(0, Attachment("c", std::string("3")));
    EXPECT_EQ(list.Item(0).FileName, "c");
    EXPECT_EQ(list[1].Data, "2");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_THROW(list.Item(2), std::out_of_range);
}

}  // namespace
