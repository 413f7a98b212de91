// A stacking panel with one child control per item of a bound list, kept in
// the list's order. A control comes from CreateViewItem, or is a new
// ItemControlType filled by UpdateViewItem; its "Tag" property is the item.
#pragma once

#include <QPointer>

#include "foundation/framework/event.h"
#include "toolkit/controls/panels/page_stack_panel.h"

namespace karvolin::windows::forms {

class ListSourceFollower;

// The data item and the control that shows it.
struct ViewItemEventArgs {
    QObject* DataItem = nullptr;
    QWidget* ViewItem = nullptr;
};

class DataBoundItemPanel : public PageStackPanel {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ DataSource WRITE SetDataSource NOTIFY DataSourceChanged)
    Q_PROPERTY(QString DataMember READ DataMember WRITE SetDataMember NOTIFY DataMemberChanged)
public:
    explicit DataBoundItemPanel(QWidget* parent = nullptr);

    QObject* DataSource() const { return source_; }
    // A list source, an object whose DataMember holds one, or none; any
    // other value fails with std::invalid_argument and the old one stays.
    void SetDataSource(QObject* source);
    QString DataMember() const { return member_; }
    void SetDataMember(const QString& member);

    // Made with a (QWidget* parent = nullptr) Q_INVOKABLE constructor.
    const QMetaObject* ItemControlType = nullptr;
    framework::Event<DataBoundItemPanel*, ViewItemEventArgs&> CreateViewItem;
    framework::Event<DataBoundItemPanel*, ViewItemEventArgs&> UpdateViewItem;

signals:
    void DataSourceChanged();
    void DataMemberChanged();

private:
    void Connect(QObject* source, const QString& member);
    void Rebuild();
    void Insert(int first, int last);
    void RemoveRows(int first, int last);
    void Update(int first, int last);
    QWidget* MakeControl(QObject* item);

    QPointer<QObject> source_;
    QString member_;
    ListSourceFollower* follower_;
};

}  // namespace karvolin::windows::forms
