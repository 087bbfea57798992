#pragma once
// Command numbers of the menus, the toolbar and the accelerator table. Every action of the
// main frame carries its number, and handlers are found by number, so windows added later
// (editor, explorer, viewer) answer the same commands the frame routes to them.
namespace tolvane::gui {

enum CommandId : int {
    // File
    ID_FILE_NEW_PROJECT = 32771,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_OPEN_PROJECT = 32772,
    ID_FILE_SAVE_PROJECT = 32773,
    ID_FILE_CLOSE_PROJECT = 32774,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_SAVE_ALL = 32775,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_PAGE_SETUP = 57606,
    ID_FILE_PROPERTIES = 32776,
    ID_FILE_MRU_FILE1 = 57616,
    ID_RECENT_WORKSPACE_FIRST = 33040,
    ID_RECENT_WORKSPACE_LAST = 33055,
    ID_APP_EXIT = 57665,
    // Edit
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_CLEAR = 57632,
    ID_EDIT_SELECT_ALL = 45034,
    ID_EDIT_CLEAR_ALL = 32794,
    ID_EDIT_FIND = 57636,
    ID_EDIT_REPLACE = 57641,
    ID_EDIT_GOTO_LINE = 32796,
    ID_EDIT_UPPERCASE = 45048,
    ID_EDIT_LOWERCASE = 45047,
    ID_EDIT_VIEW_WHITESPACE = 45039,
    ID_EDIT_COMMENT = 32797,
    ID_EDIT_UNCOMMENT = 32798,
    ID_BOOKMARK_TOGGLE = 45250,
    ID_BOOKMARK_NEXT = 45283,
    ID_BOOKMARK_PREV = 45316,
    ID_BOOKMARK_CLEAR_ALL = 45349,
    // View
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_WORKBOOK = 32791,
    ID_VIEW_FULLSCREEN = 32784,
    ID_VIEW_PROJECT_EXPLORER = 32793,
    ID_VIEW_PAGE_PREVIEW = 32990,
    ID_VIEW_ZOOM_IN = 32832,
    ID_VIEW_ZOOM_OUT = 32833,
    // Project
    ID_PROJECT_INSERT_FILES = 32799,
    ID_PROJECT_INSERT_FOLDER = 32809,
    ID_PROJECT_INSERT_MSVC = 32825,
    ID_PROJECT_EXPORT_IMAGES = 32835,
    ID_PROJECT_WRITE_DOCUMENTATION = 32800,
    ID_PROJECT_HTML_HELP = 32802,
    ID_PROJECT_REORGANISE_FILES = 32803,
    ID_PROJECT_SETTINGS = 32804,
    // Window
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_NEXT = 32779,
    ID_WINDOW_PREVIOUS = 32780,
    ID_WINDOW_CLOSE = 32781,
    ID_WINDOW_CLOSE_ALL = 32782,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_WINDOW_TILE_VERT = 57652,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_WINDOWS = 32783,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    // Help
    ID_HELP_CONTENTS = 57670,
    ID_HELP_INDEX = 57667,
    ID_HELP_SEARCH = 57666,
    ID_CONTEXT_HELP = 57669,
    ID_HELP_TIP_OF_DAY = 32785,
    ID_HELP_AUTHOR = 32787,
    ID_HELP_HOMEPAGE = 32788,
    ID_HELP_SUPPORT_PAGE = 32789,
    ID_HELP_FAQ = 32790,
    ID_HELP_TECH_SUPPORT = 32786,
    ID_APP_ABOUT = 57664,
    // The private message 0x96c: the active source view searches for the pending text.
    ID_FIND_PENDING_TEXT = 0x96c,
    // Project Explorer context menus
    ID_EXPLORER_OPEN = 32817,
    ID_EXPLORER_REMOVE = 32818,
    ID_EXPLORER_NEW_FOLDER = 32819,
    ID_EXPLORER_ADD_FILES = 32820,
    ID_EXPLORER_INSERT_LIVE_FOLDER = 32821,
    ID_EXPLORER_RENAME = 32822,
    ID_EXPLORER_INSERT_FILES = 32823,
    ID_EXPLORER_INSERT_FOLDER = 32824,
    ID_EXPLORER_REFRESH = 32826,
    ID_EXPLORER_PROPERTIES = 32828,
    ID_EXPLORER_GB_TO_BIG5 = 32829,
    ID_EXPLORER_BIG5_TO_GB = 32830,
};

// When a command may run.
enum class CommandRule {
    Always,    // enabled whenever nothing else says otherwise
    Project,   // only while a project is open
    NoHandler, // the item has no handler: always disabled
    Pending,   // handled by a window that another part of the program adds later
};

} // namespace tolvane::gui
