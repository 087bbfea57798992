#pragma once
// The records of what a library declares outside its classes: namespaces, free functions,
// enums, type aliases, namespace-scope variables and macros; and the types a class declares
// (nested types, member aliases). Only the clang scanner makes them, for one build: they are
// not in the project file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Codes.h"

namespace tolvane {

using StringList = std::vector<std::string>;

// What every record declared at namespace level has.
class CApiEntityObj {
public:
    CApiEntityObj() {}

    std::string m_strName;          // as declared: "format_to"
    std::string m_strQualifiedName; // as C++ writes it: "fmt::format_to"; global: the name
    std::string m_strNamespace;     // "fmt", "fmt::detail"; empty for the global namespace
    std::string m_strDeclaration;   // as written in the header, joined to one line
    std::string m_strHeaderFile;    // named as class records name their header
    std::string m_strComment;       // the plain comments beside the declaration
    // The documentation comment, markers included; only read when the project's
    // documentation comments are on, as for classes.
    std::string m_strDocComment;
};

class CNamespaceObj : public CApiEntityObj {
public:
    // Every header that opens the namespace, in scan order; m_strHeaderFile is the first.
    StringList m_lstHeaderFiles;
};

class CFunctionObj : public CApiEntityObj {
public:
    std::string m_strReturnType;
    StringList m_lstParameters; // as written, default arguments included
    // Unique among the functions of its namespace, as member overloads' among their class's:
    // the name, then "name(0)", "name(1)", ... compared as the file names they become.
    std::string m_strPageName;
};

class CEnumeratorObj {
public:
    CEnumeratorObj() {}

    std::string m_strName;
    std::string m_strValue; // the initializer as written; empty when there is none
    std::string m_strComment;
    std::string m_strDocComment;
};

class CEnumObj : public CApiEntityObj {
public:
    int m_bScoped = 0;              // "enum class" / "enum struct"
    std::string m_strUnderlyingType; // as written after ":"; empty when none is written
    std::vector<CEnumeratorObj> m_lstEnumerators;
};

class CTypeAliasObj : public CApiEntityObj {
public:
    std::string m_strType; // the aliased type as written
    int m_bTypedef = 0;    // "typedef" rather than "using"
    int m_bTemplate = 0;   // an alias template
};

class CNamespaceVariableObj : public CApiEntityObj {
public:
    std::string m_strType;
    int m_bConstant = 0; // const or constexpr
};

class CMacroObj : public CApiEntityObj {
public:
    int m_bFunctionLike = 0;
    StringList m_lstParameters; // of a function-like macro, "..." included
    std::string m_strDefinition; // the replacement text as written, joined to one line
};

// A type a class declares, for the class page's types.
enum class MemberTypeKind { Class, Struct, Union, Enum, Alias };

class CMemberTypeObj {
public:
    CMemberTypeObj() {}

    MemberTypeKind m_nKind = MemberTypeKind::Alias;
    int m_nAccess = ACCESS_PRIVATE;
    std::string m_strName;      // as declared in the class
    std::string m_strClassName; // the class that declares it
    std::string m_strDeclaration;
    std::string m_strType; // an alias's aliased type as written
    std::string m_strHeaderFile;
    std::string m_strComment;
    std::string m_strDocComment;
    std::vector<CEnumeratorObj> m_lstEnumerators; // an enum's
};

// The namespace-level records of a project, each list in scan order (headers in listing
// order, each header's in file order).
class CApiRecords {
public:
    std::vector<std::unique_ptr<CNamespaceObj>> m_lstNamespaces; // one per qualified name
    std::vector<std::unique_ptr<CFunctionObj>> m_lstFunctions;
    std::vector<std::unique_ptr<CEnumObj>> m_lstEnums;
    std::vector<std::unique_ptr<CTypeAliasObj>> m_lstTypeAliases;
    std::vector<std::unique_ptr<CNamespaceVariableObj>> m_lstVariables;
    std::vector<std::unique_ptr<CMacroObj>> m_lstMacros;

    bool Empty() const;
    void Clear();
    // Moves `other`'s records after these; a namespace already here takes the other's headers.
    void Append(CApiRecords&& other);
    // Gives every function its page name, in list order.
    void AssignFunctionPageNames();
};

} // namespace tolvane
