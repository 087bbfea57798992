/*
 * Loads libclang at run time with dlopen and defines, under libclang's own names, each function
 * the scanner calls. This way the library is looked for only when first needed, and its absence is
 * reported with a reason. One list of names expands into both an enum of indices and a table of
 * strings in the same order. Load tries the candidate files and resolves every name, and
 * TheLibrary runs Load once and keeps the result. Each forwarder gets its pointer from Resolved,
 * which throws the reason when loading failed, and calls it with the header's signature.
 */
#include "scanner/clang/worker/LibClang.h"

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
    X(clang_Cursor_isInlineNamespace)                                                              \
    X(clang_Cursor_getArgument)                                                                    \
    X(clang_Cursor_getNumArguments)                                                                \
    X(clang_Cursor_isAnonymous)                                                                    \
    X(clang_Cursor_isNull)                                                                         \
    X(clang_File_isEqual)                                                                          \
    X(clang_File_tryGetRealPathName)                                                               \
    X(clang_EnumDecl_isScoped)                                                                     \
    X(clang_createIndex)                                                                           \
    X(clang_disposeDiagnostic)                                                                     \
    X(clang_disposeIndex)                                                                          \
    X(clang_disposeSourceRangeList)                                                                \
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
    X(clang_getCursorUSR)                                                                          \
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
    X(clang_getSkippedRanges)                                                                      \
    X(clang_getSpecializedCursorTemplate)                                                          \
    X(clang_getTemplateCursorKind)                                                                 \
    X(clang_getTranslationUnitCursor)                                                              \
    X(clang_getTypeSpelling)                                                                       \
    X(clang_getTypedefDeclUnderlyingType)                                                          \
    X(clang_isCursorDefinition)                                                                    \
    X(clang_isConstQualifiedType)                                                                  \
    X(clang_parseTranslationUnit2)                                                                 \
    X(clang_visitChildren)

// Each function gets k_<name>, its place in the list, and kFunctions counts them. kNames expands
// the same list, so kNames[k_x] is "x" and functions[k_x] holds x; for example,
// k_clang_CXXMethod_isStatic is 0. A forwarder for a name missing from the list has no k_ constant
// to use.
enum Function {
#define TOLVANE_ENUM(name) k_##name,
    TOLVANE_LIBCLANG_FUNCTIONS(TOLVANE_ENUM)
#undef TOLVANE_ENUM
        kFunctions
};

// Stringized in list order, giving dlsym the exported name for each index.
constexpr const char* kNames[] = {
#define TOLVANE_NAME(name) #name,
    TOLVANE_LIBCLANG_FUNCTIONS(TOLVANE_NAME)
#undef TOLVANE_NAME
};

struct Library {
    // Null until Load resolves them, indexed by Function.
    void* functions[kFunctions] = {};
    // True only when a library opened and every name in the list resolved.
    bool loaded = false;
    // Why loading failed; Resolved throws it and LibClangLoaded hands it out.
    std::string why;
};

// The file TOLVANE_LIBCLANG names, when set; else the library this program was built with,
// then libclang 19 by its names.
Library Load() {
    // Starts with loaded false and every pointer null, which is what each failure path returns.
    Library lib;
    // TOLVANE_LIBCLANG_FILE is a name fixed when the program is built; the two others are libclang
    // 19's library names, tried after it in this order.
    std::vector<const char*> candidates = {TOLVANE_LIBCLANG_FILE, "libclang-19.so.19",
                                           "libclang-19.so.1"};
    // A set, non-empty TOLVANE_LIBCLANG replaces the whole list, so no fallback is tried when that
    // file fails; an empty value counts as unset.
    if (const char* chosen = std::getenv("TOLVANE_LIBCLANG"); chosen && *chosen)
        candidates = {chosen};
    void* handle = nullptr;
    // The first candidate that opens wins. RTLD_NOW binds the library's own symbols at load, so a
    // library that cannot bind fails here. RTLD_LOCAL keeps its symbols out of the global lookup,
    // where they would share names with the forwarders defined below.
    for (const char* name : candidates)
        if ((handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)))
            break;
    if (!handle) {
        // dlerror reports the last dlopen that failed, which is the last candidate's, and may be
        // null.
        const char* error = ::dlerror();
        lib.why = std::string("libclang 19 cannot be loaded (Debian package libclang1-19)") +
                  (error ? std::string(": ") + error : std::string());
        return lib;
    }
    // Every name must resolve: the first missing one ends the load with loaded still false, so a
    // library lacking any function is turned away whole rather than failing later at one call.
    for (int i = 0; i < kFunctions; ++i)
        if (!(lib.functions[i] = ::dlsym(handle, kNames[i]))) {
            lib.why = std::string("the libclang found has no ") + kNames[i] +
                      ": libclang 19 is needed (Debian package libclang1-19)";
            return lib;
        }
    // Reached only after all kFunctions names resolved.
    lib.loaded = true;
    return lib;
}

