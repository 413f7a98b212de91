#include "foundation/framework/observable_object.h"
#include "foundation/framework/trace_log.h"
#include "foundation/viewmodel/binding.h"
#include "foundation/viewmodel/list_binding.h"

#include <QStringListModel>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace karvolin::windows;
using karvolin::framework::ObservableObject;

namespace {

class Person : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY AnyPropertyChanged)
public:
    explicit Person(const QString& name, QObject* parent = nullptr) : ObservableObject(parent), name_(name) {}
    QString Name() const { return name_; }
    void SetName(const QString& v) { SetProperty("Name", name_, v); }

private:
    QString name_;
};

// A plain QObject item: its NOTIFY signal is the change.
class Tag : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Weight READ Weight WRITE SetWeight NOTIFY WeightChanged)
public:
    int Weight() const { return weight_; }
    void SetWeight(int w) {
        if (w != weight_) {
            weight_ = w;
            emit WeightChanged(w);
        }
    }
signals:
    void WeightChanged(int);

private:
    int weight_ = 0;
};

class Holder : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QObject* People READ People NOTIFY AnyPropertyChanged)
    Q_PROPERTY(QString Title READ Title)
public:
    QObject* People() const { return people_; }
    void SetPeople(ObjectListModel* m) { SetProperty("People", people_, m); }
    QString Title() const { return {}; }

private:
    ObjectListModel* people_ = nullptr;
};

// Stands in for a control: a text property with a change signal.
class Field : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    QString text() const { return text_; }
    void setText(const QString& t) {
        if (t != text_) {
            text_ = t;
            emit textChanged();
        }
    }
signals:
    void textChanged();

private:
    QString text_;
};

// A setter that refuses some values by throwing.
class Strict : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    QString Name() const { return name_; }
    void SetName(const QString& v) {
        if (v.isEmpty())
            throw std::invalid_argument("a name is required");
        name_ = v;
    }

private:
    QString name_ = QStringLiteral("kept");
};

struct People {
    ObjectListModel list{&Person::staticMetaObject};
    QList<Person*> owned;
    explicit People(const QStringList& names) {
        for (const QString& n : names)
            Add(n);
    }
    ~People() { qDeleteAll(owned); }
    Person* Add(const QString& n) {
        owned << new Person(n);
        list.Append(owned.last());
        return owned.last();
    }
    QStringList Rows() const {
        QStringList out;
        for (QObject* o : list.Items())
            out << o->property("Name").toString();
        return out;
    }
};

QString describe(const ListChangedEventArgs& e) {
    static const char* names[] = {"Reset", "ItemAdded", "ItemDeleted", "ItemMoved", "ItemChanged"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromLatin1(names[int(e.Type)]))
        .arg(e.NewIndex)
        .arg(e.OldIndex)
        .arg(e.Property)
        .trimmed();
}

}  // namespace

