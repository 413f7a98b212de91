#include "application/mailing/campaign/email_index.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/campaign/recipient_table.h"
#include "signal_count.h"

#include <QCollator>
#include <QLocale>
#include <QPersistentModelIndex>

#include <algorithm>
#include <array>
#include <numeric>

#include <gtest/gtest.h>

using namespace karvolin::pellumo;

TEST(RecipientTable, TextsSurviveUpdatesCompactionAndRemoval)
{
    RecipientTable t;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        t.append({QString("user%1@example.com").arg(i), QString::fromUtf8("Näme %1").arg(i), "Co", "New", "", ""},
                 i % 2 == 0, i % 7);
    // Many status changes leave garbage until the table compacts itself.
    for (int round = 0; round < 30; ++round)
        for (int i = 0; i < n; i += 3)
            t.setText(i, ColumnStatus, QString("status %1 of row %2").arg(round).arg(i));
    EXPECT_LT(t.memoryBytes(), size_t(8) << 20);  // 12 MB of updates were written
    EXPECT_EQ(t.text(3, ColumnStatus), "status 29 of row 3");
    EXPECT_EQ(t.text(4, ColumnStatus), "New");
    EXPECT_EQ(t.text(19999, ColumnName), QString::fromUtf8("Näme 19999"));
    EXPECT_EQ(t.image(13), 6);
    EXPECT_FALSE(t.checked(13));
    t.removeRows({0, 2, 2, 19999});
    EXPECT_EQ(t.size(), n - 3);
    EXPECT_EQ(t.text(0, ColumnEmail), "user1@example.com");
    EXPECT_EQ(t.text(1, ColumnEmail), "user3@example.com");
    RecipientTable copy = t;
    EXPECT_EQ(copy.text(1, ColumnStatus), "status 29 of row 3");
    // A long text (beyond one arena chunk) is kept whole.
    const QString big(3 << 20, QChar('m'));
    t.setText(5, ColumnMemo, big);
    EXPECT_EQ(t.text(5, ColumnMemo), big);
}

TEST(RecipientTable, OneColumnReplacedKeepsEveryOtherColumnWhateverTheLengths)
{
    // Lengths under and over 127 bytes take one and two length bytes.
    const QString longText(200, QChar('L'));
    const QString cases[] = {QString(), QStringLiteral("s"), longText, QString(300, QChar(u'\u00e9'))};
    for (int column = 0; column < RecipientColumnCount; ++column) {
        for (const QString& value : cases) {
            RecipientTable t;
            std::array<QString, RecipientColumnCount> texts;
            for (int c = 0; c < RecipientColumnCount; ++c)
                texts[size_t(c)] = c % 2 ? longText + QString::number(c) : QString::number(c);
            t.append(texts, true, 3);
            t.setText(0, column, value);
            RecipientTable copy = t;
            for (int c = 0; c < RecipientColumnCount; ++c) {
                const QString expected = c == column ? value : texts[size_t(c)];
                EXPECT_EQ(t.text(0, c), expected) << column << " " << c;
                EXPECT_EQ(copy.text(0, c), expected) << column << " " << c;
            }
            EXPECT_TRUE(copy.checked(0));
            EXPECT_EQ(copy.image(0), 3);
        }
    }
}

