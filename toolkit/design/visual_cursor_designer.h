#pragma once
// The visual cursor designer: every setting of a visual cursor picture and
// of its cursor factory, with a preview rebuilt at each change (the Move
// cursor on grey or white). A press in the preview starts a real Copy drag
// of the text that shows the generated cursor.
#include <QWidget>
#include <map>
#include <memory>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/dragdrop/visual_cursor.h"

class QCheckBox;
class QDrag;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace karvolin::windows::forms {

class VisualCursorDesignerDialog;

// Shows the provider's current cursor picture over a grey or white ground.
class VisualCursorPreview : public QWidget {
    Q_OBJECT
public:
    explicit VisualCursorPreview(VisualCursorDesignerDialog* dialog);
    QColor Background() const;
    // Where the picture lies (centred).
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    VisualCursorDesignerDialog* dialog_;
};

class VisualCursorDesignerDialog : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    // Starts from the dialog's own defaults.
    VisualCursorDesignerDialog();
    // Starts from copies of a provider's picture and factory.
    VisualCursorDesignerDialog(const VisualCursorBitmap& visual, const BitmapCursorFactory& factory);

    // The picture and factory as edited; read them after OK.
    const VisualCursorBitmap& Visual() const { return *provider_.VisualCursor; }
    const BitmapCursorFactory& Factory() const { return provider_.CursorFactory; }
    VisualCursorProvider& Provider() { return provider_; }
    // The picture the preview shows (the Move cursor's).
    QImage PreviewPicture() const { return provider_.CursorFactory.CursorBitmap; }
    VisualCursorPreview* Preview() const { return preview_; }
    bool WhiteBackground() const;
    // The hot spot of the preview's picture on the screen.
    QPoint HotSpotOnScreen() const;
    // Starts the drag as a press in the preview does (blocks until it ends).
    void StartDrag(const QPoint& pressInPreview);

    // The dialog's defaults, and the sample text used when a picture has none.
    static VisualCursorBitmap DefaultVisual();
    static QString SampleText();

    // The editing widgets, by property name (for the gallery and tests).
    QWidget* Editor(const QString& name) const;

signals:
    void PreviewRebuilt();
    // The drag is made and about to run.
    void DragStarting(QDrag* drag);

private:
    void Build();
    void Load();
    void Apply();
    void Rebuild();
    QSpinBox* Spin(const QString& name, int min, int max);
    QCheckBox* Check(const QString& name, const QString& text);
    QComboBox* Combo(const QString& name, const QStringList& items);
    QPushButton* ColorButton(const QString& name, const QString& text, QColor* target);

    VisualCursorProvider provider_;
    VisualCursorPreview* preview_ = nullptr;
    QFont font_;
    QColor foreColor_, shadowColor_, textBack_, textBorder_, imageBack_, imageBorder_;
    std::map<QString, QWidget*> editors_;
    bool loading_ = false;
};

}  // namespace karvolin::windows::forms
