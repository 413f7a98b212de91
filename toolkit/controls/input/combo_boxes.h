// Combo boxes: images beside the items, image-list keys, a popup in place of
// the list, and the plain combo box that is safe inside menus.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QList>
#include <QPointer>
#include <functional>

#include "toolkit/controls/animation/frame_timers.h"
#include "toolkit/controls/popups/popup.h"

namespace karvolin::windows::forms {


// Qt's own drop-down lists nest inside open menus, so a plain combo box is
// already safe there; the class keeps the name callers use.
class MenuSafeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit MenuSafeComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
};

// Items drawn with an image from ImageSelector and a text from TextSelector,
// else the item's DisplayMember property, else its text. An item is its
// user data when it has any, else its text.
class ImageComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ImageComboBox(QWidget* parent = nullptr);
    std::function<QImage(const QVariant& item)> ImageSelector;
    std::function<QString(const QVariant& item)> TextSelector;
    QString DisplayMember() const { return displayMember_; }
    void SetDisplayMember(const QString& name) { displayMember_ = name; }

    QVariant Item(int index) const;
    QImage ImageOf(int index) const;
    QString TextOf(int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString displayMember_;
};

struct ImageListEntry {
    QString Key;
    QImage Image;
};
using ImageList = QList<ImageListEntry>;

// One item of an ImageKeyComboBox: its text and its image's index.
struct ImageKeyItem {
    QString Text;
    int ImageIndex = -1;
};

class ImageKeyComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ImageKeyComboBox(QWidget* parent = nullptr);
    // An empty item without image, then one item per image key.
    void LoadImages(const ImageList& images);
    const ImageList& Images() const { return images_; }
    void AddItem(const ImageKeyItem& item);
    ImageKeyItem ItemAt(int index) const;
    // -1 for none; setting selects the first item with that index.
    int SelectedImageIndex() const;
    void SetSelectedImageIndex(int index);
    QImage ImageAt(int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ImageList images_;
};

// Opens a Popup holding DropDownControl in place of the list. A popup that
// closed less than half a second ago is not reopened, so the click that
// closed it from the arrow does not open it again; the next one does.
class PopupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit PopupComboBox(QWidget* parent = nullptr, FrameClock clock = SteadyFrameClock());
    ~PopupComboBox() override;

    QWidget* DropDownControl() const { return control_.data(); }
    // Wraps control in a new popup (the previous popup is disposed).
    void SetDropDownControl(QWidget* control);
    Popup* DropDown() const { return popup_.data(); }

    void ShowDropDown();
    void HideDropDown();
    void showPopup() override { ShowDropDown(); }
    void hidePopup() override { HideDropDown(); }

private:
    FrameClock clock_;
    qint64 closedAt_;
    QPointer<QWidget> control_;
    QPointer<Popup> popup_;
};

}  // namespace karvolin::windows::forms
