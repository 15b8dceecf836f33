#!/usr/bin/env python3
"""Runs the commands of the manual (README.md and docs/*.md) against a build.

Every fenced block whose info string begins with `sh` or `python` is run, unless the info string
holds `no-run` (followed by the reason: what exercises the block instead). The blocks of one
file run in order in one temporary folder of their own, which holds a copy of examples/ and the
build folder as `build/` (a link), so that the commands read as a user types them in the source
tree. A `sh` block runs under `bash -e -o pipefail` (a command meant to fail says so:
`cmd || test $? -eq 2`); a `python` block under the Python given by --python with
PYTHONPATH=build/python. Each must end with exit status 0. A block tagged `output` right after
a run block lists lines its standard output must hold, runs of blanks compared as one. An info
word `needs=TOOL` runs the block only where TOOL is on the PATH (said as skipped otherwise).

A code block that is not fenced (indented), or a fence without an info string, is refused: a
command the script cannot see would go unchecked. So is a link to a file of the source tree
that is not there.

Exit status 0 when every block ran as it should; 1 with the failures said on standard error.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

FENCE = re.compile(r"^(\s*)```(.*)$")
RUNNABLE = ("sh", "python")
KNOWN = RUNNABLE + ("output", "text", "json", "csv", "ini", "sbatch")


class Block:
    def __init__(self, path, line, info, text):
        self.path, self.line, self.info, self.text = path, line, info, text
        words = info.split()
        self.kind = words[0] if words else ""
        self.words = words
        self.output = None  # the `output` block that follows, if any

    @property
    def runnable(self):
        return self.kind in RUNNABLE and "no-run" not in self.words

    def needs(self):
        return [w.split("=", 1)[1] for w in self.words if w.startswith("needs=")]

    def where(self):
        return f"{self.path}:{self.line}"


def blocks_of(path):
    """The fenced blocks of a Markdown file, and the problems found (unfenced code, no info)."""
    blocks, problems = [], []
    lines = path.read_text(encoding="utf-8").splitlines()
    i = 0
    previous_blank = True
    in_list = False
    while i < len(lines):
        m = FENCE.match(lines[i])
        if m:
            indent, info = m.group(1), m.group(2).strip()
            start = i + 1
            body = []
            i += 1
            while i < len(lines) and not re.match(r"^\s*```\s*$", lines[i]):
                body.append(lines[i][len(indent):] if lines[i].startswith(indent) else lines[i])
                i += 1
            if i == len(lines):
                problems.append(f"{path}:{start}: a fence that is never closed")
            if not info:
                problems.append(f"{path}:{start}: a fenced block without an info string "
                                f"(sh, python, output, text, or `sh no-run (reason)`)")
            elif info.split()[0] not in KNOWN:
                problems.append(f"{path}:{start}: unknown block kind '{info.split()[0]}'")
            elif "no-run" in info.split() and not re.search(r"no-run\s*\(.+\)", info):
                problems.append(f"{path}:{start}: a no-run block must say in brackets what runs "
                                f"it instead")
            blocks.append(Block(path, start, info, "\n".join(body) + "\n"))
            i += 1
            previous_blank = False
            continue
        line = lines[i]
        if re.match(r"^\s*([-*]|\d+\.)\s", line):
            in_list = True
        elif not line.strip():
            pass
        elif not line.startswith(" "):
            in_list = False
        # An indented code block: four blanks after a blank line, outside a list item.
        if previous_blank and not in_list and line.startswith("    ") and line.strip():
            problems.append(f"{path}:{i + 1}: an indented code block; fence it (```sh or "
                            f"```text) so that its commands are seen")
        previous_blank = not line.strip()
        i += 1
    for a, b in zip(blocks, blocks[1:]):
        if b.kind == "output" and a.kind in RUNNABLE:
            a.output = b
    for b in blocks:
        if b.kind == "output" and not any(a.output is b for a in blocks):
            problems.append(f"{b.where()}: an output block that follows no sh or python block")
    return blocks, problems


LINK = re.compile(r"\]\(([^)\s]+)\)")


def broken_links(path, source):
    """The links of a Markdown file to files of the source tree that are not there."""
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target) or target.startswith("#"):
                continue
            file = (path.parent / target.split("#")[0]).resolve()
            if not file.exists():
                problems.append(f"{path}:{number}: a link to {target}, which is not there")
    return problems


def squeezed(text):
    return re.sub(r"[ \t]+", " ", text.strip())


def run_block(block, folder, env, python, timeout):
    if block.kind == "sh":
        command = ["bash", "-e", "-o", "pipefail", "-c", block.text]
    else:
        command = [python, "-c", block.text]
    try:
        done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        return f"{block.where()}: still running after {timeout} s"
    said = f"\n--- the block ---\n{block.text}--- standard output ---\n{done.stdout}" \
           f"--- standard error ---\n{done.stderr}"
    if done.returncode != 0:
        return f"{block.where()}: exit status {done.returncode}{said}"
    if block.output is not None:
        have = [squeezed(line) for line in done.stdout.splitlines()]
        for want in block.output.text.splitlines():
            if want.strip() and not any(squeezed(want) in line for line in have):
                return f"{block.where()}: the output lacks the line '{want.strip()}'{said}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=Path, required=True, help="the source tree")
    parser.add_argument("--build", type=Path, required=True, help="the build folder")
    parser.add_argument("--python", default="", help="the Python that runs python blocks "
                        "(with numpy); none: python blocks are skipped and said")
    parser.add_argument("--python-env", default="", help="NAME=VALUE|... for python blocks "
                        "(a sanitizer build's preload)")
    parser.add_argument("--timeout", type=int, default=300, help="seconds a block may take")
    parser.add_argument("--check-only", action="store_true",
                        help="only check the blocks' tags, run nothing")
    parser.add_argument("files", nargs="*", type=Path,
                        help="the Markdown files (default: README.md and docs/*.md)")
    args = parser.parse_args()

    source, build = args.source.resolve(), args.build.resolve()
    files = args.files or [source / "README.md"] + sorted((source / "docs").glob("*.md"))
    failures, ran, skipped = [], 0, []
    parsed = []
    for path in files:
        blocks, problems = blocks_of(path)
        failures += problems + broken_links(path, source)
        parsed.append((path, blocks))
    if args.check_only:
        for f in failures:
            print(f, file=sys.stderr)
        return 1 if failures else 0

    for path, blocks in parsed:
        runnable = [b for b in blocks if b.runnable]
        if not runnable:
            continue
        with tempfile.TemporaryDirectory(prefix="doc-commands-") as folder:
            work = Path(folder)
            shutil.copytree(source / "examples", work / "examples")
            (work / "build").symlink_to(build, target_is_directory=True)
            tools = work / ".tools"
            tools.mkdir()
            env = dict(os.environ)
            if args.python:
                (tools / "python3").symlink_to(shutil.which(args.python) or args.python)
            env["PATH"] = f"{tools}{os.pathsep}{env.get('PATH', '')}"
            env["PYTHONDONTWRITEBYTECODE"] = "1"
            # mpirun on a machine of fewer cores than a block's processes.
            env.setdefault("OMPI_MCA_rmaps_base_oversubscribe", "1")
            env.pop("DISPLAY", None)
            env["QT_QPA_PLATFORM"] = "offscreen"
            for block in runnable:
                missing = [t for t in block.needs() if shutil.which(t) is None]
                if block.kind == "python" and not args.python:
                    missing.append("a Python with numpy (--python)")
                if missing:
                    skipped.append(f"{block.where()}: skipped, no {', '.join(missing)}")
                    continue
                block_env = dict(env)
                # Under a sanitizer build, processes started by mpirun run without
                # LeakSanitizer, as the split's own tests run them: Open MPI leaves allocations
                # of its own at exit, in libraries whose stacks no suppression can name.
                if "mpirun" in block.needs() and "ASAN_OPTIONS" in block_env:
                    block_env["ASAN_OPTIONS"] += ":detect_leaks=0"
                if block.kind == "python":
                    block_env["PYTHONPATH"] = str(build / "python")
                    for setting in filter(None, args.python_env.split("|")):
                        name, _, value = setting.partition("=")
                        block_env[name] = value
                failure = run_block(block, work, block_env, args.python, args.timeout)
                ran += 1
                if failure:
                    failures.append(failure)
    for s in skipped:
        print(s)
    for f in failures:
        print(f, file=sys.stderr)
    print(f"{ran} blocks run, {len(skipped)} skipped, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
