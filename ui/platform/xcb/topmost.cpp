// X11: whether a window is topmost is the window manager's to say. It answers a request to keep
// a window above the others by listing _NET_WM_STATE_ABOVE in the window's _NET_WM_STATE, which
// is read here from the X server. Without a window manager nothing answers, and a shown window
// is not topmost (one made topmost before its first show carries the state Qt wrote). On another
// Qt platform (offscreen, in the tests) and before the window exists on the X server, the flags
// that Qt's platform window was given, or will be created with, say it.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <xcb/xcb.h>

#include "ui/platform/window_stacking.h"

namespace platform {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Answer>
using Reply = std::unique_ptr<Answer, FreeReply>;

xcb_atom_t AtomNamed(xcb_connection_t* connection, std::string_view name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool StateListsAbove(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t state = AtomNamed(connection, "_NET_WM_STATE");
  const xcb_atom_t above = AtomNamed(connection, "_NET_WM_STATE_ABOVE");
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == above) return true;
  }
  return false;
}

}  // namespace

bool IsTopmost(const QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;  // none on another platform
  const QWindow* native = window.windowHandle();
  if (connection && native && native->handle()) {
    return StateListsAbove(connection, static_cast<xcb_window_t>(native->winId()));
  }
  const Qt::WindowFlags flags = native ? native->flags() : window.windowFlags();
  return flags.testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace platform
