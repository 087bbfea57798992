// The English phrase tables. The texts are the program's fixed wording; rows with a
// member page form continue their first sentence with a longer explanation.
#include "htmlgen/PhraseTables.h"

namespace tolvane {

namespace {

// Remarks: "<P> " + text + "\n", no closing tag.
const CPhraseWrap kRemarkWraps[] = {{"<P> ", "\n"}};
// Return values and parameters.
const CPhraseWrap kSentenceWraps[] = {{"<P>", "</P>  \n"}};
// Variable types: the class page writes most rows in lower-case tags; every member page
// row uses the upper-case ones. The CImageList row ends with one blank instead of two.
const CPhraseWrap kTypeWraps[] = {
    {"<p><font face=\"verdana,arial,helvetica\" size=\"2\">", "</font></p>  \n"},
    {"<P><font face=\"verdana,arial,helvetica\" size=\"2\">", "</font></P>  \n"},
    {"<p><font face=\"verdana,arial,helvetica\" size=\"2\">", "</font></p> \n"},
    {"<P><font face=\"verdana,arial,helvetica\" size=\"2\">", "</font></P> \n"},
};

// Aggregate initialization gives rows that end after the text no long text and wrap 0 for both
// forms, the only wrap this table has, so their output is the same on both pages. The first match
// wins: a constructor of class SetupDlg takes row 9, not row 12, and names SetupDlg as the current
// class. Each slot marker sits in its own string literal because a hex escape swallows every hex
// digit that follows it. Texts are copied unescaped, which is why row 30 writes &amp; and &lt;
// itself.
const CPhraseRow kRemarkRows[] = {
    // 1
    {PhraseRule::Prefix, "Get", PhraseSlot::None, "Returns the specified value."},
    // 2
    {PhraseRule::Prefix, "Hide", PhraseSlot::None,
     "Hides the objects by removing it from the display screen. "},
    // 3
    {PhraseRule::Prefix, "Draw", PhraseSlot::None, "Draws current object to the specify device."},
    // 4
    {PhraseRule::Prefix, "Play", PhraseSlot::None, "Call this function to play."},
    // 5
    {PhraseRule::Prefix, "Stop", PhraseSlot::None, "Call this function to stop"},
    // 6
    {PhraseRule::Prefix, "Show", PhraseSlot::None,
     "Call this function to show the specify object."},
    // 7
    {PhraseRule::Prefix, "Select", PhraseSlot::None,
     "Call this function to select the given item."},
    // 8
    {PhraseRule::Prefix, "Hit", PhraseSlot::None,
     "Determines if the mouse has been clicked on a component."},
    // 9
    {PhraseRule::Prefix, "Set", PhraseSlot::ClassName,
     "Sets a specify value to current class "
     "\x01"},
    // 10
    {PhraseRule::Prefix, "~", PhraseSlot::ClassName,
     "Destructor of class "
     "\x01"},
    // 11 L
    {PhraseRule::Prefix, "Serialize", PhraseSlot::None,
     "Reads or writes this object from or to an archive.",
     "Reads or writes this object from or to an archive. Override this function in every class "
     "whose objects are to be stored: call the base class version first, so that the inherited "
     "data is transferred, and then insert or extract the members your class adds with the "
     "archive's stream operators, asking IsStoring which way the data flows. A class whose objects "
     "are created while an archive is read must be registered for that: put the DECLARE_SERIAL "
     "macro into the class declaration, and the IMPLEMENT_SERIAL macro, naming the class, its base "
     "class and a schema number, into the implementation file."},
    // 12
    {PhraseRule::ClassName, nullptr, PhraseSlot::ClassName,
     "Constructs a "
     "\x01"
     " object."},
    // 13
    {PhraseRule::Prefix, "Read", PhraseSlot::None,
     "Call this function to read the specify data from an archive."},
    // 14
    {PhraseRule::Prefix, "Save", PhraseSlot::None,
     "Call this function to save the specify data to a file."},
    // 15
    {PhraseRule::Prefix, "Insert", PhraseSlot::None, "Inserts a child object at the given index.."},
    // 16
    {PhraseRule::Prefix, "Add", PhraseSlot::None, "Adds an object to the specify list."},
    // 17
    {PhraseRule::Prefix, "Remove", PhraseSlot::None,
     "Call this function to remove a specify value from the specify object."},
    // 18
    {PhraseRule::Prefix, "Clear", PhraseSlot::None, "Remove the specify data from the list."},
    // 19
    {PhraseRule::Prefix, "Update", PhraseSlot::None,
     "Call this member function to update the object."},
    // 20
    {PhraseRule::Prefix, "Find", PhraseSlot::None,
     "Searches the list sequentially to find the first CObject pointer matching the specified "
     "CObject pointer. "},
    // 21
    {PhraseRule::Prefix, "Init", PhraseSlot::MemberName,
     "Call "
     "\x01"
     " after creating a new object."},
    // 22 L
    {PhraseRule::Prefix, "On", PhraseSlot::None,
     "This member function is called by the framework to allow your application to handle a "
     "Windows message.",
     "This member function is called by the framework to allow your application to handle a "
     "Windows message. The parameters of the handler are taken apart from the message's wParam and "
     "lParam values, so each one already holds the flags, coordinates or handles that this "
     "particular message carries. They stay valid only while the call lasts; keep copies of "
     "whatever you need later. Call the base class handler when the default processing should also "
     "run."},
    // 23
    {PhraseRule::Prefix, "Write", PhraseSlot::None,
     "Writes a specified number of bytes to the archive. The archive does not format the bytes."},
    // 24
    {PhraseRule::Prefix, "Load", PhraseSlot::None,
     "Call this function to read a specified number of bytes from the archive."},
    // 25
    {PhraseRule::Prefix, "Is", PhraseSlot::None,
     "Determines if the given value is correct or exist."},
    // 26
    {PhraseRule::Prefix, "Create", PhraseSlot::ClassName,
     "You construct a "
     "\x01"
     " object in two steps. First call the constructor, then call Create, which creates the "
     "object."},
    // 27
    {PhraseRule::Prefix, "Destroy", PhraseSlot::None,
     "Call this function to destroy an existing object."},
    // 28
    {PhraseRule::Prefix, "Process", PhraseSlot::None,
     "Call the Process member function to translate a caught exception."},
    // 29 L
    {PhraseRule::Prefix, "Assert", PhraseSlot::None,
     "Assert performs a validity check on this object by checking its internal state.",
     "Assert performs a validity check on this object by checking its internal state. Override it "
     "in your own classes to test the members they add: call the base class version first, then "
     "check each member with the ASSERT macro, so that an object in a broken state stops the "
     "program close to the cause of the damage. The check exists for debug builds only; enclose "
     "both the declaration and the definition in #ifdef _DEBUG and #endif, so that a release build "
     "carries none of it. Keep the function free of side effects."},
    // 30 L
    {PhraseRule::Prefix, "Dump", PhraseSlot::None,
     "Dumps the contents of your object to a CDumpContext object.",
     "Dumps the contents of your object to a CDumpContext object. Override it in each class you "
     "derive: call the base class version first, and then write every data member your class adds "
     "to the dump context with the insertion operator, each preceded by a short label naming it. "
     "The text goes to the debugger's output window by default, which makes the function a "
     "convenient way to look into objects while the program runs.\nThe dump context behaves like "
     "an output stream and accepts numbers, strings and pointers.\nIts depth setting decides "
     "whether the objects held in a collection are dumped one by one.\nKeep the function const: a "
     "dump describes the object and must never change it.\nLike the validity check, Dump exists in "
     "debug builds only.\nEnclose its declaration and its definition in #ifdef _DEBUG and "
     "#endif.\nExample\nSee the example of the CObList class for the dump of a whole list of "
     "objects.\n// Dump the part of the base class first, then the members of this class.\nvoid "
     "CAge::Dump(CDumpContext&amp; dc) const\n{\n    CObject::Dump(dc);\n    dc &lt;&lt; \"Age = "
     "\" &lt;&lt; m_years;\n}."},
    // 31
    {PhraseRule::Prefix, "Enable", PhraseSlot::None,
     "Call this member function to enable or disable the specify object for this command."},
    // 32
    {PhraseRule::Prefix, "DoSave", PhraseSlot::None, "Saves the specify data to a file.."},
    // 33
    {PhraseRule::Prefix, "DoLoad", PhraseSlot::None, "Loads the specify data from a file."},
    // 34
    {PhraseRule::Prefix, "Reset", PhraseSlot::ClassName,
     "Called this function to empty a previously initialized "
     "\x01"
     " object."},
    // 35
    {PhraseRule::Prefix, "Unreg", PhraseSlot::None, "Unregistry a specify value."},
    // 36
    {PhraseRule::Prefix, "Regi", PhraseSlot::None, "Write a specify value to registry."},
    // 37 L
    {PhraseRule::Exact, "RecalcLayout", PhraseSlot::None,
     "Called by the framework when the standard control bars are toggled on or off or when the "
     "frame window is resized. ",
     "Called by the framework when the standard control bars are toggled on or off or when the "
     "frame window is resized. The default implementation goes through the control bars docked to "
     "the frame, gives each of them room along the edge it is attached to, and hands the space "
     "that remains to the view or client window in the middle. Call it yourself after you show, "
     "hide or move a control bar by code, so that the layout is brought up to date at once. "
     "Override it when your frame needs another arrangement, and call the base version when the "
     "bars should still be placed in the usual way."},
    // 38
    {PhraseRule::Prefix, "Activate", PhraseSlot::None, "Activates the specified object."},
    // 39
    {PhraseRule::Prefix, "Rename", PhraseSlot::None,
     "Call this function to Changes the name of the object."},
    // 40 L
    {PhraseRule::Prefix, "Invali", PhraseSlot::None, "Invalidates the specify area of object. ",
     "Invalidates the specify area of object. Windows sends a WM_PAINT message whenever the CWnd "
     "update region is not empty and there are no other messages in the application queue for that "
     "window."},
};
// All rows use Contains matching and wrap 0 on both pages through aggregate defaults. Order
// settles overlaps: CPoint (row 4) comes before int (row 5), which CPoint contains, so int* stops
// at row 5 before the '*' row. void* reaches row 6 before void (row 8), and DWORD (row 19) comes
// before WORD (row 26). Traced: CWnd* holds none of the first five keys, its cut before the last
// '*' is CWnd, and the output is "<P>Returns a pointer to the object CWnd,or NULL if the call
// failed</P>" plus two blanks and a newline. Without trimming, "CWnd *" keeps a blank before the
// comma.
const CPhraseRow kReturnRows[] = {
    // 1
    {PhraseRule::Contains, "BOOL", PhraseSlot::None, "Returns TRUE on success; FALSE otherwise."},
    // 2
    {PhraseRule::Contains, "UINT", PhraseSlot::None, "Returns a UINT type value."},
    // 3
    {PhraseRule::Contains, "CString", PhraseSlot::None, "Returns a CString type value."},
    // 4
    {PhraseRule::Contains, "CPoint", PhraseSlot::None, "Returns A CPoint type value."},
    // 5
    {PhraseRule::Contains, "int", PhraseSlot::None, "Returns a int type value."},
    // 6
    {PhraseRule::Contains, "*", PhraseSlot::CutType,
     "Returns a pointer to the object "
     "\x01"
     ",or NULL if the call failed"},
    // 7
    {PhraseRule::Contains, "LPCTSTR", PhraseSlot::None,
     "Returns A 32-bit pointer to a constant character string that is portable for Unicode and "
     "DBCS."},
    // 8
    {PhraseRule::Contains, "void", PhraseSlot::None, "void"},
    // 9
    {PhraseRule::Contains, "COLORREF", PhraseSlot::None,
     "Returns A 32-bit value used as a color value."},
    // 10
    {PhraseRule::Contains, "BYTE", PhraseSlot::None,
     "Returns An 8-bit integer that is not signed."},
    // 11
    {PhraseRule::Contains, "LPARAM", PhraseSlot::None,
     "Returns A 32-bit value passed as a parameter to a window procedure or callback function."},
    // 12
    {PhraseRule::Contains, "WPARAM", PhraseSlot::None,
     "Returns A value passed as a parameter to a window procedure or callback function: 16 bits on "
     "Windows versions 3.0 and 3.1; 32 bits on Win32. "},
    // 13
    {PhraseRule::Contains, "POSITION", PhraseSlot::None,
     "Returns A value used to denote the position of an element in a collection; used by MFC "
     "collection classes."},
    // 14
    {PhraseRule::Contains, "LPCRECT", PhraseSlot::None,
     "Returns A 32-bit pointer to a constant (nonmodifiable) RECT structure. "},
    // 15
    {PhraseRule::Contains, "CRect", PhraseSlot::None, "Returns A CRect type value."},
    // 16
    {PhraseRule::Contains, "CSize", PhraseSlot::None, "Returns A CSize type value."},
    // 17
    {PhraseRule::Contains, "long", PhraseSlot::None, "Returns A 32-bit signed integer."},
    // 18
    {PhraseRule::Contains, "LONG", PhraseSlot::None, "Returns A 32-bit signed integer."},
    // 19
    {PhraseRule::Contains, "DWORD", PhraseSlot::None,
     "Returns A 32-bit unsigned integer or the address of a segment and its associated offset."},
    // 20
    {PhraseRule::Contains, "float", PhraseSlot::None, "Returns a float value."},
    // 21
    {PhraseRule::Contains, "FLOAT", PhraseSlot::None, "Returns a FLOAT value."},
    // 22
    {PhraseRule::Contains, "LRESULT", PhraseSlot::None,
     "Returns A 32-bit value returned from a window procedure or callback function."},
    // 23
    {PhraseRule::Contains, "bool", PhraseSlot::None, "Returns A Boolean value."},
    // 24
    {PhraseRule::Contains, "LPSTR", PhraseSlot::None,
     "Returns A 32-bit pointer to a character string."},
    // 25
    {PhraseRule::Contains, "BSTR", PhraseSlot::None, "Returns A 32-bit character pointer."},
    // 26
    {PhraseRule::Contains, "WORD", PhraseSlot::None, "Returns A 16-bit unsigned integer."},
};
// The keys are those of the return rows, with LPCRECT moved after bool, and each text is phrased
// for an argument. Traced: for CWnd*, rows 1 to 5 fail and row 6 matches with the cut CWnd, giving
// "<P>A pointer to the CWnd or NULL if the call failed.</P>". With "CWnd *", the untrimmed cut
// leaves two blanks before "or". Rows 11 and 12 give LPARAM and WPARAM the same text. The void row
// yields just "void". A text that holds none of the keys, such as HWND, falls through every row to
// the table's fallback.
const CPhraseRow kParameterRows[] = {
    // 1
    {PhraseRule::Contains, "BOOL", PhraseSlot::None, "Specifies A Boolean value."},
    // 2
    {PhraseRule::Contains, "UINT", PhraseSlot::None,
     "Specifies A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a 32-bit unsigned "
     "integer on Win32."},
    // 3
    {PhraseRule::Contains, "CString", PhraseSlot::None, "Specifies A CString type value."},
    // 4
    {PhraseRule::Contains, "CPoint", PhraseSlot::None, "Specifies A CPoint type value."},
    // 5
    {PhraseRule::Contains, "int", PhraseSlot::None, "Specifies A integer value."},
    // 6
    {PhraseRule::Contains, "*", PhraseSlot::CutType,
     "A pointer to the "
     "\x01"
     " or NULL if the call failed."},
    // 7
    {PhraseRule::Contains, "LPCTSTR", PhraseSlot::None,
     "Specifies A 32-bit pointer to a constant character string that is portable for Unicode and "
     "DBCS."},
    // 8
    {PhraseRule::Contains, "void", PhraseSlot::None, "void"},
    // 9
    {PhraseRule::Contains, "COLORREF", PhraseSlot::None,
     "Specifies A 32-bit value used as a color value."},
    // 10
    {PhraseRule::Contains, "BYTE", PhraseSlot::None,
     "Specifies An 8-bit integer that is not signed."},
    // 11
    {PhraseRule::Contains, "LPARAM", PhraseSlot::None,
     "Provides additional information used in processing the message. The parameter value depends "
     "on the message."},
    // 12
    {PhraseRule::Contains, "WPARAM", PhraseSlot::None,
     "Provides additional information used in processing the message. The parameter value depends "
     "on the message."},
    // 13
    {PhraseRule::Contains, "POSITION", PhraseSlot::None,
     "Specifies A value used to denote the position of an element in a collection; used by MFC "
     "collection classes."},
    // 14
    {PhraseRule::Contains, "CRect", PhraseSlot::None, "Specifies A CRect type value."},
    // 15
    {PhraseRule::Contains, "CSize", PhraseSlot::None, "Specifies A CSize type value."},
    // 16
    {PhraseRule::Contains, "long", PhraseSlot::None, "Specifies A 32-bit signed integer."},
    // 17
    {PhraseRule::Contains, "LONG", PhraseSlot::None, "Specifies A 32-bit signed integer."},
    // 18
    {PhraseRule::Contains, "DWORD", PhraseSlot::None,
     "Specifies A 32-bit unsigned integer or the address of a segment and its associated offset."},
    // 19
    {PhraseRule::Contains, "float", PhraseSlot::None, "Specifies A float value."},
    // 20
    {PhraseRule::Contains, "FLOAT", PhraseSlot::None, "Specifies A FLOAT value."},
    // 21
    {PhraseRule::Contains, "LRESULT", PhraseSlot::None,
     "Specifies A 32-bit value returned from a window procedure or callback function."},
    // 22
    {PhraseRule::Contains, "bool", PhraseSlot::None, "Specifies A Boolean value."},
    // 23
    {PhraseRule::Contains, "LPCRECT", PhraseSlot::None,
     "Specifies A 32-bit pointer to a constant (nonmodifiable) RECT structure."},
    // 24
    {PhraseRule::Contains, "LPSTR", PhraseSlot::None,
     "Specifies A 32-bit pointer to a character string."},
    // 25
    {PhraseRule::Contains, "BSTR", PhraseSlot::None, "Specifies A 32-bit character pointer."},
};
// Most rows use Contains, but rows 7 to 9 use Prefix, so CWnd* takes row 7 while "const CWnd*"
// runs on to the '*' row 17. This table trims cut types: "CDialog *" cuts to "CDialog ", trims to
// CDialog and gives "This member maintains a pointer to the object CDialog.". Rows 3 and 5 come
// before row 6, so CStringList and CStringArray keep their own texts, and CPoint (row 15) comes
// before int (row 16). Class wrap 0 means lower-case tags on the class page and 1 means
// upper-case. Row 4 uses wraps 2 and 3, which end in one blank.
const CPhraseRow kTypeRows[] = {
    // 1
    {PhraseRule::Contains, "BOOL", PhraseSlot::None, "This member sets TRUE if it is right.",
     nullptr, 0, 1},
    // 2
    {PhraseRule::Contains, "UINT", PhraseSlot::None,
     "This member can be sets with A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a "
     "32-bit unsigned integer on Win32.",
     nullptr, 0, 1},
    // 3
    {PhraseRule::Contains, "CStringList", PhraseSlot::None,
     "This member supports lists of CString objects. ", nullptr, 0, 1},
    // 4 L
    {PhraseRule::Contains, "CImageList", PhraseSlot::None,
     "This member is a collection of same-sized images. ",
     "This member is a collection of same-sized images, each of which can be referred to by its "
     "zero-based index. Image lists hold the icons and bitmaps that tree views, list views, "
     "toolbars and tab controls draw. A list may carry a mask beside its images, so that they are "
     "drawn with transparent parts. Images can be added, replaced and removed at any time after "
     "the list is created.",
     2, 3},
    // 5 L
    {PhraseRule::Contains, "CStringArray", PhraseSlot::None,
     "The member supports arrays of CString objects.",
     "The member supports arrays of CString objects. The array grows when an element is set beyond "
     "its current size, and every element is reached through a zero-based index, like an element "
     "of an ordinary C array. Elements may be inserted or removed in the middle, which moves the "
     "elements behind them; the array frees its strings when it is destroyed.",
     0, 1},
    // 6
    {PhraseRule::Contains, "CString", PhraseSlot::None,
     "You can freely substitute CString objects for const char* and LPCTSTR function arguments.",
     nullptr, 0, 1},
    // 7 L
    {PhraseRule::Prefix, "CWnd", PhraseSlot::None,
     "The CWnd class provides the base functionality of all window classes in the Microsoft "
     "Foundation Class Library.",
     "The CWnd class provides the base functionality of all window classes in the Microsoft "
     "Foundation Class Library. A CWnd object is distinct from a Windows window",
     0, 1},
    // 8
    {PhraseRule::Prefix, "CEdit", PhraseSlot::None,
     "The CEdit class provides the functionality of a Windows edit control. An edit control is a "
     "rectangular child window in which the user can enter text.",
     nullptr, 0, 1},
    // 9 L
    {PhraseRule::Prefix, "CButton", PhraseSlot::None,
     "The CButton class provides the functionality of Windows button controls.",
     "The CButton class provides the functionality of Windows button controls. A button control is "
     "a small child window that the user clicks to start an action or to turn an option on or off. "
     "Push buttons, check boxes, radio buttons and group boxes are all kinds of button control, "
     "chosen by the style given when the button is created.",
     0, 1},
    // 10 L
    {PhraseRule::Contains, "CBrush", PhraseSlot::None,
     "The CBrush class encapsulates a Windows graphics device interface (GDI) brush.",
     "The CBrush class encapsulates a Windows graphics device interface (GDI) brush. A brush fills "
     "the inside of shapes such as rectangles and ellipses with a solid colour, a hatch or a "
     "bitmap pattern. Select it into a device context before drawing the shapes.",
     0, 1},
    // 11
    {PhraseRule::Contains, "CPen", PhraseSlot::None,
     "The CPen class encapsulates a Windows graphics device interface (GDI) pen.", nullptr, 0, 1},
    // 12 L
    {PhraseRule::Contains, "CFont", PhraseSlot::None,
     "The CFont class encapsulates a Windows graphics device interface (GDI) font and provides "
     "member functions for manipulating the font.",
     "The CFont class encapsulates a Windows graphics device interface (GDI) font and provides "
     "member functions for manipulating the font. Before the font can be used it must be created "
     "with one of its creation functions, which take the face name, the height, the weight and the "
     "other properties of the wanted font; the system then picks the installed font that matches "
     "them best. Select the font into a device context to draw text with it, and select the "
     "previous font back when drawing is done. The object releases the GDI font when it is "
     "destroyed.",
     0, 1},
    // 13 L
    {PhraseRule::Contains, "DLGTEMPLATE", PhraseSlot::None,
     "The DLGTEMPLATE structure defines the dimensions and style of a dialog box.",
     "The DLGTEMPLATE structure defines the dimensions and style of a dialog box. It starts a "
     "dialog template in memory and is followed by the menu, the window class, the title and then "
     "one item description for every control of the dialog. Its positions and sizes are measured "
     "in dialog units, not in pixels.",
     0, 1},
    // 14 L
    {PhraseRule::Contains, "CBitmap", PhraseSlot::None,
     "The CBitmap class encapsulates a Windows graphics device interface (GDI) bitmap and provides "
     "member functions to manipulate the bitmap. ",
     "The CBitmap class encapsulates a Windows graphics device interface (GDI) bitmap and provides "
     "member functions to manipulate the bitmap. A bitmap can be loaded from the program's "
     "resources or created in memory; to draw on it, select it into a memory device context. The "
     "object releases the GDI bitmap when it is destroyed.",
     0, 1},
    // 15
    {PhraseRule::Contains, "CPoint", PhraseSlot::None, "This member specify a CPoint value.",
     nullptr, 1, 1},
    // 16 L
    {PhraseRule::Contains, "int", PhraseSlot::None,
     "This variable specifies a 32-bit signed integer on 32-bit platforms.",
     "This variable specifies a 32-bit signed integer on 32-bit platforms. Its values range from "
     "-2,147,483,648 to 2,147,483,647; on 16-bit platforms the same type holds only 16 bits.",
     0, 1},
    // 17
    {PhraseRule::Contains, "*", PhraseSlot::CutType,
     "This member maintains a pointer to the object "
     "\x01"
     ".",
     nullptr, 0, 1},
    // 18
    {PhraseRule::Contains, "LPCTSTR", PhraseSlot::None,
     "This member sets A 32-bit pointer to a constant character string that is portable for "
     "Unicode and DBCS.",
     nullptr, 0, 1},
    // 19
    {PhraseRule::Contains, "COLORREF", PhraseSlot::None,
     "This member sets A 32-bit value used as a color value.", nullptr, 1, 1},
    // 20
    {PhraseRule::Contains, "BYTE", PhraseSlot::None,
     "This member sets An 8-bit integer that is not signed.", nullptr, 1, 1},
    // 21
    {PhraseRule::Contains, "LPARAM", PhraseSlot::None,
     "This member sets A 32-bit value passed as a parameter to a window procedure or callback "
     "function.",
     nullptr, 1, 1},
    // 22
    {PhraseRule::Contains, "WPARAM", PhraseSlot::None,
     "This member sets A value passed as a parameter to a window procedure or callback function: "
     "16 bits on Windows versions 3.0 and 3.1; 32 bits on Win32. ",
     nullptr, 1, 1},
    // 23
    {PhraseRule::Contains, "POSITION", PhraseSlot::None,
     "This member sets A value used to denote the position of an element in a collection; used by "
     "MFC collection classes.",
     nullptr, 1, 1},
    // 24
    {PhraseRule::Contains, "CRect", PhraseSlot::None, "This member sets a CRect value.", nullptr, 1,
     1},
    // 25
    {PhraseRule::Contains, "CSize", PhraseSlot::None, "This member sets a CSize value.", nullptr, 1,
     1},
    // 26
    {PhraseRule::Contains, "long", PhraseSlot::None, "Specify a A 32-bit signed integer.", nullptr,
     1, 1},
    // 27
    {PhraseRule::Contains, "LONG", PhraseSlot::None, "Specify a A 32-bit signed integer.", nullptr,
     1, 1},
    // 28
    {PhraseRule::Contains, "DWORD", PhraseSlot::None,
     "This member specify A 32-bit unsigned integer or the address of a segment and its associated "
     "offset.",
     nullptr, 1, 1},
    // 29
    {PhraseRule::Contains, "float", PhraseSlot::None,
     "This member specify The float keyword designates a 32-bit floating-point number.", nullptr, 1,
     1},
    // 30
    {PhraseRule::Contains, "FLOAT", PhraseSlot::None,
     "This member specify The float keyword designates a 32-bit floating-point number.", nullptr, 1,
     1},
    // 31
    {PhraseRule::Contains, "LRESULT", PhraseSlot::None,
     "Specify A 32-bit value returned from a window procedure or callback function.", nullptr, 1,
     1},
    // 32
    {PhraseRule::Contains, "bool", PhraseSlot::None, "Specify A Boolean value.", nullptr, 1, 1},
    // 33
    {PhraseRule::Contains, "LPSTR", PhraseSlot::None,
     "Specify A 32-bit pointer to a character string.", nullptr, 1, 1},
    // 34
    {PhraseRule::Contains, "LPTSTR", PhraseSlot::None,
     "Specify A 32-bit pointer to a character string that is portable for Unicode and DBCS.",
     nullptr, 1, 1},
    // 35
    {PhraseRule::Contains, "WORD", PhraseSlot::None, "Specify A 16-bit unsigned integer.", nullptr,
     1, 1},
};

// The fallback has no long text and uses wrap 0 for both pages. Any unmatched name therefore comes
// out as "<P> None Description." and a newline, with no closing tag, on class and member pages
// alike. RecalcLayoutEx is one such name: it misses the Exact row 37 and starts with none of the
// prefixes. Trimming is off, which changes nothing, since no remark row has a CutType slot.
const CPhraseTable kRemarks{
    kRemarkRows,
    {PhraseRule::Fallback, nullptr, PhraseSlot::None, "None Description."},
    kRemarkWraps,
    false,
};

// An unmatched return type, such as HWND, or an empty text, passes every Contains row and gets
// "<P>Returns A value.</P>" followed by two blanks and a newline. The fallback keeps the default
// wrap 0, the only index kSentenceWraps has. With trimming off, pointer cuts keep any blank that
// stood before the '*'.
const CPhraseTable kReturns{
    kReturnRows,
    {PhraseRule::Fallback, nullptr, PhraseSlot::None, "Returns A value."},
    kSentenceWraps,
    false,
};

// This table shares kSentenceWraps with kReturns, so both write "<P>" before each phrase and
// "</P>" plus two blanks after it. Neither this fallback nor any parameter row has a long text, so
// the page form could not change the output. Each call handles one parameter text, so a function
// with three parameters makes three separate passes through these rows.
const CPhraseTable kParameters{
    kParameterRows,
    {PhraseRule::Fallback, nullptr, PhraseSlot::None, "Specifies A Value."},
    kSentenceWraps,
    false,
};

// This is the only English table that trims cut types. Its fallback takes wrap 0 on the class page
// and wrap 1 on the member page. An unmatched type such as HWND therefore gets a lower-case <p>
// with the verdana font element on the class page and an upper-case <P> on the member page, both
// with the same text. The Simplified set writes its fallback in upper-case tags on both pages.
const CPhraseTable kTypes{
    kTypeRows,
    {PhraseRule::Fallback, nullptr, PhraseSlot::None, "This member specify a value.", nullptr, 0,
     1},
    kTypeWraps,
    true,
};

// The pointers are given positionally in CPhraseSet's member order: remarks, returns, parameters,
// types. Swapping two of them would send one kind of lookup to another table's rows without any
// error. The tables have static storage in this unit, so the pointers stay valid for the whole
// run.
const CPhraseSet kEnglish{&kRemarks, &kReturns, &kParameters, &kTypes};

} // namespace

// This returns the set itself, with no conversion step and no static local, unlike
// SimplifiedPhrases. The English texts are already the bytes that the pages receive, so the first
// English lookup needs no preparation.
const CPhraseSet& EnglishPhrases() {
    return kEnglish;
}

} // namespace tolvane
