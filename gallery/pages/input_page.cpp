// Input controls: the text boxes (Enter key, password, cue, numbers, paths,
// multi-line), the check boxes that drive a control or a flag, the combo
// boxes (images, image keys, a popup list), the up-down pickers and the
// browse buttons.
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "foundation/viewmodel/binding.h"
#include "gallery/gallery_page.h"
#include "toolkit/controls/input/browse_buttons.h"
#include "toolkit/controls/input/check_boxes.h"
#include "toolkit/controls/input/combo_boxes.h"
#include "toolkit/controls/input/text_boxes.h"
#include "toolkit/controls/input/up_down_pickers.h"

namespace karvolin::gallery {
namespace {

using namespace windows::forms;

// Each group of controls is built by its own method, which makes a group box, fills it with
// configured controls and returns it for the constructor to place in the grid. Groups do not talk
// to each other; inside a group, controls are linked by target pointers, signals or a property
// binding. The page stores no pointers to its controls, so their lifetime rests on Qt's
// parent-child ownership, with the page at the root. The flag boxes are the one case with separate
// state: a small QObject holds the number and signals its changes to the label that prints it.
QImage Swatch(const QColor& color) {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the area outside the rounded square must be cleared
    // first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(color.darker(150));
    p.setBrush(color);
    // The one-pixel pen is centred on an outline from 1.5 to 14.5, so it covers 1 to 15 and leaves
    // a clear pixel on each side of the 16-pixel image.
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return img;
}

// The flags that the three value check boxes stand for.
class Options : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Flags READ Flags WRITE SetFlags NOTIFY FlagsChanged)
public:
    int Flags() const { return flags_; }
    // Writing the value already held stays silent, so a listener that writes back what it was just
    // told does not start an endless round of signals. The new value is stored before the signal
    // goes out, because listeners read it back through Flags().
    void SetFlags(int v) {
        if (v != flags_) {
            flags_ = v;
            emit FlagsChanged();
        }
    }
signals:
    // The signal carries no value. Its body comes from moc, and as the class is defined in a .cpp
    // file, the generated input_page.moc has to be included at the end.
    void FlagsChanged();

private:
    // 5 is 4 + 1: flags 1 and 4 start set and flag 2 starts clear.
    int flags_ = 5;
};

class InputPage : public QWidget {
public:
    InputPage() {
        auto* root = new QGridLayout(this);
        root->addWidget(TextBoxes(), 0, 0, 2, 1);
        root->addWidget(CheckBoxes(), 0, 1);
        root->addWidget(ComboBoxes(), 1, 1);
        root->addWidget(Pickers(), 2, 0);
        root->addWidget(Browse(), 2, 1);
        // Row 3 holds nothing and takes all spare height, so the groups stay together at the top.
        root->setRowStretch(3, 1);
    }

private:
    QGroupBox* TextBoxes() {
        auto* box = new QGroupBox(QStringLiteral("Text boxes"), this);
        auto* form = new QFormLayout(box);
        auto* enter = new EnterKeyTextBox(box);
        enter->SetHandleEnterKey(true);
        enter->setPlaceholderText(QStringLiteral("Enter moves on"));
        form->addRow(QStringLiteral("Enter key"), enter);
        auto* password = new PasswordTextBox(box);
        password->setText(QStringLiteral("secret"));
        auto* reveal = new QCheckBox(QStringLiteral("Show"), box);
        // The check box is handed to the password box, so no toggled signal is connected here.
        password->SetShowPasswordCheckBox(reveal);
        auto* passwordRow = new QHBoxLayout;
        passwordRow->addWidget(password);
        passwordRow->addWidget(reveal);
        form->addRow(QStringLiteral("Password"), passwordRow);
        auto* cue = new CueTextBox(box);
        cue->SetCueText(QStringLiteral("Search recipients"));
        form->addRow(QStringLiteral("Cue"), cue);
        auto* number = new NumericTextBox(box);
        number->SetAllowNegative(true);
        // The sample -12.5 has both a minus sign and a decimal point, so both options are on
        // before the text is set.
        number->SetAllowDecimal(true);
        number->setText(QStringLiteral("-12.5"));
        form->addRow(QStringLiteral("Number"), number);
        auto* path = new PathTextBox(box);
        // The path has 57 characters; 230 pixels leave about 4 for each, so it has to be shortened
        // to fit.
        path->setFixedWidth(230);
        path->SetAutoEllipsis(EllipsisFormat::Path | EllipsisFormat::Middle);
        path->SetText(QStringLiteral("/home/user/documents/campaigns/2026/spring/newsletter.pml"));
        form->addRow(QStringLiteral("Path"), path);
        auto* multi = new MultilineTextBox(box);
        multi->setPlainText(QStringLiteral("Several lines\nof text"));
        multi->setFixedHeight(60);
        form->addRow(QStringLiteral("Multi-line"), multi);
        return box;
    }

