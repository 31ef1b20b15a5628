#pragma once

namespace nuvolar::components {

// The master-password question that protected actions ask before they go
// on. The caller checks its own guard condition (which always includes that
// a master password is set) and then asks; the gate shows the password
// dialog and answers whether the action may go on.
class PasswordGate {
public:
    virtual ~PasswordGate() = default;
    virtual bool passes() = 0;
};

}  // namespace nuvolar::components
