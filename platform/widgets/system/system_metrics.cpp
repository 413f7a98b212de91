/*
 * Builds the caption fonts and answers two questions about the X11 desktop by asking the X server.
 * Both questions answer true on a platform other than xcb, and false when there is no connection
 * or the needed atom does not exist. Each call makes its round trips anew and frees the replies
 * itself, so the answer follows a manager that starts or stops later.
 */
#include "platform/widgets/system/system_metrics.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>

namespace pellumo::platform {

QFont SystemMetrics::CaptionFont() {
    QFont f = QApplication::font();
    f.setPixelSize(12);
    return f;
}

QFont SystemMetrics::SmallCaptionFont() {
    QFont f = QApplication::font();
    f.setPixelSize(11);
    return f;
}

namespace {
xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qApp == nullptr)
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const QByteArray& name) {
    // The argument 1 asks for an existing atom only: a name nobody has interned gives
    // XCB_ATOM_NONE instead of being created.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}
}  // namespace

bool WindowManagerPresent() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t* c = X11Connection();
    if (c == nullptr)
        return false;
    const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr)
        return false;
    // Asks for one 32-bit unit, the window id. An absent property still gives a reply, but of
    // length 0, so the 4 bytes are what tells presence.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool present = reply != nullptr && xcb_get_property_value_length(reply) >= 4;
    std::free(reply);
    return present;
}

bool WindowsCompose() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    xcb_connection_t* c = X11Connection();
    if (c == nullptr)
        return false;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.');
    // A dot counts only behind the last colon, since a host name may hold dots too: ":0.1" gives
    // screen 1, "host.lan:0" stays at 0. With DISPLAY unset both searches give -1 and the screen
    // stays 0.
    if (dot > display.lastIndexOf(':'))
        screen = std::atoi(display.constData() + dot + 1);
    const xcb_atom_t a = Atom(c, "_NET_WM_CM_S" + QByteArray::number(screen));
    if (a == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool composed = owner != nullptr && owner->owner != XCB_NONE;
    std::free(owner);
    return composed;
}

}  // namespace pellumo::platform
