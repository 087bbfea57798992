#pragma once
// What the program and the parse worker say to each other over their socket: the program
// sends one request (the options and the headers of one parse, texts included); the worker
// answers with a message each time the parse opens one of the headers, one per file it
// refused to open, and finally the records of every header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scanner/ClangScanner.h"
#include "scanner/clang/HeaderJob.h"

namespace tolvane::clangscan {

enum WorkerMessage : char {
    kOpened = 'O',  // a header of the request was opened: its number
    kRefused = 'F', // a file the parse may not open: the note
    kResults = 'R', // the records, and the number of the header that leaves a brace open
};

// Bytes with their length before them, numbers as variable-length integers.
class CWireWriter {
public:
    void Number(int64_t n);
    void Text(std::string_view s);
    void Texts(const std::vector<std::string>& list);
    std::string& Bytes() { return m_out; }

private:
    std::string m_out;
};

class CWireReader {
public:
    explicit CWireReader(std::string_view in) : m_in(in) {}
    int64_t Number();
    std::string Text();
    std::vector<std::string> Texts();
    // False once anything read ran past the end or was malformed.
    bool Good() const { return m_bGood; }
    bool AtEnd() const { return m_in.empty(); }

private:
    std::string_view m_in;
    bool m_bGood = true;
};

// One message: its kind, its length and its bytes.
std::string Frame(WorkerMessage kind, std::string_view payload);
// Takes the first whole message off `buffer`; false while none is whole.
bool Unframe(std::string& buffer, char& kind, std::string& payload);

struct CParseRequest {
    CClangScanOptions options;
    std::string prelude;
    std::string overlayFile;
    std::vector<std::string> realPaths; // of every header of the scan
    std::vector<std::string> roots;     // the folders whose files the parse may open
    std::vector<CHeaderJob*> jobs;      // the parse's headers (the worker owns its own)
};

std::string WriteRequest(const CParseRequest& request);
// The worker's side: the request, its jobs made in `jobs`.
bool ReadRequest(std::string_view bytes, CParseRequest& request,
                 std::vector<std::unique_ptr<CHeaderJob>>& jobs);

// The records and findings of each job, and the number of the job that leaves a brace open
// (-1 for none).
std::string WriteResults(const std::vector<CHeaderJob*>& jobs, int64_t openBrace);
bool ReadResults(std::string_view bytes, const std::vector<CHeaderJob*>& jobs, int64_t& openBrace);

} // namespace tolvane::clangscan
