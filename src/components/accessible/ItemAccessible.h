#pragma once

#include <QAccessibleInterface>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace nuvolar::components {

// One item that a control draws itself (a list's line, a notebook's tab),
// as a screen reader sees it: no object of its own and no children, the
// control as its parent, and the action interface of the item. The item
// says what it reads, where it stands, its role, state and actions.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(QWidget* owner, int index) : owner_(owner), index_(index) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

protected:
    QWidget* owner() const { return owner_; }
    int index() const { return index_; }
    // The item's place in screen coordinates, from its place in `widget`.
    static QRect onScreen(const QWidget& widget, const QRect& local);

private:
    QPointer<QWidget> owner_;
    int index_;
};

// The item interfaces of one control, made once per index and kept: Qt's
// cache and the screen reader hold on to them. They go with the holder
// (the control's own interface, which Qt drops with the control).
class ItemInterfaces {
public:
    ItemInterfaces() = default;
    ~ItemInterfaces();
    ItemInterfaces(const ItemInterfaces&) = delete;
    ItemInterfaces& operator=(const ItemInterfaces&) = delete;

    // The item at `index`, made by `make` the first time.
    QAccessibleInterface* at(int index, const std::function<QAccessibleInterface*(int)>& make);
    // Where `item` stands; -1 for none of these.
    int indexOf(const QAccessibleInterface* item) const;

private:
    std::vector<QAccessibleInterface*> items_;
};

}  // namespace nuvolar::components
