/*
 * Keeps the printer in a state shared by all copies of a handle, so the one that get() makes on
 * first use serves them all, while one handed in is never deleted here.
 */
#include "platform/PrinterHandle.h"

#include <QPrinter>

struct PrinterHandle::State {
    std::function<QPrinter*()> make;
    std::unique_ptr<QPrinter> owned;
    QPrinter* printer = nullptr;
};

PrinterHandle::PrinterHandle(QPrinter* printer) : m_state(std::make_shared<State>())
{
    m_state->printer = printer;
}

PrinterHandle::PrinterHandle(std::function<QPrinter*()> make) : m_state(std::make_shared<State>())
{
    m_state->make = std::move(make);
}

QPrinter* PrinterHandle::get() const
{
    if (!m_state)
        return nullptr;
    if (!m_state->printer && m_state->make) {
        m_state->owned.reset(m_state->make());
        m_state->printer = m_state->owned.get();
        // Dropped even when it gave no printer, so a failed making is not tried again.
        m_state->make = nullptr;
    }
    return m_state->printer;
}

bool PrinterHandle::made() const { return m_state && m_state->printer; }
