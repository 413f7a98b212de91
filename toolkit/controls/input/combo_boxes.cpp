/*
 * Draws combo boxes with images beside their texts and lets one box open a popup instead of its
 * list. Both image boxes use the same two parts: a delegate that paints the list rows and a
 * function that paints the closed box, each fed with an image and a text looked up by row. The
 * popup box keeps the time its popup last closed and uses it to tell a closing click from an
 * opening one.
 */
#include "toolkit/controls/input/combo_boxes.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "foundation/framework/helpers.h"
#include "toolkit/controls/popups/popup.h"

namespace karvolin::windows::forms {

namespace {

// Background, focus frame, the image at the top-left and the text after it.
void DrawImageItem(QPainter* p, const QStyleOptionViewItem& option, const QImage& image, const QString& text) {
    const QWidget* widget = option.widget;
    // Without a widget there is no style, so the background and focus frame are left out and just
    // the image and text are drawn.
    QStyle* style = widget ? widget->style() : nullptr;
    if (style)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, p, widget);
    QRect r = option.rect;
    if (!image.isNull()) {
        p->drawImage(r.topLeft(), image);
        // Leaves a gap of two pixels: after an image 16 wide, the text starts 18 pixels from the
        // left edge.
        r.setLeft(r.left() + image.width() + 2);
    } else {
        r.setLeft(r.left() + 2);
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
    if (option.state.testFlag(QStyle::State_HasFocus) && style) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, widget);
    }
}

// Holds no images or texts of its own. It asks the source for the row at each paint and size
// query, so a selector assigned after construction is used as well.
class ImageItemDelegate : public QStyledItemDelegate {
public:
    using Source = std::function<std::pair<QImage, QString>(int row)>;
    ImageItemDelegate(Source source, QObject* parent) : QStyledItemDelegate(parent), source_(std::move(source)) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto [image, text] = source_(index.row());
        DrawImageItem(p, option, image, text);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const auto [image, text] = source_(index.row());
        // The image adds to the width but only raises the height: a base size of 80 x 18 with a 24
        // x 24 image gives 104 x 24.
        return s.expandedTo(QSize(s.width() + image.width(), image.height()));
    }

private:
    Source source_;
};

// The closed box: its frame and arrow, then the current item drawn like
// the list's items.
void PaintClosedBox(QComboBox* box, const QImage& image, const QString& text) {
    QStylePainter p(box);
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.currentText.clear();
    // Only the frame and arrow come from the style. Its label element is not drawn, as the text is
    // painted below, beside the image.
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    QStyleOptionViewItem item;
    item.initFrom(box);
    item.rect = field;
    item.widget = box;
    item.state &= ~QStyle::State_HasFocus;
    p.save();
    // Keeps a large image or a long text from running over the arrow and frame.
    p.setClipRect(field);
    if (!image.isNull())
        p.drawImage(QPoint(field.left(), field.top() + (field.height() - image.height()) / 2), image);
    p.setPen(box->palette().color(QPalette::Text));
    p.drawText(field.adjusted(image.isNull() ? 2 : image.width() + 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               text);
    p.restore();
}

}  // namespace

// ---- image combo box

ImageComboBox::ImageComboBox(QWidget* parent) : QComboBox(parent) {
    // The box is the delegate's parent and so owns it, which keeps the captured this valid while
    // the delegate is in use.
    setItemDelegate(new ImageItemDelegate([this](int row) { return std::make_pair(ImageOf(row), TextOf(row)); },
                                          this));
}

QVariant ImageComboBox::Item(int index) const {
    const QVariant data = itemData(index, Qt::UserRole);
    return data.isValid() ? data : QVariant(itemText(index));
}

QImage ImageComboBox::ImageOf(int index) const {
    // The range check comes before the selector call, so a box with no current item (index -1)
    // gives a null image.
    return ImageSelector && index >= 0 && index < count() ? ImageSelector(Item(index)) : QImage();
}

