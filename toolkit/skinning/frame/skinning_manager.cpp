#include "toolkit/skinning/frame/skinning_manager.h"

#include <exception>

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

using ::karvolin::framework::ExceptionReporter;

SkinningManager::SkinningManager(QObject* parent) : QObject(parent) {}

SkinningManager::~SkinningManager() {
    if (frame_)
        frame_->ReleaseManager();
}

void SkinningManager::ApplyDefaultSkin(DefaultSkin skin) {
    if (skin == defaultSkin_)
        return;
    SetDefaultSkin(skin);
    if (frame_)
        frame_->Refresh();
}

void SkinningManager::SetDefaultSkin(DefaultSkin skin) {
    defaultSkin_ = skin;
    skin_.reset();
    failed_ = false;
}

std::shared_ptr<SkinBase> SkinningManager::CurrentSkin() {
    if (skin_ || failed_ || disposed_)
        return skin_;
    const int value = static_cast<int>(defaultSkin_);
    if (value < 0 || value > 3) {
        try {
            throw std::out_of_range("no built-in skin numbered " + std::to_string(value));
        } catch (...) {
            ReportFailure();
        }
        return nullptr;
    }
    SetSkin(std::make_shared<BuiltInSkin>(static_cast<Office2007Style>(value)));
    return skin_;
}

void SkinningManager::SetSkin(std::shared_ptr<SkinBase> skin) {
    skin_.reset();
    failed_ = false;
    if (!skin)
        return;
    try {
        skin->Load();
    } catch (...) {
        // A skin with half its parts never paints.
        ReportFailure();
        return;
    }
    skin_ = std::move(skin);
}

void SkinningManager::ReportFailure() {
    failed_ = true;
    ExceptionReporter::ReportCurrent();
}

void SkinningManager::SetParentForm(Form* form) {
    if (form == form_.data() || disposed_)
        return;
    if (form_)
        disconnect(formDisposed_);
    // The old form keeps its frame, and the skin it has, until it goes.
    if (frame_)
        frame_->ReleaseManager();
    frame_.clear();
    form_ = form;
    if (form == nullptr)
        return;
    frame_ = new SkinnedFormFrame(form, this);
    formDisposed_ = connect(form, &Form::Disposed, this, &SkinningManager::Dispose);
}

void SkinningManager::Dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    disconnect(formDisposed_);
    if (frame_)
        frame_->ReleaseManager();
    frame_.clear();
    form_.clear();
    skin_.reset();
    emit Disposed();
}

}  // namespace karvolin::windows::forms
