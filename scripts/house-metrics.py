#!/usr/bin/env python3
"""Figures on how easy the game folders are to change, measured the same way each time.

  python3 scripts/house-metrics.py [--top N]

Prints, for src/ (tests and assets are not counted):
  upward includes   inside production/, content/ and tilematch/, includes from a file to one that
                    stands above it: the included file reaches the includer back through the
                    folder's include graph (a file pair A.h + A.cpp counts as one node A), so the
                    edge sits inside a circle
  mutual includes   pairs of file pairs in one folder that include each other directly
  Find...Objects    calls of a Find<Something>Objects( function (its definitions not counted)
  station ids       "bobbin_N" / "loom_N" string literals, per file
  nullable widgets  public pointer members to a UI widget type that start as nullptr
  largest functions the longest function bodies, in lines (universal-ctags)
"""
import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")
SOURCE_EXT = (".h", ".cpp")


def source_files(top=SRC):
    for base, _dirs, files in os.walk(top):
        for name in sorted(files):
            if name.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(base, name), SRC)


def read(rel):
    if not os.path.exists(os.path.join(SRC, rel)):
        rel = os.path.join("..", rel)
    with open(os.path.join(SRC, rel), encoding="utf-8", errors="replace") as f:
        return f.read()


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def module_of(rel):
    return os.path.splitext(rel)[0]


def folder_graph(folder):
    """Include graph between the file pairs of one folder (and its subfolders)."""
    graph = collections.defaultdict(set)
    for rel in source_files():
        if not rel.startswith(folder + "/"):
            continue
        a = module_of(rel)
        graph[a]
        for inc in INCLUDE.findall(read(rel)):
            if not inc.startswith(folder + "/"):
                continue
            b = module_of(inc)
            if b != a:
                graph[a].add(b)
    return graph


def reaches(graph, start, goal):
    seen, todo = {start}, [start]
    while todo:
        n = todo.pop()
        if n == goal:
            return True
        for m in graph.get(n, ()):
            if m not in seen:
                seen.add(m)
                todo.append(m)
    return False


def upward_includes(folder):
    graph = folder_graph(folder)
    return sorted((a, b) for a in graph for b in graph[a] if reaches(graph, b, a))


def mutual_includes():
    pairs = []
    folders = sorted({rel.split("/")[0] for rel in source_files() if "/" in rel})
    for folder in folders:
        graph = folder_graph(folder)
        for a in graph:
            for b in graph[a]:
                if a < b and a in graph.get(b, ()):
                    pairs.append((a, b))
    return sorted(pairs)


FIND_CALL = re.compile(r"\bFind[A-Za-z0-9_]*Objects\s*\(")
FIND_DEF = re.compile(r"^[A-Za-z_][\w:<>\s\*&]*\bFind[A-Za-z0-9_]*Objects\s*\([^;]*$")


def find_objects_calls(top=SRC):
    per_file = collections.Counter()
    for rel in source_files(top):
        for line in read(rel).splitlines():
            if FIND_DEF.match(line) or re.match(r"^\s*[\w:<>\*&\s]+\bFind\w*Objects\s*\([^)]*\)\s*;", line):
                continue  # a definition or a declaration, not a call
            per_file[rel] += len(FIND_CALL.findall(line))
    return +per_file


STATION_ID = re.compile(r'"(?:bobbin|loom)_\d+"')


def station_ids():
    per_file = collections.Counter()
    for rel in source_files():
        per_file[rel] += len(STATION_ID.findall(read(rel)))
    return +per_file


WIDGET_TYPES = {
    "Widget", "Panel", "Image", "Text", "Button", "ScrollView", "Slider", "BaseScreen",
}


