#pragma once

#include <QString>

#include <vector>

class QWidget;

// Every message box of the program goes through this, so tests can script
// the answer and check the text, title, buttons and icon.
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Exclamation, Information, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The title of boxes that name none of their own.
inline const QString kAppTitle = QStringLiteral("Qorv95");

class MessageService {
public:
    virtual ~MessageService() = default;
    // An empty title shows the application's title.
    virtual MsgAnswer show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) = 0;
};

// Modal QMessageBox over the active window.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    MsgAnswer show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;

private:
    QWidget* m_parent;
};

// Holds the boxes shown before there is a window to stand over (the start-up's),
// answering OK, until replay() shows them through the real service.
class HeldMessages : public MessageService {
public:
    MsgAnswer show(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) override;
    void replay(MessageService& to);

private:
    struct Held {
        QString text, title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    std::vector<Held> m_held;
};
