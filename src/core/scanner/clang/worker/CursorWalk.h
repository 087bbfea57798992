#pragma once
// The walk from a parse's cursors to class and member records: the classes of the project's
// headers, each with its members in the header's order, texts taken from the header's bytes.
#include <clang-c/Index.h>

#include <set>
#include <string>
#include <vector>

#include "scanner/clang/worker/JobFiles.h"

namespace tolvane::clangscan {

struct CFileOffsets {
    size_t start = 0, end = 0;
};

class CHeaderScan {
public:
    CHeaderScan(CXTranslationUnit tu, const CJobFiles& files) : m_tu(tu), m_files(files) {}

    // Fills the records of every header of `files` from the parse.
    void Run();

private:
    // A direct child of a class body.
    struct CChild {
        CXCursor cursor;
        CXCursorKind kind;
        CFileOffsets at;
        size_t coverEnd;
        bool member; // a function or variable that becomes a record
        bool type;   // a nested type or a member alias
        bool label;
        int access;
    };
    // A code line of a class body that no declaration clang read covers.
    struct CGap {
        size_t at;
        const CCodeLine* line;
    };
    // Where a class's parts stand in its header.
    struct CClassPlace {
        CFileOffsets at;
        size_t nameAt = 0;
        size_t brace = 0; // the body's "{"
        size_t close = 0; // the body's "}"
    };

    const std::string& T() const { return m_job->text->Text(); }
    bool Offsets(CXCursor c, CFileOffsets& o) const { return Offsets(c, o, *m_job); }
    bool Offsets(CXCursor c, CFileOffsets& o, const CHeaderJob& job) const;
    static size_t NameOffset(CXCursor c);
    static bool IsClassKind(CXCursorKind k);
    std::string RecordName(CXCursor cls) const;
    std::string OuterOf(CXCursor cls) const;

    void VisitScope(CXCursor scope, const std::string& ns);
    // A declaration at namespace level.
    void VisitDeclaration(CXCursor c, const std::string& ns);
    // The header `job` is read from here on.
    void Enter(CHeaderJob* job);

    // Records of what the header declares outside classes (ApiWalk.cpp).
    void AddMacroRecords();
    void AddNamespaceRecord(CXCursor c, const std::string& qualified, const std::string& ns);
    // True when the declaration gave a record.
    bool AddApiRecord(CXCursor c, CXCursorKind k, const std::string& ns);
    // The entity's name as written at its place in the header; empty when the header does
    // not write it there (a macro made it, or it stands in another file).
    std::string WrittenName(CXCursor c) const;
    // The declaration's text, its body left out, and the offsets it stands at; false when the
    // text is not the header's own.
    bool DeclarationOf(CXCursor c, CFileOffsets& at, std::string& decl) const;
    void FillEntity(CApiEntityObj& e, CXCursor c, const CFileOffsets& at, const std::string& decl,
                    const std::string& name, const std::string& ns) const;
    std::vector<CEnumeratorObj> EnumeratorsOf(CXCursor e) const;
    std::string UnderlyingTypeOf(CXCursor e, const CFileOffsets& at) const;
    std::string AliasedTypeOf(CXCursor c, const CFileOffsets& at, const std::string& name) const;
    std::string HeadOf(CXCursor c, const CFileOffsets& at) const;
    void AddMemberType(CFileObj* record, const CChild& child, int access);

    void ScanClass(CXCursor cls, const std::string& outer, const std::string& ns);
    bool PlaceOf(CXCursor cls, CClassPlace& place) const;
    bool WrittenHere(CXCursor cls, const CClassPlace& place, const std::string& name);
    CFileObj* AddClassRecord(const CClassPlace& place, const std::string& name,
                             const std::string& outer, const std::string& ns);
    std::vector<CChild> ChildrenOf(CXCursor cls, const CClassPlace& place);
    bool ReadChild(CChild& child, size_t close) const;
    std::vector<CGap> GapsOf(const std::vector<CChild>& children, const CClassPlace& place) const;
    // Reads the gaps before `until` by the textual rules, from gap `gi` on.
    void ReadGaps(const std::vector<CGap>& gaps, size_t& gi, size_t until, CFileObj* record,
                  int& access) const;

    void AddMember(CFileObj* record, const CChild& child, int access);
    std::string MemberComments(const CChild& child) const;
    void AddVariableRecord(CFileObj* record, const CChild& child, int access,
                           const std::string& decl, const std::string& head,
                           const std::string& comments);
    void AddFunctionRecord(CFileObj* record, const CChild& child, int access,
                           const std::string& decl, const std::string& head,
                           const std::string& comments);

    CXTranslationUnit m_tu;
    const CJobFiles& m_files;
    CHeaderJob* m_job = nullptr; // the header of the class being read
    // Namespace-level entities recorded, by clang's name for them: a function declared and
    // later defined gives one record.
    std::set<std::string> m_recorded;
    std::vector<int> m_errorLines; // of m_job, sorted
};

} // namespace tolvane::clangscan
