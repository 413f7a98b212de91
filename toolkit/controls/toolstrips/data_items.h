// Items that take their entries from data: a drop-down button that selects
// one element of a list (or of an enumeration), a combo box of enumeration
// values, context menus that take their data from the control they open on
// or list the commands of a view model, and a button element drawn by four
// painters.
#pragma once

#include <QMetaEnum>
#include <QPointer>
#include <QVariant>
#include <functional>

#include "toolkit/controls/elements/button_elements.h"
#include "toolkit/controls/toolstrips/bindable_items.h"

namespace karvolin::windows {
class ComponentCommandManager;
}

namespace karvolin::windows::forms {

class SelectorDropDownButton : public BindableDropDownButton {
    Q_OBJECT
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit SelectorDropDownButton(const QString& text = {}, QObject* parent = nullptr);
    ~SelectorDropDownButton() override;

    QVariantList DataSource() const { return source_; }
    void SetDataSource(const QVariantList& source);
    QVariant SelectedItem() const { return selected_; }
    void SetSelectedItem(const QVariant& item);
    bool FormattingEnabled = false;
    // The text of an element while formatting is on.
    std::function<QString(const QVariant&)> Format;
    // The text of an element as the button and its entries show it.
    QString TextOf(const QVariant& element) const;
    bool Filled() const { return filled_; }
    QMenu* DropDown() const { return menu_; }
    // What opening the drop-down does: the first time it is filled.
    void OnOpening();

signals:
    void DataSourceChanged();
    void SelectedItemChanged();

protected:
    virtual void EnsureDataSource() {}

private:
    void Fill();
    QVariantList source_;
    QVariant selected_;
    bool filled_ = false;
    QMenu* menu_;
};

// Selects a value of an enumeration: its type set, or that of the bound
// property.
class EnumSelectorDropDownButton : public SelectorDropDownButton {
    Q_OBJECT
public:
    explicit EnumSelectorDropDownButton(const QString& text = {}, QObject* parent = nullptr);
    QMetaEnum EnumType() const { return enum_; }
    void SetEnumType(const QMetaEnum& type);
    void BeginInit() { initializing_ = true; }
    void EndInit();

protected:
    void EnsureDataSource() override;

private:
    QMetaEnum enum_;
    bool initializing_ = false;
};

// Values of an enumeration in a combo box; selectedItem is the value.
class EnumToolStripComboBox : public BindableToolStripComboBox {
    Q_OBJECT
public:
    explicit EnumToolStripComboBox(QObject* parent = nullptr);
    QMetaEnum EnumType() const { return enum_; }
    void SetEnumType(const QMetaEnum& type);
    void BeginInit() { initializing_ = true; }
    // Ends initialisation; without a type the bound property's is taken.
    void EndInit();

private:
    void FillValues();
    QMetaEnum enum_;
    bool initializing_ = false;
};

// The installed font families; selectedItem is the family name. The list is
// filled once, when the box is first shown or given a value.
class FontToolStripComboBox : public BindableToolStripComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit FontToolStripComboBox(QObject* parent = nullptr);
    bool Filled() const { return filled_; }
    void EnsureFilled();
    // An unknown family keeps the current one.
    void SetSelectedItem(const QVariant& family);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filled_ = false;
};

// Font sizes in points: the standard sizes to pick, or a size typed in.
// selectedItem is the size; text that is no size from 1 to 1638 is refused
// and the last size shown again.
class FontSizeToolStripComboBox : public BindableToolStripComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant selectedItem READ SelectedItem WRITE SetSelectedItem NOTIFY SelectedItemChanged)
public:
    explicit FontSizeToolStripComboBox(QObject* parent = nullptr);
    bool Filled() const { return filled_; }
    void EnsureFilled();
    QVariant SelectedItem() const { return size_; }
    void SetSelectedItem(const QVariant& size);
    // The size a text stands for; none when it is no valid size.
    static QVariant ParseSize(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CommitText();
    bool filled_ = false;
    QVariant size_;
};

// A context menu whose data context is taken from the control it opens on:
// the provider's answer, else the control's DataMember property, else the
// control itself.
class DataContextMenuStrip : public ContextMenuStrip {
    Q_OBJECT
public:
    explicit DataContextMenuStrip(QWidget* parent = nullptr);

    std::function<QObject*(QWidget*)> ContextProvider;
    QString DataMember;
    QObject* DataContext() const { return context_.data(); }
    void SetDataContext(QObject* context);
    QWidget* SourceControl() const { return source_.data(); }
    // Opens on the control's context-menu requests.
    void AttachTo(QWidget* control);
    // What opening on control does before the menu shows.
    void OpenedOn(QWidget* control);

signals:
    void DataContextChanged();

private:
    QPointer<QObject> context_;
    QPointer<QWidget> source_;
};

// One item per command of the data source's current object, its text the
// member's name without "Command", split into words.
class CommandContextMenuStrip : public DataContextMenuStrip {
    Q_OBJECT
public:
    explicit CommandContextMenuStrip(QWidget* parent = nullptr);

    QObject* DataSource() const { return dataSource_.data(); }
    // An object, or a BindingSource whose current object is followed.
    void SetDataSource(QObject* source);
    ComponentCommandManager* CommandManager() const { return commands_.data(); }
    void SetCommandManager(ComponentCommandManager* manager);
    // "CommandChangeSettings" -> "Change Settings".
    static QString CommandText(const QString& member);
    void Rebuild();

private:
    QObject* DataObject() const;
    QPointer<QObject> dataSource_;
    QPointer<ComponentCommandManager> commands_;
    QList<QMetaObject::Connection> sourceConnections_;
};

// A button element drawn by one painter per state.
class PainterButtonElement : public FallbackPainterButtonElement {
    Q_OBJECT
public:
    using FallbackPainterButtonElement::FallbackPainterButtonElement;
    PainterPtr NormalPainter, HotPainter, PressedPainter, DisabledPainter;

protected:
    PainterPtr GetStatePainter(ButtonElementState state) override;
};

}  // namespace karvolin::windows::forms
