// tolvane-clang-worker: parses one group of headers with libclang for the clang scanner of
// `tolvane` and `tolvane-gui`, which start it under limits of memory and CPU time. A header
// that crashes clang, exhausts the limits or would block the parse costs this process, not
// the program: the program names the header in a note and goes on.
//
//   tolvane-clang-worker --check   says on standard error why libclang cannot be loaded
//   tolvane-clang-worker           reads one request from fd 3 and answers there
#include <clang-c/Index.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include "scanner/clang/FileMap.h"
#include "scanner/clang/WorkerProcess.h"
#include "scanner/clang/WorkerProtocol.h"
#include "scanner/clang/worker/ClangParse.h"
#include "scanner/clang/worker/FileGate.h"
#include "scanner/clang/worker/LibClang.h"

using namespace tolvane;
using namespace tolvane::clangscan;

namespace {

constexpr int kSocket = 3;
// Deep expressions recurse deeply in clang: 256 MB of stack hold some millions of frames.
constexpr size_t kParseStack = size_t(256) << 20;

void Send(WorkerMessage kind, std::string_view payload) {
    const std::string frame = Frame(kind, payload);
    size_t done = 0;
    while (done < frame.size()) {
        ssize_t n = ::send(kSocket, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(4); // the program is gone
        done += static_cast<size_t>(n);
    }
}

bool ReceiveRequest(std::string& payload) {
    std::string buffer;
    char kind = 0;
    char chunk[1 << 16];
    while (!Unframe(buffer, kind, payload)) {
        ssize_t n = ::read(kSocket, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

std::vector<bool>& OpenedHeaders() {
    static std::vector<bool> opened;
    return opened;
}

void ReportOpened(size_t header) {
    auto& opened = OpenedHeaders();
    if (header < opened.size() && !opened[header]) {
        opened[header] = true;
        CWireWriter w;
        w.Number(static_cast<int64_t>(header));
        Send(kOpened, w.Bytes());
    }
}

void ReportRefused(const std::string& note) {
    Send(kRefused, note);
}

struct CParse {
    CParseRequest request;
    std::vector<std::unique_ptr<CHeaderJob>> jobs;
    int64_t openBrace = -1;
};

void* RunParse(void* data) {
    auto& parse = *static_cast<CParse*>(data);
    CParseRequest& request = parse.request;
    std::vector<std::string> headers;
    for (const CHeaderJob* job : request.jobs)
        headers.push_back(RealPath(job->path));
    OpenedHeaders().assign(headers.size(), false);
    CSharedInput shared;
    shared.prelude = request.prelude;
    shared.overlayFile = request.overlayFile;
    shared.realPaths.insert(request.realPaths.begin(), request.realPaths.end());
    CXIndex index = clang_createIndex(0, 0);
    ShutFileGate(request.roots, headers, CGateReport{ReportOpened, ReportRefused});
    CHeaderJob* open = ScanTogether(index, request.jobs, request.options, shared);
    OpenFileGate();
    for (size_t i = 0; i < request.jobs.size(); ++i)
        if (request.jobs[i] == open)
            parse.openBrace = static_cast<int64_t>(i);
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // The parse runs on this program's thread with the large stack, and a crash ends this
    // process rather than being caught half way by libclang.
    ::setenv("LIBCLANG_NOTHREADS", "1", 1);
    ::setenv("LIBCLANG_DISABLE_CRASH_RECOVERY", "1", 1);
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        std::string why;
        if (LibClangLoaded(&why))
            return 0;
        std::fputs(why.c_str(), stderr);
        return 1;
    }
    std::set_new_handler([] {
        static const char kMessage[] = "out of memory\n";
        (void)!::write(2, kMessage, sizeof kMessage - 1);
        std::abort();
    });
    CParse parse;
    std::string payload;
    if (!ReceiveRequest(payload) || !ReadRequest(payload, parse.request, parse.jobs))
        return 2;
    payload = std::string();
    if (std::string why; !LibClangLoaded(&why)) {
        std::fputs(why.c_str(), stderr);
        return kWorkerWithoutLibclang;
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kParseStack);
    pthread_t thread;
    if (pthread_create(&thread, &attr, RunParse, &parse) != 0)
        return 5;
    pthread_join(thread, nullptr);
    Send(kResults, WriteResults(parse.request.jobs, parse.openBrace));
    ::_exit(0); // nothing left to free that the system does not
}
