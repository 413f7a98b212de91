/*
 * Checks the small building blocks of the framework: clamping, flag arithmetic, name splitting,
 * setting Qt properties by name, and the collection types. Where a table of inputs is used, the
 * input is streamed into the assertion so that a failing row can be told from the others. The
 * tests share no state and can run in any order.
 */
#include "foundation/framework/collections.h"
#include "foundation/framework/helpers.h"

#include <gtest/gtest.h>

using namespace karvolin::framework;

TEST(Helpers, ClampIsInclusive) {
    struct Case {
        int v, lo, hi, want;
    };
    const Case cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(Clamp(c.v, c.lo, c.hi), c.want) << c.v;
}

TEST(Helpers, EnumerationFlags) {
    // A scoped enum has no bit operators of its own, so the helpers do the arithmetic. The values
    // must be separate bits.
    enum class F { None = 0, A = 1, B = 2, C = 4 };
    F v = AddFlag(F::A, F::C);
    EXPECT_TRUE(HasFlag(v, F::A));
    EXPECT_TRUE(HasFlag(v, F::C));
    EXPECT_FALSE(HasFlag(v, F::B));
    v = RemoveFlag(v, F::A);
    EXPECT_FALSE(HasFlag(v, F::A));
    // Only C (4) is left in v at this point. Adding B (2) gives 6, which has no enumerator, hence
    // the cast.
    EXPECT_EQ(SetFlag(v, F::B, true), static_cast<F>(6));
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
    EXPECT_TRUE(HasFlag(a, Qt::AlignTop));
}

TEST(Helpers, TextHelpers) {
    struct Case {
        const char* in;
        QStringList words;
    };
    // A run of capitals stays together up to the one that starts the next word, so "HTMLBody2"
    // splits into "HTML", "Body" and "2". An underscore separates words and is itself dropped.
    const Case cases[] = {{"CommandSaveAs", {"Command", "Save", "As"}},
                          {"HTMLBody2", {"HTML", "Body", "2"}},
                          {"mailingViewModel", {"mailing", "View", "Model"}},
                          {"Send_Direct", {"Send", "Direct"}},
                          {"", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(TextHelpers::SplitCompoundName(QString::fromLatin1(c.in)), c.words) << c.in;
    EXPECT_EQ(TextHelpers::RemoveSuffix(QStringLiteral("MailingViewModel"), QStringLiteral("ViewModel")),
              QStringLiteral("Mailing"));
    EXPECT_EQ(TextHelpers::RemoveSuffix(QStringLiteral("Model"), QStringLiteral("ViewModel")), QStringLiteral("Model"));
}

TEST(Helpers, SetPropertyByNameConvertsAndRefuses) {
    QObject o;
    EXPECT_TRUE(SetPropertyByName(&o, "objectName", QStringLiteral("x")));
    EXPECT_EQ(o.objectName(), QStringLiteral("x"));
    // QObject::setProperty would add a dynamic property for an undeclared name; the helper must
    // refuse and leave the object as it was.
    EXPECT_FALSE(SetPropertyByName(&o, "noSuchProperty", 1));
    EXPECT_FALSE(o.property("noSuchProperty").isValid()) << "no dynamic property is made";
}

TEST(Collections, DefaultsAndSingleAdds) {
    ExDictionary<QString, int> d;
    d.Set(QStringLiteral("a"), 3);
    EXPECT_EQ(d[QStringLiteral("a")], 3);
    // Reading an absent key gives the default value and, unlike std::map, does not insert the key.
    EXPECT_EQ(d[QStringLiteral("missing")], 0);
    EXPECT_FALSE(d.Contains(QStringLiteral("missing")));

    ExList<int> l;
    EXPECT_TRUE(l.AddSingle(1));
    EXPECT_FALSE(l.AddSingle(1));
    EXPECT_EQ(l.size(), 1);

    ItemList<QString> items;
    QStringList added, removed;
    items.ItemAdded.Add([&](QObject*, ItemEventArgs<QString>& e) { added << e.Item; });
    items.ItemRemoved.Add([&](QObject*, ItemEventArgs<QString>& e) { removed << e.Item; });
    items.AddSingle(QStringLiteral("x"));
    items.AddSingle(QStringLiteral("x"));
    items.Add(QStringLiteral("y"));
    items.Remove(QStringLiteral("x"));
    // The second AddSingle of "x" changes nothing and therefore raises no event.
    EXPECT_EQ(added, (QStringList{"x", "y"}));
    EXPECT_EQ(removed, QStringList{"x"});

    QList<int> src{1, 2, 3};
    // The view keeps the address of src, which must outlive it, and converts on reading. That is
    // why the 4 appended afterwards shows up as "40".
    ReadOnlyConvertCollection<int, QString> view(&src, [](const int& i) { return QString::number(i * 10); });
    src.append(4);
    EXPECT_EQ(view.ToList(), (QStringList{"10", "20", "30", "40"})) << "a live view";
}
