#pragma once

// Scripted stand-ins for the platform services, for tests.

#include "platform/CommonDialog.h"
#include "platform/FontCatalogue.h"
#include "platform/Messages.h"
#include "platform/WaitIndicator.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

struct ShownMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

// Records every message and answers from a queue (Ok, or the first button, when empty).
class ScriptedMessages : public MessageService {
public:
    std::vector<ShownMessage> shown;
    std::deque<MsgAnswer> answers;

    MsgAnswer show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override
    {
        shown.push_back({text, title, buttons, icon});
        if (!answers.empty()) {
            MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    }
};

// Every face is available except those listed as missing; draws with a real family.
class FakeFontCatalogue : public FontCatalogue {
public:
    QSet<QString> missing;
    QString drawFamily = QStringLiteral("DejaVu Sans");

    bool isAvailable(const QString& face) const override { return !face.isEmpty() && !missing.contains(face); }
    QString familyFor(const QString&) const override { return drawFamily; }
    QStringList listed;
    QStringList faces() const override { return listed; }
};

// Each dialog call runs the next scripted step for its action, which may
// change the properties and returns true (confirmed) or false (cancelled).
class ScriptedDialogBackend : public CommonDialogBackend {
public:
    using Step = std::function<bool(CommonDialog&)>;
    std::deque<Step> steps;
    std::vector<int> calls;  // action codes, in order
    bool failNext = false;

    bool openFile(CommonDialog& d, bool& failed) override { return run(1, d, failed); }
    bool saveFile(CommonDialog& d, bool& failed) override { return run(2, d, failed); }
    bool chooseColor(CommonDialog& d, bool& failed) override { return run(3, d, failed); }
    bool chooseFont(CommonDialog& d, bool& failed) override { return run(4, d, failed); }
    bool setupPrinter(CommonDialog& d, bool& failed) override { return run(5, d, failed); }
    // The printer set-up's button of our own, as the program installed it.
    QString followUpCaption;
    std::function<void()> followUp;
    void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then) override
    {
        followUpCaption = caption;
        followUp = std::move(then);
    }

private:
    bool run(int action, CommonDialog& d, bool& failed)
    {
        calls.push_back(action);
        if (failNext) {
            failNext = false;
            failed = true;
            return false;
        }
        if (steps.empty())
            return false;
        Step s = std::move(steps.front());
        steps.pop_front();
        return s(d);
    }
};

// Records the waits and answers from `answer` (call number from 0, time
// waited); `messagesAtFinish` tells how many messages had been shown when the
// wait ended, so a test can check that it ended before its message.
class ScriptedWait : public WaitIndicator {
public:
    std::vector<int> waits;  // the times handed in
    std::vector<size_t> messagesAtFinish;
    const ScriptedMessages* messages = nullptr;
    std::function<bool(int call, int waitedMs)> answer = [](int, int) { return true; };

    bool waiting(int waitedMs) override
    {
        waits.push_back(waitedMs);
        return answer(int(waits.size()) - 1, waitedMs);
    }
    void finished() override { messagesAtFinish.push_back(messages ? messages->shown.size() : 0); }
};
