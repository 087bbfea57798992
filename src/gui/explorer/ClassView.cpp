/*
 * Holds the two explorer trees built from the open project's workspace. ClassView lists classes
 * with their members, library declarations grouped by namespace, and macros. ClassViewStruct shows
 * inheritance, starting from root classes and going down to derived ones. Each fill clears the
 * tree, builds the nodes while updates are off, and inserts the finished root in one step.
 * Double-clicking a node or pressing Enter on it opens a file at a matching text through
 * OpenFileAtText. ClassView owns the CFindItemObj records its nodes point to and remembers the
 * filter text across rebuilds.
 */
#include "explorer/ClassView.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <map>
#include <unordered_set>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "app/WaitCursor.h"
#include "diagram/ClassRelations.h"
#include "explorer/ClassTreePane.h"
#include "explorer/ExplorerOpen.h"
#include "explorer/ExplorerTree.h"

namespace tolvane::gui {

namespace {

// Any access other than public or protected shows the private image.
int FunctionImage(int access) {
    switch (access) {
    case ACCESS_PUBLIC:
        return CLASS_IMAGE_FUNCTION_PUBLIC;
    case ACCESS_PROTECTED:
        return CLASS_IMAGE_FUNCTION_PROTECTED;
    default:
        return CLASS_IMAGE_FUNCTION_PRIVATE;
    }
}

int VariableImage(int access) {
    switch (access) {
    case ACCESS_PUBLIC:
        return CLASS_IMAGE_VARIABLE_PUBLIC;
    case ACCESS_PROTECTED:
        return CLASS_IMAGE_VARIABLE_PROTECTED;
    default:
        return CLASS_IMAGE_VARIABLE_PRIVATE;
    }
}

QString ProjectFolder(CSarnithApp& app) {
    return FromPath(app.Session().m_strProjectDir);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Class tree

ClassView::ClassView(CSarnithApp& app, QWidget* parent) : QTreeWidget(parent), m_app(app) {
    setObjectName(QStringLiteral("ClassView"));
    SetUpExplorerTree(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenItem(item); });
    // Without an open project the tree stays empty until Refresh.
    if (m_app.IsProjectOpen())
        FillTree();
}

void ClassView::Refresh() {
    CWaitCursor wait;
    clear();
    // FillTree clears the tree itself, so the clear() here only empties it earlier, while the wait
    // cursor is showing.
    FillTree();
    viewport()->update();
}

void ClassView::FillTree() {
    clear();
    // The records are freed only after clear() has removed the nodes that point to them.
    m_lstFindItems.clear();
    if (!m_app.IsProjectOpen())
        return;
    const CWorkSpaceObj& ws = m_app.WorkSpace();
    const int language = ws.m_nLanguage;
    // The progress counts classes only; declarations, namespaces and macros add no steps.
    FillProgress progress(StatusBarProgress(m_app), "Loading class information...",
                          static_cast<int>(ws.m_lstClasses.size()));
    setUpdatesEnabled(false);
    auto* root = MakeNode(ImageList::Class,
                          FromBytes(m_app.Session().m_strProjectName) + QStringLiteral(" Classes"),
                          CLASS_IMAGE_ROOT);
    // Records are held by unique_ptr, so the pointer a node keeps stays valid as the vector grows.
    // The kind is also stored under kItemDataRole.
    auto record = [this](QTreeWidgetItem* node, CFindItemObj obj) {
        m_lstFindItems.push_back(std::make_unique<CFindItemObj>(std::move(obj)));
        SetItemRecord(node, m_lstFindItems.back().get());
        node->setData(0, kItemDataRole, m_lstFindItems.back()->m_nKind);
    };
    // Classes and what a library declares outside them stand below their namespace's node;
    // the global namespace's below the root. The textual scanner's records know no namespace.
    QList<QTreeWidgetItem*> classes;
    // Each qualified namespace name gets one node directly under the root, so "a::b" does not nest
    // under "a".
    std::map<std::string, QList<QTreeWidgetItem*>> inNamespace;
    auto place = [&](const std::string& ns, QTreeWidgetItem* node) {
        if (ns.empty())
            classes << node;
        else
            inNamespace[ns] << node;
    };
    classes.reserve(static_cast<qsizetype>(ws.m_lstClasses.size()));
    int n = 0;
    for (const auto& cls : ws.m_lstClasses) {
        auto* node = MakeNode(ImageList::Class, FromBytes(cls->m_strClassName), CLASS_IMAGE_CLASS);
        // A class record has no source file, so opening a class always goes to its header.
        record(node, {cls->m_strDeclaration, cls->m_strHeaderFile, {}, CFindItemObj::KIND_CLASS});
        QList<QTreeWidgetItem*> members;
        for (const auto& v : cls->m_lstVariables) {
            auto* m = MakeNode(ImageList::Class, NodeText(v->m_strName, language),
                               VariableImage(v->m_nAccess));
            record(m, {v->m_strDeclaration, v->m_strHeaderFile, {}, CFindItemObj::KIND_VARIABLE});
            members << m;
        }
        for (const auto& f : cls->m_lstFunctions) {
            auto* m = MakeNode(ImageList::Class, NodeText(f->m_strName, language),
                               FunctionImage(f->m_nAccess));
            record(m, {f->m_strDeclaration, f->m_strHeaderFile, f->m_strSourceFile,
                       CFindItemObj::KIND_FUNCTION});
            members << m;
        }
        // Variables and functions are sorted together, ignoring letter case.
        SortNodesNoCase(members);
        node->addChildren(members);
        place(cls->m_strNamespace, node);
        progress.Step(++n);
    }
    const CApiRecords& api = ws.m_apiRecords;
    // Functions, enums, type aliases and variables from the library records all become
    // KIND_DECLARATION leaves; only their images differ.
    auto declaration = [&](const CApiEntityObj& e, int image) {
        auto* node = MakeNode(ImageList::Class, NodeText(e.m_strName, language), image);
        record(node, {e.m_strDeclaration, e.m_strHeaderFile, {}, CFindItemObj::KIND_DECLARATION});
        place(e.m_strNamespace, node);
    };
    for (const auto& fn : api.m_lstFunctions)
        declaration(*fn, CLASS_IMAGE_FUNCTION_PUBLIC);
    for (const auto& en : api.m_lstEnums)
        declaration(*en, CLASS_IMAGE_CLASS);
    for (const auto& al : api.m_lstTypeAliases)
        declaration(*al, CLASS_IMAGE_CLASS);
    for (const auto& var : api.m_lstVariables)
        declaration(*var, CLASS_IMAGE_VARIABLE_PUBLIC);
    // Looking a namespace up with operator[] creates an empty entry, so a namespace with no
    // members still gets a node.
    for (const auto& ns : api.m_lstNamespaces)
        inNamespace[ns->m_strQualifiedName]; // a namespace that holds nothing still shows
    for (auto& [ns, nodes] : inNamespace) {
        auto* node = MakeNode(ImageList::Class, NodeText(ns, language), CLASS_IMAGE_ROOT);
        const CNamespaceObj* known = nullptr;
        // A linear search per namespace; the header file stays empty for a namespace known only
        // through a class or a declaration.
        for (const auto& r : api.m_lstNamespaces)
            if (r->m_strQualifiedName == ns) {
                known = r.get();
                break;
            }
        // The text to find is "namespace" followed by the last part of the name. For example,
        // "outer::inner" has its last ':' at index 6, giving "namespace inner".
        record(node, {"namespace " + ns.substr(ns.rfind(':') == std::string::npos ? 0 : ns.rfind(':') + 1),
                      known ? known->m_strHeaderFile : std::string(), {},
                      CFindItemObj::KIND_NAMESPACE});
        SortNodesNoCase(nodes);
        node->addChildren(nodes);
        classes << node;
    }
    if (!api.m_lstMacros.empty()) {
        auto* macros = MakeNode(ImageList::Class, QStringLiteral("Macros"), CLASS_IMAGE_ROOT);
        QList<QTreeWidgetItem*> nodes;
        for (const auto& m : api.m_lstMacros) {
            auto* node = MakeNode(ImageList::Class, NodeText(m->m_strName, language),
                                  CLASS_IMAGE_VARIABLE_PUBLIC);
            // A macro without a declaration is searched for as "#define NAME".
            record(node, {m->m_strDeclaration.empty() ? "#define " + m->m_strName : m->m_strDeclaration,
                          m->m_strHeaderFile, {}, CFindItemObj::KIND_DECLARATION});
            nodes << node;
        }
        SortNodesNoCase(nodes);
        macros->addChildren(nodes);
        classes << macros;
    }
    // Classes, namespace nodes and the Macros node are sorted together under the root.
    SortNodesNoCase(classes);
    root->addChildren(classes);
    // Inserted whole: a node added below a node already in the tree costs a model update.
    insertTopLevelItem(0, root);
    MakeTopLevelBold(root);
    root->setExpanded(true);
    // Reapplies the stored filter so that a rebuild does not show nodes the box is hiding.
    if (!m_strFilter.isEmpty())
        FilterTreeNodes(this, m_strFilter);
    setUpdatesEnabled(true);
}

// The text is stored for the next FillTree. Updates are switched off during the pass so the view
// does not repaint once per hidden node.
void ClassView::SetFilter(const QString& text) {
    m_strFilter = text;
    setUpdatesEnabled(false);
    FilterTreeNodes(this, text);
    setUpdatesEnabled(true);
}

void ClassView::OpenItem(QTreeWidgetItem* item) {
    const auto* r = ItemRecord<CFindItemObj>(item);
    // The root node and the namespace-less group nodes such as Macros carry no record, so opening
    // them does nothing.
    if (!r || !m_app.IsProjectOpen())
        return;
    const QString folder = ProjectFolder(m_app);
    const int language = m_app.WorkSpace().m_nLanguage;
    QString path = folder + QStringLiteral("Header Files/") + FromPath(r->m_strHeaderFile);
    QString find = FromCodePage(r->m_strFind, language);
    // A function opens in its source file only when one is recorded and exists there. It is then
    // found by "::" + name + "(", so a node "Draw" searches for "::Draw(".
    if (r->m_nKind == CFindItemObj::KIND_FUNCTION) {
        QString source = folder + QStringLiteral("Source Code/") + FromPath(r->m_strSourceFile);
        if (!r->m_strSourceFile.empty() && QFileInfo(source).isFile()) {
            path = source;
            find = QStringLiteral("::") + item->text(0) + QStringLiteral("(");
        }
    }
    OpenFileAtText(m_app, path, find);
}

void ClassView::keyPressEvent(QKeyEvent* e) {
    // Return and Enter open the current item; every other key keeps the tree's usual handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OpenItem(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------
// Hierarchy tree

ClassViewStruct::ClassViewStruct(CSarnithApp& app, QWidget* parent)
    : QTreeWidget(parent), m_app(app) {
    setObjectName(QStringLiteral("ClassViewStruct"));
    SetUpExplorerTree(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenItem(item); });
    // As with ClassView, an unopened project leaves the tree empty until Refresh.
    if (m_app.IsProjectOpen())
        FillTree();
}

void ClassViewStruct::Refresh() {
    CWaitCursor wait;
    clear();
    FillTree();
    viewport()->update();
}

namespace {

// The derived classes of `name` below `node`, depth first. A class already on the path
// (an inheritance cycle) is shown but not descended into.
void AddDerived(const CClassGraph& graph, const std::string& name, QTreeWidgetItem* node,
                std::vector<std::string>& path) {
    // A class with no derived classes adds nothing.
    const auto& derived = graph.DerivedClasses(name);
    if (derived.empty())
        return;
    QList<QTreeWidgetItem*> children;
    children.reserve(static_cast<qsizetype>(derived.size()));
    for (const CFileObj* cls : derived) {
        auto* child = MakeNode(ImageList::Class, FromBytes(cls->m_strClassName), CLASS_IMAGE_CLASS,
                               HIER_DATA_DERIVED);
        const std::string& childName = cls->m_strClassName;
        // path holds the chain from the root down to this node, so only an ancestor stops descent.
        // In A -> B -> A the second A is shown as a leaf. A class reached along two different
        // chains appears under each of them.
        if (std::find(path.begin(), path.end(), childName) == path.end()) {
            path.push_back(childName);
            AddDerived(graph, childName, child, path);
            path.pop_back();
        }
        children << child;
    }
    SortNodesNoCase(children);
    node->addChildren(children);
}

} // namespace

void ClassViewStruct::FillTree() {
    clear();
    if (!m_app.IsProjectOpen())
        return;
    CWorkSpaceObj& ws = m_app.WorkSpace();
    setUpdatesEnabled(false);
    auto* root = MakeNode(ImageList::Class,
                          FromBytes(m_app.Session().m_strProjectName) + QStringLiteral(" Classes"),
                          CLASS_IMAGE_ROOT, HIER_DATA_ROOT);
    // The root list must be built before the progress is sized by it and before it is walked.
    BuildRootList(ws);
    FillProgress progress(StatusBarProgress(m_app), "Loading class structure information...",
                          static_cast<int>(ws.m_lstRootClasses.size()));
    CClassGraph graph(ws);
    QList<QTreeWidgetItem*> roots;
    std::vector<std::string> path;
    int n = 0;
    for (const std::string& name : ws.m_lstRootClasses) {
        auto* node = MakeNode(ImageList::Class, FromBytes(name), CLASS_IMAGE_CLASS);
        // Each root starts its own path, which contains only itself.
        path.assign(1, name);
        AddDerived(graph, name, node, path);
        roots << node;
        progress.Step(++n);
    }
    SortNodesNoCase(roots);
    root->addChildren(roots);
    insertTopLevelItem(0, root);
    MakeTopLevelBold(root);
    root->setExpanded(true);
    setUpdatesEnabled(true);
}

void ClassViewStruct::OpenItem(QTreeWidgetItem* item) {
    if (!item || item->text(0).isEmpty() || !m_app.IsProjectOpen())
        return;
    // The class is found again by the node's text, so a node whose text names no class (such as
    // the root) opens nothing.
    const CFileObj* cls = m_app.WorkSpace().FindClass(ToBytes(item->text(0)));
    if (!cls)
        return;
    QString path =
        ProjectFolder(m_app) + QStringLiteral("Header Files/") + FromPath(cls->m_strHeaderFile);
    OpenFileAtText(m_app, path, FromCodePage(cls->m_strDeclaration, m_app.WorkSpace().m_nLanguage));
}

void ClassViewStruct::keyPressEvent(QKeyEvent* e) {
    // Same key handling as ClassView: Return and Enter open the current item.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        OpenItem(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

} // namespace tolvane::gui
