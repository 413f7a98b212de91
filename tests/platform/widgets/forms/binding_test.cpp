// Two-way bindings between control properties and a data source's members.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLineEdit>

#include "platform/widgets/forms/binding_source.h"

using namespace pellumo::platform;

namespace {

class Record : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject NOTIFY AnyChanged)
    Q_PROPERTY(int Count READ Count WRITE SetCount NOTIFY AnyChanged)
    Q_PROPERTY(bool Shown READ Shown WRITE SetShown NOTIFY AnyChanged)
public:
    QString Subject() const { return subject_; }
    void SetSubject(const QString& v) { Set("Subject", subject_, v); }
    int Count() const { return count_; }
    void SetCount(int v) { Set("Count", count_, v); }
    bool Shown() const { return shown_; }
    void SetShown(bool v) { Set("Shown", shown_, v); }
    int writes = 0;

signals:
    void PropertyChanged(const QString& name);
    void AnyChanged();

private:
    template <class T>
    void Set(const char* name, T& field, const T& v) {
        if (field == v)
            return;
        field = v;
        ++writes;
        emit PropertyChanged(name);
        emit AnyChanged();
    }
    QString subject_;
    int count_ = 0;
    bool shown_ = false;
};

}  // namespace

TEST(Binding, TypeFirstThenObjectAndBothDirections) {
    BindingSource source;
    source.BeginInit();
    source.SetDataSourceType(&Record::staticMetaObject);
    QLineEdit subject, count;
    QCheckBox shown;
    ControlBindings::Add(&subject, "Text", &source, "Subject");
    ControlBindings::Add(&count, "Text", &source, "Count");
    ControlBindings::Add(&shown, "Checked", &source, "Shown");
    source.EndInit();
    EXPECT_EQ(source.ItemType(), &Record::staticMetaObject);

    Record record;
    record.SetSubject("Hello");
    record.SetCount(7);
    source.SetDataSource(&record);
    EXPECT_EQ(subject.text(), "Hello");
    EXPECT_EQ(count.text(), "7");
    EXPECT_FALSE(shown.isChecked());

    subject.setText("Changed");
    count.setText("12");
    shown.setChecked(true);
    EXPECT_EQ(record.Subject(), "Changed");
    EXPECT_EQ(record.Count(), 12);
    EXPECT_TRUE(record.Shown());

    record.SetSubject("From the source");
    EXPECT_EQ(subject.text(), "From the source");
}

TEST(Binding, RemovedBindingNeitherReadsNorWritesAndComesBack) {
    BindingSource source;
    Record record;
    source.SetDataSource(&record);
    QLineEdit subject;
    Binding* b = ControlBindings::Add(&subject, "Text", &source, "Subject");
    EXPECT_EQ(ControlBindings::Find(&subject, "text"), b);
    ControlBindings::Remove(&subject, b);
    EXPECT_TRUE(ControlBindings::Of(&subject).isEmpty());
    subject.setText("ignored");
    record.SetSubject("not shown");
    EXPECT_EQ(record.Subject(), "not shown");
    EXPECT_EQ(subject.text(), "ignored");
    ControlBindings::Add(&subject, b);
    EXPECT_EQ(subject.text(), "not shown");
}

#include "binding_test.moc"