const Library& TheLibrary() {
    // Load runs once, on the first call from any thread, as C++ guarantees for a local static; a
    // failure is kept too, so the library is never tried again in this process.
    static const Library lib = Load();
    return lib;
}

void* Resolved(Function f) {
    const Library& lib = TheLibrary();
    // Every forwarder comes through here, so each libclang call made without the library throws
    // this reason instead of calling a null pointer.
    if (!lib.loaded)
        throw std::runtime_error(lib.why);
    // Still an untyped pointer; the forwarder casts it to decltype(&name), the function type the
    // header declares, before calling.
    return lib.functions[f];
}

} // namespace

// Loads the library on the first call; why is written only on failure, and a null why is allowed.
bool LibClangLoaded(std::string* why) {
    const Library& lib = TheLibrary();
    if (!lib.loaded && why)
        *why = lib.why;
    return lib.loaded;
}

} // namespace tolvane

// The functions themselves, as the header declares them: each passes its call on to the
// library's.
#define TOLVANE_FORWARD(result, name, parameters, arguments)                                       \
    result name parameters {                                                                       \
        return reinterpret_cast<decltype(&name)>(tolvane::Resolved(tolvane::k_##name)) arguments;  \
    }

// clang-format off
TOLVANE_FORWARD(unsigned, clang_CXXMethod_isStatic, (CXCursor C), (C))
TOLVANE_FORWARD(unsigned, clang_Cursor_isInlineNamespace, (CXCursor C), (C))
TOLVANE_FORWARD(CXCursor, clang_Cursor_getArgument, (CXCursor C, unsigned i), (C, i))
TOLVANE_FORWARD(int, clang_Cursor_getNumArguments, (CXCursor C), (C))
TOLVANE_FORWARD(unsigned, clang_Cursor_isAnonymous, (CXCursor C), (C))
TOLVANE_FORWARD(int, clang_Cursor_isNull, (CXCursor cursor), (cursor))
TOLVANE_FORWARD(int, clang_File_isEqual, (CXFile file1, CXFile file2), (file1, file2))
TOLVANE_FORWARD(CXString, clang_File_tryGetRealPathName, (CXFile file), (file))
TOLVANE_FORWARD(unsigned, clang_EnumDecl_isScoped, (CXCursor C), (C))
TOLVANE_FORWARD(CXIndex, clang_createIndex,
                (int excludeDeclarationsFromPCH, int displayDiagnostics),
                (excludeDeclarationsFromPCH, displayDiagnostics))
TOLVANE_FORWARD(void, clang_disposeDiagnostic, (CXDiagnostic Diagnostic), (Diagnostic))
TOLVANE_FORWARD(void, clang_disposeIndex, (CXIndex index), (index))
TOLVANE_FORWARD(void, clang_disposeSourceRangeList, (CXSourceRangeList* ranges), (ranges))
TOLVANE_FORWARD(void, clang_disposeString, (CXString string), (string))
TOLVANE_FORWARD(void, clang_disposeTranslationUnit, (CXTranslationUnit unit), (unit))
TOLVANE_FORWARD(const char*, clang_getCString, (CXString string), (string))
TOLVANE_FORWARD(enum CX_CXXAccessSpecifier, clang_getCXXAccessSpecifier, (CXCursor C), (C))
TOLVANE_FORWARD(CXDiagnosticSet, clang_getChildDiagnostics, (CXDiagnostic D), (D))
TOLVANE_FORWARD(CXString, clang_getCursorDisplayName, (CXCursor C), (C))
TOLVANE_FORWARD(CXSourceRange, clang_getCursorExtent, (CXCursor C), (C))
TOLVANE_FORWARD(enum CXCursorKind, clang_getCursorKind, (CXCursor C), (C))
TOLVANE_FORWARD(CXSourceLocation, clang_getCursorLocation, (CXCursor C), (C))
TOLVANE_FORWARD(CXCursor, clang_getCursorSemanticParent, (CXCursor cursor), (cursor))
TOLVANE_FORWARD(CXString, clang_getCursorSpelling, (CXCursor C), (C))
TOLVANE_FORWARD(CXType, clang_getCursorType, (CXCursor C), (C))
TOLVANE_FORWARD(CXString, clang_getCursorUSR, (CXCursor C), (C))
TOLVANE_FORWARD(CXDiagnostic, clang_getDiagnostic,
                (CXTranslationUnit Unit, unsigned Index),
                (Unit, Index))
TOLVANE_FORWARD(CXDiagnostic, clang_getDiagnosticInSet,
                (CXDiagnosticSet Diags, unsigned Index),
                (Diags, Index))
TOLVANE_FORWARD(CXSourceLocation, clang_getDiagnosticLocation, (CXDiagnostic D), (D))
TOLVANE_FORWARD(enum CXDiagnosticSeverity, clang_getDiagnosticSeverity, (CXDiagnostic D), (D))
TOLVANE_FORWARD(CXString, clang_getDiagnosticSpelling, (CXDiagnostic D), (D))
TOLVANE_FORWARD(CXFile, clang_getFile,
                (CXTranslationUnit tu, const char* file_name),
                (tu, file_name))
TOLVANE_FORWARD(void, clang_getFileLocation,
                (CXSourceLocation location, CXFile* file,
                 unsigned* line, unsigned* column, unsigned* offset),
                (location, file, line, column, offset))
TOLVANE_FORWARD(CXString, clang_getFileName, (CXFile SFile), (SFile))
TOLVANE_FORWARD(int, clang_getFileUniqueID, (CXFile file, CXFileUniqueID* outID), (file, outID))
TOLVANE_FORWARD(void, clang_getInclusions,
                (CXTranslationUnit tu, CXInclusionVisitor visitor, CXClientData client_data),
                (tu, visitor, client_data))
TOLVANE_FORWARD(unsigned, clang_getNumDiagnostics, (CXTranslationUnit Unit), (Unit))
TOLVANE_FORWARD(unsigned, clang_getNumDiagnosticsInSet, (CXDiagnosticSet Diags), (Diags))
TOLVANE_FORWARD(CXSourceLocation, clang_getRangeEnd, (CXSourceRange range), (range))
TOLVANE_FORWARD(CXSourceLocation, clang_getRangeStart, (CXSourceRange range), (range))
TOLVANE_FORWARD(CXSourceRangeList*, clang_getSkippedRanges, (CXTranslationUnit tu, CXFile file),
                (tu, file))
TOLVANE_FORWARD(CXCursor, clang_getSpecializedCursorTemplate, (CXCursor C), (C))
TOLVANE_FORWARD(enum CXCursorKind, clang_getTemplateCursorKind, (CXCursor C), (C))
TOLVANE_FORWARD(CXCursor, clang_getTranslationUnitCursor, (CXTranslationUnit unit), (unit))
TOLVANE_FORWARD(CXString, clang_getTypeSpelling, (CXType CT), (CT))
TOLVANE_FORWARD(CXType, clang_getTypedefDeclUnderlyingType, (CXCursor C), (C))
TOLVANE_FORWARD(unsigned, clang_isCursorDefinition, (CXCursor C), (C))
TOLVANE_FORWARD(unsigned, clang_isConstQualifiedType, (CXType T), (T))
TOLVANE_FORWARD(enum CXErrorCode, clang_parseTranslationUnit2,
                (CXIndex index, const char* file, const char* const* args, int numArgs,
                 struct CXUnsavedFile* unsaved, unsigned numUnsaved, unsigned options,
                 CXTranslationUnit* unit),
                (index, file, args, numArgs, unsaved, numUnsaved, options, unit))
TOLVANE_FORWARD(unsigned, clang_visitChildren,
                (CXCursor parent, CXCursorVisitor visitor, CXClientData data),
                (parent, visitor, data))
// clang-format on
