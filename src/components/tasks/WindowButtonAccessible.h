#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;

namespace nuvolar::components {

class WindowButton;

// A window list button as assistive technology meets it: a push button
// named by the window's title; pressed and active while its window is the
// active one, animated while it flashes for attention, with a description
// that says which ("Active window", "Demands attention", "Minimized").
// Its actions are Press (a click) and ShowMenu (the window's menu).
class WindowButtonAccessible : public QAccessibleWidget {
public:
    static constexpr const char* kActive = "Active window";
    static constexpr const char* kAttention = "Demands attention";
    static constexpr const char* kMinimized = "Minimized";

    explicit WindowButtonAccessible(WindowButton* button);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    WindowButton* button() const;
};

// The accessible interfaces of the window list's own widgets, for
// QAccessible::installFactory: a WindowButton's, the list's own (a group
// of buttons), or null for any other.
QAccessibleInterface* windowListAccessible(const QString& className, QObject* object);

}  // namespace nuvolar::components
