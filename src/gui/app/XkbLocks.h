#pragma once
// The keyboard's lock states as the X server keeps them (XKB indicators), for the CAP,
// NUM and SCRL panes on desktops without LED entries in /sys (most, and virtual machines).

namespace tolvane::gui {

struct CLockStates {
    bool m_bCaps = false;
    bool m_bNum = false;
    bool m_bScroll = false;
};

// False when the program does not run on an X server (or was built without Xlib): the
// caller then reads the lights elsewhere.
bool ReadXkbLockStates(CLockStates& states);

} // namespace tolvane::gui
