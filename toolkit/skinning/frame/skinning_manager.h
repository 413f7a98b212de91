#pragma once
// Skins one form: owns the current skin and the frame made for the form.
#include <QObject>
#include <QPointer>

#include <memory>

#include "toolkit/skinning/frame/skinned_form_frame.h"
#include "toolkit/skinning/skins/skin.h"

namespace karvolin::windows::forms {

class SkinningManager : public QObject {
    Q_OBJECT
public:
    explicit SkinningManager(QObject* parent = nullptr);
    ~SkinningManager() override;

    DefaultSkin GetDefaultSkin() const { return defaultSkin_; }
    // Picks another built-in skin and repaints the frame with it.
    void ApplyDefaultSkin(DefaultSkin skin);
    // Forgets the current skin and stores the default, without repainting.
    void SetDefaultSkin(DefaultSkin skin);
    // The current skin, made from the default on first use; none when it
    // cannot be loaded (reported once).
    std::shared_ptr<SkinBase> CurrentSkin();
    // Makes the skin current and loads it.
    void SetSkin(std::shared_ptr<SkinBase> skin);

    Form* ParentForm() const { return form_.data(); }
    void SetParentForm(Form* form);
    SkinnedFormFrame* FormFrame() const { return frame_.data(); }

    bool IsDisposed() const { return disposed_; }
    // Lets go of the form and its frame; happens when the form is disposed.
    void Dispose();

signals:
    void Disposed();

private:
    void ReportFailure();

    DefaultSkin defaultSkin_ = DefaultSkin::Office2007Luna;
    std::shared_ptr<SkinBase> skin_;
    bool failed_ = false;
    bool disposed_ = false;
    QPointer<Form> form_;
    QPointer<SkinnedFormFrame> frame_;
    QMetaObject::Connection formDisposed_;
};

}  // namespace karvolin::windows::forms
