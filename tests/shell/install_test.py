#!/usr/bin/env python3
"""The README's install for one user, done into a temporary home: `cmake --install build
--prefix ~/.local`. Then `man -w` finds both manual pages through PATH alone, bash-completion
finds the completion, and the desktop files are installed once. With `--package`, the Debian
package made by cpack names libclang1-19 and holds the desktop files once.

Usage: install_test.py BUILD_DIR [--package]
Exit 77 (skipped) when a tool the check needs is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def run(argv, env=None, **kw):
    return subprocess.run(argv, env=env, capture_output=True, text=True, **kw)


def check_user_install(build, tmp):
    failures = []
    local = os.path.join(tmp, ".local")
    # One component, so that the install leaves the build's own install_manifest.txt alone.
    r = run(["cmake", "--install", build, "--prefix", local, "--component", "Unspecified"])
    if r.returncode:
        return ["cmake --install failed: " + r.stderr]
    gui = os.path.exists(os.path.join(local, "bin", "tolvane-gui"))
    env = {"HOME": tmp, "PATH": os.path.join(local, "bin") + ":/usr/bin:/bin", "LC_ALL": "C"}
    if shutil.which("man"):
        for page in ["tolvane"] + (["tolvane-gui"] if gui else []):
            r = run(["man", "-w", page], env=env)
            want = os.path.join(local, "share", "man", "man1", page + ".1")
            if r.returncode or not r.stdout.strip().startswith(want):
                failures.append("man -w %s: %r %r (expected %s)" % (page, r.stdout, r.stderr, want))
    else:
        print("man is not installed: the manual pages are not looked up")
    loader = "/usr/share/bash-completion/bash_completion"
    if os.path.exists(loader):
        for program in ["tolvane"] + (["tolvane-gui"] if gui else []):
            r = run(["bash", "-c", "source %s; __load_completion %s; complete -p %s" %
                     (loader, program, program)], env=env)
            if "_tolvane" not in r.stdout:
                failures.append("bash-completion does not load %s: %r %r" %
                                (program, r.stdout, r.stderr))
    share = os.path.join(local, "share")
    if os.path.exists(os.path.join(share, "tolvane", "desktop")):
        failures.append("share/tolvane/desktop/ is installed beside share/applications/")
    if gui and not os.path.exists(os.path.join(share, "applications", "tolvane-gui.desktop")):
        failures.append("no share/applications/tolvane-gui.desktop")
    return failures


def check_package(build, tmp):
    if not (shutil.which("cpack") and shutil.which("dpkg-deb")):
        print("cpack or dpkg-deb is missing: the package is not checked")
        return None
    config = os.path.join(build, "CPackConfig.cmake")
    if not os.path.exists(config):
        print("no CPackConfig.cmake (a build without the desktop program): not checked")
        return None
    out = os.path.join(tmp, "package")
    # Stripping and the scan of the linked libraries are the slow part of packaging, and
    # change nothing this test looks at (libclang is loaded at run time, never linked).
    r = run(["cpack", "-G", "DEB", "--config", config, "-B", out, "-D", "CPACK_STRIP_FILES=OFF",
             "-D", "CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF"])
    if r.returncode:
        return ["cpack failed: " + r.stdout + r.stderr]
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if len(debs) != 1:
        return ["cpack made %r" % debs]
    deb = os.path.join(out, debs[0])
    failures = []
    fields = run(["dpkg-deb", "-f", deb, "Depends", "Recommends"]).stdout
    relations = [p.strip().split(" ")[0] for line in fields.splitlines()
                 for p in line.split(":", 1)[-1].split(",")]
    if "libclang1-19" not in relations:
        failures.append("the package names no libclang1-19: %r" % fields)
    files = run(["dpkg-deb", "-c", deb]).stdout
    if "/share/tolvane/desktop/" in files:
        failures.append("the package holds share/tolvane/desktop/")
    if files.count("tolvane-gui.desktop") != 1:
        failures.append("tolvane-gui.desktop is not in the package once")
    return failures


def main():
    build = os.path.abspath(sys.argv[1])
    package = "--package" in sys.argv[2:]
    if not shutil.which("cmake"):
        print("cmake is missing: skipped")
        return SKIP
    with tempfile.TemporaryDirectory() as tmp:
        if package:
            failures = check_package(build, tmp)
            if failures is None:
                return SKIP
        else:
            failures = check_user_install(build, tmp)
    for f in failures:
        print("FAIL " + f)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
