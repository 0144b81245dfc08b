#include "desktop/ProcessWindow.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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

struct Box {
    int x, y, width, height;
};

// The first four 32-bit values of a property (the work area of desktop 0,
// the frame's extents), or nothing.
std::optional<std::array<uint32_t, 4>> fourValues(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply =
        own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16)
        return std::nullopt;
    std::array<uint32_t, 4> values{};
    std::memcpy(values.data(), xcb_get_property_value(reply.get()), sizeof values);
    return values;
}

// One side of a box moved (and shrunk) into the range [start, start + room).
void fitSpan(int &pos, int &length, int start, int room)
{
    length = std::min(length, room);
    pos = std::max(start, std::min(pos, start + room - length));
}

// Moves a window, frame and all, fully into the work area when it is not.
bool fitOnScreen(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, const xcb_screen_t &screen,
                 const std::array<uint32_t, 4> &frame, bool managed)
{
    const auto geometry = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto origin = own(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin)
        return false;
    Box area{0, 0, screen.width_in_pixels, screen.height_in_pixels};
    if (const auto work = fourValues(c, root, atom(c, "_NET_WORKAREA")))
        area = {int((*work)[0]), int((*work)[1]), int((*work)[2]), int((*work)[3])};
    Box outer{origin->dst_x - int(frame[0]), origin->dst_y - int(frame[2]),
              geometry->width + int(frame[0] + frame[1]), geometry->height + int(frame[2] + frame[3])};
    const Box before = outer;
    fitSpan(outer.x, outer.width, area.x, area.width);
    fitSpan(outer.y, outer.height, area.y, area.height);
    if (std::memcmp(&before, &outer, sizeof outer) == 0)
        return true;
    const int width = outer.width - int(frame[0] + frame[1]);
    const int height = outer.height - int(frame[2] + frame[3]);
    if (width <= 0 || height <= 0)
        return true; // no room to be had
    const xcb_atom_t moveResize = atom(c, "_NET_MOVERESIZE_WINDOW");
    if (moveResize != XCB_ATOM_NONE && managed) {
        // A window manager frames it: it places the frame (north-west
        // gravity: the position is the frame's), as a pager asks.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = moveResize;
        event.data.data32[0] = XCB_GRAVITY_NORTH_WEST | (0xF << 8) | (2 << 12);
        event.data.data32[1] = uint32_t(outer.x);
        event.data.data32[2] = uint32_t(outer.y);
        event.data.data32[3] = uint32_t(width);
        event.data.data32[4] = uint32_t(height);
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        return false;
    }
    const uint32_t values[] = {uint32_t(outer.x), uint32_t(outer.y), uint32_t(width), uint32_t(height)};
    xcb_configure_window(c, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    return false;
}

// A connection to the X server of DISPLAY, its default screen, and the
// atom that names a window's process.
struct XServer {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection{nullptr, &xcb_disconnect};
    const xcb_screen_t *screen = nullptr;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_connection_t *c() const { return connection.get(); }
    xcb_window_t root() const { return screen->root; }
};

// Nothing without a display, a process id or the atom.
std::optional<XServer> connectToDisplay(qint64 pid)
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display || pid <= 0)
        return std::nullopt;
    XServer server;
    int screenNumber = 0;
    server.connection.reset(xcb_connect(nullptr, &screenNumber));
    if (!server.c() || xcb_connection_has_error(server.c()))
        return std::nullopt;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(server.c()));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    server.screen = screens.data;
    server.pidAtom = atom(server.c(), "_NET_WM_PID");
    if (server.pidAtom == XCB_ATOM_NONE)
        return std::nullopt;
    return server;
}

bool hasWindowManager(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const auto reply =
        own(xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4;
}
} // namespace

bool raiseWindowOfProcess(qint64 pid, int waitMs)
{
    const std::optional<XServer> server = connectToDisplay(pid);
    if (!server)
        return false;
    xcb_connection_t *c = server->c();
    const xcb_window_t root = server->root();
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t activeAtom = atom(c, "_NET_ACTIVE_WINDOW");

    QElapsedTimer timer;
    timer.start();
    for (;;) {
        for (const xcb_window_t window : windowList(c, root, clientList)) {
            if (ownedBy(c, window, server->pidAtom, pid)) {
                raise(c, root, window, activeAtom);
                return true;
            }
        }
        if (timer.elapsed() >= waitMs || xcb_connection_has_error(c))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool fitWindowOfProcess(qint64 pid)
{
    const std::optional<XServer> server = connectToDisplay(pid);
    if (!server)
        return false;
    xcb_connection_t *c = server->c();
    const xcb_window_t root = server->root();
    // Under a window manager only a window it manages has its place (and
    // its frame) settled: before, it still moves the window as it likes.
    const bool managed = hasWindowManager(c, root);
    std::vector<xcb_window_t> windows;
    if (managed)
        windows = windowList(c, root, atom(c, "_NET_CLIENT_LIST"));
    else
        windows = windowList(c, root, XCB_ATOM_NONE);
    for (const xcb_window_t window : windows) {
        if (!ownedBy(c, window, server->pidAtom, pid))
            continue;
        std::array<uint32_t, 4> frame{}; // left, right, top, bottom
        if (managed) {
            const auto extents = fourValues(c, window, atom(c, "_NET_FRAME_EXTENTS"));
            if (!extents)
                return false; // not framed yet
            frame = *extents;
        }
        const bool fits = fitOnScreen(c, root, window, *server->screen, frame, managed);
        xcb_flush(c);
        return fits;
    }
    return false;
}
