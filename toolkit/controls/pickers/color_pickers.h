// Colour pickers: the palette (a title row of theme colours, five rows of
// their shades, a row of standard colours and a row that opens the colour
// dialog), its drop-down window, and the combo box that opens it.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/widgets/forms/form_types.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::DialogResult;

// The palette colours, indexed [column][row]: 10 columns by 7 rows.
class PaletteColors {
public:
    static const PaletteColors& Default();
    int Columns() const { return 10; }
    int Rows() const { return 7; }
    QColor At(int column, int row) const { return colors_[column][row]; }

private:
    PaletteColors();
    QColor colors_[10][7];
};

// How the pickers ask the user for any colour (QColorDialog unless replaced,
// e.g. by tests): the chosen colour, or none when cancelled.
using ColorDialogRunner = std::function<std::optional<QColor>(QWidget* owner, const QColor& initial)>;
ColorDialogRunner& ColorDialog();

class ColorPalettePicker : public QWidget {
    Q_OBJECT
public:
    explicit ColorPalettePicker(QWidget* parent = nullptr);

    QColor SelectedColor() const { return selected_; }
    void SetSelectedColor(const QColor& c);
    const PaletteColors& Palette() const { return PaletteColors::Default(); }
    int Columns() const { return Palette().Columns(); }
    int Rows() const { return Palette().Rows(); }
    // Asked for a colour on the more-colours row instead of the dialog.
    std::function<DialogResult(QColor& color)> MoreColorsRequested;

    struct Hit {
        int Column = -1;
        int Row = -1;
        bool MoreColors = false;
    };
    static Hit HitTest(const QPoint& point);
    // The hovered cell, (-1, -1) for none.
    QPoint HoveredCell() const { return hovered_; }
    bool MoreColorsHovered() const { return moreHovered_; }
    static QRect CellRectangle(int column, int row);

signals:
    void SelectedColorChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QColor selected_ = Qt::black;
    QPoint hovered_{-1, -1};
    bool moreHovered_ = false;
    QFont boldFont_;
};

// A frameless tool window holding a palette picker. It hides when it is
// deactivated, loses the focus or a colour is picked, except while its
// colour dialog is open (KeepOpen).
class ColorPaletteDropDown : public QWidget {
    Q_OBJECT
public:
    explicit ColorPaletteDropDown(QWidget* parent = nullptr);
    ColorPalettePicker* Picker() const { return picker_; }
    bool KeepOpen() const { return keepOpen_; }

    // location in parent's coordinates.
    void Show(QWidget* parent, const QPoint& location);
    // Hides and brings the parent's window to the front.
    void Hide();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogResult AskMoreColors(QColor& color);
    ColorPalettePicker* picker_;
    QPointer<QWidget> parent_;
    bool keepOpen_ = false;
};

// A drop-down list showing one colour; its drop-down is the palette.
class ColorPickerComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorPickerComboBox(QWidget* parent = nullptr);
    ~ColorPickerComboBox() override;

    QColor Color() const;
    void SetColor(const QColor& c);
    ColorPaletteDropDown* DropDown() const { return dropDown_; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void ColorChanged();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ColorPaletteDropDown* dropDown_;
};

}  // namespace karvolin::windows::forms
