#pragma once

class QObject;

namespace nuvolar::components {

// Every control, menu item and form carries a help context: the number of
// its topic in the help file. It is kept as the dynamic property
// "helpContext" of the widget or QAction, so the F1 handling and the help
// coverage check can read it from any object without knowing its class.
// 0 means none; F1 then falls back to the enclosing form's context.
inline constexpr const char* kHelpContextProperty = "helpContext";

void setHelpContext(QObject* object, int context);
int helpContext(const QObject* object);

}  // namespace nuvolar::components