TEST(ListBinding, ListChangesKeepRowsPositionAndBoundControlInStep) {
    const QStringList abc{"Ann", "Bob", "Cid"};
    struct Row {
        const char* what;
        int startPosition;
        std::function<void(People&)> change;
        QStringList rows;
        int position;
        QString shown;
        QString event;
    };
    const std::vector<Row> table{
        {"add at the end", 1, [](People& p) { p.Add("Dan"); }, {"Ann", "Bob", "Cid", "Dan"}, 1, "Bob", "ItemAdded 3 -1"},
        {"add before the current", 1,
         [](People& p) {
             p.owned << new Person("Zed");
             p.list.Insert(0, p.owned.last());
         },
         {"Zed", "Ann", "Bob", "Cid"}, 2, "Bob", "ItemAdded 0 -1"},
        {"delete the current", 1, [](People& p) { p.list.RemoveAt(1); }, {"Ann", "Cid"}, 1, "Cid", "ItemDeleted 1 -1"},
        {"delete the last current", 2, [](People& p) { p.list.RemoveAt(2); }, {"Ann", "Bob"}, 1, "Bob",
         "ItemDeleted 2 -1"},
        {"delete before the current", 2, [](People& p) { p.list.RemoveAt(0); }, {"Bob", "Cid"}, 1, "Cid",
         "ItemDeleted 0 -1"},
        {"item destroyed", 0,
         [](People& p) {
             delete p.owned.takeFirst();
         },
         {"Bob", "Cid"}, 0, "Bob", "ItemDeleted 0 -1"},
        {"move the current down", 0, [](People& p) { p.list.Move(0, 2); }, {"Bob", "Cid", "Ann"}, 2, "Ann",
         "ItemMoved 2 0"},
        {"move another over the current", 1, [](People& p) { p.list.Move(2, 0); }, {"Cid", "Ann", "Bob"}, 2, "Bob",
         "ItemMoved 0 2"},
        {"change the current", 1, [](People& p) { p.owned[1]->SetName("Bea"); }, {"Ann", "Bea", "Cid"}, 1, "Bea",
         "ItemChanged 1 -1 Name"},
        {"change another", 1, [](People& p) { p.owned[0]->SetName("Amy"); }, {"Amy", "Bob", "Cid"}, 1, "Bob",
         "ItemChanged 0 -1 Name"},
        {"reset keeping the current", 2,
         [](People& p) { p.list.Reset({p.owned[2], p.owned[0]}); }, {"Cid", "Ann"}, 0, "Cid", "Reset -1 -1"},
        {"reset without the current", 2, [](People& p) { p.list.Reset({p.owned[0], p.owned[1]}); }, {"Ann", "Bob"},
         1, "Bob", "Reset -1 -1"},
        {"clear", 1, [](People& p) { p.list.Clear(); }, {}, -1, "Bob", "Reset -1 -1"},
    };
    for (const Row& c : table) {
        SCOPED_TRACE(c.what);
        People people(abc);
        BindingSource source;
        source.SetDataSource(&people.list);
        ASSERT_TRUE(source.IsList());
        Field field;
        DataBindings::Add(&field, "text", &source, "Name", false, DataSourceUpdateMode::OnPropertyChanged);
        source.SetPosition(c.startPosition);
        ASSERT_EQ(field.text(), abc[c.startPosition]);
        QStringList events;
        QObject::connect(source.Currency(), &CurrencyManager::ListChanged,
                         [&](const ListChangedEventArgs& e) { events << describe(e); });
        c.change(people);
        EXPECT_EQ(people.Rows(), c.rows);
        EXPECT_EQ(source.Count(), c.rows.size());
        EXPECT_EQ(source.Position(), c.position);
        EXPECT_EQ(source.Current(), c.position < 0 ? nullptr : people.list.At(c.position));
        // An emptied list leaves the field as it was: nothing to show.
        EXPECT_EQ(field.text(), c.shown);
        EXPECT_EQ(events, QStringList{c.event});
    }
}

TEST(ListBinding, PositionBothWaysAndSharedPerSourceAndMember) {
    People people({"Ann", "Bob", "Cid"});
    Holder holder;
    holder.SetPeople(&people.list);
    QObject window;
    BindingContext* context = BindingContext::For(&window);
    ASSERT_EQ(context, BindingContext::For(&window)) << "one context per window";
    CurrencyManager* cm = context->Manager(&holder, "People");
    ASSERT_NE(cm, nullptr);
    EXPECT_EQ(cm, context->Manager(&holder, "People")) << "every control over the member shares one manager";
    EXPECT_EQ(cm->Position(), 0);
    EXPECT_EQ(cm->Current(), people.owned[0]);

    int currentChanges = 0;
    QObject::connect(cm, &CurrencyManager::CurrentChanged, [&] { ++currentChanges; });
    cm->SetPosition(2);  // position -> current
    EXPECT_EQ(cm->Current(), people.owned[2]);
    EXPECT_TRUE(cm->SetCurrent(people.owned[1]));  // current -> position
    EXPECT_EQ(cm->Position(), 1);
    cm->SetPosition(99);
    EXPECT_EQ(cm->Position(), 2) << "clamped into the list";
    EXPECT_EQ(currentChanges, 3);
    Person stranger("Eve");
    EXPECT_FALSE(cm->SetCurrent(&stranger));
    EXPECT_EQ(cm->Position(), 2);

    // A binding source over the member follows the member's list when it is replaced.
    BindingSource source;
    ASSERT_TRUE(source.SetDataSource(&holder, "People"));
    Field field;
    DataBindings::Add(&field, "text", &source, "Name", false, DataSourceUpdateMode::OnPropertyChanged);
    EXPECT_EQ(field.text(), "Ann");
    field.setText("Ada");  // control -> current item
    EXPECT_EQ(people.owned[0]->Name(), "Ada");
    People others({"Xia", "Yul"});
    holder.SetPeople(&others.list);
    EXPECT_EQ(source.List(), &others.list);
    EXPECT_EQ(field.text(), "Xia");
    EXPECT_EQ(cm->List(), &others.list) << "the context's manager follows the member too";
}

