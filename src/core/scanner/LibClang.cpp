/*
 * Binds libclang at run time rather than link time. The program defines each libclang function it
 * calls, and each definition forwards to the real one, found through dlopen and dlsym on first
 * use. One X-macro list drives both the enum of slots and the table of symbol names; a forwarding
 * definition is written by hand per entry. Loading happens once, in a function-local static.
 * LibClangLoaded lets callers test for the library before any call, since a forwarder throws
 * std::runtime_error with the reason when loading failed.
 */
#include "scanner/LibClang.h"

#include <clang-c/Index.h>
#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tolvane {

namespace {

// Every function of libclang the scanner calls.
#define TOLVANE_LIBCLANG_FUNCTIONS(X)                                                              \
    X(clang_CXXMethod_isStatic)                                                                    \
    X(clang_Cursor_getArgument)                                                                    \
    X(clang_Cursor_getNumArguments)                                                                \
    X(clang_Cursor_isAnonymous)                                                                    \
    X(clang_Cursor_isNull)                                                                         \
    X(clang_File_isEqual)                                                                          \
    X(clang_File_tryGetRealPathName)                                                               \
    X(clang_createIndex)                                                                           \
    X(clang_disposeDiagnostic)                                                                     \
    X(clang_disposeIndex)                                                                          \
    X(clang_disposeString)                                                                         \
    X(clang_disposeTranslationUnit)                                                                \
    X(clang_getCString)                                                                            \
    X(clang_getCXXAccessSpecifier)                                                                 \
    X(clang_getChildDiagnostics)                                                                   \
    X(clang_getCursorDisplayName)                                                                  \
    X(clang_getCursorExtent)                                                                       \
    X(clang_getCursorKind)                                                                         \
    X(clang_getCursorLocation)                                                                     \
    X(clang_getCursorSemanticParent)                                                               \
    X(clang_getCursorSpelling)                                                                     \
    X(clang_getCursorType)                                                                         \
    X(clang_getDiagnostic)                                                                         \
    X(clang_getDiagnosticInSet)                                                                    \
    X(clang_getDiagnosticLocation)                                                                 \
    X(clang_getDiagnosticSeverity)                                                                 \
    X(clang_getDiagnosticSpelling)                                                                 \
    X(clang_getFile)                                                                               \
    X(clang_getFileLocation)                                                                       \
    X(clang_getFileName)                                                                           \
    X(clang_getFileUniqueID)                                                                       \
    X(clang_getInclusions)                                                                         \
    X(clang_getNumDiagnostics)                                                                     \
    X(clang_getNumDiagnosticsInSet)                                                                \
    X(clang_getRangeEnd)                                                                           \
    X(clang_getRangeStart)                                                                         \
    X(clang_getSpecializedCursorTemplate)                                                          \
    X(clang_getTemplateCursorKind)                                                                 \
    X(clang_getTranslationUnitCursor)                                                              \
    X(clang_getTypeSpelling)                                                                       \
    X(clang_isCursorDefinition)                                                                    \
    X(clang_parseTranslationUnit2)                                                                 \
    X(clang_visitChildren)

// k_<name> is each function's index into Library::functions and kNames, and kFunctions is their
// count. Both expansions come from the same list, so indexes and names line up.
enum Function {
#define TOLVANE_ENUM(name) k_##name,
    TOLVANE_LIBCLANG_FUNCTIONS(TOLVANE_ENUM)
#undef TOLVANE_ENUM
        kFunctions
};

// Symbol names spelled by the preprocessor's # operator, in enum order, as dlsym needs them.
constexpr const char* kNames[] = {
#define TOLVANE_NAME(name) #name,
    TOLVANE_LIBCLANG_FUNCTIONS(TOLVANE_NAME)
#undef TOLVANE_NAME
};

// Result of one load attempt: a resolved pointer per function when loaded is true, otherwise the
// message in `why`. Slots from the first missing symbol on stay null.
struct Library {
    void* functions[kFunctions] = {};
    bool loaded = false;
    std::string why;
};

// The file TOLVANE_LIBCLANG names, when set; else the library this program was built with,
// then libclang 19 by its names.
Library Load() {
    Library lib;
    // TOLVANE_LIBCLANG_FILE is a build-time macro naming a library file. An unset or empty
    // TOLVANE_LIBCLANG environment variable leaves all three candidates in place; a set one
    // replaces them with its single name.
    std::vector<const char*> candidates = {TOLVANE_LIBCLANG_FILE, "libclang-19.so.19",
                                           "libclang-19.so.1"};
    if (const char* chosen = std::getenv("TOLVANE_LIBCLANG"); chosen && *chosen)
        candidates = {chosen};
    void* handle = nullptr;
    // The first name dlopen accepts wins. RTLD_NOW resolves the library's own symbols when it is
    // opened, and RTLD_LOCAL keeps its symbols from resolving references of libraries loaded
    // later.
    for (const char* name : candidates)
        if ((handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!handle) {
        // dlerror reports the last failure, which is that of the last candidate tried.
        const char* error = ::dlerror();
        lib.why = std::string("libclang 19 cannot be loaded (Debian package libclang1-19)") +
                  (error ? std::string(": ") + error : std::string());
        return lib;
    }
    // Every listed symbol is required: the first one missing makes the load fail with that symbol
    // named in the message.
    for (int i = 0; i < kFunctions; ++i)
        if (!(lib.functions[i] = ::dlsym(handle, kNames[i]))) {
            lib.why = std::string("the libclang found has no ") + kNames[i] +
                      ": libclang 19 is needed (Debian package libclang1-19)";
            return lib;
        }
    lib.loaded = true;
    return lib;
}

// A function-local static is initialized once, on the first call; C++ makes that initialization
// thread-safe, so scanner threads may reach it together.
const Library& TheLibrary() {
    static const Library lib = Load();
    return lib;
}

// Every forwarder passes through here, so after a failed load each libclang call throws with the
// same message; loading is never retried.
void* Resolved(Function f) {
    const Library& lib = TheLibrary();
    if (!lib.loaded)
        throw std::runtime_error(lib.why);
    return lib.functions[f];
}

} // namespace

// Never throws. When loading failed and `why` is given, `why` receives the message; otherwise
// `why` is left unchanged.
bool LibClangLoaded(std::string* why) {
    const Library& lib = TheLibrary();
    if (!lib.loaded && why)
        *why = lib.why;
    return lib.loaded;
}

} // namespace tolvane

