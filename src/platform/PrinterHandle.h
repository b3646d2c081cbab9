#pragma once

#include <functional>
#include <memory>

class QPrinter;

// The one printer of the run, made when it is first used: making a QPrinter
// loads the print system, which the window does not need to show. Copies
// share the printer. Tests hand in a printer of their own.
class PrinterHandle {
public:
    PrinterHandle() = default;
    PrinterHandle(QPrinter* printer);                         // borrowed; nullptr for none
    explicit PrinterHandle(std::function<QPrinter*()> make);  // owned once made

    QPrinter* get() const;
    operator QPrinter*() const { return get(); }
    // Whether the printer exists yet.
    bool made() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