TEST(RecipientListModel, StatusOfManyRowsIsOneBatch)
{
    RecipientListModel m;
    for (int i = 0; i < 300; ++i)
        m.AppendRow(QString("r%1@x").arg(i), "", "", i % 3 ? "Queued" : "Sent", "", "", i % 2 == 0, 1);
    {
        SignalCount changed(&m, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(m.SetRowsStatus({0, 100, 299, 300, -1}, 0, "Ready"), 3);
        EXPECT_EQ(changed.count(), 3);  // rows far apart: one range each
    }
    EXPECT_EQ(m.Text(100, ColumnStatus), "Ready");
    EXPECT_EQ(m.Image(299), 0);
    EXPECT_EQ(m.Image(1), 1);
    // Only ticked rows with the given status are relabelled.
    const QString queued = "Queued";
    int want = 0;
    for (int i = 0; i < 300; ++i)
        want += m.IsChecked(i) && m.Text(i, ColumnStatus) == queued;
    SignalCount changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(m.RelabelTickedRows(&queued, "Paused"), want);
    EXPECT_EQ(changed.count(), 1);  // neighbouring rows share one range
    for (int i = 0; i < 300; ++i) {
        if (m.IsChecked(i))
            EXPECT_NE(m.Text(i, ColumnStatus), queued) << i;
        else if (i % 3 && i != 299)
            EXPECT_EQ(m.Text(i, ColumnStatus), queued) << i;
    }
}

TEST(EmailIndex, FirstRowWinsAndKeysAreExact)
{
    RecipientTable t;
    for (const char* e : {"a@x", "b@x", "a@x", "A@x"})
        t.append({QString(e), "", "", "", "", ""}, true, 0);
    EmailIndex idx;
    idx.Build(t);
    EXPECT_EQ(idx.Find(QString("a@x")), 0);
    EXPECT_EQ(idx.Find(QString("A@x")), 3);
    EXPECT_EQ(idx.Find(QString("c@x")), -1);
    for (int i = 0; i < 5000; ++i) {
        const int row = t.append({QString("n%1").arg(i), "", "", "", "", ""}, true, 0);
        idx.Insert(t.textUtf8(row, ColumnEmail), row);
    }
    EXPECT_EQ(idx.Find(QString("n4999")), 5003);
    EXPECT_EQ(idx.Find(QString("b@x")), 1);
    idx.Clear();
    EXPECT_EQ(idx.Find(QString("a@x")), -1);
}

TEST(RecipientListModel, UncheckDuplicatesKeepsTheFirstTickedRow)
{
    RecipientListModel m;
    m.AppendRow("dup@x", "", "", "s", "", "", false, 0);  // unticked: does not count
    m.AppendRow("dup@x", "", "", "s", "", "", true, 0);
    m.AppendRow("DUP@x", "", "", "s", "", "", true, 0);   // other letter case: not a duplicate
    m.AppendRow("dup@x", "", "", "s", "", "", true, 0);
    SignalCount changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(m.UncheckDuplicates("Duplicate"), 1);
    EXPECT_FALSE(m.IsChecked(0));
    EXPECT_TRUE(m.IsChecked(1));
    EXPECT_TRUE(m.IsChecked(2));
    EXPECT_FALSE(m.IsChecked(3));
    EXPECT_EQ(m.Text(3, ColumnStatus), "Duplicate");
    EXPECT_EQ(m.Text(1, ColumnStatus), "s");
    EXPECT_EQ(changed.count(), 1);
}

TEST(RecipientListModel, ViewRolesTicksAndSorting)
{
    RecipientListModel m;
    m.AppendRow("b@x", "Bob", "", "", "", "", false, 3);
    m.AppendRow("a@x", "Ann", "", "", "", "", true, 0);
    EXPECT_EQ(m.columnCount(), 6);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "Bob");
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m.data(m.index(0, 0), RecipientListModel::ImageRole).toInt(), 3);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    SignalCount toggled(&m, &RecipientListModel::CheckChanged);
    EXPECT_TRUE(m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(m.IsChecked(0));
    QPersistentModelIndex bob(m.index(0, 1));
    m.sort(ColumnEmail, Qt::AscendingOrder);
    EXPECT_EQ(m.Text(0, ColumnEmail), "a@x");
    EXPECT_EQ(bob.row(), 1);
    m.sort(ColumnName, Qt::DescendingOrder);
    EXPECT_EQ(m.Text(0, ColumnName), "Bob");
    m.SetRowStatus(1, 1, "Sending...");
    EXPECT_EQ(m.Image(1), 1);
    EXPECT_EQ(m.Text(1, ColumnStatus), "Sending...");
    m.RemoveRows({0});
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.Text(0, ColumnEmail), "a@x");
}

// A long list is keyed and sorted in runs that are merged: the result is
// the collator's order, and rows of equal text keep theirs.
TEST(RecipientTable, LongSortIsTheCollatorsStableOrder)
{
    const QLocale locale(QLocale::German, QLocale::Germany);
    const QStringList names = {"Émile", "emile", "Zoe", "Ärger", "arno", "Arno", "Öl", "Oz"};
    RecipientTable table;
    const int rows = 40000;
    for (int i = 0; i < rows; ++i) {
        const unsigned k = unsigned(i) * 2654435761u;
        table.append({names[int(k % unsigned(names.size()))], QString::number(i), {}, {}, {}, {}}, true, 0);
    }
    const QCollator collator(locale);
    for (const bool descending : {false, true}) {
        const std::vector<int> order = table.sortOrder(ColumnEmail, descending, locale);
        ASSERT_EQ(order.size(), size_t(rows));
        std::vector<int> expected(static_cast<size_t>(rows));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int c = collator.compare(table.text(a, ColumnEmail), table.text(b, ColumnEmail));
            return descending ? c > 0 : c < 0;
        });
        EXPECT_EQ(order, expected) << descending;
    }
}

TEST(RecipientListModel, RowKeysFollowTheirRows)
{
    RecipientListModel m;
    for (const char* e : {"c@x", "a@x", "d@x", "b@x"})
        m.AppendRow(e, "", "", "", "", "", true, 0);
    const quint64 keyB = m.KeyOf(3);
    const quint64 keyD = m.KeyOf(2);
    m.sort(ColumnEmail, Qt::AscendingOrder);
    EXPECT_EQ(m.Text(m.RowOfKey(keyB), ColumnEmail), "b@x");
    m.RemoveRows({0});  // a@x
    EXPECT_EQ(m.RowOfKey(keyB), 0);
    EXPECT_EQ(m.RowOfKey(keyD), 2);
    // A stored copy keeps the keys; rows added later get new ones.
    RecipientTable stored = m.CopyRows();
    EXPECT_EQ(stored.rowOfKey(uint32_t(keyD)), 2);
    const int row = m.AppendRow("e@x", "", "", "", "", "", true, 0);
    EXPECT_NE(m.KeyOf(row), keyB);
    EXPECT_NE(m.KeyOf(row), keyD);
    m.Clear();
    EXPECT_EQ(m.RowOfKey(keyB), -1);
}