QString ImageComboBox::TextOf(int index) const {
    if (index < 0 || index >= count())
        return {};
    const QVariant item = Item(index);
    if (TextSelector)
        return TextSelector(item);
    if (!displayMember_.isEmpty()) {
        // An item that holds no QObject gives null here and falls through to the item text, as
        // does an object without a valid value for the member.
        if (auto* object = item.value<QObject*>()) {
            const QVariant v = framework::GetPropertyByName(object, displayMember_);
            if (v.isValid())
                return v.toString();
        }
    }
    return itemText(index);
}

void ImageComboBox::paintEvent(QPaintEvent*) { PaintClosedBox(this, ImageOf(currentIndex()), TextOf(currentIndex())); }

// ---- image key combo box

ImageKeyComboBox::ImageKeyComboBox(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ImageItemDelegate([this](int row) { return std::make_pair(ImageAt(row), itemText(row)); },
                                          this));
}

void ImageKeyComboBox::LoadImages(const ImageList& images) {
    images_ = images;
    clear();
    // This row shifts the others by one: the image at index i sits in row i + 1.
    AddItem({QString(), -1});
    for (int i = 0; i < images.size(); ++i)
        AddItem({images[i].Key, i});
}

void ImageKeyComboBox::AddItem(const ImageKeyItem& item) { addItem(item.Text, item.ImageIndex); }

ImageKeyItem ImageKeyComboBox::ItemAt(int index) const {
    if (index < 0 || index >= count())
        return {};
    const QVariant data = itemData(index);
    return {itemText(index), data.isValid() ? data.toInt() : -1};
}

int ImageKeyComboBox::SelectedImageIndex() const { return ItemAt(currentIndex()).ImageIndex; }

void ImageKeyComboBox::SetSelectedImageIndex(int index) {
    for (int i = 0; i < count(); ++i) {
        // Asking for -1 finds the first item without an image, which is row 0 after LoadImages. An
        // index that no item has clears the selection.
        if (ItemAt(i).ImageIndex == index) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

QImage ImageKeyComboBox::ImageAt(int index) const {
    const int image = ItemAt(index).ImageIndex;
    // AddItem takes an index unchecked, so one outside images_ is caught here and gives no image.
    return image >= 0 && image < images_.size() ? images_[image].Image : QImage();
}

void ImageKeyComboBox::paintEvent(QPaintEvent*) {
    PaintClosedBox(this, ImageAt(currentIndex()), currentText());
}

// ---- popup combo box

PopupComboBox::PopupComboBox(QWidget* parent, FrameClock clock)
    : QComboBox(parent), clock_(std::move(clock)), closedAt_(clock_()) {}

// The popup is created without this box as its parent, so it is deleted here. The pointer reads
// null if the popup has already gone.
PopupComboBox::~PopupComboBox() { delete popup_.data(); }

void PopupComboBox::SetDropDownControl(QWidget* control) {
    if (control == control_)
        return;
    delete popup_.data();
    control_ = control;
    if (!control)
        return;
    popup_ = new Popup(control);
    // Notes the time of each close, whatever caused it, for the test in ShowDropDown.
    connect(popup_, &Popup::Closed, this, [this] { closedAt_ = clock_(); });
}

void PopupComboBox::ShowDropDown() {
    if (!popup_)
        return;
    if (clock_() - closedAt_ > 500) {
        popup_->Show(this);
    } else {
        // Moves the closing time back so that the next call passes the test. Closed at 10000 and
        // clicked at 10200, the popup stays shut and closedAt_ becomes 9000; a click at 10300 then
        // sees 1300 and opens it.
        closedAt_ -= 1000;
        setFocus(Qt::OtherFocusReason);
    }
}

void PopupComboBox::HideDropDown() {
    if (popup_)
        popup_->hide();
}

}  // namespace karvolin::windows::forms
