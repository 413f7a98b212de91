// Life events, modal loop, owner and list of open forms of the form base.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/widgets/forms/form.h"

using namespace ::pellumo::platform;
using ::testing::ElementsAre;

namespace {

// A form that records its life events in order.
class RecordingForm : public Form {
public:
    explicit RecordingForm(QStringList* log) : log_(log) {
        connect(this, &Form::HandleCreated, this, [this] { log_->append("HandleCreated"); });
        connect(this, &Form::Load, this, [this] { log_->append("Load"); });
        connect(this, &Form::Shown, this, [this] { log_->append("Shown"); });
        connect(this, &Form::FormClosing, this, [this](FormClosingEventArgs* e) {
            log_->append("Closing");
            e->Cancel = refuseClose;
        });
        connect(this, &Form::FormClosed, this, [this] { log_->append("Closed"); });
        connect(this, &Form::HandleDestroyed, this, [this] { log_->append("HandleDestroyed"); });
        connect(this, &Form::Disposed, this, [this] { log_->append("Disposed"); });
    }
    bool refuseClose = false;

protected:
    void SetVisibleCore(bool value) override {
        if (value)
            log_->append("SetVisibleCore");
        Form::SetVisibleCore(value);
    }

private:
    QStringList* log_;
};

void Spin() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

TEST(FormLife, ModelessShowAndCloseRunInOrder) {
    QStringList log;
    RecordingForm form(&log);
    form.Show();
    EXPECT_THAT(log, ElementsAre("SetVisibleCore", "HandleCreated", "Load"));
    Spin();
    EXPECT_EQ(log.last(), "Shown");
    EXPECT_TRUE(Form::OpenForms().contains(&form));

    form.refuseClose = true;
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.IsDisposed());

    form.refuseClose = false;
    log.clear();
    EXPECT_TRUE(form.Close());
    EXPECT_THAT(log, ElementsAre("Closing", "Closed", "HandleDestroyed", "Disposed"));
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(Form::OpenForms().contains(&form));
    // Disposed is raised once, also when the object goes later.
    form.Dispose();
    EXPECT_EQ(log.count("Disposed"), 1);
}

TEST(FormLife, LoadAndShownOnlyOnce) {
    QStringList log;
    RecordingForm form(&log);
    form.Show();
    Spin();
    form.hide();
    form.Show();
    Spin();
    EXPECT_EQ(log.count("Load"), 1);
    EXPECT_EQ(log.count("Shown"), 1);
}

TEST(FormLife, CloseDuringLoadKeepsTheFormHidden) {
    QStringList log;
    RecordingForm form(&log);
    QObject::connect(&form, &Form::Load, &form, [&] { form.Close(); });
    form.Show();
    Spin();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.IsDisposed());
    EXPECT_FALSE(log.contains("Shown"));
}

TEST(FormModal, ResultEndsLoopWithoutDisposing) {
    struct Case {
        DialogResult set;
        DialogResult expected;
    };
    for (const Case& c : {Case{DialogResult::OK, DialogResult::OK}, Case{DialogResult::No, DialogResult::No},
                          Case{DialogResult::Ignore, DialogResult::Ignore}}) {
        QStringList log;
        RecordingForm form(&log);
        QObject::connect(&form, &Form::Shown, &form, [&] { form.SetDialogResult(c.set); });
        EXPECT_EQ(form.ShowDialog(), c.expected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.IsDisposed());
        EXPECT_FALSE(form.Modal());
        EXPECT_THAT(log, ElementsAre("SetVisibleCore", "HandleCreated", "Load", "Shown", "Closing", "Closed"));
    }
}

TEST(FormModal, RefusedCloseResetsResultAndKeepsLooping) {
    QStringList log;
    RecordingForm form(&log);
    form.refuseClose = true;
    int attempts = 0;
    QObject::connect(&form, &Form::FormClosing, &form, [&](FormClosingEventArgs* e) {
        if (++attempts == 2)
            e->Cancel = false;
    });
    QObject::connect(&form, &Form::Shown, &form, [&] {
        form.SetDialogResult(DialogResult::OK);
        QTimer::singleShot(0, &form, [&] {
            EXPECT_EQ(form.GetDialogResult(), DialogResult::None);
            EXPECT_TRUE(form.isVisible());
            form.SetDialogResult(DialogResult::Yes);
        });
    });
    EXPECT_EQ(form.ShowDialog(), DialogResult::Yes);
    EXPECT_EQ(attempts, 2);
}

TEST(FormModal, CloseButtonGivesCancelAndButtonsGiveTheirResult) {
    {
        Form form;
        QObject::connect(&form, &Form::Shown, &form, [&] { form.Close(); });
        EXPECT_EQ(form.ShowDialog(), DialogResult::Cancel);
    }
    {
        Form form;
        auto* edit = new QLineEdit(&form);
        auto* ok = new QPushButton("OK", &form);
        auto* cancel = new QPushButton("Cancel", &form);
        Form::SetButtonDialogResult(ok, DialogResult::OK);
        form.SetAcceptButton(ok);
        form.SetCancelButton(cancel);
        QObject::connect(&form, &Form::Shown, &form, [&] {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
        QObject::disconnect(&form, &Form::Shown, nullptr, nullptr);
        // Shown is raised once per form, so drive the second round by timer.
        QTimer::singleShot(0, &form, [&] { QTest::keyClick(edit, Qt::Key_Escape); });
        EXPECT_EQ(form.ShowDialog(), DialogResult::Cancel);
    }
}

TEST(FormModal, OwnerIsTransientParentNotQtParent) {
    Form owner;
    owner.Show();
    auto* child = new Form();
    QObject::connect(child, &Form::Shown, child, [&] {
        ASSERT_NE(child->windowHandle(), nullptr);
        EXPECT_EQ(child->windowHandle()->transientParent(), owner.windowHandle());
        EXPECT_EQ(child->parent(), nullptr);
        child->SetDialogResult(DialogResult::OK);
    });
    EXPECT_EQ(child->ShowDialog(&owner), DialogResult::OK);
    // The owner given for the modal show is not kept.
    EXPECT_EQ(child->Owner(), nullptr);
    delete child;
    // An owner that is the form itself counts as no owner.
    Form self;
    QObject::connect(&self, &Form::Shown, &self, [&] { self.SetDialogResult(DialogResult::OK); });
    EXPECT_EQ(self.ShowDialog(&self), DialogResult::OK);
    owner.Close();
}

TEST(FormRegistry, OpenFormsInCreationOrder) {
    auto* a = new Form();
    auto* b = new Form();
    b->Show();
    a->Show();
    QList<Form*> open = Form::OpenForms();
    EXPECT_LT(open.indexOf(b), open.indexOf(a));
    delete b;
    EXPECT_FALSE(Form::OpenForms().contains(b));
    EXPECT_TRUE(Form::OpenForms().contains(a));
    a->SetDeleteOnDispose(true);
    QPointer<Form> watch(a);
    a->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(FormKeys, ProcessCmdKeySeesKeysBeforeTheControl) {
    class KeyForm : public Form {
    public:
        int seen = 0;

    protected:
        bool ProcessCmdKey(QKeyEvent* e) override {
            if (e->key() == Qt::Key_F5) {
                ++seen;
                return true;
            }
            return false;
        }
    };
    KeyForm form;
    auto* edit = new QLineEdit(&form);
    form.Show();
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(form.seen, 1);
    EXPECT_EQ(edit->text(), "a");
    form.Close();
}
