#!/usr/bin/env python3
"""Lengths of the functions of the C++ sources: fails when one is longer than the limit.

The project's one measure of a function's length: its lines from the line of its name to the
line of its closing brace, every line counted (blank lines and comments too), as Universal
Ctags gives them (`ctags --fields=+ne --kinds-c++=f`: end - line + 1; the two agree on every
function both find). A function is a brace block at namespace or class level whose head ends in
a parameter list (with its qualifiers, an initializer list or a trailing return type); the
blocks inside it (lambdas, local classes) count as part of it, and braces within its head (a
default argument {}, a member's a_{b} or a lambda in an initializer list) are part of the head.
Comments, strings and character literals are blanked first; preprocessor lines are skipped. A
rough matcher, not a parser: it is meant for this code base's own style.

  scripts/function_lengths.py [--limit N] [--top K] [--with-tests] [DIR ...]   (default:
  kavro tiven common platform python, from the repository's root; the tests/ folders only with
  --with-tests: a test's scenario may read as one long story)
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DIRS = ["kavro", "tiven", "common", "platform", "python"]
NOT_FUNCTIONS = re.compile(
    r"^\s*(template\s*<.*>\s*)?(class|struct|union|enum|namespace|extern)\b|=\s*$|\b(if|for|while|switch|catch|do|else)\s*(\(|$)")


def Blanked(text):
    """The text with comments, strings and character literals replaced by blanks (line breaks
    kept), and preprocessor lines blanked."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = text.find(end, i + m.end())
            j = n if j < 0 else j + len(end)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # A digit separator (1'000, 0xFF'FF) is not a character literal (U'A' and u8'a' are).
            if c == "'" and IsDigitSeparator(text, i):
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j, n - 1) if j < n and text[j] == "\n" else min(j + 1, n)  # keep a line break
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    lines = "".join(out).split("\n")
    lines = ["" if l.lstrip().startswith("#") else l for l in lines]
    return lines


def IsDigitSeparator(text, i):
    """Whether the quote at i stands inside a number (its token starts with a digit)."""
    if not (i + 1 < len(text) and text[i + 1].isascii() and text[i + 1].isalnum()):
        return False
    j = i - 1
    while j >= 0 and text[j].isascii() and (text[j].isalnum() or text[j] in "'."):
        j -= 1
    return j + 1 < i and text[j + 1].isdigit()


def Functions(path):
    """(name, first line, lines) of each function of the file: the first line is that of its
    name, the lines those from there to its closing brace, every one counted."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = Blanked(f.read())
    found = []
    depth = 0
    head = []          # the text since the last ; { } at the current level: a block's head
    head_lines = []    # the line of each character of the head
    function = None    # (depth of its brace, name, first line) while inside a function
    inner = 0          # braces open within a head (a default argument, an initializer)
    for number, line in enumerate(lines, 1):
        for c in line:
            if inner:
                # Within a head's braces: only the braces themselves stay in the head.
                if c in "{}":
                    inner += 1 if c == "{" else -1
                    if inner == 0:
                        head.append(c)
                        head_lines.append(number)
                continue
            if c == "{" and function is None and BraceInHead("".join(head)):
                head.append(c)
                head_lines.append(number)
                inner = 1
                continue
            if c == "{":
                raw = "".join(head)
                text = " ".join(raw.split())
                if function is None and IsFunctionHead(text):
                    name, at = NameAt(raw)
                    function = (depth, name, head_lines[at] if at < len(head_lines) else number)
                depth += 1
                head, head_lines = [], []
            elif c == "}":
                depth -= 1
                head, head_lines = [], []
                if function is not None and depth == function[0]:
                    first = function[2]
                    found.append((function[1], first, number - first + 1))
                    function = None
            elif c == ";":
                head, head_lines = [], []
            else:
                head.append(c)
                head_lines.append(number)
        head.append("\n")
        head_lines.append(number)
    return found


def BraceInHead(raw):
    """Whether a brace after the head `raw` belongs to the head rather than opening its block: it
    stands within the head's parentheses (a default argument {}, a lambda or a T{} passed on
    in a constructor's initializer list), or right after a member's name in an initializer
    list (a_{b})."""
    if raw.count("(") > raw.count(")"):
        return True
    text = " ".join(raw.split())
    if not text or not (text[-1].isalnum() or text[-1] in "_>"):
        return False
    return re.search(r"\)\s*(noexcept\s*)?:\s*[A-Za-z_]", text) is not None and \
        not NOT_FUNCTIONS.search(text)


def IsFunctionHead(text):
    if "(" not in text or NOT_FUNCTIONS.search(text):
        return False
    # What follows the parameter list: qualifiers, a trailing return type, an initializer list.
    tail = text[text.rfind(")") + 1:] if ":" not in text.split("(")[0] else ""
    if re.search(r"\)\s*(const|override|final|noexcept|mutable|volatile|&|&&|\s)*$", text):
        return True
    if re.search(r"\)\s*(const\s*)?(noexcept\s*)?->", text):
        return True
    # A constructor's initializer list: "X::X(...) : a_(b), c_{d}" up to the body's brace.
    return re.search(r"\)\s*(noexcept\s*)?:\s*[A-Za-z_]", text) is not None and "?" not in tail


def NameAt(raw):
    """The function's name in its head and where the name begins in it."""
    m = re.search(r"([~A-Za-z_][\w:~<>]*(?:operator\s*[^\s(]+|operator\s*\(\s*\))?)\s*\(", raw)
    if not m:
        text = " ".join(raw.split())
        return text[:40], len(raw) - len(raw.lstrip())
    return m.group(1), m.start(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=150)
    parser.add_argument("--top", type=int, default=0, help="list the K longest functions")
    parser.add_argument("--show", default="", help="list the functions whose name ends so")
    parser.add_argument("--with-tests", action="store_true")
    parser.add_argument("dirs", nargs="*", default=DIRS)
    args = parser.parse_args()
    every = []
    for d in args.dirs:
        base = d if os.path.isabs(d) else os.path.join(ROOT, d)
        for folder, subfolders, files in os.walk(base):
            if not args.with_tests:
                subfolders[:] = [s for s in subfolders if s != "tests"]
            for f in sorted(files):
                if f.endswith((".cpp", ".h", ".cc", ".hpp")):
                    path = os.path.join(folder, f)
                    for name, line, code in Functions(path):
                        every.append((code, os.path.relpath(path, ROOT), line, name))
    every.sort(reverse=True)
    for code, path, line, name in every[:args.top]:
        print(f"{code:5d}  {path}:{line}  {name}")
    if args.show:
        for code, path, line, name in every:
            if name.endswith(args.show):
                print(f"{code:5d}  {path}:{line}  {name}")
    over = [e for e in every if e[0] > args.limit]
    for code, path, line, name in over:
        print(f"{path}:{line}: {name} has {code} lines, more than {args.limit}",
              file=sys.stderr)
    print(f"{len(every)} functions, the longest {every[0][0] if every else 0} lines"
          f" ({every[0][3]} in {every[0][1]})" if every else "no functions")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
