/*
 * Runs a real bar on a fake platform and scripted prompts, so tests can drive it without a window
 * system's input. A test changes the pointer, an option or the free resources, or sends mouse
 * events, and then reads the bar's own controls and timers or the recorded `tops`. Construction
 * order matters: fonts first, then the fakes and the state, then the bar, and its initialization
 * last.
 */
#pragma once

#include "app/bar/Bar.h"
#include "components/controls/BarPanel.h"
#include "components/controls/ResourceGauge.h"
#include "components/look/ClassicFonts.h"
#include "components/controls/SegmentedMeter.h"
#include "config/ConfigState.h"
#include "fakes/FakePlatform.h"
#include "fakes/widgets/ScriptedPrompts.h"
#include "platform/linux/libraries/SodiumPasswordHashing.h"
#include "support/FindChild.h"
#include "support/QtTestApplication.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace nuvolar::app::testing {

// Makes the classic fonts resolvable before a bar is built.
struct WithClassicFonts {
    // This has to be a base class: bases are constructed before members, while the fixture's
    // constructor body runs only after `bar` has been built.
    WithClassicFonts() { components::installClassicFontSubstitutions(); }
};

// A bar on the fake platform's 640 x 480 screen, created as start-up
// creates it. `tops` records every top the bar moved to, one entry per
// move, as the window system would see them.
class BarFormFixture : public ::testing::Test, protected WithClassicFonts {
protected:
    BarFormFixture()
    {
        // Set before initialize(), so that any move made during initialization is recorded too.
        bar.setMoveFlush([this] { tops.push_back(bar.y()); });
        bar.initialize();
    }

    // The bar's own controls and timers, by their names.
    components::BarPanel* panel() const { return widget_testing::child<components::BarPanel>(bar, "panel"); }
    QToolButton* startButton() const { return widget_testing::child<QToolButton>(bar, "startButton"); }
    QLabel* clock() const { return widget_testing::child<QLabel>(bar, "clock"); }
    QLabel* reminderPanel() const { return widget_testing::child<QLabel>(bar, "reminderPanel"); }
    QLabel* titleLabel() const { return widget_testing::child<QLabel>(bar, "titleLabel"); }
    components::ResourceGauge* gauge() const { return widget_testing::child<components::ResourceGauge>(bar, "gauge"); }
    QToolButton* shutdownButton() const { return widget_testing::child<QToolButton>(bar, "shutdownButton"); }
    components::SegmentedMeter* progressMeter() const
    {
        return widget_testing::child<components::SegmentedMeter>(bar, "progressMeter");
    }
    QTimer* hideTimer() const { return widget_testing::child<QTimer>(bar, "hideTimer"); }
    QTimer* clockTimer() const { return widget_testing::child<QTimer>(bar, "clockTimer"); }

    // The x of 320 is the middle of the 640-pixel screen, so only the height varies between calls.
    void setPointerY(int y) { fake.desktop.setPointer({320, y}); }
    void setOption(config::Option option, bool on) { state.options.set(option, on); }
    void setFreeResources(int percent)
    {
        // Sets the System kind alone; the call names no other resource kind.
        fake.figures.setFreeResourcesPercent(platform::ResourceKind::System, percent);
    }

    // A mouse event delivered to `target` as the window system delivers it.
    static void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at = {2, 2})
    {
        // Qt's buttons() gives the state after the event: a pressed button counts as held, a
        // released one no longer does. A move is sent with nothing held, so it stands for hovering
        // and not for dragging.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                          ? Qt::MouseButtons{}
                                          : Qt::MouseButtons{button};
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers directly, without the event queue, so the target's handlers have run
        // when this returns and the event can live on the stack.
        QCoreApplication::sendEvent(target, &event);
    }
    static void click(QWidget* target, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and release both land on sendMouse's default point, {2, 2} in the target's own
        // coordinates.
        sendMouse(target, QEvent::MouseButtonPress, button);
        sendMouse(target, QEvent::MouseButtonRelease, button);
    }

    // Members are built in the order written: `state` needs `passwordHashing`, and `bar` needs
    // `fake`, `prompts` and `state`, so each must stay above its user.
    fakes::FakePlatform fake;
    fakes::ScriptedPrompts prompts;
    platform::SodiumPasswordHashing passwordHashing;
    config::ConfigState state{"/opt/nuvolar/nuvolar.hlp", passwordHashing};
    Bar bar{fake.platform, prompts, state, "Nuvolar 1.10"};
    // Filled by the hook set in the constructor, so it may already hold entries when a test
    // begins; clear it or compare from its current size to see only later moves.
    std::vector<int> tops;
};

}  // namespace nuvolar::app::testing
