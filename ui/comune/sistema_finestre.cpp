#include "comune/sistema_finestre.h"

#include <QGuiApplication>

#if defined(ALMANACCO_XCB) && QT_CONFIG(xcb)
#define CON_XCB 1
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace almanacco {

#ifdef CON_XCB
namespace {

// The window named by a WINDOW property of `finestra`, or none.
xcb_window_t finestra_della_proprieta(xcb_connection_t* c, xcb_window_t finestra, xcb_atom_t proprieta)
{
    xcb_generic_error_t* errore = nullptr;  // a window that is gone: no answer, and no error on the queue
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, finestra, proprieta, XCB_ATOM_WINDOW, 0, 1), &errore);
    std::free(errore);
    xcb_window_t esito = XCB_WINDOW_NONE;
    if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        esito = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return esito;
}

}  // namespace
#endif

bool gestore_di_finestre_presente()
{
#ifdef CON_XCB
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return true;
    // A window manager that follows the EWMH names, on the root window, a
    // window of its own that names itself with the same property.
    static const char nome[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nome - 1, nome), nullptr);
    const xcb_atom_t proprieta = atomo ? atomo->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atomo);
    if (proprieta == XCB_ATOM_NONE)
        return false;
    for (auto schermo = xcb_setup_roots_iterator(xcb_get_setup(c)); schermo.rem; xcb_screen_next(&schermo)) {
        const xcb_window_t controllo = finestra_della_proprieta(c, schermo.data->root, proprieta);
        if (controllo != XCB_WINDOW_NONE && finestra_della_proprieta(c, controllo, proprieta) == controllo)
            return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace almanacco
