/*
 * Checks that a property setter stores a value and announces it by name only when it really
 * differs from the old one. The sample class passes its fields to SetProperty, which compares,
 * assigns and emits PropertyChanged; the tests collect the emitted names in a list. Delivery is
 * direct, so the list is up to date as soon as a setter returns.
 */
#include "foundation/framework/observable_object.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

#include <limits>

using karvolin::framework::ObservableObject;

namespace {

// Because a Q_OBJECT class is defined in a source file, the generated .moc has to be included at
// the end. Ratio is not declared as a Qt property, yet its changes are announced just the same.
class Sample : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY AnyPropertyChanged)
public:
    QString Text() const { return text_; }
    bool SetText(const QString& v) { return SetProperty("Text", text_, v); }
    bool SetRatio(double v) { return SetProperty("Ratio", ratio_, v); }

private:
    QString text_;
    // Starts at 0, so the first step, which writes 0.0, counts as no change.
    double ratio_ = 0;
};

}  // namespace

TEST(ObservableObject, SetterNotifiesOnlyOnRealChange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step {
        double value;
        bool changed;
    };
    // NaN equals NaN here, so a NaN written twice notifies once; 0 and -0 are one value.
    const Step steps[] = {{0.0, false}, {1.5, true}, {1.5, false}, {nan, true}, {nan, false},
                          {2.0, true},  {-0.0, true}, {0.0, false}};
    Sample s;
    QStringList names;
    QObject::connect(&s, &ObservableObject::PropertyChanged, [&](const QString& n) { names << n; });
    int expected = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(s.SetRatio(step.value), step.changed) << step.value;
        expected += step.changed ? 1 : 0;
        // Checked after every step, so a surplus or lost signal shows at the step that caused it.
        // The table ends at four notifications.
        EXPECT_EQ(names.size(), expected);
    }
    EXPECT_TRUE(names.filter(QStringLiteral("Ratio")).size() == names.size());
}

TEST(ObservableObject, TextSetterAndRaiseByName) {
    Sample s;
    QStringList spy;
    QObject::connect(&s, &ObservableObject::PropertyChanged, [&](const QString& n) { spy << n; });
    // A null string equals the initial text, so nothing is announced.
    EXPECT_FALSE(s.SetText(QString()));
    EXPECT_TRUE(s.SetText(QStringLiteral("a")));
    EXPECT_FALSE(s.SetText(QStringLiteral("a")));
    // The name is passed on without a check against the declared properties: "Other" is none of
    // them.
    s.RaisePropertyChanged(QStringLiteral("Other"));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy, (QStringList{"Text", "Other"}));
    // The shared signal serves as the notify signal of the meta property.
    const QMetaObject* mo = s.metaObject();
    QMetaProperty p = mo->property(mo->indexOfProperty("Text"));
    EXPECT_TRUE(p.hasNotifySignal());
}

#include "observable_object_test.moc"
