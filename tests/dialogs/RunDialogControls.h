#pragma once

#include "WidgetTestSupport.h"

#include <QComboBox>

namespace nuvolar::dialogs::testing {

// The Run dialog's command line box.
inline QComboBox* commandBox(const QObject& dialog) { return child<QComboBox>(dialog, "commandBox"); }

}  // namespace nuvolar::dialogs::testing
