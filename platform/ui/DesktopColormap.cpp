/*
 * Moves windows to their screen's default colormap as they are created on X. An application-wide
 * event filter waits for a window's surface to be created, then asks the X server for its
 * attributes and geometry and changes the colormap only where the visual matches. Without X no
 * filter is installed.
 */
#include "DesktopColormap.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace ui {

namespace {

const xcb_screen_t *screenOfRoot(xcb_connection_t *connection, xcb_window_t root)
{
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root)
            return it.data;
    return nullptr;
}

} // namespace

void DesktopColormap::install()
{
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    // The application owns the filter, and a filter on the application object sees the events of
    // its windows too.
    qGuiApp->installEventFilter(new DesktopColormap(qGuiApp));
}

void DesktopColormap::apply(QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // winId() would create a platform window where there is none, so the handle is tested first.
    if (!x11 || !window.handle())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    // A failed request gives a null reply; the change below needs both replies, and free() accepts
    // null.
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr);
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    // The screen's colormap fits only a window of the screen's visual; a translucent one keeps its own.
    if (attributes && geometry)
        if (const xcb_screen_t *screen = screenOfRoot(connection, geometry->root);
            screen && attributes->visual == screen->root_visual && attributes->colormap != screen->default_colormap) {
            const uint32_t colormap = screen->default_colormap;
            xcb_change_window_attributes(connection, id, XCB_CW_COLORMAP, &colormap);
        }
    std::free(attributes);
    std::free(geometry);
}

bool DesktopColormap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::PlatformSurface
        && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
        if (auto *window = qobject_cast<QWindow *>(watched))
            apply(*window);
    return QObject::eventFilter(watched, event);
}

} // namespace ui
