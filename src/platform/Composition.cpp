/*
 * Remembers the text still being composed in a box so that it can be committed on demand. An
 * application-wide event filter notes the latest pre-edit, and CommitComposition falls back on
 * that note after asking the input method. Without Follow, only the input method is asked.
 */
#include "platform/Composition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPointer>
#include <QWidget>

namespace Composition {
namespace {

// The last pre-edit a box was sent and the box: an empty pre-edit, or any
// commit, ends it.
class Follower : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::InputMethod) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->testAttribute(Qt::WA_InputMethodEnabled)) {
                const auto* e = static_cast<QInputMethodEvent*>(event);
                m_box = w;
                m_preedit = e->preeditString();
            }
        }
        return false;
    }

    void commitLeftOver()
    {
        if (!m_box || m_preedit.isEmpty())
            return;
        QInputMethodEvent commit;
        commit.setCommitString(m_preedit);
        QPointer<QWidget> box = m_box;
        // The commit passes through eventFilter too, which then notes its empty pre-edit, so a
        // second call sends nothing.
        m_preedit.clear();
        QCoreApplication::sendEvent(box, &commit);
    }

private:
    QPointer<QWidget> m_box;
    QString m_preedit;
};

Follower* follower = nullptr;

}  // namespace

void Follow()
{
    if (follower || !QCoreApplication::instance())
        return;
    follower = new Follower(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(follower);
}

void CommitComposition()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->commit();
    // Comes second: a commit the method has just delivered emptied m_preedit through the filter,
    // so the word isn't entered twice.
    if (follower)
        follower->commitLeftOver();
}

}  // namespace Composition