def widget_types():
    """The widget classes: the UI model's own and every game class that derives from one."""
    known = set(WIDGET_TYPES)
    decl = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{")
    bases = {}
    for rel in source_files():
        for name, base_list in decl.findall(read(rel)):
            bases[name] = set(re.findall(r"\b(\w+)\b", base_list))
    changed = True
    while changed:
        changed = False
        for name, parents in bases.items():
            if name not in known and parents & known:
                known.add(name)
                changed = True
    return known


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


MEMBER_PTR = re.compile(r"^\s*(?:const\s+)?([\w:]+)\s*\*\s*(\w+)\s*(?:=\s*nullptr|\{\s*(?:nullptr)?\s*\})\s*;")


def nullable_pointers(widgets_only):
    """Public pointer members that start as nullptr (of a widget type only, or of any type), per header."""
    types = widget_types()
    per_file = collections.Counter()
    for rel in source_files():
        if not rel.endswith(".h") or rel.startswith("platform/") or rel.startswith("app/"):
            continue
        text = strip_comments(read(rel))
        # Track the access level of each class body by brace depth.
        stack = []  # (depth, is_public) for each open class body
        depth = 0
        pending = None
        for line in text.splitlines():
            m = re.match(r"^\s*(?:template\s*<[^>]*>\s*)?(class|struct)\s+\w+[^;]*$", line)
            if m:
                pending = m.group(1) == "struct"
            am = re.match(r"^\s*(public|private|protected)\s*:", line)
            if am and stack:
                stack[-1] = (stack[-1][0], am.group(1) == "public")
            if stack and stack[-1][1] and depth == stack[-1][0]:
                pm = MEMBER_PTR.match(line)
                if pm and (not widgets_only or pm.group(1).split("::")[-1] in types):
                    per_file[rel] += 1
            for ch in line:
                if ch == "{":
                    depth += 1
                    if pending is not None:
                        stack.append((depth, pending))
                        pending = None
                elif ch == "}":
                    if stack and stack[-1][0] == depth:
                        stack.pop()
                    depth -= 1
            if ";" in line and "{" not in line:
                pending = None
    return +per_file


def largest_functions(top):
    files = [os.path.join(SRC, rel) for rel in source_files() if rel.endswith(".cpp")]
    out = subprocess.run(
        ["ctags", "-x", "--_xformat=%N %F %n %e", "--kinds-C++=f", "--fields=+ne", "--language-force=C++"]
        + files,
        capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) != 4 or not parts[3].isdigit():
            continue
        name, path, start, end = parts[0], parts[1], int(parts[2]), int(parts[3])
        rows.append((end - start + 1, os.path.relpath(path, SRC), start, name))
    rows.sort(key=lambda r: (-r[0], r[1], r[2]))
    return rows[:top]


def show_counter(title, counter, limit=None):
    total = sum(counter.values())
    print(f"{title}: {total} in {len(counter)} files")
    for rel, n in sorted(counter.items(), key=lambda kv: (-kv[1], kv[0]))[:limit]:
        print(f"  {n:4d}  {rel}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--top", type=int, default=15)
    args = parser.parse_args()

    for folder in ("production", "content", "tilematch"):
        ups = upward_includes(folder)
        print(f"upward includes in {folder}/: {len(ups)}")
        for a, b in ups:
            print(f"  {a} -> {b}")
    pairs = mutual_includes()
    print(f"mutual includes: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}")
    show_counter("Find...Objects calls in src/", find_objects_calls(), args.top)
    tests = find_objects_calls(os.path.join(ROOT, "tests"))
    print(f"Find...Objects calls in tests/: {sum(tests.values())} in {len(tests)} files")
    show_counter("station id literals", station_ids())
    show_counter("public nullable widget pointers", nullable_pointers(True), args.top)
    anyptr = nullable_pointers(False)
    print(f"public nullable pointers of any type: {sum(anyptr.values())} in {len(anyptr)} files")
    print(f"largest functions (lines):")
    for n, rel, start, name in largest_functions(args.top):
        print(f"  {n:4d}  {rel}:{start}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