// The functions themselves, as the header declares them: each passes its call on to the
// library's.
#define TOLVANE_CALL(name, ...)                                                                    \
    reinterpret_cast<decltype(&name)>(tolvane::Resolved(tolvane::k_##name))(__VA_ARGS__)

// TOLVANE_CALL casts the stored pointer to the type of the function being defined (decltype(&name)
// takes the declaration from clang-c/Index.h), so arguments and results pass through with the
// header's types.
unsigned clang_CXXMethod_isStatic(CXCursor C) {
    return TOLVANE_CALL(clang_CXXMethod_isStatic, C);
}

CXCursor clang_Cursor_getArgument(CXCursor C, unsigned i) {
    return TOLVANE_CALL(clang_Cursor_getArgument, C, i);
}

int clang_Cursor_getNumArguments(CXCursor C) {
    return TOLVANE_CALL(clang_Cursor_getNumArguments, C);
}

unsigned clang_Cursor_isAnonymous(CXCursor C) {
    return TOLVANE_CALL(clang_Cursor_isAnonymous, C);
}

int clang_Cursor_isNull(CXCursor cursor) {
    return TOLVANE_CALL(clang_Cursor_isNull, cursor);
}

int clang_File_isEqual(CXFile file1, CXFile file2) {
    return TOLVANE_CALL(clang_File_isEqual, file1, file2);
}

CXString clang_File_tryGetRealPathName(CXFile file) {
    return TOLVANE_CALL(clang_File_tryGetRealPathName, file);
}

CXIndex clang_createIndex(int excludeDeclarationsFromPCH, int displayDiagnostics) {
    return TOLVANE_CALL(clang_createIndex, excludeDeclarationsFromPCH, displayDiagnostics);
}

// For functions returning void, the forwarding call is simply a statement.
void clang_disposeDiagnostic(CXDiagnostic Diagnostic) {
    TOLVANE_CALL(clang_disposeDiagnostic, Diagnostic);
}

void clang_disposeIndex(CXIndex index) {
    TOLVANE_CALL(clang_disposeIndex, index);
}

// Releasing a string goes through the table too, so it must be done with the same loaded library
// that made the string.
void clang_disposeString(CXString string) {
    TOLVANE_CALL(clang_disposeString, string);
}

void clang_disposeTranslationUnit(CXTranslationUnit unit) {
    TOLVANE_CALL(clang_disposeTranslationUnit, unit);
}

// The C string belongs to the CXString passed in and stays valid until that string is disposed of.
const char* clang_getCString(CXString string) {
    return TOLVANE_CALL(clang_getCString, string);
}

enum CX_CXXAccessSpecifier clang_getCXXAccessSpecifier(CXCursor C) {
    return TOLVANE_CALL(clang_getCXXAccessSpecifier, C);
}

CXDiagnosticSet clang_getChildDiagnostics(CXDiagnostic D) {
    return TOLVANE_CALL(clang_getChildDiagnostics, D);
}

CXString clang_getCursorDisplayName(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorDisplayName, C);
}

CXSourceRange clang_getCursorExtent(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorExtent, C);
}

