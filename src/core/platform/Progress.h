#pragma once
// How long-running core work talks to whichever front end started it.
// The core never shows anything itself: it reports status texts and progress
// through these interfaces, and stops at safe points when asked to.
#include <atomic>
#include <string>

namespace tolvane {

// Receives one-line status texts (the status bar in the GUI, stderr in the CLI).
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void SetStatusText(const std::string& text) = 0;
};

// A progress display with a label and a range, like the status bar's progress control.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void Begin(const std::string& label, int range) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void End() = 0;
};

// Set from any thread; long work checks it between units (pages, files) and stops there.
class CancelToken {
public:
    void Cancel() { m_bCancelled.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const { return m_bCancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_bCancelled{false};
};

class NullStatusSink final : public StatusSink {
public:
    void SetStatusText(const std::string&) override {}
};

class NullProgress final : public Progress {
public:
    void Begin(const std::string&, int) override {}
    void SetPos(int) override {}
    void End() override {}
};

StatusSink& NoStatus();
Progress& NoProgress();

} // namespace tolvane
