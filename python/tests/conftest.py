"""What the tests of the Python modules share: the example jobs and the batch commands, run as
processes for the values the modules must give back."""
import json
import os
import pathlib
import subprocess

import pytest

EXAMPLES = pathlib.Path(os.environ.get(
    "FS_EXAMPLES_DIR", pathlib.Path(__file__).resolve().parents[2] / "examples"))


@pytest.fixture(autouse=True)
def in_the_tests_folder(tmp_path, monkeypatch):
    """Every test runs in its own folder: a run without `out` writes its files into the current
    folder, as the batch commands do without --out."""
    monkeypatch.chdir(tmp_path)


def run_batch(program, job, out, *options):
    """Runs a batch command (KAVRO_BATCH or TIVEN_BATCH) on `job` with its files in `out` and
    gives its --json line as a dict (the exit status under "exitStatus")."""
    exe = os.environ.get(program)
    if not exe:
        pytest.skip(program + " is not set (the tests run under ctest)")
    done = subprocess.run([exe, str(job), "--out", str(out), "--json", "--quiet", *options],
                          capture_output=True, text=True, check=False)
    line = json.loads(done.stdout.strip().splitlines()[-1])
    line["exitStatus"] = done.returncode
    return line


def results_file_values(path, n):
    """The n sample values of a Monte Carlo results file, read as its layout says: its last
    n + 1 lines hold one value each, the samples in order and the reference value last."""
    lines = [l for l in pathlib.Path(path).read_text(encoding="latin-1").splitlines() if l.strip()]
    values = [float(l) for l in lines[-(n + 1):]]
    return values[:-1]


def copy_examples(folder):
    """The example files copied into `folder` (a job there finds its databases beside it)."""
    folder = pathlib.Path(folder)
    for f in EXAMPLES.iterdir():
        if f.is_file():
            (folder / f.name).write_bytes(f.read_bytes())
    return folder


def broken_copy(source, folder, line_no, item_no, text):
    """A copy of the job file `source` in `folder` (with the databases beside it) whose item
    `item_no` of line `line_no` is replaced by `text`."""
    folder = copy_examples(folder)
    raw = (EXAMPLES / source).read_bytes().split(b"\r\n")
    items = raw[line_no - 1].split()
    items[item_no - 1] = text.encode()
    raw[line_no - 1] = b" " + b"  ".join(items) + b" "
    target = folder / ("broken_" + source)
    target.write_bytes(b"\r\n".join(raw))
    return target
