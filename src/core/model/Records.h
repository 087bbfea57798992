#pragma once
// The records the header scanner builds: one CFileObj per class declaration, owning
// its member function and member variable records.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ApiRecords.h"
#include "platform/Codes.h"

namespace tolvane {

using StringList = std::vector<std::string>;

class CMemberFunctionObj {
public:
    // User-provided constructors: make_unique then does not clear each record before
    // constructing it (the scanner makes one per member).
    CMemberFunctionObj() {}

    int m_nAccess = ACCESS_PRIVATE;
    std::string m_strDeclaration;
    std::string m_strReturnType; // empty for constructors and destructors
    std::string m_strName;
    std::string m_strHeaderFile;
    std::string m_strSourceFile;
    StringList m_lstParameters;
    std::string m_strClassName;
    std::string m_strPageName; // unique among the class's functions
    int m_bVirtual = 0;
    int m_bStatic = 0;
    std::string m_strComment;
    // The documentation comment that stands with the declaration, markers included; only
    // read when the project's documentation comments are on (see scanner/DocComment.h).
    std::string m_strDocComment;
};

class CVariableObj {
public:
    CVariableObj() {}

    int m_nAccess = ACCESS_PRIVATE;
    std::string m_strType;
    std::string m_strName;
    std::string m_strPageName; // unique among the class's variables
    std::string m_strHeaderFile;
    std::string m_strClassName;
    std::string m_strDeclaration;
    std::string m_strComment;
    int m_bStatic = 0;
    std::string m_strDocComment;
};

class CFileObj {
public:
    CFileObj() {}

    std::string m_strClassName;
    std::string m_strBaseClass;  // first base; empty when the class has none
    StringList m_lstBaseClasses; // every base in declaration order, access keywords removed
    std::string m_strHeaderFile; // scanned file's stem + ".h"
    std::string m_strSourceFile; // scanned file's stem + ".cpp"
    // In a project that keeps its library's tree: the header's path below "Header Files", as
    // an #include names it ("wx/button.h"); empty in a flat project.
    std::string m_strIncludePath;
    std::string m_strDeclaration;
    std::string m_strComment;
    std::string m_strDocComment;
    std::vector<std::unique_ptr<CMemberFunctionObj>> m_lstFunctions;
    std::vector<std::unique_ptr<CVariableObj>> m_lstVariables;
    // Nested types and member type aliases, in declaration order (clang scanner only).
    std::vector<std::unique_ptr<CMemberTypeObj>> m_lstTypes;
    // The enclosing namespace as C++ writes it ("fmt::detail"); empty for the global one and
    // for records of the textual scanner.
    std::string m_strNamespace;

    // Derivation chart state: the chain of first bases, the box and the picture size.
    StringList m_lstDerivation;
    int m_nBoxWidth = 180;
    int m_nBoxHeight = 20;
    int m_nChartWidth = 180;
    int m_nChartHeight = 20;

    // A page name unique among this class's functions (variables): the name itself, or
    // "name(0)", "name(1)", ... for the second and later members of that name. Names are
    // compared as the file names they become (see SanitizeFileName), so every page has a
    // file of its own.
    std::string MakeFunctionPageName(std::string_view name) const;
    std::string MakeVariablePageName(std::string_view name) const;

    // Page names already taken, kept up to date as members are appended, so that large
    // classes do not cost quadratic time.
    struct PageNameIndex {
        struct Slot {
            uint32_t hash = 0;
            uint32_t number = 0; // member number + 1; 0 marks a free slot
        };
        std::vector<uint32_t> hashes; // one per member, in member order
        std::vector<Slot> table;      // only for large classes
        // Per file name found taken: the first number "(n)" that may still be free.
        struct KeyHash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        };
        std::unordered_map<std::string, unsigned, KeyHash, std::equal_to<>> nextNumber;
    };

private:
    mutable PageNameIndex m_functionPages;
    mutable PageNameIndex m_variablePages;
};

} // namespace tolvane
