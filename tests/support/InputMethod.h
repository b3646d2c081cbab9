#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

// What an input method sends a box: a pre-edit being composed, then the text it commits.
inline void Compose(QWidget* w, const QString& preedit)
{
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(w, &e);
}

inline void CommitText(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(w, &e);
}
