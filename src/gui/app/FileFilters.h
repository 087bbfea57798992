#pragma once
// The file dialogs' filters in the classic "description|patterns|...||" form, and their
// conversion into Qt's name filters.
#include <QStringList>

namespace tolvane::gui {

inline constexpr const char* kProjectFilter = "Tolvane Project(.tlx)|*.tlx||";

inline constexpr const char* kOpenFileFilter =
    "All Format (.cpp;.h;.txt;.htm;.java)|*.cpp;*.h;*.txt;*.htm;*.java|C++ Files "
    "(.c;.cpp;.tli)|*.c;*.cpp;*.tli|C++ Include Files (.h;.hpp;.hxx;.inl)|*.h;*.hpp;*.hxx;*.inl|RC "
    "Files(.rc;.rct;.res)|*.rc;*.rct;*.res|Definition Files (.def)|*.def|SQL Scripts "
    "(.sql;.tsq;.ssq)|*.sql;*.tsq;*.ssq|Other files (.htm;.java;.txt)|*.htm;*.java;*.txt|Source "
    "code(*.cpp;*.h;*.c;*.hpp)|*.cpp;*.h;*.c;*.hpp|All Files(*.*)|*.*||";

inline constexpr const char* kInsertFilesFilter =
    "Source Files "
    "(.h;.cpp;.hxx;.inl;.hm;.c;.cc;.cxx;.hpp;.def;.rc;.rc2)|*.c;*.cc;*.cxx;*.hpp;*.def;*.rc;*.rc2;"
    "*.h;*.cpp;*.hxx;*.inl;*.hm|Header Files "
    "(.h;.hpp;.hxx;.inl;.hm)|*.h;*.hpp;*.hxx;*.inl;*.hm|Resource Files "
    "(.ico;.bmp;.cur;.gif;.jpg)|*.ico;*.bmp;*.cur;*.gif;*.jpg|Supported Documents "
    "(...)|*.lsp;*.bas;*.vb;*.vbs;*.frm;*.dsm;*.bat;*.btm;*.cmd;*.c;*.cc;*.cpp;*.cxx;*.h;*.hpp;*."
    "hxx;*.hm;*.inl;*.rh;*.tlh;*.tli;*.xs;*.dcl;*.dcc;*.f;*.f90;*.f9p;*.fpp;*.html;*.htm;*.shtml;*."
    "ihtml;*.ssi;*.rul;*.java;*.jav;*.pas;*.pl;*.txt;*.doc;*.diz;*.py;*.rc;*.dlg;*.rex|All Files "
    "(*.*)|*.*||";

// "Desc|*.a;*.b|..." -> {"Desc (*.a *.b)", ...}; "*.*" becomes "*", which on Linux also
// matches names without a dot.
QStringList QtFilters(const char* classic);

} // namespace tolvane::gui