enum CXCursorKind clang_getCursorKind(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorKind, C);
}

CXSourceLocation clang_getCursorLocation(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorLocation, C);
}

CXCursor clang_getCursorSemanticParent(CXCursor cursor) {
    return TOLVANE_CALL(clang_getCursorSemanticParent, cursor);
}

CXString clang_getCursorSpelling(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorSpelling, C);
}

CXType clang_getCursorType(CXCursor C) {
    return TOLVANE_CALL(clang_getCursorType, C);
}

CXDiagnostic clang_getDiagnostic(CXTranslationUnit Unit, unsigned Index) {
    return TOLVANE_CALL(clang_getDiagnostic, Unit, Index);
}

CXDiagnostic clang_getDiagnosticInSet(CXDiagnosticSet Diags, unsigned Index) {
    return TOLVANE_CALL(clang_getDiagnosticInSet, Diags, Index);
}

CXSourceLocation clang_getDiagnosticLocation(CXDiagnostic D) {
    return TOLVANE_CALL(clang_getDiagnosticLocation, D);
}

enum CXDiagnosticSeverity clang_getDiagnosticSeverity(CXDiagnostic D) {
    return TOLVANE_CALL(clang_getDiagnosticSeverity, D);
}

CXString clang_getDiagnosticSpelling(CXDiagnostic D) {
    return TOLVANE_CALL(clang_getDiagnosticSpelling, D);
}

CXFile clang_getFile(CXTranslationUnit tu, const char* file_name) {
    return TOLVANE_CALL(clang_getFile, tu, file_name);
}

// Out-parameters pass straight through; libclang accepts null for any of them a caller does not
// need.
void clang_getFileLocation(CXSourceLocation location, CXFile* file, unsigned* line,
                           unsigned* column, unsigned* offset) {
    TOLVANE_CALL(clang_getFileLocation, location, file, line, column, offset);
}

CXString clang_getFileName(CXFile SFile) {
    return TOLVANE_CALL(clang_getFileName, SFile);
}

int clang_getFileUniqueID(CXFile file, CXFileUniqueID* outID) {
    return TOLVANE_CALL(clang_getFileUniqueID, file, outID);
}

// The library calls `visitor` back from inside this call, with client_data unchanged.
void clang_getInclusions(CXTranslationUnit tu, CXInclusionVisitor visitor,
                         CXClientData client_data) {
    TOLVANE_CALL(clang_getInclusions, tu, visitor, client_data);
}

unsigned clang_getNumDiagnostics(CXTranslationUnit Unit) {
    return TOLVANE_CALL(clang_getNumDiagnostics, Unit);
}

unsigned clang_getNumDiagnosticsInSet(CXDiagnosticSet Diags) {
    return TOLVANE_CALL(clang_getNumDiagnosticsInSet, Diags);
}

CXSourceLocation clang_getRangeEnd(CXSourceRange range) {
    return TOLVANE_CALL(clang_getRangeEnd, range);
}

CXSourceLocation clang_getRangeStart(CXSourceRange range) {
    return TOLVANE_CALL(clang_getRangeStart, range);
}

CXCursor clang_getSpecializedCursorTemplate(CXCursor C) {
    return TOLVANE_CALL(clang_getSpecializedCursorTemplate, C);
}

enum CXCursorKind clang_getTemplateCursorKind(CXCursor C) {
    return TOLVANE_CALL(clang_getTemplateCursorKind, C);
}

CXCursor clang_getTranslationUnitCursor(CXTranslationUnit unit) {
    return TOLVANE_CALL(clang_getTranslationUnitCursor, unit);
}

CXString clang_getTypeSpelling(CXType CT) {
    return TOLVANE_CALL(clang_getTypeSpelling, CT);
}

unsigned clang_isCursorDefinition(CXCursor C) {
    return TOLVANE_CALL(clang_isCursorDefinition, C);
}

// The parsed unit comes back through out_TU; the returned code tells whether parsing succeeded.
enum CXErrorCode clang_parseTranslationUnit2(CXIndex CIdx, const char* source_filename,
                                             const char* const* command_line_args,
                                             int num_command_line_args,
                                             struct CXUnsavedFile* unsaved_files,
                                             unsigned num_unsaved_files, unsigned options,
                                             CXTranslationUnit* out_TU) {
    return TOLVANE_CALL(clang_parseTranslationUnit2, CIdx, source_filename, command_line_args,
                        num_command_line_args, unsaved_files, num_unsaved_files, options, out_TU);
}

// The visitor runs inside the library's call; its return value is passed back unchanged.
unsigned clang_visitChildren(CXCursor parent, CXCursorVisitor visitor, CXClientData client_data) {
    return TOLVANE_CALL(clang_visitChildren, parent, visitor, client_data);
}
