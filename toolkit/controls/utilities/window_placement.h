// Where a window was and how it was shown, kept in the user's application
// settings and restored the next time; and the state tracking of a window
// that minimises or hides instead of closing (a tray-style main window).
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

#include "foundation/framework/event.h"
#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/application_settings.h"
#include "platform/widgets/forms/form.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::Form;
using ::pellumo::platform::FormWindowState;

class WindowSettings : public ::karvolin::windows::ApplicationSettingsBaseCommon {
    Q_OBJECT
public:
    explicit WindowSettings(const QString& settingsKey = {});
    // The shared instance (no settings key). Its members may be used from
    // several threads.
    static WindowSettings& Default();

    QRect Bounds() const { return Get<QRect>(QStringLiteral("Bounds")); }
    void SetBounds(const QRect& r) { SetValue(QStringLiteral("Bounds"), r); }
    FormWindowState WindowState() const;
    void SetWindowState(FormWindowState state);

    static QString StateName(FormWindowState state);
};

class FormSettingsAccessor {
public:
    FormSettingsAccessor() = default;
    FormSettingsAccessor(::pellumo::platform::Form* form, QString key) : Form(form), Key(std::move(key)) {}

    QPointer<::pellumo::platform::Form> Form;
    // Empty: the shared default settings.
    QString Key;

    // Made on first use and handed once to the settings manager, which
    // saves it when the application quits.
    WindowSettings& Settings();

    // Minimized: nothing is restored. Maximized: the form is maximised, its
    // bounds left alone. Normal: stored bounds that are not empty are
    // applied (moved onto the nearest screen when they meet none), then the
    // state. Failures go to the error sink.
    void Restore();
    // The form's current bounds (position and size) and state.
    void Store();
    // Restore on the form's Load, Store on its closing; a visible form is
    // restored at once.
    void Attach();

    // Bounds that meet no screen's available area, moved onto the nearest
    // one; other bounds unchanged.
    static QRect OntoScreen(const QRect& bounds);

private:
    WindowSettings* settings_ = nullptr;
    std::unique_ptr<WindowSettings> own_;
};

class FormStateTracker : public QObject {
    Q_OBJECT
public:
    FormStateTracker() = default;
    explicit FormStateTracker(Form* form) { SetForm(form); }
    ~FormStateTracker() override;

    FormWindowState LastState = FormWindowState::Normal;
    bool HideWhenMinimized = false;
    bool MinimizeOnClose = false;
    bool HideOnClose = false;
    std::function<bool()> CloseHides;
    // Active while the application shuts down: closing then closes.
    framework::ScopeFlag* ExitScope = nullptr;

    Form* GetForm() const { return form_.data(); }
    void SetForm(Form* form);

    framework::Event<FormStateTracker*> Minimized;
    std::unique_ptr<FormSettingsAccessor> Settings;

    // Shows the form, returns a minimised one to its last state, brings it
    // to the front and activates it.
    void RestoreWindow();
    void UseSettings(const QString& key, bool attach);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TrackState();
    void OnClosing(::pellumo::platform::FormClosingEventArgs* e);

    QPointer<Form> form_;
    QMetaObject::Connection closing_;
    bool wasMinimized_ = false;
};

}  // namespace karvolin::windows::forms
