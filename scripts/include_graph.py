#!/usr/bin/env python3
"""Checks that the libraries form a DAG.

Every folder with a CMakeLists.txt that calls fs_library is one library; every other source file
belongs to the library of the nearest such folder above it (the state object <program>/state.h
and <program>/records_fwd.h belong to <program>/records). A quoted #include of a project file
from another library is an edge between the two libraries. The check fails when
  - the include edges form a cycle (the cycle's libraries are listed, with one include per edge),
  - the LINKS of the fs_library calls form a cycle, or
  - a library includes one that it does not reach through its LINKS, or
  - a program's records (<program>_records) include or link another library of the program,
  - a library under a folder in LINKS_MUST_BE_USED (both programs and the platform layer) links
    a project library none of its files includes (a link line kept after its last use: what it
    includes it links itself, rather than reaching it through a link it does not use), or
  - a library reaches a window layer it must stay below: only the libraries named in ONLY_ABOVE
    may include or link the layer (each program's pages sit below its main window,
    <program>/shell/ui, and ask it for what they need through <program>/requests), or
  - a file under a folder of WINDOW_FREE (tests included) names one of WINDOW_COMMANDS: kavro's
    run driver and engine report the run's events (kavro/run/run_events.h) and the pass's
    (kavro/engine/hooks.h), which the window answers with these commands of its own, or
  - a library in WINDOWLESS reaches a window interface: a window library (<name>_ui) or the
    requests between windows (<program>_requests); tiven's engine and run driver report to
    the window through interfaces of their own (engine::NotchHooks, run::RunEvents).
Tests (tests/ folders) are left out of the rest: a test program may read any library it links.

Usage: scripts/include_graph.py [source root]     (default: the folder above this script)
"""
import os
import re
import sys
from collections import defaultdict

TOPS = ("platform", "extlib", "common", "kavro", "tiven")
# The top folders whose libraries link only what they include.
LINKS_MUST_BE_USED = ("kavro", "tiven", "platform")
# A layer -> the only libraries that may include or link it.
ONLY_ABOVE = {"kavro_shell_ui": {"kavro_app_ui"}, "tiven_shell_ui": {"tiven_app"}}
# Folders that issue no window command, and the commands (named as the window names them).
WINDOW_FREE = ("kavro/run", "kavro/engine")
WINDOW_COMMANDS = re.compile(
    r"\b(ClearCrackSizeCaptions|ClearDataBoxPicture|DisableShowLastMenu|HideMcsOptions|"
    r"HideSimulationBreakButton|PlaceSimulationBreakButton|SetBusyPointer|SetFitCaption|"
    r"ShowMcsResults|ShowRemainingSamples|ShowResultCaption)\b")
# Libraries that name no window interface, by include or link, directly or through others.
WINDOWLESS = ("tiven_engine", "tiven_run")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
LIBRARY = re.compile(r"fs_library\(\s*NAME\s+(\w+)([^)]*)\)", re.S)


def read_libraries(root):
    """Folder -> (library name, linked names) for every fs_library call."""
    libraries = {}
    for top in TOPS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" not in files:
                continue
            text = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
            match = LIBRARY.search(text)
            if match:
                links = match.group(2).split("LINKS", 1)
                names = links[1].split() if len(links) > 1 else []
                libraries[os.path.relpath(folder, root)] = (match.group(1), names)
    return libraries


def library_of(path, libraries):
    folder = os.path.dirname(path)
    if os.path.basename(path) in ("state.h", "records_fwd.h") and folder in ("kavro", "tiven"):
        folder = folder + "/records"
    while folder and folder not in libraries:
        folder = os.path.dirname(folder)
    return libraries[folder][0] if folder in libraries else None


def strongly_connected(nodes, edges):
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return [c for c in result if len(c) > 1]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    libraries = read_libraries(root)
    names = {name for name, _ in libraries.values()}
    links = defaultdict(set)
    for name, linked in libraries.values():
        links[name] = {n for n in linked if n in names}

    includes = defaultdict(set)
    example = {}
    for top in TOPS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            relative = os.path.relpath(folder, root)
            if "tests" in relative.split(os.sep):
                continue
            for file in files:
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(relative, file)
                source = library_of(path, libraries)
                text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
                for included in INCLUDE.findall(text):
                    if not os.path.exists(os.path.join(root, included)):
                        continue
                    target = library_of(included, libraries)
                    if source and target and target != source:
                        includes[source].add(target)
                        example.setdefault((source, target), f"{path} -> {included}")

    faults = 0
    for component in strongly_connected(names, includes):
        faults += 1
        print("include cycle among " + " ".join(component))
        for a in component:
            for b in sorted(includes[a] & set(component)):
                print(f"    {example[(a, b)]}")
    for component in strongly_connected(names, links):
        faults += 1
        print("link cycle among " + " ".join(component))

    def reached(name):
        seen, todo = set(), [name]
        while todo:
            for w in links[todo.pop()]:
                if w not in seen:
                    seen.add(w)
                    todo.append(w)
        return seen

    for a in sorted(includes):
        for b in sorted(includes[a] - reached(a)):
            faults += 1
            print(f"{a} includes {b} without linking it: {example[(a, b)]}")
    for program in ("kavro", "tiven"):
        records = program + "_records"
        if records not in names:
            faults += 1
            print(f"{records}: no such library")
            continue
        above = sorted(n for n in reached(records) | includes[records] if n.startswith(program + "_"))
        if above:
            faults += 1
            print(f"{records} is not at the bottom of {program}: it reaches " + " ".join(above))
    for folder, (name, linked) in sorted(libraries.items()):
        if folder.split(os.sep)[0] not in LINKS_MUST_BE_USED:
            continue
        for b in linked:
            if b in names and b not in includes[name]:
                faults += 1
                print(f"{name} links {b} but includes none of its files ({folder}/CMakeLists.txt)")
    for layer, allowed in sorted(ONLY_ABOVE.items()):
        for a in sorted(names - allowed - {layer}):
            if layer in includes[a]:
                faults += 1
                print(f"{a} includes {layer}, which only {' '.join(sorted(allowed))} may: "
                      f"{example[(a, layer)]}")
            elif layer in links[a]:
                faults += 1
                print(f"{a} links {layer}, which only {' '.join(sorted(allowed))} may")
    for top in WINDOW_FREE:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, file)
                text = open(path, encoding="utf-8", errors="replace").read()
                for match in WINDOW_COMMANDS.finditer(text):
                    faults += 1
                    line = text.count("\n", 0, match.start()) + 1
                    print(f"{os.path.relpath(path, root)}:{line} names the window command "
                          f"{match.group(1)}, which only the window may issue")
    for a in WINDOWLESS:
        if a not in names:
            faults += 1
            print(f"{a}: no such library")
            continue
        for b in sorted(reached(a) | includes[a]):
            if b.endswith("_ui") or b.endswith("_requests"):
                faults += 1
                how = example.get((a, b), "through its links")
                print(f"{a} reaches the window interface {b}: {how}")
    print(f"{len(names)} libraries, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
