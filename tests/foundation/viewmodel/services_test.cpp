#include "foundation/viewmodel/dialog_services.h"
#include "foundation/viewmodel/message_service.h"
#include "foundation/viewmodel/timer_factory.h"
#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"

#include <gtest/gtest.h>

using namespace karvolin::windows;
using namespace karvolin::testkit;

TEST(Services, DialogShortcutsAnswerThePathOrEmptyAndRecordTheAsk) {
    EXPECT_TRUE(DialogServices::AskOpenFile(QStringLiteral("*.xml")).isEmpty()) << "no factory: cancelled";
    ScopedScriptedDialogs dialogs;
    dialogs.Service().QueueFiles({QStringLiteral("/tmp/a.pml")});
    dialogs.Service().QueueCancel();
    dialogs.Service().QueueFiles({QStringLiteral("/tmp/1"), QStringLiteral("/tmp/2")});
    EXPECT_EQ(DialogServices::AskSaveFile(QStringLiteral("Profiles|*.pml"), {}, QStringLiteral("pml")),
              QStringLiteral("/tmp/a.pml"));
    EXPECT_TRUE(DialogServices::AskOpenFile(QStringLiteral("Profiles|*.pml"), QStringLiteral("Open")).isEmpty());
    EXPECT_EQ(DialogServices::AskOpenFiles(QStringLiteral("All|*.*")), (QStringList{"/tmp/1", "/tmp/2"}));
    EXPECT_TRUE(DialogServices::AskFolder().isEmpty()) << "nothing queued: cancelled";

    const auto asked = dialogs.Service().Asked();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].Kind, DialogKind::SaveFile);
    EXPECT_EQ(asked[0].DefaultExt, QStringLiteral("pml"));
    EXPECT_EQ(asked[1].Title, QStringLiteral("Open"));
    EXPECT_TRUE(asked[2].Multiselect);
    EXPECT_EQ(asked[3].Kind, DialogKind::Folder);
}

TEST(Services, MessageQuestionsFollowTheScriptAndCautiousDefaults) {
    EXPECT_FALSE(MessageService::AskQuestion(QStringLiteral("no service?")));
    EXPECT_EQ(MessageService::AskQuestionOrCancel(QStringLiteral("no service?")), std::nullopt);
    ScopedScriptedMessages messages;
    messages.Service().QueueAnswer(MessageAnswer::Yes);
    messages.Service().QueueAnswer(MessageAnswer::Cancel);
    messages.Service().QueueAnswer(MessageAnswer::No);
    EXPECT_TRUE(MessageService::AskQuestion(QStringLiteral("Delete?"), QStringLiteral("Pellumo")));
    EXPECT_EQ(MessageService::AskQuestionOrCancel(QStringLiteral("Save?")), std::nullopt);
    EXPECT_EQ(MessageService::AskQuestionOrCancel(QStringLiteral("Save?")), std::optional<bool>(false));
    MessageService::Error(QStringLiteral("Cannot open"), QStringLiteral("Open"));
    ASSERT_EQ(messages.Service().OfKind(MessageKind::Error).size(), 1);
    EXPECT_EQ(messages.Service().OfKind(MessageKind::Error)[0].Caption, QStringLiteral("Open"));
    EXPECT_EQ(messages.Service().Asked().size(), 4);
}

TEST(Services, TimerFactoryGivesHandDrivenTimersInTests) {
    ScopedManualTimers timers;
    auto t = TimerFactory::UITimer();
    int ticks = 0;
    QObject::connect(t.get(), &ITimer::Tick, [&] { ++ticks; });
    ManualTimer* m = timers.Factory().At(0);
    ASSERT_EQ(m, t.get());
    EXPECT_FALSE(m->Fire()) << "a new timer is stopped";
    t->SetInterval(0);
    EXPECT_EQ(t->Interval(), 1);
    t->Start();
    EXPECT_TRUE(m->Fire());
    EXPECT_EQ(timers.Factory().FireAll(), 1);
    t->Stop();
    EXPECT_EQ(timers.Factory().FireAll(), 0);
    EXPECT_EQ(ticks, 2);
}
