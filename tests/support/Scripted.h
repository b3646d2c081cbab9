#pragma once

// Scripted stand-ins for the platform services, for tests.

#include "fonts/FontCatalogue.h"
#include "platform/CommonDialog.h"
#include "platform/Messages.h"
#include "platform/Volumes.h"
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

// Each dialog call runs the next scripted step for its action on a copy of
// the properties: the step plays the user, changes the copy and returns true
// (confirmed) or false (cancelled). The confirmed choice is read from the
// copy (FileNames, else FileName; Color; the font fields); the component
// itself sees nothing else of what the step changed.
class ScriptedDialogBackend : public CommonDialogBackend {
public:
    using Step = std::function<bool(CommonDialogProperties&)>;
    std::deque<Step> steps;
    std::vector<int> calls;  // 1 open, 2 save, 3 colour, 4 font, 5 printer set-up; in order
    std::vector<const CommonDialogProperties*> shownFor;  // the component of each call
    bool failNext = false;

    DialogResult<QStringList> openFile(const CommonDialogProperties& p) override
    {
        return run<QStringList>(1, p, [](const CommonDialogProperties& d) {
            return d.FileNames.isEmpty() && !d.FileName.isEmpty() ? QStringList{d.FileName} : d.FileNames;
        });
    }
    DialogResult<QString> saveFile(const CommonDialogProperties& p) override
    {
        return run<QString>(2, p, [](const CommonDialogProperties& d) { return d.FileName; });
    }
    DialogResult<qint32> chooseColor(const CommonDialogProperties& p) override
    {
        return run<qint32>(3, p, [](const CommonDialogProperties& d) { return d.Color; });
    }
    DialogResult<FontChoice> chooseFont(const CommonDialogProperties& p) override
    {
        return run<FontChoice>(4, p, [](const CommonDialogProperties& d) { return d.font(); });
    }
    PrinterSetupResult setupPrinter(const CommonDialogProperties& p) override
    {
        return run<std::monostate>(5, p, [](const CommonDialogProperties&) { return std::monostate(); });
    }
    // The printer set-up's button of our own, as the program installed it.
    QString followUpCaption;
    std::function<void()> followUp;
    void setPrinterSetupFollowUp(const QString& caption, std::function<void()> then) override
    {
        followUpCaption = caption;
        followUp = std::move(then);
    }

private:
    template <typename T>
    DialogResult<T> run(int action, const CommonDialogProperties& p,
                        const std::function<T(const CommonDialogProperties&)>& chosen)
    {
        calls.push_back(action);
        shownFor.push_back(&p);
        if (failNext) {
            failNext = false;
            return DialogFailure::NotShown;
        }
        if (steps.empty())
            return std::optional<T>();
        Step s = std::move(steps.front());
        steps.pop_front();
        CommonDialogProperties user = p;
        if (!s(user))
            return std::optional<T>();
        return std::optional<T>(chosen(user));
    }
};

// The volumes of the file selector, as listed; a directory no listed volume
// holds is on `root`.
class ScriptedVolumes : public VolumeProvider {
public:
    QList<Volume> listed{{QStringLiteral("/"), QString()}};
    QString root = QStringLiteral("/");

    QList<Volume> volumes() const override { return listed; }
    QString rootOf(const QString&) const override { return root; }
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
