/*
 * Encodes and decodes what the program and the parse worker send each other: a request carrying
 * the options, paths and each header's text, and results carrying every header's findings and
 * records plus the header that leaves a brace open. CWireWriter appends zigzag variable-length
 * numbers and length-prefixed texts to one string. CWireReader consumes them from a view, and
 * Good() turns false at the first short or malformed read; after that, reads give 0 or empty and
 * the counted loops stop. Each Write* function has a Read* twin that must take the same fields in
 * the same order. Frame and Unframe wrap a payload in a kind byte and a four-byte length for the
 * socket.
 */
#include "scanner/clang/WorkerProtocol.h"

namespace tolvane::clangscan {

namespace {

// WriteRequest writes this first and ReadRequest checks it first, refusing any other value, so
// both ends must share one field layout.
constexpr int64_t kVersion = 3;
// Larger counts than these are a broken answer, not a header's records.
constexpr int64_t kMostItems = int64_t(1) << 28;

// Member-function fields in wire order, which ReadFunction repeats exactly. The flags go out
// through Number like any integer.
void WriteFunction(CWireWriter& w, const CMemberFunctionObj& f) {
    w.Number(f.m_nAccess);
    w.Text(f.m_strDeclaration);
    w.Text(f.m_strReturnType);
    w.Text(f.m_strName);
    w.Text(f.m_strHeaderFile);
    w.Text(f.m_strSourceFile);
    w.Texts(f.m_lstParameters);
    w.Text(f.m_strClassName);
    w.Text(f.m_strPageName);
    w.Number(f.m_bVirtual);
    w.Number(f.m_bStatic);
    w.Text(f.m_strComment);
    w.Text(f.m_strDocComment);
}

// Mirror of WriteFunction. The flags come back through static_cast<int>, so the value written is
// the value read.
void ReadFunction(CWireReader& r, CMemberFunctionObj& f) {
    f.m_nAccess = static_cast<int>(r.Number());
    f.m_strDeclaration = r.Text();
    f.m_strReturnType = r.Text();
    f.m_strName = r.Text();
    f.m_strHeaderFile = r.Text();
    f.m_strSourceFile = r.Text();
    f.m_lstParameters = r.Texts();
    f.m_strClassName = r.Text();
    f.m_strPageName = r.Text();
    f.m_bVirtual = static_cast<int>(r.Number());
    f.m_bStatic = static_cast<int>(r.Number());
    f.m_strComment = r.Text();
    f.m_strDocComment = r.Text();
}

// Variable fields in wire order; ReadVariable must take the same sequence, with the static flag
// last.
void WriteVariable(CWireWriter& w, const CVariableObj& v) {
    w.Number(v.m_nAccess);
    w.Text(v.m_strType);
    w.Text(v.m_strName);
    w.Text(v.m_strPageName);
    w.Text(v.m_strHeaderFile);
    w.Text(v.m_strClassName);
    w.Text(v.m_strDeclaration);
    w.Text(v.m_strComment);
    w.Text(v.m_strDocComment);
    w.Number(v.m_bStatic);
}

void ReadVariable(CWireReader& r, CVariableObj& v) {
    v.m_nAccess = static_cast<int>(r.Number());
    v.m_strType = r.Text();
    v.m_strName = r.Text();
    v.m_strPageName = r.Text();
    v.m_strHeaderFile = r.Text();
    v.m_strClassName = r.Text();
    v.m_strDeclaration = r.Text();
    v.m_strComment = r.Text();
    v.m_strDocComment = r.Text();
    v.m_bStatic = static_cast<int>(r.Number());
}

// The count comes first, then four texts per enumerator; an empty list writes only the count 0.
void WriteEnumerators(CWireWriter& w, const std::vector<CEnumeratorObj>& list) {
    w.Number(static_cast<int64_t>(list.size()));
    for (const auto& e : list) {
        w.Text(e.m_strName);
        w.Text(e.m_strValue);
        w.Text(e.m_strComment);
        w.Text(e.m_strDocComment);
    }
}

// Declared ahead so that ReadEnumerators, above its definition, can use it.
size_t Count(CWireReader& r);

// Appends to `list` rather than replacing it. A bad count reads as 0 items, and the loop also
// stops once the reader turns bad, keeping the entries already read.
void ReadEnumerators(CWireReader& r, std::vector<CEnumeratorObj>& list) {
    for (size_t i = Count(r); i > 0 && r.Good(); --i) {
        CEnumeratorObj& e = list.emplace_back();
        e.m_strName = r.Text();
        e.m_strValue = r.Text();
        e.m_strComment = r.Text();
        e.m_strDocComment = r.Text();
    }
}

// The kind goes first, as its enum value.
void WriteMemberType(CWireWriter& w, const CMemberTypeObj& t) {
    w.Number(static_cast<int64_t>(t.m_nKind));
    w.Number(t.m_nAccess);
    w.Text(t.m_strName);
    w.Text(t.m_strClassName);
    w.Text(t.m_strDeclaration);
    w.Text(t.m_strType);
    w.Text(t.m_strHeaderFile);
    w.Text(t.m_strComment);
    w.Text(t.m_strDocComment);
    WriteEnumerators(w, t.m_lstEnumerators);
}

void ReadMemberType(CWireReader& r, CMemberTypeObj& t) {
    const int64_t kind = r.Number();
    // A kind outside 0..Alias becomes Alias, so a corrupt number never yields an out-of-range enum
    // value.
    t.m_nKind = kind >= 0 && kind <= static_cast<int64_t>(MemberTypeKind::Alias)
                    ? static_cast<MemberTypeKind>(kind)
                    : MemberTypeKind::Alias;
    t.m_nAccess = static_cast<int>(r.Number());
    t.m_strName = r.Text();
    t.m_strClassName = r.Text();
    t.m_strDeclaration = r.Text();
    t.m_strType = r.Text();
    t.m_strHeaderFile = r.Text();
    t.m_strComment = r.Text();
    t.m_strDocComment = r.Text();
    ReadEnumerators(r, t.m_lstEnumerators);
}

// The fields every API entity shares; WriteList sends these, then the kind's own values from the
// matching WriteOwn overload.
void WriteEntity(CWireWriter& w, const CApiEntityObj& e) {
    w.Text(e.m_strName);
    w.Text(e.m_strQualifiedName);
    w.Text(e.m_strNamespace);
    w.Text(e.m_strDeclaration);
    w.Text(e.m_strHeaderFile);
    w.Text(e.m_strComment);
    w.Text(e.m_strDocComment);
}

void ReadEntity(CWireReader& r, CApiEntityObj& e) {
    e.m_strName = r.Text();
    e.m_strQualifiedName = r.Text();
    e.m_strNamespace = r.Text();
    e.m_strDeclaration = r.Text();
    e.m_strHeaderFile = r.Text();
    e.m_strComment = r.Text();
    e.m_strDocComment = r.Text();
}

// Each kind's own values after the ones every entity has.
void WriteOwn(CWireWriter& w, const CNamespaceObj& n) { w.Texts(n.m_lstHeaderFiles); }
void ReadOwn(CWireReader& r, CNamespaceObj& n) { n.m_lstHeaderFiles = r.Texts(); }
void WriteOwn(CWireWriter& w, const CFunctionObj& f) {
    w.Text(f.m_strReturnType);
    w.Texts(f.m_lstParameters);
    w.Text(f.m_strPageName);
}
void ReadOwn(CWireReader& r, CFunctionObj& f) {
    f.m_strReturnType = r.Text();
    f.m_lstParameters = r.Texts();
    f.m_strPageName = r.Text();
}
void WriteOwn(CWireWriter& w, const CEnumObj& e) {
    // Flags travel as numbers; ReadOwn turns them back into bools with != 0.
    w.Number(e.m_bScoped);
    w.Text(e.m_strUnderlyingType);
    WriteEnumerators(w, e.m_lstEnumerators);
}
void ReadOwn(CWireReader& r, CEnumObj& e) {
    e.m_bScoped = r.Number() != 0;
    e.m_strUnderlyingType = r.Text();
    ReadEnumerators(r, e.m_lstEnumerators);
}
void WriteOwn(CWireWriter& w, const CTypeAliasObj& a) {
    w.Text(a.m_strType);
    w.Number(a.m_bTypedef);
    w.Number(a.m_bTemplate);
}
void ReadOwn(CWireReader& r, CTypeAliasObj& a) {
    a.m_strType = r.Text();
    a.m_bTypedef = r.Number() != 0;
    a.m_bTemplate = r.Number() != 0;
}
void WriteOwn(CWireWriter& w, const CNamespaceVariableObj& v) {
    w.Text(v.m_strType);
    w.Number(v.m_bConstant);
}
void ReadOwn(CWireReader& r, CNamespaceVariableObj& v) {
    v.m_strType = r.Text();
    v.m_bConstant = r.Number() != 0;
}
void WriteOwn(CWireWriter& w, const CMacroObj& m) {
    w.Number(m.m_bFunctionLike);
    w.Texts(m.m_lstParameters);
    w.Text(m.m_strDefinition);
}
void ReadOwn(CWireReader& r, CMacroObj& m) {
    m.m_bFunctionLike = r.Number() != 0;
    m.m_lstParameters = r.Texts();
    m.m_strDefinition = r.Text();
}

// Writes the count, then for each element the shared fields and its own. Overload resolution on T
// picks WriteOwn and ReadOwn, so every kind passed from WriteApi needs both.
template <class T>
void WriteList(CWireWriter& w, const std::vector<std::unique_ptr<T>>& list) {
    w.Number(static_cast<int64_t>(list.size()));
    for (const auto& e : list) {
        WriteEntity(w, *e);
        WriteOwn(w, *e);
    }
}

// Each element is created before its fields are read, so a read that turns bad leaves the last
// element partly empty.
template <class T>
void ReadList(CWireReader& r, std::vector<std::unique_ptr<T>>& list) {
    for (size_t i = Count(r); i > 0 && r.Good(); --i) {
        T& e = *list.emplace_back(std::make_unique<T>());
        ReadEntity(r, e);
        ReadOwn(r, e);
    }
}

// Six lists in a fixed order, which ReadApi repeats.
void WriteApi(CWireWriter& w, const CApiRecords& api) {
    WriteList(w, api.m_lstNamespaces);
    WriteList(w, api.m_lstFunctions);
    WriteList(w, api.m_lstEnums);
    WriteList(w, api.m_lstTypeAliases);
    WriteList(w, api.m_lstVariables);
    WriteList(w, api.m_lstMacros);
}

void ReadApi(CWireReader& r, CApiRecords& api) {
    ReadList(r, api.m_lstNamespaces);
    ReadList(r, api.m_lstFunctions);
    ReadList(r, api.m_lstEnums);
    ReadList(r, api.m_lstTypeAliases);
    ReadList(r, api.m_lstVariables);
    ReadList(r, api.m_lstMacros);
}

// Three counted lists follow: functions, variables, member types. The namespace text sits between
// the variables and the types, and ReadClass reads in this same order.
void WriteClass(CWireWriter& w, const CFileObj& c) {
    w.Text(c.m_strClassName);
    w.Text(c.m_strBaseClass);
    w.Texts(c.m_lstBaseClasses);
    w.Text(c.m_strHeaderFile);
    w.Text(c.m_strSourceFile);
    w.Text(c.m_strDeclaration);
    w.Text(c.m_strComment);
    w.Text(c.m_strDocComment);
    w.Number(static_cast<int64_t>(c.m_lstFunctions.size()));
    for (const auto& f : c.m_lstFunctions)
        WriteFunction(w, *f);
    w.Number(static_cast<int64_t>(c.m_lstVariables.size()));
    for (const auto& v : c.m_lstVariables)
        WriteVariable(w, *v);
    w.Text(c.m_strNamespace);
    w.Number(static_cast<int64_t>(c.m_lstTypes.size()));
    for (const auto& t : c.m_lstTypes)
        WriteMemberType(w, *t);
}

// A count of items that follow; 0 when it cannot be one.
size_t Count(CWireReader& r) {
    const int64_t n = r.Number();
    // A count of -1 or 300000000 gives 0, as does a count whose read ran out of bytes.
    return n >= 0 && n < kMostItems && r.Good() ? static_cast<size_t>(n) : 0;
}

void ReadClass(CWireReader& r, CFileObj& c) {
    c.m_strClassName = r.Text();
    c.m_strBaseClass = r.Text();
    c.m_lstBaseClasses = r.Texts();
    c.m_strHeaderFile = r.Text();
    c.m_strSourceFile = r.Text();
    c.m_strDeclaration = r.Text();
    c.m_strComment = r.Text();
    c.m_strDocComment = r.Text();
    for (size_t i = Count(r); i > 0 && r.Good(); --i)
        ReadFunction(r, *c.m_lstFunctions.emplace_back(std::make_unique<CMemberFunctionObj>()));
    for (size_t i = Count(r); i > 0 && r.Good(); --i)
        ReadVariable(r, *c.m_lstVariables.emplace_back(std::make_unique<CVariableObj>()));
    c.m_strNamespace = r.Text();
    for (size_t i = Count(r); i > 0 && r.Good(); --i)
        ReadMemberType(r, *c.m_lstTypes.emplace_back(std::make_unique<CMemberTypeObj>()));
}

// Per header: the parsed flag, namespaces, start offsets, problems, notes, read ranges as
// start/end pairs, then the classes and the API records.
void WriteHeader(CWireWriter& w, const CHeaderJob& job) {
    const CScannedHeader& out = job.out;
    w.Number(out.parsed ? 1 : 0);
    w.Texts(out.namespaces);
    w.Number(static_cast<int64_t>(out.starts.size()));
    for (size_t s : out.starts)
        w.Number(static_cast<int64_t>(s));
    w.Texts(out.problems);
    w.Texts(out.notes);
    w.Number(static_cast<int64_t>(out.read.size()));
    for (const auto& [start, end] : out.read) {
        w.Number(static_cast<int64_t>(start));
        w.Number(static_cast<int64_t>(end));
    }
    w.Number(static_cast<int64_t>(job.records.m_lstClasses.size()));
    for (const auto& c : job.records.m_lstClasses)
        WriteClass(w, *c);
    WriteApi(w, job.records.m_apiRecords);
}

// Appends to the job's lists; ReadResults resets the job first, so nothing from an earlier answer
// remains.
void ReadHeader(CWireReader& r, CHeaderJob& job) {
    CScannedHeader& out = job.out;
    out.parsed = r.Number() != 0;
    out.namespaces = r.Texts();
    for (size_t i = Count(r); i > 0 && r.Good(); --i)
        out.starts.push_back(static_cast<size_t>(r.Number()));
    out.problems = r.Texts();
    out.notes = r.Texts();
    for (size_t i = Count(r); i > 0 && r.Good(); --i) {
        // Start is read into its own variable first. The order in which two calls in one argument
        // list run is unspecified, so reading both inside emplace_back could swap start and end.
        const auto start = static_cast<size_t>(r.Number());
        out.read.emplace_back(start, static_cast<size_t>(r.Number()));
    }
    for (size_t i = Count(r); i > 0 && r.Good(); --i)
        ReadClass(r, *job.records.m_lstClasses.emplace_back(std::make_unique<CFileObj>()));
    ReadApi(r, job.records.m_apiRecords);
}

} // namespace

void CWireWriter::Number(int64_t n) {
    // Zigzag maps signed to unsigned so small negatives stay short: 0→0, -1→1, 1→2, 300→600.
    uint64_t u = (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
    do {
        const auto low = static_cast<unsigned char>(u & 0x7f);
        u >>= 7;
        // Seven bits per byte, lowest first, with the high bit set while more follow: 600 is
        // written as 0xD8, 0x04.
        m_out += static_cast<char>(u ? low | 0x80 : low);
    } while (u);
}

// The length goes first, so a text may hold any byte, zeros included.
void CWireWriter::Text(std::string_view s) {
    Number(static_cast<int64_t>(s.size()));
    m_out.append(s);
}

void CWireWriter::Texts(const std::vector<std::string>& list) {
    Number(static_cast<int64_t>(list.size()));
    for (const auto& s : list)
        Text(s);
}

int64_t CWireReader::Number() {
    uint64_t u = 0;
    // Shifts 0, 7, …, 63 allow at most ten bytes, enough for 64 bits.
    for (int shift = 0; shift < 64; shift += 7) {
        if (m_in.empty()) {
            m_bGood = false;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(m_in.front());
        m_in.remove_prefix(1);
        u |= static_cast<uint64_t>(byte & 0x7f) << shift;
        // A byte without the high bit ends the number, and the zigzag is undone: 600 gives 300, 1
        // gives -1.
        if (!(byte & 0x80))
            return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    }
    // Ten bytes that all carry the continuation bit are too long for 64 bits.
    m_bGood = false;
    return 0;
}

std::string CWireReader::Text() {
    const int64_t n = Number();
    // A length past the remaining bytes means a truncated or broken message; the reader stays bad
    // and returns an empty string.
    if (!m_bGood || n < 0 || static_cast<uint64_t>(n) > m_in.size()) {
        m_bGood = false;
        return std::string();
    }
    std::string out(m_in.substr(0, static_cast<size_t>(n)));
    m_in.remove_prefix(static_cast<size_t>(n));
    return out;
}

std::vector<std::string> CWireReader::Texts() {
    std::vector<std::string> out;
    const int64_t n = Number();
    if (n < 0 || static_cast<uint64_t>(n) > m_in.size()) { // each text takes a byte at least
        m_bGood = false;
        return out;
    }
    for (int64_t i = 0; i < n && m_bGood; ++i)
        out.push_back(Text());
    return out;
}

std::string Frame(WorkerMessage kind, std::string_view payload) {
    // The layout is the kind byte, then the payload length as four little-endian bytes, then the
    // payload: 300 bytes give the length bytes 0x2C, 0x01, 0, 0.
    std::string out(1, kind);
    const auto n = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xff);
    out.append(payload);
    return out;
}

// Leaves the buffer untouched until a whole message is present, so the caller can append bytes as
// they arrive and call again. Several whole messages in the buffer come off one per call.
bool Unframe(std::string& buffer, char& kind, std::string& payload) {
    if (buffer.size() < 5)
        return false;
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(buffer[1 + i])) << (8 * i);
    // The buffer holds at least 5 bytes here, so the subtraction cannot wrap.
    if (buffer.size() - 5 < n)
        return false;
    kind = buffer[0];
    payload.assign(buffer, 5, n);
    buffer.erase(0, 5 + static_cast<size_t>(n));
    return true;
}

// Field order must match ReadRequest. Each job carries its path, include name and full text, so
// the worker receives the headers' bytes in the message itself.
std::string WriteRequest(const CParseRequest& request) {
    CWireWriter w;
    w.Number(kVersion);
    w.Text(request.options.standard);
    w.Texts(request.options.includeFolders);
    w.Number(request.options.docComments ? 1 : 0);
    w.Text(request.prelude);
    w.Text(request.overlayFile);
    w.Texts(request.realPaths);
    w.Texts(request.roots);
    w.Number(static_cast<int64_t>(request.jobs.size()));
    for (const CHeaderJob* job : request.jobs) {
        w.Text(job->path);
        w.Text(job->includeName);
        w.Text(job->text->Text());
    }
    // Moves the writer's buffer out rather than copying it.
    return std::move(w.Bytes());
}

bool ReadRequest(std::string_view bytes, CParseRequest& request,
                 std::vector<std::unique_ptr<CHeaderJob>>& jobs) {
    // The new jobs are owned by `jobs`, and `request.jobs` gets raw pointers to the same objects
    // in the same order. Fails on another version, on any malformed read, or on bytes left over
    // after the last job.
    CWireReader r(bytes);
    if (r.Number() != kVersion)
        return false;
    request.options.standard = r.Text();
    request.options.includeFolders = r.Texts();
    request.options.docComments = r.Number() != 0;
    request.prelude = r.Text();
    request.overlayFile = r.Text();
    request.realPaths = r.Texts();
    request.roots = r.Texts();
    for (size_t i = Count(r); i > 0 && r.Good(); --i) {
        auto job = std::make_unique<CHeaderJob>();
        job->path = r.Text();
        job->includeName = r.Text();
        job->text = std::make_unique<CHeaderText>(r.Text());
        // The doc comment index is built only when the request asks for doc comments; otherwise
        // `docs` stays unset.
        if (request.options.docComments)
            job->docs = std::make_unique<CDocCommentIndex>(job->text->Text());
        request.jobs.push_back(job.get());
        jobs.push_back(std::move(job));
    }
    return r.Good() && r.AtEnd();
}

std::string WriteResults(const std::vector<CHeaderJob*>& jobs, int64_t openBrace) {
    CWireWriter w;
    // The job count goes first so that ReadResults can check it against its own jobs.
    w.Number(static_cast<int64_t>(jobs.size()));
    for (const CHeaderJob* job : jobs)
        WriteHeader(w, *job);
    w.Number(openBrace);
    return std::move(w.Bytes());
}

bool ReadResults(std::string_view bytes, const std::vector<CHeaderJob*>& jobs, int64_t& openBrace) {
    CWireReader r(bytes);
    // `jobs` must be the request's jobs in the order sent, because results are matched by
    // position. A count that differs rejects the whole answer before any job is touched.
    if (static_cast<size_t>(r.Number()) != jobs.size() || !r.Good())
        return false;
    for (CHeaderJob* job : jobs) {
        // Resets each job before reading into it, since ReadHeader only appends.
        job->out = CScannedHeader();
        job->records.DeleteClasses();
        ReadHeader(r, *job);
    }
    openBrace = r.Number();
    // openBrace must be -1 (none) or the index of a job: with 3 jobs, -1 through 2 pass and 3
    // fails.
    return r.Good() && r.AtEnd() && openBrace >= -1 &&
           openBrace < static_cast<int64_t>(jobs.size());
}

} // namespace tolvane::clangscan
