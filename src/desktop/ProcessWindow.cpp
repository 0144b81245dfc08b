#include "desktop/ProcessWindow.h"

#include <QElapsedTimer>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace {

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> XcbReply<T> own(T *reply) { return XcbReply<T>(reply, &std::free); }

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> windowList(xcb_connection_t *c, xcb_window_t root, xcb_atom_t clientList)
{
    std::vector<xcb_window_t> windows;
    // Windows a window manager manages sit inside its frames; it lists them.
    if (clientList != XCB_ATOM_NONE) {
        const auto reply =
            own(xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (reply && reply->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
            windows.assign(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
        }
    }
    // Without one, the top-level windows are the root's children.
    const auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (tree) {
        const xcb_window_t *ids = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), ids, ids + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

bool ownedBy(xcb_connection_t *c, xcb_window_t window, xcb_atom_t pidAtom, qint64 pid)
{
    const auto reply =
        own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4
           && *static_cast<const uint32_t *>(xcb_get_property_value(reply.get())) == uint32_t(pid);
}

void raise(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_atom_t activeAtom)
{
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (activeAtom != XCB_ATOM_NONE) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeAtom;
        event.data.data32[0] = 1; // request from an application
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
    }
    // A round trip before the connection closes: a request sent just
    // before the close was seen to be ignored by the window manager
    // (openbox), when the IDE had the keyboard, though the same bytes
    // followed by one answered request were honoured.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

bool raiseWindowOfProcess(qint64 pid, int waitMs)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display || pid <= 0)
        return false;
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, &screenNumber),
                                                                                  &xcb_disconnect);
    xcb_connection_t *c = connection.get();
    if (!c || xcb_connection_has_error(c))
        return false;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return false;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t activeAtom = atom(c, "_NET_ACTIVE_WINDOW");
    if (pidAtom == XCB_ATOM_NONE)
        return false;

    QElapsedTimer timer;
    timer.start();
    for (;;) {
        for (const xcb_window_t window : windowList(c, root, clientList)) {
            if (ownedBy(c, window, pidAtom, pid)) {
                raise(c, root, window, activeAtom);
                return true;
            }
        }
        if (timer.elapsed() >= waitMs || xcb_connection_has_error(c))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
