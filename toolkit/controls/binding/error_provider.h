#pragma once
// Marks beside controls whose bound member is in error.
//
//   auto* errors = new ErrorProvider(form);
//   errors->SetContainerControl(form);
//   errors->SetDataSource(viewModelBindingSource);   // reads ErrorFor(member)
//   errors->SetError(someBox, "Needed");             // or set directly
//
// The data object's error texts (IDataErrorInfo or an invokable ErrorFor)
// are read for every control under the container bound to the data source,
// again at every property change of the data object and change of the
// source's current item. A mark shows its text as tool tip.
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace karvolin::windows::forms {

class ErrorMark;

class ErrorProvider : public QObject {
    Q_OBJECT
public:
    explicit ErrorProvider(QObject* parent = nullptr);
    ~ErrorProvider() override;

    QWidget* ContainerControl() const { return container_.data(); }
    void SetContainerControl(QWidget* container);
    // A BindingSource or a plain data object; none stops reading errors.
    QObject* DataSource() const { return dataSource_.data(); }
    void SetDataSource(QObject* source);

    void SetError(QWidget* control, const QString& text);
    QString GetError(QWidget* control) const;
    // The mark shown beside control, or none.
    QWidget* MarkOf(QWidget* control) const;
    // Space between a control and its mark.
    int Padding() const { return padding_; }
    void SetPadding(int p) { padding_ = p; }

    // Reads every bound control's error again.
    void UpdateBinding();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Rehook();
    void Place(QWidget* control);
    QObject* DataObject() const;

    QPointer<QWidget> container_;
    QPointer<QObject> dataSource_;
    QPointer<QObject> hooked_;
    QList<QMetaObject::Connection> connections_;
    QHash<QWidget*, QPointer<ErrorMark>> marks_;
    int padding_ = 2;
};

}  // namespace karvolin::windows::forms