TEST(ListBinding, PlainObjectItemsReportTheirNotifySignals) {
    ObjectListModel list;
    Tag a, b;
    list.Reset({&a, &b});
    CurrencyManager cm;
    ASSERT_TRUE(cm.SetList(&list));
    QStringList events;
    int currentItem = 0;
    QObject::connect(&cm, &CurrencyManager::ListChanged, [&](const ListChangedEventArgs& e) { events << describe(e); });
    QObject::connect(&cm, &CurrencyManager::CurrentItemChanged, [&] { ++currentItem; });
    b.SetWeight(3);
    a.SetWeight(4);
    EXPECT_EQ(events, (QStringList{"ItemChanged 1 -1 Weight", "ItemChanged 0 -1 Weight"}));
    EXPECT_EQ(currentItem, 1) << "only a change of the current item counts as its change";
    EXPECT_EQ(list.ItemType(), &Tag::staticMetaObject);
}

TEST(ListBinding, BadSourcesAreRefusedAndChangeNothing) {
    karvolin::framework::ScopedTraceCapture trace;
    People people({"Ann"});
    Holder holder;
    holder.SetPeople(&people.list);
    BindingSource source;
    source.SetDataSource(&people.list);
    QStringListModel plain({"x", "y"});  // rows without item objects
    int changes = 0;
    QObject::connect(&source, &BindingSource::DataSourceChanged, [&] { ++changes; });

    source.SetDataSource(&plain);
    EXPECT_FALSE(source.SetDataSource(&holder, "Title")) << "a member that holds no list";
    EXPECT_FALSE(source.SetDataSource(&holder, "Missing"));
    EXPECT_EQ(source.List(), &people.list);
    EXPECT_EQ(source.DataSource(), &people.list);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(trace.Contains("no list source"));

    CurrencyManager cm;
    EXPECT_FALSE(cm.SetList(&plain));
    EXPECT_EQ(cm.List(), nullptr);
    QObject window;
    EXPECT_EQ(BindingContext::For(&window)->Manager(&holder, "Title"), nullptr);
    EXPECT_EQ(BindingContext::For(&window)->Manager(&plain), nullptr);

    // A plain object stays a single-object source.
    source.SetDataSource(&holder);
    EXPECT_FALSE(source.IsList());
    EXPECT_EQ(source.Current(), &holder);
    EXPECT_EQ(source.Position(), -1);
}

TEST(ListBinding, ASetterThatThrowsIsAFailedWriteNotAnEscapingError) {
    karvolin::framework::ScopedTraceCapture trace;
    Strict data;
    Field field;
    Binding* b = DataBindings::Add(&field, "text", &data, "Name", false, DataSourceUpdateMode::OnPropertyChanged);
    QStringList failures;
    QObject::connect(b, &Binding::WriteFailed, [&](const QString& why) { failures << why; });
    EXPECT_NO_THROW(field.setText(QString()));  // the change signal carries the edit
    EXPECT_EQ(data.Name(), "kept");
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("a name is required")) << failures[0].toStdString();
    field.setText("new");
    EXPECT_EQ(data.Name(), "new") << "the binding goes on working";
}

#include "list_binding_test.moc"