    QGroupBox* CheckBoxes() {
        auto* box = new QGroupBox(QStringLiteral("Check boxes"), this);
        auto* column = new QVBoxLayout(box);
        auto* target = new QLineEdit(QStringLiteral("enabled by the box above"), box);
        auto* controlling = new ControllingCheckBox(QStringLiteral("Enable the field"), box);
        controlling->SetTargetControl(target);
        // The field is attached before the box is checked, so this change of state already has a
        // target.
        controlling->setChecked(true);
        column->addWidget(controlling);
        column->addWidget(target);
        auto* options = new Options;
        // Options declares no constructor that takes a parent, so it is parented afterwards. The
        // box then deletes it, which keeps it alive as long as the controls that use it.
        options->setParent(box);
        auto* value = new QLabel(box);
        const auto show = [value, options] { value->setText(QStringLiteral("Flags = %1").arg(options->Flags())); };
        QObject::connect(options, &Options::FlagsChanged, value, show);
        // No signal is sent for the starting value, so the label is filled once by hand and reads
        // "Flags = 5".
        show();
        auto* row = new QHBoxLayout;
        // Each number is a single bit, so three boxes can share one integer: from 5, adding flag 2
        // gives 7, and then removing flag 1 gives 6.
        for (int flag : {1, 2, 4}) {
            auto* check = new ValueCheckBox(QStringLiteral("Flag %1").arg(flag), box);
            // The flag is set before the binding is added, so the box knows its bit by the time a
            // value arrives. The binding finds the properties by name; renaming Flags in Options
            // without changing the string here would still compile.
            check->SetFlagValue(flag);
            windows::DataBindings::Add(check, QStringLiteral("Value"), options, QStringLiteral("Flags"), false,
                                       windows::DataSourceUpdateMode::OnPropertyChanged);
            row->addWidget(check);
        }
        row->addWidget(value);
        column->addLayout(row);
        return box;
    }

