#!/usr/bin/env python3
"""Bash completion as a user meets it: an interactive bash on a pseudo-terminal, a line typed,
Tab pressed, and what readline then shows. Once with the bash-completion package loaded and
once in a plain bash without it.

Usage: completion_test.py TOLVANE [BASH_COMPLETION_SCRIPT]
Exit 77 (skipped) when bash is not installed.
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

PROMPT = "PROMPT> "
MARK = "\x18\x10"  # Ctrl+X Ctrl+P: prints the line being edited between markers

# (typed line, line after Tab, candidates listed). A single candidate is put into the line;
# several are listed (and their common start put into the line).
CASES = [
    ("tolvane b", "tolvane build ", []),
    ("tolvane build --st", "tolvane build --std ", []),
    ("tolvane build --std c++1", "tolvane build --std c++1",
     ["c++11", "c++14", "c++17"]),
    ("tolvane build --std=c++2", "tolvane build --std=c++2", ["c++20", "c++23"]),
    ("tolvane build --scanner c", "tolvane build --scanner clang ", []),
    ("tolvane build --language ", "tolvane build --language ", ["chs", "eng", "gb5"]),
    ("tolvane build ", "tolvane build ", ["Lib.tlx", "sub/"]),
    ("tolvane build L", "tolvane build Lib.tlx ", []),
    ("tolvane add-folder Lib.tlx sub --types ", "tolvane add-folder Lib.tlx sub --types ",
     ["\\*.\\*", ".c\\;.cpp", ".c\\;.cpp\\;.cxx\\;.tli", ".cpp", ".h", ".h\\;.cpp",
      ".h\\;.hpp\\;.hxx\\;.inl\\;.tlh", ".h\\;.hpp\\;.tlh\\;.inl\\;.rc\\;.c\\;.cpp\\;.cxx\\;.tli",
      ".h\\;.inl", ".h\\;.inl\\;.cpp"]),
    ("tolvane add-folder Lib.tlx sub --types .h\\;.inl\\;",
     "tolvane add-folder Lib.tlx sub --types .h\\;.inl\\;.cpp ", []),
    ("tolvane add-folder Lib.tlx sub --types '.h;.hpp;.h",
     "tolvane add-folder Lib.tlx sub --types '.h;.hpp;.hxx;.inl;.tlh' ", []),
    ("tolvane report --type Sof", "tolvane report --type Software\\ bug ", []),
    ("tolvane report --type S", "tolvane report --type S",
     ["Software\\ bug", "Suggestion", "Support\\ request"]),
    ("tolvane report --priority ", "tolvane report --priority ", ["High", "Low", "Medium"]),
    ("tolvane set Lib.tlx shadow=", "tolvane set Lib.tlx shadow=o", ["off", "on"]),
    ("tolvane-gui --no-s", "tolvane-gui --no-splash ", []),
    ("tolvane-gui --explorer-tab ", "tolvane-gui --explorer-tab ",
     ["Class", "File", "Hier", "Output"]),
    ("tolvane-gui --explorer-tab O", "tolvane-gui --explorer-tab Output ", []),
    ("tolvane-gui L", "tolvane-gui Lib.tlx ", []),
]

ANSI = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[=>]|\x07")


class Shell:
    """An interactive bash on a pseudo-terminal."""

    def __init__(self, cwd, env, setup):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execve("/bin/bash", ["bash", "--norc", "--noprofile", "-i"], env)
        self.output = ""
        for line in setup:
            self.send(line + "\n")
        # Every setup line has run once the prompt after the last one is there.
        self.send("echo RE''ADY\n")
        self.read_until("READY\r\n" + PROMPT)

    def send(self, text):
        os.write(self.fd, text.encode())

    def read_until(self, pattern, timeout=10.0):
        end = time.monotonic() + timeout
        while True:
            found = re.search(pattern, self.output, re.S)
            if found:
                taken, self.output = self.output[:found.end()], self.output[found.end():]
                return taken, found
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %r in %r" % (pattern, self.output[-400:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    self.output += ANSI.sub("", os.read(self.fd, 65536).decode(errors="replace"))
                except OSError:
                    raise TimeoutError("the shell ended: %r" % self.output[-400:])

    def complete(self, line):
        """The line after Tab and the candidates listed, in the order shown."""
        self.send(line + "\t")
        time.sleep(0.05)
        self.send(MARK)
        taken, found = self.read_until(r"<<<(.*?)>>>")
        self.send("\x15")  # Ctrl+U: an empty line for the next case
        shown = taken[:found.start()].replace("\r", "")
        listed = [l.strip() for l in shown.split("\n")[1:]
                  if l.strip() and not l.startswith(PROMPT)]
        return found.group(1), listed, shown

    def close(self):
        self.send("exit\n")
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def run_cases(shell, label):
    failures = 0
    for typed, expected_line, expected_list in CASES:
        line, listed, shown = shell.complete(typed)
        if line != expected_line or sorted(listed) != sorted(expected_list):
            failures += 1
            print("FAIL [%s] %r: line %r, listed %r (expected %r, %r)" %
                  (label, typed, line, listed, expected_line, expected_list))
        if "command not found" in shown:
            failures += 1
            print("FAIL [%s] %r: %r" % (label, typed, shown))
    return failures


def main():
    if not shutil.which("bash") or not os.path.exists("/bin/bash"):
        print("bash is not installed: skipped")
        return 77
    tolvane = sys.argv[1]
    loader = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/bash-completion/bash_completion"
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "tolvane.bash")
        subprocess.run([tolvane, "--generate", "bash-completion", script], check=True)
        work = os.path.join(tmp, "work")
        os.makedirs(os.path.join(work, "sub"))
        for name in ("Lib.tlx", "notes.txt", "sub/x.h"):
            open(os.path.join(work, name), "w").close()
        env = {"HOME": tmp, "PATH": "/usr/bin:/bin", "TERM": "dumb", "LC_ALL": "C.UTF-8",
               "PS1": PROMPT, "INPUTRC": "/dev/null"}
        readline = [
            "PS1='%s'" % PROMPT,
            "bind 'set show-all-if-ambiguous on'",
            "bind 'set completion-query-items 10000'",
            "bind 'set page-completions off'",
            "bind 'set completion-display-width 0'",
            "bind 'set bell-style none'",
            # The line between markers that its own definition does not hold.
            "_mark() { printf '<%s%s>>>\\n' '<<' \"$READLINE_LINE\"; }",
            "bind -x '\"\\C-x\\C-p\": _mark'",
        ]
        failures = 0
        runs = [("plain bash", ["source %s" % script])]
        if os.path.exists(loader):
            runs.append(("bash-completion", ["source %s" % loader, "source %s" % script]))
        else:
            print("no %s: only the plain bash is tried" % loader)
        for label, setup in runs:
            shell = Shell(work, env, readline + setup)
            try:
                failures += run_cases(shell, label)
            finally:
                shell.close()
    print("%d failure(s)" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
