#pragma once

#include <cstdint>

namespace nuvolar::platform {

// The bar's window as the desktop's dock, in the terms of the EWMH
// ("Extended Window Manager Hints", freedesktop.org):
//   _NET_WM_WINDOW_TYPE_DOCK   a panel the window manager neither frames nor
//                              lists (written here: Qt 6.4 writes the type
//                              from the window flags when it creates the
//                              window and keeps it from then on);
//   _NET_WM_STATE_ABOVE, _STICKY, _SKIP_TASKBAR, _SKIP_PAGER
//                              above other windows, on every desktop, in no
//                              task bar or pager;
//   _NET_WM_DESKTOP 0xFFFFFFFF on all desktops.
// EWMH has a client set _NET_WM_STATE and _NET_WM_DESKTOP itself only while
// the window is withdrawn, so this must run after the native window exists
// and before it is first shown. Qt merges its own states into what it finds
// there when it maps the window. `window` is the QWidget's winId().
// Returns false when the program does not run on X11 (nothing is done).
bool prepareDockWindow(std::uintptr_t window);

// Reserves the bottom edge of the X screen for the dock at `left`, `top`,
// `width` (logical pixels, `scale` device pixels each), so that the window
// manager keeps other windows out of it (maximised ones end above it):
// EWMH _NET_WM_STRUT_PARTIAL (bottom, bottom_start_x, bottom_end_x) and,
// for older window managers, _NET_WM_STRUT. Struts count device pixels from
// the root window's edges. releaseBottomEdge() takes both back. Each does
// nothing (and returns false) without X.
bool reserveBottomEdge(std::uintptr_t window, int left, int top, int width, double scale);
bool releaseBottomEdge(std::uintptr_t window);

// Gives the dock the keyboard at the user's request (its keyboard route):
// the window manager is asked as a pager asks (EWMH _NET_ACTIVE_WINDOW,
// source 2, which raises and marks it active) and the X input focus is set
// at once besides, because window managers hand docks the keyboard
// reluctantly (openbox's check against focus stealing, when busy, refuses
// a request that carries no timestamp).
bool focusDockWindow(std::uintptr_t window);

// Sends what the program asked of the X server so far at once, so that each
// step of an animated slide reaches the screen as it is made rather than
// all of them together when the event loop next runs.
void flushWindowSystem();

}  // namespace nuvolar::platform
