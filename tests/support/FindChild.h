#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace nuvolar::widget_testing {

// A child of `parent` (at any depth) by its object name: how the tests
// reach the controls that a window keeps to itself. A missing one throws,
// so the test fails naming the control instead of crashing on a null
// pointer.
template <typename T>
T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::logic_error(std::string("no child named ") + name + " of the expected type");
    }
    return found;
}

}  // namespace nuvolar::widget_testing
