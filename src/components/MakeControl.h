#pragma once

#include <QString>
#include <QWidget>

#include <utility>

namespace nuvolar::components {

// A child control of `parent` with its object name: the name that tests
// and the help contexts find it by. The arguments come before the parent,
// as Qt's constructors take them.
template <typename Control, typename... Arguments>
Control* makeControl(QWidget* parent, const char* name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace nuvolar::components
