#!/usr/bin/env python3
"""Checks the layers: every #include "folder/file.h" under src/ against the library order.

    scripts/check-layers.py [SRC]      (SRC defaults to the src/ folder beside this script)

A file belongs to the library whose folder holds it (the longest folder wins). An include of a
file of another library is allowed only when that library is one the including library links,
directly or through the libraries it links (src/CMakeLists.txt and the CMakeLists files under
it declare the links; a library may link only those declared before it). Two narrower rules:
- SDL and GL headers appear only in the front ends' platform hosts (HOSTS below);
- those hosts reach the game through content/ (the scene and its queries), the app's own code,
  platform/ and services/ (the sounds' names), never a subsystem's classes directly.
Prints one line per break, `file:line: ...`, and exits 1 when there is any; 0 and a summary
line otherwise.
"""
import os
import re
import sys

# Folders whose library is declared outside lw_library(), with the target that builds them.
# A file name (main.cpp) stands for the executable it is the entry point of.
EXTRA_FOLDERS = {
    "app": "lw_app",
    "app/window": "lw_app_window",
    "app/web": "loomworks-web",
    "app/main.cpp": "loomworks",
    "tools": "lw_tools",
    "tools/main.cpp": "loomworks-tool",
}
# The platform hosts: the only folders that may include SDL or GL.
HOSTS = ("app/window", "app/web")
# What a host may include of ours (top folders).
HOST_REACH = {"app", "content", "platform", "services"}
PLATFORM_HEADER = re.compile(r'#\s*include\s*[<"](SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|KHR/)')
OUR_INCLUDE = re.compile(r'#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_cmake(src):
    """Returns (folder -> library, library -> set of libraries it links)."""
    folders, links = {}, {}
    for root, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for m in re.finditer(r"lw_library\(\s*([\w-]+)\s+([\w/]+)([^)]*)\)", text):
            name, folder, deps = m.group(1), m.group(2), m.group(3).split()
            folders[folder] = name
            links.setdefault(name, set()).update(deps)
        for m in re.finditer(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", text):
            deps = [d for d in m.group(2).split() if d not in ("PUBLIC", "PRIVATE", "INTERFACE")]
            links.setdefault(m.group(1), set()).update(deps)
    for folder, name in EXTRA_FOLDERS.items():
        folders.setdefault(folder, name)
    return folders, links


def closure(links, name, seen=None):
    seen = set() if seen is None else seen
    for dep in links.get(name, ()):
        if dep not in seen:
            seen.add(dep)
            closure(links, dep, seen)
    return seen


def library_of(folders, rel):
    best = None
    for folder in folders:
        if rel == folder or rel.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return (folders[best], best) if best else (None, None)


def in_host(rel):
    return any(rel == h or rel.startswith(h + "/") for h in HOSTS)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src"))
    folders, links = read_cmake(src)
    breaks, checked = [], 0
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            lib, _ = library_of(folders, rel)
            if lib is None:
                breaks.append(f"src/{rel}:1: no library builds this folder (declare it in a CMakeLists.txt)")
                continue
            allowed = closure(links, lib) | {lib}
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if PLATFORM_HEADER.search(line) and not in_host(rel):
                        breaks.append(f"src/{rel}:{number}: SDL/GL header outside the platform hosts "
                                      f"({', '.join(HOSTS)}): {line.strip()}")
                    m = OUR_INCLUDE.search(line)
                    if not m or not os.path.isfile(os.path.join(src, m.group(1))):
                        continue
                    checked += 1
                    target = m.group(1)
                    target_lib, _ = library_of(folders, target)
                    if target_lib is not None and target_lib not in allowed:
                        breaks.append(f"src/{rel}:{number}: includes {target} of {target_lib}, "
                                      f"which {lib} does not link")
                    elif in_host(rel) and target.split("/")[0] not in HOST_REACH:
                        breaks.append(f"src/{rel}:{number}: a platform host includes {target}; hosts "
                                      f"reach the game through {', '.join(sorted(HOST_REACH))}")
    for b in breaks:
        print(b)
    if breaks:
        print(f"layer check: {len(breaks)} break(s) in {checked} includes")
        return 1
    print(f"layer check: {checked} includes follow the library order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
