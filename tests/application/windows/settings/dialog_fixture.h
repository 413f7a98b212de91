// Shared set-up of the settings dialog tests: a settings file and a key
// folder of their own, a fixed machine DNS list, scripted message boxes
// and file dialogs, and a way to act in a nested modal dialog.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

#include "application/windows/settings/settings_dialog.h"
#include "platform/core/nameserver_source.h"
#include "tests/support/temp_dir.h"
#include "tests/testkit/scripted_services.h"

namespace settings_test {

using karvolin::pellumo::ClassSettings;
using karvolin::pellumo::SettingsFile;
using karvolin::pellumo::SmtpServer;
using ::pellumo::platform::DataProtection;
using ::pellumo::platform::DialogResult;
using ::pellumo::platform::Form;

inline const char* kMachineResolvConf = "nameserver 127.0.0.53\n";

class DialogTest : public ::testing::Test {
protected:
    DialogTest()
        : dns_(QByteArray(kMachineResolvConf)),
          path_(QString::fromStdString(dir_.file("MailSettings.xml"))),
          protection_(QString::fromStdString(dir_.file("keys")))
    {
    }

    QString Path() const { return path_; }
    const DataProtection& Protection() const { return protection_; }
    QByteArray FileBytes() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Save(const ClassSettings& s) const { ASSERT_TRUE(SettingsFile::Save(path_, s, protection_).Ok); }
    ClassSettings Load() const
    {
        auto r = SettingsFile::Load(path_, protection_);
        EXPECT_TRUE(r.Usable()) << r.Message.toStdString();
        return r.Settings ? *r.Settings : ClassSettings();
    }
    // A dialog on this test's file, shown without a modal loop.
    std::unique_ptr<karvolin::pellumo::SettingsDialog> Open() const
    {
        auto d = std::make_unique<karvolin::pellumo::SettingsDialog>(path_, protection_);
        d->Show();
        return d;
    }

    karvolin::testkit::ScopedScriptedMessages messages_;
    karvolin::testkit::ScopedScriptedDialogs files_;

private:
    pellumo::testing::TempDir dir_;
    ::pellumo::platform::ScopedNameserverFixture dns_;
    QString path_;
    DataProtection protection_;
};

// Runs `act` on the first modal dialog of type T once it is open, looking
// every few milliseconds a bounded number of times; *ran tells whether one
// was found.
template <class T>
void WhenModalOpen(std::function<void(T&)> act, bool* ran = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ran, tries] {
        T* found = nullptr;
        for (Form* f : Form::OpenForms())
            if (auto* d = dynamic_cast<T*>(f); d && d->Modal() && d->isVisible())
                found = d;
        if (found || ++*tries >= 1000) {
            timer->stop();
            timer->deleteLater();
        }
        if (found) {
            if (ran)
                *ran = true;
            act(*found);
        }
    });
    timer->start();
}

}  // namespace settings_test