    QGroupBox* ComboBoxes() {
        auto* box = new QGroupBox(QStringLiteral("Combo boxes"), this);
        auto* form = new QFormLayout(box);
        auto* images = new ImageComboBox(box);
        const QList<QColor> colours = {QColor(200, 40, 40), QColor(40, 150, 60), QColor(40, 80, 200)};
        const QStringList names = {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
        // The two lists are read in parallel and must have equal lengths. The colour is stored as
        // the item's data, beside its text.
        for (int i = 0; i < colours.size(); ++i)
            images->addItem(names[i], colours[i]);
        // The selector expects a variant that holds a QColor, as stored by the loop above; from an
        // unrelated type, value<QColor>() gives an invalid colour.
        images->ImageSelector = [](const QVariant& item) { return Swatch(item.value<QColor>()); };
        form->addRow(QStringLiteral("Images"), images);
        auto* keys = new ImageKeyComboBox(box);
        keys->LoadImages({{QStringLiteral("sent"), Swatch(QColor(40, 150, 60))},
                          {QStringLiteral("failed"), Swatch(QColor(200, 40, 40))},
                          {QStringLiteral("queued"), Swatch(QColor(230, 180, 40))}});
        // Selecting by index has to wait until the images are loaded.
        keys->SetSelectedImageIndex(1);
        form->addRow(QStringLiteral("Image keys"), keys);
        auto* popup = new PopupComboBox(box);
        popup->setObjectName(QStringLiteral("popupCombo"));
        popup->addItem(QStringLiteral("Choose a server"));
        auto* list = new QListWidget;
        list->addItems({QStringLiteral("smtp.example.org"), QStringLiteral("relay.example.net"),
                        QStringLiteral("mx1.example.com"), QStringLiteral("localhost:2525")});
        list->resize(220, 90);
        // The combo has a single item, which serves as prompt and result: clicking
        // "localhost:2525" overwrites "Choose a server" at index 0, then closes the list. With the
        // combo as context object, the connection ends when the combo is destroyed.
        QObject::connect(list, &QListWidget::itemClicked, popup, [popup](QListWidgetItem* item) {
            popup->setItemText(0, item->text());
            popup->HideDropDown();
        });
        popup->SetDropDownControl(list);
        form->addRow(QStringLiteral("Popup list"), popup);
        auto* plain = new MenuSafeComboBox(box);
        plain->addItems({QStringLiteral("Plain text"), QStringLiteral("HTML")});
        form->addRow(QStringLiteral("Menu-safe"), plain);
        return box;
    }

    QGroupBox* Pickers() {
        auto* box = new QGroupBox(QStringLiteral("Pickers"), this);
        auto* form = new QFormLayout(box);
        auto* integer = new IntegerUpDown(box);
        integer->setRange(0, 500);
        integer->SetIntValue(25);
        form->addRow(QStringLiteral("Integer"), integer);
        auto* track = new NumericTrackBar(box);
        track->setRange(0, 100);
        auto* upDown = new QDoubleSpinBox(box);
        // Without decimals the spin box moves in whole numbers, like the track bar, and both use
        // the range 0 to 100.
        upDown->setDecimals(0);
        upDown->setRange(0, 100);
        track->SetUpDown(upDown);
        // The value is set after the two are linked and on the spin box alone; the track bar is
        // given none here.
        upDown->setValue(40);
        auto* trackRow = new QHBoxLayout;
        trackRow->addWidget(track);
        trackRow->addWidget(upDown);
        form->addRow(QStringLiteral("Track bar"), trackRow);
        auto* time = new TimeOfDayPicker(box);
        // The limits are in place before the time, and 9:30 lies between 8:00 and 20:00.
        time->SetMinTime(QTime(8, 0));
        time->SetMaxTime(QTime(20, 0));
        time->SetTime(QTime(9, 30));
        form->addRow(QStringLiteral("Time of day"), time);
        return box;
    }

    QGroupBox* Browse() {
        auto* box = new QGroupBox(QStringLiteral("Browse buttons"), this);
        auto* grid = new QGridLayout(box);
        auto* folder = new QLineEdit(box);
        folder->setPlaceholderText(QStringLiteral("a folder"));
        auto* folderButton = new FolderBrowseButton(box);
        folderButton->SetTargetControl(folder);
        auto* file = new QLineEdit(box);
        file->setPlaceholderText(QStringLiteral("a recipient list"));
        auto* fileButton = new OpenFileBrowseButton(box);
        fileButton->SetTargetControl(file);
        fileButton->Title = QStringLiteral("Open a recipient list");
        // Each filter pairs a display name with a list of patterns, so one entry can cover both
        // *.csv and *.txt.
        fileButton->Filters = {{QStringLiteral("Lists"), {QStringLiteral("*.csv"), QStringLiteral("*.txt")}},
                               {QStringLiteral("All files"), {QStringLiteral("*.*")}}};
        grid->addWidget(folder, 0, 0);
        grid->addWidget(folderButton, 0, 1);
        grid->addWidget(file, 1, 0);
        grid->addWidget(fileButton, 1, 1);
        return box;
    }
};

}  // namespace

// The page is created without a parent, so whoever calls the lambda has to take ownership of it.
GALLERY_PAGE("input", "Input controls", [] { return new InputPage; });

}  // namespace karvolin::gallery

#include "input_page.moc"
