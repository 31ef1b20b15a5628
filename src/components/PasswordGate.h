#pragma once

namespace nuvolar::components {

// The gate's answer to the last question it asked. It is kept until the
// caller forgets it: a refused action forgets the refusal once it has
// stopped, and the bar's commands that may ask forget any earlier answer
// before they begin.
enum class GateAnswer {
    None,     // nothing asked since the answer was last forgotten
    Asking,   // the password dialog is on show for a gate
    Refused,  // wrong password, Cancel, Escape, the dialog closed
    Granted,
};

// The master-password question that protected actions ask before they go
// on. The caller checks its own guard condition (which always includes that
// a master password is set) and then asks; the gate shows the password
// dialog and answers whether the action may go on.
class PasswordGate {
public:
    virtual ~PasswordGate() = default;
    virtual bool passes() = 0;
    virtual GateAnswer answer() const = 0;
    virtual void forget() = 0;
};

}  // namespace nuvolar::components
