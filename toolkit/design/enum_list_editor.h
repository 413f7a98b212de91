#pragma once
// Picks a value of an enumeration from a drop-down list under a control: a
// borderless list of every value, 18 pixels an item and as tall as all of
// them, on a Popup. Up and Down move the selection; Enter or a click commits
// and closes; Escape restores the starting value and closes.
#include <QMetaEnum>
#include <QObject>
#include <QPointer>

#include "toolkit/controls/popups/popup.h"

class QListWidget;
class QListWidgetItem;

namespace karvolin::windows::forms {


class EnumListEditor : public QObject {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 18;

    EnumListEditor(QMetaEnum enumeration, int value, QObject* parent = nullptr);
    ~EnumListEditor() override;

    QListWidget* List() const { return list_; }
    Popup* DropDown() const { return popup_; }
    // The value now: the selected one, or the starting one after Escape.
    int Value() const { return value_; }
    bool Committed() const { return committed_; }

    // Opens the list below anchor.
    void Show(QWidget* anchor);
    // Shows the list and waits until it closes; returns Value().
    int Edit(QWidget* anchor);

signals:
    void ValueCommitted(int value);
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Commit();
    void Restore();

    QMetaEnum enum_;
    int start_;
    int value_;
    bool committed_ = false;
    QListWidget* list_;
    QPointer<Popup> popup_;
};

}  // namespace karvolin::windows::forms
