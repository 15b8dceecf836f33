"""Ctrl-C stops a run started from Python: the run ends as the batch command's SIGINT ends it and
KeyboardInterrupt is raised in place of the result. A run writes its files into its output folder
as the batch command does, and nothing into the system's temporary folder."""
import os
import signal
import subprocess
import sys
import time

import pytest

from conftest import EXAMPLES

# A Monte Carlo run far longer than the wait below: tiven makes a few thousand samples a
# second, kavro a few hundred.
CHILD = """
import sys
import {module}
job = {module}.Job.open(sys.argv[1])
print("running", flush=True)
result = job.run_monte_carlo(samples={samples}, seed=1, threads=2)
print("result", result.n, flush=True)
"""


@pytest.mark.parametrize("module,job,samples", [
    ("tiven", "notch_s355_mcs.ins", 20_000_000),
    ("kavro", "plate_surface_crack_mcs.prs", 2_000_000),
])
def test_sigint_stops_a_monte_carlo_run_with_keyboard_interrupt(tmp_path, module, job, samples):
    work, results = folders(tmp_path)
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module=module, samples=samples))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / job)], cwd=results,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        # The run has begun once its files are staged in the output folder.
        while not staged(results):
            assert child.poll() is None, "the run ended before it was interrupted"
            time.sleep(0.01)
        child.send_signal(signal.SIGINT)
        # The whole run would take minutes; stopped, it ends after the sample in progress.
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail(module + ": SIGINT did not stop the run")
    finally:
        child.kill()
        child.wait()
    assert "result" not in out, module + ": the interrupted run gave a result"
    assert err.rstrip().endswith("KeyboardInterrupt"), \
        module + ": the run did not raise KeyboardInterrupt:\n" + err
    assert "result = job.run_monte_carlo(" in err, module + ": raised elsewhere than in the run"
    assert child.returncode == -signal.SIGINT
    assert not staged(results), module + ": the run's staged files were left behind"
    assert not any(work.iterdir()), module + ": the run wrote into the temporary folder"


@pytest.mark.parametrize("module,job,samples", [
    ("tiven", "notch_s355_mcs.ins", 20_000_000),
    ("kavro", "plate_surface_crack_mcs.prs", 2_000_000),
])
@pytest.mark.parametrize("sig", [signal.SIGTERM, signal.SIGHUP])
def test_a_termination_signal_ends_the_process_by_that_signal_without_its_staged_files(
        tmp_path, module, job, samples, sig):
    work, results = folders(tmp_path)
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module=module, samples=samples))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / job)], cwd=results,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        while not staged(results):
            assert child.poll() is None, "the run ended before the signal"
            time.sleep(0.01)
        child.send_signal(sig)
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail(module + ": the signal did not stop the run")
    finally:
        child.kill()
        child.wait()
    assert "result" not in out, module + ": the stopped run gave a result"
    assert child.returncode == -sig, err
    assert not staged(results), module + ": the run's staged files were left behind"
    assert not any(work.iterdir()), module + ": the run wrote into the temporary folder"


def test_a_killed_process_leaves_nothing_in_the_temporary_folder(tmp_path):
    """SIGKILL, which no handler sees: the run had made nothing in the temporary folder (before,
    its work folder stayed there), and the next run in the same output folder runs."""
    work, results = folders(tmp_path)
    env = dict(os.environ, TMPDIR=str(work))
    script = tmp_path / "run.py"
    script.write_text(CHILD.format(module="tiven", samples=20_000_000))
    child = subprocess.Popen(
        [sys.executable, str(script), str(EXAMPLES / "notch_s355_mcs.ins")], cwd=results,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
    try:
        assert child.stdout.readline() == "running\n", child.stderr.read()
        while not staged(results):
            assert child.poll() is None, "the run ended before it was killed"
            time.sleep(0.01)
    finally:
        child.kill()
        child.communicate()
    assert not any(work.iterdir()), [p.name for p in work.iterdir()]
    done = subprocess.run(
        [sys.executable, "-c",
         "import sys, tiven; print(tiven.Job.open(sys.argv[1]).run().life_unit)",
         str(EXAMPLES / "notch_s355.ins")],
        cwd=results, capture_output=True, text=True, env=env, timeout=120)
    assert done.returncode == 0 and "[cyc]" in done.stdout, done.stderr
    assert (results / "notch_s355.txt").is_file(), "the run's summary is in its output folder"
    assert not any(work.iterdir())


@pytest.mark.parametrize("module,job,samples", [
    ("tiven", "notch_s355_mcs.ins", 5000),
    ("kavro", "plate_surface_crack_mcs.prs", 100),
])
def test_no_run_makes_a_folder_in_the_temporary_folder(tmp_path, monkeypatch, module, job,
                                                       samples):
    """The temporary folder (TMPDIR) looked at while the run goes on, from a signal handler the
    run lets run at its polls: it stays empty (before, the run's work folder was there)."""
    work, results = folders(tmp_path)
    monkeypatch.setenv("TMPDIR", str(work))
    program = __import__(module)
    opened = program.Job.open(EXAMPLES / job)
    seen = []
    previous = signal.signal(signal.SIGALRM, lambda *_: seen.append(sorted(os.listdir(work))))
    signal.setitimer(signal.ITIMER_REAL, 0.005, 0.005)
    try:
        result = opened.run_monte_carlo(samples=samples, seed=1, threads=1, out=results)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)
    assert result.n == samples
    assert seen, "the run was not looked at while it went on"
    assert all(not names for names in seen), seen
    assert not any(work.iterdir())
    assert any(results.iterdir()), "the run's files are in its output folder"


def folders(tmp_path):
    """The temporary folder of a run (TMPDIR) and its output folder, both empty."""
    work = tmp_path / "tmp"
    results = tmp_path / "out"
    work.mkdir()
    results.mkdir()
    return work, results


def staged(results):
    """Whether the output folder holds the staging folder of a run (its files before they are
    given their names)."""
    return any(p.name.endswith(".staged") for p in results.iterdir())
