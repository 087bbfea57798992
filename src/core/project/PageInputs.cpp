/*
 * Hashes everything the pages of a group of classes are built from. The constructor hashes what
 * every page shares into m_common once: program identity, language, root and every setting. It
 * also collects the class names. GroupInput copies that hasher on each call and adds each member
 * class through AddClass, so the shared part is never hashed again. Any change to a hashed field
 * changes the hash, and most lists are preceded by their count.
 */
#include "project/PageInputs.h"

#include <sys/stat.h>

#include "htmlgen/PageCommon.h"

namespace tolvane {

const std::string& ProgramIdentity() {
    // A static local is initialised once, even with several threads calling. If stat fails, only
    // the version text remains.
    static const std::string identity = [] {
        std::string text = TOLVANE_VERSION;
        struct stat st {};
        if (::stat("/proc/self/exe", &st) == 0) // the link leads to the executable
            for (uint64_t n : {uint64_t(st.st_ino), uint64_t(st.st_size),
                               uint64_t(st.st_mtim.tv_sec), uint64_t(st.st_mtim.tv_nsec)})
                text += " " + std::to_string(n);
        return text;
    }();
    return identity;
}

namespace {

void Number(CContentHasher& h, int64_t n) {
    // A negative number hashes as its unsigned conversion; for example, -1 becomes 2^64-1.
    h.Number(static_cast<uint64_t>(n));
}

void List(CContentHasher& h, const StringList& list) {
    // The count comes first, so the lists {"ab"} and {"a","b"} begin differently.
    h.Number(list.size());
    for (const std::string& s : list)
        h.Text(s);
}

} // namespace

CPageInputs::CPageInputs(const CWorkSpaceObj& ws, int language, const std::string& root)
    : m_ws(ws) {
    CContentHasher& h = m_common;
    h.Text(ProgramIdentity());
    Number(h, language);
    h.Text(root);
    if (!ws.m_strScanner.empty()) // the textual scanner's builds hash as they always did
        h.Text(ws.m_strScanner);
    // Every persisted setting, though pages show only a few: a setting that starts to show
    // on a page can never be missed here.
    for (const ProjectValueInfo& v : ProjectValues()) {
        // Each setting is reached through the member pointer its kind names.
        switch (v.kind) {
        case ProjectValueInfo::String:
            h.Text(ws.*v.str);
            break;
        case ProjectValueInfo::Int:
            Number(h, ws.*v.num);
            break;
        case ProjectValueInfo::StringList:
            List(h, ws.*v.list);
            break;
        }
    }
    // The bools are hashed as 0 or 1 through the int list.
    for (int n : {ws.m_bDocProtectedFunctions, ws.m_bDocPublicFunctions, ws.m_bDocPrivateFunctions,
                  ws.m_bDocProtectedVariables, ws.m_bDocPublicVariables, ws.m_bDocPrivateVariables,
                  ws.m_nChartWidth, ws.m_nChartHeight, ws.m_nBoxWidth, ws.m_nBoxHeight})
        Number(h, n);
    m_classNames.reserve(ws.m_lstClasses.size());
    // The set feeds the project-class test in AddClass and ClassNames(); it holds each name once
    // even when names repeat.
    for (const auto& cls : ws.m_lstClasses)
        m_classNames.insert(cls->m_strClassName);
    // Documentation comments link their See Also entries to any class or member of the
    // project; the hash of a project without them stays what it was.
    if (ws.m_bDocComments) {
        h.Text("doc comments");
        for (const auto& cls : ws.m_lstClasses) {
            h.Text(cls->m_strClassName);
            for (const auto& fn : cls->m_lstFunctions)
                h.Text(fn->m_strName);
            for (const auto& var : cls->m_lstVariables)
                h.Text(var->m_strName);
        }
    }
}

void CPageInputs::AddClass(CContentHasher& h, const CFileObj& cls) const {
    // Field order matters: the same values in another order give another hash.
    for (const std::string* s : {&cls.m_strClassName, &cls.m_strBaseClass, &cls.m_strHeaderFile,
                                 &cls.m_strSourceFile, &cls.m_strDeclaration, &cls.m_strComment})
        h.Text(*s);
    if (!cls.m_strIncludePath.empty()) // flat projects keep the hashes they had
        h.Text(cls.m_strIncludePath);
    if (m_ws.m_bDocComments) {
        h.Text(cls.m_strDocComment);
        for (const auto& fn : cls.m_lstFunctions)
            h.Text(fn->m_strDocComment);
        for (const auto& var : cls.m_lstVariables)
            h.Text(var->m_strDocComment);
    }
    // A base that is a project class is a link on the page.
    h.Number(cls.m_lstBaseClasses.size());
    for (const std::string& base : cls.m_lstBaseClasses) {
        h.Text(base);
        // The count is 0 or 1, marking whether the base is a project class and so becomes a link.
        h.Number(m_classNames.count(base));
        if (!m_ws.m_strScanner.empty()) // a written base name may stand for a project class
            h.Text(ProjectBaseClass(m_ws, base));
    }
    if (!m_ws.m_strScanner.empty()) { // the class page's types and namespace
        h.Text(cls.m_strNamespace);
        h.Number(cls.m_lstTypes.size());
        for (const auto& type : cls.m_lstTypes) {
            Number(h, static_cast<int>(type->m_nKind));
            Number(h, type->m_nAccess);
            for (const std::string* s : {&type->m_strName, &type->m_strDeclaration,
                                         &type->m_strComment, &type->m_strDocComment})
                h.Text(*s);
            h.Number(type->m_lstEnumerators.size());
            for (const CEnumeratorObj& e : type->m_lstEnumerators)
                for (const std::string* s : {&e.m_strName, &e.m_strValue, &e.m_strComment,
                                             &e.m_strDocComment})
                    h.Text(*s);
        }
    }
    List(h, cls.m_lstDerivation);
    // Sizes of the chart and its boxes are hashed because they shape the pages.
    for (int n : {cls.m_nBoxWidth, cls.m_nBoxHeight, cls.m_nChartWidth, cls.m_nChartHeight})
        Number(h, n);
    h.Number(cls.m_lstFunctions.size());
    for (const auto& fn : cls.m_lstFunctions) {
        for (int n : {fn->m_nAccess, fn->m_bVirtual, fn->m_bStatic})
            Number(h, n);
        for (const std::string* s :
             {&fn->m_strDeclaration, &fn->m_strReturnType, &fn->m_strName, &fn->m_strHeaderFile,
              &fn->m_strSourceFile, &fn->m_strClassName, &fn->m_strPageName, &fn->m_strComment})
            h.Text(*s);
        List(h, fn->m_lstParameters);
    }
    h.Number(cls.m_lstVariables.size());
    for (const auto& var : cls.m_lstVariables) {
        for (int n : {var->m_nAccess, var->m_bStatic})
            Number(h, n);
        for (const std::string* s :
             {&var->m_strType, &var->m_strName, &var->m_strPageName, &var->m_strHeaderFile,
              &var->m_strClassName, &var->m_strDeclaration, &var->m_strComment})
            h.Text(*s);
    }
}

ContentHash CPageInputs::GroupInput(const std::vector<size_t>& members) const {
    // Each call works on its own copy and AddClass only reads, so concurrent calls share no
    // mutable state.
    CContentHasher h = m_common;
    h.Number(members.size());
    // `members` order is hashed, so the same classes in another order give a different value. Each
    // index must be valid for m_lstClasses.
    for (size_t i : members)
        AddClass(h, *m_ws.m_lstClasses[i]);
    return h.Value();
}

} // namespace tolvane
