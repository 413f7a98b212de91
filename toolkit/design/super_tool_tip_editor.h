#pragma once
// The super tool tip editor: a dialog over a copy of a tool tip (texts,
// images, visibility, separators and the three background colours, with a
// live preview), and the editor's rule for what the caller gets back.
//
//   info = SuperToolTipEditor::EditValue(owner, info);  // OK: the edited copy
#include <QCheckBox>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/widgets/forms/form.h"
#include "toolkit/controls/tooltips/super_tool_tip_info.h"

class QListWidget;
class QPushButton;
class QTextEdit;
class QLabel;

namespace karvolin::windows::forms {

class SuperToolTipProvider;

// Three-state check boxes for the visibility overrides: partly checked is
// unset, checked is on, unchecked is off.
Qt::CheckState CheckStateOf(std::optional<bool> value);
std::optional<bool> ValueOf(Qt::CheckState state);

// The background as the editor shows it: top to middle over the upper
// half, middle to bottom over the lower half, outlined in the border colour.
class SuperToolTipBackgroundPreview : public QWidget {
    Q_OBJECT
public:
    explicit SuperToolTipBackgroundPreview(QWidget* parent = nullptr);
    void SetInfo(std::shared_ptr<SuperToolTipInfo> info);
    QSize sizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::shared_ptr<SuperToolTipInfo> info_;
};

class SuperToolTipEditorForm : public ::pellumo::platform::Form {
    Q_OBJECT
public:
    // Edits info in place (the editor hands it a copy).
    explicit SuperToolTipEditorForm(std::shared_ptr<SuperToolTipInfo> info);
    ~SuperToolTipEditorForm() override;

    std::shared_ptr<SuperToolTipInfo> Info() const { return info_; }

    QTextEdit* HeaderEdit() const { return headerEdit_; }
    QTextEdit* BodyEdit() const { return bodyEdit_; }
    QTextEdit* FooterEdit() const { return footerEdit_; }
    QCheckBox* ShowHeaderBox() const { return showHeader_; }
    QCheckBox* ShowFooterBox() const { return showFooter_; }
    QCheckBox* HeaderSeparatorBox() const { return headerSeparator_; }
    QCheckBox* FooterSeparatorBox() const { return footerSeparator_; }
    QListWidget* PresetList() const { return presets_; }
    QPushButton* BodyImageButton() const { return bodyImage_; }
    QPushButton* PreviewButton() const { return previewButton_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* ClearButton() const { return clear_; }
    QPushButton* CancelButton() const { return cancel_; }
    SuperToolTipBackgroundPreview* Preview() const { return preview_; }
    SuperToolTipProvider* PreviewProvider() const { return provider_; }

    // The background colour buttons: 0 top, 1 middle, 2 bottom.
    void SetBackColor(int which, const QColor& color);
    QColor BackColor(int which) const;

private:
    QWidget* TextGroup(const QString& title, QTextEdit*& edit);
    void PickImage(bool body);
    void ClearImage(bool body);
    void Changed();
    void ShowColor(int which);

    std::shared_ptr<SuperToolTipInfo> info_;
    QTextEdit* headerEdit_ = nullptr;
    QTextEdit* bodyEdit_ = nullptr;
    QTextEdit* footerEdit_ = nullptr;
    QCheckBox* showHeader_ = nullptr;
    QCheckBox* showFooter_ = nullptr;
    QCheckBox* headerSeparator_ = nullptr;
    QCheckBox* footerSeparator_ = nullptr;
    QLabel* bodyImageLabel_ = nullptr;
    QLabel* footerImageLabel_ = nullptr;
    QPushButton* bodyImage_ = nullptr;
    QPushButton* colorButtons_[3] = {};
    QListWidget* presets_ = nullptr;
    SuperToolTipBackgroundPreview* preview_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* cancel_ = nullptr;
    SuperToolTipProvider* provider_ = nullptr;
    bool loading_ = false;
};

class SuperToolTipEditor {
public:
    // A copy with a style of its own, so that edits to the copy never reach
    // the original.
    static std::shared_ptr<SuperToolTipInfo> CopyOf(const std::shared_ptr<SuperToolTipInfo>& value);
    // Opens the editor on a copy of value: OK gives the edited copy, the
    // clear button (Ignore) no tool tip, anything else value itself.
    static std::shared_ptr<SuperToolTipInfo> EditValue(QWidget* owner, std::shared_ptr<SuperToolTipInfo> value);
};

}  // namespace karvolin::windows::forms
