/*
 * Reads the Caps, Num and Scroll Lock indicators from the X server through XKB, looked up by their
 * indicator names. Fields it cannot read keep their values, and the result is true when at least
 * one indicator was read.
 */
#include "app/XkbLocks.h"

#include <QGuiApplication>

#ifdef TOLVANE_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace tolvane::gui {

bool ReadXkbLockStates(CLockStates& states) {
#ifdef TOLVANE_HAVE_XKB
    // Without a GUI application on the X11 platform there is no display, and false is returned.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return false;
    // The indicators by their standard names; atoms are looked up once per name.
    struct Named {
        const char* name;
        bool CLockStates::*state;
    };
    static const Named kNames[] = {{"Caps Lock", &CLockStates::m_bCaps},
                                   {"Num Lock", &CLockStates::m_bNum},
                                   {"Scroll Lock", &CLockStates::m_bScroll}};
    static Display* atomsFor = nullptr;
    static Atom atoms[3] = {};
    // The atoms are cached per display and looked up again only when the display pointer changes.
    if (atomsFor != display) {
        for (int i = 0; i < 3; ++i)
            atoms[i] = XInternAtom(display, kNames[i].name, False);
        atomsFor = display;
    }
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        Bool on = False;
        if (atoms[i] != 0 &&
            XkbGetNamedIndicator(display, atoms[i], nullptr, &on, nullptr, nullptr)) {
            // The member pointer picks the matching field, so table order decides which state each
            // atom sets.
            states.*kNames[i].state = on != False;
            any = true;
        }
    }
    return any;
#else
    (void)states;
    return false;
#endif
}

} // namespace tolvane::gui
